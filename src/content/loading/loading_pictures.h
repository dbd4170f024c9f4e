#pragma once

#include "platform/draw.h"
#include "platform/math.h"

// The loading screen's pictures: trucks on the roads of the country at different hours and in
// different seasons. Each picture is 2:1, drawn in its 0..1 box (y down).
namespace content::loading {

inline constexpr int kPictureCount = 15;
inline constexpr float kAspect = 2.0f;

struct Picture {
    platform::Drawing scene;  // the sky, the land and the road
    int carnumber;            // the vehicle on the road
    platform::Vec2 truckAt;   // the vehicle's box: left and top, in the picture's 0..1 box
    float truckSize;          // the box's side as a part of the picture's height
    platform::Drawing over;   // what lies over the vehicle: the dark of night, lamps, weather
    const char* tip;          // a line of advice under the picture
};

// Picture n, 1 to 15; with a car number, that vehicle stands on its road instead of its own.
Picture picture(int n, int carnumber = 0);

}  // namespace content::loading
