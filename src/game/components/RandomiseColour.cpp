/*
 * Works out one shifted colour from the sprite's own and writes it to that sprite and to the
 * linked parts, so that separately drawn pieces match.
 */
#include "game/components/RandomiseColour.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace rk::game {

void RandomiseColour::Start() {
  auto* sprite = object().Get<SpriteRenderer>();
  if (sprite == nullptr) return;
  // The wide range leans towards dark: its middle is -0.05, against 0 for the narrow one.
  const float low = extraRandom ? -0.25f : -0.1f;
  const float high = extraRandom ? 0.15f : 0.1f;
  Random& rnd = game().random();
  Color c = sprite->color;
  // Each channel has its own draw, so the hue shifts too. A channel at 0.25 with a draw of -0.1
  // would reach 0.15 and is raised to 0.2.
  c.r = std::max(0.2f, c.r + rnd.Range(low, high));
  c.g = std::max(0.2f, c.g + rnd.Range(low, high));
  c.b = std::max(0.2f, c.b + rnd.Range(low, high));
  sprite->color = c;
  for (const Ref<SceneObject>* part : {&connectedPart1, &connectedPart2}) {
    SceneObject* o = part->get();
    if (auto* s = o != nullptr ? o->Get<SpriteRenderer>() : nullptr) s->color = c;
  }
}

RK_REGISTER_COMPONENT(RandomiseColour, [](rk::TypeBuilder<RandomiseColour>& t) {
  t.Field("extraRandom", &RandomiseColour::extraRandom);
  t.Field("connectedPart1", &RandomiseColour::connectedPart1);
  t.Field("connectedPart2", &RandomiseColour::connectedPart2);
});

}  // namespace rk::game
