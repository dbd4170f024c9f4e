/*
 * Turns the table of events by kilometre into scene objects with trigger areas, drawings and
 * scripts on the road being driven. buildRoadEvents makes one Builder, whose constructor sets up
 * the shared panels, then gives it the table rows of the route's way. place() converts a row's
 * kilometre to world x and calls the method for that kind of event. Those methods stand objects on
 * the surface through area() and sprite(), and wire the road scripts to their panels, signs and
 * colliders. The one thing that runs per frame is the flight of the picked-up money, handed over
 * as a function to be called later.
 */
#include "content/routes/road_events.h"

#include <algorithm>
#include <string>

#include "content/routes/road_event_art.h"
#include "content/routes/road_panels.h"
#include "content/sounds.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/sprite.h"
#include "road/hitchhiker.h"
#include "road/hitchhiker_spot.h"
#include "road/inspection.h"
#include "road/money_spot.h"
#include "road/patrol_placement.h"
#include "road/patrol_warning.h"
#include "road/police_post.h"
#include "road/radar_or_sign.h"
#include "road/radar_warning.h"
#include "road/road_sign.h"
#include "road/roadside_fuel.h"
#include "road/speed_camera.h"
#include "road/speed_zone.h"
#include "road/stop_line.h"
#include "road/warned_police_post.h"

