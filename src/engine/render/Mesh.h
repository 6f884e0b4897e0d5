#pragma once
// Coloured triangles in some 2D space (a shape's local space or the world), with the
// anti-aliasing fringe of their edges.
#include <vector>

#include "engine/core/Math.h"

namespace rk {

// How a vertex of an edge moves when it is drawn, so that every edge fades out over about
// one screen pixel at any zoom: along `dir` (the local outward normal, lengthened by the
// mitre at corners) by `pixels` screen pixels. A stroke's vertices also carry `halfWidth`
// (its half width in local units): strokes thinner than a pixel are drawn one pixel wide
// with their alpha scaled down, as their coverage would be.
struct Feather {
  Vec2 dir;
  float pixels = 0;
  float halfWidth = 0;
};

struct Mesh {
  std::vector<Vec2> points;
  std::vector<Color> colors;
  std::vector<int> indices;       // triangles, three per
  std::vector<Feather> feathers;  // empty (nothing moves), or one per point

  int AddVertex(Vec2 p, Color c) {
    points.push_back(p);
    colors.push_back(c);
    if (!feathers.empty()) feathers.push_back(Feather{});
    return static_cast<int>(points.size()) - 1;
  }
  int AddVertex(Vec2 p, Color c, Feather f) {
    if (feathers.size() < points.size()) feathers.resize(points.size());
    points.push_back(p);
    colors.push_back(c);
    feathers.push_back(f);
    return static_cast<int>(points.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  void Append(const Mesh& other);
  // Removes the anti-aliasing fringe (its outer vertices and their triangles) and keeps hard
  // edges: for shapes that never need it (soft clouds, dense fields of tiny stars).
  void DropFringe();
  void Clear() {
    points.clear();
    colors.clear();
    indices.clear();
    feathers.clear();
  }
  bool Empty() const { return indices.empty(); }
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace rk
