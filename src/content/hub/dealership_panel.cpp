// The dealership: a window with the category choice on top, and under it the page of the chosen
// category (the item buttons on the left, the card of the item on display on the right, the buy
// button or mark under the card).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/hub/panels.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/ui_kit.h"
#include "content/vehicles/vehicle_looks.h"
#include "content/vehicles/vehicle_names.h"
#include "content/vehicles/vehicle_templates.h"
#include "hub/city_hub.h"
#include "hub/dealership.h"
#include "platform/number_format.h"
#include "platform/scene.h"
#include "platform/scene_ref.h"
#include "platform/show.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace content {

namespace {

using catalog::Category;
using platform::Color;
using platform::Drawing;
using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;

constexpr Vec2 kWindow{1230, 680};
constexpr float kBar = 64;  // the window's title bar
constexpr float kListWidth = 440;
constexpr Vec2 kItemButton{203, 64};
constexpr float kGap = 10;
constexpr float kCardX = 16 + kListWidth + 16;
constexpr Vec2 kCard{kWindow.x - kCardX - 16, 500};
constexpr Vec2 kBuy{340, 72};
constexpr Vec2 kBuyAt{-16, -16};
constexpr Vec2 kTile{282, 236};
constexpr Vec2 kTilePicture{kTile.x - 30, 128};

constexpr ui::TextStyle kLine = ui::kBody.left();
constexpr ui::TextStyle kName = ui::kHeadline.left();
constexpr ui::TextStyle kPrice = ui::kPrice.coloured(ui::kAccent).left();
constexpr ui::TextStyle kStatus = ui::kCaption;
constexpr ui::TextStyle kBanner = ui::kBigButtonText;

// The tiles of the category choice: the page each opens, and how it is introduced.
struct Tile {
    const char* name;  // the button, named by its operation
    void (Kupicar::*open)();
    const char* caption;
    const char* subtitle;
    Category licence;  // XP: no licence needed
};

// clang-format off
//   button       opens                 caption          subtitle                     licence
constexpr Tile kTiles[] = {
    {"CatBShow",  &Kupicar::CatBShow,   "КАТЕГОРИЯ B",   "Легковые и фургоны",        Category::B},
    {"CatCShow",  &Kupicar::CatCShow,   "КАТЕГОРИЯ C",   "Грузовики и тягачи",        Category::C},
    {"CatDShow",  &Kupicar::CatDShow,   "КАТЕГОРИЯ D",   "Автобусы",                  Category::D},
    {"CatEBShow", &Kupicar::CatEBShow,  "КАТЕГОРИЯ BE",  "Прицепы для легковых",      Category::BE},
    {"CatECShow", &Kupicar::CatECShow,  "КАТЕГОРИЯ CE",  "Прицепы для грузовиков",    Category::CE},
    {"CatAShow",  &Kupicar::CatAShow,   "КАТЕГОРИЯ A",   "Мотоциклы",                 Category::A},
    {"KASshow",   &Kupicar::KASshow,    "АМОФ-15",       "За деньги и очки опыта",    Category::XP},
};
// clang-format on

constexpr const char* kHint = "Выберите категорию, чтобы увидеть машины";
constexpr const char* kNoLicence = "НЕТ КАТЕГОРИИ: ПОЛУЧИТЕ ЕЁ В АВТОШКОЛЕ";
constexpr const char* kBikesTitle = "КАТЕГОРИЯ A";
constexpr const char* kNoBikes = "Мотоциклов в каталоге нет.";
constexpr const char* kNoBikesNote =
    "По правам категории A салон продаёт ИЖ-2715 — машину, с которой начинается игра: её "
    "карточка справа.";
constexpr const char* kAboutXp =
    "Особая машина: она оплачивается деньгами и очками опыта.\n\nОчки опыта начисляются за "
    "километры, пройденные на АМОФ-15.\n\nКатегория прав для неё не нужна.";
constexpr const char* kNoMoneyText =
    "На эту покупку не хватает денег.\nЗаработайте на рейсах или возьмите кредит в банке.";

// "100 ОЧКОВ ОПЫТА", with the noun in the form the number asks for.
std::string experiencePoints(int32_t n) {
    const int32_t last = std::abs(n) % 10, lastTwo = std::abs(n) % 100;
    const char* noun = (lastTwo >= 11 && lastTwo <= 14) ? "ОЧКОВ"
                       : last == 1                      ? "ОЧКО"
                       : (last >= 2 && last <= 4)       ? "ОЧКА"
                                                        : "ОЧКОВ";
    return platform::formatInt(n) + " " + noun + " ОПЫТА";
}

const catalog::Item& itemOf(int n) { return catalog::items()[size_t(n - 1)]; }

// The car number of a vehicle item driving alone, for its picture.
int soloCarNumber(const catalog::Item& item) {
    for (const catalog::Car& car : catalog::cars()) {
        if (car.model == item.model && car.trailer.empty()) return car.number;
    }
    return 0;
}

// A card drawing (fitted to the unit square) refitted to fill a picture of the given width over
// height, proportions kept, so that a long vehicle uses the whole width of a wide picture.
Drawing fittedFrom(const Drawing& d, Vec2 lo, Vec2 hi, float aspect) {
    const float w = std::max(hi.x - lo.x, 1e-4f), h = std::max(hi.y - lo.y, 1e-4f);
    const float margin = 0.04f;
    // s: picture heights per drawing unit; a picture is `aspect` heights wide.
    const float s = std::min((1 - 2 * margin) * aspect / w, (1 - 2 * margin) / h);
    const Vec2 centre = (lo + hi) * 0.5f;
    return d.transformed({0.5f - centre.x * s / aspect, 0.5f - centre.y * s}, {s / aspect, s});
}
Drawing fitted(const Drawing& d, float aspect) {
    Vec2 lo, hi;
    if (!vehicles::drawingBounds(d, lo, hi)) return d;
    return fittedFrom(d, lo, hi, aspect);
}

Drawing itemDrawing(const catalog::Item& item) {
    if (item.kind() == catalog::ItemKind::Trailer) return trailerCardDrawing(item.name);
    return vehicleCardDrawing(soloCarNumber(item));
}

// The vehicles the garage lets pull a trailer item: "ИЖ-2715, УАЗ".
std::string tractorsOf(std::string_view trailer) {
    std::string out;
    for (const catalog::Car& car : catalog::cars()) {
        if (car.trailer != trailer || !car.garage) continue;
        const catalog::Model* m = catalog::model(car.model);
        if (!out.empty()) out += ", ";
        out += itemName(m->item);
    }
    return out;
}

// A tube from a to b as a filled quad: interface lines are drawn a canvas unit wide whatever
// the picture's size, so the bike's frame is made of shapes that scale with it.
void tube(Drawing& d, Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 dir = b - a;
    const float len = std::max(1e-4f, std::sqrt(dir.x * dir.x + dir.y * dir.y));
    const Vec2 n{-dir.y / len * width / 2, dir.x / len * width / 2};
    d.polygon({a + n, b + n, b - n, a - n}, c).outlined(1.5f, ui::kOutline);
}

// The picture of category A, a road motorbike, side view, x forward (y down), fitted to a
// picture of the given width over height by its own box: its outlines are a canvas unit or two
// wide whatever the picture's size, and are left out of the fit.
Drawing motorbikeDrawing();
Drawing motorbike(float aspect) {
    return fittedFrom(motorbikeDrawing(), {0.02f, 0.18f}, {0.98f, 0.84f}, aspect);
}
Drawing motorbikeDrawing() {
    Drawing d;
    const Color tyre = Color::hex(0x1C1F26), rim = Color::hex(0x8E99A8);
    const Color frame = Color::hex(0x4A5366), chrome = Color::hex(0xC9D2DE);
    const Color paint = ui::kAccent, dark = Color::hex(0x24272E);
    for (float x : {0.2f, 0.8f}) {
        d.circle({x, 0.66f}, 0.17f, tyre).outlined(2, ui::kOutline);
        d.circle({x, 0.66f}, 0.115f, rim);
        d.circle({x, 0.66f}, 0.085f, tyre.lighter(0.12f));
        for (int i = 0; i < 5; ++i) {  // the wheel's spokes
            const float a = float(i) * 1.2566f;
            tube(d, {x, 0.66f}, {x + 0.1f * std::cos(a), 0.66f + 0.1f * std::sin(a)}, 0.018f, rim);
        }
        d.circle({x, 0.66f}, 0.03f, chrome).outlined(1.5f, ui::kOutline);
    }
    tube(d, {0.2f, 0.66f}, {0.47f, 0.56f}, 0.045f, frame);   // swing arm
    tube(d, {0.47f, 0.56f}, {0.36f, 0.4f}, 0.04f, frame);    // the frame under the seat
    tube(d, {0.47f, 0.56f}, {0.68f, 0.34f}, 0.045f, frame);  // down tube
    tube(d, {0.8f, 0.66f}, {0.7f, 0.3f}, 0.04f, chrome);     // front fork
    d.polygon({{0.7f, 0.46f}, {0.88f, 0.47f}, {0.92f, 0.53f}, {0.72f, 0.52f}}, paint)
        .outlined(1.5f, ui::kOutline);  // front mudguard
    d.roundRect(0.42f, 0.45f, 0.2f, 0.16f, 0.03f, Color::hex(0x596273)).outlined(2, ui::kOutline);
    for (int i = 0; i < 3; ++i)  // the engine's fins
        d.rect(0.45f, 0.48f + float(i) * 0.04f, 0.14f, 0.012f, Color::hex(0x3A4150));
    tube(d, {0.5f, 0.6f}, {0.1f, 0.56f}, 0.04f, chrome);  // exhaust
    d.polygon({{0.44f, 0.36f}, {0.52f, 0.27f}, {0.68f, 0.26f}, {0.7f, 0.35f}, {0.5f, 0.42f}}, paint)
        .outlined(2, ui::kOutline);                          // tank
    d.rect(0.55f, 0.3f, 0.1f, 0.02f, paint.lighter(0.35f));  // the tank's shine
    d.polygon({{0.2f, 0.37f}, {0.45f, 0.36f}, {0.48f, 0.41f}, {0.24f, 0.43f}}, dark)
        .outlined(2, ui::kOutline);  // seat
    d.polygon({{0.12f, 0.38f}, {0.26f, 0.37f}, {0.27f, 0.44f}, {0.16f, 0.46f}}, paint)
        .outlined(2, ui::kOutline);                                                   // tail
    d.rect(0.1f, 0.4f, 0.03f, 0.03f, Color::hex(0xD9453A));                           // rear lamp
    tube(d, {0.7f, 0.28f}, {0.64f, 0.2f}, 0.03f, chrome);                             // handlebar
    tube(d, {0.62f, 0.2f}, {0.68f, 0.19f}, 0.035f, dark);                             // grip
    d.circle({0.76f, 0.31f}, 0.04f, Color::hex(0xFFE9A8)).outlined(2, ui::kOutline);  // lamp
    return d;
}

// The figures of one item's card; springs and wear change them between visits.
struct CardTexts {
    const catalog::Item* item = nullptr;
    SceneObject* card = nullptr;
    Label* price = nullptr;
    Label* capacity = nullptr;
    Label* speed = nullptr;
    Label* consumption = nullptr;
    Label* tank = nullptr;
};

// The panel's own parts around the dealership's: the money in the title bar, the hint over the
// empty hall, whether each category is held, the figures of the card on display, and the
// category-A page, which the way back to the categories puts away with the rest.
class DealershipPages : public platform::Component {
public:
    REYS_REF(SceneObject, Hint);     // shown while no page is open
    REYS_REF(SceneObject, NoBikes);  // the category-A page
    Kupicar* salon = nullptr;
    std::vector<CardTexts> cards;
    std::vector<std::pair<Category, Label*>> statuses;

