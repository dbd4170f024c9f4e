/*
 * Turns trips, fines and purchases into running totals in Main's stat fields. Each sum goes
 * through a property, so it reaches the attached store at once. Zero and negative amounts, and
 * distances that are not finite, leave the totals untouched.
 */
#include "state/ledger.h"

#include <cmath>

#include "state/main_state.h"
#include "state/money.h"

namespace ledger {
namespace {

void add(Property<int32_t>& sum, int64_t by) {
    if (by > 0) sum = addMoney(sum, by);
}

void addKm(float km) {
    if (std::isfinite(km) && km > 0) Main::StatKm = Main::statKm + km;
}

}  // namespace

void tripPaid(int32_t pay, int32_t way, float km) {
    add(Main::StatTrips, 1);
    add(Main::StatEarned, pay);
    addKm(km);
    if (pay > Main::statBestTrip) {
        Main::StatBestTrip = pay;
        Main::StatBestWay = way;
    }
}

void tripGivenUp(float km) {
    add(Main::StatTripsGivenUp, 1);
    addKm(km);
}

void fine(Fine kind, int64_t roubles) {
    switch (kind) {
        case Fine::Post:
            add(Main::StatFinesPost, roubles);
            break;
        case Fine::DriveThrough:
            add(Main::StatFinesDriveThrough, roubles);
            break;
        case Fine::Camera:
            add(Main::StatFinesCamera, roubles);
            break;
    }
}

void charge(Fine kind, int64_t roubles) {
    const int32_t before = Main::money;
    // The booked sum is the drop in money, not the amount asked: at -2147483600 a fine of 100
    // stops at -2147483648 and books 48.
    Main::Money = addMoney(before, -roubles);
    fine(kind, int64_t{before} - Main::money);
}

void fuel(int64_t roubles) { add(Main::StatFuel, roubles); }

void repair(int64_t roubles) { add(Main::StatRepairs, roubles); }

}  // namespace ledger
