/*
 * At start it takes the assigned line drawer, or failing that the one on this object, and styles
 * it once; with neither present nothing happens.
 */
#include "game/player/BorderLines.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"

namespace rk::game {

void BorderLines::Start() {
  LineRenderer* l = line ? line.get() : object().Get<LineRenderer>();
  if (!l) return;
  l->useWorldSpace = false;
  l->startColor = l->endColor = Color(0.5f, 0.8f, 1.0f, 1.0f);
  l->startWidth = l->endWidth = 0.1f;
}

RK_REGISTER_COMPONENT(BorderLines,
                      [](TypeBuilder<BorderLines>& t) { t.Field("line", &BorderLines::line); });

}  // namespace rk::game
