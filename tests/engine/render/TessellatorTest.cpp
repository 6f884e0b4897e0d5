#include "engine/render/Tessellator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteLibrary.h"

namespace rk {
namespace {

float MeshArea(const Mesh& m) {
  float a = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec2 p = m.points[static_cast<std::size_t>(m.indices[i])];
    const Vec2 q = m.points[static_cast<std::size_t>(m.indices[i + 1])];
    const Vec2 r = m.points[static_cast<std::size_t>(m.indices[i + 2])];
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
  }
  return a;
}

TEST(TessellatorTest, PolygonsCoverTheirAreaInEitherWinding) {
  // An L shape (concave) in both windings, and a convex square.
  std::vector<Vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  for (int pass = 0; pass < 2; ++pass) {
    Mesh m;
    Tessellator::Polygon(m, l, Color{1, 0, 0, 1});
    // Four triangles inside and a fringe strip of two per edge, which adds no area.
    EXPECT_EQ(m.TriangleCount(), 4 + 2 * 6);
    EXPECT_NEAR(MeshArea(m), 3.0f, 1e-5);
    std::reverse(l.begin(), l.end());
  }
  Mesh none;
  Tessellator::Polygon(none, std::vector<Vec2>{{0, 0}, {1, 1}}, Color{});
  EXPECT_TRUE(none.Empty());
}

TEST(TessellatorTest, CircleAndStrokeAreas) {
  Mesh c;
  Tessellator::Circle(c, {1, 1}, 2.0f, Color{}, 64);
  EXPECT_NEAR(MeshArea(c), 3.14159f * 4.0f, 0.05f);
  // A straight stroke of length 4 and width 0.5, colours and widths interpolated.
  Mesh s;
  const std::vector<Vec2> line = {{0, 0}, {2, 0}, {4, 0}};
  Tessellator::Stroke(s, line, false, 0.5f, 0.5f, Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  EXPECT_NEAR(MeshArea(s), 2.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.colors[5].r, 0.5f);  // the middle point (four vertices across) is halfway
  EXPECT_EQ(s.colors[4].a, 0.0f);        // its outer fringe vertex is transparent
  // A closed square outline of side 2 and width 0.2: ring area = 2.2^2 - 1.8^2.
  Mesh o;
  const std::vector<Vec2> sq = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Tessellator::Stroke(o, sq, true, 0.2f, 0.2f, Color{}, Color{});
  EXPECT_NEAR(MeshArea(o), 2.2f * 2.2f - 1.8f * 1.8f, 1e-3);
}

TEST(SpriteLibraryTest, BuildsPartsAndNamesBadData) {
  SpriteLibrary lib;
  lib.LoadJson(nlohmann::json::parse(R"({"ship": {"parts": [
      {"polygon": [[0, 1], [-1, -1], [1, -1]], "fill": "#FF000080", "outline": [1, 1, 1], "glow": 0.5},
      {"circle": [0, 0], "radius": 0.2, "segments": 8, "fill": [0, 1, 0, 1]}]}})"),
               "ships.json");
  const SpriteAsset* ship = lib.Get("ship");
  ASSERT_NE(ship, nullptr);
  // The halo: a quarter of the fill's alpha over the shape, fading to nothing at 1.5 times
  // its size about the centroid (which the bounds include).
  ASSERT_FALSE(ship->glow.Empty());
  EXPECT_NEAR(ship->glow.colors.front().a, 0.5f / 4, 1e-3);
  EXPECT_FLOAT_EQ(ship->glow.colors.back().a, 0.0f);
  EXPECT_NEAR(ship->min.y, -1.0f / 3 - 1.0f, 1e-3);
  // A sprite that asks for hard edges keeps only its core triangles (a hexagon: four).
  lib.LoadJson(nlohmann::json::parse(
                   R"({"dot": {"feather": false, "parts": [{"circle": [0, 0], "segments": 6}]}})"),
               "stars.json");
  EXPECT_EQ(lib.Get("dot")->mesh.TriangleCount(), 4);
  EXPECT_EQ(lib.Get("dot")->mesh.points.size(), 6u);
  ASSERT_NE(lib.Get("square"), nullptr);
  EXPECT_EQ(lib.Get("nothing"), nullptr);
  try {
    lib.LoadJson(
        nlohmann::json::parse(R"({"bad": {"parts": [{"circle": [0, 0], "fill": "red"}]}})"),
        "bad.json");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "bad.json: /bad/parts/0/fill: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or "
                 "[r, g, b, a])");
  }
}

}  // namespace
}  // namespace rk
