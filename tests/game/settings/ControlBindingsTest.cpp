// The bindings table: a changed binding steers, thrusts and fires the rocket in a level and the
// old key stops working; two actions on one input are reported; the controls page binds the
// next key, clears and cancels, resets to the defaults, and the bindings reach the file.
#include "../level/LevelFixture.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "game/combat/ObjectShooter.h"
#include "game/level/ManageSettings.h"
#include "game/player/Push.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/ControlsSettingsPage.h"
#include "game/settings/SettingsFile.h"

namespace rk::game::testlevel {
namespace {

class ControlBindingsTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    bindings_ = &ControlBindings::Install(game());
  }
  size_t Action(const char* name) {
    const int i = bindings_->ActionIndex(name);
    EXPECT_GE(i, 0) << name;
    return static_cast<size_t>(i);
  }
  void Tap(const char* key) {
    g().Press(key);
    g().Step(1);
    g().Release(key);
    g().Step(1);
  }
  ControlBindings* bindings_ = nullptr;
};

TEST_F(ControlBindingsTest, AChangedBindingSteersThrustsAndFiresTheRocket) {
  LoadAndPlay("A02");  // on A01's pad the rocket sits on its launch stage
  Push* push = g().scene().FindWithTag("Player")->Get<Push>();
  ObjectShooter* gun = g().Get<ObjectShooter>("BulletShooter");
  ASSERT_NE(gun, nullptr);
  bindings_->Set(Action("SteerRight"), false, 0, "L");
  bindings_->Set(Action("SteerRight"), false, 1, "");
  bindings_->Set(Action("Thrust"), false, 0, "Left Ctrl");
  bindings_->Set(Action("Fire"), false, 0, "J");
  bindings_->Set(Action("Fire"), false, 1, "");

  g().Press("Right");
  g().Press("D");
  g().Press("Space");
  g().Press("Left Shift");
  g().Step(2);
  EXPECT_FLOAT_EQ(push->StickVector().x, 0.0f);
  EXPECT_FALSE(push->keyPressed);
  EXPECT_FALSE(gun->FireHeld());
  for (const char* k : {"Right", "D", "Space", "Left Shift"}) g().Release(k);

  const float heading = g().scene().FindWithTag("Player")->transform().rotation();
  g().Press("L");
  g().Press("Left Ctrl");
  g().Press("J");
  g().Step(1);
  EXPECT_FLOAT_EQ(push->StickVector().x, 1.0f);
  EXPECT_TRUE(push->keyPressed);
  EXPECT_TRUE(gun->FireHeld());
  g().RunFor(1.0f);
  // Steering right turns the nose clockwise (the rotation falls, wrapping below 0 to 360).
  const float turned = g().scene().FindWithTag("Player")->transform().rotation();
  float change = turned - heading;
  if (change > 180) change -= 360;
  if (change < -180) change += 360;
  EXPECT_LT(change, -20.0f);
}

TEST_F(ControlBindingsTest, PauseAndTheGamepadTriggerFollowTheirBindings) {
  LoadAndPlay("A01");
  bindings_->Set(Action("Pause"), false, 0, "P");
  Tap("Escape");
  EXPECT_TRUE(Screens().gameIsPlaying);
  EXPECT_GT(Scale(), 0.0f);
  Tap("P");
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  Tap("P");
  EXPECT_GT(Scale(), 0.0f);

  ObjectShooter* gun = g().Get<ObjectShooter>("BulletShooter");
  g().input().SetAxisSource("TriggerRight", "gamepad", 1.0f);
  g().Step(1);
  EXPECT_TRUE(gun->FireHeld());
  bindings_->Set(Action("Fire"), true, 0, "TriggerLeft");
  EXPECT_FALSE(gun->FireHeld());
  g().input().SetAxisSource("TriggerLeft", "gamepad", 0.9f);
  EXPECT_TRUE(gun->FireHeld());
}

