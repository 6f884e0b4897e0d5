/*
 * Rewrites a projectile's contact damage from its template's authored value, provided both have a
 * Health.
 */
#include "game/combat/ProjectileDamage.h"

#include "engine/core/SceneObject.h"
#include "game/combat/Health.h"

namespace rk::game {

void ScaleProjectileDamage(SceneObject& projectile, const TemplateRef& prefab, float factor) {
  if (factor == 1.0f) return;
  SceneObject* original = prefab.get();
  const Health* authored = original != nullptr ? Health::Of(*original) : nullptr;
  Health* health = Health::Of(projectile);
  if (authored == nullptr || health == nullptr) return;
  // An authored -10 with factor 1.5 gives -15, however often it runs.
  health->fixedHealthChange = authored->fixedHealthChange * factor;
}

}  // namespace rk::game