namespace content {

using platform::SceneObject;
using platform::Vec2;
using E = RoadEvent;

namespace {

// clang-format off
// Every road has a police post and a camera or a zone, the longer ones more of each; most have
// a hitchhiker and money by the road; every road over 400 km has a fuel station. Nothing stands
// within 12 km of the start or 16 km of the finish, nor near the ferry's crossing.
//   way   km  event            zone km
constexpr RoadEventSpot kRoadEvents[] = {
    { 1,  27, E::Hitchhiker},
    { 1,  59, E::WarnedPost1},
    { 1, 101, E::Camera60},
    { 1, 136, E::Money},
    { 1, 158, E::Zone,         27},
    { 2,  47, E::Post},
    { 2,  77, E::Hitchhiker},
    { 2, 132, E::Camera60},
    { 2, 167, E::Zone,         23},
    { 2, 221, E::Money},
    { 2, 267, E::WarnedPost2},
    { 3,  47, E::Money},
    { 3,  83, E::Post},
    { 3, 129, E::Camera40},
    { 3, 168, E::Hitchhiker},
    { 4,  48, E::Hitchhiker},
    { 4,  93, E::WarnedPost1},
    { 4, 135, E::Camera80},
    { 4, 183, E::Money},
    { 4, 218, E::FuelStation},
    { 4, 256, E::Zone,         26},
    { 4, 310, E::Patrol},
    { 4, 388, E::Camera60},
    { 4, 436, E::Hitchhiker},
    { 5,  47, E::WarnedPost3},
    { 5,  77, E::Hitchhiker},
    { 5, 121, E::Camera60},
    { 5, 160, E::Money},
    { 5, 201, E::StopCamera},
    { 6,  35, E::Post},
    { 6,  67, E::Hitchhiker},
    { 6, 111, E::Camera80},
    { 6, 149, E::Money},
    { 6, 175, E::Zone,         29},
    { 6, 238, E::FuelStation},
    { 6, 286, E::WarnedPost2},
    { 6, 326, E::RadarOrSign},
    { 6, 363, E::Hitchhiker},
    { 6, 401, E::Camera60},
    { 6, 439, E::Patrol},
    { 6, 507, E::Money},
    { 6, 540, E::FuelStation},
    { 7,  47, E::Hitchhiker},
    { 7,  83, E::Patrol},
    { 7, 162, E::Camera60},
    { 7, 200, E::Money},
    { 7, 231, E::Zone,         25},
    { 8,  57, E::WarnedPost1},
    { 8,  99, E::Hitchhiker},
    { 8, 157, E::Camera80},
    { 8, 203, E::Zone,         21},
    { 8, 263, E::Money},
    { 8, 304, E::Post},
    { 9,  38, E::Post},
    { 9,  76, E::Money},
    { 9, 121, E::Camera60},
    { 9, 158, E::Hitchhiker},
    {10,  47, E::Hitchhiker},
    {10,  93, E::WarnedPost2},
    {10, 140, E::Camera80},
    {10, 184, E::FuelStation},
    {10, 226, E::Money},
    {10, 270, E::Zone,         24},
    {10, 333, E::Post},
    {11,  47, E::Post},
    {11,  88, E::Hitchhiker},
    {11, 132, E::RadarOrSign},
    {11, 170, E::Money},
    {11, 215, E::FuelStation},
    {11, 249, E::Zone,         20},
    {11, 307, E::WarnedPost3},
    {11, 360, E::Camera60},
    {11, 404, E::Hitchhiker},
    {12,  40, E::Money},
    {12, 103, E::WarnedPost1},
    {12, 171, E::Camera60},
    {12, 220, E::FuelStation},
    {12, 268, E::Hitchhiker},
    {12, 328, E::StopCamera},
    {13,  28, E::Post},
    {13,  52, E::Hitchhiker},
    {13,  90, E::Camera40},
    {13, 124, E::Money},
    {14,  39, E::Hitchhiker},
    {14,  77, E::Post},
    {14, 123, E::Camera60},
    {14, 171, E::Money},
    {14, 199, E::Zone,         30},
    {14, 272, E::WarnedPost3},
    {15,  47, E::WarnedPost2},
    {15,  83, E::Hitchhiker},
    {15, 134, E::Camera60},
    {15, 170, E::Money},
    {15, 203, E::FuelStation},
    {15, 245, E::Patrol},
    {15, 319, E::Zone,         26},
    {15, 386, E::Hitchhiker},
    {15, 431, E::Camera80},
    {15, 472, E::Post},
    {15, 513, E::Money},
    {15, 555, E::FuelStation},
    {16,  37, E::Money},
    {16,  80, E::WarnedPost1},
    {16, 116, E::Camera40},
    {17,  47, E::Hitchhiker},
    {17,  87, E::Post},
    {17, 135, E::Camera60},
    {17, 244, E::Money},
    {18,  41, E::Hitchhiker},
    {18,  83, E::WarnedPost2},
    {18, 124, E::Camera80},
    {18, 160, E::Money},
    {18, 182, E::Zone,         25},
    {18, 240, E::Post},
    {19,  20, E::Hitchhiker},
    {19, 109, E::Post},
    {19, 146, E::Camera60},
    {19, 180, E::Money},
    {19, 200, E::Zone,         21},
    {20,  22, E::Post},
    {20,  40, E::Hitchhiker},
    {20,  68, E::Camera60},
    {20, 177, E::FuelStation},
    {20, 212, E::Money},
    {20, 241, E::Zone,         28},
    {20, 304, E::WarnedPost1},
    {20, 331, E::Hitchhiker},
    {20, 370, E::Camera80},
    {21,  34, E::Post},
    {21,  73, E::Hitchhiker},
    {21, 123, E::Camera60},
    {21, 160, E::Money},
    {21, 210, E::WarnedPost3},
    {22,  39, E::Hitchhiker},
    {22,  77, E::WarnedPost2},
    {22, 121, E::Camera80},
    {22, 163, E::Money},
    {22, 201, E::FuelStation},
    {22, 239, E::Zone,         20},
    {22, 398, E::Post},
    {22, 420, E::Hitchhiker},
    {23,  41, E::Post},
    {23,  77, E::Hitchhiker},
    {23, 126, E::Camera60},
    {23, 169, E::Money},
    {23, 202, E::FuelStation},
    {23, 246, E::Zone,         27},
    {23, 317, E::WarnedPost1},
    {23, 365, E::RadarOrSign},
    {23, 413, E::Hitchhiker},
    {23, 455, E::Patrol},
    {24,  47, E::WarnedPost3},
    {24,  87, E::Hitchhiker},
    {24, 134, E::Camera80},
    {24, 174, E::FuelStation},
    {24, 206, E::Money},
    {24, 243, E::Patrol},
    {24, 325, E::StopCamera},
    {24, 363, E::Zone,         23},
    {24, 420, E::Hitchhiker},
    {24, 454, E::Post},
    {25,  35, E::Hitchhiker},
    {25,  61, E::Post},
    {25,  99, E::Camera60},
    {25, 134, E::Zone,         30},
    {25, 197, E::Money},
    {25, 230, E::WarnedPost1},
    {26,  48, E::Post},
    {26,  83, E::Hitchhiker},
    {26, 126, E::Camera80},
    {26, 165, E::Money},
    {26, 207, E::FuelStation},
    {26, 246, E::Zone,         26},
    {26, 313, E::WarnedPost2},
    {26, 354, E::RadarOrSign},
    {26, 401, E::Hitchhiker},
    {26, 437, E::Patrol},
    {27,  37, E::Money},
    {27,  76, E::WarnedPost3},
    {27, 125, E::Camera60},
    {27, 160, E::Hitchhiker},
    {27, 194, E::Zone,         22},
    {27, 243, E::Post},
    {28,  38, E::Hitchhiker},
    {28,  72, E::Patrol},
    {28, 157, E::Camera60},
    {28, 194, E::FuelStation},
    {28, 230, E::Money},
    {28, 267, E::WarnedPost1},
    {28, 316, E::StopCamera},
    {28, 350, E::Zone,         29},
    {28, 407, E::Hitchhiker},
    {28, 442, E::Post},
};
// clang-format on

// The areas, in world units. A driver sees an event in time at any speed because the view
// leads the vehicle by its stopping distance (the controller's camera); the signs stand where
// that view shows them to a driver who can still obey: a post's stop sign inside its area, so
// that braking on seeing it stops there, a speed sign this far before a camera's or a zone's
// area, so that braking on seeing it is slow enough at the area.
constexpr float kPostBefore = 16, kPostAfter = 10;   // round the officer
// The post's area runs from x - 16 to x + 10, so a sign at x - 2 leaves 14 units of the area in
// which to brake before reaching it.
constexpr float kPostSign = 2.0f;                    // the stop sign, before the post
// With the post's area starting at x - 16, the warning ends at x - 20 and starts at x - 44.
constexpr float kWarningArea = 24, kWarningGap = 4;  // ends this far before the post's area
// A patrol takes four places, so it needs 36 km of free road past its own kilometre: on way 4 the
// one at 310 also uses 322, 334 and 346, and the next event stands at 388.
constexpr float kPatrolSpacingKm = 12;
constexpr float kCameraBefore = 4, kCameraAfter = 32;  // round the mast
// For a speed camera, whose area starts at x - 4, the warning covers x - 44 to x - 6. A stop line
// pushes it back by the length of the stop box, to x - 52 up to x - 14.
constexpr float kRadarArea = 38, kRadarGap = 2;        // the warning ends before the camera's
constexpr float kSignBeforeArea = 16;                  // a camera's or zone's sign, before its area
constexpr float kStopBox = 8;                          // before a stop line: stopping here obeys it
constexpr float kHitchhikerHalf = 8, kFuelHalf = 11, kMoneyHalf = 6;
constexpr int kZoneLimit = 40;

// Depths: larger is farther; the vehicle drives at 0, the ground at 0.5, the verge at 2.
constexpr float kZBuilding = 2.5f, kZSign = 1.5f, kZPerson = 1.3f, kZOnShoulder = 1.2f,
                kZMarking = 0.4f;

}  // namespace

// The span views the constant table itself, so it stays valid for the whole program and copies
// nothing.
std::span<const RoadEventSpot> roadEvents() { return kRoadEvents; }

// Rows keep the table's order, by kilometre within a way; a way with no rows gives an empty
// vector.
std::vector<RoadEventSpot> roadEventsOn(int way) {
    std::vector<RoadEventSpot> out;
    for (const RoadEventSpot& s : kRoadEvents)
        if (s.way == way) out.push_back(s);
    return out;
}

namespace {

// The money thrown up by a pick-up: the notes rise and scatter, and are gone in a moment.
class MoneyFlight : public platform::Component {
public:
    // Seconds since the flight began.
    float age = 0;
    void Update() override {
        const float dt = float(engine().deltaTime());
        age += dt;
        platform::Vec3 p = object().position();
        // Only the root rises, at 2.2 units a second, and it carries the notes along, so the loop
        // below has just the sideways drift to add.
        object().setPosition({p.x, p.y + 2.2f * dt, p.z});
        int k = 0;
        for (auto& note : object().children()) {
            platform::Vec3 q = note->localPosition();
            // k % 3 - 1 gives -1, 0, 1, -1, 0 for the five notes: two drift left, two go straight
            // up and one drifts right, at 1.4 units a second.
            note->setLocalPosition({q.x + (float(k++ % 3) - 1) * 1.4f * dt, q.y, q.z});
        }
        // By now the root has risen about 3 units and the drifting notes have moved about 2
        // sideways. The notes are children of the root, so destroying it ends the whole effect.
        if (age > 1.4f) object().destroy();
    }
};

// Fills an object supplied by the caller, who also decides where it stands, since the root's
// position is not set here. The notes fan out from -0.5 to 0.5 across, alternate between 0.6 and
// 0.9 up, and tilt by -0.8 to 0.8.
void moneyFlight(SceneObject& root) {
    root.name = "Spinoffmoney";
    for (int k = 0; k < 5; ++k) {
        auto& note = root.scene().createObject("Note" + std::to_string(k), &root);
        // Larger z is farther, so -0.6 draws the notes in front of whatever stands at the root's
        // own depth.
        note.setLocalPosition({float(k - 2) * 0.25f, 0.6f + float(k % 2) * 0.3f, -0.6f});
        note.add<platform::Sprite>().drawing = art::banknote(0.4f * float(k - 2));
    }
    root.add<MoneyFlight>();
}

// Lives for a single buildRoadEvents call and holds the scene, road and canvas by reference. What
// it makes is created in the scene, so the objects stay after the builder is gone.
class Builder {
public:
    // The panels are built here, before any event is placed, because posts, cameras and fuel
    // stations take pointers out of panels_ as they are made.
    Builder(platform::Scene& scene, const RoadProfile& road, SceneObject& canvas,
            FinishScript& finish)
        : scene_(scene), road_(road), canvas_(canvas), panels_(buildRoadPanels(canvas, finish)) {
        root_ = &scene.createObject("RoadEvents");
    }

