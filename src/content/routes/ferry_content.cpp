/*
 * Builds a ferry crossing in two steps: first the quays, water and ship, then the panels for
 * paying and steering, which need the scripts the first step returns. The ship rolls on wheels
 * along a rail under the water. A trigger over its bow tells FerryDeck when the player is aboard,
 * when the quay is reached and when the player drives off. FerryDeck keeps these as flags, and its
 * Update turns them, with the state of the fare panel, into which parts and controls are shown.
 */
#include "content/routes/ferry_content.h"

#include "content/panel_kit.h"
#include "content/routes/scenery_art.h"
#include "content/routes/sign_font.h"
#include "content/ui_kit.h"
#include "driving/ferry.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace content {

using platform::Color;
using platform::Drawing;
using platform::Random;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kHullDepth = 2.6f;
constexpr float kWheelRadius = 0.7f;
// With the 0.7 radius a wheel touches the rail 3.9 below the deck, which keeps the hull's bottom,
// 2.6 below it, 1.3 clear of the rail.
constexpr float kWheelDrop = 3.2f;   // wheel centres below the deck
constexpr float kWheelInset = 3.0f;  // from the hull's ends
constexpr float kQuayLength = 14;
constexpr float kGap = 0.15f;        // between the near quay and the moored stern
constexpr float kQuayZ = 0.45f;      // over the ground, under the vehicle
constexpr float kHullDensity = 360;  // some 30 t: a boarding lorry hardly rocks it

const Color kHullRed = Color::hex(0x8E2B24);
const Color kHullTop = Color::hex(0xE9ECEF);
const Color kDeck = Color::hex(0x5A5F66);
const Color kSteel = Color::hex(0x7E8790);
// See-through, because the water is drawn in front of the ship and the red of its hull has to show
// under the surface.
const Color kWater = Color::hex(0x2F6E9E, 215);
const Color kConcrete = Color::hex(0x9EA1A3);

// The place is in world coordinates even under a parent: the ship's parts are given the ship's own
// x and level, while a quay's picture, drawn in world coordinates, is put at zero.
SceneObject& spriteObject(platform::Scene& scene, SceneObject* parent, std::string name, Vec2 at,
                          float z, Drawing drawing) {
    auto& o = scene.createObject(std::move(name), parent);
    o.setPosition({at.x, at.y, z});
    o.add<platform::Sprite>().drawing = std::move(drawing);
    return o;
}

// Drawn around the middle of the deck, with the bow at the right. The red is laid over the white,
// so their order matters.
Drawing hullDrawing(float length) {
    const float h = length / 2;
    Drawing d;
    // Below the waterline red, above it white, a dark deck strip on top.
    d.polygon({{-h, 0},
               {h, 0},
               {h + 0.6f, -0.2f},
               {h - 0.6f, -kHullDepth},
               {-h + 0.4f, -kHullDepth},
               {-h, -1.8f}},
              kHullTop);
    d.outlined(art::kInkWidth, art::kInk);
    d.polygon({{-h + 0.06f, -1.1f},
               {h + 0.1f, -1.1f},
               {h - 0.6f, -kHullDepth},
               {-h + 0.4f, -kHullDepth},
               {-h + 0.06f, -1.8f}},
              kHullRed);
    d.rect(-h, -0.25f, length + 0.4f, 0.25f, kDeck);
    d.rect(-h, -0.55f, length, 0.12f, Color::hex(0x2E5E8C));
    for (float x = -h + 2.5f; x < h - 2; x += 2.2f)
        d.circle({x, -0.85f}, 0.14f, Color::hex(0x3A4550));
    return d;
}

