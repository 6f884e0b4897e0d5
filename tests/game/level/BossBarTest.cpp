// The boss health bar of the HUD: shown while a marked boss lives, following its health,
// hidden without one; and placed clear of the header, the pause button and the radar on
// narrow, standard and wide displays.
#include <functional>

#include "LevelFixture.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "game/combat/BossHealthBar.h"
#include "game/level/BossBarDisplay.h"

namespace rk::game::testlevel {
namespace {

// Both helpers look elements up on the current level's canvas, so a test must load a scene before
// calling them.
class BossBarTest : public LevelFixture {
 protected:
  BossBarDisplay& Bar() { return *El("BossBar")->Get<BossBarDisplay>(); }
  // The union of the drawn bounds of an element and its children.
  bool Bounds(const std::string& name, Vec2* lo, Vec2* hi) {
    SceneObject* o = El(name);
    if (o == nullptr) return false;
    // Tells the first box from later ones: lo and hi are pure outputs, not read before a box has
    // been stored, and stay untouched when the result is false. Boxes (0,0)-(2,1) and (1,-1)-(3,0)
    // give (0,-1)-(3,1).
    bool any = false;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(SceneObject&)> walk = [&](SceneObject& s) {
      for (const auto& c : s.components()) {
        auto* r = ComponentCast<Renderable>(c.get());
        Vec2 a, b;
        if (r == nullptr || !r->WorldBounds(&a, &b)) continue;
        *lo = any ? Vec2{std::min(lo->x, a.x), std::min(lo->y, a.y)} : a;
        *hi = any ? Vec2{std::max(hi->x, b.x), std::max(hi->y, b.y)} : b;
        any = true;
      }
      for (SceneObject* child : s.Children()) walk(*child);
    };
    walk(*o);
    return any;
  }
};

TEST_F(BossBarTest, TheBarFollowsTheBossAndGoesWithIt) {
  LoadAndPlay("showcase-bosses");
  g().Step(2);
  ASSERT_TRUE(Bar().Visible());
  ASSERT_NE(Bar().Shown(), nullptr);
  EXPECT_EQ(TextOf("BossBarText"), "Brain  100 %");
  Health& brain = *Bar().Shown()->BossHealth();
  // Damage is a share of maxHealth, so the expected 75 % holds whatever the boss's health is.
  brain.AdjustHealth(-brain.maxHealth * 0.25f, nullptr, true);
  g().Step(2);
  EXPECT_EQ(TextOf("BossBarText"), "Brain  75 %");
  EXPECT_NEAR(El("BossBarFill")->Get<Image>()->fillAmount, brain.percentageHealth, 1e-4);
  brain.AdjustHealth(-999.0f, nullptr, true);
  g().RunFor(1.0f);
  EXPECT_FALSE(Bar().Visible());
  // Hidden looks for the x position -9999, so this checks that the bar was also moved away, not
  // just that it reports itself invisible.
  EXPECT_TRUE(Hidden("BossBar"));
}

TEST_F(BossBarTest, ALevelWithoutABossShowsNoBar) {
  LoadAndPlay("A02");
  EXPECT_FALSE(Bar().Visible());
  EXPECT_TRUE(Hidden("BossBar"));
}

TEST_F(BossBarTest, TheBossTemplatesAreMarked) {
  LoadAndPlay("showcase-creatures");
  g().Step(2);
  ASSERT_NE(Bar().Shown(), nullptr);
  EXPECT_EQ(Bar().Shown()->Title(), "Globule Mother");
  for (const char* t : {"BossGlobuleMother", "BossSnakeHead", "Brain"}) {
    SceneObject* boss =
        g().scene().Instantiate(*game().scenes().Template(t).get(), {0.0f, 500.0f, 0.0f}, 0.0f);
    ASSERT_NE(boss, nullptr) << t;
    EXPECT_NE(boss->Get<BossHealthBar>(), nullptr) << t;
    EXPECT_NE(boss->Get<Health>(), nullptr) << t;
  }
}

TEST_F(BossBarTest, TheBarStaysClearOfTheHeaderPauseButtonAndRadar) {
  for (const Vec2 screen : {Vec2{1280, 640}, Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1600, 640}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    // Replaces the game that SetUp or the previous pass built, so the level must be loaded again
    // and no pointer may be kept across passes.
    Make(screen);
    LoadAndPlay("showcase-bosses");
    g().Step(2);
    ASSERT_TRUE(Bar().Visible());
    Vec2 bar0, bar1;
    ASSERT_TRUE(Bounds("BossBarBack", &bar0, &bar1));
    for (const char* other :
         {"HeaderPanel", "HeaderCircle", "LiveTimeText", "PauseButton", "Radar"}) {
      Vec2 o0, o1;
      ASSERT_TRUE(Bounds(other, &o0, &o1)) << other;
      // Boxes are apart as soon as one axis separates them, and touching edges count as apart: a
      // bar ending at x = 4 beside an element starting at x = 4 passes.
      const bool apart = bar1.x <= o0.x || o1.x <= bar0.x || bar1.y <= o0.y || o1.y <= bar0.y;
      EXPECT_TRUE(apart) << other;
    }
    // Inside the view, and readable: at least 28 reference units of text.
    Canvas* canvas = Canvas::Of(*El("BossBar"));
    EXPECT_TRUE(canvas->Projection().Overlaps(bar0, bar1));
    EXPECT_GE(El("BossBarText")->Get<Text>()->fontSize, 28);
  }
}

}  // namespace
}  // namespace rk::game::testlevel