TEST_F(ControlBindingsTest, TwoActionsOnOneInputAreReported) {
  EXPECT_TRUE(bindings_->Conflicts().empty());
  bindings_->Set(Action("Fire"), false, 1, "space");  // Thrust has Space
  bindings_->Set(Action("Pause"), true, 1, "Gamepad A");
  const std::vector<BindingConflict> conflicts = bindings_->Conflicts();
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0].input, "Gamepad A");
  EXPECT_EQ(conflicts[0].actions, (std::vector<std::string>{"Thrust", "Pause"}));
  EXPECT_EQ(conflicts[1].actions, (std::vector<std::string>{"Thrust", "Fire"}));
  // One action with the same input twice is no conflict.
  bindings_->ResetToDefaults();
  bindings_->Set(Action("Fire"), false, 1, "Left Shift");
  EXPECT_TRUE(bindings_->Conflicts().empty());
}

TEST_F(ControlBindingsTest, ThePageBindsClearsCancelsResetsAndSaves) {
  Load("Main Menu");
  g().Step(3);
  auto* panel = g().Get<ManageSettings>("SettingsPanel");
  auto* page = g().Get<ControlsSettingsPage>("SettingsPanel");
  panel->OpenSettings();
  const CanvasElements ui(*panel);
  auto label = [&](const char* slot) {
    return ui.Get(slot)->FindChild("Label")->Get<Text>()->text;
  };
  EXPECT_EQ(label("FireKey0"), "Left Shift");
  EXPECT_EQ(label("FirePad0"), "Right trigger");

  page->Listen("Fire/Key0");
  EXPECT_EQ(label("FireKey0"), "...");
  EXPECT_TRUE(g().Get<FocusGroup>("SettingsPanel")->cancelButton.empty());
  Tap("Gamepad B");  // not a key: the keyboard slot keeps waiting
  EXPECT_TRUE(page->Listening());
  Tap("Q");  // Save and quit has Q as well
  EXPECT_FALSE(page->Listening());
  EXPECT_EQ(label("FireKey0"), "Q");
  EXPECT_EQ(g().Get<FocusGroup>("SettingsPanel")->cancelButton, "CloseSettingsButton");
  EXPECT_EQ(ui.Get("BindingsStatus")->Get<Text>()->text, "Q is bound to Fire and Save and quit");
  EXPECT_FLOAT_EQ(ui.Get("FireKey0")->Get<Image>()->color.r, page->conflictColor.r);

  page->Listen("Fire/Pad1");
  Tap("Gamepad Y");
  EXPECT_EQ(bindings_->Current(Action("Fire")).gamepad[1], "Gamepad Y");
  page->Listen("Fire/Key1");
  Tap("Backspace");
  EXPECT_EQ(bindings_->Current(Action("Fire")).keys[1], "");
  page->Listen("Thrust/Key0");
  Tap("Escape");  // cancels; the panel stays open
  EXPECT_EQ(bindings_->Current(Action("Thrust")).keys[0], "Space");
  EXPECT_TRUE(panel->IsOpen());

  g().RunFor(0.6f);
  UserSettings saved = SettingsFile(SettingsFile::InDirectory(dir_), {}).Load().settings;
  ASSERT_EQ(saved.bindings.count("Fire"), 1u);
  EXPECT_EQ(saved.bindings["Fire"].keys[0], "Q");
  EXPECT_EQ(saved.bindings.count("Thrust"), 0u);  // unchanged actions keep their defaults

  page->ResetBindings();
  EXPECT_EQ(label("FireKey0"), "Left Shift");
  EXPECT_EQ(ui.Get("BindingsStatus")->Get<Text>()->text, "Press a binding to change it.");
  g().RunFor(0.6f);
  EXPECT_TRUE(SettingsFile(SettingsFile::InDirectory(dir_), {}).Load().settings.bindings.empty());
}

}  // namespace
}  // namespace rk::game::testlevel
