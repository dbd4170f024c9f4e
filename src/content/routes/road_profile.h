#pragma once

#include <optional>
#include <vector>

#include "platform/math.h"

namespace content {

// Where a coastal road crosses the water: the road stops at the near pier's edge and goes on
// from the far pier's edge; the ship lies between them.
struct FerrySite {
    float pierEnd = 0;       // x where the near pier ends and the water begins
    float farPierStart = 0;  // x where the far pier begins
    float level = 0;         // road height over the whole crossing: pier tops and the deck
    float waterLevel = 0;
};

// The shape of one route's road: heights sampled every `dx` units from `x0`, flat where the
// vehicle starts, around the ferry and through the destination's outskirts.
struct RoadProfile {
    int way = 0;
    float x0 = 0;
    float dx = 2;
    std::vector<float> y;
    float spawnX = 0;
    float finishX = 0;  // distance x 3.807 right of the spawn
    float endX = 0;     // the barrier at the end of the road
    std::optional<FerrySite> ferry;

    float xAt(size_t i) const { return x0 + dx * float(i); }
    // Linear between the samples, held flat beyond the ends.
    float heightAt(float x) const;
    // The driving surface: one polyline, or two with the water between them.
    std::vector<std::vector<platform::Vec2>> surfaces() const;
};

inline constexpr platform::Vec3 kSpawn{3.42f, 0.77f, 0};
inline constexpr float kMaxRoadSlopeDegrees = 8.0f;
// The water between the piers: the ship's length plus the distance it sails.
inline constexpr float kFerryShipLength = 32.0f;
inline constexpr float kFerryCrossing = 40.0f;

// The kilometre at which a coastal road reaches the water, for the roads that cross it.
std::optional<float> ferryKm(int way);

// The road of route scene `way` (1 to 28). The same index always gives the same road.
RoadProfile makeRoadProfile(int way);

}  // namespace content
