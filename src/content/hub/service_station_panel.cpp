// The service station: the engine and the brake pads of the vehicle with their wear and the
// price of putting them right, the anti-radar, and the way into the parts shop.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/gate.h"
#include "content/hub/panels.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/service/part_drawings.h"
#include "content/service/part_names.h"
#include "content/service/station_panels.h"
#include "content/vehicles/vehicle_names.h"
#include "hub/city_hub.h"
#include "platform/number_format.h"
#include "service/parts_tables.h"
#include "service/service_station.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Label;
using platform::SceneObject;
using ui::Vec2;

constexpr Vec2 kWindow{1180, 660};
constexpr float kBar = 64;
constexpr Vec2 kCard{556, 318};
constexpr Vec2 kLowCard{556, 176};
constexpr float kCardsY = kBar + 60;
// The rows stack down the window: the tall cards start at 64 + 60 = 124, the low ones at 124 + 318
// + 14 = 456, and these end at 632 of the 660.
constexpr float kLowY = kCardsY + kCard.y + 14;
// With its offset of 16 the marker reaches x 246, and the card's texts start at 258, so a wider
// marker means moving them.
constexpr Vec2 kMarker{230, 210};
constexpr float kBarWidth = 280;

const Color kCardColour = Color::hex(0x1D2532, 252);

// clang-format off
const ui::Row<Sto> kEngineCard[] = {
    {.kind = ui::Text,    .name = "EngineTitle",   .text = "ДВИГАТЕЛЬ",                                        .anchor = ui::kTopLeft,     .offset = {20, 10},   .size = {300, 34}, .style = ui::kCaption.left().coloured(ui::kTextDim)},
    {.kind = ui::Text,    .name = "motortextcur",                                                              .anchor = ui::kTopLeft,     .offset = {258, 60},  .size = {280, 40}, .style = ui::kStateText.left(),                         .binds = &Sto::motortextcur},
    {.kind = ui::Text,    .name = "costmotorText",                                                             .anchor = ui::kTopLeft,     .offset = {258, 134}, .size = {280, 44}, .style = ui::kCardFigure.left().coloured(ui::kAccent), .binds = &Sto::costmotorText},
    {.kind = ui::Text,    .name = "EngineNote",    .text = "Ремонт возвращает мотору\nресурс, тягу и расход.", .anchor = ui::kTopLeft,     .offset = {258, 178}, .size = {280, 50}, .style = ui::kFieldNote.left()},
    {.kind = ui::Primary, .name = "RemontMotor",   .text = "ОТРЕМОНТИРОВАТЬ",                                  .anchor = ui::kBottomRight, .offset = {-16, -16}, .size = {280, 64}, .style = ui::kTightPrimaryText,                                                       .calls = &Sto::RemontMotor},
};
// Laid out like the engine card. The state line ends at 100 and the cost starts at 134; lifeBar
// puts its track between them, at 108. Rows without text start empty and are filled through the
// Sto fields they are bound to.
const ui::Row<Sto> kPadCard[] = {
    {.kind = ui::Text,    .name = "PadTitle",         .text = "ТОРМОЗНЫЕ КОЛОДКИ",                               .anchor = ui::kTopLeft,     .offset = {20, 10},   .size = {300, 34}, .style = ui::kCaption.left().coloured(ui::kTextDim)},
    {.kind = ui::Text,    .name = "kolodkitextcur",                                                              .anchor = ui::kTopLeft,     .offset = {258, 60},  .size = {280, 40}, .style = ui::kStateText.left(),                         .binds = &Sto::kolodkitextcur},
    {.kind = ui::Text,    .name = "costkolotdkiText",                                                            .anchor = ui::kTopLeft,     .offset = {258, 134}, .size = {280, 44}, .style = ui::kCardFigure.left().coloured(ui::kAccent), .binds = &Sto::costkolotdkiText},
    {.kind = ui::Text,    .name = "PadNote",          .text = "Новые колодки того же\nуровня, цена постоянная.", .anchor = ui::kTopLeft,     .offset = {258, 178}, .size = {280, 50}, .style = ui::kFieldNote.left()},
    {.kind = ui::Primary, .name = "RemontKolodki",    .text = "ЗАМЕНИТЬ КОЛОДКИ",                                .anchor = ui::kBottomRight, .offset = {-16, -16}, .size = {280, 64}, .style = ui::kTightPrimaryText,                                                          .calls = &Sto::RemontKolodki},
};
// The buy button is bound as well as wired to a call, so that Sto has a handle on it, as it has on
// the badge built over the same spot. The price is plain text here, not read from Sto, so a new
// price has to be written here too.
const ui::Row<Sto> kRadarCard[] = {
    {.kind = ui::Text,    .name = "RadarTitle",    .text = "АНТИРАДАР",                                                   .anchor = ui::kTopLeft,     .offset = {196, 14},  .size = {340, 34}, .style = ui::kCardHeading.left()},
    {.kind = ui::Text,    .name = "RadarNote",     .text = "Подаёт сигнал перед камерами\nконтроля скорости на дорогах.", .anchor = ui::kTopLeft,     .offset = {196, 48},  .size = {344, 56}, .style = ui::kCardNote.left()},
    {.kind = ui::Primary, .name = "BBuyAntiradar", .text = "КУПИТЬ ЗА 10\u2009000 R",                                           .anchor = ui::kBottomRight, .offset = {-16, -16}, .size = {300, 60}, .style = ui::kSmallPrimaryText,    .binds = &Sto::BBuyAntiradar, .calls = &Sto::BuyAntiradar},
};
const ui::Row<Sto> kShopCard[] = {
    {.kind = ui::Text,   .name = "ShopCardTitle", .text = "МАГАЗИН ЗАПЧАСТЕЙ",                                    .anchor = ui::kTopLeft,     .offset = {196, 14},  .size = {340, 34}, .style = ui::kCardHeading.left()},
    {.kind = ui::Text,   .name = "ShopCardNote",  .text = "Колодки, баки, рессоры и\nдвигатели для этой машины.", .anchor = ui::kTopLeft,     .offset = {196, 48},  .size = {344, 56}, .style = ui::kCardNote.left()},
    {.kind = ui::Button, .name = "ShowMagazin",   .text = "В МАГАЗИН ▶",                                          .anchor = ui::kBottomRight, .offset = {-16, -16}, .size = {300, 60}, .style = ui::kSmallButtonText,      .calls = &Sto::ShowMagazin},
};
// clang-format on

