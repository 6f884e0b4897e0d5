// The main menu's catalogue: level buttons, the detail dialog and its background load.
#include "LevelFixture.h"
#include "engine/ui/Button.h"

namespace rk::game::testlevel {
namespace {

// Makes one round trip through the menu: a level that is not available is refused, an available
// one is played from the detail dialog, and the return shows the next level opened. Each step
// builds on the state the one before it left behind, so their order matters.
class MainMenuTest : public LevelFixture {};

TEST_F(MainMenuTest, PlaysALevelFromItsDialogAndComesBackWithTheNextUnlocked) {
  Load("Main Menu");
  g().Step(3);
  ASSERT_TRUE(State().isLoaded);
  g().Get<LevelButton>("A02")->StartLevel();  // not available: nothing happens
  g().Step(2);
  EXPECT_EQ(g().Find("LevelDetail")->transform().localPosition().x, 9999.0f);

  g().Get<LevelButton>("A01")->StartLevel();
  g().Get<ManageLevelDetails>("LevelDetail")->PlayLevel();
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "A01");
  int states = 0;
  // The comparison adds 0 or 1 per object, so a second GameStatus in the level would make the
  // count 2.
  g().scene().ForEachObject([&](SceneObject& o) { states += o.name() == "GameStatus"; });
  EXPECT_EQ(states, 1);
  g().RunFor(3.5f);
  KillTargets();
  g().RunFor(12.0f);
  Screens().ToMainMenuQuickAd(false);
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "Main Menu");
  g().Step(3);
  EXPECT_EQ(g().Find("A02")->FindChild("Label")->Get<Text>()->text, "NEW");
  EXPECT_EQ(g().Find("A01")->FindChild("Label")->Get<Text>()->text, "1");
}

}  // namespace
}  // namespace rk::game::testlevel
