// The special vehicle's service window, opened from the garage: the АМОФ-15 with its engine,
// transmission, brakes and tank as they stand, and the way to the service station and its shop.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "content/panel_kit.h"
#include "content/service/part_drawings.h"
#include "content/service/part_names.h"
#include "content/service/station_panels.h"
#include "content/vehicles/vehicle_templates.h"
#include "hub/city_hub.h"
#include "platform/number_format.h"
#include "service/parts_tables.h"
#include "service/service_station.h"
#include "service/sto_kas.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Label;
using platform::SceneObject;
using ui::Vec2;

// Sizes the whole layout: two columns of 452 start at x 24 and 524, which leaves 24 at either side
// and 48 between. Changing the width means moving the 524 used below.
constexpr Vec2 kWindow{1000, 600};
constexpr float kBar = 64;
constexpr Vec2 kPart{452, 120};
// The rows start at 80, 212 and 344: 132 is a card's height of 120 plus a gap of 12. The last row
// ends at 464, and the repair strip (96 high, 16 off the bottom of 600) begins at 488.
constexpr float kRow0 = kBar + 16, kRow1 = kRow0 + 132, kRow2 = kRow1 + 132;
// Picks both the live figures in Update and the portrait, so the two stay on the same vehicle.
constexpr int kSpecialCar = 57;

const Color kCardColour = Color::hex(0x1D2532, 252);

// Only the second figure of a pair carries the unit: 950 and 1200 read "950 ИЗ 1200 КМ".
std::string km(float value) { return platform::formatPattern(value, "0 КМ"); }
std::string whole(float value) { return platform::formatPattern(value, "0"); }

// What the window's cards say: the special vehicle's figures, read from the state each frame.
class StoKasTexts : public platform::Component {
public:
    STO_KAS* kas = nullptr;
    Label* engine = nullptr;
    Label* transmission = nullptr;
    Label* brakes = nullptr;
    Label* tank = nullptr;
    Label* verdict = nullptr;

    // Rewrites the card labels from the model on each call, so nothing has to announce a change of
    // state. It uses kas and the five labels unchecked, so the builder must set them all before
    // the first update.
    void Update() override {
        const catalog::ModelView* m = service::servedModel(kSpecialCar);
        const service::StationRow* row = service::stationRow(m->modelKey);
        engine->text = engineName(m->dvig) + " · " + fuelName(m->toplivo.get()) +
                       "\nРЕСУРС: " + whole(m->motorResCurr) + " ИЗ " + km(m->motorResMax);
        // The sign of maxSpeed is dropped and 20 units make 1 km/h: both -2400 and 2400 read 120
        // КМ/Ч.
        transmission->text =
            "СКОРОСТЬ: " + platform::formatPattern(std::fabs(float(m->maxSpeed)) / 20.0, "0 КМ/Ч") +
            "\nРАЗГОН: " + platform::formatGeneral(m->acceleration);
        // The pad name depends on the vehicle's station row as well as on kol, which is why the
        // row is looked up above.
        brakes->text = std::string("КОЛОДКИ ") + padName(service::padMarker(m->kol, row->bus)) +
                       "\nРЕСУРС: " + whole(m->kolodkiResCurr) + " ИЗ " + km(m->kolodkiResMax);
        tank->text = "ТОПЛИВО: " + platform::formatPattern(m->fuel, "0") + " ИЗ " +
                     platform::formatPattern(m->maxfuel, "0 Л");

        // Worn parts ask for the station; a vehicle in order shows its sign instead.
        const KasWear wear = kasWear(*m);
        // One wear result feeds the verdict and the buttons, so the words and the choice offered
        // agree within a frame.
        verdict->text = kasVerdict(wear);
        showKasRepair(*kas, wear);
    }
};

