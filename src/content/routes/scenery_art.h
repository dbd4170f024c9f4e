#pragma once

#include <functional>

#include "content/routes/landscape.h"
#include "platform/draw.h"
#include "platform/random.h"

// Flat vector drawings of the roadside, in world units with y up and the base at the given
// point. Every shape carries a thin dark outline.
namespace content::art {

using platform::Color;
using platform::Drawing;
using platform::Random;
using platform::Vec2;

enum class Prop {
    Birch,
    Pine,
    Spruce,
    SnowSpruce,
    Oak,
    DeadTree,
    Bush,
    DryBush,
    Rock,
    Boulder,
    Reeds,
    House,
    PanelBlock,
    Pole,
    Haystack,
    Fence,
    Billboard,
    Ruin,
    Cabin,
};

// One prop standing at `base`, `scale` times its usual size; returns how wide it is.
float prop(Drawing& d, Prop kind, Vec2 base, float scale, Random& rng, const Landscape& l);
// A sagging wire between two points.
void wire(Drawing& d, Vec2 a, Vec2 b, float sag, Color color);

// The props a landscape grows, with their weights, drawn one at a time.
Prop pickProp(Biome biome, Random& rng);
// Whether the landscape strings power lines along the road.
bool hasPowerLine(Biome biome);

// A band of backdrop from x0 to x1: its top at baseline(x) + the landscape's shape for the
// layer (0 the far range, 1 the hills, 2 the nearest line of woods or fields), reaching far down.
void backdrop(Drawing& d, int layer, float x0, float x1,
              const std::function<float(float)>& baseline, Random& rng, const Landscape& l);
// A cloud centred at the origin, about `size` wide.
Drawing cloud(float size, Random& rng, Color color);
// A small bird in flight, wings up or down.
Drawing bird(float size, bool wingsUp, Color color);

// Outline colour shared by every drawing.
inline constexpr Color kInk = Color::hex(0x1A1A1E, 200);
inline constexpr float kInkWidth = 0.035f;

}  // namespace content::art
