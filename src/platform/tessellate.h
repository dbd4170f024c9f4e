#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

// Twice the signed area of a closed polygon: positive when it winds counter-clockwise in a y-up
// frame (clockwise on a y-down screen).
float signedArea2(const std::vector<Vec2>& points);

// Splits a simple polygon (convex or not, either winding) into triangles by ear clipping. The
// result holds index triples into `points`, each counter-clockwise (y up). Repeated and collinear
// points are tolerated; a polygon that crosses itself still yields triangles (not necessarily a
// faithful cover) and never hangs.
std::vector<int> triangulate(const std::vector<Vec2>& points);

// A stroke of the given width centred on a path, as a list of triangles (three points each),
// appended to `out`. Corners are mitred, or bevelled where a mitre would reach too far.
void strokePath(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& out);

}  // namespace platform
