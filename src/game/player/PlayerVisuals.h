// Small drawing and sound helpers shared by the flight components.
#pragma once

#include "engine/core/Math.h"

namespace rk {
class SceneObject;
}

namespace rk::game {

// Colours every sprite and UI image of the object and its children.
void SetTreeColor(SceneObject& obj, Color color);
// Plays the object's first sound source (restarting it) at the given pitch; nothing
// without one.
void PlaySoundWithPitch(SceneObject& obj, float pitch);
void PlaySound(SceneObject& obj);
// Ties an effect instance to its owner: it goes once the owner is gone.
void LinkToHost(SceneObject& instance, SceneObject& host);

}  // namespace rk::game
