// The setting of the fight benchmarks: a seeded, quiet game at one quality level, with the
// presentation on null backends and nothing drawn, in an empty scene, and a stand-in for the
// rocket (tagged "Player" on the player's layer, with a body and a collider) for the craft and
// creatures to chase.
#pragma once

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Presentation.h"
#include "engine/scene/SceneManager.h"

inline rk::GameOptions BenchGameOptions() {
  rk::GameOptions options;
  options.echoLog = false;
  options.seed = 7;
  return options;
}

inline void PrepareBenchGame(rk::Game& game, int quality) {
  game.quality().SetLevel(quality);
  rk::PresentationOptions presentation;
  presentation.draw = false;
  rk::Presentation::Install(game, presentation);
  game.scenes().LoadEmpty("bench");
}

// The rocket stand-in's body is the caller's to tune (mass, kinematic or dynamic).
inline rk::SceneObject& AddRocketStandIn(rk::Game& game) {
  rk::SceneObject& rocket = game.scene().CreateObject("Rocket");
  rocket.SetTag("Player");
  rocket.SetLayer(game.LayerByName("Player"));
  rocket.AddComponent<rk::Body>();
  rocket.AddComponent<rk::CircleCollider>().radius = 0.6f;
  return rocket;
}
