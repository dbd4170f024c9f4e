// The dealership: a window with the category choice on top, and under it the page of the chosen
// category (the item buttons on the left, the card of the item on display on the right, the buy
// button or mark under the card).

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/hub/panels.h"
#include "content/hub/vehicle_names.h"
#include "content/ui_kit.h"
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

using platform::Color;
using platform::Drawing;
using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;
using catalog::Category;

constexpr Vec2 kWindow{1230, 680};
constexpr float kBar = 64;  // the window's title bar
constexpr float kListWidth = 440;
constexpr Vec2 kItemButton{203, 64};
constexpr float kGap = 10;
constexpr float kCardX = 16 + kListWidth + 16;
constexpr Vec2 kCard{kWindow.x - kCardX - 16, 500};
constexpr Vec2 kBuy{340, 72};

// A category of the choice: its tile, the page it opens, and how it is introduced.
struct Tile {
    const char* name;     // the button, named by its operation
    const char* caption;
    const char* subtitle;
    Category category;
    const int32_t* licence;  // nullptr: no licence needed
    void (Kupicar::*open)();
};

// clang-format off
//   button       caption          subtitle               page          licence
constexpr Tile kTiles[] = {
    {"CatBShow",  "КАТЕГОРИЯ B",   "ЛЕГКОВЫЕ И ФУРГОНЫ",  Category::B,    &Main::bctg,  &Kupicar::CatBShow},
    {"CatCShow",  "КАТЕГОРИЯ C",   "ГРУЗОВИКИ И ТЯГАЧИ",  Category::C,    &Main::cctg,  &Kupicar::CatCShow},
    {"CatDShow",  "КАТЕГОРИЯ D",   "АВТОБУСЫ",            Category::D,    &Main::dctg,  &Kupicar::CatDShow},
    {"CatEBShow", "КАТЕГОРИЯ BE",  "ПРИЦЕПЫ ДЛЯ ЛЕГКОВЫХ", Category::BE,  &Main::bectg, &Kupicar::CatEBShow},
    {"CatECShow", "КАТЕГОРИЯ CE",  "ПРИЦЕПЫ ДЛЯ ГРУЗОВИКОВ", Category::CE, &Main::cectg, &Kupicar::CatECShow},
    {"CatAShow",  "КАТЕГОРИЯ A",   "МОТОЦИКЛЫ",           Category::None, &Main::actg,  &Kupicar::CatAShow},
    {"KASshow",   "АМОФ-15",       "ЗА ДЕНЬГИ И ОЧКИ XP", Category::XP,   nullptr,      &Kupicar::KASshow},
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

// A motorbike for the category with nothing on sale yet, in the 0..1 box.
Drawing motorbike() {
    Drawing d;
    const Color ink = Color::hex(0x1C1F26);
    d.circle({0.22f, 0.68f}, 0.16f, ink).circle({0.22f, 0.68f}, 0.07f, Color::hex(0x9AA3AF));
    d.circle({0.78f, 0.68f}, 0.16f, ink).circle({0.78f, 0.68f}, 0.07f, Color::hex(0x9AA3AF));
    d.polygon({{0.3f, 0.5f}, {0.62f, 0.42f}, {0.7f, 0.55f}, {0.4f, 0.62f}}, ui::kAccent)
        .outlined(0.02f, ui::kOutline);
    d.line({0.62f, 0.42f}, {0.78f, 0.68f}, 0.035f, Color::hex(0x6B7A8F));
    d.line({0.6f, 0.3f}, {0.66f, 0.42f}, 0.03f, Color::hex(0x6B7A8F));
    d.roundRect(0.28f, 0.44f, 0.2f, 0.06f, 0.02f, Color::hex(0x2B2F38));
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
    Label& l = ui::label(parent, std::move(name), "", ui::kTopLeft, offset, {width, 34}, size,
                         TextAlign::Left);
    l.wrap = false;
    return l;
}

// The card of item n: its picture, name, figures and price.
DealershipTexts::CardTexts buildCard(SceneObject& window, int n) {
    const catalog::Item& item = itemOf(n);
    SceneObject& card = ui::panel(window, "Pcar" + std::to_string(n), ui::kTopLeft,
                                  {kCardX, kBar + 16}, kCard, ui::kPanelLight);
    SceneObject& stage = ui::panel(card, "Stage", ui::kTop, {0, 12}, {kCard.x - 24, 250},
                                   Color::hex(0x2E3A4E, 255));
    ui::image(stage, "Picture", itemDrawing(item), ui::kCentre, {0, 0}, {kCard.x - 60, 230});

    Label& name = ui::label(card, "Name", std::string(itemName(item.name)), ui::kTopLeft,
                            {24, 272}, {kCard.x - 48, 48}, 36, TextAlign::Left);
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
        Label& pulls = ui::label(card, "Tractors", "ДЛЯ: " + tractorsOf(item.name), ui::kTopLeft,
                                 {24, 364}, {kCard.x - 48, 72}, 22, TextAlign::Left, ui::kTextDim);
        pulls.verticalCentre = false;
    }
    texts.price = &ui::label(card, "Price", "", ui::kBottomLeft, {24, -14}, {kCard.x - 48, 44}, 32,
                             TextAlign::Left, ui::kAccent);
    texts.price->bold = true;
    card.setActive(false);
    return texts;
}

