// The damage a fired projectile deals, scaled for the unit that fired it (a chapter's
// difficulty ramp gives its shooters a `bulletDamageScale`).
#pragma once

#include "engine/core/TemplateRef.h"

namespace rk {
class SceneObject;
}

namespace rk::game {

// Sets the contact damage (`fixedHealthChange`) of `projectile` to its template's times
// `factor`. It starts from the template's value, so a pooled projectile fired again is not
// scaled twice; a factor of 1 leaves it alone.
void ScaleProjectileDamage(SceneObject& projectile, const TemplateRef& prefab, float factor);

}  // namespace rk::game
