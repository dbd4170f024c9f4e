#pragma once

#include <string_view>

// Why a paid operation is not offered now: it would take money and give nothing. Its button is
// disabled and says why instead of its own caption; the operation itself takes nothing.
enum class Refusal {
    None,       // offered
    NoVehicle,  // no vehicle is chosen, or the one named is not the player's
    NotNeeded,  // the part is at its best, the tank full, no debt to pay, nothing to add
    Held,       // a licence or a thing already the player's
    NoSeats,    // a bus with no seats to sell
    Limit,      // the bank's ledger cannot hold more debt
    NoTrip,     // no trip leaves from here
    NoRoad,     // the road is not the player's yet
};

inline std::string_view refusalText(Refusal why) {
    switch (why) {
        case Refusal::None:
            return {};
        case Refusal::NoVehicle:
            return "НЕТ МАШИНЫ";
        case Refusal::NotNeeded:
            return "НЕ ТРЕБУЕТСЯ";
        case Refusal::Held:
            return "ОТКРЫТА";
        case Refusal::NoSeats:
            return "НЕТ МЕСТ";
        case Refusal::Limit:
            return "ЛИМИТ ДОЛГА";
        case Refusal::NoTrip:
            return "НЕТ РЕЙСА";
        case Refusal::NoRoad:
            return "ДОРОГА НЕ КУПЛЕНА";
    }
    return {};
}
