// A far backdrop planet drifting under a control of the head-up display fades out, and comes
// back once it has drifted clear.
#include "LevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/Background.h"
#include "game/components/KeepClearOfButtons.h"

namespace rk::game::testlevel {
namespace {

class BackdropClearOfButtonsTest : public LevelFixture {
 protected:
  // Moves the parallax backdrop so that its centre lies under the given screen point.
  void PutUnder(SceneObject& backdrop, Vec2 screen) {
    SceneObject* camObject = g().scene().FindWithTag("MainCamera");
    ASSERT_NE(camObject, nullptr);
    const Vec2 world = camObject->Get<Camera>()->Projection().ScreenToWorld(screen);
    Background& b = *backdrop.Get<Background>();
    const Vec3 now = backdrop.transform().position();
    b.startPosition = b.startPosition + Vec3(world.x - now.x, world.y - now.y, 0.0f);
  }
  Vec2 ScreenCentre(const std::string& element) {
    SceneObject* o = El(element);
    return Canvas::Of(*o)->Projection().WorldToScreen(o->transform().position().xy());
  }
};

TEST_F(BackdropClearOfButtonsTest, APlanetUnderAButtonFadesOutAndBackWhenClear) {
  LoadAndPlay("A02");
  SceneObject* earth = g().scene().Find("BackdropEarth");
  ASSERT_NE(earth, nullptr);
  auto* keep = earth->Get<KeepClearOfButtons>();
  ASSERT_NE(keep, nullptr);
  const SpriteRenderer* disc = earth->FindInChildren<SpriteRenderer>();
  ASSERT_NE(disc, nullptr);
  const float alpha = 1.0f;  // the template's colour is opaque

  for (const char* control : {"PauseButton", "PrimaryShootButton", "Joystick"}) {
    SCOPED_TRACE(control);
    PutUnder(*earth, ScreenCentre(control));
    g().RunFor(0.2f);
    EXPECT_TRUE(keep->OverControl());
    EXPECT_LT(keep->shown, 1.0f) << "fading";
    g().RunFor(0.5f);
    EXPECT_NEAR(disc->color.a, 0.0f, 1e-4f) << "gone while under the control";
    // The middle of the view, far from every control: the planet returns as it was.
    PutUnder(*earth, {640.0f, 320.0f});
    g().RunFor(0.7f);
    EXPECT_FALSE(keep->OverControl());
    EXPECT_NEAR(keep->shown, 1.0f, 1e-4f);
    EXPECT_NEAR(disc->color.a, alpha, 1e-4f);
  }
}

}  // namespace
}  // namespace rk::game::testlevel
