/*
 * Runs the visual end of each frame: BeginFrame settles the screen size, and LateFrame steps
 * particles and animations before Draw, so the picture shows their new state. Draw gathers enabled
 * cameras, canvases and renderables into reused lists, sorts them, then culls and draws the world
 * through each camera and the UI through each canvas. Visibility flags are set in the same loops
 * even with drawing off. An owned null renderer marks a headless run, which changes how sizes are
 * passed and turns the layer cache off.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"

namespace rk {
namespace {

using DrawItem = RenderSystem::DrawItem;

// Order decides first, then the object's serial; the component serial separates several
// renderables on one object. Order 0 with serial 9 comes before order 1 with serial 2.
bool Before(const DrawItem& a, const DrawItem& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.serial != b.serial) return a.serial < b.serial;
  return a.componentSerial < b.componentSerial;
}

// For the few cameras and canvases: stable like std::stable_sort, without its buffer.
template <class T, class Less>
void StableInsertionSort(std::vector<T>& v, Less less) {
  // An element moves left only past those it is strictly less than, so equal depths keep the order
  // in which they were gathered.
  for (size_t i = 1; i < v.size(); ++i) {
    T x = v[i];
    size_t j = i;
    for (; j > 0 && less(x, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = x;
  }
}

// When WorldBounds returns false the second test is skipped, so lo and hi are not used.
bool Overlaps(const OrthoProjection& p, Renderable& r) {
  Vec2 lo, hi;
  return r.WorldBounds(&lo, &hi) && p.Overlaps(lo, hi);
}

}  // namespace

RenderSystem::RenderSystem(Renderer* renderer) : renderer_(renderer) {
  if (!renderer_) {
    owned_ = std::make_unique<NullRenderer>(1280, 640);
    renderer_ = owned_.get();
  }
}

void RenderSystem::OnSceneLoaded(Game& game, Scene&) {
  // The flag is set before loading, so a failed load is logged once and not tried again with each
  // scene or frame.
  if (spritesLoaded_) return;
  spritesLoaded_ = true;
  try {
    sprites_.LoadFolder(game.dataDir() + "/sprites");
  } catch (const std::exception& e) {
    game.log().Line(e.what());
  }
}

void RenderSystem::BeginFrame(Game& game) {
  if (!spritesLoaded_) OnSceneLoaded(game, game.scene());
  // Size flows in opposite directions: the owned null renderer follows the game's screen, while a
  // renderer passed in sets it. A width or height of zero is ignored and the game keeps its last
  // size.
  if (owned_) {
    static_cast<NullRenderer&>(*owned_).Resize(static_cast<int>(game.ScreenSize().x),
                                               static_cast<int>(game.ScreenSize().y));
  } else if (renderer_->Width() > 0 && renderer_->Height() > 0) {
    game.SetScreenSize(
        {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())});
  }
}

void RenderSystem::SetLayerCacheEnabled(bool on) {
  if (!on) layerCache_.Clear(*renderer_);
  cacheLayers_ = on;
}

void RenderSystem::StepParticles(Game& game) {
  const float dt = game.time().deltaTime();
  const float maxStep = game.quality().settings().largestParticleStep;
  // A step may destroy or deactivate emitters (stop actions): the walk skips them from then on.
  game.scene().ForEachEnabled<ParticleSystem>([&](ParticleSystem& p) {
    if (p.object().ActiveInHierarchy()) p.Simulate(dt, maxStep);
  });
}

void RenderSystem::StepAnimations(Game& game) {
  const float dt = game.time().deltaTime();
  game.scene().ForEachEnabled<Animation>([&](Animation& a) {
    // Speed scales the time step: at speed 2, a frame of 0.02 s advances the animation by 0.04 s.
    if (a.object().ActiveInHierarchy() && a.IsPlaying()) a.Advance(dt * a.speed);
  });
}

void RenderSystem::LateFrame(Game& game) {
  StepParticles(game);
  StepAnimations(game);
  Draw(game);
}

void RenderSystem::Draw(Game& game) {
  Scene& scene = game.scene();
  std::vector<DrawItem>& world = world_;
  std::vector<DrawItem>& ui = ui_;
  std::vector<Camera*>& cameras = cameras_;
  std::vector<Canvas*>& canvases = canvases_;
  world.clear();
  ui.clear();
  cameras.clear();
  canvases.clear();
  scene.ForEachEnabled<Canvas>([&](Canvas& c) {
    if (c.object().ActiveInHierarchy()) canvases.push_back(&c);
  });
  scene.ForEachEnabled<Camera>([&](Camera& c) {
    // A canvas's own camera draws only that canvas.
    if (c.object().ActiveInHierarchy() && !c.object().Get<Canvas>()) cameras.push_back(&c);
  });
  scene.ForEachEnabled<Renderable>([&](Renderable& r, Component& c) {
    SceneObject& o = c.object();
    if (!o.ActiveInHierarchy()) return;
    // Cleared before culling, so a renderable that no camera or canvas reaches ends the frame as
    // not visible. Assets are resolved next because the bounds used for culling may depend on
    // them.
    r.SetVisibleOnScreen(false);
    r.ResolveAssets(sprites_);
    Canvas* canvas = Canvas::Of(o);
    DrawItem item{&r, &o, canvas, r.SortOrder(), o.serial(), c.serial()};
    (canvas ? ui : world).push_back(item);
  });
  // The keys are unique, so an unstable sort gives the one order (and allocates nothing).
  // Without drawing only visibility is wanted, and that does not depend on the order.
  if (draw_) {
    std::sort(world.begin(), world.end(), Before);
    std::sort(ui.begin(), ui.end(), Before);
  }
  StableInsertionSort(cameras, [](Camera* a, Camera* b) { return a->depth < b->depth; });
  StableInsertionSort(canvases, [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  // Layout comes before the loops below read canvas projections and UI bounds.
  for (Canvas* c : canvases) c->Layout();

  // The first camera in depth order that clears its background sets the colour; without one this
  // dark blue stays.
  Color bg{0.043f, 0.063f, 0.149f, 1};
  for (Camera* cam : cameras) {
    if (cam->clearBackground) {
      bg = cam->backgroundColor;
      break;
    }
  }
  Renderer& r = *renderer_;
  const float glow = game.quality().settings().glow;
  // Headless runs draw into the null renderer, which keeps no pictures: they skip the cache.
  LayerCache* cache = draw_ && cacheLayers_ && !owned_ ? &layerCache_ : nullptr;
  if (draw_)
    r.BeginFrame(DrawContext::ToByte(bg.r), DrawContext::ToByte(bg.g), DrawContext::ToByte(bg.b));
  if (cache) cache->BeginFrame(r, game.quality().level());
  for (Camera* cam : cameras) {
    const OrthoProjection proj = cam->Projection();
    DrawContext ctx(r, proj, sprites_, &vertices_);
    ctx.SetGlow(glow);
    ctx.SetLayerCache(cache, cam->serial());
    for (const DrawItem& it : world) {
      // Masking with 31 keeps the shift within 32 bits. Layer 5 gives 1 << 5 = 32, and the camera
      // skips the item unless that bit is set in its mask.
      if (!((1u << (it.object->layer() & 31)) & static_cast<uint32_t>(cam->cullingMask))) continue;
      if (!Overlaps(proj, *it.renderable)) continue;
      it.renderable->SetVisibleOnScreen(true);
      if (draw_) it.renderable->Draw(ctx);
    }
  }
  for (Canvas* canvas : canvases) {
    const OrthoProjection& proj = canvas->Projection();
    DrawContext ctx(r, proj, sprites_, &vertices_);
    ctx.SetGlow(glow);
    ctx.SetLayerCache(cache, canvas->serial());
    // Each canvas walks the whole sorted list and picks out its own items, so their order holds
    // within the canvas. Camera culling masks play no part here.
    for (const DrawItem& it : ui) {
      if (it.canvas != canvas || !Overlaps(proj, *it.renderable)) continue;
      it.renderable->SetVisibleOnScreen(true);
      if (draw_) it.renderable->Draw(ctx);
    }
  }
  if (draw_) {
    // Text and then overlays go last so that they lie on top of the scene.
    for (const TextDraw& t : texts_) r.DrawText(t);
    for (auto& overlay : overlays_) overlay(r);
    r.EndFrame();
  }
  // Cleared even when drawing is off; otherwise queued text would pile up from frame to frame.
  texts_.clear();
}

}  // namespace rk