// A wear bar: the share of life left, green to red.
struct LifeBar {
    SceneObject* fill = nullptr;
    void set(float left, float full) {
        // A full life of zero or less counts as an empty bar and avoids the division. With 150
        // left of 500 the share is 0.3, so the fill becomes 84 wide in kAccent.
        float share = full > 0 ? left / full : 0;
        // std::clamp does not stop a NaN, so a share that is not finite becomes 0 first.
        if (!std::isfinite(share)) share = 0;
        share = std::clamp(share, 0.0f, 1.0f);
        // The fill keeps a width of at least 1 even at share 0. The colour tests are strict, so a
        // share of exactly 0.5 already takes kAccent.
        fill->get<platform::UiRect>()->size.x = std::max(kBarWidth * share, 1.0f);
        fill->get<platform::Panel>()->color = share > 0.5f   ? ui::kGood
                                              : share > 0.2f ? ui::kAccent
                                                             : ui::kBad;
    }
};

// The station's live lines: the money, the vehicle and the wear bars. Made after the station, so
// that it reads the copy the station refreshed in the same frame.
class StationTexts : public platform::Component {
public:
    // These pointers and both bars are filled in by buildServiceStationPanel before it returns;
    // Update uses them without a check.
    Sto* sto = nullptr;
    Label* vehicle = nullptr;
    LifeBar engine, pads;

    void Update() override {
        // Two cases count as having no vehicle: a car number that gives no name, and a station
        // that refuses its shop with NoVehicle. Either one replaces the name with the request to
        // choose a vehicle in the garage.
        const std::string name = carName(sto->carnumber);
        const bool none = name.empty() || sto->shopRefusal() == Refusal::NoVehicle;
        vehicle->text = none ? "НЕТ МАШИНЫ: ВЫБЕРИТЕ ЕЁ В ГАРАЖЕ" : name;
        engine.set(sto->motorResCurr, sto->motorResMax);
        pads.set(sto->kolodkiResCurr, sto->kolodkiResMax);
        // Under the fitted engine, the fuel the vehicle takes: the one the pump fills and
        // charges for, which an engine's own kind replaces only once it is bought.
        if (sto->dvig >= 1 && size_t(sto->dvig) < std::size(sto->Motor)) {
            // Only engines that got a marker have a filled slot, so an empty one is passed over.
            if (SceneObject* m = sto->Motor[size_t(sto->dvig)]) {
                // This is the child called "Name" that marker() adds; renaming it there breaks
                // this lookup.
                Label* caption = m->findDescendant("Name")->get<Label>();
                const std::string text = engineName(sto->dvig) + "\n" + fuelName(sto->toplivo);
                // While the station has no fuel kind, the caption keeps the engine's own fuel it
                // was built with. Otherwise the text is assigned only when it differs.
                if (!sto->toplivo.empty() && caption->text != text) caption->text = text;
            }
        }
    }
};

