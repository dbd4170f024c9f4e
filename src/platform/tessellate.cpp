#include "platform/tessellate.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Cross products in double: terrain coordinates run to thousands of units, and the ear test must
// see the sign of nearly collinear turns correctly.
double cross(Vec2 a, Vec2 b, Vec2 c) {
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

bool samePoint(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }

// The path's points without consecutive repeats (or, when closed, a repeated closing point).
std::vector<int> cleanRing(const std::vector<Vec2>& points, bool closed) {
    std::vector<int> ring;
    ring.reserve(points.size());
    for (int i = 0; i < int(points.size()); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) continue;
        if (!ring.empty() && samePoint(points[ring.back()], points[i])) continue;
        ring.push_back(i);
    }
    while (closed && ring.size() > 1 && samePoint(points[ring.front()], points[ring.back()]))
        ring.pop_back();
    return ring;
}

double ringArea2(const std::vector<Vec2>& p, const std::vector<int>& ring) {
    double sum = 0;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += double(p[ring[j]].x) * p[ring[i]].y - double(p[ring[i]].x) * p[ring[j]].y;
    return sum;
}

// Inclusive of the edges: a reflex vertex touching a candidate ear keeps it from being cut.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double eps) {
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

}  // namespace

float signedArea2(const std::vector<Vec2>& points) {
    double sum = 0;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        sum += double(points[j].x) * points[i].y - double(points[i].x) * points[j].y;
    return float(sum);
}

namespace {

// The ring to cut: cleaned, counter-clockwise, with the tolerance that scales with its size;
// empty for a polygon of no area.
std::vector<int> orientedRing(const std::vector<Vec2>& points, double& eps) {
    std::vector<int> ring = cleanRing(points, true);
    if (ring.size() < 3) return {};
    float minX = points[ring[0]].x, maxX = minX, minY = points[ring[0]].y, maxY = minY;
    for (int i : ring) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    double extent = std::max(double(maxX) - minX, double(maxY) - minY);
    eps = extent * extent * 1e-12;

    double area = ringArea2(points, ring);
    if (std::abs(area) <= eps) return {};
    if (area < 0) std::reverse(ring.begin(), ring.end());  // work counter-clockwise
    return ring;
}

// Ear clipping over a counter-clockwise ring: the ring as a linked list of corners, which of
// them are reflex, and the reflex corners a candidate ear is checked against.
class EarClipper {
public:
    EarClipper(const std::vector<Vec2>& points, const std::vector<int>& ring, double eps)
        : points_(points),
          ring_(ring),
          eps_(eps),
          m_(int(ring.size())),
          prev_(m_),
          next_(m_),
          reflex_(m_),
          removed_(m_, 0) {
        for (int k = 0; k < m_; ++k) {
            prev_[k] = (k + m_ - 1) % m_;
            next_[k] = (k + 1) % m_;
        }
        for (int k = 0; k < m_; ++k) {
            updateReflex(k);
            if (reflex_[k]) reflexList_.push_back(k);
        }
    }

    std::vector<int> run() {
        out_.reserve(size_t(m_ - 2) * 3);
        int remaining = m_;
        int k = 0;
        int misses = 0;
        int clippedSinceCompact = 0;
        while (remaining > 3) {
            if (std::abs(turn(k)) <= eps_) {
                // A collinear point or a zero-width spike: dropping it changes no area.
                int n = next_[k];
                unlink(k);
                --remaining;
                k = n;
                misses = 0;
            } else if (isEar(k)) {
                cut(k);
                int n = next_[k];
                unlink(k);
                --remaining;
                k = n;
                misses = 0;
                // Clipping only ever turns reflex vertices convex; drop those from the list now
                // and then so that long terrain strips stay fast.
                if (++clippedSinceCompact >= 32) {
                    std::erase_if(reflexList_, [&](int r) { return removed_[r] || !reflex_[r]; });
                    clippedSinceCompact = 0;
                }
            } else if (++misses > remaining) {
                k = forcedCut(k, remaining);
                --remaining;
                misses = 0;
                listReflex(k, remaining);
            } else {
                k = next_[k];
            }
        }
        if (turn(k) > eps_) cut(k);
        return std::move(out_);
    }

private:
    Vec2 at(int k) const { return points_[ring_[k]]; }
    // The turn at corner k between its neighbours: positive where the ring bends left.
    double turn(int k) const { return cross(at(prev_[k]), at(k), at(next_[k])); }
    void updateReflex(int k) { reflex_[k] = turn(k) <= eps_; }
    void cut(int k) { out_.insert(out_.end(), {ring_[prev_[k]], ring_[k], ring_[next_[k]]}); }

