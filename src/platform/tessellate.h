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

// A vertical strip of a polygon between x0 and x1 (x0 < x1): its lower and upper edges are the
// straight lines from (x0, lo0) to (x1, lo1) and from (x0, hi0) to (x1, hi1), lo below hi.
struct Slab {
    float x0, x1;
    float lo0, hi0;
    float lo1, hi1;
};

// Cuts a polygon that every vertical line crosses at most once (x-monotone: terrain, hills,
// bands, convex shapes) into strips between its vertices' x, left to right, into `out`
// (cleared). Strips have tight bounding boxes, unlike fans. False (and `out` empty) when the
// polygon is not x-monotone or has fewer than three points.
bool xMonotoneSlabs(const std::vector<Vec2>& points, std::vector<Slab>& out);

// A stroke of the given width centred on a path, as a list of triangles (three points each),
// appended to `out`. Corners are mitred, or bevelled where a mitre would reach too far.
void strokePath(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& out);

}  // namespace platform
