/*
 * Carries a trip from its first frame on the road to the payout. Start copies the state's city;
 * Update then writes that copy back and refreshes the contract's value every frame, so the arrival
 * moves the player merely by changing the copy. The arrival runs once, guarded by the counter i,
 * and takes the loan's share at that point, while the pay itself is added later by SmenaSceni.
 * Both ways home set the hub as the target, then load the loading scene.
 */
#include "routes/delivery.h"

#include <string_view>

#include "driving/vehicle_controller.h"
#include "platform/engine.h"
#include "platform/number_format.h"
#include "platform/scene.h"
#include "platform/show.h"
#include "routes/scene_manager.h"
#include "state/cities.h"
#include "state/ledger.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

// clang-format off
//   debt from   message line after the pay          taken  shown
struct TierRow {
    int32_t from;
    FinishScript::LoanTier tier;
};
// A debt of exactly 14999 falls between the bank's lines for 10 % and 20 %: it goes with the
// smaller debts.
constexpr TierRow kTiers[] = {
    {INT32_MIN, {"",                                  0.0f,  0.0f}},
    {        1, {" R\nМИНУС 10% ПО КРЕДИТУ:\n",      0.05f, 0.1f}},
    {    15000, {" R\nМИНУС 20% ПО КРЕДИТУ:\n",      0.1f,  0.2f}},
    {    24999, {" R\nМИНУС 30% ПО КРЕДИТУ:\n",      0.15f, 0.3f}},
};
// clang-format on

bool playerBody(std::string_view tag) { return tag == "player" || tag == "player2"; }

Movecar* controller(platform::Scene& scene) {
    platform::SceneObject* camera = scene.find("Main Camera");
    return camera ? camera->get<Movecar>() : nullptr;
}

}  // namespace

float FinishScript::kmDriven() {
    Movecar* car = controller(scene());
    if (!car || !kmStarted) return 0;
    return car->kilometers - kmAtStart;
}

const FinishScript::LoanTier& FinishScript::loanTier(int32_t coinsDolg) {
    const TierRow* row = &kTiers[0];
    // The rows rise by debt and the last one reached wins: 20000 passes 1 and 15000 but not 24999,
    // so it takes the third row. INT32_MIN makes the first row match any debt.
    for (const TierRow& t : kTiers)
        if (coinsDolg >= t.from) row = &t;
    return row->tier;
}

void FinishScript::Start() {
    i = 0;
    nameCity = Main::nameCity;
}

void FinishScript::Update() {
    Main::NameCity = nameCity;
    cost = Main::cost;
    // Tried each frame until the controller is found, then not again, so the start reading stays
    // fixed while the odometer runs on.
    if (!kmStarted) {
        if (Movecar* car = controller(scene())) {
            kmAtStart = car->kilometers;
            kmStarted = true;
        }
    }
}

void FinishScript::OnTriggerEnter(platform::Collider& other) {
    // The counter keeps a second contact from taking the loan's share again.
    if (i > 0 || !playerBody(other.bodyTag())) return;
    if (platform::SceneObject* camera = scene().find("Main Camera"))
        if (Movecar* car = camera->get<Movecar>()) car->Braker();
    if (Main::contrGruz > 0) Main::ContrGruz = Main::contrGruz - 1;
    // The arrival names the destination as the city table's «в ...» form: "в Столицу".
    if (const world::City* city = world::city(object().tag)) {
        nameCity = std::string(city->code);
        nameCitytext = std::string(city->arrival);
    }
    platform::setShown(PanelFinish, true);

    const int32_t pay = moneyFromFloat(cost);
    std::string message =
        "Ты приехал в " + nameCitytext + "\nЗаработал: " + platform::formatInt(pay);
    const LoanTier& tier = loanTier(Main::coinsDolg);
    if (Main::coinsDolg <= 0) {
        message += " R";
    } else {
        // With a debt of 20000 and a value of 10000 this takes 1000 now; SmenaSceni later adds the
        // full 10000.
        Main::Money = addMoney(Main::money, -int64_t{moneyFromFloat(cost * tier.taken)});
        message += tier.line + platform::formatInt(moneyFromFloat(cost * tier.shown)) + " R";
    }
    if (FinishTextCost) FinishTextCost->text = message;
    ++i;
}

void FinishScript::SmenaSceni() {
    Main::Money = addMoney(Main::money, moneyFromFloat(cost));
    ledger::tripPaid(moneyFromFloat(cost), scene().buildIndex(), kmDriven());
    // Set before the load, since the loading screen picks its target from it.
    GameMenedjer::levelName = 0;
    engine().loadScene("Loading");
}

void FinishScript::SmenaSceniDosrochno() {
    // Before the arrival the player stays in the city of departure.
    if (i <= 0) nameCity = Main::nameCity;
    ledger::tripGivenUp(kmDriven());
    GameMenedjer::levelName = 0;
    engine().loadScene("Loading");
    if (Main::contrGruz > 0) Main::ContrGruz = Main::contrGruz - 1;
}
