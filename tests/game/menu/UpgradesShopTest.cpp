// The upgrades shop: upgrade prices per category, buying (saved at once, refused without the
// credits, never twice, never at a stale price), choosing an owned item, the category strip
// and its buttons by name, the credit label's single refresh chain, keyboard control.
#include "engine/core/Component.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAutomation.h"
#include "game/level/LevelFixture.h"
#include "game/menu/ScrollAnimation.h"
#include "game/menu/UpgradeCatalogue.h"
#include "game/menu/UpgradesMenu.h"

namespace rk::game::testlevel {
namespace {

TEST(UpgradePricesTest, ListPriceMinusTheDearestOwnedItemNeverBelowZero) {
  struct Case {
    int category;
    std::vector<bool> owned;
    std::vector<int> prices;
  };
  const Case cases[] = {
      {1, {true, false, false, false, false}, {0, 250, 1050, 2550, 5050}},
      {1, {true, false, true, false, false}, {0, 0, 0, 1500, 4000}},
      {1, {true, true, true, true, true}, {0, 0, 0, 0, 0}},
      {2, {true, true, false, false}, {0, 0, 800, 2300}},
      {3, {true, false, false}, {0, 400, 1200}},
      {4, {true, true, false}, {0, 0, 800}},
      {5, {true, false, true}, {0, 0, 0}},
      {6, {true, true, false}, {0, 0, 2000}},
      {7, {true, false, false}, {0, 1500, 4000}},
      // A short ownership list counts the missing items as not owned; extra entries are
      // ignored.
      {7, {true}, {0, 1500, 4000}},
      {3, {true, false, false, true, true}, {0, 400, 1200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    const UpgradeCategory* cat = UpgradeCategoryNumber(c.category);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(UpgradePrices(cat->listPrices, c.owned), c.prices);
  }
  EXPECT_EQ(UpgradeCategoryNumber(0), nullptr);
  EXPECT_EQ(UpgradeCategoryNumber(8), nullptr);
}

class UpgradesShopTest : public LevelFixture {
 protected:
  // The main menu with a new game holding `credits`, the shop open.
  UpgradesMenu& OpenShop(int credits) {
    Load("Main Menu");
    g().Step(3);
    EXPECT_TRUE(State().isLoaded);
    State().creditCurrent = credits;
    Button* open = ui_automation::FindActiveButton(game(), "UpgradesButton");
    EXPECT_NE(open, nullptr);
    if (open != nullptr) ui_automation::Press(*open);
    g().Step(2);
    UpgradesMenu& shop = *g().Get<UpgradesMenu>("UpgradesMenu");
    EXPECT_TRUE(shop.upgradeMenuOpen);
    return shop;
  }
  // Presses the active button of that name; false when it is not on screen.
  bool Press(const std::string& name) {
    Button* b = ui_automation::FindActiveButton(game(), name);
    if (b == nullptr) return false;
    ui_automation::Press(*b);
    return true;
  }
  Color ButtonColour(const std::string& name) { return g().Get<Button>(name)->normalColor; }
  std::string Text(const std::string& name) { return g().Find(name)->Get<rk::Text>()->text; }
};

TEST_F(UpgradesShopTest, NewGameShowsPricesColoursAndTheItemInUse) {
  UpgradesMenu& shop = OpenShop(300);
  EXPECT_EQ(shop.C1cost, (std::vector<int>{0, 250, 1050, 2550, 5050}));
  EXPECT_EQ(Text("C1_2Cost"), "250");
  EXPECT_EQ(Text("C1_5Cost"), "5050");
  EXPECT_EQ(Text("C1_1Status"), "Using this");
  EXPECT_EQ(Text("C1_2Status"), "");
  EXPECT_EQ(ButtonColour("C1_1"), shop.equippedBg);
  EXPECT_EQ(ButtonColour("C1_2"), shop.green);
  for (const char* dear : {"C1_3", "C1_4", "C1_5"}) EXPECT_EQ(ButtonColour(dear), shop.red);
  EXPECT_EQ(Text("UpgradesMenuCreditsText"), "300");
  EXPECT_EQ(shop.C5cost, (std::vector<int>{0, 1000, 3000}));
}

TEST_F(UpgradesShopTest, BuyingBooksSavesAndReprices) {
  UpgradesMenu& shop = OpenShop(1100);
  ASSERT_TRUE(Press("C1_3"));
  g().Step(1);
  EXPECT_EQ(State().creditCurrent, 50);
  EXPECT_TRUE(State().primaryWeaponBools[2]);
  EXPECT_EQ(State().primaryWeaponCurrent, 3);
  EXPECT_EQ(Text("UpgradesMenuCreditsText"), "50");  // the header follows at once
  Save saved = FileState();                          // saved at once, before the display rebuild
  EXPECT_EQ(saved.creditCurrent, 50);
  EXPECT_EQ(saved.primaryWeaponCurrent, 3);
  // Inside the rebuild window item 2 already costs 0, not the 250 still on its label.
  ASSERT_TRUE(Press("C1_2"));
  g().Step(1);
  EXPECT_EQ(State().creditCurrent, 50);
  EXPECT_TRUE(State().primaryWeaponBools[1]);
  EXPECT_EQ(State().primaryWeaponCurrent, 2);
  g().RunFor(0.5f);
  EXPECT_EQ(shop.C1cost, (std::vector<int>{0, 0, 0, 1500, 4000}));
  EXPECT_EQ(Text("C1_2Status"), "Using this");
  EXPECT_EQ(ButtonColour("C1_3"), shop.bought);
  // Owned items' price labels and credit icons are gone.
  for (const char* gone : {"C1_2Cost", "C1_2CreditIcon", "C1_3Cost"}) {
    EXPECT_EQ(g().Find(gone)->transform().position().x, -9999.0f) << gone;
  }
  EXPECT_EQ(FileState().primaryWeaponCurrent, 2);
}

TEST_F(UpgradesShopTest, TooFewCreditsBuysNothing) {
  UpgradesMenu& shop = OpenShop(249);
  ASSERT_TRUE(Press("C1_2"));
  g().RunFor(0.5f);
  EXPECT_EQ(State().creditCurrent, 249);
  EXPECT_FALSE(State().primaryWeaponBools[1]);
  EXPECT_EQ(State().primaryWeaponCurrent, 1);
  EXPECT_EQ(ButtonColour("C1_2"), shop.red);
  EXPECT_FALSE(shop.Buy(1, 6));  // no such item
  EXPECT_FALSE(shop.Buy(9, 1));
}

TEST_F(UpgradesShopTest, NoClickSequenceBuysTwiceOrLeavesCreditsWrong) {
  OpenShop(700);
  // A double click, clicks during the rebuild and after it.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("C1_2"));
  g().Step(1);
  EXPECT_EQ(State().creditCurrent, 450);
  g().RunFor(0.4f);
  ASSERT_TRUE(Press("C1_2"));
  ASSERT_TRUE(Press("C1_3"));  // 1050 - 250 = 800: too dear with 450
  g().RunFor(0.4f);
  EXPECT_EQ(State().creditCurrent, 450);
  EXPECT_FALSE(State().primaryWeaponBools[2]);
  EXPECT_EQ(State().primaryWeaponCurrent, 2);
  EXPECT_GE(State().creditCurrent, 0);
}

TEST_F(UpgradesShopTest, ChoosingAnOwnedItemSwitchesTheMarkerOnly) {
  UpgradesMenu& shop = OpenShop(500);
  ASSERT_TRUE(Press("C1_2"));
  g().RunFor(0.5f);
  ASSERT_TRUE(Press("C1_1"));
  g().RunFor(0.5f);
  EXPECT_EQ(State().primaryWeaponCurrent, 1);
  EXPECT_EQ(State().creditCurrent, 250);
  EXPECT_EQ(Text("C1_1Status"), "Using this");
  EXPECT_EQ(Text("C1_2Status"), "");
  EXPECT_EQ(g().Find("C1_1Equipped")->Get<Image>()->color, shop.equippedLine);
  EXPECT_EQ(g().Find("C1_2Equipped")->Get<Image>()->color, shop.invisible);
  EXPECT_FALSE(shop.Buy(1, 1));  // the item in use: nothing to do
  EXPECT_EQ(FileState().primaryWeaponCurrent, 1);
}

TEST_F(UpgradesShopTest, StripScrollsOneCategoryAtATime) {
  UpgradesMenu& shop = OpenShop(5000);
  EXPECT_FALSE(Press("C3_2"));  // category 3 is not on screen yet
  shop.Scroll(-1);              // left of the first: nothing
  EXPECT_FALSE(shop.busyScrolling);
  EXPECT_EQ(shop.categoryShown, 1);
  ASSERT_TRUE(Press("ScrollRightButton"));
  shop.Scroll(1);  // during a scroll: ignored
  EXPECT_EQ(shop.categoryShown, 2);
  g().RunFor(0.3f);
  EXPECT_FALSE(shop.busyScrolling);
  shop.Scroll(1);
  g().RunFor(0.3f);
  EXPECT_EQ(shop.categoryShown, 3);
  EXPECT_FALSE(Press("C1_2"));
  ASSERT_TRUE(Press("C3_2"));  // a headless run buys by name
  g().Step(1);
  EXPECT_EQ(State().armorCurrent, 2);
  EXPECT_EQ(State().creditCurrent, 4600);
  for (int i = 0; i < 6; ++i) {
    shop.Scroll(1);
    g().RunFor(0.3f);
  }
  EXPECT_EQ(shop.categoryShown, 7);
  ASSERT_TRUE(Press("C7_3"));
  g().Step(1);
  EXPECT_EQ(State().specialWeaponCurrent, 3);
}

TEST_F(UpgradesShopTest, RebuildsKeepOneCreditRefresh) {
  UpgradesMenu& shop = OpenShop(100);
  const uint32_t timers = ComponentAccess::timerCount(shop);
  for (int i = 0; i < 5; ++i) {
    Press("CloseUpgradesButton");
    g().Step(1);
    Press("UpgradesButton");
    g().Step(1);
  }
  EXPECT_LE(ComponentAccess::timerCount(shop), timers);
  State().creditCurrent = 123;
  g().RunFor(0.3f);
  EXPECT_EQ(Text("UpgradesMenuCreditsText"), "123");
}

TEST_F(UpgradesShopTest, KeyboardBuysWithEnterAndClosesWithEscape) {
  UpgradesMenu& shop = OpenShop(300);
  auto* nav = g().Get<FocusNavigation>("MenuNavigation");
  ASSERT_NE(nav, nullptr);
  nav->Focus(g().Get<Button>("C1_2"));
  g().Press("Return");
  g().Step(1);
  g().Release("Return");
  g().Step(1);
  EXPECT_EQ(State().primaryWeaponCurrent, 2);
  EXPECT_EQ(State().creditCurrent, 50);
  g().Press("PageDown");  // the next category
  g().Step(1);
  g().Release("PageDown");
  g().RunFor(0.3f);
  EXPECT_EQ(shop.categoryShown, 2);
  g().Press("Escape");
  g().Step(1);
  g().Release("Escape");
  g().Step(1);
  EXPECT_FALSE(shop.upgradeMenuOpen);
  EXPECT_EQ(ui_automation::FindActiveButton(game(), "C1_1"), nullptr);
}

TEST_F(UpgradesShopTest, PreviewScrollsOnlyWhileItsCategoryIsShown) {
  UpgradesMenu& shop = OpenShop(0);
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  g().scene().ForEachObject([&](SceneObject& o) {
    if (auto* a = o.Get<ScrollAnimation>()) {
      if (a->categoryNumber == 1) first = &o;
      if (a->categoryNumber == 2) second = &o;
    }
  });
  ASSERT_TRUE(first != nullptr && second != nullptr);
  ScrollAnimation& anim = *first->Get<ScrollAnimation>();
  g().RunFor(0.6f);
  EXPECT_TRUE(anim.animating);
  const float rest = anim.startPosition.y;
  EXPECT_GT(first->transform().localPosition().y, rest);
  // It loops: never farther than its distance (plus one step) above where it started.
  for (int i = 0; i < 60; ++i) {
    g().Step(1);
    EXPECT_LE(first->transform().localPosition().y,
              rest + anim.maxScrollDistanceY + anim.scrollStepY);
  }
  const float secondY = second->transform().localPosition().y;
  shop.Scroll(1);
  g().RunFor(0.5f);
  EXPECT_FALSE(anim.animating);
  const float stopped = first->transform().localPosition().y;
  g().RunFor(0.5f);
  EXPECT_EQ(first->transform().localPosition().y, stopped);  // stays where it is
  EXPECT_NE(second->transform().localPosition().y, secondY);
}

}  // namespace
}  // namespace rk::game::testlevel
