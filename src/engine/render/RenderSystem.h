#pragma once
// The late-frame drawing pass: steps particle systems (game time, sub-stepped by the
// quality level's largest particle step) and animations, lays out canvases, then draws every
// renderer through each world camera in depth order and each canvas through its own camera, sorted
// by sort order and creation; records which renderers were visible; then draws overlays
// (immediate text, platform dialogs) and presents.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace rk {

class Camera;
class Renderable;
class Canvas;
class SceneObject;

class RenderSystem : public EngineSystem {
 public:
  // Draws into `renderer` (not owned); null draws into an owned null renderer sized like
  // the game's screen.
  explicit RenderSystem(Renderer* renderer = nullptr);

  void BeginFrame(Game& game) override;
  void LateFrame(Game& game) override;
  void OnSceneLoaded(Game& game, Scene& scene) override;

  Renderer& renderer() { return *renderer_; }
  SpriteLibrary& sprites() { return sprites_; }
  // Called after the scene is drawn, every frame, in the order added.
  void AddOverlay(std::function<void(Renderer&)> overlay) {
    overlays_.push_back(std::move(overlay));
  }
  // Immediate-mode text for this frame only (debug overlay), in window pixels.
  void DrawOverlayText(const TextDraw& text) { texts_.push_back(text); }
  // One renderer in the frame's draw list.
  struct DrawItem {
    Renderable* renderable;
    SceneObject* object;
    Canvas* canvas;
    int order;
    uint64_t serial;
    uint64_t componentSerial;
  };
  // Skips drawing (headless speed); simulation and visibility still run.
  void SetDrawEnabled(bool on) { draw_ = on; }
  // Cached sprites are drawn from pictures (on by default where the backend keeps them;
  // never for the owned null renderer). Off draws them like every other sprite.
  void SetLayerCacheEnabled(bool on);
  const LayerCache& layerCache() const { return layerCache_; }

 private:
  void StepParticles(Game& game);
  void StepAnimations(Game& game);
  void Draw(Game& game);

  std::unique_ptr<Renderer> owned_;
  Renderer* renderer_;
  SpriteLibrary sprites_;
  bool spritesLoaded_ = false;
  bool draw_ = true;
  bool cacheLayers_ = true;
  LayerCache layerCache_;
  std::vector<std::function<void(Renderer&)>> overlays_;
  std::vector<TextDraw> texts_;
  // Per-frame lists, kept for their capacity.
  std::vector<DrawItem> world_, ui_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<RenderVertex> vertices_;
};

}  // namespace rk
