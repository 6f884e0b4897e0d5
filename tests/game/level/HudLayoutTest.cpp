// The level's head-up display at every supported display shape: after the aspect
// adaptation, the header, radar, pause button, reverse indicator, joystick and the three
// weapon buttons all lie on the screen and no two of them overlap.
#include "LevelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace rk::game::testlevel {
namespace {

struct Box {
  std::string name;
  Vec2 lo, hi;  // screen pixels
};

class HudLayoutTest : public LevelFixture {
 protected:
  // The element's drawn bounds in screen pixels (the object's own Image or Joystick).
  bool ScreenBox(const std::string& name, Box* box) {
    SceneObject* o = El(name);
    if (o == nullptr) return false;
    Renderable* r = o->Get<Image>();
    if (r == nullptr) r = o->Get<Joystick>();
    Vec2 lo, hi;
    if (r == nullptr || !r->WorldBounds(&lo, &hi)) return false;
    const OrthoProjection& p = Canvas::Of(*o)->Projection();
    const Vec2 a = p.WorldToScreen(lo), b = p.WorldToScreen(hi);
    *box = Box{
        name, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    return true;
  }
};

TEST_F(HudLayoutTest, NoTwoElementsOverlapAtAnySupportedAspect) {
  const Vec2 screens[] = {{1280, 640}, {1440, 1080}, {1920, 1080}, {2340, 1080}, {2700, 1080}};
  for (const Vec2 screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    Make(screen);
    // Missiles and a special weapon, so that every button is on screen.
    Load("A01");
    g().Step(1);
    State().secondaryWeaponCurrent = 2;
    State().specialWeaponCurrent = 2;
    LoadAndPlay("A01");
    // The reverse indicator only shows while flying backwards: put it where it shows.
    El("ReverseR")->transform().SetLocalPosition(Screens().reversePosition);
    g().Step(1);
    std::vector<Box> boxes;
    for (const char* name : {"BlueBg", "RadarBg", "PauseButton", "ReverseR", "Joystick",
                             "PrimaryShootButton", "SecondaryShootButton", "SpecialWeaponButton"}) {
      Box b;
      ASSERT_TRUE(ScreenBox(name, &b)) << name;
      EXPECT_GE(b.lo.x, -0.5f) << name;
      EXPECT_GE(b.lo.y, -0.5f) << name;
      EXPECT_LE(b.hi.x, screen.x + 0.5f) << name;
      EXPECT_LE(b.hi.y, screen.y + 0.5f) << name;
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        const bool overlap =
            a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y;
        EXPECT_FALSE(overlap) << a.name << " (" << a.lo.x << "," << a.lo.y << ")-(" << a.hi.x << ","
                              << a.hi.y << ") overlaps " << b.name << " (" << b.lo.x << ","
                              << b.lo.y << ")-(" << b.hi.x << "," << b.hi.y << ")";
      }
    }
  }
}

}  // namespace
}  // namespace rk::game::testlevel
