#include "content/routes/route_hud.h"

#include <cmath>
#include <vector>

#include "content/panel_kit.h"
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
const Color kLampOff = Color::hex(0x2A313D);
const Color kRed = Color::hex(0xE0443A);
const Color kAmber = Color::hex(0xF2A630);
const Color kGreen = Color::hex(0x4CC864);

// A point on a dial in the 0..1 box (y down) at the angle, degrees counter-clockwise from the
// right as seen on screen.
Vec2 onDial(float degrees, float r) {
    float a = degrees * platform::kDegToRad;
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
    for (float f = 0; f < 0.2f; f += 0.01f)
        tick(d, kFuelZeroAngle - f * kFuelSweep, 0.36f, 0.42f, 0.02f, kRed);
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

// A lamp: a dim icon that is always there and the lit one, named for the controller, over it.
SceneObject& lamp(SceneObject& parent, const std::string& name, Drawing (*icon)(Color), Color lit,
                  Vec2 offset, float size) {
    ui::old::image(parent, name + "Off", icon(kLampOff), ui::kTopLeft, offset, {size, size}, 1);
    auto& on = ui::old::image(parent, name, icon(lit), ui::kTopLeft, offset, {size, size}, 1);
    on.object().setActive(false);
    return on.object();
}

// A dial's numbers, laid round its centre.
void dialNumbers(SceneObject& dial, float zero, float perUnit, const std::vector<int>& values,
                 float r, float fontSize, float size) {
    for (int v : values) {
        Vec2 p = onDial(zero - float(v) * perUnit, r);
        std::string text = std::to_string(v);
        auto& l = ui::old::label(dial, "Mark" + text, text, ui::kTopLeft,
                                 {p.x * size - 22, p.y * size - 12}, {44, 24}, fontSize);
        l.color = ui::kTextDim;
        l.shadow = false;
    }
}

// A needle over a dial, drawn at the dial's zero; the controller turns the object and the
// interface turns its picture with it about the dial's centre.
SceneObject& needle(SceneObject& dial, const std::string& name, float zero, float length,
                    Color color) {
    const float width = 0.035f;
    float a = zero * platform::kDegToRad;
    Vec2 dir{std::cos(a), -std::sin(a)};
    Vec2 side{-dir.y, dir.x};
    Vec2 c{0.5f, 0.5f};
    Drawing d;
    d.polygon({c - dir * 0.08f + side * width, c + dir * length + side * (width * 0.25f),
               c + dir * length - side * (width * 0.25f), c - dir * 0.08f - side * width},
              color);
    d.circle(c, width * 1.6f, Color::hex(0x2B3240)).outlined(0.01f, Color::hex(0x5A6578));
    auto& o = platform::uiStretch(dial, name);
    auto& image = o.add<platform::Image>();
    image.drawing = std::move(d);
    image.aspect = 1;
    return o;
}

}  // namespace