    // Object names end in the kilometre, so they stay distinct as long as no two events of one
    // kind share a kilometre on a road. Plain and warned posts both use the prefix Post and count
    // as one kind for this.
    void place(const RoadEventSpot& s) {
        const float x = road_.spawnX + float(s.km) * routes::kUnitsPerKm;
        const std::string km = std::to_string(s.km);
        switch (s.event) {
            case E::Post:
                // The post has to exist before its signs, which become its children and, for the
                // go sign, fill one of its fields.
                plainPostSign(post<naObjDPS>(*root_, "Post" + km, x), x);
                break;
            case E::WarnedPost1:
                warnedPost<naObjDPS1>("Post" + km, x);
                break;
            case E::WarnedPost2:
                warnedPost<naObjDPS2>("Post" + km, x);
                break;
            case E::WarnedPost3:
                warnedPost<naObjDPS3>("Post" + km, x);
                break;
            case E::Patrol:
                patrol("Patrol" + km, x);
                break;
            case E::Camera40:
                // The number picks the sign and its text but is not handed to the script, so the
                // class and the number have to change together.
                camera<ShtrafScript40>(*root_, "Camera" + km, x, 40, false);
                break;
            case E::Camera60:
                camera<ShtrafScript60>(*root_, "Camera" + km, x, 60, false);
                break;
            case E::Camera80:
                camera<ShtrafScript80>(*root_, "Camera" + km, x, 80, false);
                break;
            case E::StopCamera:
                camera<ShtrafScript2>(*root_, "Camera" + km, x, 0, false);
                break;
            case E::RadarOrSign:
                radarOrSign("RadarSpot" + km, x);
                break;
            case E::Zone:
                // On way 1 the zone at 158 with a length of 27 ends at kilometre 185. A zone row
                // without a length would get an area of zero width.
                zone("Zone" + km, x, x + float(s.lengthKm) * routes::kUnitsPerKm);
                break;
            case E::Hitchhiker:
                hitchhiker("Hitchhiker" + km, x);
                break;
            case E::FuelStation:
                fuelStation("Fuel" + km, x);
                break;
            case E::Money:
                money("Money" + km, x);
                break;
        }
    }

