// The fuel station: the pump on the left, the tank gauge in the middle, the pump's counters and
// the four fuel kinds on the right, the fill button under them.

#include <string>
#include <string_view>

#include "content/gate.h"
#include "content/hub/panels.h"
#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/service/part_drawings.h"
#include "content/service/part_names.h"
#include "content/service/station_panels.h"
#include "content/sounds.h"
#include "content/vehicles/vehicle_names.h"
#include "hub/city_hub.h"
#include "platform/audio.h"
#include "platform/number_format.h"
#include "service/fuel_station.h"
#include "service/parts_tables.h"
#include "state/main_state.h"
#include "state/money.h"
#include "state/powertrain_state.h"

namespace content {

namespace {

using platform::Color;
using platform::Label;
using platform::SceneObject;
using ui::Vec2;

// The three columns share this width: pump at 24 to 240, gauge at 330 to 580, counters at 600 to
// 1016, which leaves the same 24 units of margin on the right as on the left.
constexpr Vec2 kWindow{1040, 620};
constexpr float kBar = 64;
constexpr Vec2 kDisplay{416, 196};
// Sized so that four kinds with gaps of 8 are exactly as wide as the display above them: 4 * 98 +
// 3 * 8 = 416. A fifth would end at 600 + 522 = 1122, outside the 1040 of the window.
constexpr Vec2 kKind{98, 92};
constexpr float kRight = 600;  // where the counters and the kinds begin

const Color kScreen = Color::hex(0x06090C, 255);
const Color kDigits = Color::hex(0xF2C14E);

// clang-format off
const ui::Row<Azsscript> kCounters[] = {
    {.kind = ui::Text, .name = "LitriCaption", .text = "ЛИТРЫ", .anchor = ui::kTopLeft, .offset = {20, 12},  .size = {180, 30}, .style = ui::kNote.left()},
    {.kind = ui::Text, .name = "litritext",    .text = "0L",    .anchor = ui::kTopLeft, .offset = {20, 38},  .size = {376, 56}, .style = ui::kBigFigure.coloured(kDigits).right(), .binds = &Azsscript::litritext},
    {.kind = ui::Text, .name = "DengiCaption", .text = "СУММА", .anchor = ui::kTopLeft, .offset = {20, 104}, .size = {180, 30}, .style = ui::kNote.left()},
    {.kind = ui::Text, .name = "dengitext",    .text = "0R",    .anchor = ui::kTopLeft, .offset = {20, 130}, .size = {376, 56}, .style = ui::kBigFigure.coloured(kDigits).right(), .binds = &Azsscript::dengitext},
};
// clang-format on

// The panel's live lines: the money, the vehicle and its tank, and what the pump is doing. They
// follow the station's own refresh, so this component is made after it.
class FuelStationTexts : public platform::Component {
public:
    // This pointer and the ones below start null and are filled in by buildFuelStationPanel.
    // Update uses them unchecked, so all must be set before its first run.
    Azsscript* azs = nullptr;
    Label* vehicle = nullptr;
    Label* tank = nullptr;
    Label* status = nullptr;
    SceneObject* holster = nullptr;  // covers the resting nozzle while it is out

