/*
 * Registers the services and systems that present a game. Each service is added only if the game
 * has none yet, so a caller can supply its own beforehand.
 */
#include "engine/render/Presentation.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Game.h"
#include "engine/input/WindowFocus.h"
#include "engine/render/PhysicsParticleCollisions.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace rk {

RenderSystem& Presentation::Install(Game& game, const PresentationOptions& options) {
  if (!game.Service<ParticleCollisionWorld>()) {
    game.AddService<ParticleCollisionWorld>(std::make_unique<PhysicsParticleCollisions>());
  }
  if (!game.Service<WindowFocus>()) game.AddService(std::make_unique<WindowFocus>());
  game.AddSystem(std::make_unique<UiSystem>());
  // The renderer is handed on as a plain pointer that RenderSystem does not own, so it must
  // outlive the system.
  RenderSystem& render = game.AddSystem(std::make_unique<RenderSystem>(options.renderer));
  render.SetDrawEnabled(options.draw);
  game.AddSystem(std::make_unique<AudioSystem>(options.sound, game.dataDir() + "/sounds"));
  return render;
}

}  // namespace rk
