// The main menu's level list: available levels start, locked ones do not, completed ones
// show their best time; the game state survives the trip into a level and back.
#include "LevelFixture.h"
#include "engine/ui/Button.h"

namespace rk::game::testlevel {
namespace {

class MainMenuTest : public LevelFixture {};

TEST_F(MainMenuTest, ListsLevelsAndStartsOnlyAvailableOnes) {
  Load("Main Menu");
  g().Step(3);
  ASSERT_TRUE(State().isLoaded);
  auto stateOf = [&](const char* level) {
    return g().Find(level)->FindChild("State")->Get<Text>()->text;
  };
  EXPECT_EQ(stateOf("A01"), "NEW");
  EXPECT_EQ(stateOf("A02"), "locked");
  EXPECT_FALSE(g().Get<Button>("A02")->interactable);

  g().Get<MenuLevelButton>("A02")->StartLevel();  // locked: nothing happens
  g().Step(2);
  EXPECT_EQ(game().scenes().activeSceneName(), "Main Menu");

  SceneObject* a01 = g().Find("A01");
  const Vec2 at = Canvas::Of(*a01)->Projection().WorldToScreen(a01->transform().position().xy());
  g().Tap(at);
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "A01");
  // The surviving state is the one the level books into; the level made no second one.
  int states = 0;
  g().scene().ForEachObject([&](SceneObject& o) { states += o.name() == "GameStatus"; });
  EXPECT_EQ(states, 1);
  g().RunFor(3.5f);
  KillTargets();
  g().RunFor(12.0f);
  Screens().ToMainMenuQuickAd(false);
  g().Step(3);
  ASSERT_EQ(game().scenes().activeSceneName(), "Main Menu");
  g().Step(3);
  EXPECT_EQ(stateOf("A02"), "NEW");
  EXPECT_EQ(stateOf("A01").rfind("best ", 0), 0u);
  EXPECT_TRUE(g().Get<Button>("A02")->interactable);
}

}  // namespace
}  // namespace rk::game::testlevel
