/*
 * Ends a level in two stages, each of which keeps rescheduling itself. ProximityCheck polls the
 * distance once a second until the player has stayed near long enough, then hands over to Fade,
 * which raises the opacity in small steps and finally lets the level goals complete. Start puts
 * the hold on LevelGoals that Fade's last step lifts, and fadeStarted marks the point where
 * polling ends.
 */
#include "game/world/BlackFadeAfterProximity.h"

#include "engine/core/Game.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ObjectShooter.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelGoals.h"

namespace rk::game {

void BlackFadeAfterProximity::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  // The timing starts with the level: a rocket that begins near waits the full time too.
  lastTimeWithinDistance = static_cast<float>(game().time().time());
  // The level ends with this fade: kills (or a wormhole's kill rule) alone do not end it.
  if (SceneObject* goalsObject = FindWithTag("LevelGoals")) {
    levelGoalsObject = goalsObject->ref();
    if (auto* goals = goalsObject->Get<LevelGoals>()) goals->holdForEnding = true;
  }
  ProximityCheck();
}

void BlackFadeAfterProximity::ProximityCheck() {
  SceneObject* p = player.get();
  // Neither case reschedules, so losing the player ends the polling for good.
  if (p == nullptr || fadeStarted) return;
  const float now = static_cast<float>(game().time().time());
  distanceToPlayer = Distance(p->transform().position().xy(), transform().position().xy());
  // With the default times, if the last far check was at 30 s, the gun is switched at the first
  // near check after 32 s and the fade starts at the first one after 42 s. A distance exactly
  // equal to triggerDistance neither restarts the timing nor triggers anything at that check.
  if (distanceToPlayer > triggerDistance) lastTimeWithinDistance = now;
  if (distanceToPlayer < triggerDistance) {
    if (now > lastTimeWithinDistance + bulletStopSeconds) {
      // Repeated at each near check past the limit, so a shooter that appears or changes its
      // bullet meanwhile is switched as well.
      if (SceneObject* shooter = FindWithTag("BulletShooter")) {
        bulletShooter = shooter->ref();
        if (auto* gun = shooter->Get<ObjectShooter>()) gun->ChangeBullet(-1);
      }
    }
    if (now > lastTimeWithinDistance + fadeDelaySeconds) {
      // Set before anything else here, so that any further ProximityCheck returns at once.
      fadeStarted = true;
      if (blackFadePrefab) {
        SceneObject* black = Instantiate(blackFadePrefab, transform().position(), 0.0f);
        if (black != nullptr) blackFadeInstance = black->ref();
      }
      LevelEvents::Of(game()).Add(game(), "fadeStarted");
      Fade();
      return;
    }
  }
  Schedule("ProximityCheck", 1.0f);
}

void BlackFadeAfterProximity::Fade() {
  if (SceneObject* black = blackFadeInstance.get()) {
    // Only the opacity changes; the sprite's own colour stays black.
    for (SpriteRenderer* sprite : black->FindAllInChildren<SpriteRenderer>()) {
      sprite->color = Color{1.0f, 1.0f, 1.0f, fadeI};
    }
  }
  // The opacity is written before the step, so the first pass draws 0. At 0.01 every 0.05 s the
  // limit of 1.05 takes about 105 passes, or 5.25 s; the part above 1 holds full black for about a
  // quarter of a second.
  fadeI += 0.01f;
  if (fadeI >= 1.05f) {
    // Once: the completion flow that follows runs its own slow motion, which a repeated
    // reset to full speed would undo. The screen stays black.
    goalDeclared = true;
    if (SceneObject* goalsObject = FindWithTag("LevelGoals")) {
      levelGoalsObject = goalsObject->ref();
      if (auto* goals = goalsObject->Get<LevelGoals>()) {
        // Both writes are needed: the first declares the goal met, the second lifts the hold that
        // Start set.
        goals->killsRequired = -1;
        goals->holdForEnding = false;
      }
    }
    game().time().SetTimeScale(1.0f);
    LevelEvents::Of(game()).Add(game(), "fadeEnded");
    return;
  }
  Schedule("Fade", 0.05f);
}

RK_REGISTER_COMPONENT(BlackFadeAfterProximity, [](rk::TypeBuilder<BlackFadeAfterProximity>& t) {
  t.Field("triggerDistance", &BlackFadeAfterProximity::triggerDistance);
  t.Field("bulletStopSeconds", &BlackFadeAfterProximity::bulletStopSeconds);
  t.Field("fadeDelaySeconds", &BlackFadeAfterProximity::fadeDelaySeconds);
  t.Field("blackFadePrefab", &BlackFadeAfterProximity::blackFadePrefab);
  t.Field("blackFadeInstance", &BlackFadeAfterProximity::blackFadeInstance);
  t.Field("player", &BlackFadeAfterProximity::player);
  t.Field("bulletShooter", &BlackFadeAfterProximity::bulletShooter);
  t.Field("levelGoalsObject", &BlackFadeAfterProximity::levelGoalsObject);
  t.Field("distanceToPlayer", &BlackFadeAfterProximity::distanceToPlayer);
  t.Field("lastTimeWithinDistance", &BlackFadeAfterProximity::lastTimeWithinDistance);
  t.Field("fadeStarted", &BlackFadeAfterProximity::fadeStarted);
  t.Field("fadeI", &BlackFadeAfterProximity::fadeI);
  // Schedule refers to these operations by the same strings, so a rename must change both places.
  t.Operation("ProximityCheck", &BlackFadeAfterProximity::ProximityCheck);
  t.Operation("Fade", &BlackFadeAfterProximity::Fade);
});

}  // namespace rk::game
