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
#include "content/hub/vehicle_names.h"
#include "content/panel_kit.h"
#include "content/ui_kit.h"
#include "content/vehicles/vehicle_looks.h"
#include "content/vehicles/vehicle_templates.h"
#include "hub/city_hub.h"
#include "hub/dealership.h"
#include "platform/number_format.h"
#include "platform/scene.h"
#include "state/catalog.h"
#include "state/main_state.h"
#include "state/powertrain_state.h"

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

// The windows are solid, so that the hub's menu does not show through the figures.
constexpr Color kOpaque = ui::kPanel.withAlpha(255);
constexpr Color kChosen = Color::hex(0x5A4520, 245);

// A category of the choice: its tile, the page it opens, and how it is introduced.
struct Tile {
    const char* name;  // the button, named by its operation
    void (Kupicar::*open)();
    const char* caption;
    const char* subtitle;
    const int32_t* licence;  // nullptr: no licence needed
};

// clang-format off
//   button       opens                 caption          subtitle                  licence
constexpr Tile kTiles[] = {
    {"CatBShow",  &Kupicar::CatBShow,   "КАТЕГОРИЯ B",   "ЛЕГКОВЫЕ И ФУРГОНЫ",     &Main::bctg},
    {"CatCShow",  &Kupicar::CatCShow,   "КАТЕГОРИЯ C",   "ГРУЗОВИКИ И ТЯГАЧИ",     &Main::cctg},
    {"CatDShow",  &Kupicar::CatDShow,   "КАТЕГОРИЯ D",   "АВТОБУСЫ",               &Main::dctg},
    {"CatEBShow", &Kupicar::CatEBShow,  "КАТЕГОРИЯ BE",  "ПРИЦЕПЫ ДЛЯ ЛЕГКОВЫХ",   &Main::bectg},
    {"CatECShow", &Kupicar::CatECShow,  "КАТЕГОРИЯ CE",  "ПРИЦЕПЫ ДЛЯ ГРУЗОВИКОВ", &Main::cectg},
    {"CatAShow",  &Kupicar::CatAShow,   "КАТЕГОРИЯ A",   "МОТОЦИКЛЫ",              &Main::actg},
    {"KASshow",   &Kupicar::KASshow,    "АМОФ-15",       "ЗА ДЕНЬГИ И ОЧКИ XP",    nullptr},
};
// clang-format on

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
Drawing fitted(const Drawing& d, float aspect) {
    Vec2 lo, hi;
    if (!vehicles::drawingBounds(d, lo, hi)) return d;
    const float w = std::max(hi.x - lo.x, 1e-4f), h = std::max(hi.y - lo.y, 1e-4f);
    const float margin = 0.04f;
    // s: picture heights per drawing unit; a picture is `aspect` heights wide.
    const float s = std::min((1 - 2 * margin) * aspect / w, (1 - 2 * margin) / h);
    const Vec2 centre = (lo + hi) * 0.5f;
    return d.transformed({0.5f - centre.x * s / aspect, 0.5f - centre.y * s}, {s / aspect, s});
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

// A motorbike for the category with nothing on sale yet, side view, x forward (y down).
Drawing motorbike() {
    Drawing d;
    const Color tyre = Color::hex(0x1C1F26), rim = Color::hex(0xC9D2DE);
    const Color frame = Color::hex(0x3A4150), chrome = Color::hex(0xAEB8C6);
    for (float x : {0.2f, 0.8f}) {
        d.circle({x, 0.62f}, 0.17f, tyre).circle({x, 0.62f}, 0.12f, rim.darker(0.35f));
        d.circle({x, 0.62f}, 0.035f, chrome);
    }
    d.line({0.2f, 0.62f}, {0.42f, 0.5f}, 0.035f, frame);  // swing arm
    d.line({0.8f, 0.62f}, {0.7f, 0.3f}, 0.03f, chrome);   // fork
    d.polygon({{0.38f, 0.42f}, {0.66f, 0.34f}, {0.6f, 0.56f}, {0.44f, 0.58f}}, frame);
    d.roundRect(0.42f, 0.44f, 0.16f, 0.13f, 0.03f, Color::hex(0x596273));  // engine
    d.line({0.46f, 0.56f}, {0.12f, 0.5f}, 0.03f, chrome);                  // exhaust
    d.polygon({{0.46f, 0.36f}, {0.52f, 0.28f}, {0.66f, 0.27f}, {0.68f, 0.34f}, {0.5f, 0.4f}},
              ui::kAccent)
        .outlined(0.012f, ui::kOutline);  // tank
    d.polygon({{0.22f, 0.36f}, {0.46f, 0.36f}, {0.48f, 0.4f}, {0.26f, 0.42f}},
              Color::hex(0x24272E));  // seat
    d.polygon({{0.16f, 0.38f}, {0.3f, 0.36f}, {0.3f, 0.42f}, {0.18f, 0.44f}}, ui::kAccent)
        .outlined(0.012f, ui::kOutline);                    // tail
    d.line({0.68f, 0.27f}, {0.62f, 0.2f}, 0.025f, chrome);  // handlebar
    d.circle({0.76f, 0.32f}, 0.035f, Color::hex(0xFFE9A8)).outlined(0.01f, ui::kOutline);
    return d;
}

// The live texts of the panel: the money in the title bar, whether each category is held, and
// the figures of the card on display (springs and wear change them between visits).
class DealershipTexts : public platform::Component {
public:
    struct CardTexts {
        const catalog::Item* item = nullptr;
        SceneObject* card = nullptr;
        Label* price = nullptr;
        Label* capacity = nullptr;
        Label* speed = nullptr;
        Label* consumption = nullptr;
        Label* tank = nullptr;
    };
    struct TileTexts {
        const int32_t* licence = nullptr;
        Label* status = nullptr;
    };
    Kupicar* salon = nullptr;
    Label* money = nullptr;
    SceneObject* hint = nullptr;   // shown while no page is open
    SceneObject* bikes = nullptr;  // the category-A page
    std::vector<CardTexts> cards;
    std::vector<TileTexts> tiles;

    void Update() override {
        money->text = "ДЕНЬГИ: " + platform::formatInt(Main::money) + " R";
        hint->setActive(!salon->Mashini->activeSelf() && !bikes->activeSelf());
        for (int n = 1; n <= Kupicar::kItems; ++n) {
            const bool chosen = salon->carname == itemOf(n).name;
            salon->Car[size_t(n)]->get<platform::Button>()->color = chosen ? kChosen : ui::kButton;
        }
        for (const TileTexts& t : tiles) {
            bool held = *t.licence > 0;
            t.status->text = held ? "ПРАВА ЕСТЬ" : "НЕТ ПРАВ";
            t.status->color = held ? ui::kGood : ui::kBad;
        }
        for (const CardTexts& c : cards) {
            if (c.card->activeInHierarchy()) refresh(c);
        }
    }

private:
    static void refresh(const CardTexts& c) {
        const catalog::Item& item = *c.item;
        std::string price = "ЦЕНА: " + platform::formatInt(item.price) + " R";
        if (item.xpPrice) price += " + " + platform::formatInt(*item.xpPrice) + " XP";
        c.price->text = price;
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
        c.speed->text = platform::formatPattern(std::fabs(float(v.maxSpeed)) / 20.0, "0 КМ/Ч");
        c.speed->text = "СКОРОСТЬ: " + c.speed->text;
        c.consumption->text = "РАСХОД: " + platform::formatGeneral(v.damage) + " Л НА 100 КМ";
        c.tank->text = "БАК: " + platform::formatGeneral(v.maxfuel) + " Л";
    }
};

Label& textLine(SceneObject& parent, std::string name, Vec2 offset, float width, float size = 24) {
    Label& l = ui::old::label(parent, std::move(name), "", ui::kTopLeft, offset, {width, 34}, size,
                         TextAlign::Left);
    l.wrap = false;
    return l;
}

// The card of item n: its picture, name, figures and price.
DealershipTexts::CardTexts buildCard(SceneObject& window, int n) {
    const catalog::Item& item = itemOf(n);
    SceneObject& card = ui::old::panel(window, "Pcar" + std::to_string(n), ui::kTopLeft,
                                  {kCardX, kBar + 16}, kCard, ui::kPanelLight);
    SceneObject& stage =
        ui::old::panel(card, "Stage", ui::kTop, {0, 12}, {kCard.x - 24, 250}, Color::hex(0x2E3A4E, 255));
    const Vec2 picture{kCard.x - 60, 230};
    ui::old::image(stage, "Picture", fitted(itemDrawing(item), picture.x / picture.y), ui::kCentre,
              {0, 0}, picture);

    Label& name = ui::old::label(card, "Name", std::string(itemName(item.name)), ui::kTopLeft, {24, 272},
                            {kCard.x - 48, 48}, 36, TextAlign::Left);
    name.bold = true;
    DealershipTexts::CardTexts texts;
    texts.item = &item;
    texts.card = &card;
    const float half = (kCard.x - 48) / 2;
    texts.capacity = &textLine(card, "Capacity", {24, 326}, kCard.x - 48);
    if (item.kind() == catalog::ItemKind::Vehicle) {
        texts.speed = &textLine(card, "Speed", {24, 364}, half);
        texts.tank = &textLine(card, "Tank", {24 + half, 364}, half);
        texts.consumption = &textLine(card, "Consumption", {24, 402}, kCard.x - 48);
    } else {
        Label& pulls = ui::old::label(card, "Tractors", "ДЛЯ: " + tractorsOf(item.name), ui::kTopLeft,
                                 {24, 364}, {kCard.x - 48, 72}, 22, TextAlign::Left, ui::kTextDim);
        pulls.verticalCentre = false;
    }
    texts.price = &ui::old::label(card, "Price", "", ui::kBottomLeft, {24, -14}, {kCard.x - 48, 44}, 32,
                             TextAlign::Left, ui::kAccent);
    texts.price->bold = true;
    card.setActive(false);
    return texts;
}

}  // namespace