    // These objects sit at the top of the scene, not under RoadEvents, and carry fixed names
    // without a kilometre. They are made even for a road that has no camera.
    void sounds() {
        auto& click = scene_.createObject("Click audio");
        click.add<platform::AudioSource>().clip = content::sounds().cameraClick();
        auto& beep = scene_.createObject("Antiradarsound");
        auto& b = beep.add<platform::AudioSource>();
        b.clip = content::sounds().radarBeep();
        // The beep's source repeats its clip until it is stopped; the click's source is left at
        // its default.
        b.loop = true;
    }

private:
    // An object on the road at x with a trigger area from x0 to x1 (world x), tall enough to
    // hold the vehicle wherever the road climbs under it.
    SceneObject& area(SceneObject& parent, const std::string& name, float x, float x0, float x1) {
        // x is where the object stands and need not be the middle of the area; only the collider
        // knows about x0 and x1.
        auto& o = scene_.createObject(name, &parent);
        const float ground = road_.heightAt(x);
        o.setPosition({x, ground, 0});
        float lo = ground, hi = ground;
        // Samples the surface at every unit from x0, so a hill or a dip between the ends counts
        // too. x0 must not lie past x1: the loop would not run and the box would get a negative
        // width.
        for (float px = x0; px <= x1; px += 1) {
            lo = std::min(lo, road_.heightAt(px));
            hi = std::max(hi, road_.heightAt(px));
        }
        // With ground at 5, the lowest point at 4 and the highest at 7, the box goes from 2 to 15:
        // it is 13 tall and its centre, 8.5, lies 3.5 above the object.
        const float bottom = lo - 2, top = hi + 8;
        // The centre is given relative to the object, which is why x and ground are subtracted. A
        // post's area, x - 16 to x + 10, is 26 wide with its centre at -3.
        platform::Collider::trigger(o, {x1 - x0, top - bottom},
                                    {(x0 + x1) / 2 - x, (bottom + top) / 2 - ground});
        return o;
    }
    // A drawing standing on the road at world x, over `lift` above the surface.
    SceneObject& sprite(SceneObject& parent, const std::string& name, float x, float lift, float z,
                        platform::Drawing drawing) {
        auto& o = scene_.createObject(name, &parent);
        // The height is read at the drawing's own x, not at the parent's, so the parts of one
        // event follow the slope. Lift and depth are the caller's choice.
        o.setPosition({x, road_.heightAt(x) + lift, z});
        o.add<platform::Sprite>().drawing = std::move(drawing);
        return o;
    }