    void unlink(int k) {
        removed_[k] = 1;
        next_[prev_[k]] = next_[k];
        prev_[next_[k]] = prev_[k];
        updateReflex(prev_[k]);
        updateReflex(next_[k]);
    }

    bool isEar(int k) const {
        int a = prev_[k], c = next_[k];
        if (cross(at(a), at(k), at(c)) <= eps_) return false;
        Vec2 pa = at(a), pb = at(k), pc = at(c);
        float bx0 = std::min({pa.x, pb.x, pc.x}), bx1 = std::max({pa.x, pb.x, pc.x});
        float by0 = std::min({pa.y, pb.y, pc.y}), by1 = std::max({pa.y, pb.y, pc.y});
        for (int r : reflexList_) {
            if (removed_[r] || !reflex_[r] || r == a || r == k || r == c) continue;
            Vec2 p = at(r);
            if (p.x < bx0 || p.x > bx1 || p.y < by0 || p.y > by1) continue;
            // A vertex repeated at a corner of the ear (a polygon touching itself) does not block.
            if (samePoint(p, pa) || samePoint(p, pb) || samePoint(p, pc)) continue;
            if (insideTriangle(p, pa, pb, pc, eps_)) return false;
        }
        return true;
    }

    // No ear in a full turn: the polygon crosses itself or rounding got in the way. Cuts the most
    // convex corner anyway, so that the loop always ends; returns the corner to go on from.
    int forcedCut(int k, int remaining) {
        int best = -1;
        double bestTurn = 0;
        int j = k;
        for (int step = 0; step < remaining; ++step, j = next_[j]) {
            double t = turn(j);
            if (t > bestTurn) {
                bestTurn = t;
                best = j;
            }
        }
        if (best >= 0) {
            cut(best);
            k = next_[best];
            unlink(best);
        } else {
            int n = next_[k];
            unlink(k);
            k = n;
        }
        return k;
    }

    // A forced cut can turn a convex neighbour reflex: lists the reflex corners afresh.
    void listReflex(int k, int remaining) {
        reflexList_.clear();
        for (int j = k, step = 0; step < remaining; ++step, j = next_[j])
            if (reflex_[j]) reflexList_.push_back(j);
    }

    const std::vector<Vec2>& points_;
    const std::vector<int>& ring_;
    const double eps_;
    const int m_;
    std::vector<int> prev_, next_;
    std::vector<char> reflex_, removed_;
    std::vector<int> reflexList_;
    std::vector<int> out_;
};

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& points) {
    double eps = 0;
    const std::vector<int> ring = orientedRing(points, eps);
    if (ring.empty()) return {};
    const int m = int(ring.size());
    auto at = [&](int k) { return points[ring[k]]; };

    // Convex polygons (most shapes) are a fan.
    bool convex = true;
    for (int k = 0; k < m && convex; ++k)
        convex = cross(at((k + m - 1) % m), at(k), at((k + 1) % m)) >= -eps;
    if (convex) {
        std::vector<int> out;
        out.reserve(size_t(m - 2) * 3);
        for (int k = 1; k + 1 < m; ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
        return out;
    }
    return EarClipper(points, ring, eps).run();
}

bool xMonotoneSlabs(const std::vector<Vec2>& points, std::vector<Slab>& out) {
    out.clear();
    const int n = int(points.size());
    if (n < 3) return false;
    int left = 0, right = 0;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        if (points[i].x < points[left].x) left = i;
        if (points[i].x > points[right].x) right = i;
    }
    if (!(points[right].x > points[left].x)) return false;
    // The two chains from the leftmost to the rightmost point, each with x never decreasing.
    auto chain = [&](int step, std::vector<int>& c) {
        c.clear();
        for (int i = left;; i = (i + step + n) % n) {
            if (!c.empty() && points[i].x < points[c.back()].x) return false;
            c.push_back(i);
            if (i == right) return true;
        }
    };
    thread_local std::vector<int> a, b;
    if (!chain(1, a) || !chain(-1, b)) return false;
    auto yAt = [&](const std::vector<int>& c, size_t k, float x) {
        Vec2 p = points[c[k]], q = points[c[k + 1]];
        float t = (x - p.x) / (q.x - p.x);
        return p.y + (q.y - p.y) * t;
    };
    size_t i = 0, j = 0;
    float x = points[left].x;
    while (true) {
        while (i + 1 < a.size() && points[a[i + 1]].x <= x) ++i;
        while (j + 1 < b.size() && points[b[j + 1]].x <= x) ++j;
        if (i + 1 >= a.size() || j + 1 >= b.size()) break;
        float next = std::min(points[a[i + 1]].x, points[b[j + 1]].x);
        float ya0 = yAt(a, i, x), ya1 = yAt(a, i, next);
        float yb0 = yAt(b, j, x), yb1 = yAt(b, j, next);
        // Chains that cross (a polygon crossing itself) give their envelope.
        out.push_back({x, next, std::min(ya0, yb0), std::max(ya0, yb0), std::min(ya1, yb1),
                       std::max(ya1, yb1)});
        x = next;
    }
    return !out.empty();
}

