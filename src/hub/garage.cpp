#include "hub/garage.h"

#include <algorithm>
#include <iterator>

#include "platform/show.h"
#include "state/main_state.h"
#include "state/money.h"

namespace {

using catalog::Category;
using platform::setShown;

// When choosing a tractor clears the combination buttons: the light tractors put their own
// preview up first, the trucks clear the buttons while the previous preview still stands.
enum class Clear { AfterPreview, BeforePreview };

// The trailers each tractor is offered with: the combination buttons shown, when the trailer of
// the combination is owned, next to the tractor chosen.
struct Tractor {
    int number;
    Clear clear;
    int combinations[4];
};

// clang-format off
//   tractor  buttons cleared         combinations
constexpr Tractor kTractors[] = {
    { 1,      Clear::AfterPreview,    { 8,  9}},
    { 2,      Clear::AfterPreview,    {11, 12}},
    { 3,      Clear::AfterPreview,    {50, 51, 52, 53}},
    { 4,      Clear::AfterPreview,    {16, 56}},
    { 5,      Clear::BeforePreview,   {17, 18}},
    { 6,      Clear::BeforePreview,   {19, 20}},
    { 7,      Clear::BeforePreview,   {21, 22}},
    {23,      Clear::BeforePreview,   {24, 25, 26, 27}},
    {28,      Clear::BeforePreview,   {29, 30, 31, 32}},
    {33,      Clear::BeforePreview,   {35, 36, 37}},
    {39,      Clear::BeforePreview,   {40, 41, 42}},
};

// Where the copy of each car number's preview template is put in the world (z = 0); each
// template arranges its vehicle around that point.
struct PreviewSpot {
    int first, last;
    float x, y;
};

//   car numbers   x      y
constexpr PreviewSpot kPreviewSpots[] = {
    { 1,  4,      -5.6f,  0.6f},
    { 5,  5,       0.0f,  0.6f},
    { 6,  6,      -1.4f,  1.0f},
    { 7, 16,      -5.6f,  0.6f},
    {17, 18,       0.0f,  0.6f},
    {19, 20,      -1.4f,  1.0f},
    {21, 22,      -5.6f,  0.6f},
    {23, 27,       2.0f,  1.6f},
    {28, 32,       3.3f,  2.0f},
    {33, 38,       4.0f,  2.0f},
    {39, 42,       4.0f,  1.6f},
    {43, 56,      -5.6f,  0.6f},
    {57, 57,      -5.6f,  0.8f},
};
// clang-format on

constexpr int kSpecial = 57;  // the XP vehicle: its own service panel, never sold

// Combinations chosen without an activate button of their own.
constexpr int kWithoutActivate[] = {9, 12};

enum class Kind { None, Tractor, Combination, Bus, Special };

Kind kindOf(int n) {
    const catalog::Car* car = catalog::car(n);
    if (n < 1 || n > GarazhMenu::kCars || !car) return Kind::None;
    if (!car->trailer.empty()) return Kind::Combination;
    if (n == kSpecial) return Kind::Special;
    if (catalog::model(car->model)->category == Category::D) return Kind::Bus;
    return Kind::Tractor;
}

const Tractor* tractor(int n) {
    for (const Tractor& t : kTractors) {
        if (t.number == n) return &t;
    }
    return nullptr;
}

const PreviewSpot* previewSpot(int n) {
    for (const PreviewSpot& s : kPreviewSpots) {
        if (n >= s.first && n <= s.last) return &s;
    }
    return nullptr;
}

bool isTrue(const ReadOnly<std::string>& flag) { return flag == "true"; }

}  // namespace

namespace garage {

bool pullsTrailers(int carnumber) { return tractor(carnumber) != nullptr; }

std::vector<int> ownedCombinations(int carnumber) {
    std::vector<int> out;
    if (const Tractor* t = tractor(carnumber)) {
        for (int combination : t->combinations) {
            if (combination == 0) break;
            const catalog::Trailer* trailer = catalog::trailerItem(combination);
            if (trailer && isTrue(trailer->owned)) out.push_back(combination);
        }
    }
    return out;
}

Sale saleOf(int carnumber) {
    if (carnumber < 1 || carnumber >= kSpecial) return {};
    const catalog::Car* car = catalog::car(carnumber);
    // A combination sells its trailer and keeps the tractor; a vehicle alone sells itself.
    const catalog::Item* item = car->trailer.empty()
                                    ? catalog::item(catalog::model(car->model)->item)
                                    : catalog::item(car->trailer);
    // Half the price, cut toward zero; the starting car gives its whole price back.
    const int32_t divisor = item->name == "car1" ? 1 : 2;
    return {item, int32_t(item->price) / divisor};
}

std::optional<platform::Vec3> previewPosition(int carnumber) {
    const PreviewSpot* spot = previewSpot(carnumber);
    if (!spot) return std::nullopt;
    return platform::Vec3{spot->x, spot->y, 0};
}

}  // namespace garage

