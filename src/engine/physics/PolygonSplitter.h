// Splits a simple polygon outline (any winding, convex or not) into convex pieces Box2D can
// use: at most b2_maxPolygonVertices corners each, no degenerate slivers.
#pragma once

#include <box2d/b2_math.h>

#include <vector>

namespace rk {

class PolygonSplitter {
 public:
  static std::vector<std::vector<b2Vec2>> Split(std::vector<b2Vec2> outline);
  // True when the outline (counter-clockwise) is strictly convex.
  static bool IsConvex(const std::vector<b2Vec2>& ccw);
  // Box2D accepts the polygon: 3..8 corners, no near-duplicate corners, non-zero area.
  static bool Usable(const std::vector<b2Vec2>& ccw);
};

}  // namespace rk