// A card: a light box with its rows.
SceneObject& card(SceneObject& window, Sto& sto, const char* name, Vec2 at, Vec2 size,
                  std::span<const ui::Row<Sto>> rows) {
    auto box = ui::element(window, ui::Box, name, "", ui::kTopLeft, at, size);
    box.panel()->color = kCardColour;
    ui::build(box, sto, rows);
    return box;
}

// The fill is a child of the track and pinned to its top left corner, so LifeBar::set can shorten
// it from the right by changing size.x alone. It starts at the full 280 until the first set. The
// radius of 9 is half the height of 18, which rounds the ends.
LifeBar lifeBar(SceneObject& parent, const char* name) {
    auto track = ui::element(parent, ui::Box, name, "", ui::kTopLeft, {258, 108}, {kBarWidth, 18});
    track.panel()->color = Color::hex(0x0E131A, 255);
    track.panel()->cornerRadius = 9;
    track.panel()->outlineWidth = 0;
    auto fill = ui::element(track, ui::Box, "Fill", "", ui::kTopLeft, {0, 0}, {kBarWidth, 18});
    fill.panel()->cornerRadius = 9;
    fill.panel()->outlineWidth = 0;
    return {fill};
}

// A marker: the part's picture with its name under it, one of a stack of which one is shown.
SceneObject& marker(SceneObject& parent, std::string name, platform::Drawing picture,
                    std::string caption) {
    auto m = ui::element(parent, ui::Group, std::move(name), "", ui::kTopLeft, {16, 46}, kMarker);
    // A group stretches over its parent; the marker keeps to its corner of the card.
    auto* rect = m.rect();
    rect->stretch = false;
    // With anchor and pivot both at the top left, the offset runs from the card's corner to the
    // marker's corner.
    rect->anchor = rect->pivot = ui::kTopLeft;
    rect->offset = {16, 46};
    rect->size = kMarker;
    auto frame = ui::element(m, ui::Box, "Frame", "", ui::kTopLeft, {0, 0}, {kMarker.x, 160});
    frame.panel()->color = Color::hex(0x2E3A4E, 255);
    ui::image(frame, "Picture", std::move(picture), ui::kCentre, {0, 0}, {kMarker.x - 20, 140},
              service_art::kPartAspect);
    ui::element(m, ui::Text, "Name", std::move(caption), ui::kTopLeft, {0, 162}, {kMarker.x, 48},
                ui::kSmallCaption);
    // The markers of a card all lie on the same spot, so each starts hidden; otherwise they would
    // be drawn over one another.
    m->setActive(false);
    return m;
}

}  // namespace

