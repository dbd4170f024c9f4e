#include "content/routes/route_hud.h"

#include <cmath>
#include <vector>

#include "content/money_line.h"
#include "content/panel_kit.h"
#include "content/routes/road_events.h"
#include "content/routes/road_profile.h"
#include "content/routes/trip_progress.h"
#include "content/sounds.h"
#include "content/ui_kit.h"
#include "driving/vehicle_controller.h"
#include "platform/audio.h"
#include "routes/delivery.h"
#include "state/catalog.h"
#include "state/main_state.h"

namespace content {

using platform::Color;
using platform::Drawing;
using platform::Label;
using platform::SceneObject;
using platform::TextAlign;
using platform::Vec2;

namespace {

const Color kDial = Color::hex(0x10141B, 240);
const Color kDialRim = Color::hex(0x3A4454);
const Color kTick = Color::hex(0xE8ECF2);
// Used both for an unlit lamp and for the cut-outs inside a lit one, so an unlit icon shows as a
// flat shape without inner detail.
const Color kLampOff = Color::hex(0x2A313D);
const Color kRed = Color::hex(0xE0443A);
const Color kAmber = Color::hex(0xF2A630);
const Color kGreen = Color::hex(0x4CC864);

// A point on a dial in the 0..1 box (y down) at the angle, degrees counter-clockwise from the
// right as seen on screen.
Vec2 onDial(float degrees, float r) {
    float a = degrees * platform::kDegToRad;
    // The sine is subtracted because y grows downwards: 90 degrees gives {0.5, 0.5 - r}, straight
    // above the centre. A radius of 0.5 touches the edge of the box.
    return {0.5f + std::cos(a) * r, 0.5f - std::sin(a) * r};
}

void tick(Drawing& d, float degrees, float r0, float r1, float w, Color c) {
    d.line(onDial(degrees, r0), onDial(degrees, r1), w, c);
}

// The scale of a vehicle's speedometer: to 120, or to 180 for the coaches, over the same sweep.
struct SpeedScale {
    int top, step;    // the last number and the step between numbers
    float perDegree;  // km/h per degree of the needle's turn
};
SpeedScale speedScaleFor(int carnumber) {
    const catalog::ModelView* model = catalog::view(carnumber);
    const float topSpeed = model ? std::abs(model->maxSpeed.get()) / 20 : 0;
    if (topSpeed > 125) return {180, 30, kSpeedPerDegree * 180 / 120};
    return {120, 20, kSpeedPerDegree};
}

Drawing speedometerFace(const SpeedScale& scale) {
    Drawing d;
    d.circle({0.5f, 0.5f}, 0.5f, kDialRim);
    d.circle({0.5f, 0.5f}, 0.46f, kDial);
    // The top of the scale in red.
    const float red = float(scale.top) * 5 / 6;
    for (float s = red; s < float(scale.top); s += float(scale.top) / 120)
        tick(d, kSpeedZeroAngle - s / scale.perDegree, 0.39f, 0.43f, 0.012f, kRed);
    for (int s = 0; s <= scale.top; s += scale.step / 2) {
        bool major = s % scale.step == 0;
        tick(d, kSpeedZeroAngle - float(s) / scale.perDegree, major ? 0.34f : 0.38f, 0.43f,
             major ? 0.022f : 0.012f, kTick);
    }
    return d;
}

Drawing fuelFace() {
    Drawing d;
    d.circle({0.5f, 0.5f}, 0.5f, kDialRim);
    d.circle({0.5f, 0.5f}, 0.46f, kDial);
    // Red over the lowest fifth of the tank, from 138 degrees down to about 119. The steps are
    // close enough for the ticks to read as a band.
    for (float f = 0; f < 0.2f; f += 0.01f)
        tick(d, kFuelZeroAngle - f * kFuelSweep, 0.36f, 0.42f, 0.02f, kRed);
    // Quarter marks at 138, 114, 90, 66 and 42 degrees, so half a tank points straight up. Empty,
    // half and full get the longer marks, and those three are the ones labelled later.
    for (int q = 0; q <= 4; ++q)
        tick(d, kFuelZeroAngle - float(q) * 0.25f * kFuelSweep, q % 2 ? 0.36f : 0.32f, 0.42f,
             0.028f, kTick);
    // A small pump under the hub.
    d.roundRect(0.43f, 0.64f, 0.11f, 0.15f, 0.02f, ui::kTextDim);
    d.rect(0.45f, 0.66f, 0.07f, 0.04f, kDial);
    d.line({0.54f, 0.67f}, {0.59f, 0.72f}, 0.02f, ui::kTextDim);
    return d;
}

Drawing oilCan(Color c) {
    Drawing d;
    d.polygon({{0.12f, 0.45f},
               {0.62f, 0.45f},
               {0.72f, 0.35f},
               {0.92f, 0.3f},
               {0.7f, 0.62f},
               {0.66f, 0.72f},
               {0.16f, 0.72f}},
              c);
    d.rect(0.3f, 0.33f, 0.12f, 0.12f, c);
    d.circle({0.88f, 0.55f}, 0.05f, c);
    return d;
}

Drawing brakeLamp(Color c) {
    Drawing d;
    // A ring made by covering a disc with a smaller one, so the exclamation mark has to be drawn
    // after both. The lines at the sides form the two brackets.
    d.circle({0.5f, 0.5f}, 0.3f, c);
    d.circle({0.5f, 0.5f}, 0.22f, kLampOff);
    d.rect(0.46f, 0.33f, 0.08f, 0.2f, c);
    d.rect(0.46f, 0.58f, 0.08f, 0.08f, c);
    d.line({0.15f, 0.28f}, {0.1f, 0.5f}, 0.05f, c);
    d.line({0.1f, 0.5f}, {0.15f, 0.72f}, 0.05f, c);
    d.line({0.85f, 0.28f}, {0.9f, 0.5f}, 0.05f, c);
    d.line({0.9f, 0.5f}, {0.85f, 0.72f}, 0.05f, c);
    return d;
}

Drawing pumpLamp(Color c) {
    Drawing d;
    d.roundRect(0.22f, 0.2f, 0.4f, 0.62f, 0.05f, c);
    d.rect(0.29f, 0.28f, 0.26f, 0.18f, kLampOff);
    d.rect(0.16f, 0.78f, 0.52f, 0.08f, c);
    d.line({0.62f, 0.35f}, {0.78f, 0.45f}, 0.06f, c);
    d.line({0.78f, 0.45f}, {0.78f, 0.72f}, 0.06f, c);
    return d;
}

Drawing keyLamp(Color c) {
    Drawing d;
    d.circle({0.3f, 0.5f}, 0.18f, c);
    // The hole in the key's head is painted over the head, not cut out, so it must follow it.
    d.circle({0.3f, 0.5f}, 0.07f, kLampOff);
    d.rect(0.45f, 0.45f, 0.45f, 0.1f, c);
    d.rect(0.72f, 0.55f, 0.07f, 0.12f, c);
    d.rect(0.83f, 0.55f, 0.07f, 0.08f, c);
    return d;
}

Drawing pedal(bool wide) {
    Drawing d;
    const Color rubber = Color::hex(0x1B1F26);
    const Color rib = Color::hex(0x3C4452);
    float x0 = wide ? 0.14f : 0.18f, w = wide ? 0.72f : 0.64f;
    // The rubber ends at 0.78 of the box height, which leaves the bottom free for the pedal's
    // caption. Six ribs start at 0.14 and step by 0.1, so the last ends at 0.685, still on the
    // rubber.
    d.roundRect(x0, 0.08f, w, 0.7f, 0.08f, rubber).outlined(0.015f, Color::hex(0x0A0C10));
    for (int i = 0; i < 6; ++i)
        d.roundRect(x0 + 0.07f, 0.14f + float(i) * 0.1f, w - 0.14f, 0.045f, 0.02f, rib);
    return d;
}

// The anti-radar's sign: a radar sending out its waves.
Drawing radarIcon() {
    Drawing d;
    const Color ink = Color::hex(0x1B1408);
    d.roundRect(0.12f, 0.42f, 0.34f, 0.3f, 0.05f, ink);
    d.rect(0.25f, 0.72f, 0.08f, 0.16f, ink);
    for (int i = 0; i < 3; ++i) {
        float r = 0.16f + 0.13f * float(i);
        // Each wave is an arc of six straight pieces of 13 degrees, from -40 to 38, so it opens to
        // the right. The radii are 0.16, 0.29 and 0.42 around the right-hand side of the radar's
        // body.
        for (int k = 0; k < 6; ++k) {
            float a0 = (-40 + float(k) * 13) * platform::kDegToRad;
            float a1 = (-40 + float(k + 1) * 13) * platform::kDegToRad;
            Vec2 c{0.46f, 0.57f};
            d.line({c.x + std::cos(a0) * r, c.y + std::sin(a0) * r},
                   {c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}, 3, ink);
        }
    }
    return d;
}

// Two bars: the pause.
Drawing pauseIcon() {
    Drawing d;
    d.roundRect(0.18f, 0.1f, 0.22f, 0.8f, 0.05f, ui::kText);
    d.roundRect(0.6f, 0.1f, 0.22f, 0.8f, 0.05f, ui::kText);
    return d;
}

// A panel of the HUD, in the road's dark panel colour unless given.
ui::Element hudPanel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size,
                     Color color = ui::kPanel) {
    ui::Element p = ui::element(parent, ui::Box, std::move(name), "", anchor, offset, size);
    p.panel()->color = color;
    return p;
}

// clang-format off
// The HUD's own styles: figures and words on the dials and beside them.
constexpr ui::TextStyle kDialNumber{16, ui::kTextDim, TextAlign::Centre, false, false};      // a dial's numbers
constexpr ui::TextStyle kFuelDialNumber{15, ui::kTextDim, TextAlign::Centre, false, false};  // the fuel dial's 0, ½, 1
constexpr ui::TextStyle kDialUnit{16, ui::kTextDim, TextAlign::Centre, false, true};         // км/ч
constexpr ui::TextStyle kGaugeCaption = ui::kTinyNote;                                       // ТОПЛИВО, ПРОБЕГ
constexpr ui::TextStyle kRouteTitle{24, ui::kTextDim, TextAlign::Centre, false, true};       // the road's name
constexpr ui::TextStyle kMoneyFigure{30, ui::kText, TextAlign::Left, true, true};            // the money
constexpr ui::TextStyle kOdometerFigure{30, Color::hex(0xF2C14E), TextAlign::Right, true, true};
constexpr ui::TextStyle kOdometerUnit{18, ui::kTextDim, TextAlign::Right, false, true};
constexpr ui::TextStyle kPedalCaption{24, ui::kText, TextAlign::Centre, true, true};         // ТОРМОЗ
constexpr ui::TextStyle kGasCaption{26, ui::kText, TextAlign::Centre, true, true};           // ГАЗ
constexpr ui::TextStyle kCoverText{20, ui::kText, TextAlign::Centre, true, true};            // over the covered pedal

const ui::Row<Movecar> kMoneyRow =
    {.kind = ui::Text, .name = "moneytext", .text = "0", .anchor = {0, 0.5f}, .offset = {62, 0}, .size = {186, 50}, .style = kMoneyFigure, .binds = &Movecar::moneytext};

const ui::Row<Movecar> kDashboard[] = {
    {.kind = ui::Text,   .name = "FuelCaption",     .text = "ТОПЛИВО",   .anchor = ui::kTopLeft, .offset = {206, 150}, .size = {132, 30}, .style = kGaugeCaption},
    {.kind = ui::Text,   .name = "OdometerCaption", .text = "ПРОБЕГ",    .anchor = ui::kTopLeft, .offset = {356, 150}, .size = {168, 30}, .style = kGaugeCaption},
    {.kind = ui::Text,   .name = "IgnitionCaption", .text = "ЗАЖИГАНИЕ", .anchor = ui::kTopLeft, .offset = {540, 12},  .size = {168, 26}, .style = kGaugeCaption},
    {.kind = ui::Button, .name = "OnZazhiganie",    .text = "ПУСК",      .anchor = ui::kTopLeft, .offset = {540, 100}, .size = {80, 72},  .style = ui::kListButtonText, .calls = &Movecar::OnZazhiganie},
    {.kind = ui::Button, .name = "OffZazhiganie",   .text = "СТОП",      .anchor = ui::kTopLeft, .offset = {628, 100}, .size = {80, 72},  .style = ui::kListButtonText, .calls = &Movecar::OffZazhiganie},
};

const ui::Row<Movecar> kOdometer[] = {
    {.kind = ui::Text, .name = "kmtext", .text = "0",  .anchor = {1, 0.5f}, .offset = {-44, 0}, .size = {116, 48}, .style = kOdometerFigure, .binds = &Movecar::kmtext},
    {.kind = ui::Text, .name = "Unit",   .text = "км", .anchor = {1, 0.5f}, .offset = {-6, 2},  .size = {36, 40},  .style = kOdometerUnit},
};
// clang-format on

// A lamp: a dim icon that is always there and the lit one, named for the controller, over it.
SceneObject& lamp(SceneObject& parent, const std::string& name, Drawing (*icon)(Color), Color lit,
                  Vec2 offset, float size) {
    ui::image(parent, name + "Off", icon(kLampOff), ui::kTopLeft, offset, {size, size}, 1);
    ui::Element on = ui::image(parent, name, icon(lit), ui::kTopLeft, offset, {size, size}, 1);
    on->setActive(false);
    return on;
}

// A dial's numbers, laid round its centre.
void dialNumbers(SceneObject& dial, float zero, float perUnit, const std::vector<int>& values,
                 float r, float size) {
    for (int v : values) {
        Vec2 p = onDial(zero - float(v) * perUnit, r);
        std::string text = std::to_string(v);
        ui::element(dial, ui::Text, "Mark" + text, text, ui::kTopLeft,
                    {p.x * size - 22, p.y * size - 12}, {44, 24}, kDialNumber);
    }
}

// A needle over a dial, drawn at the dial's zero; the controller turns the object and the
// interface turns its picture with it about the dial's centre.
SceneObject& needle(SceneObject& dial, const std::string& name, float zero, float length,
                    Color color) {
    const float width = 0.035f;
    float a = zero * platform::kDegToRad;
    // Same direction as onDial, with y flipped for the screen; side is perpendicular to it. At 225
    // degrees the needle points to the lower left.
    Vec2 dir{std::cos(a), -std::sin(a)};
    Vec2 side{-dir.y, dir.x};
    Vec2 c{0.5f, 0.5f};
    Drawing d;
    // The blade starts 0.08 behind the centre and narrows to a quarter of its width at the tip.
    // Since width is added on both sides, it is half the thickness at the tail.
    d.polygon({c - dir * 0.08f + side * width, c + dir * length + side * (width * 0.25f),
               c + dir * length - side * (width * 0.25f), c - dir * 0.08f - side * width},
              color);
    d.circle(c, width * 1.6f, Color::hex(0x2B3240)).outlined(0.01f, Color::hex(0x5A6578));
    // Stretched over the whole dial so that both share one centre. The hub is drawn at that centre
    // and stays in place while the needle turns.
    auto& o = platform::uiStretch(dial, name);
    auto& image = o.add<platform::Image>();
    image.drawing = std::move(d);
    image.aspect = 1;
    return o;
}

// The line of the trip under the title: the way done in the accent colour, a mark for each fuel
// station on the way, and what is left to the destination.
void buildTripProgress(SceneObject& canvas, Movecar& car, const routes::Route& route, Vec2 at) {
    const float width = 440;
    const content::RoadProfile road = makeRoadProfile(route.way);
    auto& line = platform::uiElement(canvas, "TripProgress", ui::kTop, at, {width, 40}, ui::kTop);
    auto& track = platform::uiElement(line, "Track", {0, 0}, {0, 4}, {width, 8}, {0, 0});
    auto& t = track.add<platform::Panel>();
    t.color = ui::kPanel.withAlpha(235);
    t.cornerRadius = 4;
    t.blocksTaps = false;
    auto& done = platform::uiElement(line, "Done", {0, 0}, {0, 4}, {0, 8}, {0, 0});
    auto& d = done.add<platform::Panel>();
    d.color = ui::kAccent;
    d.cornerRadius = 4;
    d.blocksTaps = false;
    for (const RoadEventSpot& s : roadEventsOn(route.way)) {
        if (s.event != RoadEvent::FuelStation) continue;
        const float share = float(s.km) / float(std::max(1, route.rasstoyanie));
        auto& mark = platform::uiElement(line, "Fuel" + std::to_string(s.km), {0, 0},
                                         {share * width, 8}, {10, 16}, {0.5f, 0.5f});
        auto& m = mark.add<platform::Panel>();
        m.color = kGreen;
        m.cornerRadius = 3;
        m.blocksTaps = false;
    }
    auto left = ui::element(line, ui::Text, "KmLeft", "", {0, 0}, {0, 16}, {width, 24},
                            ui::kFieldNote.left());
    left->get<platform::UiRect>()->pivot = {0, 0};
    auto& p = line.add<TripProgress>();
    p.car = &car;
    p.fill = done.get<platform::UiRect>();
    p.left = left.label();
    p.startX = road.spawnX;
    p.finishX = road.finishX;
    p.width = width;
    const routes::City* to = routes::city(route.to);
    p.destination = std::string(to ? to->name : route.to);
}

}  // namespace

