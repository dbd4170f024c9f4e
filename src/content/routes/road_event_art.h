#pragma once

#include "content/routes/landscape.h"
#include "platform/draw.h"

// Drawings of the road events, in world units with y up and the base at the origin: the police
// post, its officer and signs, the cameras and radars, speed signs, the hitchhiker and his stop,
// the roadside fuel station and the money by the road. A few come in an interface version too
// (0..1 box, y down) for the panels that show them.
namespace content::art {

using platform::Color;
using platform::Drawing;
using platform::Vec2;

Drawing policeBooth();
Drawing policeOfficer();
Drawing stopSign();       // the red octagon: stop here for the inspection
Drawing goSign();         // the round blue sign: drive on
Drawing postAheadSign();  // the blue board before a post
Drawing speedCamera();    // a camera on a mast by the road
Drawing cameraIcon();     // interface: the camera flashing, for its fine notice
Drawing mobileRadar();    // a radar on a tripod
Drawing speedLimitSign(int limit);
Drawing endOfLimitSign(int limit);
Drawing stopLine();  // across the asphalt, from the surface down
Drawing hitchhiker(bool rude);
Drawing busStop();
Drawing leftSign();  // a hitchhiker's cardboard sign, left on the bench
Drawing roadsideFuelStation();
Drawing moneyBag();
Drawing banknote(float tilt);

// A world drawing that stands in the box lo..hi, fitted into an interface image's 0..1 box.
Drawing asIcon(const Drawing& world, Vec2 lo, Vec2 hi);

}  // namespace content::art
