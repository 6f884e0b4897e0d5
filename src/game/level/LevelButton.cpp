/*
 * The button starts invisible while CheckGameStatus polls until the game status is loaded; it is
 * then coloured once with a cloud and afterwards refreshed by a timer without one. SetButtonColour
 * compares levelNumber with the status lists and puts the outcome in cb and the label, and
 * ApplyColours copies cb to the real button. Presses take a separate path: the object name is
 * looked up among the available levels and its index is handed to the detail dialog.
 */
#include "game/level/LevelButton.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/ManageLevelDetails.h"
#include "game/level/MenuLookup.h"

namespace rk::game {

void LevelButton::Start() {
  gs = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (Button* b = object().Get<Button>()) {
    // The whole set is read first because ApplyColours writes every field back; the selected,
    // disabled, multiplier and fade values thus stay as the button had them.
    cb = {b->normalColor,   b->highlightedColor, b->pressedColor, b->selectedColor,
          b->disabledColor, b->colorMultiplier,  b->fadeDuration};
  }
  unavailableGrey = {0.2f, 0.2f, 0.2f, 1};
  unavailableGreyHighlighted = {0.4f, 0.2f, 0.2f, 1};
  hidden = {0, 0, 0, 0};
  availableNormal = newGreen = {1, 1, 1, 1};
  availableHighlighted = newGreenHighlighted = {0.7f, 0.7f, 0.7f, 1};
  availablePressed = newGreenPressed = {0.4f, 0.4f, 0.4f, 1};
  black = {0, 0, 0, 1};
  cb.normal = cb.highlighted = cb.pressed = black;
  ApplyColours();
  HideMyself();
  CheckGameStatus();
}

void LevelButton::CheckGameStatus() {
  if (!gs) gs = Ref<GameStatus>(menu::FindGameStatus(*this));
  if (!gs || !gs->isLoaded) {
    // The repeating refresh below is reached only when a loaded status is seen.
    Schedule("CheckGameStatus", 0.05f);
    return;
  }
  SetButtonColour(true);
  ScheduleRepeating("SetButtonColourFalse", 3.0f, 3.0f);
}

void LevelButton::ApplyColours() {
  Button* b = object().Get<Button>();
  if (!b) return;
  b->normalColor = cb.normal;
  b->highlightedColor = cb.highlighted;
  b->pressedColor = cb.pressed;
  b->selectedColor = cb.selected;
  b->disabledColor = cb.disabled;
  b->colorMultiplier = cb.multiplier;
  b->fadeDuration = cb.fadeDuration;
}

void LevelButton::SetLabel(const std::string& s, Color c) {
  // Only the first text found is changed; a button without one is left as it is.
  for (SceneObject* child : object().Children()) {
    if (Text* t = child->FindInChildren<Text>()) {
      t->text = s;
      t->color = c;
      return;
    }
  }
}

void LevelButton::HideMyself() {
  cb.normal = cb.highlighted = cb.pressed = hidden;
  ApplyColours();
  SetLabel("", hidden);
}

// With 6 levels completed, 7 available and a maximum of 10, buttons 1 to 6 show as completed, 7 as
// NEW, 8 to 10 grey without a label, and 11 onward keep the hidden colours set by HideMyself.
void LevelButton::SetButtonColour(bool setCloudEffect) {
  if (!gs) return;
  const int n = levelNumber;
  const int completed = static_cast<int>(gs->levelsCompleted.size());
  const Color white{1, 1, 1, 1};
  if (n <= gs->currentLevelsMax) {
    if (completed >= n) {
      cb.normal = availableNormal;
      cb.highlighted = availableHighlighted;
      cb.pressed = availablePressed;
      if (setCloudEffect) AddCloudEffect();
      // The completion position; a save whose lists disagree shows the catalogue number.
      const int at = SearchCompletedLevels(object().name());
      // Index 4 in the completed list shows as 5, whatever levelNumber is.
      SetLabel(std::to_string(at >= 0 ? at + 1 : n), white);
    } else {
      cb.normal = unavailableGrey;
      cb.highlighted = unavailableGreyHighlighted;
      cb.pressed = unavailableGrey;
      SetLabel("", {0.2f, 0.2f, 0.2f, 1});
    }
  }
  // Tested last so that it overrides the grey given above to the newest available level.
  if (n == static_cast<int>(gs->levelsAvailable.size())) {
    cb.normal = newGreen;
    cb.highlighted = newGreenHighlighted;
    cb.pressed = newGreenPressed;
    SetLabel("NEW", white);
  }
  ApplyColours();
}

void LevelButton::AddCloudEffect() {
  if (!cloudEffectPrefab) return;
  // The old cloud goes first, so repeated calls do not pile up clouds on one button.
  if (cloudEffectInstance) Destroy(cloudEffectInstance);
  SceneObject* cloud = Instantiate(cloudEffectPrefab, &object());
  if (!cloud) return;
  cloud->transform().SetLocalPosition({0, 0, 0});
  cloud->transform().SetLocalScale({1, 1, 1});
  Random& r = game().random();
  if (auto* ps = cloud->Get<ParticleSystem>()) {
    // startColor and startColorMax get the same random value, so one cloud has a single colour
    // while buttons differ.
    ps->startColor =
        ps->startColorMax = {r.Range(0.3f, 0.7f), r.Range(0.3f, 0.7f), r.Range(0.3f, 0.7f), 0.7f};
    ps->randomStartColor = false;
  }
  cloudEffectInstance = cloud->ref();
}

int LevelButton::SearchAvailabeLevels(const std::string& inputName) const {
  return gs ? menu::IndexOf(gs->levelsAvailable, inputName) : -1;
}

int LevelButton::SearchCompletedLevels(const std::string& inputName) const {
  return gs ? menu::IndexOf(gs->levelsCompleted, inputName) : -1;
}

void LevelButton::StartLevel() {
  ShowLevelDetails();
}

void LevelButton::ShowLevelDetails() {
  // This is an index into levelsAvailable, counted from 0, and not the levelNumber.
  const int i = SearchAvailabeLevels(object().name());
  if (i < 0) return;  // not available: nothing happens
  SceneObject* dialog = Find("LevelDetail");
  if (ManageLevelDetails* details = dialog ? dialog->Get<ManageLevelDetails>() : nullptr) {
    details->levelI = i;
    details->ShowLevelDetailDialog();
  }
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::LevelButton, [](rk::TypeBuilder<rk::game::LevelButton>& t) {
  using rk::game::LevelButton;
  t.Field("cloudEffectPrefab", &LevelButton::cloudEffectPrefab);
  t.Field("levelNumber", &LevelButton::levelNumber);
  t.Operation("CheckGameStatus", &LevelButton::CheckGameStatus);
  t.Operation("SetButtonColourFalse", &LevelButton::SetButtonColourFalse);
  t.Operation("StartLevel", &LevelButton::StartLevel);
  t.Operation("ShowLevelDetails", &LevelButton::ShowLevelDetails);
});