SceneObject& buildRouteHud(platform::Scene& scene, Movecar& car, const routes::Route& route) {
    auto& canvas = ui::canvas(scene, "Canvas");

    // Money, top left.
    auto& money = ui::old::panel(canvas, "MoneyPanel", ui::kTopLeft, {16, 16}, {260, 60});
    ui::old::image(money, "Coin", ui::icon("coin"), {0, 0.5f}, {8, 0}, {44, 44}, 1)
        .object()
        .get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    auto& moneytext =
        ui::old::label(money, "moneytext", "0", {0, 0.5f}, {62, 0}, {186, 50}, 30, TextAlign::Left);
    moneytext.object().get<platform::UiRect>()->pivot = {0, 0.5f};
    moneytext.bold = true;
    moneytext.wrap = false;
    ui::fitToWidth({&moneytext.object()});

    // The road, top centre.
    const routes::City* from = routes::city(route.from);
    const routes::City* to = routes::city(route.to);
    std::string title = std::string(from ? from->name : route.from) + "  →  " +
                        std::string(to ? to->name : route.to) + ",  " +
                        std::to_string(route.rasstoyanie) + " км";
    // A little left of the centre, clear of the money on the left and of the buttons on the
    // right on the narrowest screen.
    auto& titlePanel = ui::old::panel(canvas, "RouteTitle", ui::kTop, {-40, 16}, {460, 48});
    ui::old::label(titlePanel, "Text", title, ui::kCentre, {0, 0}, {440, 44}, 24).color =
        ui::kTextDim;

    // Back to the city without pay, top right (room is left beside it for more buttons).
    // It asks first (the pause panel's question, which binds it).
    auto home = ui::element(canvas, ui::Danger, "GiveUp", "ПРЕРВАТЬ РЕЙС", ui::kTopRight, {-16, 16},
                            {210, 64}, ui::kButtonText.sized(21));
    home.button()->color = Color::hex(0x7A2E2A, 235);
    // The pause, under the money.
    ui::element(canvas, ui::Button, "PauseButton", "ПАУЗА", ui::kTopLeft, {16, 88}, {150, 64},
                ui::kHudButtonText);

    // Dashboard, bottom centre: speedometer, fuel, lamps with the odometer, ignition.
    const float dashW = 720, dashH = 200;
    // Opaque: the road never shows through it.
    auto& dash = ui::old::panel(canvas, "Dashboard", ui::kBottom, {0, -12}, {dashW, dashH},
                                ui::kPanel.withAlpha(255));
    dash.get<platform::Panel>()->cornerRadius = 24;

    const float speedo = 184;
    const SpeedScale scale = speedScaleFor(Main::carnumber);
    car.speedPerDegree = scale.perDegree;
    car.speedScaleTop = float(scale.top);
    auto& speed = ui::old::image(dash, "Speedometer", speedometerFace(scale), ui::kTopLeft, {12, 8},
                                 {speedo, speedo}, 1)
                      .object();
    // The needle first, so that the numbers stay readable over it.
    SceneObject& strelka = needle(speed, "strelka", kSpeedZeroAngle, 0.4f, Color::hex(0xF05A3C));
    std::vector<int> marks;
    for (int v = 0; v <= scale.top; v += scale.step) marks.push_back(v);
    dialNumbers(speed, kSpeedZeroAngle, 1 / scale.perDegree, marks, 0.23f, 16, speedo);
    ui::old::label(speed, "Unit", "км/ч", ui::kTopLeft, {speedo / 2 - 40, speedo * 0.68f}, {80, 24},
                   16)
        .color = ui::kTextDim;

    const float fuelSize = 132;
    auto& fuel = ui::old::image(dash, "FuelGauge", fuelFace(), ui::kTopLeft, {206, 14},
                                {fuelSize, fuelSize}, 1)
                     .object();
    SceneObject& fuelstrelka =
        needle(fuel, "fuelstrelka", kFuelZeroAngle, 0.38f, Color::hex(0xF2C14E));
    for (auto [text, part] : {std::pair{"0", 0.0f}, {"½", 0.5f}, {"1", 1.0f}}) {
        Vec2 p = onDial(kFuelZeroAngle - part * kFuelSweep, 0.24f);
        auto& l = ui::old::label(fuel,
                                 std::string("m") + (part == 0  ? "0"
                                                     : part < 1 ? "h"
                                                                : "1"),
                                 text, ui::kTopLeft, {p.x * fuelSize - 18, p.y * fuelSize - 11},
                                 {36, 22}, 15);
        l.color = ui::kTextDim;
        l.shadow = false;
    }

    ui::old::label(dash, "FuelCaption", "ТОПЛИВО", ui::kTopLeft, {206, 150}, {132, 30}, 15).color =
        ui::kTextDim;

    SceneObject& OIL = lamp(dash, "OIL", oilCan, kRed, {356, 20}, 52);
    SceneObject& DBrake = lamp(dash, "DBrake", brakeLamp, kRed, {414, 20}, 52);
    SceneObject& DFuel = lamp(dash, "DFuel", pumpLamp, kAmber, {472, 20}, 52);

    auto& odometer = ui::old::panel(dash, "Odometer", ui::kTopLeft, {356, 92}, {168, 54},
                                    Color::hex(0x05070A, 250));
    odometer.get<platform::Panel>()->cornerRadius = 8;
    auto& kmtext = ui::old::label(odometer, "kmtext", "0", {1, 0.5f}, {-44, 0}, {116, 48}, 30,
                                  TextAlign::Right, Color::hex(0xF2C14E));
    kmtext.object().get<platform::UiRect>()->pivot = {1, 0.5f};
    kmtext.bold = true;
    ui::old::label(odometer, "Unit", "км", {1, 0.5f}, {-6, 2}, {36, 40}, 18, TextAlign::Right,
                   ui::kTextDim)
        .object()
        .get<platform::UiRect>()
        ->pivot = {1, 0.5f};
    ui::old::label(dash, "OdometerCaption", "ПРОБЕГ", ui::kTopLeft, {356, 150}, {168, 30}, 15)
        .color = ui::kTextDim;

    // Ignition: the key lamp lit green or dim red, and the two switches.
    ui::old::label(dash, "IgnitionCaption", "ЗАЖИГАНИЕ", ui::kTopLeft, {540, 12}, {168, 26}, 15)
        .color = ui::kTextDim;
    SceneObject& ZazhiganieVikl =
        ui::old::image(dash, "ZazhiganieVikl", keyLamp(kRed.darker(0.35f)), ui::kTopLeft, {594, 40},
                       {60, 44}, 60.0f / 44.0f)
            .object();
    SceneObject& Zazhiganie = ui::old::image(dash, "Zazhiganie", keyLamp(kGreen), ui::kTopLeft,
                                             {594, 40}, {60, 44}, 60.0f / 44.0f)
                                  .object();
    Zazhiganie.setActive(false);
    ui::old::button(
        dash, "OnZazhiganie", "ПУСК", ui::kTopLeft, {540, 100}, {80, 72},
        [&car] { car.OnZazhiganie(); }, 19, Color::hex(0x2F6B3C, 245));
    ui::old::button(
        dash, "OffZazhiganie", "СТОП", ui::kTopLeft, {628, 100}, {80, 72},
        [&car] { car.OffZazhiganie(); }, 19, Color::hex(0x7A2E2A, 245));

    // Brake, bottom left; throttle, bottom right, with its glow while the engine runs and the
    // cover while the ignition is off.
    const Vec2 brakeSize{170, 210}, gasSize{170, 250};
    auto& braker =
        ui::old::button(canvas, "Braker", "", ui::kBottomLeft, {24, -24}, brakeSize, nullptr);
    auto& brakeButton = *braker.get<platform::Button>();
    brakeButton.onDown = [&car] { car.Braker(); };
    brakeButton.onUp = [&car] { car.DeBraker(); };
    platform::uiStretch(braker, "Pedal").add<platform::Image>().drawing = pedal(true);
    ui::old::label(braker, "Caption", "ТОРМОЗ", ui::kBottom, {0, -10}, {160, 36}, 24).bold = true;

    auto& OnZag = ui::old::panel(canvas, "OnZag", ui::kBottomRight, {-18, -18},
                                 {gasSize.x + 12, gasSize.y + 12}, Color(0, 0, 0, 0));
    auto& glow = *OnZag.get<platform::Panel>();
    glow.outlineWidth = 5;
    glow.outline = ui::kAccent;
    glow.cornerRadius = 18;
    glow.blocksTaps = false;
    OnZag.setActive(false);

    auto& acceler =
        ui::old::button(canvas, "Acceler", "", ui::kBottomRight, {-24, -24}, gasSize, nullptr);
    auto& gasButton = *acceler.get<platform::Button>();
    gasButton.onDown = [&car] { car.Acceler(); };
    gasButton.onUp = [&car] { car.Deacceler(); };
    platform::uiStretch(acceler, "Pedal").add<platform::Image>().drawing = pedal(false);
    ui::old::label(acceler, "Caption", "ГАЗ", ui::kBottom, {0, -10}, {160, 36}, 26).bold = true;

    auto& BlockGazImage = ui::old::panel(canvas, "BlockGazImage", ui::kBottomRight, {-24, -24},
                                         gasSize, Color::hex(0x0B0E13, 190));
    BlockGazImage.get<platform::Panel>()->cornerRadius = 12;
    ui::old::label(BlockGazImage, "Text", "ВКЛЮЧИТЕ\nЗАЖИГАНИЕ", ui::kCentre, {0, 0}, {160, 90}, 20)
        .bold = true;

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
                ui::kCaption.sized(20).coloured(Color::hex(0x1B1408)).left())
        ->get<platform::UiRect>()
        ->pivot = {0, 0.5f};
    radar.setActive(false);

    // The brake squeal sounds from the camera.
    auto& squeal = car.object().createChild("Scrip");
    auto& Scrip = squeal.add<platform::AudioSource>();
    Scrip.clip = sounds().brakeSqueal();
    Scrip.loop = true;

    car.moneytext = &moneytext;
    car.kmtext = &kmtext;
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