SceneObject& buildRouteHud(platform::Scene& scene, Movecar& car, const routes::Route& route) {
    auto& canvas = ui::canvas(scene, "Canvas");

    // Money, top left.
    ui::Element money = hudPanel(canvas, "MoneyPanel", ui::kTopLeft, {16, 16}, {260, 60});
    ui::image(*money, "Coin", ui::icon("coin"), {0, 0.5f}, {8, 0}, {44, 44}, 1)
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    ui::Element moneytext = ui::build(*money, car, kMoneyRow);
    moneytext->get<platform::UiRect>()->pivot = {0, 0.5f};
    moneytext.label()->wrap = false;
    ui::fitToWidth(moneytext);
    ui::redWhileInDebt(*moneytext.label());  // as in the hub: a fine can take the money below zero

    // The road, top centre.
    const routes::City* from = routes::city(route.from);
    const routes::City* to = routes::city(route.to);
    std::string title = std::string(from ? from->name : route.from) + "  →  " +
                        std::string(to ? to->name : route.to) + ",  " +
                        std::to_string(route.rasstoyanie) + " км";
    // A little left of the centre, clear of the money on the left and of the buttons on the
    // right on the narrowest screen.
    ui::Element titlePanel = hudPanel(canvas, "RouteTitle", ui::kTop, {-40, 16}, {460, 48});
    ui::element(*titlePanel, ui::Text, "Text", title, ui::kCentre, {0, 0}, {440, 44}, kRouteTitle);
    buildTripProgress(canvas, car, route, {-40, 70});

    // Back to the city without pay, top right (room is left beside it for more buttons).
    // It asks first (the pause panel's question, which binds it).
    auto home = ui::element(canvas, ui::Danger, "GiveUp", "ПРЕРВАТЬ РЕЙС", ui::kTopRight, {-16, 16},
                            {210, 64}, ui::kHudButtonText);
    home.button()->color = Color::hex(0x7A2E2A, 235);
    // The pause, beside the money (the anti-radar's light takes the place under it).
    auto pause =
        ui::element(canvas, ui::Button, "PauseButton", "", ui::kTopLeft, {288, 16}, {72, 64});
    ui::image(*pause, "Icon", pauseIcon(), ui::kCentre, {0, 0}, {36, 36}, 1);

    // Dashboard, bottom centre: speedometer, fuel, lamps with the odometer, ignition.
    const float dashW = 720, dashH = 200;
    // Opaque: the road never shows through it.
    ui::Element dashboard = hudPanel(canvas, "Dashboard", ui::kBottom, {0, -12}, {dashW, dashH},
                                     ui::kPanel.withAlpha(255));
    dashboard.panel()->cornerRadius = 24;
    SceneObject& dash = dashboard;
    ui::build(dash, car, kDashboard);
    dash.findDescendant("OnZazhiganie")->get<platform::Button>()->color = Color::hex(0x2F6B3C, 245);
    dash.findDescendant("OffZazhiganie")->get<platform::Button>()->color =
        Color::hex(0x7A2E2A, 245);

    const float speedo = 184;
    const SpeedScale scale = speedScaleFor(Main::carnumber);
    car.speedPerDegree = scale.perDegree;
    car.speedScaleTop = float(scale.top);
    SceneObject& speed = ui::image(dash, "Speedometer", speedometerFace(scale), ui::kTopLeft,
                                   {12, 8}, {speedo, speedo}, 1);
    // The needle first, so that the numbers stay readable over it.
    SceneObject& strelka = needle(speed, "strelka", kSpeedZeroAngle, 0.4f, Color::hex(0xF05A3C));
    std::vector<int> marks;
    for (int v = 0; v <= scale.top; v += scale.step) marks.push_back(v);
    dialNumbers(speed, kSpeedZeroAngle, 1 / scale.perDegree, marks, 0.23f, speedo);
    ui::element(speed, ui::Text, "Unit", "км/ч", ui::kTopLeft, {speedo / 2 - 40, speedo * 0.68f},
                {80, 24}, kDialUnit);

    const float fuelSize = 132;
    SceneObject& fuel =
        ui::image(dash, "FuelGauge", fuelFace(), ui::kTopLeft, {206, 14}, {fuelSize, fuelSize}, 1);
    SceneObject& fuelstrelka =
        needle(fuel, "fuelstrelka", kFuelZeroAngle, 0.38f, Color::hex(0xF2C14E));
    for (auto [text, part] : {std::pair{"0", 0.0f}, {"½", 0.5f}, {"1", 1.0f}}) {
        Vec2 p = onDial(kFuelZeroAngle - part * kFuelSweep, 0.24f);
        ui::element(fuel, ui::Text,
                    std::string("m") + (part == 0  ? "0"
                                        : part < 1 ? "h"
                                                   : "1"),
                    text, ui::kTopLeft, {p.x * fuelSize - 18, p.y * fuelSize - 11}, {36, 22},
                    kFuelDialNumber);
    }

    SceneObject& OIL = lamp(dash, "OIL", oilCan, kRed, {356, 20}, 52);
    SceneObject& DBrake = lamp(dash, "DBrake", brakeLamp, kRed, {414, 20}, 52);
    SceneObject& DFuel = lamp(dash, "DFuel", pumpLamp, kAmber, {472, 20}, 52);

    ui::Element odometer =
        hudPanel(dash, "Odometer", ui::kTopLeft, {356, 92}, {168, 54}, Color::hex(0x05070A, 250));
    odometer.panel()->cornerRadius = 8;
    ui::build(*odometer, car, kOdometer);
    for (const char* part : {"kmtext", "Unit"})
        odometer->findDescendant(part)->get<platform::UiRect>()->pivot = {1, 0.5f};

    // Ignition: the key lamp lit green or dim red, and the two switches.
    SceneObject& ZazhiganieVikl = ui::image(dash, "ZazhiganieVikl", keyLamp(kRed.darker(0.35f)),
                                            ui::kTopLeft, {594, 40}, {60, 44}, 60.0f / 44.0f);
    SceneObject& Zazhiganie = ui::image(dash, "Zazhiganie", keyLamp(kGreen), ui::kTopLeft,
                                        {594, 40}, {60, 44}, 60.0f / 44.0f);
    Zazhiganie.setActive(false);

    // Brake, bottom left; throttle, bottom right, with its glow while the engine runs and the
    // cover while the ignition is off.
    const Vec2 brakeSize{170, 210}, gasSize{170, 250};
    SceneObject& braker =
        ui::element(canvas, ui::Button, "Braker", "", ui::kBottomLeft, {24, -24}, brakeSize);
    auto& brakeButton = *braker.get<platform::Button>();
    brakeButton.onDown = [&car] { car.Braker(); };
    brakeButton.onUp = [&car] { car.DeBraker(); };
    platform::uiStretch(braker, "Pedal").add<platform::Image>().drawing = pedal(true);
    ui::element(braker, ui::Text, "Caption", "ТОРМОЗ", ui::kBottom, {0, -10}, {160, 36},
                kPedalCaption);

    SceneObject& OnZag = hudPanel(canvas, "OnZag", ui::kBottomRight, {-18, -18},
                                  {gasSize.x + 12, gasSize.y + 12}, Color(0, 0, 0, 0));
    auto& glow = *OnZag.get<platform::Panel>();
    glow.outlineWidth = 5;
    glow.outline = ui::kAccent;
    glow.cornerRadius = 18;
    glow.blocksTaps = false;
    OnZag.setActive(false);

    SceneObject& acceler =
        ui::element(canvas, ui::Button, "Acceler", "", ui::kBottomRight, {-24, -24}, gasSize);
    auto& gasButton = *acceler.get<platform::Button>();
    gasButton.onDown = [&car] { car.Acceler(); };
    gasButton.onUp = [&car] { car.Deacceler(); };
    platform::uiStretch(acceler, "Pedal").add<platform::Image>().drawing = pedal(false);
    ui::element(acceler, ui::Text, "Caption", "ГАЗ", ui::kBottom, {0, -10}, {160, 36}, kGasCaption);

    SceneObject& BlockGazImage = hudPanel(canvas, "BlockGazImage", ui::kBottomRight, {-24, -24},
                                          gasSize, Color::hex(0x0B0E13, 190));
    BlockGazImage.get<platform::Panel>()->cornerRadius = 12;
    ui::element(BlockGazImage, ui::Text, "Text", "ВКЛЮЧИТЕ\nЗАЖИГАНИЕ", ui::kCentre, {0, 0},
                {160, 90}, kCoverText);

    // The emergency button, beside the early return; the road's panels give it its operation.
    ui::element(canvas, ui::Danger, "OpenSospanel", "ПОМОЩЬ", ui::kTopRight, {-238, 16}, {168, 64});

    // The anti-radar's light, under the money: it warns of a camera ahead.
    auto& radar =
        platform::uiElement(canvas, "RadarSignal", ui::kTopLeft, {16, 88}, {260, 52}, ui::kTopLeft);
    auto& lamp = radar.add<platform::Panel>();
    lamp.color = kAmber.withAlpha(240);
    lamp.cornerRadius = 12;
    ui::image(radar, "Icon", radarIcon(), {0, 0.5f}, {10, 0}, {40, 40}, 1)
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    ui::element(radar, ui::Text, "Text", "РАДАР ВПЕРЕДИ", {0, 0.5f}, {58, 0}, {196, 44},
                ui::kHudCaption.coloured(Color::hex(0x1B1408)).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    radar.setActive(false);

    // The brake squeal sounds from the camera.
    auto& squeal = car.object().createChild("Scrip");
    auto& Scrip = squeal.add<platform::AudioSource>();
    Scrip.clip = sounds().brakeSqueal();
    Scrip.loop = true;

    car.strelka = &strelka;
    car.fuelstrelka = &fuelstrelka;
    car.OIL = &OIL;
    car.DBrake = &DBrake;
    car.DFuel = &DFuel;
    car.Zazhiganie = &Zazhiganie;
    car.ZazhiganieVikl = &ZazhiganieVikl;
    car.BlockGazImage = &BlockGazImage;
    car.OnZag = &OnZag;
    car.Scrip = &Scrip;
    return canvas;
}

}  // namespace content
