#include "hub/driving_school.h"

#include <cstdint>
#include <iterator>

#include "platform/show.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace {

using platform::setShown;
using Mark = platform::Ref<platform::SceneObject> Avtoshkola::*;

struct Category {
    int32_t price;
    catalog::Category licence;
    // The marks the school keeps in step; category A has none of its own (its marks are the
    // panel's business; its buy button stays, disabled once it is held).
    Mark buy, owned, notOwned;
};

// clang-format off
const Category kCategories[] = {
//   price  licence                  buy button             owned mark              not owned
    { 1000, catalog::Category::A,    nullptr,               nullptr,                nullptr},
    { 1000, catalog::Category::B,    &Avtoshkola::BctgBuy,  &Avtoshkola::Bctgopen,  &Avtoshkola::Cb},
    {30000, catalog::Category::C,    &Avtoshkola::CctgBuy,  &Avtoshkola::Cctgopen,  &Avtoshkola::Cc},
    {15000, catalog::Category::D,    &Avtoshkola::DctgBuy,  &Avtoshkola::Dctgopen,  &Avtoshkola::Cd},
    { 1000, catalog::Category::BE,   &Avtoshkola::BectgBuy, &Avtoshkola::Bectgopen, &Avtoshkola::Cbe},
    {50000, catalog::Category::CE,   &Avtoshkola::CectgBuy, &Avtoshkola::Cectgopen, &Avtoshkola::Cce},
};
// clang-format on

const Category* categoryAt(int32_t i) {
    if (i < 0 || i >= int32_t(std::size(kCategories))) return nullptr;
    return &kCategories[i];
}

}  // namespace

int32_t Avtoshkola::price(int32_t i) {
    const Category* c = categoryAt(i);
    return c ? c->price : 0;
}

Refusal Avtoshkola::refusal(int32_t i) {
    const Category* c = categoryAt(i);
    return c && catalog::holds(c->licence) ? Refusal::Held : Refusal::None;
}

void Avtoshkola::BuyCategory(int32_t i) {
    const Category* c = categoryAt(i);
    if (!c || catalog::holds(c->licence)) return;
    if (Main::money < c->price) {
        setShown(NotEnoughMoneyC, true);
        return;
    }
    Main::Money = Main::money - c->price;
    // The counter is 0 or less here (not held): a purchase makes it 1 whatever a save held.
    Property<int32_t>& counter = *catalog::licence(c->licence);
    counter = (counter < 0 ? 0 : int32_t(counter)) + 1;
}

void Avtoshkola::Close() { setShown(NotEnoughMoneyC, false); }

void Avtoshkola::Update() {
    for (const Category& c : kCategories) {
        if (!c.buy) continue;
        const bool owned = catalog::holds(c.licence);
        setShown(this->*c.owned, owned);
        setShown(this->*c.buy, !owned);
        setShown(this->*c.notOwned, !owned);
    }
}
