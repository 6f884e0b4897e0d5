// An engine subsystem that the frame loop calls around the game's callbacks: input polling
// before, particles/animation/cameras/UI/drawing/sound after.
#pragma once

namespace rk {

class Game;
class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Game&) {}             // step 1: poll input
  virtual void LateFrame(Game&) {}              // step 4: particles ... mixing
  virtual void OnSceneLoaded(Game&, Scene&) {}  // a scene was activated
};

}  // namespace rk