void GarazhMenu::ChangeCar(int32_t i) {
    Main::CarNumber = i;
    switch (kindOf(i)) {
        case Kind::None:
            return;
        case Kind::Tractor: {
            const Tractor* t = tractor(i);
            const bool clearFirst = !t || t->clear == Clear::BeforePreview;
            if (clearFirst) DeactiveButtons();
            ShowImageCar(i);
            Main::CarNumber = i;
            if (!clearFirst) DeactiveButtons();
            setShown(ActivButton, true);
            setShown(CustomButton, true);
            setShown(SellButton, true);
            if (t) {
                for (int combination : t->combinations) {
                    if (combination == 0) break;
                    const catalog::Trailer* trailer = catalog::trailerItem(combination);
                    if (trailer && isTrue(trailer->owned))
                        setShown(Gcar[size_t(combination)], true);
                }
            }
            return;
        }
        case Kind::Combination:
            // The tractor's other combination buttons stay, so the player can switch between them.
            ShowImageCar(i);
            Main::CarNumber = i;
            if (std::find(std::begin(kWithoutActivate), std::end(kWithoutActivate), i) ==
                std::end(kWithoutActivate)) {
                setShown(ActivButton, true);
            }
            setShown(CustomButton, true);
            setShown(SellButton, true);
            return;
        case Kind::Bus:
            DeactiveButtons();
            ShowImageCar(i);
            Main::CarNumber = i;
            setShown(ActivButton, true);
            setShown(CustomButton, true);
            setShown(SellButton, true);
            return;
        case Kind::Special:
            ShowImageCar(i);
            Main::CarNumber = i;
            setShown(ActivButton, true);
            setShown(btn_STO_KAS, true);
            setShown(SellButton, true);
            return;
    }
}

void GarazhMenu::ShowImageCar(int32_t i) {
    const std::optional<platform::Vec3> at = garage::previewPosition(i);
    if (!at) return;
    if (platform::SceneObject* old = prefcarclon.get()) old->destroy();
    prefcarclon = {};
    carSound.clear();
    const platform::Prefab& prefab = Icar[size_t(i)];
    if (!prefab) return;
    platform::SceneObject& clone = scene().instantiate(prefab, *at);
    prefcarclon = &clone;
    // The preview stands silent: its engine and idle sounds are paused.
    carSound = clone.getAllInChildren<platform::AudioSource>();
    for (size_t k = 0; k < carSound.size() && k < 2; ++k) carSound[k]->pause();
}

void GarazhMenu::DeactiveButtons() {
    for (int n = 1; n <= kCars; ++n) {
        if (kindOf(n) == Kind::Combination) setShown(Gcar[size_t(n)], false);
    }
}

void GarazhMenu::SellCar() {
    const garage::Sale sale = garage::saleOf(Main::carnumber);
    if (sale.item) {
        sale.item->owned = "false";
        Main::Money = addMoney(Main::money, sale.refund);
    }
    DeactiveButtons();
    Main::CarNumber = 0;
    DestroyCarClose();
}

void GarazhMenu::DestroyCarClose() {
    Main::CargoCondition = 1;
    if (platform::SceneObject* old = prefcarclon.get()) old->destroy();
    prefcarclon = {};
    carSound.clear();
}

void GarazhMenu::OpenStoKAS() { setShown(STO_KAS, true); }

void GarazhMenu::Update() {
    // The buttons of the vehicles themselves follow ownership.
    for (int n = 1; n <= kCars; ++n) {
        const catalog::Car* car = catalog::car(n);
        if (!car->trailer.empty()) continue;
        setShown(Gcar[size_t(n)], isTrue(catalog::view(n)->activeCar));
    }
}
