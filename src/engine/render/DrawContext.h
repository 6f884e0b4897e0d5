#pragma once
// What a renderer component needs while it draws itself through one camera: the backend,
// the camera's projection and the sprite library. Meshes go in world space and come out
// projected, tinted and clamped in window pixels.
#include <string>
#include <vector>

#include "engine/render/AffineOps.h"
#include "engine/render/LayerCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/OrthoProjection.h"
#include "engine/render/Renderer.h"

namespace rk {

class SpriteLibrary;

class DrawContext {
 public:
  // `vertices` (optional) is a scratch buffer kept by the caller, so drawing allocates
  // nothing once it has grown.
  DrawContext(Renderer& renderer, const OrthoProjection& projection, const SpriteLibrary& sprites,
              std::vector<RenderVertex>* vertices = nullptr)
      : renderer_(renderer),
        projection_(projection),
        sprites_(sprites),
        vertices_(vertices ? *vertices : ownVertices_) {}

  const OrthoProjection& projection() const { return projection_; }
  const SpriteLibrary& sprites() const { return sprites_; }
  Renderer& renderer() { return renderer_; }

  // Draws `mesh` mapped by `toWorld`; every vertex colour is multiplied by `tint` and the
  // result clamped to 0..1 only here, so colours may be stored outside that range.
  void DrawMesh(const Mesh& mesh, const Affine2& toWorld, Color tint,
                BlendMode blend = BlendMode::Alpha);
  // A halo mesh, added onto what is drawn, its alpha scaled by the glow strength (the quality
  // level's); nothing at strength 0.
  void DrawGlow(const Mesh& mesh, const Affine2& toWorld, Color tint) {
    if (glow_ <= 0 || mesh.Empty()) return;
    tint.a *= glow_;
    DrawMesh(mesh, toWorld, tint, BlendMode::Add);
  }
  // Draws `mesh` from cached pictures (a shape that never changes but for where it is):
  // false when this context has no cache or the backend cannot keep pictures, and the
  // caller then draws the mesh with DrawMesh. `drawing` names it (its component's serial);
  // `meshVersion` changes whenever the caller changes the mesh in place.
  bool DrawCached(std::uint64_t drawing, const Mesh& mesh, const Affine2& toWorld, Color tint,
                  std::size_t meshVersion = 0);
  // The cache for DrawCached and the view (camera) this context draws through.
  void SetLayerCache(LayerCache* cache, std::uint64_t view) {
    cache_ = cache;
    view_ = view;
  }
  float glow() const { return glow_; }
  void SetGlow(float strength) { glow_ = strength; }
  // Text whose anchor sits at a world point; `worldHeight` is the glyph height in world
  // units; rotation in degrees counter-clockwise.
  void DrawText(const std::string& text, Vec2 anchor, float worldHeight, bool bold, Color color,
                float alignX, float alignY, float rotationDeg);

  static std::uint8_t ToByte(float channel);
  // The map from local space through `toWorld` and `projection` to window pixels.
  static Affine2 ToScreen(const OrthoProjection& projection, const Affine2& toWorld);
  // `mesh` mapped by `toScreen` into `out`: colours tinted and clamped, the fringe placed
  // about a pixel outwards.
  static void Project(const Mesh& mesh, const Affine2& toScreen, Color tint,
                      std::vector<RenderVertex>* out);

 private:
  Renderer& renderer_;
  const OrthoProjection& projection_;
  const SpriteLibrary& sprites_;
  std::vector<RenderVertex> ownVertices_;
  std::vector<RenderVertex>& vertices_;
  float glow_ = 1.0f;
  LayerCache* cache_ = nullptr;
  std::uint64_t view_ = 0;
};

}  // namespace rk
