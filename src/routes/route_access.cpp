#include "routes/route_access.h"

#include <iterator>

#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

namespace routes {
namespace {

// clang-format off
//   group   price    flag          purchase button
const RoadGroup kRoadGroupTable[] = {
    {1,        5000,  Main::BuyT1,  "Trass1Buy"},  // the capital's four roads
    {2,       10000,  Main::BuyT2,  "Trass2Buy"},  // the south: Dalniy, Bolota
    {3,       25000,  Main::BuyT3,  "Trass3Buy"},  // the north: Severniy, Tayga
    {4,       50000,  Main::BuyT4,  "Trass4Buy"},  // the west: Pustosh, the coast
    {5,      100000,  Main::BuyT5,  "Trass5Buy"},  // the far west: Bronto
};
// clang-format on
static_assert(std::size(kRoadGroupTable) == kRoadGroups);

}  // namespace

std::span<const RoadGroup> roadGroups() { return kRoadGroupTable; }

const RoadGroup* roadGroup(int trass) {
    if (trass < 1 || trass > kRoadGroups) return nullptr;
    return &kRoadGroupTable[trass - 1];
}

bool groupOwned(int trass) {
    const RoadGroup* g = roadGroup(trass);
    return g && g->bought > 0;
}

bool roadOwned(const Route& route) { return groupOwned(route.trass); }

}  // namespace routes

void buyTrass::BuyTrass(int32_t i) {
    const routes::RoadGroup* g = routes::roadGroup(i + 1);
    if (!g) return;
    if (Main::money < g->price) {
        platform::setShown(NotEnoughMoneyC, true);
        return;
    }
    Main::Money = addMoney(Main::money, -int64_t{g->price});
    // A flag at the int32 limit stays owned rather than wrapping round to negative.
    g->bought = saturateMoney(int64_t{g->bought} + 1);
}

void buyTrass::Close() { platform::setShown(NotEnoughMoneyC, false); }

void buyTrass::Update() {
    platform::SceneObject* buttons[] = {Trass1Buy, Trass2Buy, Trass3Buy, Trass4Buy, Trass5Buy};
    for (int n = 1; n <= routes::kRoadGroups; ++n)
        platform::setShown(buttons[n - 1], !routes::groupOwned(n));
}