// The bridge, funnel and railing stand behind the vehicle on the deck.
Drawing superstructure(float length) {
    const float h = length / 2;
    Drawing d;
    for (float x = -h + 0.5f; x <= h - 0.4f; x += 1.0f) d.line({x, 0}, {x, 0.8f}, 0.05f, kSteel);
    d.line({-h + 0.5f, 0.8f}, {h - 0.4f, 0.8f}, 0.07f, kSteel);
    d.rect(-3.2f, 0, 6.4f, 3.0f, kHullTop);
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(-2.6f, 3.0f, 5.2f, 1.5f, kHullTop.darker(0.05f));
    d.outlined(art::kInkWidth, art::kInk);
    for (float x = -2.3f; x < 2.4f; x += 0.9f) d.rect(x, 3.4f, 0.6f, 0.6f, Color::hex(0x3E6E93));
    for (float x = -2.8f; x < 3.0f; x += 1.1f)
        d.circle({x + 0.3f, 1.9f}, 0.22f, Color::hex(0x3E6E93));
    d.polygon({{0.9f, 4.5f}, {2.1f, 4.5f}, {2.3f, 6.0f}, {1.1f, 6.0f}}, Color::hex(0xD9A441));
    d.outlined(art::kInkWidth, art::kInk);
    d.rect(1.1f, 5.6f, 1.2f, 0.4f, Color::hex(0x2A2A2E));
    d.line({-1.5f, 4.5f}, {-1.5f, 6.4f}, 0.06f, kSteel);
    d.polygon({{-1.5f, 6.4f}, {-0.6f, 6.15f}, {-1.5f, 5.9f}}, Color::hex(0x3D7CC9));
    drawSignTextCentred(d, "ПАРОМ", {-0.0f, 0.9f}, {0.5f, 0.09f, Color::hex(0x2E5E8C)});
    return d;
}

// Both forms start from the foot of the gate on the deck. The raised one is 2.2 high, the same as
// the collision box buildFerryWorld gives it.
Drawing gateDrawing(bool raised) {
    Drawing d;
    if (raised) {
        d.rect(-0.2f, 0, 0.4f, 2.2f, kSteel);
        d.outlined(art::kInkWidth, art::kInk);
        for (float y = 0.3f; y < 2.1f; y += 0.45f)
            d.rect(-0.2f, y, 0.4f, 0.1f, Color::hex(0xE0B33A));
    } else {
        d.polygon({{-0.2f, 0}, {1.3f, -0.02f}, {1.3f, -0.14f}, {-0.2f, -0.14f}}, kSteel);
        d.outlined(art::kInkWidth, art::kInk);
    }
    return d;
}

// The quay's concrete face at the water, with tyres as fenders and a bollard; the road runs on
// over its top.
Drawing quayDrawing(float x0, float x1, float top, float bottom, bool wallAtRight) {
    Drawing d;
    float wall = wallAtRight ? x1 - 0.9f : x0;
    d.rect(wall, bottom, 0.9f, top - bottom, kConcrete);
    d.outlined(art::kInkWidth, art::kInk);
    for (float y = top - 0.6f; y > bottom; y -= 0.7f)
        d.line({wall, y}, {wall + 0.9f, y}, 0.03f, kConcrete.darker(0.3f));
    float edge = wallAtRight ? x1 : x0;
    // Points towards the water: 1 for the near quay, -1 for the far one. Adding it moves the tyres
    // out over the water, subtracting it sets the bollard back on land, so an edge at 50 has its
    // bollard at 48.6 on the near side and 51.4 on the far.
    float out = wallAtRight ? 1.0f : -1.0f;
    for (float y : {top - 0.45f, top - 1.1f}) {
        d.circle({edge + out * 0.12f, y}, 0.26f, Color::hex(0x1D1D1F));
        d.circle({edge + out * 0.12f, y}, 0.11f, Color::hex(0x444446));
    }
    float bx = edge - out * 1.4f;
    d.rect(bx - 0.18f, top, 0.36f, 0.35f, Color::hex(0x2F3338));
    d.rect(bx - 0.26f, top + 0.33f, 0.52f, 0.1f, Color::hex(0x2F3338));
    // Yellow and black along the edge.
    for (float x = wall; x < wall + 0.9f; x += 0.3f)
        d.rect(x, top - 0.12f, 0.15f, 0.12f, Color::hex(0xE0B33A));
    return d;
}

Drawing waterDrawing(float x0, float x1, float level, float bottom, Random& rng) {
    Drawing d;
    d.rect(x0, bottom, x1 - x0, level - bottom, kWater);
    for (float x = x0; x < x1; x += rng.range(1.5f, 3.5f)) {
        float w = rng.range(0.8f, 2.0f);
        d.rect(x, level - rng.range(0.1f, 1.4f), w, 0.05f, Color::hex(0xCFE8F5, 150));
    }
    d.rect(x0, level - 0.06f, x1 - x0, 0.1f, Color::hex(0xBFE0F2, 200));
    return d;
}

}  // namespace