    // P can be any of the four post classes; all this needs is that they have fields with these
    // names. The posts of a road share one set of inspection panels, so only pointers are copied
    // and no panel is made.
    template <class P>
    P& bindPost(P& post) {
        DPSscript& d = *panels_.inspection;
        post.panelProverki = d.panelProverki.get();
        post.panelShtraf = d.panelShtraf.get();
        post.btnOk = d.btnOk.get();
        post.btnOplata = d.btnOplata.get();
        post.btnDogovor = d.btnDogovor.get();
        post.textProverka = d.textProverka.get();
        post.textShtrafContra2 = d.textShtrafContra2.get();
        // These two texts come from panels_ directly, not from the inspection script like the
        // rest.
        post.textShtraf = panels_.textShtraf;
        post.textShtrafContra = panels_.textShtrafContra;
        return post;
    }

    // The booth behind the road, the officer at its edge; the post's own sign beside him.
    template <class P>
    P& post(SceneObject& parent, const std::string& name, float x) {
        // Returns the script instead of the object, so that callers can add what differs between
        // the kinds of post; p.object() leads back to the object when a sign needs a parent.
        auto& o = area(parent, name, x, x - kPostBefore, x + kPostAfter);
        auto& p = bindPost(o.template add<P>());
        sprite(o, "Booth", x + 2.2f, 0.28f, kZBuilding, art::policeBooth());
        sprite(o, "Officer", x - 0.6f, 0.1f, kZPerson, art::policeOfficer());
        return p;
    }

    // Makes two separate areas, the post's own and a warning before it. The warning hangs under
    // the root, not under the post, so switching the post off would leave it standing. Both
    // scripts get the same panelPredup and so act on one panel.
    template <class P>
    void warnedPost(const std::string& name, float x) {
        P& p = post<P>(*root_, name, x);
        p.znakStop =
            &roadSign(p.object(), "znakStop", x - kPostSign, art::stopSign(), "СТОП", p.object());
        p.panelPredup = panels_.panelPredup;
        const float to = x - kPostBefore - kWarningGap, from = to - kWarningArea;
        // substr(4) drops the leading Post, so Post59 gives Warning59; a name passed in must keep
        // that four-letter prefix.
        auto& warning = area(*root_, "Warning" + name.substr(4), from, from, to);
        warning.add<PatrulPredup>().panelPredup = panels_.panelPredup;
        roadSign(warning, "Sign", from + 1, art::postAheadSign(), "ПОСТ ДПС ВПЕРЕДИ", warning);
    }