// A part's card: its picture, heading and figures.
Label* partCard(SceneObject& window, const char* name, const char* heading,
                platform::Drawing picture, Vec2 at, SceneObject*& field) {
    auto box = ui::element(window, ui::Box, name, "", ui::kTopLeft, at, kPart);
    box.panel()->color = kCardColour;
    // The card goes out through the reference because the return value is taken by the figures'
    // label.
    field = box;
    auto stage = ui::element(box, ui::Box, "Stage", "", ui::kTopLeft, {12, 12}, {140, 96});
    stage.panel()->color = Color::hex(0x2E3A4E, 255);
    ui::image(stage, "Picture", std::move(picture), ui::kCentre, {0, 0}, {128, 88},
              service_art::kPartAspect);
    ui::element(box, ui::Text, "Heading", heading, ui::kTopLeft, {166, 10}, {276, 30},
                ui::kCaption.left().coloured(ui::kTextDim));
    // Left empty here; StoKasTexts fills it once the caller has stored the returned label.
    return ui::element(box, ui::Text, "Figures", "", ui::kTopLeft, {166, 40}, {280, 72},
                       ui::kSpecTextSmall.left())
        .label();
}

// The gearbox has no drawing of its own among the parts: a box with its gear pattern.
platform::Drawing gearbox() {
    // Drawn with x running up to the part aspect and y up to 1, then x is divided by that aspect
    // at the end. partCard gives the same aspect to the image, which keeps the circle round.
    platform::Drawing d;
    const float w = service_art::kPartAspect;
    d.roundRect(0.3f, 0.3f, 0.8f, 0.5f, 0.08f, Color::hex(0x8C98A8)).outlined(2, ui::kOutline);
    d.circle({0.3f, 0.55f}, 0.16f, Color::hex(0x5A6472)).outlined(2, ui::kOutline);
    for (float x : {0.5f, 0.7f, 0.9f}) d.line({x, 0.4f}, {x, 0.7f}, 3, Color::hex(0x1E2229));
    d.line({0.5f, 0.55f}, {0.9f, 0.55f}, 3, Color::hex(0x1E2229));
    // The shaft starts at 1.1, the box's right edge (0.3 + 0.8), so it moves with the box.
    d.line({1.1f, 0.55f}, {1.3f, 0.55f}, 8, Color::hex(0x5A6472));
    return d.transformed({0, 0}, {1 / w, 1});
}

}  // namespace