void FerryDeck::Update() {
    // The flat stern plate and the raised aparel exclude each other, so the plate follows as the
    // opposite of whatever aparel is set to.
    if (sternRamp && aparel) sternRamp->setActive(!aparel->activeSelf());
    // Checking boarded matters before the fare panel has opened, when it is hidden as well and
    // would otherwise let the controls appear.
    if (controls && pnlShip) controls->setActive(boarded && !pnlShip->activeSelf() && !left);
}

// The flags are only set here, not cleared. A quay counts once the player is aboard; then the
// gate, which has a collision box, gives way to the bow ramp, which is only a picture.
void FerryDeck::OnTriggerEnter(platform::Collider& other) {
    const std::string& tag = other.bodyTag();
    if (tag == "player") boarded = true;
    if (tag == "prichal" && boarded) {
        moored = true;
        if (gate) gate->setActive(false);
        if (bowRamp) bowRamp->setActive(true);
    }
}

// Leaving counts only after mooring, so a part of the vehicle that slips out of the trigger during
// the crossing does not take the controls away. After that the first player collider to leave is
// enough.
void FerryDeck::OnTriggerExit(platform::Collider& other) {
    if (moored && other.bodyTag() == "player") left = true;
}

// The returned pointers lead to components on the ship object, so they are good only as long as it
// exists.
Ferry buildFerryWorld(platform::Scene& scene, const FerrySite& site) {
    // Seeded from the pier's place, 120.5 giving 1205, so a site's waves do not change from one
    // visit to the next. The water and the bay draw from the same sequence in turn, so an extra
    // draw in the first alters the second.
    Random rng(uint64_t(site.pierEnd * 10));
    const float L = kFerryShipLength;
    const float level = site.level;
    const float seabed = site.waterLevel - 8;
    auto& group = scene.createObject("Ferry");

    // Quays: their boxes carry the tag the ship reads on arrival; the road runs over their tops.
    auto quay = [&](std::string name, float x0, float x1, bool wallAtRight) {
        auto& q = scene.createObject(std::move(name), &group);
        q.tag = "prichal";
        // With level 2 and water at 0 the seabed is at -8 and the box runs from there to 1.9:
        // height 9.9, centre -3.05.
        q.setPosition({(x0 + x1) / 2, (level - 0.1f + seabed) / 2, kQuayZ});
        platform::Collider::box(q, {x1 - x0, level - 0.1f - seabed});
        spriteObject(scene, &q, "Quay", {0, 0}, kQuayZ,
                     quayDrawing(x0, x1, level, seabed, wallAtRight));
        return &q;
    };
    quay("PierNear", site.pierEnd - kQuayLength, site.pierEnd, true);
    quay("PierFar", site.farPierStart, site.farPierStart + kQuayLength, false);

    // The rail the ship's wheels roll on, and the sea floor, under the water.
    auto& rail = scene.createObject("Rail", &group);
    float railTop = level - kWheelDrop - kWheelRadius;
    // The box is 0.5 high, so its centre goes 0.25 below the surface the wheels roll on. It also
    // runs on for 2 under each quay.
    rail.setPosition({(site.pierEnd + site.farPierStart) / 2, railTop - 0.25f, 0});
    platform::Collider::box(rail, {site.farPierStart - site.pierEnd + 4, 0.5f}).friction = 1.0f;
    auto& floor = scene.createObject("Seabed", &group);
    platform::Collider::chain(floor, {{site.farPierStart + 1, seabed}, {site.pierEnd - 1, seabed}});

    spriteObject(scene, &group, "Water", {0, 0}, -1.0f,
                 waterDrawing(site.pierEnd, site.farPierStart, site.waterLevel, seabed, rng));
    // Open water behind the ship, out to the far shore.
    Drawing bay;
    bay.rect(site.pierEnd - kQuayLength, seabed, site.farPierStart - site.pierEnd + 2 * kQuayLength,
             site.waterLevel + 0.9f - seabed, kWater.lighter(0.22f).withAlpha(255));
    for (float x = site.pierEnd; x < site.farPierStart; x += rng.range(2.0f, 5.0f))
        bay.rect(x, site.waterLevel + rng.range(0.1f, 0.8f), rng.range(0.6f, 1.6f), 0.04f,
                 Color::hex(0xDDEFF8, 160));
    spriteObject(scene, &group, "Bay", {0, 0}, 20, std::move(bay));

    // The ship, moored at the near quay with its stern to it. It does not pitch: its hull keeps
    // level on the rail, so the slope term of its motor stays zero.
    float cx = site.pierEnd + kGap + L / 2;
    auto& ship = scene.createObject("Ship", &group);
    ship.setPosition({cx, level, 0.4f});
    auto& body = ship.add<platform::RigidBody>();
    body.fixedRotation = true;
    auto& hull = platform::Collider::box(ship, {L, kHullDepth}, {0, -kHullDepth / 2});
    hull.density = kHullDensity;
    hull.friction = 0.9f;
    ship.add<platform::Sprite>().drawing = hullDrawing(L);
    spriteObject(scene, &ship, "Superstructure", {cx, level}, 1.2f, superstructure(L));

    // Boarding and arrival: over the fore part of the deck, so that the longest lorry with its
    // trailer is all aboard when its cab is held, to just past the bow, reaching down to the
    // quay tops.
    const float triggerFrom = L / 2 - 10, triggerTo = L / 2 + 1;
    // Whatever the ship's length, the trigger is 11 wide and goes from 1 below the deck to 3 above
    // it. The quay boxes end 0.1 below the deck, so the trigger overlaps one by 0.9 in height when
    // the bow comes near.
    platform::Collider::trigger(ship, {triggerTo - triggerFrom, 4.0f},
                                {(triggerFrom + triggerTo) / 2, 1.0f});

    auto& gate =
        spriteObject(scene, &ship, "Gate", {cx + L / 2 - 0.2f, level}, 0.3f, gateDrawing(true));
    platform::Collider::box(gate, {0.4f, 2.2f}, {0, 1.1f});
    auto& bowRamp =
        spriteObject(scene, &ship, "BowRamp", {cx + L / 2 - 0.2f, level}, 0.3f, gateDrawing(false));
    bowRamp.setActive(false);
    Drawing stern;
    stern.polygon({{0.2f, 0}, {-0.8f, -0.02f}, {-0.8f, -0.12f}, {0.2f, -0.12f}}, kSteel);
    auto& sternRamp = spriteObject(scene, &ship, "SternRamp", {cx - L / 2, level}, 0.3f, stern);
    Drawing raised;
    raised.rect(-0.1f, 0, 0.35f, 1.9f, kSteel);
    raised.outlined(art::kInkWidth, art::kInk);
    for (float y = 0.25f; y < 1.8f; y += 0.45f)
        raised.rect(-0.1f, y, 0.35f, 0.1f, Color::hex(0xE0B33A));
    auto& aparel = spriteObject(scene, &ship, "aparel", {cx - L / 2 + 0.1f, level}, 0.3f, raised);
    // The ship starts with its stern open: with aparel off, the first Update leaves the stern
    // plate showing.
    aparel.setActive(false);

    // Two wheels under the hull, on the rail; their motors drive the ship.
    auto& script = ship.add<TestScript>();
    for (int i = 0; i < 2; ++i) {
        float wx = i == 0 ? cx + L / 2 - kWheelInset : cx - L / 2 + kWheelInset;
        auto& wheel = scene.createObject("ShipWheel" + std::to_string(i), &group);
        wheel.setPosition({wx, level - kWheelDrop, 0});
        wheel.add<platform::RigidBody>();
        auto& c = platform::Collider::circle(wheel, kWheelRadius);
        c.density = 5;
        c.friction = 1.0f;
        auto& joint = ship.add<platform::WheelJoint>();
        joint.wheel = &wheel;
        joint.anchor = {wx - cx, -kWheelDrop};
        joint.frequencyHz = 6;
        joint.lowerTranslation = -0.05f;
        joint.upperTranslation = 0.05f;
        joint.initialMotor = {0, kShipHandling.torque};
    }
    script.maxSpeed = kShipHandling.maxSpeed;
    script.maxBackSpeed = kShipHandling.maxBackSpeed;
    script.acceleration = kShipHandling.acceleration;
    script.deacceleration = kShipHandling.deacceleration;
    script.brakeForce = kShipHandling.brakeForce;
    script.aparel = &aparel;

    auto& deck = ship.add<FerryDeck>();
    deck.gate = &gate;
    deck.bowRamp = &bowRamp;
    deck.sternRamp = &sternRamp;
    deck.aparel = &aparel;
    return {&script, &deck};
}

