/*
 * Runs the shop panel: it fills the category pages from the player's save, sells and equips items,
 * and slides the strip of pages sideways. CategoryShop draws a page from ownership, the item in
 * use and the credit; Buy changes these, saves, and schedules a full redraw through
 * InitialiseUpgradesMenu. A slide is a chain of timed MoveCategories steps, and busyScrolling
 * refuses a new one until the chain ends. Closing only moves the panel far away, so its parts can
 * still be found and updated.
 */
#include "game/menu/UpgradesMenu.h"

#include <algorithm>
#include <string>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/UpgradeCatalogue.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kRebuildDelay = 0.3f;
constexpr float kCreditRefreshInterval = 0.2f;
// The first of the six steps runs at once and five waits follow, so a slide takes about 0.08 s.
constexpr float kScrollStepInterval = 0.016667f;
constexpr int kScrollSteps = 6;

// Searches depth first and returns the first match in child order; the root itself is not tested.
// A destroyed child is skipped together with everything below it.
SceneObject* FindDescendant(const SceneObject& root, const std::string& name) {
  for (SceneObject* c : root.Children()) {
    if (c->IsDestroyed()) continue;
    if (c->name() == name) return c;
    if (SceneObject* d = FindDescendant(*c, name)) return d;
  }
  return nullptr;
}

ButtonColourSet Uniform(Color c, float multiplier = 1.0f) {
  return ButtonColourSet{c, c, c, c, c, multiplier};
}

}  // namespace

void ButtonColourSet::ApplyTo(Button& button) const {
  button.normalColor = normal;
  button.highlightedColor = highlighted;
  button.pressedColor = pressed;
  button.selectedColor = selected;
  button.disabledColor = disabled;
  button.colorMultiplier = colorMultiplier;
  button.ApplyColors();
}

GameStatus* UpgradesMenu::State() const {
  SceneObject* o = gs.get();
  return o != nullptr ? o->Get<GameStatus>() : nullptr;
}

SceneObject* UpgradesMenu::Part(const std::string& name) const {
  return FindDescendant(object(), name);
}

// Returns the member list itself, so callers can overwrite it. A category out of range is clamped,
// 9 giving C7cost; CategoryShop and Buy reject such numbers beforehand.
std::vector<int>& UpgradesMenu::CostList(int category) {
  std::vector<int>* lists[] = {&C1cost, &C2cost, &C3cost, &C4cost, &C5cost, &C6cost, &C7cost};
  return *lists[std::clamp(category, 1, kUpgradeCategories) - 1];
}

void UpgradesMenu::SetColours() {
  invisible = {0, 0, 0, 0};
  red = {0.5f, 0.2f, 0.2f, 1};
  bought = {0, 0.4f, 0.6f, 1};
  boughtHighlighted = {0, 0.5f, 0.7f, 1};
  equippedLine = {0, 1, 0.8f, 1};
  equippedBg = {0, 0.5f, 0.7f, 1};
  green = {0.3f, 0.7f, 0.5f, 1};
  greenHighlighted = {0.5f, 0.9f, 0.7f, 1};
  // Uniform copies its colour, so the sets have to be built after the single colours above. The
  // highlight is then replaced where an item should react to the pointer or focus.
  greenCb = Uniform(green);
  greenCb.highlighted = greenHighlighted;
  boughtCb = Uniform(bought);
  boughtCb.highlighted = boughtHighlighted;
  equippedCb = Uniform(equippedBg);
  redCb = Uniform(red);
  invisibleCb = Uniform(invisible, 0.0f);
}

void UpgradesMenu::Start() {
  game().time().SetTimeScale(1.0f);
  upgradeMenuOpen = false;
  if (SceneObject* status = Find("GameStatus")) gs = status->ref();
  SetColours();
  // Read before the panel is moved away, since opening puts it back at this place.
  startPosition = transform().localPosition();
  transform().SetLocalPosition(farAway);
  LayoutCategories();
  GameStatus* state = State();
  // If the state is not loaded yet, the pages stay unfilled until the shop is opened or
  // InitialiseUpgradesMenuDelayed is called.
  if (state != nullptr && state->isLoaded) InitialiseUpgradesMenu();
}

void UpgradesMenu::Update() {
  // Page keys and the gamepad's shoulder buttons scroll the categories while the panel is
  // open (the arrow keys and the d-pad move the focus).
  if (!upgradeMenuOpen) return;
  InputState& input = game().input();
  if (input.GetKeyDown("PageDown") || input.GetKeyDown("Gamepad Rightshoulder")) Scroll(1);
  // If both directions go down in one frame, a slide begun by the first call makes Scroll refuse
  // this one.
  if (input.GetKeyDown("PageUp") || input.GetKeyDown("Gamepad Leftshoulder")) Scroll(-1);
}

