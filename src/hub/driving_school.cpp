#include "hub/driving_school.h"

#include <cstdint>
#include <iterator>
#include <limits>

#include "state/main_state.h"

namespace {

using Mark = platform::SceneObject* Avtoshkola::*;

struct Category {
    int32_t price;
    Property<int32_t>* counter;
    // The marks the school keeps in step; category A has none of its own (its marks are the
    // panel's business, and its buy button stays, so it may be bought again).
    Mark buy, owned, notOwned;
};

// clang-format off
const Category kCategories[] = {
//   price  counter       buy button             owned mark              not owned
    { 1000, &Main::Actg,  nullptr,               nullptr,                nullptr},          // A
    { 1000, &Main::Bctg,  &Avtoshkola::BctgBuy,  &Avtoshkola::Bctgopen,  &Avtoshkola::Cb},  // B
    {30000, &Main::Cctg,  &Avtoshkola::CctgBuy,  &Avtoshkola::Cctgopen,  &Avtoshkola::Cc},  // C
    {15000, &Main::Dctg,  &Avtoshkola::DctgBuy,  &Avtoshkola::Dctgopen,  &Avtoshkola::Cd},  // D
    { 1000, &Main::Bectg, &Avtoshkola::BectgBuy, &Avtoshkola::Bectgopen, &Avtoshkola::Cbe}, // BE
    {50000, &Main::Cectg, &Avtoshkola::CectgBuy, &Avtoshkola::Cectgopen, &Avtoshkola::Cce}, // CE
};
// clang-format on

const Category* categoryAt(int32_t i) {
    if (i < 0 || i >= int32_t(std::size(kCategories))) return nullptr;
    return &kCategories[i];
}

void setShown(platform::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

int32_t Avtoshkola::price(int32_t i) {
    const Category* c = categoryAt(i);
    return c ? c->price : 0;
}

void Avtoshkola::BuyCategory(int32_t i) {
    const Category* c = categoryAt(i);
    if (!c) return;
    if (Main::money < c->price) {
        setShown(NotEnoughMoneyC, true);
        return;
    }
    Main::Money = Main::money - c->price;
    // A counter bought again and again stops at the top instead of wrapping negative, which
    // would take the licence away.
    int32_t held = *c->counter;
    *c->counter = held < std::numeric_limits<int32_t>::max() ? held + 1 : held;
}

void Avtoshkola::Close() { setShown(NotEnoughMoneyC, false); }

void Avtoshkola::Update() {
    for (const Category& c : kCategories) {
        if (!c.buy) continue;
        bool owned = *c.counter > 0;
        setShown(this->*c.owned, owned);
        setShown(this->*c.buy, !owned);
        setShown(this->*c.notOwned, !owned);
    }
}