namespace {

constexpr const char* kFareText =
    "Машина на борту. Оплатите переправу\nи ведите паром к причалу на том берегу.";

// clang-format off
const ui::Row<TestScript> kFare[] = {
    {.kind = ui::Text,    .name = "Title",  .text = "ПАРОМНАЯ ПЕРЕПРАВА",    .anchor = ui::kTop,    .offset = {0, 14},  .size = {410, 40}, .style = ui::kSubtitle},
    {.kind = ui::Text,    .name = "Text",   .text = kFareText,               .anchor = ui::kTop,    .offset = {0, 58},  .size = {416, 80}, .style = ui::kCardNote},
    {.kind = ui::Primary, .name = "goShip", .text = "ОПЛАТИТЬ ПАРОМ 1000 R", .anchor = ui::kBottom, .offset = {0, -16}, .size = {404, 64}, .style = ui::kSmallPrimaryText, .calls = &TestScript::goShip},
};
// The buttons follow at steps of 72, each 64 high with a gap of 8; the last ends at 254, leaving 8
// of the panel's 262.
const ui::Row<TestScript> kControls[] = {
    {.kind = ui::Text,    .name = "Title",     .text = "ПАРОМ",  .anchor = ui::kTop, .offset = {0, 8},   .size = {220, 34}, .style = ui::kSmallTitle},
    {.kind = ui::Primary, .name = "Acceler",   .text = "ВПЕРЁД", .anchor = ui::kTop, .offset = {0, 46},  .size = {204, 64},                                 .calls = &TestScript::Acceler},
    {.kind = ui::Button,  .name = "Deacceler", .text = "СТОП",   .anchor = ui::kTop, .offset = {0, 118}, .size = {204, 64}, .style = ui::kSmallButtonText, .calls = &TestScript::Deacceler},
    {.kind = ui::Danger,  .name = "Braker",    .text = "ТОРМОЗ", .anchor = ui::kTop, .offset = {0, 190}, .size = {204, 64}, .style = ui::kSmallButtonText, .calls = &TestScript::Braker},
};
// clang-format on

// A panel of the ferry's, in the road's dark panel colour.
ui::Element ferryPanel(SceneObject& canvas, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    ui::Element p = ui::element(canvas, ui::Box, std::move(name), "", anchor, offset, size);
    p.panel()->color = ui::kPanel;
    p.panel()->cornerRadius = 18;
    return p;
}

}  // namespace

