#pragma once

#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/math.h"

// What each vehicle model and trailer looks like and how it is built for the physics: one row
// per model, one per trailer, and the drawings made from them. All drawings are in the body's own
// axes, world units (metres) with y up, x forward, y = 0 where the unloaded wheels touch the road.
namespace content::vehicles {

using platform::Color;
using platform::Drawing;
using platform::Vec2;

// Silhouette families; the row's variant picks the member.
enum class Family {
    Van,         // Izh2715
    OffRoad,     // 0 Uaz (hard top), 1 Uazkomandos (open, roll bar)
    CabForward,  // Gazel3302
    Bonneted,    // 0 Gaz53, 1 Zil130, 2 Zil130b1 (tractor unit)
    CabOver,     // 0 VIS500, 1 VIS516, 2 VIS504, 3 VIS515 (tractor units)
    Bus,         // 0 climber452 ... 6 ikarus
    Service,     // AMOF15
};

struct ModelLook {
    std::string_view key;  // the model key of the catalog
    Family family;
    int variant;
    float rear, front;                      // body extents
    float frontAxle, rearAxle, tandemAxle;  // tandemAxle 0: none (a free-rolling third wheel)
    float wheelRadius;
    float roof;    // top of the body
    float mass;    // body without wheels, kg
    float torque;  // maximum torque of each driven wheel, N·m
    Color paint, second;
};

enum class TrailerKind { Drawbar, Semi };

enum class TrailerShape {
    Utility,         // car8: small open box
    Tent,            // car9: box with hoops under a tarp
    Platform,        // car10: flatbed with a headboard
    Slatted,         // car31: livestock slats
    Sideboard,       // car11: flatbed with wooden sideboards
    BoxVan,          // car12: box body with a half-raised shutter
    Lowboy,          // car13: gooseneck and drop deck
    Curtain,         // car18: curtain-sider
    TankFrame,       // car19: skeletal chassis with a tank container
    Hopper,          // car20: grain hopper
    CarCarrier,      // car21: two decks of cars
    Timber,          // car22: stakes and logs
    ContainerFrame,  // car23: skeletal chassis with a shipping container
};

struct TrailerLook {
    std::string_view item;  // dealership item
    TrailerKind kind;
    TrailerShape shape;
    float length;    // body length
    float drawbar;   // drawbar length (drawbar trailers)
    float axles[3];  // axle positions measured forward from the rear end
    int axleCount;
    float wheelRadius;
    float mass;  // body without wheels, kg
    Color paint, second;
};

const ModelLook* modelLook(std::string_view key);
const TrailerLook* trailerLook(std::string_view item);

// Where a trailer couples on the model: the tow hook at the rear, and the fifth wheel of a
// tractor unit (any model may pull a drawbar trailer; semi-trailers need the fifth wheel).
struct Hitch {
    Vec2 tow;
    Vec2 fifthWheel;
    bool hasFifthWheel;
};
Hitch hitchOf(const ModelLook& look);
// The coupling point of a trailer pulled by this model.
Vec2 couplingOf(const ModelLook& look, const TrailerLook& trailer);
// The coupling height a trailer card is drawn for.
float defaultCouplingHeight(const TrailerLook& trailer);

// The trailer in its own axes: the coupling point is at (0, couplingHeight); the body runs
// towards -x.
struct TrailerFrame {
    float front, rear;            // body extents
    float deck;                   // top of the load floor
    float frameBottom, frameTop;  // the heavy longitudinal frame
    float top;                    // highest point of the body (empty)
    std::vector<float> axles;     // x of each axle
    float couplingHeight;
};
TrailerFrame trailerFrame(const TrailerLook& look, float couplingHeight);

// The visible load: an object of its own, placed at `at` on its body.
struct CargoLook {
    Vec2 at;
    Drawing drawing;
    int order;  // relative to the body's drawing: -1 behind it (in a bed), +1 in front
};

// The body of a model, and its own load (a trailer, when there is one, carries the load instead).
Drawing bodyDrawing(const ModelLook& look);
CargoLook bodyCargo(const ModelLook& look);
Drawing trailerDrawing(const TrailerLook& look, const TrailerFrame& frame);
CargoLook trailerCargo(const TrailerLook& look, const TrailerFrame& frame);
// A wheel centred on its axle, with a rim and spokes that show it turning.
Drawing wheelDrawing(float radius, Color rim);
Color rimColor(Color paint);

// The extent of a drawing's shapes; false for an empty drawing.
bool drawingBounds(const Drawing& d, Vec2& lo, Vec2& hi);

}  // namespace content::vehicles