// A small notice window over the dealership, closed by its one button.
SceneObject& notice(SceneObject& parent, std::string name, std::string title, std::string text,
                    std::string closeName, std::function<void()> close) {
    SceneObject& dim = ui::modal(parent, std::move(name), std::move(title), {620, 300});
    SceneObject& window = ui::windowOf(dim);
    ui::label(window, "Text", std::move(text), ui::kCentre, {0, -10}, {560, 110}, 26);
    ui::primaryButton(window, std::move(closeName), "ПОНЯТНО", ui::kBottom, {0, -20}, {260, 68},
                      std::move(close));
    dim.setActive(false);
    return dim;
}

}  // namespace

SceneObject& buildDealershipPanel(SceneObject& canvas, BrinoCity& hub) {
    SceneObject& panel = ui::modal(canvas, "AvtosalonRus", "АВТОСАЛОН", kWindow);
    SceneObject& window = ui::windowOf(panel);
    Kupicar& salon = panel.add<Kupicar>();
    Kupicar* k = &salon;
    ui::closeButton(window, "CloseAvtosalon", [&hub] { hub.CloseAvtosalon(); });

    auto& texts = window.createChild("Texts").add<DealershipTexts>();
    texts.salon = k;
    texts.money = &ui::label(window, "MoneyText", "", ui::kTopLeft, {24, 0}, {360, kBar}, 24,
                             TextAlign::Left, ui::kTextDim);

    // The hall under the category choice, seen when the choice is put away.
    texts.hint = &ui::label(window, "Hint", "ВЫБЕРИТЕ КАТЕГОРИЮ, ЧТОБЫ УВИДЕТЬ МАШИНЫ", ui::kCentre,
                            {0, -40}, {800, 60}, 28, TextAlign::Centre, ui::kTextDim)
                      .object();

    // The item buttons, two columns, in the order of their page.
    SceneObject& list = ui::panel(window, "Mashini", ui::kTopLeft, {16, kBar + 16},
                                  {kListWidth, kCard.y}, ui::kPanelLight);
    salon.Mashini = &list;
    std::array<int, 8> slot{};  // next free place of each page
    for (int n = 1; n <= Kupicar::kItems; ++n) {
        const catalog::Item& item = itemOf(n);
        int index = slot[size_t(item.page)]++;
        Vec2 at{12 + float(index % 2) * (kItemButton.x + kGap),
                12 + float(index / 2) * (kItemButton.y + kGap)};
        SceneObject& b = ui::button(list, "Car" + std::to_string(n), std::string(itemName(item.name)),
                                    ui::kTopLeft, at, kItemButton, [k, n] { k->ShowCar(n); }, 19);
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
    SceneObject& buy = ui::primaryButton(window, "BBuy", "КУПИТЬ", ui::kBottomRight, buyAt, kBuy,
                                         [k] { k->BuyCar(); });
    salon.BBuy = &buy;
    SceneObject& bought = ui::panel(window, "BBought", ui::kBottomRight, buyAt, kBuy,
                                    ui::kGood.withAlpha(235));
    ui::label(bought, "Caption", "КУПЛЕНО", ui::kCentre, {0, 0}, kBuy, 28).bold = true;
    salon.BBought = &bought;
    SceneObject& noLicence = ui::panel(window, "OpnCategori", ui::kBottomRight, buyAt,
                                       {kCard.x, kBuy.y}, ui::kBad.withAlpha(235));
    ui::label(noLicence, "Text", "НЕТ КАТЕГОРИИ: ПОЛУЧИТЕ ЕЁ В АВТОШКОЛЕ", ui::kCentre, {0, 0},
              {kCard.x - 24, kBuy.y}, 26)
        .bold = true;
    salon.OpnCategori = &noLicence;

    // The way back to the categories.
    SceneObject& aNotice = ui::panel(window, "NoBikes", ui::kTopLeft, {kCardX, kBar + 16}, kCard,
                                     ui::kPanelLight);
    ui::image(aNotice, "Picture", motorbike(), ui::kTop, {0, 30}, {300, 300}, 1);
    ui::label(aNotice, "Text", "МОТОЦИКЛОВ ПОКА НЕТ В ПРОДАЖЕ", ui::kBottom, {0, -60},
              {kCard.x - 40, 60}, 30)
        .bold = true;
    aNotice.setActive(false);
    SceneObject* a = &aNotice;
    texts.bikes = a;
    ui::button(window, "CloseAllpanelSalon", "◀ КАТЕГОРИИ", ui::kBottomLeft, {16, -16},
               {kListWidth, kBuy.y}, [k, a] {
                   k->CloseAllpanelSalon();
                   a->setActive(false);
               });

    // The special vehicle's page: a word on the XP points, their display and its buy button.
    SceneObject& xpPage = platform::uiStretch(window, "KASpanel");
    salon.KASpanel = &xpPage;
    SceneObject& about = ui::panel(xpPage, "About", ui::kTopLeft, {16, kBar + 16 + 96},
                                   {kListWidth, kCard.y - 96}, ui::kPanel);
    ui::label(about, "Text",
              "ОСОБАЯ МАШИНА: ОПЛАЧИВАЕТСЯ ДЕНЬГАМИ И ОЧКАМИ XP.\nОЧКИ XP НАЧИСЛЯЮТСЯ ЗА "
              "КИЛОМЕТРЫ, ПРОЙДЕННЫЕ НА АМОФ-15.\nКАТЕГОРИЯ ПРАВ НЕ НУЖНА.",
              ui::kCentre, {0, 0}, {kListWidth - 40, kCard.y - 130}, 22, TextAlign::Left,
              ui::kTextDim);
    SceneObject& buyKas = ui::primaryButton(xpPage, "btnBuyKAS", "КУПИТЬ", ui::kBottomRight, buyAt,
                                            kBuy, [k] { k->BuyKAS(); });
    salon.btnBuyKAS = &buyKas;
    ui::button(xpPage, "KASshowClose", "◀ КАТЕГОРИИ", ui::kBottomLeft, {16, -16},
               {kListWidth, kBuy.y}, [k] {
                   k->KASshowClose();
                   k->CloseAllpanelSalon();
               });
    xpPage.setActive(false);

    SceneObject& xp = ui::panel(window, "XP_panel", ui::kBottomRight, {-16 - kBuy.x - 16, -16},
                                {kCard.x - kBuy.x - 16, kBuy.y}, ui::kPanelLight);
    ui::image(xp, "Icon", ui::icon("xp"), ui::kTopLeft, {10, 6}, {60, 60}, 1);
    ui::label(xp, "Caption", "ВАШИ ОЧКИ XP:", ui::kTopLeft, {80, 0}, {220, kBuy.y}, 24,
              TextAlign::Left, ui::kTextDim);
    salon.XP_text = &ui::label(xp, "XP_text", "0", ui::kTopLeft, {290, 0}, {120, kBuy.y}, 30,
                               TextAlign::Left, Color::hex(0x7FD1FF));
    salon.XP_text->bold = true;
    salon.XP_panel = &xp;

    for (SceneObject* o : {&buy, &bought, &noLicence, &xp}) o->setActive(false);
    buyKas.setActive(false);

    // The category choice, over everything above.
    SceneObject& choice = ui::panel(window, "Vibor", ui::kTopLeft, {0, kBar},
                                    {kWindow.x, kWindow.y - kBar}, ui::kPanel);
    choice.get<platform::Panel>()->cornerRadius = 18;
    salon.Vibor = &choice;
    ui::label(choice, "Title", "ВЫБЕРИТЕ КАТЕГОРИЮ", ui::kTop, {0, 10}, {800, 44}, 28,
              TextAlign::Centre, ui::kTextDim);
    const Vec2 tile{282, 236};
    const Drawing pictures[] = {vehicleCardDrawing(1),     vehicleCardDrawing(6),
                                vehicleCardDrawing(48),    trailerCardDrawing("car8"),
                                trailerCardDrawing("car19"), motorbike(),
                                vehicleCardDrawing(57)};
    for (size_t i = 0; i < std::size(kTiles); ++i) {
        const Tile& t = kTiles[i];
        const int row = int(i) / 4, column = int(i) % 4;
        const int inRow = row == 0 ? 4 : 3;
        const float left = (kWindow.x - float(inRow) * tile.x - float(inRow - 1) * 16) / 2;
        Vec2 at{left + float(column) * (tile.x + 16), 64 + float(row) * (tile.y + 16)};
        auto open = t.open;
        SceneObject& b = ui::button(choice, t.name, t.caption, ui::kTopLeft, at, tile,
                                    [k, open, a, category = t.category] {
                                        (k->*open)();
                                        k->CloseVibor();
                                        if (category == Category::None) a->setActive(true);
                                    },
                                    26, ui::kPanelLight);
        SceneObject* caption = b.findDescendant("Caption");
        caption->get<platform::UiRect>()->anchor = ui::kTop;
        caption->get<platform::UiRect>()->pivot = ui::kTop;
        caption->get<platform::UiRect>()->offset = {0, 140};
        caption->get<platform::UiRect>()->size = {tile.x - 12, 36};
        ui::image(b, "Picture", pictures[i], ui::kTop, {0, 10}, {tile.x - 30, 128});
        ui::label(b, "Subtitle", t.subtitle, ui::kTop, {0, 176}, {tile.x - 12, 26}, 18,
                  TextAlign::Centre, ui::kTextDim);
        if (t.licence) {
            Label& status = ui::label(b, "Status", "", ui::kTop, {0, 204}, {tile.x - 12, 26}, 18);
            status.bold = true;
            texts.tiles.push_back({t.licence, &status});
        } else {
            ui::label(b, "Status", "ПРАВА НЕ НУЖНЫ", ui::kTop, {0, 204}, {tile.x - 12, 26}, 18,
                      TextAlign::Centre, Color::hex(0x7FD1FF))
                .bold = true;
        }
    }
    ui::button(choice, "CloseVibor", "СКРЫТЬ", ui::kBottomRight, {-16, -16}, {200, 64},
               [k] { k->CloseVibor(); });

    salon.PNotEnoughMoney =
        &notice(panel, "PNotEnoughMoney", "НЕДОСТАТОЧНО ДЕНЕГ",
                "НА ЭТУ ПОКУПКУ НЕ ХВАТАЕТ ДЕНЕГ.\nЗАРАБОТАЙТЕ НА РЕЙСАХ ИЛИ ВОЗЬМИТЕ КРЕДИТ В БАНКЕ.",
                "CloseNotMoney", [k] { k->CloseNotMoney(); });
    salon.Not_XP = &notice(panel, "Not_XP", "НЕДОСТАТОЧНО ОЧКОВ XP",
                           "ОЧКОВ XP НЕ ХВАТАЕТ ДЛЯ ЭТОЙ ПОКУПКИ.", "CloseNot_XP",
                           [k] { k->CloseNot_XP(); });

    panel.setActive(false);
    return panel;
}

}  // namespace content
