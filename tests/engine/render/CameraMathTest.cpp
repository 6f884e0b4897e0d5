/*
 * Checks the conversions between world units, viewport fractions and screen pixels for an
 * orthographic camera. Points are sent to the screen and back on several window shapes, and fixed
 * corners pin down the scale and the direction of the axes.
 */
#include <gtest/gtest.h>

#include "engine/render/OrthoProjection.h"

namespace rk {
namespace {

struct ScreenCase {
  float w, h;
  ViewportRect viewport;
};

TEST(CameraMathTest, ScreenWorldRoundTripsOnManyAspects) {
  const ScreenCase cases[] = {{1280, 640, {}},
                              {1920, 1080, {}},
                              {1080, 1920, {}},
                              {800, 600, {}},
                              {2400, 1080, {}},
                              {3840, 1600, {}},
                              {1000, 1000, {0.25f, 0.5f, 0.5f, 0.5f}}};
  for (const ScreenCase& c : cases) {
    OrthoProjection p{{3.5f, -2.0f}, 7.0f, c.w, c.h, c.viewport};
    // The set includes points outside the view, such as y = 13 where the top edge is at 5, so the
    // conversions must not clamp.
    for (Vec2 world : {Vec2{3.5f, -2.0f}, Vec2{10, 4}, Vec2{-20, 13}, Vec2{0.125f, -8.5f}}) {
      const Vec2 s = p.WorldToScreen(world);
      const Vec2 back = p.ScreenToWorld(s);
      EXPECT_NEAR(back.x, world.x, 1e-3) << c.w << "x" << c.h;
      EXPECT_NEAR(back.y, world.y, 1e-3) << c.w << "x" << c.h;
    }
    // The camera centre is the viewport centre; the top edge is `size` above it.
    const Vec2 mid = p.WorldToScreen({3.5f, -2.0f});
    EXPECT_NEAR(mid.x, (c.viewport.x + c.viewport.w / 2) * c.w, 1e-3);
    // The viewport is measured from the bottom and the screen from the top. In the last case the
    // centre is 1000 - (0.5 + 0.25) * 1000 = 250.
    EXPECT_NEAR(mid.y, c.h - (c.viewport.y + c.viewport.h / 2) * c.h, 1e-3);
    const Vec2 top = p.ViewportToWorld({0.5f, 1.0f});
    EXPECT_NEAR(top.y, -2.0f + 7.0f, 1e-4);
    const Vec2 right = p.ViewportToWorld({1.0f, 0.5f});
    EXPECT_NEAR(right.x - 3.5f, 7.0f * (c.w * c.viewport.w) / (c.h * c.viewport.h), 1e-3);
  }
}

TEST(CameraMathTest, ScreenYPointsDownAndPixelScaleFollowsHeight) {
  OrthoProjection p{{0, 0}, 5.0f, 1280, 640, {}};
  EXPECT_FLOAT_EQ(p.Aspect(), 2.0f);
  // 640 pixels cover twice the half height, so 640 / 10 = 64.
  EXPECT_FLOAT_EQ(p.PixelsPerUnit(), 64.0f);
  const Vec2 topLeft = p.ScreenToWorld({0, 0});
  EXPECT_FLOAT_EQ(topLeft.x, -10.0f);
  EXPECT_FLOAT_EQ(topLeft.y, 5.0f);
  const Vec2 bottomRight = p.ScreenToWorld({1280, 640});
  EXPECT_FLOAT_EQ(bottomRight.x, 10.0f);
  EXPECT_FLOAT_EQ(bottomRight.y, -5.0f);
  EXPECT_TRUE(p.Overlaps({9.5f, 4.5f}, {11, 6}));
  // The view ends at x = 10, so a box starting at 10.5 misses it, while the one above starts at
  // 9.5 and reaches in.
  EXPECT_FALSE(p.Overlaps({10.5f, 0}, {11, 1}));
}

}  // namespace
}  // namespace rk