void UpgradesMenu::OpenUpgradesMenu() {
  transform().SetLocalPosition(startPosition);
  upgradeMenuOpen = true;
  if (!gs) {
    if (SceneObject* status = Find("GameStatus")) gs = status->ref();
  }
  // Laid out again on each opening, because the page width depends on the camera's aspect, which
  // may have changed since Start.
  LayoutCategories();
  InitialiseUpgradesMenu();
}

void UpgradesMenu::CloseUpgradesMenu() {
  transform().SetLocalPosition(farAway);
  upgradeMenuOpen = false;
}

void UpgradesMenu::InitialiseUpgradesMenuDelayed() {
  if (!gs) {
    if (SceneObject* status = Find("GameStatus")) gs = status->ref();
  }
  Schedule("InitialiseUpgradesMenu", 0.5f);
}

void UpgradesMenu::InitialiseUpgradesMenu() {
  GameStatus* state = State();
  // Returns without scheduling another try, so filling the shop then takes a new call, such as the
  // next opening.
  if (state == nullptr || !state->isLoaded) return;
  ShowCurrentCredit();
  for (int k = 1; k <= kUpgradeCategories; ++k) CategoryShop(k);
  ShowPage();
}

void UpgradesMenu::ShowCurrentCredit() {
  RefreshCredit();
}

// Schedules itself again every 0.2 s, so the label also follows credit that changes outside the
// shop. The chain goes on while the panel is closed and ends only if the state is missing; the
// next call then starts it anew.
void UpgradesMenu::RefreshCredit() {
  GameStatus* state = State();
  if (state == nullptr) return;
  if (SceneObject* label = Part("UpgradesMenuCreditsText")) {
    if (auto* text = label->Get<Text>()) text->text = std::to_string(state->creditCurrent);
  }
  // One refresh chain only, however often the shop is rebuilt.
  if (!IsScheduled("RefreshCredit")) Schedule("RefreshCredit", kCreditRefreshInterval);
}

