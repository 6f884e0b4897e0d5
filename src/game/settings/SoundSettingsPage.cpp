/*
 * Connects the volume controls of a panel with the stored settings. Sliders call the setters and
 * buttons the step methods, and both end in Set, which stores the value, applies it, redraws the
 * page and postpones the save. Refresh goes the other way, from the settings to the sliders and
 * figures, and Set ignores unchanged values, so the two cannot keep triggering each other.
 */
#include "game/settings/SoundSettingsPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/level/CanvasElements.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsPages.h"

namespace rk::game {
namespace {

struct VolumeRow {
  int UserSettings::*value;
  const char* slider;
  const char* figure;
};

// The texts are names looked up on the canvas, so they must match the objects there.
constexpr VolumeRow kRows[] = {
    {&UserSettings::masterVolume, "MasterVolumeSlider", "MasterVolumeValue"},
    {&UserSettings::effectsVolume, "EffectsVolumeSlider", "EffectsVolumeValue"},
    {&UserSettings::musicVolume, "MusicVolumeSlider", "MusicVolumeValue"},
};

// Writing the file on every slider movement would mean a flushed write per frame of a drag.
constexpr float kSaveDelay = 0.5f;

}  // namespace

void SoundSettingsPage::Set(int UserSettings::*volume, float percent) {
  // Clamping does not remove a NaN, and rounding one to an integer has no defined result.
  if (!std::isfinite(percent)) return;
  Settings& settings = Settings::Of(game());
  const int v = static_cast<int>(std::lround(std::clamp(percent, 0.0f, 100.0f)));
  // Compared after rounding, so a drag from 72.6 to 73.2 stays at 73 and causes no work.
  if (settings.values().*volume == v) return;
  settings.values().*volume = v;
  settings.Apply(game());
  Refresh();
  if (auto* pages = object().Get<SettingsPages>()) {
    // Restarting the timer on each change means that only a pause of kSaveDelay leads to a write.
    // Without a SettingsPages on the object no save is scheduled.
    pages->Cancel("SaveSettings");
    pages->Schedule("SaveSettings", kSaveDelay);
  }
}

void SoundSettingsPage::Step(int UserSettings::*volume, int delta) {
  const int now = Settings::Of(game()).values().*volume;
  // Steps land on multiples of the step (a 35 % volume goes to 40 % or 30 %).
  const int step = std::abs(delta);
  // Guards the divisions below against zero.
  if (step == 0) return;
  // Going down rounds up first, so a multiple still moves a full step: 40 with -10 gives (49 / 10
  // - 1) * 10 = 30. From 0 the result is -10 and from 100 upwards 110; Set clamps both.
  const int next = delta > 0 ? (now / step + 1) * step : ((now + step - 1) / step - 1) * step;
  Set(volume, static_cast<float>(next));
}

void SoundSettingsPage::SetMasterVolume(float percent) {
  Set(&UserSettings::masterVolume, percent);
}
void SoundSettingsPage::SetEffectsVolume(float percent) {
  Set(&UserSettings::effectsVolume, percent);
}
void SoundSettingsPage::SetMusicVolume(float percent) {
  Set(&UserSettings::musicVolume, percent);
}
void SoundSettingsPage::StepMasterVolume(int delta) {
  Step(&UserSettings::masterVolume, delta);
}
void SoundSettingsPage::StepEffectsVolume(int delta) {
  Step(&UserSettings::effectsVolume, delta);
}
void SoundSettingsPage::StepMusicVolume(int delta) {
  Step(&UserSettings::musicVolume, delta);
}

void SoundSettingsPage::Refresh() {
  // Every row is redrawn from the stored values, so a slider dragged to a fraction moves to the
  // rounded percentage.
  const UserSettings& values = Settings::Of(game()).values();
  const CanvasElements ui(*this);
  for (const VolumeRow& row : kRows) {
    const int v = values.*(row.value);
    if (SceneObject* o = ui.Get(row.slider)) {
      if (auto* slider = o->Get<Slider>()) slider->SetValue(static_cast<float>(v));
    }
    ui.SetText(row.figure, std::to_string(v) + " %");
  }
}

RK_REGISTER_COMPONENT(SoundSettingsPage, [](rk::TypeBuilder<SoundSettingsPage>& t) {
  using P = SoundSettingsPage;
  t.Operation("SetMasterVolume", &P::SetMasterVolume);
  t.Operation("SetEffectsVolume", &P::SetEffectsVolume);
  t.Operation("SetMusicVolume", &P::SetMusicVolume);
  t.Operation("StepMasterVolume", &P::StepMasterVolume);
  t.Operation("StepEffectsVolume", &P::StepEffectsVolume);
  t.Operation("StepMusicVolume", &P::StepMusicVolume);
  t.Operation("Refresh", &P::Refresh);
});

}  // namespace rk::game