// Needs the result of buildFerryWorld with both pointers set. The buttons keep a reference to the
// ship's script, so the script must outlive the panels.
void buildFerryPanels(platform::Scene& scene, Ferry& ferry) {
    TestScript& ship = *ferry.ship;
    auto& canvas = ui::canvas(scene, "FerryCanvas");
    // The fare where the road's event windows stand, right of the vehicle and above its roof.
    ui::Element pnl = ferryPanel(canvas, "pnlShip", {1, 0}, {-12, 92}, {440, 236});
    // The price in the button's caption is plain text and no amount goes with the call, so it has
    // to be kept equal to the sum goShip takes.
    ui::build(*pnl, ship, kFare);
    pnl->setActive(false);
    ship.pnlShip = pnl.object;

    ui::Element controls = ferryPanel(canvas, "ShipControls", {1, 0.5f}, {-24, -70}, {236, 262});
    ui::build(*controls, ship, kControls);
    // Set after the build, which gives a Danger button kBad. The lookup is not checked, so the
    // row's name must stay Braker.
    controls.object->findDescendant("Braker")->get<platform::Button>()->color =
        Color::hex(0x7A2E2A, 245);
    controls->setActive(false);

    // Ship and deck share the one fare panel: the deck reads whether it is open to decide on the
    // controls. Until these two are set, Update leaves the controls alone.
    ferry.deck->pnlShip = pnl.object;
    ferry.deck->controls = controls.object;
}

}  // namespace content
