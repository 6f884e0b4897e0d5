/*
 * Moves the object a tiny fixed step every 0.02 s, returning it to its start when it strays too
 * far, and starts one randomly chosen sound.
 */
#include "game/level/MainMenuBackgroundScroll.h"

#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"

namespace rk::game {

void MainMenuBackgroundScroll::Start() {
  startPosition = transform().position();
  DriftStep();
  Random& r = game().random();
  // Both direction and speed are random: a point in the unit circle gives at most 0.005 units a
  // step, or 0.25 units a second, so reaching the 20-unit limit takes 80 s or more.
  const Vec2 d = r.InsideUnitCircle() * 0.005f;
  stepXY = {d.x, d.y, 0};
  ScheduleRepeating("DriftStep", 0.02f, 0.02f);
  std::vector<SoundSource*> sounds = object().GetAll<SoundSource>();
  if (!sounds.empty()) {
    // The index stays valid only if the integer Range leaves out its upper bound, here the number
    // of sounds.
    SoundSource* s = sounds[static_cast<size_t>(r.Range(0, static_cast<int>(sounds.size())))];
    s->volume = 0.5f;
    s->pitch = r.Range(0.6f, 1.2f);
    s->pan = r.Range(-0.5f, 0.5f);
    s->Play();
  }
}

void MainMenuBackgroundScroll::DriftStep() {
  Vec3 p = transform().position() + stepXY;
  const float dx = p.x - startPosition.x, dy = p.y - startPosition.y;
  if (std::sqrt(dx * dx + dy * dy) > 20.0f) p = startPosition;
  transform().SetPosition(p);
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::MainMenuBackgroundScroll,
                      [](rk::TypeBuilder<rk::game::MainMenuBackgroundScroll>& t) {
                        t.Operation("DriftStep", &rk::game::MainMenuBackgroundScroll::DriftStep);
                      });