// Builds the whole station around one Sto component: servicePanel makes it, the cards bind their
// texts and buttons to it, and StationTexts reads it on each update. onClose is copied into the
// close handler because the argument may be a temporary, as it is when the hub overload below
// calls this one.
SceneObject& buildServiceStationPanel(SceneObject& canvas, const std::function<void()>& onClose) {
    auto station =
        ui::servicePanel<Sto>(canvas, "AvtoServise", "АВТОСЕРВИС", kWindow, [onClose](Sto& s) {
            // The shop is put away, so that the next visit
            // starts at the station.
            s.CloseBuyKolPanel();
            s.CloseBuyBakPanel();
            s.CloseResBuyPanel();
            s.CloseBuyMotorPanel();
            // The shop closes after its four buying panels, and the caller's operation runs last,
            // once the station's own panels are put away.
            s.CloseMagazin();
            // Calling an empty std::function throws, so this test lets a caller pass none.
            if (onClose) onClose();
        });
    Sto& sto = station.component;
    SceneObject& window = station.window;

    auto& texts = window.createChild("Texts").add<StationTexts>();
    texts.sto = &sto;
    ui::moneyLine(window, 320, kBar, ui::kSideNote.left());
    texts.vehicle = ui::element(window, ui::Text, "Vehicle", "", ui::kTopLeft, {24, kBar + 8},
                                {kWindow.x - 48, 44}, ui::kRowFigure.left())
                        .label();
    texts.vehicle->wrap = false;

    SceneObject& engineCard =
        card(window, sto, "EngineCard", {24, kCardsY}, kCard, std::span(kEngineCard));
    texts.engine = lifeBar(engineCard, "EngineLife");
    // Each marker goes into the slot of its engine's number, the same index StationTexts uses with
    // dvig, so the Motor array has to reach past the highest number in the table.
    for (const service::Engine& e : service::engines()) {
        const std::string name = engineName(e.number) + "\n" + fuelName(e.fuel);
        sto.Motor[size_t(e.number)] =
            &marker(engineCard, "Motor" + std::to_string(e.number), service_art::engine(e), name);
    }
    SceneObject& padCard = card(window, sto, "PadCard", {kWindow.x - 24 - kCard.x, kCardsY}, kCard,
                                std::span(kPadCard));
    texts.pads = lifeBar(padCard, "PadLife");
    // Pad levels 1 to 3 fill the slots of the same number; slot 0 gets no marker here.
    for (int n = 1; n <= 3; ++n)
        sto.Kolodka[size_t(n)] =
            &marker(padCard, "Kolodka" + std::to_string(n), service_art::brakePads(n),
                    std::string("КОЛОДКИ ") + padName(n));

    // A repair that would take money for nothing is not offered: the button says why.
    ui::gate(*engineCard.findDescendant("RemontMotor"), [&sto] { return sto.motorRefusal(); });
    // Both gates find their button by its name in the row tables, so a renamed row has to be
    // renamed here as well. They hold the Sto by reference, so the answer comes from its state at
    // the time of asking, not from when the panel was built.
    ui::gate(*padCard.findDescendant("RemontKolodki"), [&sto] { return sto.padsRefusal(); });

    SceneObject& radar =
        card(window, sto, "RadarCard", {24, kLowY}, kLowCard, std::span(kRadarCard));
    ui::image(radar, "RadarPicture", service_art::antiradar(), ui::kTopLeft, {16, 18}, {168, 120},
              service_art::kPartAspect);
    // The badge has the corner, offset and size of the buy button, so the two are meant to show in
    // turn. It is not in the row table, which is why it is handed to Sto by hand; it starts
    // hidden.
    auto bought = ui::element(radar, ui::Box, "BBoughtAntiradar", "УСТАНОВЛЕН", ui::kBottomRight,
                              {-16, -16}, {300, 60}, ui::kSmallButtonText);
    bought.panel()->color = ui::kGood.withAlpha(235);
    sto.BBoughtAntiradar = bought;
    bought->setActive(false);

    SceneObject& shop = card(window, sto, "ShopCard", {kWindow.x - 24 - kLowCard.x, kLowY},
                             kLowCard, std::span(kShopCard));
    auto tools = ui::element(shop, ui::Group, "ShopPictures", "", ui::kTopLeft, {}, {});
    // A grid of two by two: n % 2 gives x 16 or 102, and n < 2 gives y 16 or 82. Picture 3 lands
    // at (102, 82) and ends at x 182, short of the texts at 196. Engine 5 has to stay in the parts
    // tables, because the result of its lookup is dereferenced unchecked.
    for (int n = 0; n < 4; ++n) {
        const platform::Drawing d = n == 0   ? service_art::brakePads(2)
                                    : n == 1 ? service_art::fuelTank(1)
                                    : n == 2 ? service_art::springs(1)
                                             : service_art::engine(*service::engine(5));
        ui::image(tools, "Part" + std::to_string(n), d, ui::kTopLeft,
                  {16 + float(n % 2) * 86, n < 2 ? 16.0f : 82.0f}, {80, 60},
                  service_art::kPartAspect);
    }

    // The shop goes into the same window and shares this Sto, whose shop panels the close handler
    // above puts away.
    buildPartsShop(window, sto);

    sto.NotMoney = ui::notice(station.panel, "NotMoney", ui::kNoMoneyTitle,
                              "На счёте не хватает денег на эту работу.", "CloseNotmoney", sto,
                              &Sto::CloseNotmoney);
    return station.panel;
}

// Differs from the general builder only in what closing does. The hub is captured by reference, so
// it has to outlive the panel.
SceneObject& buildServiceStationPanel(SceneObject& canvas, BrinoCity& hub) {
    return buildServiceStationPanel(canvas, [&hub] { hub.CloseAvtoServise(); });
}

}  // namespace content
