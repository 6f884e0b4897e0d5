/*
 * Plays clips on scene objects and checks what they change: fields and transforms through tracks,
 * component operations through events. Advance moves a clip by hand for exact values, while RunFor
 * lets scaled game time drive it through the loop.
 */
#include "engine/render/Animation.h"

#include <gtest/gtest.h>

#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/UiTestScene.h"

namespace rk {
namespace {

TEST(AnimationTest, TracksInterpolateFieldsAndTransformsAndEventsCallOperations) {
  TestGame g;
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& o = g.scene().CreateObject("Blob");
  auto& probe = o.AddComponent<testui::UiProbe>();
  auto& sprite = o.AddComponent<SpriteRenderer>();
  SceneObject& child = g.scene().CreateObject("Glow", &o);
  // Kept inactive until the clip is added, because enabling is what starts playback.
  o.SetActive(false);
  auto& anim = o.AddComponent<Animation>();
  AnimationClip clip;
  clip.name = "pulse";
  clip.length = 1.0f;
  clip.loop = true;
  // Red falls from 1 to 0 over 0.5 s, so at 0.25 s it is 0.5. The scale below grows from 1 to 3
  // over 1 s and is 1.5 at that moment.
  clip.tracks.push_back({"", "SpriteRenderer", "color", {{0, {1, 1, 1, 1}}, {0.5f, {0, 1, 1, 1}}}});
  clip.tracks.push_back({"Glow", "Transform", "localScale", {{0, {1, 1}}, {1, {3, 3}}}});
  clip.events.push_back({0.25f, "UiProbe", "Scroll", "7"});
  clip.events.push_back({0.75f, "", "Clicked", ""});
  anim.clips.push_back(clip);
  o.SetActive(true);  // plays on enable

  anim.Advance(0.25f);
  EXPECT_NEAR(sprite.color.r, 0.5f, 1e-4);
  EXPECT_NEAR(child.transform().localScale().x, 1.5f, 1e-4);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"Scroll 7"});

  // Game time drives it in the late pass: about 0.5 s more passes the second event.
  g.RunFor(0.52f);
  EXPECT_NEAR(anim.Time(), 0.77f, 0.02f);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Scroll 7", "Clicked"}));

  // A jump over a whole loop fires every event of each pass once.
  probe.calls.clear();
  // From about 0.77 s this runs to 1.77 s, past the events at 1.25 and 1.75, so "Scroll 7" comes
  // first again.
  anim.Advance(1.0f);
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"Scroll 7", "Clicked"}));

  // Stopped at time scale 0 (game time stands still).
  g.game().time().SetTimeScale(0);
  const float t = anim.Time();
  g.RunFor(0.5f);
  EXPECT_FLOAT_EQ(anim.Time(), t);
}

TEST(AnimationTest, OneShotClipEndsAndMissingClipsAreLogged) {
  TestGame g;
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  SceneObject& o = g.scene().CreateObject("Once");
  auto& anim = o.AddComponent<Animation>();
  anim.clips.push_back({"fade", 0.5f, false, {}, {}});
  anim.Play("fade");
  g.RunFor(1.0f);
  EXPECT_FALSE(anim.IsPlaying());
  // A clip that does not loop stops exactly at its length, although 1 s has gone by.
  EXPECT_FLOAT_EQ(anim.Time(), 0.5f);
  anim.Play("nope");
  EXPECT_TRUE(g.LogContains("Animation: no clip nope"));
}

}  // namespace
}  // namespace rk
