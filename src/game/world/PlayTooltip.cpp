#include "game/world/PlayTooltip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/components/RemoveGameObject.h"
#include "game/level/LevelEvents.h"
#include "game/player/CameraFollow.h"

namespace rk::game {

namespace {

constexpr float kDialogHalfWidth = 520.0f;  // reference units, the panel of the template
constexpr float kDialogHalfHeight = 200.0f;
constexpr float kDialogY = 108.0f;  // viewport (0.5, 0.6) on a 1080-unit-high canvas

SceneObject* FindDeep(SceneObject& root, std::string_view name) {
  for (SceneObject* child : root.Children()) {
    if (child->IsDestroyed()) continue;
    if (child->name() == name) return child;
    if (SceneObject* found = FindDeep(*child, name)) return found;
  }
  return nullptr;
}

std::string VecText(Vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

// The game's tooltip switch, kept per game rather than in a global.
struct TooltipSwitch {
  bool enabled = true;
};

}  // namespace

void PlayTooltip::SetTooltipsEnabled(Game& game, bool enabled) {
  TooltipSwitch* s = game.Service<TooltipSwitch>();
  if (s == nullptr) s = &game.AddService(std::make_unique<TooltipSwitch>());
  s->enabled = enabled;
}

bool PlayTooltip::TooltipsEnabled(Game& game) {
  const TooltipSwitch* s = game.Service<TooltipSwitch>();
  return s == nullptr || s->enabled;
}

void PlayTooltip::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  CheckTrigger();
}

bool PlayTooltip::SubjectVisible() const {
  if (const Renderable* r = object().Get<Renderable>()) return r->VisibleOnScreen();
  if (const Renderable* r = object().FindInChildren<Renderable>()) return r->VisibleOnScreen();
  return false;
}

SceneObject* PlayTooltip::ViewCamera() const {
  if (SceneObject* named = Find("Main Camera A")) return named;
  return FindWithTag("MainCamera");
}

void PlayTooltip::CheckTrigger() {
  if (!player || shown || scheduled) return;
  if (thisObjectTriggersTooltip) {
    if (!SubjectVisible()) {
      Schedule("CheckTrigger", 0.2f);
      return;
    }
    if (SceneObject* cam = FindWithTag("MainCamera")) {
      if (auto* follow = cam->Get<CameraFollow>()) follow->target = object().ref();
    }
    scheduled = true;
    Schedule("ShowTooltip", tooltipDelay);
    return;
  }
  if (gameObjectDeathTrigger) {
    Schedule("CheckTrigger", 0.2f);
    return;
  }
  if (!useExternalTrigger) {
    scheduled = true;
    Schedule("ShowTooltip", tooltipDelay);
  } else if (theExternalTrigger) {
    scheduled = true;
    Schedule("ShowTooltip", 1.11f);
  } else {
    Schedule("CheckTrigger", 1.0f);
  }
}

void PlayTooltip::ShowTooltip() {
  if (shown || !player) return;
  if (!TooltipsEnabled(game())) {
    shown = true;
    return;
  }
  // One tooltip at a time: a second one waits until the first is dismissed (game time stands
  // still meanwhile, so this check runs again just after the game resumes).
  if (Find(kCanvasName) != nullptr) {
    Schedule("ShowTooltip", 0.3f);
    return;
  }
  // Dismissing another tooltip meanwhile turned the camera back to the player: a framed
  // tooltip turns it to its subject again, once, and gives it its delay to get there.
  if (thisObjectTriggersTooltip && !reaimed_) {
    SceneObject* cam = FindWithTag("MainCamera");
    auto* follow = cam != nullptr ? cam->Get<CameraFollow>() : nullptr;
    if (follow != nullptr && follow->target.get() == player.get()) {
      reaimed_ = true;
      follow->target = object().ref();
      Schedule("ShowTooltip", tooltipDelay);
      return;
    }
  }
  // Level data may leave the canvas unset: the game's one tooltip canvas is then used.
  if (!playTooltipsPrefab) {
    try {
      playTooltipsPrefab = SceneLoader(game()).LoadTemplate(kCanvasName);
    } catch (const LoadError& e) {
      game().log().Once("PlayTooltip.canvas", std::string("PlayTooltip: ") + e.what());
    }
  }
  SceneObject* tip = playTooltipsPrefab ? Instantiate(playTooltipsPrefab) : nullptr;
  if (tip == nullptr) {
    game().log().Once("PlayTooltip.noPrefab." + object().name(),
                      "PlayTooltip: no playTooltipsPrefab on " + object().name());
    return;
  }
  shown = true;
  tip->SetName(kCanvasName);
  pTt = tip->ref();
  SceneObject* cam = ViewCamera();
  if (auto* canvas = tip->Get<Canvas>())
    canvas->renderCamera = cam != nullptr ? cam->ref() : nullptr;
  if (SceneObject* borders = FindDeep(*tip, "TooltipBorders")) {
    pTtBorders = borders->ref();
    // The frame and its glow (a wider, fainter copy below it) share the four points.
    const float s = squareMultiplier;
    for (LineRenderer* line : borders->FindAllInChildren<LineRenderer>()) {
      line->positions = {
          {-50 * s, 50 * s, 0}, {-50 * s, -50 * s, 0}, {50 * s, -50 * s, 0}, {50 * s, 50 * s, 0}};
    }
    if (!thisObjectTriggersTooltip) borders->transform().SetLocalPosition({-9999, -9999, 0});
  }
  if (SceneObject* text = FindDeep(*tip, "TooltipText")) {
    if (auto* t = text->Get<Text>()) t->text = textToDisplay;
  }
  static constexpr const char* kDismissTexts[] = {"Great!", "Fantastic!", "Ok, thanks!",
                                                  "Ok, got it!"};
  if (SceneObject* dismiss = FindDeep(*tip, "TooltipDismissText")) {
    if (auto* t = dismiss->Get<Text>()) t->text = kDismissTexts[game().random().Range(0, 4)];
  }
  Place();
  if (optionalSpawnPrefab) {
    const Vec3 at = Vec3(dialogAt_.x, dialogAt_.y, 0.0f) + optionalSpawnOffsetXY;
    if (SceneObject* extra = Instantiate(optionalSpawnPrefab, at, 0.0f, tip)) {
      extra->transform().SetLocalPosition(at);
      optionalSpawnInstance = extra->ref();
    }
    game().log().Line("chosenPos = " + VecText(at));
    game().log().Line("optionalSpawnOffsetXY = " + VecText(optionalSpawnOffsetXY));
  }
  // Paused until dismissed; the dismiss control resumes at the scale the game ran at (the
  // countdown's slow motion, say), or at 1 when it was already standing still.
  Time& time = game().time();
  if (auto* remove = tip->Get<RemoveGameObject>()) {
    remove->restoreTimeScale = time.timeScale() > 0.0f ? time.timeScale() : 1.0f;
  }
  time.SetTimeScale(0.0f);
  LevelEvents::Of(game()).Add(game(), "tooltip", {{"text", textToDisplay}});
}

void PlayTooltip::Place() {
  SceneObject* tip = pTt.get();
  SceneObject* camObject = ViewCamera();
  Camera* cam = camObject != nullptr ? camObject->Get<Camera>() : nullptr;
  if (tip == nullptr || cam == nullptr) return;
  const OrthoProjection proj = cam->Projection();
  const float unit = 2.0f * proj.size / Canvas::kReferenceHeight;  // world units per ref unit
  if (unit <= 0.0f) return;
  // The frame sits on the subject, in the canvas's reference units around the view's centre.
  Vec2 subject{0, 0};
  float half = 50.0f * std::fabs(squareMultiplier);
  SceneObject* borders = pTtBorders.get();
  if (thisObjectTriggersTooltip && borders != nullptr) {
    subject = (transform().position().xy() - proj.center) / unit;
    borders->transform().SetLocalPosition({subject.x, subject.y, 0.0f});
  }
  // The dialog stands above the centre, or moves clear of the frame so it never hides it.
  Vec2 dialog{0.0f, kDialogY};
  if (thisObjectTriggersTooltip) {
    const bool overlaps = std::fabs(subject.x - dialog.x) < kDialogHalfWidth + half &&
                          std::fabs(subject.y - dialog.y) < kDialogHalfHeight + half;
    if (overlaps)
      dialog.y = subject.y > 0.0f ? subject.y - half - kDialogHalfHeight - 60.0f
                                  : subject.y + half + kDialogHalfHeight + 60.0f;
    dialog.y = Clamp(dialog.y, -540.0f + kDialogHalfHeight, 540.0f - kDialogHalfHeight);
  }
  dialogAt_ = dialog;
  if (SceneObject* d = FindDeep(*tip, "TooltipDialog")) {
    d->transform().SetLocalPosition({dialog.x, dialog.y, 0.0f});
  }
  // A pointer from the dialog's edge to the frame.
  if (SceneObject* pointer = FindDeep(*tip, "TooltipPointer")) {
    auto* line = pointer->Get<LineRenderer>();
    if (line != nullptr && thisObjectTriggersTooltip) {
      const Vec2 to = subject - dialog;
      const float len = Length(to);
      if (len > half + 1.0f) {
        const Vec2 dir = to / len;
        // Where the ray leaves the dialog's rectangle, and where it meets the frame.
        const float tx = std::fabs(dir.x) > 1e-4f ? kDialogHalfWidth / std::fabs(dir.x) : 1e9f;
        const float ty = std::fabs(dir.y) > 1e-4f ? kDialogHalfHeight / std::fabs(dir.y) : 1e9f;
        const float fx = std::fabs(dir.x) > 1e-4f ? half / std::fabs(dir.x) : 1e9f;
        const float fy = std::fabs(dir.y) > 1e-4f ? half / std::fabs(dir.y) : 1e9f;
        const Vec2 from = dialog + dir * std::min(tx, ty);
        const Vec2 end = subject - dir * std::min(fx, fy);
        if (Dot(end - from, dir) > 0.0f) {
          line->positions = {{from.x, from.y, 0.0f}, {end.x, end.y, 0.0f}};
          return;
        }
      }
    }
    if (line != nullptr) line->positions.clear();
  }
}

void PlayTooltip::PostUpdate() {
  if (!shown || dismissedRecorded_) return;
  if (pTt) {
    Place();  // the frame stays on its subject if the view moves while the tooltip is up
    return;
  }
  dismissedRecorded_ = true;
  LevelEvents::Of(game()).Add(game(), "tooltipDismissed", {{"text", textToDisplay}});
}

RK_REGISTER_COMPONENT(PlayTooltip, [](rk::TypeBuilder<PlayTooltip>& t) {
  t.Field("playTooltipsPrefab", &PlayTooltip::playTooltipsPrefab);
  t.Field("thisObjectTriggersTooltip", &PlayTooltip::thisObjectTriggersTooltip);
  t.Field("gameObjectDeathTrigger", &PlayTooltip::gameObjectDeathTrigger);
  t.Field("useExternalTrigger", &PlayTooltip::useExternalTrigger);
  t.Field("theExternalTrigger", &PlayTooltip::theExternalTrigger);
  t.Field("squareMultiplier", &PlayTooltip::squareMultiplier);
  t.Field("tooltipDelay", &PlayTooltip::tooltipDelay);
  t.Field("textToDisplay", &PlayTooltip::textToDisplay);
  t.Field("optionalSpawnPrefab", &PlayTooltip::optionalSpawnPrefab);
  t.Field("optionalSpawnOffsetXY", &PlayTooltip::optionalSpawnOffsetXY);
  t.Field("pTt", &PlayTooltip::pTt);
  t.Field("pTtBorders", &PlayTooltip::pTtBorders);
  t.Field("player", &PlayTooltip::player);
  t.Field("optionalSpawnInstance", &PlayTooltip::optionalSpawnInstance);
  t.Field("shown", &PlayTooltip::shown);
  t.Operation("CheckTrigger", &PlayTooltip::CheckTrigger);
  t.Operation("ShowTooltip", &PlayTooltip::ShowTooltip);
});

}  // namespace rk::game