// Fills the STO_KAS component's fields with the objects it creates and hands the labels to
// StoKasTexts, which keeps them current. The two callbacks are moved into the strip's buttons and
// run only on a press.
SceneObject& buildStoKasPanel(SceneObject& parent, std::function<void()> openStation,
                              std::function<void()> openShop) {
    auto window = ui::servicePanel<STO_KAS>(parent, "STO_KAS", "ОБСЛУЖИВАНИЕ АМОФ-15", kWindow,
                                            [](STO_KAS& k) { k.panelSTO_KAS->setActive(false); });
    STO_KAS& kas = window.component;
    kas.panelSTO_KAS = window.panel;
    SceneObject& w = window.window;
    // Its label pointers are still null here and are set one by one as the cards below are built.
    auto& texts = w.createChild("Texts").add<StoKasTexts>();
    texts.kas = &kas;

    auto stage = ui::element(w, ui::Box, "Portrait", "", ui::kTopLeft, {24, kRow0}, kPart);
    stage.panel()->color = Color::hex(0x2E3A4E, 255);
    // The drawing is fitted to 420 / 112 = 3.75, the shape of the image box; change both together
    // or the portrait is distorted.
    ui::image(stage, "Picture",
              service_art::fittedTo(vehicleCardDrawing(kSpecialCar), 420.0f / 112), ui::kCentre,
              {0, 0}, {420, 112});
    ui::element(w, ui::Text, "About", "Особая машина: её обслуживают\nв автосервисе города.",
                ui::kTopLeft, {24, kRow2}, {452, 60}, ui::kNote.left());

    SceneObject* field = nullptr;
    // The picture is drawn once, from engine row 34; only the card's text follows the state. The
    // pads and tank pictures are likewise fixed at build.
    texts.engine = partCard(w, "panelDVS", "ДВИГАТЕЛЬ", service_art::engine(*service::engine(34)),
                            {524, kRow0}, field);
    // Copied at once, since the next partCard call overwrites `field`.
    kas.panelDVS = field;
    texts.transmission = partCard(w, "panelKPP", "ТРАНСМИССИЯ", gearbox(), {524, kRow1}, field);
    kas.panelKPP = field;
    texts.brakes =
        partCard(w, "panelBreak", "ТОРМОЗА", service_art::brakePads(1), {24, kRow1}, field);
    kas.panelBreak = field;
    texts.tank =
        partCard(w, "panelBak", "ТОПЛИВНЫЙ БАК", service_art::fuelTank(1), {524, kRow2}, field);
    kas.panelBak = field;

    // The repair strip: what needs doing, and the buttons to the station.
    auto strip =
        ui::element(w, ui::Box, "panelRemPart", "", ui::kBottom, {0, -16}, {kWindow.x - 48, 96});
    strip.panel()->color = kCardColour;
    kas.panelRemPart = strip;
    texts.verdict = ui::element(strip, ui::Text, "Verdict", "", ui::kTopLeft, {20, 0}, {360, 96},
                                ui::kTipText.left())
                        .label();
    // Shares its place and size with btnInstalled below, so the two must not be visible together;
    // showKasRepair is given the wear to settle this. The 14 above and below centres 68 in the
    // strip's 96.
    auto repair = ui::element(strip, ui::Primary, "btnRemont", "В АВТОСЕРВИС", ui::kTopRight,
                              {-16, 14}, {260, 68}, ui::kSmallPrimaryText, std::move(openStation));
    kas.btnRemont = repair;
    // A plain box with no handler: a sign, not something to press.
    auto done = ui::element(strip, ui::Box, "btnInstalled", "ВСЁ ИСПРАВНО", ui::kTopRight,
                            {-16, 14}, {260, 68}, ui::kSmallButtonText);
    done.panel()->color = ui::kGood.withAlpha(235);
    kas.btnInstalled = done;
    // The offset is 16 + 260 + 16 = 292, which puts it 16 to the left of the repair button.
    kas.btnBuy = ui::element(strip, ui::Button, "btnBuy", "ЗАПЧАСТИ", ui::kTopRight, {-292, 14},
                             {220, 68}, ui::kSmallButtonText, std::move(openShop));

    // Hung on the panel rather than the window. The handler refers to the component itself, not to
    // this function's local, so it stays valid after the return for as long as the component
    // lives.
    kas.NoMoney = ui::notice(window.panel, "NoMoney", ui::kNoMoneyTitle,
                             "На счёте не хватает денег на эту работу.", "CloseNoMoneyKAS",
                             [&kas] { kas.NoMoney->setActive(false); });
    kas.NoXP = ui::notice(window.panel, "NoXP", "НЕДОСТАТОЧНО ОЧКОВ ОПЫТА",
                          "Для этой работы не хватает очков опыта.", "CloseNoXPKAS",
                          [&kas] { kas.NoXP->setActive(false); });
    return window.panel;
}

// Both handlers keep a reference to the hub, so it must outlive the panel.
SceneObject& buildStoKasPanel(SceneObject& parent, BrinoCity& hub) {
    // The station's shop opens over the station itself.
    return buildStoKasPanel(
        parent, [&hub] { hub.ShowAvtoservice(); },
        [&hub] {
            hub.ShowAvtoservice();
            // Looked up at each press, so the station may be built after this window. Without a
            // station object or its Sto, the shop step is skipped.
            if (Sto* sto = hub.AvtoServise ? hub.AvtoServise->get<Sto>() : nullptr)
                sto->ShowMagazin();
        });
}

}  // namespace content