    // Rewrites the lines from the station's current state on every run, and the first case that
    // fits ends it: no vehicle of the player's, pump running, full tank, and last the quote.
    void Update() override {
        // The nozzle object's active state serves as the sign that fuel is running, so the holster
        // picture needs no flag of its own.
        const bool pumping = azs->azsSound && azs->azsSound->activeSelf();
        holster->setActive(pumping);
        // Past this test m is known to be non-null, which the fuel name below relies on.
        const catalog::ModelView* m = service::servedModel(Main::carnumber);
        if (!m || !service::servesOwned(Main::carnumber)) {
            vehicle->text = "НЕТ МАШИНЫ";
            // Emptied so that the figures of a vehicle served earlier don't stay on screen.
            tank->text = "";
            status->text = "Выберите машину в гараже, чтобы заправить её.";
            return;
        }
        vehicle->text = carName(Main::carnumber) + " · " + fuelName(m->toplivo.get());
        const float fuel = azs->tankFuel(), size = azs->tankSize();
        // Only the second pattern carries the unit, so 12 of 40 litres reads "12 / 40 Л".
        tank->text =
            platform::formatPattern(fuel, "0") + " / " + platform::formatPattern(size, "0 Л");
        // Either sign is enough to hold back the quote, whose figures would change with each
        // litre. The holster above follows the nozzle object alone.
        if (pumping || azs->pumping()) {
            status->text = "Идёт заправка…";
            return;
        }
        // What the pump will take for a full tank: the station's own quote.
        const service::FillQuote quote = service::fillQuote(fuel, size, azs->price);
        // Tested before the quote is written out, so a full tank never reads as an offer of 0
        // litres.
        if (quote.units == 0) {
            status->text = "Бак полон.";
            return;
        }
        status->text = "До полного бака " + platform::formatInt(quote.units) + " Л на " +
                       platform::formatMoney(quote.cost) + ".";
    }
};

}  // namespace

// Builds the panel around an Azsscript component, handing it the objects it drives as they are
// made. The close handler keeps its own copy of onClose, so the caller's function may go away
// after this call. On closing, the station's CloseAZS runs first and onClose second; an empty
// onClose is allowed.
SceneObject& buildFuelStationPanel(SceneObject& canvas, const std::function<void()>& onClose) {
    auto azs = ui::servicePanel<Azsscript>(canvas, "AZS", "АЗС", kWindow, [onClose](Azsscript& a) {
        a.CloseAZS();
        if (onClose) onClose();
    });
    Azsscript& station = azs.component;
    SceneObject& window = azs.window;

    auto& texts = window.createChild("Texts").add<FuelStationTexts>();
    texts.azs = &station;
    ui::moneyLine(window, 300, kBar, ui::kSideNote.left());

    // The pump, with the nozzle that leaves its holster while fuel runs.
    const Vec2 pumpSize{216, 360};
    SceneObject& pump = ui::image(window, "Pump", service_art::fuelDispenser(), ui::kTopLeft,
                                  {24, kBar + 72}, pumpSize, service_art::kPumpAspect);
    // A child of the pump with the same size and aspect at offset zero, so the two drawings line
    // up point for point.
    SceneObject& holster = ui::image(pump, "Holster", service_art::emptyHolster(), ui::kTopLeft,
                                     {0, 0}, pumpSize, service_art::kPumpAspect);
    holster.setActive(false);
    texts.holster = &holster;
    // One object is both the picture of the nozzle in use and the carrier of the looping pump
    // sound, so switching it on or off governs both together.
    SceneObject& sound = ui::image(window, "azsSound", service_art::nozzle(), ui::kTopLeft,
                                   {214, kBar + 300}, {130, 130}, service_art::kNozzleAspect);
    auto& pumpSound = sound.add<platform::AudioSource>();
    pumpSound.clip = sounds().pump();
    pumpSound.loop = true;
    pumpSound.playOnAwake = true;
    // Off from the start; otherwise Update would take the pump for running as soon as the panel
    // opens.
    sound.setActive(false);
    station.azsSound = &sound;

    // The vehicle, its tank gauge and its tank.
    texts.vehicle = ui::element(window, ui::Text, "Vehicle", "", ui::kTopLeft, {24, kBar + 14},
                                {kWindow.x - 48, 40}, ui::kStateText.left())
                        .label();
    texts.vehicle->wrap = false;
    const Vec2 gauge{250, 250};
    SceneObject& dial = ui::image(window, "TankGauge", service_art::gaugeFace(), ui::kTopLeft,
                                  {330, kBar + 72}, gauge, 1);
    // The needle fills the same box as the dial, which keeps their centres together.
    station.fuelstrelka =
        ui::image(dial, "fuelstrelka", service_art::gaugeNeedle(), ui::kTopLeft, {0, 0}, gauge, 1);
    // The two marks mirror each other: 42 units from the left edge here, and 250 - 168 - 40 = 42
    // from the right edge for the other.
    ui::element(dial, ui::Text, "Empty", "0", ui::kTopLeft, {42, 170}, {40, 30}, ui::kNote);
    ui::element(dial, ui::Text, "Full", "1", ui::kTopLeft, {168, 170}, {40, 30}, ui::kNote);
    texts.tank = ui::element(window, ui::Text, "Tank", "", ui::kTopLeft, {330, kBar + 330},
                             {gauge.x, 40}, ui::kRowFigure)
                     .label();

    // The pump's counters and the four kinds with their prices; the kind of the vehicle lights.
    auto display =
        ui::element(window, ui::Box, "Display", "", ui::kTopLeft, {kRight, kBar + 72}, kDisplay);
    display.panel()->color = kScreen;
    ui::build(display, station, kCounters);
    // Just under the display: 64 + 72 + 196 + 20 = 352.
    const float kindsY = kBar + 72 + kDisplay.y + 20;
    const auto kinds = service::fuelKinds();
    for (size_t n = 0; n < kinds.size(); ++n) {
        const service::FuelKind& t = kinds[n];
        const std::string name(t.kind);
        const Vec2 at{kRight + float(n) * (kKind.x + 8), kindsY};
        const std::string text = fuelName(name) + "\n" + platform::formatPattern(t.price, "0 R/Л");
        // Each kind gets two boxes in the same place with the same text: this dim one that stays,
        // and a bright one made after it, hidden until its kind is lit.
        auto slot = ui::element(window, ui::Box, "Slot" + name, text, ui::kTopLeft, at, kKind,
                                ui::kItemCaption.coloured(ui::kTextDim));
        slot.panel()->color = Color::hex(0x1B222D, 250);
        auto lit = ui::element(window, ui::Box, name, text, ui::kTopLeft, at, kKind,
                               ui::kItemCaption.coloured(Color::hex(0x1B1408)));
        lit.panel()->color = ui::kAccent;
        lit.label()->shadow = false;
        lit->setActive(false);
        // The table entry holds a pointer to a member of the station, so this stores the bright
        // box in the field belonging to that kind. Reordering the table moves the boxes but keeps
        // each tied to its own field.
        station.*t.indicator = lit;
    }

    // Ends at 330 + 250 = 580, clear of the fill button, whose left edge is at 1040 - 24 - 416 =
    // 600.
    texts.status = ui::element(window, ui::Text, "Status", "", ui::kBottomLeft, {330, -32},
                               {250, 84}, ui::kNote.left())
                       .label();
    auto fill = ui::build(window, station,
                          ui::Row<Azsscript>{.kind = ui::Primary,
                                             .name = "Buytoplivo",
                                             .text = "ЗАПРАВИТЬ ПОЛНЫЙ БАК",
                                             .anchor = ui::kBottomRight,
                                             .offset = {-24, -24},
                                             .size = {kDisplay.x, 76},
                                             .calls = &Azsscript::Buytoplivo});
    // No fill for no vehicle of the player's, nor for a full tank.
    ui::gate(fill, [&station] { return station.fillRefusal(); });

    // Attached to the panel rather than the window, and kept in the station's field so that the
    // station can reach it.
    station.NotMoney = ui::notice(azs.panel, "NotMoney", ui::kNoMoneyTitle,
                                  "Заправка остановлена: денег не хватает\nна следующий литр.",
                                  "CloseNotMoney", station, &Azsscript::CloseNotMoney);
    return azs.panel;
}

// The form the hub uses: closing the station also calls the hub's own CloseAZS. The hub is
// captured by reference and must outlive the panel.
SceneObject& buildFuelStationPanel(SceneObject& canvas, BrinoCity& hub) {
    return buildFuelStationPanel(canvas, [&hub] { hub.CloseAZS(); });
}

}  // namespace content
