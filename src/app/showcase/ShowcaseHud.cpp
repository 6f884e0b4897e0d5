/*
 * Rewrites one line of text each frame from the joystick, the audio service and its own counters.
 * ShowcaseFlash adds to hits from outside.
 */
#include "ShowcaseHud.h"

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"

namespace rk::app {

void ShowcaseHud::Update() {
  Text* text = Get<Text>();
  if (!text) return;
  const float dt = game().time().realDeltaTime();
  // Moves 5 % of the way to the current rate, which steadies the figure: from 60, a frame at 30
  // fps gives 58.5. A zero delta is skipped, as it cannot be divided by.
  if (dt > 0) fps_ += (1.0f / dt - fps_) * 0.05f;
  Vec2 stick;
  if (joystick) {
    if (Joystick* j = joystick->Get<Joystick>()) stick = j->Deflection();
  }
  const AudioSystem* audio = game().Service<AudioSystem>();
  char line[160];
  std::snprintf(line, sizeof line, "stick %+.2f %+.2f   volume %d %%   spark hits %d   %.0f fps",
                stick.x, stick.y, audio ? static_cast<int>(audio->MasterVolume() * 100 + 0.5f) : 0,
                hits, fps_);
  text->text = line;
}

}  // namespace rk::app

RK_REGISTER_COMPONENT(rk::app::ShowcaseHud, [](rk::TypeBuilder<rk::app::ShowcaseHud>& t) {
  t.Field("joystick", &rk::app::ShowcaseHud::joystick);
  t.Field("hits", &rk::app::ShowcaseHud::hits);
  t.Operation("CountHit", &rk::app::ShowcaseHud::CountHit);
});
