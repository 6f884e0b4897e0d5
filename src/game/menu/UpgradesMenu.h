// The upgrades shop of the main menu: a panel moved into view when opened, showing the seven
// equipment categories side by side on the strip "AllCategories", which scrolls one category
// at a time. Each item is a button ("C3_2": category 3, item 2) with a price label
// ("C3_2Cost"), a credit icon ("C3_2CreditIcon"), an in-use marker ("C3_2Equipped") and a
// status label ("C3_2Status"). Pressing an item buys it (upgrade price: its list price minus
// that of the most expensive item owned in its category, never below 0) or puts an owned item
// in use; every change is saved at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rk {
class Button;
}

namespace rk::game {

class GameStatus;

// A button's colour set (its fade duration stays that of the scene data).
struct ButtonColourSet {
  Color normal{1, 1, 1, 1};
  Color highlighted{1, 1, 1, 1};
  Color pressed{1, 1, 1, 1};
  Color selected{1, 1, 1, 1};
  Color disabled{1, 1, 1, 1};
  float colorMultiplier = 1.0f;
  void ApplyTo(Button& button) const;
};

class UpgradesMenu : public Component {
 public:
  bool upgradeMenuOpen = false;
  Vec3 startPosition{0.0f, 0.0f, 0.0f};
  Vec3 farAway{-9999.0f, -9999.0f, 0.0f};
  Ref<SceneObject> gs;
  ButtonColourSet invisibleCb, boughtCb, equippedCb, redCb, greenCb;
  Color invisible, bought, boughtHighlighted, equippedLine, equippedBg, red, green,
      greenHighlighted;
  std::vector<int> C1cost, C2cost, C3cost, C4cost, C5cost, C6cost, C7cost;
  int categoryShown = 1;
  int i_scroll = 0;
  int scrollDirection = 1;
  bool busyScrolling = false;
  // Width of one category on the strip in canvas units on a window of aspect 2 or wider;
  // narrower windows scale it by aspect / 2 so that one category fills the view.
  float categoryWidth = 2160.0f;

  void Start() override;
  void Update() override;

  void OpenUpgradesMenu();
  void CloseUpgradesMenu();
  void Scroll(int direction);
  void MoveCategories();
  void InitialiseUpgradesMenuDelayed();
  void InitialiseUpgradesMenu();
  void ShowCurrentCredit();
  void RefreshCredit();
  void PrimaryWeaponShop() { CategoryShop(1); }
  void SecondaryWeaponShop() { CategoryShop(2); }
  void ArmorShop() { CategoryShop(3); }
  void PropulsionShop() { CategoryShop(4); }
  void ShieldShop() { CategoryShop(5); }
  void AssistantShop() { CategoryShop(6); }
  void SpecialWeaponShop() { CategoryShop(7); }
  void BuyPrimaryWeapon(int index) { Buy(1, index); }
  void BuySecondaryWeapon(int index) { Buy(2, index); }
  void BuyArmor(int index) { Buy(3, index); }
  void BuyPropulsion(int index) { Buy(4, index); }
  void BuyShield(int index) { Buy(5, index); }
  void BuyAssistant(int index) { Buy(6, index); }
  void BuySpecialWeapon(int index) { Buy(7, index); }

  // The shown cost list of category 1-7.
  std::vector<int>& CostList(int category);
  // Buys item `index` (1-based) of `category`, or puts it in use when owned. Returns whether
  // anything changed.
  bool Buy(int category, int index);
  // The scale of one category's width for the current window (1 at aspect 2 or wider).
  float ScrollFactor() const;

 private:
  GameStatus* State() const;
  SceneObject* Part(const std::string& name) const;
  void CategoryShop(int category);
  void LayoutCategories();
  void ShowPage();
  void SetColours();
};

}  // namespace rk::game
