#include "content/routes/road_profile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/routes/landscape.h"
#include "platform/random.h"
#include "routes/route_table.h"

namespace content {
namespace {

// The generator keeps a margin below the limit that the road must never pass.
const float kSlopeLimit = std::tan(7.5f * platform::kDegToRad);
constexpr float kRoadStart = -40;     // the wall behind the spawn
constexpr float kSpawnFlatEnd = 30;   // flat ground for the vehicle to settle on
constexpr float kFlatFade = 30;       // hills fade in and out over this length
constexpr float kCityFlat = 50;       // flat outskirts before the finish
constexpr float kPastFinish = 70;     // road beyond the finish, to the barrier
constexpr float kPastBarrier = 30;    // ground beyond it, as far as the camera looks
constexpr float kFerryApproach = 60;  // flat quay before the water
constexpr float kFerryExit = 40;      // flat quay after it
constexpr float kPierHeight = 1.3f;   // pier tops above the water

//  way   km   (the coastal roads reach the water this far from their start)
constexpr struct {
    int way;
    float km;
} kFerries[] = {
    {17, 200},  // BLIZKIY -> PRIBREGHNIY: the last stretch crosses the bay
    {19, 60},   // PRIBREGHNIY -> BLIZKIY
    {20, 120},  // PRIBREGHNIY -> BRONTO
    {22, 350},  // BRONTO -> PRIBREGHNIY
};

struct Wave {
    float length, amplitude, phase;
};

struct FlatZone {
    float from, to;
};

float smoothstep(float t) {
    t = platform::clampf(t, 0, 1);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::optional<float> ferryKm(int way) {
    for (const auto& f : kFerries)
        if (f.way == way) return f.km;
    return std::nullopt;
}

float RoadProfile::heightAt(float x) const {
    if (y.empty()) return 0;
    float t = (x - x0) / dx;
    if (t <= 0) return y.front();
    auto i = size_t(t);
    if (i + 1 >= y.size()) return y.back();
    float f = t - float(i);
    return y[i] + (y[i + 1] - y[i]) * f;
}

std::vector<std::vector<platform::Vec2>> RoadProfile::surfaces() const {
    std::vector<std::vector<platform::Vec2>> out(1);
    for (size_t i = 0; i < y.size(); ++i) {
        float x = xAt(i);
        if (ferry && x >= ferry->pierEnd && x <= ferry->farPierStart) continue;
        if (ferry && x > ferry->farPierStart && out.size() == 1) {
            out[0].push_back({ferry->pierEnd, ferry->level});
            out.push_back({{ferry->farPierStart, ferry->level}});
        }
        out.back().push_back({x, y[i]});
    }
    return out;
}

RoadProfile makeRoadProfile(int way) {
    RoadProfile p;
    p.way = way;
    const routes::Route* route = routes::byIndex(way);
    float km = route ? float(route->rasstoyanie) : 10.0f;
    float hilliness = route ? landscapeFor(route->to).hilliness : 0.5f;

    p.x0 = kRoadStart;
    p.spawnX = kSpawn.x;
    p.finishX = kSpawn.x + km * routes::kUnitsPerKm;
    p.endX = p.finishX + kPastFinish;
    size_t n = size_t(std::ceil((p.endX + kPastBarrier - p.x0) / p.dx)) + 1;

    std::vector<FlatZone> flats = {{p.x0, kSpawnFlatEnd},
                                   {p.finishX - kCityFlat, p.endX + kPastBarrier + 1}};
    std::optional<float> ferryAt = ferryKm(way);
    float pierEnd = 0, farPier = 0;
    if (ferryAt) {
        pierEnd = kSpawn.x + *ferryAt * routes::kUnitsPerKm;
        farPier = pierEnd + kFerryShipLength + kFerryCrossing;
        flats.push_back({pierEnd - kFerryApproach, farPier + kFerryExit});
    }

    // Rolling hills: three waves of random length and phase, drawn from the route's own index so
    // that a road is the same on every run.
    platform::Random rng{uint64_t(way)};
    const Wave waves[] = {
        {rng.range(380.0f, 620.0f), 9.0f * hilliness, rng.range(0.0f, 2 * platform::kPi)},
        {rng.range(120.0f, 190.0f), 2.6f * hilliness, rng.range(0.0f, 2 * platform::kPi)},
        {rng.range(38.0f, 60.0f), 0.45f * hilliness, rng.range(0.0f, 2 * platform::kPi)},
    };
    auto hills = [&](float x) {
        float h = 0;
        for (const Wave& w : waves)
            h += w.amplitude * std::sin(2 * platform::kPi * x / w.length + w.phase);
        return h;
    };

    // Work on slopes: limited, smoothed (an average of limited slopes stays limited), faded to
    // zero on the flat stretches, then summed into heights.
    std::vector<float> slope(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        float s = (hills(p.xAt(i + 1)) - hills(p.xAt(i))) / p.dx;
        slope[i] = platform::clampf(s, -kSlopeLimit, kSlopeLimit);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> smooth(slope.size());
        for (size_t i = 0; i < slope.size(); ++i) {
            float sum = 0;
            int count = 0;
            for (int k = -2; k <= 2; ++k) {
                long j = long(i) + k;
                if (j < 0 || j >= long(slope.size())) continue;
                sum += slope[size_t(j)];
                ++count;
            }
            smooth[i] = sum / float(count);
        }
        slope.swap(smooth);
    }
    for (size_t i = 0; i < slope.size(); ++i) {
        float mid = p.xAt(i) + p.dx / 2;
        float weight = 1;
        for (const FlatZone& z : flats) {
            float outside = std::max(z.from - mid, mid - z.to);  // negative inside the zone
            weight = std::min(weight, smoothstep(outside / kFlatFade));
        }
        slope[i] *= weight;
    }
    p.y.assign(n, 0);
    for (size_t i = 1; i < n; ++i) p.y[i] = p.y[i - 1] + slope[i - 1] * p.dx;

    if (ferryAt) {
        FerrySite f;
        f.pierEnd = pierEnd;
        f.farPierStart = farPier;
        f.level = p.heightAt(pierEnd);
        f.waterLevel = f.level - kPierHeight;
        p.ferry = f;
    }
    return p;
}

}  // namespace content
