#pragma once

#include <span>
#include <vector>

#include "content/routes/road_profile.h"
#include "platform/scene.h"
#include "routes/route_table.h"

class FinishScript;

// The road events of the route scenes: police posts, cameras, braking zones, radar spots,
// hitchhikers, roadside fuel stations and money, placed on each road by kilometre.
namespace content {

enum class RoadEvent {
    Post,         // a police post (naObjDPS)
    WarnedPost1,  // a post with a stop sign and a warning area before it (naObjDPS1)
    WarnedPost2,  // the same (naObjDPS2)
    WarnedPost3,  // the same (naObjDPS3)
    Patrol,       // a patrol at one of four places, 12 km apart from the km on (PatrulRnd)
    Camera40,     // a camera with its sign and the radar warning before it (ShtrafScript40)
    Camera60,
    Camera80,
    StopCamera,   // a stop line watched by a camera (ShtrafScript2)
    RadarOrSign,  // a mobile radar or only its sign, drawn each trip (RandomRadar)
    Zone,         // a stretch held to 40 (SpeedLimit), lengthKm long
    Hitchhiker,   // someone waiting, two trips in three (AvtostopRandom, Avtostop)
    FuelStation,  // a roadside fuel station (VizovAZS)
    Money,        // money by the road (Spinoff)
};

struct RoadEventSpot {
    int way;  // the route scene
    int km;   // where the event stands, km from the spawn
    RoadEvent event;
    int lengthKm = 0;  // zones only
};

// The whole placement table, by road and then by kilometre.
std::span<const RoadEventSpot> roadEvents();
std::vector<RoadEventSpot> roadEventsOn(int way);

// Puts the road's events into the scene, their panels on the route's canvas (with the fuel and
// service stations' panels that roadside help opens, and the way home through the finish's early
// return), and the two sounds they name ("Click audio", "Antiradarsound").
void buildRoadEvents(platform::Scene& scene, const RoadProfile& road, const routes::Route& route,
                     platform::SceneObject& canvas, FinishScript& finish);

}  // namespace content
