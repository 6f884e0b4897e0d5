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

struct Item {
  Renderable* renderable;
  SceneObject* object;
  Canvas* canvas;
  int order;
  uint64_t serial;
  size_t index;
};

bool Before(const Item& a, const Item& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.serial != b.serial) return a.serial < b.serial;
  return a.index < b.index;
}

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
  if (owned_) {
    static_cast<NullRenderer&>(*owned_).Resize(static_cast<int>(game.ScreenSize().x),
                                               static_cast<int>(game.ScreenSize().y));
  } else if (renderer_->Width() > 0 && renderer_->Height() > 0) {
    game.SetScreenSize(
        {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())});
  }
}

void RenderSystem::StepParticles(Game& game) {
  const float dt = game.time().deltaTime();
  const float maxStep = game.quality().settings().largestParticleStep;
  std::vector<ParticleSystem*> systems;
  game.scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (ParticleSystem* p : o.GetAll<ParticleSystem>()) {
      if (p->enabled()) systems.push_back(p);
    }
  });
  // A step may destroy or deactivate emitters (stop actions): check before each.
  std::vector<Ref<Component>> refs(systems.begin(), systems.end());
  for (auto& r : refs) {
    auto* p = static_cast<ParticleSystem*>(r.get());
    if (p && p->enabled() && p->object().ActiveInHierarchy()) p->Simulate(dt, maxStep);
  }
}

void RenderSystem::StepAnimations(Game& game) {
  const float dt = game.time().deltaTime();
  std::vector<Ref<Component>> anims;
  game.scene().ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (Animation* a : o.GetAll<Animation>()) {
      if (a->enabled() && a->IsPlaying()) anims.emplace_back(a);
    }
  });
  for (auto& r : anims) {
    auto* a = static_cast<Animation*>(r.get());
    if (a && a->enabled() && a->object().ActiveInHierarchy()) a->Advance(dt * a->speed);
  }
}

void RenderSystem::LateFrame(Game& game) {
  StepParticles(game);
  StepAnimations(game);
  Draw(game);
}

void RenderSystem::Draw(Game& game) {
  Scene& scene = game.scene();
  std::vector<Item> world;
  std::vector<Item> ui;
  std::vector<Camera*> cameras;
  std::vector<Canvas*> canvases;
  scene.ForEachObject([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    Canvas* canvas = nullptr;
    bool canvasKnown = false;
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* cv = dynamic_cast<Canvas*>(c)) canvases.push_back(cv);
      if (auto* cam = dynamic_cast<Camera*>(c)) {
        if (!o.Get<Canvas>()) cameras.push_back(cam);  // a canvas's own camera is its own
      }
      auto* r = dynamic_cast<Renderable*>(c);
      if (!r) continue;
      r->SetVisibleOnScreen(false);
      r->ResolveAssets(sprites_);
      if (!canvasKnown) {
        canvas = Canvas::Of(o);
        canvasKnown = true;
      }
      Item item{r, &o, canvas, r->SortOrder(), o.serial(), i};
      (canvas ? ui : world).push_back(item);
    }
  });
  std::stable_sort(world.begin(), world.end(), Before);
  std::stable_sort(ui.begin(), ui.end(), Before);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : canvases) c->Layout();

  Color bg{0.043f, 0.063f, 0.149f, 1};
  for (Camera* cam : cameras) {
    if (cam->clearBackground) {
      bg = cam->backgroundColor;
      break;
    }
  }
  Renderer& r = *renderer_;
  if (draw_)
    r.BeginFrame(DrawContext::ToByte(bg.r), DrawContext::ToByte(bg.g), DrawContext::ToByte(bg.b));
  for (Camera* cam : cameras) {
    const OrthoProjection proj = cam->Projection();
    DrawContext ctx(r, proj, sprites_);
    for (const Item& it : world) {
      if (!((1u << (it.object->layer() & 31)) & static_cast<uint32_t>(cam->cullingMask))) continue;
      if (!Overlaps(proj, *it.renderable)) continue;
      it.renderable->SetVisibleOnScreen(true);
      if (draw_) it.renderable->Draw(ctx);
    }
  }
  for (Canvas* canvas : canvases) {
    const OrthoProjection& proj = canvas->Projection();
    DrawContext ctx(r, proj, sprites_);
    for (const Item& it : ui) {
      if (it.canvas != canvas || !Overlaps(proj, *it.renderable)) continue;
      it.renderable->SetVisibleOnScreen(true);
      if (draw_) it.renderable->Draw(ctx);
    }
  }
  if (draw_) {
    for (const TextDraw& t : texts_) r.DrawText(t);
    for (auto& overlay : overlays_) overlay(r);
    r.EndFrame();
  }
  texts_.clear();
}

}  // namespace rk
