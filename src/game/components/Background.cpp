/*
 * Places the layer at its base position plus the player's displacement from its own base, times
 * floatFactor. The two bases are taken together, in Start and when the factor changes while
 * running.
 */
#include "game/components/Background.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void Background::Start() {
  player = FindWithTag("Player");
  startPosition = transform().position();
  if (SceneObject* p = player.get()) playerStartPosition = p->transform().position();
}

void Background::Update() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  // With a factor of 0.4, a player 10 units right of its base puts the layer 4 units right of its
  // own.
  transform().SetPosition(startPosition +
                          (p->transform().position() - playerStartPosition) * floatFactor);
}

void Background::SetFloatFactor(float factor) {
  if (started()) {
    startPosition = transform().position();
    if (SceneObject* p = player.get()) playerStartPosition = p->transform().position();
  }
  floatFactor = factor;
}

RK_REGISTER_COMPONENT(Background, [](rk::TypeBuilder<Background>& t) {
  t.Field("floatFactor", &Background::floatFactor);
  t.Field("player", &Background::player);
  t.Field("startPosition", &Background::startPosition);
  t.Field("playerStartPosition", &Background::playerStartPosition);
  t.Operation("SetFloatFactor", &Background::SetFloatFactor);
});

}  // namespace rk::game