    // A tile of the choice: its page, with the choice put away.
    void open(int tile) {
        const Tile& t = kTiles[size_t(tile)];
        (salon->*t.open)();
        salon->CloseVibor();
        if (t.licence == Category::A) {
            // The page lists no item; what its buy button buys is item 1, so that card is shown.
            platform::setShown(NoBikes, true);
            platform::setShown(salon->Pcar[1], true);
        }
    }
    void CloseAllpanelSalon() {
        salon->CloseAllpanelSalon();
        platform::setShown(NoBikes, false);
    }
    void KASshowClose() {
        salon->KASshowClose();
        salon->CloseAllpanelSalon();
    }
    // The special vehicle's button also refreshes the figure of the points.
    void ShowCar32() {
        salon->ShowCar(Kupicar::kItems);
        salon->XPKAStextShow();
    }

    void Update() override {
        Hint->setActive(!salon->Mashini->activeSelf() && !NoBikes->activeSelf());
        for (int n = 1; n <= Kupicar::kItems; ++n) {
            const bool chosen = salon->carname == itemOf(n).name && !NoBikes->activeSelf();
            ui::markChosen(*salon->Car[size_t(n)]->get<platform::Button>(), chosen);
        }
        for (const auto& [category, status] : statuses) {
            const bool held = catalog::holds(category);
            status->text = held ? "ПРАВА ЕСТЬ" : "НЕТ ПРАВ";
            status->color = held ? ui::kGood : ui::kBad;
        }
        for (const CardTexts& c : cards) {
            if (c.card->activeInHierarchy()) refresh(c);
        }
    }

private:
    static void refresh(const CardTexts& c) {
        const catalog::Item& item = *c.item;
        std::string price = "ЦЕНА: " + platform::formatMoney(item.price);
        if (item.xpPrice) price += " + " + experiencePoints(*item.xpPrice);
        if (c.price->text != price) {
            c.price->fontSize = kPrice.size;
            ui::setFitted(*c.price, price, {kCard.x - 48, 44}, ui::kSmallestPrice);
        }
        if (const catalog::Trailer* trailer = item.trailer()) {
            c.capacity->text = "ГРУЗОПОДЪЁМНОСТЬ: " + platform::formatGeneral(trailer->capacity);
            return;
        }
        const catalog::ModelView& v = *item.vehicle();
        const float carrying = v.carrying;
        if (item.page == Category::D) {
            c.capacity->text = "МЕСТ: " + platform::formatGeneral(carrying);
        } else if (carrying == 0) {
            c.capacity->text = "ГРУЗОПОДЪЁМНОСТЬ: 0 (ТЯГАЧ)";
        } else {
            c.capacity->text = "ГРУЗОПОДЪЁМНОСТЬ: " + platform::formatGeneral(carrying);
        }
        // The speedometer's figure: the forward motor speed over 20.
        c.speed->text =
            "СКОРОСТЬ: " + platform::formatPattern(std::fabs(float(v.maxSpeed)) / 20.0, "0 КМ/Ч");
        c.consumption->text = "РАСХОД: " + platform::formatGeneral(v.damage) + " Л НА 100 КМ";
        c.tank->text = "БАК: " + platform::formatGeneral(v.maxfuel) + " Л";
    }
};

Label* labelOf(const ui::Element& e) {
    Label* l = e.label();
    l->wrap = false;
    return l;
}

// The card of item n: its picture, name, figures and price.
CardTexts buildCard(SceneObject& window, int n) {
    const catalog::Item& item = itemOf(n);
    ui::Element card = ui::element(window, ui::Box, "Pcar" + std::to_string(n), "", ui::kTopLeft,
                                   {kCardX, kBar + 16}, kCard);
    ui::Element stage =
        ui::element(*card, ui::Box, "Stage", "", ui::kTop, {0, 12}, {kCard.x - 24, 250});
    stage.panel()->color = Color::hex(0x2E3A4E, 255);
    const Vec2 picture{kCard.x - 60, 230};
    ui::image(*stage, "Picture", fitted(itemDrawing(item), picture.x / picture.y), ui::kCentre,
              {0, 0}, picture);

    const float wide = kCard.x - 48, half = wide / 2;
    auto line = [&](const char* name, Vec2 at, float width) {
        return labelOf(
            ui::element(*card, ui::Text, name, "", ui::kTopLeft, at, {width, 34}, kLine));
    };
    ui::element(*card, ui::Text, "Name", std::string(itemName(item.name)), ui::kTopLeft, {24, 272},
                {wide, 48}, kName);
    CardTexts texts;
    texts.item = &item;
    texts.card = card;
    texts.capacity = line("Capacity", {24, 326}, wide);
    if (item.kind() == catalog::ItemKind::Vehicle) {
        texts.speed = line("Speed", {24, 364}, half);
        texts.tank = line("Tank", {24 + half, 364}, half);
        texts.consumption = line("Consumption", {24, 402}, wide);
    } else {
        ui::Element pulls =
            ui::element(*card, ui::Text, "Tractors", "Для: " + tractorsOf(item.name), ui::kTopLeft,
                        {24, 364}, {wide, 72}, ui::kSideNote.left());
        pulls.label()->verticalCentre = false;
    }
    texts.price = labelOf(
        ui::element(*card, ui::Text, "Price", "", ui::kBottomLeft, {24, -14}, {wide, 44}, kPrice));
    card->setActive(false);
    return texts;
}

// The item buttons in two columns, in the order of their page.
void buildItemButtons(SceneObject& list, Kupicar& salon, DealershipPages& pages) {
    std::array<int, 8> slot{};  // next free place of each page
    for (int n = 1; n <= Kupicar::kItems; ++n) {
        const catalog::Item& item = itemOf(n);
        const int index = slot[size_t(item.page)]++;
        const int column = index % 2, row = index / 2;
        const Vec2 at{12 + float(column) * (kItemButton.x + kGap),
                      12 + float(row) * (kItemButton.y + kGap)};
        const std::string name = "Car" + std::to_string(n);
        ui::Element b =
            n == Kupicar::kItems
                ? ui::build(list, pages,
                            ui::Row<DealershipPages>{.kind = ui::Button,
                                                     .name = name,
                                                     .anchor = ui::kTopLeft,
                                                     .offset = at,
                                                     .size = kItemButton,
                                                     .style = ui::kItemCaption,
                                                     .calls = &DealershipPages::ShowCar32})
                : ui::build(list, salon,
                            ui::Row<Kupicar>{.kind = ui::Button,
                                             .name = name,
                                             .anchor = ui::kTopLeft,
                                             .offset = at,
                                             .size = kItemButton,
                                             .style = ui::kItemCaption,
                                             .calls = &Kupicar::ShowCar,
                                             .arg = n});
        ui::Element caption = ui::element(*b, ui::Text, "Caption", "", ui::kCentre, {0, 0},
                                          kItemButton - Vec2{16, 6}, ui::kItemCaption);
        ui::setFitted(*caption.label(), itemName(item.name), kItemButton - Vec2{16, 6},
                      ui::kSmallestItemName);
        b->setActive(false);
        salon.Car[size_t(n)] = b;
    }
}

// The category choice, over everything else: a tile per page and a button that puts it away.
void buildChoice(SceneObject& window, Kupicar& salon, DealershipPages& pages) {
    ui::Element choice = ui::element(window, ui::Box, "Vibor", "", ui::kTopLeft, {0, kBar},
                                     {kWindow.x, kWindow.y - kBar});
    choice.panel()->color = ui::kPanel.withAlpha(255);
    choice.panel()->cornerRadius = 18;
    choice.panel()->outlineWidth = 0;
    salon.Vibor = choice;
    ui::element(*choice, ui::Text, "Title", "ВЫБЕРИТЕ КАТЕГОРИЮ", ui::kTop, {0, 10}, {800, 44},
                ui::kSubtitle.coloured(ui::kTextDim));
    const float tilesLeft = (kWindow.x - 4 * kTile.x - 3 * 16) / 2;
    // The tiles' pictures, in the order of kTiles, fitted to their place.
    const float aspect = kTilePicture.x / kTilePicture.y;
    const Drawing pictures[] = {
        fitted(vehicleCardDrawing(1), aspect),       fitted(vehicleCardDrawing(6), aspect),
        fitted(vehicleCardDrawing(48), aspect),      fitted(trailerCardDrawing("car8"), aspect),
        fitted(trailerCardDrawing("car19"), aspect), motorbike(aspect),
        fitted(vehicleCardDrawing(57), aspect)};
    for (size_t i = 0; i < std::size(kTiles); ++i) {
        const Tile& t = kTiles[i];
        const int row = int(i) / 4, column = int(i) % 4;
        const Vec2 at{tilesLeft + float(column) * (kTile.x + 16), 64 + float(row) * (kTile.y + 16)};
        ui::Element tile = ui::element(*choice, ui::Button, t.name, "", ui::kTopLeft, at, kTile, {},
                                       [&pages, i] { pages.open(int(i)); });
        tile.button()->color = ui::kPanelLight;
        ui::image(*tile, "Picture", pictures[i], ui::kTop, {0, 10}, kTilePicture);
        // clang-format off
        const ui::Row<DealershipPages> rows[] = {
            {.kind = ui::Text, .name = "Caption",  .text = t.caption,  .anchor = ui::kTop, .offset = {0, 140}, .size = {kTile.x - 12, 36}, .style = ui::kBigButtonText},
            {.kind = ui::Text, .name = "Subtitle", .text = t.subtitle, .anchor = ui::kTop, .offset = {0, 176}, .size = {kTile.x - 12, 26}, .style = ui::kCardNote},
        };
        // clang-format on
        ui::build(*tile, pages, rows);
        if (t.licence != Category::XP) {
            ui::Element status = ui::element(*tile, ui::Text, "Status", "", ui::kTop, {0, 204},
                                             {kTile.x - 12, 26}, kStatus);
            pages.statuses.push_back({t.licence, status.label()});
        } else {
            ui::element(*tile, ui::Text, "Status", "ПРАВА НЕ НУЖНЫ", ui::kTop, {0, 204},
                        {kTile.x - 12, 26}, kStatus.coloured(Color::hex(0x7FD1FF)));
        }
    }
    // In the free place at the end of the second row.
    ui::build(*choice, salon,
              ui::Row<Kupicar>{.kind = ui::Button,
                               .name = "CloseVibor",
                               .text = "СКРЫТЬ",
                               .anchor = ui::kTopLeft,
                               .offset = {tilesLeft + 3 * (kTile.x + 16) + (kTile.x - 200) / 2,
                                          64 + 2 * kTile.y + 16 - 64},
                               .size = {200, 64},
                               .calls = &Kupicar::CloseVibor});
}

// clang-format off
const ui::Row<Kupicar> kPage[] = {
    {.kind = ui::Box,     .name = "Mashini",                        .anchor = ui::kTopLeft,     .offset = {16, kBar + 16}, .size = {kListWidth, kCard.y},                   .binds = &Kupicar::Mashini},
    {.kind = ui::Primary, .name = "BBuy",        .text = "КУПИТЬ",  .anchor = ui::kBottomRight, .offset = kBuyAt,          .size = kBuy,                                    .binds = &Kupicar::BBuy,        .calls = &Kupicar::BuyCar},
    {.kind = ui::Box,     .name = "BBought",     .text = "КУПЛЕНО", .anchor = ui::kBottomRight, .offset = kBuyAt,          .size = kBuy,                  .style = kBanner, .binds = &Kupicar::BBought},
    {.kind = ui::Box,     .name = "OpnCategori",                    .anchor = ui::kBottomRight, .offset = kBuyAt,          .size = {kCard.x, kBuy.y},                       .binds = &Kupicar::OpnCategori},
};
const ui::Row<DealershipPages> kPageTexts[] = {
    {.kind = ui::Text,   .name = "Hint",               .text = kHint,         .anchor = ui::kCentre,     .offset = {0, -40},  .size = {800, 60},            .style = ui::kLead.coloured(ui::kTextDim), .binds = &DealershipPages::Hint},
    {.kind = ui::Button, .name = "CloseAllpanelSalon", .text = "◀ КАТЕГОРИИ", .anchor = ui::kBottomLeft, .offset = {16, -16}, .size = {kListWidth, kBuy.y},                                                                                       .calls = &DealershipPages::CloseAllpanelSalon},
};
// The special vehicle's page: a word on the points of experience and its buy button.
const ui::Row<Kupicar> kXpPage[] = {
    {.kind = ui::Primary, .name = "btnBuyKAS", .text = "КУПИТЬ", .anchor = ui::kBottomRight, .offset = kBuyAt, .size = kBuy,  .binds = &Kupicar::btnBuyKAS, .calls = &Kupicar::BuyKAS},
};
// The points the player has, beside the buy button.
const ui::Row<Kupicar> kXpFigure[] = {
    {.kind = ui::Text, .name = "Caption", .text = "ВАШ ОПЫТ:", .anchor = ui::kTopLeft, .offset = {80, 0},  .size = {200, kBuy.y}, .style = ui::kNoteLarge.left()},
    {.kind = ui::Text, .name = "XP_text", .text = "0",         .anchor = ui::kTopLeft, .offset = {280, 0}, .size = {140, kBuy.y}, .style = ui::kCardFigure.coloured(Color::hex(0x7FD1FF)).left(), .binds = &Kupicar::XP_text},
};
// clang-format on

}  // namespace