void UpgradesMenu::CategoryShop(int category) {
  const UpgradeCategory* cat = UpgradeCategoryNumber(category);
  GameStatus* state = State();
  if (cat == nullptr || state == nullptr) return;
  const std::vector<bool>& owned = state->*(cat->owned);
  const int inUse = state->*(cat->current);
  std::vector<int>& cost = CostList(category);
  // Worked out before the loop, which uses the prices both for the labels and for telling what the
  // player can afford.
  cost = UpgradePrices(cat->listPrices, owned);
  for (size_t i = 0; i < cat->Items(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string name = cat->prefix + std::to_string(n);
    // A saved ownership list shorter than the catalogue counts as not owned for the items it
    // lacks.
    const bool isOwned = i < owned.size() && owned[i];
    SceneObject* item = Part(name);
    Button* button = item != nullptr ? item->Get<Button>() : nullptr;
    SceneObject* costLabel = Part(name + "Cost");
    SceneObject* creditIcon = Part(name + "CreditIcon");
    SceneObject* marker = Part(name + "Equipped");
    SceneObject* status = Part(name + "Status");
    Text* statusText = status != nullptr ? status->Get<Text>() : nullptr;
    Image* markerImage = marker != nullptr ? marker->Get<Image>() : nullptr;
    if (n >= 2 && costLabel != nullptr) {
      if (auto* t = costLabel->Get<Text>()) t->text = std::to_string(cost[i]);
    }
    // Green is the starting point for every item; the branches below replace it for items that are
    // owned, in use or too expensive, so it has to come first.
    if (button != nullptr) greenCb.ApplyTo(*button);
    // The same objects are redrawn each time, so the item used before still carries its marker and
    // text until they are cleared here.
    if (n != inUse) {
      if (markerImage != nullptr) markerImage->color = invisible;
      if (statusText != nullptr) statusText->text.clear();
    }
    if (isOwned) {
      // Nothing in this class moves the label and icon back, so it relies on an owned item staying
      // owned while the scene lives.
      if (costLabel != nullptr) costLabel->transform().SetPosition(farAway);
      if (creditIcon != nullptr) creditIcon->transform().SetPosition(farAway);
      if (n == inUse) {
        if (markerImage != nullptr) markerImage->color = equippedLine;
        if (button != nullptr) equippedCb.ApplyTo(*button);
        if (statusText != nullptr) statusText->text = "Using this";
      } else if (button != nullptr) {
        boughtCb.ApplyTo(*button);
      }
    } else if (state->creditCurrent < cost[i] && button != nullptr) {
      redCb.ApplyTo(*button);
    }
  }
}

// Serves for buying and for equipping: an item not owned is paid for and put to use, an owned one
// is put to use for free, and the one already in use gives false. True means that something
// changed and SaveGame was called. `index` counts from 1.
bool UpgradesMenu::Buy(int category, int index) {
  const UpgradeCategory* cat = UpgradeCategoryNumber(category);
  GameStatus* state = State();
  if (cat == nullptr || state == nullptr || !state->isLoaded) return false;
  if (index < 1 || static_cast<size_t>(index) > cat->Items()) {
    // The key holds category and index, so each wrong pair gets a log line of its own.
    game().log().Once(
        "UpgradesMenu.index." + std::to_string(category) + "." + std::to_string(index),
        "UpgradesMenu: category " + std::to_string(category) + " has no item " +
            std::to_string(index));
    return false;
  }
  std::vector<bool>& owned = state->*(cat->owned);
  int32_t& inUse = state->*(cat->current);
  const size_t i = static_cast<size_t>(index) - 1;
  // Must come before owned[i] is read or written, as a saved list may be shorter than the
  // catalogue. A longer list is left as it is.
  if (owned.size() < cat->Items()) owned.resize(cat->Items(), false);
  // The price is worked out from the ownership of this moment: the cost list on screen is
  // only rebuilt a moment after a purchase, and a second press in between must not pay the
  // old price.
  const int price = UpgradePrices(cat->listPrices, owned)[i];
  if (!owned[i]) {
    // Refuses before anything is changed. With 1000 credits and the 250 item owned, the item
    // listed at 1050 costs 800 and leaves 200; the next, listed at 2550, then costs 1500 and is
    // refused.
    if (state->creditCurrent < price) return false;
    state->creditCurrent -= price;
    owned[i] = true;
    inUse = index;
  } else if (inUse != index) {
    inUse = index;
  } else {
    return false;
  }
  CostList(category) = UpgradePrices(cat->listPrices, owned);
  // Saved after credit, ownership and the item in use have all changed, so the save never holds a
  // payment without its item.
  state->SaveGame();
  RefreshCredit();
  // Drops a rebuild still waiting, so several quick presses lead to one rebuild, 0.3 s after the
  // last.
  Cancel("InitialiseUpgradesMenu");
  Schedule("InitialiseUpgradesMenu", kRebuildDelay);
  return true;
}

// Narrows the pages on screens less than twice as wide as high: an aspect of 1.6 gives 0.8, while
// 2 and above give 1. Without a camera the result is 1.
float UpgradesMenu::ScrollFactor() const {
  float aspect = 2.0f;
  if (SceneObject* cam = FindWithTag("MainCamera")) {
    if (auto* camera = cam->Get<Camera>()) aspect = camera->Aspect();
  }
  return std::min(1.0f, aspect * 0.5f);
}

// Places page k at (k - 1) widths and shifts the strip back by the same amount for the page shown.
// With a width of 1000 and page 3 shown, the page sits at 2000 and the strip at -2000, which
// brings it to 0.
void UpgradesMenu::LayoutCategories() {
  SceneObject* strip = Part("AllCategories");
  if (strip == nullptr) return;
  const float width = categoryWidth * ScrollFactor();
  for (int k = 1; k <= kUpgradeCategories; ++k) {
    if (SceneObject* c = FindDescendant(*strip, "C" + std::to_string(k))) {
      Vec3 p = c->transform().localPosition();
      c->transform().SetLocalPosition(Vec3{(k - 1) * width, p.y, p.z});
    }
  }
  // During a slide the strip is between two pages; setting it here would jump to the end and the
  // remaining steps would run past it.
  if (!busyScrolling) {
    Vec3 p = strip->transform().localPosition();
    strip->transform().SetLocalPosition(Vec3{-(categoryShown - 1) * width, p.y, p.z});
  }
}

void UpgradesMenu::Scroll(int direction) {
  if (busyScrolling || (direction != 1 && direction != -1)) return;
  if (direction == 1 && categoryShown >= kUpgradeCategories) return;
  if (direction == -1 && categoryShown <= 1) return;
  busyScrolling = true;
  scrollDirection = direction;
  i_scroll = 0;
  // Changed before the slide starts, so code that asks for the category shown sees the new one at
  // once, and the final layout lands on it.
  categoryShown += direction;
  MoveCategories();
}

void UpgradesMenu::MoveCategories() {
  SceneObject* strip = Part("AllCategories");
  if (strip != nullptr) {
    // Six steps add up to one page width as LayoutCategories works it out: 1200 / 6 * 0.8 is 160,
    // and six times that is 960. The strip moves against the scroll direction.
    const float step = categoryWidth / kScrollSteps * ScrollFactor();
    Vec3 p = strip->transform().localPosition();
    strip->transform().SetLocalPosition(Vec3{p.x - step * scrollDirection, p.y, p.z});
  }
  ++i_scroll;
  if (i_scroll < kScrollSteps) {
    Schedule("MoveCategories", kScrollStepInterval);
    return;
  }
  // Cleared before the layout call, which leaves the strip where it is while this is set.
  busyScrolling = false;
  LayoutCategories();  // lands exactly on the category, whatever rounding the steps had
  ShowPage();
}

// Runs after a rebuild and at the end of a slide, so during a slide the number and arrows still
// show the old page; Scroll does its own checks at the ends.
void UpgradesMenu::ShowPage() {
  if (SceneObject* page = Part("CategoryPageText")) {
    if (auto* t = page->Get<Text>()) {
      t->text = std::to_string(categoryShown) + " / " + std::to_string(kUpgradeCategories);
    }
  }
  // The arrows grey out at the ends of the strip.
  if (SceneObject* left = Part("ScrollLeftButton")) {
    if (auto* b = left->Get<Button>()) b->interactable = categoryShown > 1;
  }
  if (SceneObject* right = Part("ScrollRightButton")) {
    if (auto* b = right->Get<Button>()) b->interactable = categoryShown < kUpgradeCategories;
  }
}

RK_REGISTER_COMPONENT(UpgradesMenu, [](TypeBuilder<UpgradesMenu>& t) {
  t.Field("upgradeMenuOpen", &UpgradesMenu::upgradeMenuOpen);
  t.Field("categoryShown", &UpgradesMenu::categoryShown);
  t.Field("busyScrolling", &UpgradesMenu::busyScrolling);
  t.Field("categoryWidth", &UpgradesMenu::categoryWidth);
  t.Field("C1cost", &UpgradesMenu::C1cost);
  t.Field("C2cost", &UpgradesMenu::C2cost);
  t.Field("C3cost", &UpgradesMenu::C3cost);
  t.Field("C4cost", &UpgradesMenu::C4cost);
  t.Field("C5cost", &UpgradesMenu::C5cost);
  t.Field("C6cost", &UpgradesMenu::C6cost);
  t.Field("C7cost", &UpgradesMenu::C7cost);
  t.Operation("OpenUpgradesMenu", &UpgradesMenu::OpenUpgradesMenu);
  t.Operation("CloseUpgradesMenu", &UpgradesMenu::CloseUpgradesMenu);
  t.Operation("Scroll", &UpgradesMenu::Scroll);
  // MoveCategories, InitialiseUpgradesMenu and RefreshCredit are also scheduled by these strings,
  // so a rename has to cover both places.
  t.Operation("MoveCategories", &UpgradesMenu::MoveCategories);
  t.Operation("InitialiseUpgradesMenuDelayed", &UpgradesMenu::InitialiseUpgradesMenuDelayed);
  t.Operation("InitialiseUpgradesMenu", &UpgradesMenu::InitialiseUpgradesMenu);
  t.Operation("ShowCurrentCredit", &UpgradesMenu::ShowCurrentCredit);
  t.Operation("RefreshCredit", &UpgradesMenu::RefreshCredit);
  t.Operation("PrimaryWeaponShop", &UpgradesMenu::PrimaryWeaponShop);
  t.Operation("SecondaryWeaponShop", &UpgradesMenu::SecondaryWeaponShop);
  t.Operation("ArmorShop", &UpgradesMenu::ArmorShop);
  t.Operation("PropulsionShop", &UpgradesMenu::PropulsionShop);
  t.Operation("ShieldShop", &UpgradesMenu::ShieldShop);
  t.Operation("AssistantShop", &UpgradesMenu::AssistantShop);
  t.Operation("SpecialWeaponShop", &UpgradesMenu::SpecialWeaponShop);
  t.Operation("BuyPrimaryWeapon", &UpgradesMenu::BuyPrimaryWeapon);
  t.Operation("BuySecondaryWeapon", &UpgradesMenu::BuySecondaryWeapon);
  t.Operation("BuyArmor", &UpgradesMenu::BuyArmor);
  t.Operation("BuyPropulsion", &UpgradesMenu::BuyPropulsion);
  t.Operation("BuyShield", &UpgradesMenu::BuyShield);
  t.Operation("BuyAssistant", &UpgradesMenu::BuyAssistant);
  t.Operation("BuySpecialWeapon", &UpgradesMenu::BuySpecialWeapon);
});

}  // namespace rk::game