    // A sign that tells of `event`: what it reads is what it announces.
    SceneObject& roadSign(SceneObject& parent, const std::string& name, float x,
                          platform::Drawing drawing, std::string announces, SceneObject& event) {
        auto& o = sprite(parent, name, x, 0.12f, kZSign, std::move(drawing));
        auto& sign = o.add<RoadSign>();
        sign.announces = std::move(announces);
        // The event is passed separately because it is not always the parent: in radarOrSign one
        // sign stands under the choosing object yet points at the radar.
        sign.event = &event;
        return o;
    }

    void plainPostSign(naObjDPS& p, float x) {
        roadSign(p.object(), "znakDPS", x - kPostSign, art::stopSign(), "СТОП", p.object());
        auto& go = sprite(p.object(), "znakGo", x - kPostSign + 0.8f, 0.12f, kZSign, art::goSign());
        // The go sign starts hidden, 0.8 past the stop sign, and the post can reach it through
        // znakGo. The stop sign is visible from the start and is not stored in the post.
        go.setActive(false);
        p.znakGo = &go;
    }

    // All four posts are built in full, each with its area, officer and signs; drawing the place
    // is left to PatrulRnd, which receives them.
    void patrol(const std::string& name, float x) {
        auto& o = scene_.createObject(name, root_);
        o.setPosition({x, road_.heightAt(x), 0});
        auto& rnd = o.add<PatrulRnd>();
        // Pointers to the four named fields let the loop fill them by index, so the list and the
        // loop's count must stay equal.
        platform::Ref<SceneObject>* places[] = {&rnd.Position1, &rnd.Position2, &rnd.Position3,
                                                &rnd.Position4};
        for (int k = 0; k < 4; ++k) {
            float px = x + float(k) * kPatrolSpacingKm * routes::kUnitsPerKm;
            naObjDPS& p = post<naObjDPS>(o, "Position" + std::to_string(k + 1), px);
            plainPostSign(p, px);
            *places[k] = &p.object();
        }
    }

    // A camera's mast at x, its sign before it, and the radar warning before that. A limit of 0
    // is the stop line.
    template <class C>
    SceneObject& camera(SceneObject& parent, const std::string& name, float x, int limit,
                        bool mobile) {
        // The sign, the stop box and the warning are all measured from x0, so changing
        // kCameraBefore shifts them together with the area.
        const float x0 = x - kCameraBefore;
        auto& o = area(parent, name, x, x0, x + kCameraAfter);
        auto& c = o.template add<C>();
        // The cameras of a road share two notices, one for speeding and one for the stop line.
        c.prefantimoney = limit == 0 ? panels_.stopFine : panels_.speedFine;
        sprite(o, "Mast", x, 0.12f, kZSign + 0.1f,
               mobile ? art::mobileRadar() : art::speedCamera());
        float radarTo = x0 - kRadarGap;
        if (limit == 0) {
            // The line is where the camera's area begins; stopping in the box before it obeys.
            sprite(o, "StopLine", x0 + 0.2f, 0, kZMarking, art::stopLine());
            roadSign(o, "Sign", x0 - kSignBeforeArea, art::stopSign(), "СТОП", o);
            // The box runs from x - 12 to x - 4.05; the last 0.05 keeps it from touching the
            // camera's area, which starts at x - 4.
            auto& box = area(o, "StopBox", x0 - kStopBox / 2, x0 - kStopBox, x0 - 0.05f);
            auto& line = box.add<StopLine>();
            line.camera = o.get<platform::Collider>();
            // Copied from the camera so that both judge by the same value. This is an ordinary if,
            // compiled for each C, so even the speed camera classes must have a threshold.
            line.threshold = c.threshold;
            // The warning has to end before the stop box too, not just before the camera's area.
            radarTo = x0 - kStopBox - kRadarGap;
        } else if (!mobile) {
            // A mobile radar gets no sign here, because radarOrSign puts up its own.
            roadSign(o, "Sign", x0 - kSignBeforeArea, art::speedLimitSign(limit),
                     std::to_string(limit), o);
        }
        const float to = radarTo, from = to - kRadarArea;
        // As a child of the camera, the warning is inactive whenever the camera is.
        auto& radar = area(o, "Radar", from, from, to);
        radar.add<AntiRadarScript>().RadarSignal = panels_.radarSignal;
        return o;
    }

