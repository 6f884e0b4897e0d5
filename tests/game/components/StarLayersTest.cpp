// The star layers of the level scenes: each covers the widest camera view wherever the
// rocket can fly between the level's borders, and far layers follow the rocket more
// closely than near ones.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/Background.h"
#include "game/level/LevelFixture.h"

namespace rk::game::testlevel {
namespace {

struct Box {
  Vec2 lo, hi;
  bool Contains(Vec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
};

class StarLayersTest : public LevelFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // World bounds of a layer's tiles as loaded (before any parallax shift), widened by the
  // narrow star-free margin each tile keeps along its edges.
  std::vector<Box> Tiles(SceneObject& layer) {
    std::vector<Box> boxes;
    SpriteLibrary& sprites = game().Service<RenderSystem>()->sprites();
    for (SpriteRenderer* tile : layer.FindAllInChildren<SpriteRenderer>()) {
      EXPECT_NE(sprites.Get(tile->sprite.name), nullptr) << tile->sprite.name;
      tile->ResolveAssets(sprites);
      Box b;
      tile->WorldBounds(&b.lo, &b.hi);
      b.lo = b.lo - Vec2{1, 1};
      b.hi = b.hi + Vec2{1, 1};
      boxes.push_back(b);
    }
    return boxes;
  }
};

TEST_P(StarLayersTest, LayersCoverTheViewAnywhereInTheLevel) {
  Load(GetParam());
  SceneObject* rocket = g().Find("Rocket");
  ASSERT_NE(rocket, nullptr);
  const Vec3 start = rocket->transform().position();
  // The rocket's reach: the border strips' centre lines.
  const float left = g().Find("BorderLeft")->transform().position().x;
  const float right = g().Find("BorderRight")->transform().position().x;
  const float bottom = g().Find("BorderBottom")->transform().position().y;
  const float top = g().Find("BorderTop")->transform().position().y;
  // The widest view: zoomed out for speed with the look-ahead, on a 2:1 screen or wider.
  const Vec2 view{45, 25};
  float lastFactor = 1.0f;
  for (const char* name : {"StarsFar", "StarsMid", "StarsNear"}) {
    SCOPED_TRACE(name);
    SceneObject* layer = g().Find(name);
    ASSERT_NE(layer, nullptr);
    Background* parallax = layer->Get<Background>();
    ASSERT_NE(parallax, nullptr);
    EXPECT_LT(parallax->floatFactor, lastFactor);  // nearer layers move more on screen
    EXPECT_GT(parallax->floatFactor, 0.0f);
    lastFactor = parallax->floatFactor;
    const std::vector<Box> tiles = Tiles(*layer);
    ASSERT_FALSE(tiles.empty());
    int gaps = 0;
    for (float px : {left, 0.5f * (left + right), right}) {
      for (float py : {bottom, start.y, 0.5f * (bottom + top), top}) {
        // Where the layer is when the rocket is at (px, py).
        const Vec2 shift{(px - start.x) * parallax->floatFactor,
                         (py - start.y) * parallax->floatFactor};
        for (float dx = -view.x; dx <= view.x; dx += view.x / 4) {
          for (float dy = -view.y; dy <= view.y; dy += view.y / 4) {
            const Vec2 q{px + dx - shift.x, py + dy - shift.y};
            bool covered = false;
            for (const Box& b : tiles) covered = covered || b.Contains(q);
            gaps += covered ? 0 : 1;
          }
        }
      }
    }
    EXPECT_EQ(gaps, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StarLayersTest,
                         ::testing::Values("A01", "A02", "A03", "B01", "B04", "B06", "B07"));

}  // namespace
}  // namespace rk::game::testlevel