void strokePath(const std::vector<Vec2>& points, float width, bool closed, std::vector<Vec2>& out) {
    if (!(width > 0)) return;
    std::vector<int> ring = cleanRing(points, closed);
    if (ring.size() < 2) return;
    if (ring.size() < 3) closed = false;
    const int n = int(ring.size());
    const int segments = closed ? n : n - 1;
    const float hw = width * 0.5f;
    // A mitre longer than this many half-widths becomes a bevel.
    constexpr float kMitreLimit = 3.0f;

    std::vector<Vec2> normal(segments);
    for (int s = 0; s < segments; ++s) {
        Vec2 d = (points[ring[(s + 1) % n]] - points[ring[s]]).normalized();
        normal[s] = {-d.y, d.x};
    }
    // Offsets at each vertex for the segment arriving there and the one leaving it.
    std::vector<Vec2> arriveOffset(n), leaveOffset(n);
    for (int i = 0; i < n; ++i) {
        bool hasIn = closed || i > 0;
        bool hasOut = closed || i < n - 1;
        Vec2 nIn = hasIn ? normal[(i + segments - 1) % segments] : Vec2{};
        Vec2 nOut = hasOut ? normal[i % segments] : Vec2{};
        if (!hasIn) {
            leaveOffset[i] = nOut * hw;
            continue;
        }
        if (!hasOut) {
            arriveOffset[i] = nIn * hw;
            continue;
        }
        Vec2 sum = nIn + nOut;
        float len = sum.length();
        Vec2 mitre = len > 1e-6f ? sum / len : Vec2{};
        float cosHalf = mitre.x * nIn.x + mitre.y * nIn.y;
        Vec2 p = points[ring[i]];
        if (len > 1e-6f && cosHalf * kMitreLimit >= 1.0f) {
            arriveOffset[i] = leaveOffset[i] = mitre * (hw / cosHalf);
        } else {
            arriveOffset[i] = nIn * hw;
            leaveOffset[i] = nOut * hw;
            // Fill the gap on the outer side of the turn.
            float turn = nIn.x * nOut.y - nIn.y * nOut.x;
            float side = turn > 0 ? -1.0f : 1.0f;
            out.insert(out.end(), {p, p + nIn * (hw * side), p + nOut * (hw * side)});
        }
    }
    for (int s = 0; s < segments; ++s) {
        int i = s, j = (s + 1) % n;
        Vec2 a = points[ring[i]], b = points[ring[j]];
        Vec2 aL = a + leaveOffset[i], aR = a - leaveOffset[i];
        Vec2 bL = b + arriveOffset[j], bR = b - arriveOffset[j];
        out.insert(out.end(), {aL, bL, bR, aL, bR, aR});
    }
}

}  // namespace platform