    void radarOrSign(const std::string& name, float x) {
        auto& o = scene_.createObject(name, root_);
        o.setPosition({x, road_.heightAt(x), 0});
        auto& choice = o.add<RandomRadar>();
        // The sign stands either way; the radar behind it only on some trips.
        auto& radar = camera<ShtrafScript60>(o, "radar", x, 60, true);
        // Repeats the sum camera() uses for its sign, x - 4 - 16 = x - 20; the two must stay in
        // step.
        const float signX = x - kCameraBefore - kSignBeforeArea;
        auto& sign = roadSign(o, "znak", signX, art::speedLimitSign(60), "60", radar);
        // The same sign in the same place, once under the choosing object and once under the
        // radar, so the driver sees it alike with either one active.
        roadSign(radar, "Sign", signX, art::speedLimitSign(60), "60", radar);
        choice.radar = &radar;
        choice.znak = &sign;
    }

    void zone(const std::string& name, float x0, float x1) {
        auto& o = area(*root_, name, x0, x0, x1);
        // SpeedLimit is given no number here: kZoneLimit reaches only the signs and their text.
        o.add<SpeedLimit>();
        roadSign(o, "SignStart", x0 - kSignBeforeArea, art::speedLimitSign(kZoneLimit),
                 std::to_string(kZoneLimit), o);
        roadSign(o, "SignEnd", x1 + 1, art::endOfLimitSign(kZoneLimit), "КОНЕЦ ОГРАНИЧЕНИЯ", o);
    }

    // The outer object holds two alternatives, a spot with someone waiting and an empty one with a
    // sign left behind, and AvtostopRandom receives both. The bus stop belongs to neither, so it
    // does not depend on the draw.
    void hitchhiker(const std::string& name, float x) {
        auto& o = scene_.createObject(name, root_);
        o.setPosition({x, road_.heightAt(x), 0});
        auto& draw = o.add<AvtostopRandom>();
        sprite(o, "BusStop", x + 0.6f, 0.12f, kZSign + 0.1f, art::busStop());
        auto& spot = area(o, "Avtostop", x, x - kHitchhikerHalf, x + kHitchhikerHalf);
        auto& a = spot.add<Avtostop>();
        a.Avtostopchik =
            &sprite(spot, "Avtostopchik", x - 0.5f, 0.1f, kZPerson, art::hitchhiker(false));
        // The rude figure shares the other's place and starts hidden, so the two are not drawn
        // over each other; Avtostop holds pointers to both.
        auto& rude =
            sprite(spot, "AvtostopchikFuck", x - 0.5f, 0.1f, kZPerson, art::hitchhiker(true));
        rude.setActive(false);
        a.AvtostopchikFuck = &rude;
        auto& empty = sprite(o, "AvtostopNo", x + 0.1f, 0.12f, kZPerson, art::leftSign());
        draw.Avtostop = &spot;
        draw.AvtostopNo = &empty;
        // Unlike the shared panels, an offer is built for each spot and named after it, such as
        // Hitchhiker27Offer.
        buildHitchhikerOffer(canvas_, name + "Offer", a);
    }

    void fuelStation(const std::string& name, float x) {
        auto& o = area(*root_, name, x, x - kFuelHalf, x + kFuelHalf);
        auto& station = o.add<VizovAZS>();
        // The fuel stations of a road share one panel, so only its pointer is set.
        station.AZS = panels_.azs;
        sprite(o, "Station", x + 1.5f, 0.28f, kZBuilding, art::roadsideFuelStation());
    }

    void money(const std::string& name, float x) {
        auto& o = area(*root_, name, x, x - kMoneyHalf, x + kMoneyHalf);
        auto& spot = o.add<Spinoff>();
        // Takes the function itself, so no notes exist until it is called.
        spot.Spinoffmoney = moneyFlight;
        sprite(o, "Bag", x, 0.05f, kZOnShoulder, art::moneyBag());
        buildMoneyOffer(canvas_, name + "Offer", spot);
    }

    platform::Scene& scene_;
    const RoadProfile& road_;
    // Kept for the offers, which are built while events are being placed.
    SceneObject& canvas_;
    RoadPanels panels_;
    SceneObject* root_ = nullptr;
};

}  // namespace

// Meant to be called once per scene, since a second call would double the panels, the sounds and
// the object names. A way with no rows still gets the shared panels and the sounds.
void buildRoadEvents(platform::Scene& scene, const RoadProfile& road, const routes::Route& route,
                     SceneObject& canvas, FinishScript& finish) {
    Builder b(scene, road, canvas, finish);
    for (const RoadEventSpot& s : kRoadEvents)
        if (s.way == route.way) b.place(s);
    b.sounds();
}

}  // namespace content