SceneObject& buildDealershipPanel(SceneObject& canvas, BrinoCity& hub) {
    auto panel = ui::servicePanel<Kupicar>(canvas, "AvtosalonRus", "АВТОСАЛОН", kWindow, hub,
                                           &BrinoCity::CloseAvtosalon, "CloseAvtosalon");
    Kupicar& salon = panel.component;
    SceneObject& window = panel.window;
    auto& pages = window.createChild("Texts").add<DealershipPages>();
    pages.salon = &salon;

    ui::moneyLine(window, 360, kBar, ui::kNoteLarge.left());
    ui::build(window, pages, kPageTexts);
    ui::build(window, salon, kPage);
    buildItemButtons(*salon.Mashini, salon, pages);
    salon.Mashini->setActive(false);
    for (int n = 1; n <= Kupicar::kItems; ++n) {
        CardTexts card = buildCard(window, n);
        salon.Pcar[size_t(n)] = card.card;
        pages.cards.push_back(card);
    }
    salon.BBought->get<platform::Panel>()->color = ui::kGood.withAlpha(235);
    salon.OpnCategori->get<platform::Panel>()->color = ui::kBad.withAlpha(235);
    ui::element(*salon.OpnCategori, ui::Text, "Text", kNoLicence, ui::kCentre, {0, 0},
                {kCard.x - 24, kBuy.y}, kBanner);

    // The category-A page, in the place of the item list: no motorbikes yet, and why the card
    // beside it is the starting car's.
    ui::Element bikes = ui::element(window, ui::Box, "NoBikes", "", ui::kTopLeft, {16, kBar + 16},
                                    {kListWidth, kCard.y});
    pages.NoBikes = bikes;
    ui::image(*bikes, "Picture", motorbike(1.6f), ui::kTop, {0, 16}, {360, 225});
    ui::element(*bikes, ui::Text, "Title", kBikesTitle, ui::kTop, {0, 250}, {kListWidth - 40, 40},
                ui::kSubtitle);
    ui::element(*bikes, ui::Text, "Text", kNoBikes, ui::kTop, {0, 296}, {kListWidth - 40, 40},
                ui::kBodySmall);
    ui::Element note = ui::element(*bikes, ui::Text, "Note", kNoBikesNote, ui::kTop, {0, 344},
                                   {kListWidth - 40, 140}, ui::kSideNote);
    note.label()->verticalCentre = false;
    bikes->setActive(false);

    SceneObject& xpPage = platform::uiStretch(window, "KASpanel");
    salon.KASpanel = &xpPage;
    ui::Element about = ui::element(xpPage, ui::Box, "About", "", ui::kTopLeft,
                                    {16, kBar + 16 + 96}, {kListWidth, kCard.y - 96});
    about.panel()->color = ui::kPanel.withAlpha(255);
    ui::element(*about, ui::Text, "Text", kAboutXp, ui::kCentre, {0, 0},
                {kListWidth - 40, kCard.y - 130}, ui::kSideNote.left());
    ui::build(xpPage, salon, kXpPage);
    ui::build(xpPage, pages,
              ui::Row<DealershipPages>{.kind = ui::Button,
                                       .name = "KASshowClose",
                                       .text = "◀ КАТЕГОРИИ",
                                       .anchor = ui::kBottomLeft,
                                       .offset = {16, -16},
                                       .size = {kListWidth, kBuy.y},
                                       .calls = &DealershipPages::KASshowClose});
    xpPage.setActive(false);

    ui::Element xp = ui::element(window, ui::Box, "XP_panel", "", ui::kBottomRight,
                                 {-16 - kBuy.x - 16, -16}, {kCard.x - kBuy.x - 16, kBuy.y});
    salon.XP_panel = xp;
    ui::image(*xp, "Icon", ui::icon("xp"), ui::kTopLeft, {10, 6}, {60, 60}, 1);
    ui::build(*xp, salon, kXpFigure);

    for (SceneObject* o : {salon.BBuy.get(), salon.BBought.get(), salon.OpnCategori.get(),
                           salon.XP_panel.get(), salon.btnBuyKAS.get()})
        o->setActive(false);

    buildChoice(window, salon, pages);

    salon.PNotEnoughMoney =
        ui::notice(panel.panel, "PNotEnoughMoney", ui::kNoMoneyTitle, kNoMoneyText, "CloseNotMoney",
                   salon, &Kupicar::CloseNotMoney);
    salon.Not_XP = ui::notice(panel.panel, "Not_XP", "НЕДОСТАТОЧНО ОПЫТА",
                              "Для этой покупки не хватает очков опыта.", "CloseNot_XP", salon,
                              &Kupicar::CloseNot_XP);
    return panel.panel;
}

}  // namespace content