SceneObject& buildDealershipPanel(SceneObject& canvas, BrinoCity& hub) {
    SceneObject& panel = ui::old::modal(canvas, "AvtosalonRus", "АВТОСАЛОН", kWindow);
    SceneObject& window = ui::old::windowOf(panel);
    window.get<platform::Panel>()->color = kOpaque;
    Kupicar& salon = panel.add<Kupicar>();
    Kupicar* k = &salon;
    ui::old::closeButton(window, "CloseAvtosalon", [&hub] { hub.CloseAvtosalon(); });

    auto& texts = window.createChild("Texts").add<DealershipTexts>();
    texts.salon = k;
    texts.money = &ui::old::label(window, "MoneyText", "", ui::kTopLeft, {24, 0}, {360, kBar}, 24,
                             TextAlign::Left, ui::kTextDim);

    // The hall under the category choice, seen when the choice is put away.
    texts.hint = &ui::old::label(window, "Hint", "ВЫБЕРИТЕ КАТЕГОРИЮ, ЧТОБЫ УВИДЕТЬ МАШИНЫ", ui::kCentre,
                            {0, -40}, {800, 60}, 28, TextAlign::Centre, ui::kTextDim)
                      .object();

    // The item buttons, two columns, in the order of their page.
    SceneObject& list = ui::old::panel(window, "Mashini", ui::kTopLeft, {16, kBar + 16},
                                  {kListWidth, kCard.y}, ui::kPanelLight);
    salon.Mashini = &list;
    std::array<int, 8> slot{};  // next free place of each page
    for (int n = 1; n <= Kupicar::kItems; ++n) {
        const catalog::Item& item = itemOf(n);
        int index = slot[size_t(item.page)]++;
        Vec2 at{12 + float(index % 2) * (kItemButton.x + kGap),
                12 + float(index / 2) * (kItemButton.y + kGap)};
        SceneObject& b = ui::old::button(
            list, "Car" + std::to_string(n), breakAtHyphens(itemName(item.name)), ui::kTopLeft, at,
            kItemButton, [k, n] { k->ShowCar(n); }, 17);
        if (n == Kupicar::kItems) {
            // The special vehicle's button also refreshes the XP figure.
            b.get<platform::Button>()->onTap = [k] {
                k->ShowCar(Kupicar::kItems);
                k->XPKAStextShow();
            };
        }
        b.setActive(false);
        salon.Car[size_t(n)] = &b;
    }
    list.setActive(false);

    for (int n = 1; n <= Kupicar::kItems; ++n) {
        DealershipTexts::CardTexts card = buildCard(window, n);
        salon.Pcar[size_t(n)] = card.card;
        texts.cards.push_back(card);
    }

    // Under the card: the buy button, the owned mark or the notice of a missing licence.
    const Vec2 buyAt{-16, -16};
    SceneObject& buy = ui::old::primaryButton(window, "BBuy", "КУПИТЬ", ui::kBottomRight, buyAt, kBuy,
                                         [k] { k->BuyCar(); });
    salon.BBuy = &buy;
    SceneObject& bought =
        ui::old::panel(window, "BBought", ui::kBottomRight, buyAt, kBuy, ui::kGood.withAlpha(235));
    ui::old::label(bought, "Caption", "КУПЛЕНО", ui::kCentre, {0, 0}, kBuy, 28).bold = true;
    salon.BBought = &bought;
    SceneObject& noLicence = ui::old::panel(window, "OpnCategori", ui::kBottomRight, buyAt,
                                       {kCard.x, kBuy.y}, ui::kBad.withAlpha(235));
    ui::old::label(noLicence, "Text", "НЕТ КАТЕГОРИИ: ПОЛУЧИТЕ ЕЁ В АВТОШКОЛЕ", ui::kCentre, {0, 0},
              {kCard.x - 24, kBuy.y}, 26)
        .bold = true;
    salon.OpnCategori = &noLicence;

    // The way back to the categories.
    const Vec2 bikesSize{kWindow.x - 32, kCard.y};
    SceneObject& aNotice =
        ui::old::panel(window, "NoBikes", ui::kTopLeft, {16, kBar + 16}, bikesSize, ui::kPanelLight);
    ui::old::image(aNotice, "Picture", fitted(motorbike(), 1.6f), {0, 0.5f}, {40, 0}, {480, 300});
    Label& bikes = ui::old::label(aNotice, "Text", "МОТОЦИКЛОВ ПОКА НЕТ В ПРОДАЖЕ", {0, 0.5f},
                             {560, -40}, {bikesSize.x - 600, 60}, 32, TextAlign::Left);
    bikes.bold = true;
    ui::old::label(aNotice, "Note", "ПРАВА КАТЕГОРИИ A ПРИГОДЯТСЯ, КОГДА ОНИ ПОЯВЯТСЯ В САЛОНЕ.",
              {0, 0.5f}, {560, 30}, {bikesSize.x - 600, 70}, 22, TextAlign::Left, ui::kTextDim);
    aNotice.setActive(false);
    SceneObject* a = &aNotice;
    texts.bikes = a;
    ui::old::button(window, "CloseAllpanelSalon", "◀ КАТЕГОРИИ", ui::kBottomLeft, {16, -16},
               {kListWidth, kBuy.y}, [k, a] {
                   k->CloseAllpanelSalon();
                   a->setActive(false);
               });

    // The special vehicle's page: a word on the XP points, their display and its buy button.
    SceneObject& xpPage = platform::uiStretch(window, "KASpanel");
    salon.KASpanel = &xpPage;
    SceneObject& about = ui::old::panel(xpPage, "About", ui::kTopLeft, {16, kBar + 16 + 96},
                                   {kListWidth, kCard.y - 96}, ui::kPanel);
    ui::old::label(about, "Text",
              "ОСОБАЯ МАШИНА: ОПЛАЧИВАЕТСЯ ДЕНЬГАМИ И ОЧКАМИ XP.\nОЧКИ XP НАЧИСЛЯЮТСЯ ЗА "
              "КИЛОМЕТРЫ, ПРОЙДЕННЫЕ НА АМОФ-15.\nКАТЕГОРИЯ ПРАВ НЕ НУЖНА.",
              ui::kCentre, {0, 0}, {kListWidth - 40, kCard.y - 130}, 22, TextAlign::Left,
              ui::kTextDim);
    SceneObject& buyKas = ui::old::primaryButton(xpPage, "btnBuyKAS", "КУПИТЬ", ui::kBottomRight, buyAt,
                                            kBuy, [k] { k->BuyKAS(); });
    salon.btnBuyKAS = &buyKas;
    ui::old::button(xpPage, "KASshowClose", "◀ КАТЕГОРИИ", ui::kBottomLeft, {16, -16},
               {kListWidth, kBuy.y}, [k] {
                   k->KASshowClose();
                   k->CloseAllpanelSalon();
               });
    xpPage.setActive(false);

    SceneObject& xp = ui::old::panel(window, "XP_panel", ui::kBottomRight, {-16 - kBuy.x - 16, -16},
                                {kCard.x - kBuy.x - 16, kBuy.y}, ui::kPanelLight);
    ui::old::image(xp, "Icon", ui::icon("xp"), ui::kTopLeft, {10, 6}, {60, 60}, 1);
    ui::old::label(xp, "Caption", "ВАШИ ОЧКИ XP:", ui::kTopLeft, {80, 0}, {220, kBuy.y}, 24,
              TextAlign::Left, ui::kTextDim);
    salon.XP_text = &ui::old::label(xp, "XP_text", "0", ui::kTopLeft, {290, 0}, {120, kBuy.y}, 30,
                               TextAlign::Left, Color::hex(0x7FD1FF));
    salon.XP_text->bold = true;
    salon.XP_panel = &xp;

    for (SceneObject* o : {&buy, &bought, &noLicence, &xp}) o->setActive(false);
    buyKas.setActive(false);

    // The category choice, over everything above.
    SceneObject& choice =
        ui::old::panel(window, "Vibor", ui::kTopLeft, {0, kBar}, {kWindow.x, kWindow.y - kBar}, kOpaque);
    choice.get<platform::Panel>()->cornerRadius = 18;
    salon.Vibor = &choice;
    ui::old::label(choice, "Title", "ВЫБЕРИТЕ КАТЕГОРИЮ", ui::kTop, {0, 10}, {800, 44}, 28,
              TextAlign::Centre, ui::kTextDim);
    const Vec2 tile{282, 236};
    const float tilesLeft = (kWindow.x - 4 * tile.x - 3 * 16) / 2;
    // The tiles' pictures, in the order of kTiles.
    const Drawing pictures[] = {vehicleCardDrawing(1),       vehicleCardDrawing(6),
                                vehicleCardDrawing(48),      trailerCardDrawing("car8"),
                                trailerCardDrawing("car19"), motorbike(),
                                vehicleCardDrawing(57)};
    for (size_t i = 0; i < std::size(kTiles); ++i) {
        const Tile& t = kTiles[i];
        const int row = int(i) / 4, column = int(i) % 4;
        Vec2 at{tilesLeft + float(column) * (tile.x + 16), 64 + float(row) * (tile.y + 16)};
        auto open = t.open;
        SceneObject& b = ui::old::button(
            choice, t.name, t.caption, ui::kTopLeft, at, tile,
            [k, open, a] {
                (k->*open)();
                k->CloseVibor();
                if (open == &Kupicar::CatAShow) a->setActive(true);
            },
            26, ui::kPanelLight);
        SceneObject* caption = b.findDescendant("Caption");
        caption->get<platform::UiRect>()->anchor = ui::kTop;
        caption->get<platform::UiRect>()->pivot = ui::kTop;
        caption->get<platform::UiRect>()->offset = {0, 140};
        caption->get<platform::UiRect>()->size = {tile.x - 12, 36};
        const Vec2 picture{tile.x - 30, 128};
        ui::old::image(b, "Picture", fitted(pictures[i], picture.x / picture.y), ui::kTop, {0, 10},
                  picture);
        ui::old::label(b, "Subtitle", t.subtitle, ui::kTop, {0, 176}, {tile.x - 12, 26}, 18,
                  TextAlign::Centre, ui::kTextDim);
        if (t.licence) {
            Label& status = ui::old::label(b, "Status", "", ui::kTop, {0, 204}, {tile.x - 12, 26}, 18);
            status.bold = true;
            texts.tiles.push_back({t.licence, &status});
        } else {
            ui::old::label(b, "Status", "ПРАВА НЕ НУЖНЫ", ui::kTop, {0, 204}, {tile.x - 12, 26}, 18,
                      TextAlign::Centre, Color::hex(0x7FD1FF))
                .bold = true;
        }
    }
    // In the free place at the end of the second row.
    ui::old::button(choice, "CloseVibor", "СКРЫТЬ", ui::kTopLeft,
               {tilesLeft + 3 * (tile.x + 16) + (tile.x - 200) / 2, 64 + 2 * tile.y + 16 - 64},
               {200, 64}, [k] { k->CloseVibor(); });

    salon.PNotEnoughMoney = ui::notice(
        panel, "PNotEnoughMoney", "НЕДОСТАТОЧНО ДЕНЕГ",
        "НА ЭТУ ПОКУПКУ НЕ ХВАТАЕТ ДЕНЕГ.\nЗАРАБОТАЙТЕ НА РЕЙСАХ ИЛИ ВОЗЬМИТЕ КРЕДИТ В БАНКЕ.",
        "CloseNotMoney", [k] { k->CloseNotMoney(); });
    salon.Not_XP =
        ui::notice(panel, "Not_XP", "НЕДОСТАТОЧНО ОЧКОВ XP", "ОЧКОВ XP НЕ ХВАТАЕТ ДЛЯ ЭТОЙ ПОКУПКИ.",
                "CloseNot_XP", [k] { k->CloseNot_XP(); });

    panel.setActive(false);
    return panel;
}

}  // namespace content
