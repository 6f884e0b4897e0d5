/*
 * Runs two timed chains. Start resolves the rocket, camera, line drawer, layer masks and
 * background once; SearchLife then places blips, registers new contacts, redraws the view outline
 * and schedules itself again. World positions become radar positions by subtracting the rocket's
 * position and multiplying by radarScale. The second chain, RadarFlare, fades the background and
 * shares radarBgColor with Register, which refills it to 1.
 */
#include "game/player/Radar.h"

#include <algorithm>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace rk::game {

namespace {

constexpr float kFlareStep = 0.05f;  // strength lost per step, one step per 0.05 s
constexpr float kFlareInterval = 0.05f;
constexpr float kAtRest = 1e-4f;  // rounding left after the 20 steps of a flash

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

}  // namespace

void Radar::Start() {
  // Replaces whatever value the field held before Start.
  radarScale = 0.055f;
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  if (playerSquarePrefab) {
    if (SceneObject* marker = Instantiate(playerSquarePrefab, &object())) {
      marker->transform().SetLocalPosition(Vec3{0.0f, 0.0f, 0.0f});
      playerSquare = marker->ref();
    }
  }
  if (SceneObject* cam = FindWithTag("MainCamera")) {
    if (Camera* c = cam->Get<Camera>()) camera1 = Ref<Camera>(c);
  }
  if (LineRenderer* line = Get<LineRenderer>()) {
    lr = Ref<LineRenderer>(line);
    // DrawView writes points 0 to 3, so the line needs at least four.
    if (line->PositionCount() < 4) line->SetPositionCount(4);
  }
  if (PhysicsWorld* world = scene().physics()) {
    // Without a physics world both masks stay 0, and Blips then returns at once.
    enemyMask = world->LayerMask({"HostileLife", "BuildingPartsHostile"});
    allyMask = world->LayerMask({"AlliedLife"});
  }
  if (SceneObject* bg = Find("RadarBg")) radarBg = bg->ref();
  SearchLife();
}

void Radar::SearchLife() {
  SceneObject* rocket = player.get();
  if (rocket == nullptr) return;  // the rocket is gone: the radar freezes for good
  const Vec2 centre = Flat(rocket->transform().position());
  // New contacts are looked for on one search in six, among all of that search's contacts.
  const bool checkNew = slowI == 0;
  Blips(enemyMask, enemySquarePrefab, centre, checkNew);
  Blips(allyMask, allySquarePrefab, centre, checkNew);
  // Runs 0, 1, ... 5 and back to 0, so checkNew is true on every sixth search, 0.3 s apart.
  slowI = slowI >= kCheckEvery - 1 ? 0 : slowI + 1;
  DrawView(centre);
  Schedule("SearchLife", kSearchInterval);
}

void Radar::Blips(uint32_t mask, const TemplateRef& prefab, Vec2 centre, bool checkNew) {
  PhysicsWorld* world = scene().physics();
  if (world == nullptr || mask == 0) return;
  // The allied call replaces the hostile call's list, so use the colliders only within this call.
  nearbyColliders = world->OverlapCircle(centre, kRange, mask);
  for (Collider* collider : nearbyColliders) {
    if (collider == nullptr) continue;
    const SceneObject& contact = collider->object();
    if (prefab) {
      if (SceneObject* blip = Instantiate(prefab, &object())) {
        // The blip is a child of the radar, so this is a local position: a contact 20 right and 10
        // below the rocket lands at (1.1, -0.55).
        const Vec2 offset = (Flat(contact.transform().position()) - centre) * radarScale;
        blip->transform().SetLocalPosition(Vec3{offset.x, offset.y, 0.0f});
        newSquare = blip->ref();
      }
    }
    if (checkNew) Register(contact);
  }
}

// Identity is the object's serial, so a contact that leaves the range and returns does not flash
// again.
void Radar::Register(const SceneObject& contact) {
  if (!registeredColliders.insert(contact.serial()).second) return;  // seen before
  radarBgColor = 1.0f;
  ++flashes;
  // A flash already fading just starts again from full strength.
  if (IsScheduled("RadarFlare")) {
    // The pending RadarFlare step continues from the refilled strength; calling RadarFlare here
    // would schedule a second chain and fade twice as fast.
    ColourBackground(Color{0.6f, 0.3f, 0.3f, 0.6f});
    return;
  }
  RadarFlare();
}

// An Image takes the colour first; a SpriteRenderer is used only when there is no Image.
void Radar::ColourBackground(Color c) {
  SceneObject* bg = radarBg.get();
  if (bg == nullptr) return;
  if (Image* image = bg->Get<Image>()) {
    image->color = c;
  } else if (SpriteRenderer* sprite = bg->Get<SpriteRenderer>()) {
    sprite->color = c;
  }
}

// Strength falls 1, 0.95, 0.9 and so on; at 0.5 the colour is (0.3, 0.15, 0.15) with alpha still
// 0.6. The run that finds it at rest paints the dark colour and schedules nothing, which ends the
// chain.
void Radar::RadarFlare() {
  const float c = radarBgColor;
  if (c > kAtRest) {
    ColourBackground(Color{0.6f * c, 0.3f * c, 0.3f * c, 0.6f});
    radarBgColor = std::max(0.0f, c - kFlareStep);
    Schedule("RadarFlare", kFlareInterval);
    return;
  }
  radarBgColor = 0.0f;
  ColourBackground(Color{0.0f, 0.0f, 0.0f, 0.6f});
}

void Radar::DrawView(Vec2 centre) {
  const Camera* cam = camera1.get();
  LineRenderer* line = lr.get();
  if (cam == nullptr || line == nullptr) return;
  auto corner = [&](float x, float y) {
    const Vec2 w = (Flat(cam->ViewportToWorld(Vec3{x, y, 0.0f})) - centre) * radarScale;
    return Vec3{w.x, w.y, 0.0f};
  };
  // The corners go round the view in order, so the outline does not cross itself.
  topRightPos = corner(1, 1);
  topLeftPos = corner(0, 1);
  bottomLeftPos = corner(0, 0);
  bottomRightPos = corner(1, 0);
  line->SetPosition(0, topRightPos);
  line->SetPosition(1, topLeftPos);
  line->SetPosition(2, bottomLeftPos);
  line->SetPosition(3, bottomRightPos);
}

RK_REGISTER_COMPONENT(Radar, [](rk::TypeBuilder<Radar>& t) {
  t.Field("enemySquarePrefab", &Radar::enemySquarePrefab);
  t.Field("playerSquarePrefab", &Radar::playerSquarePrefab);
  t.Field("allySquarePrefab", &Radar::allySquarePrefab);
  t.Field("radarScale", &Radar::radarScale);
  t.Field("topRightPos", &Radar::topRightPos);
  t.Field("topLeftPos", &Radar::topLeftPos);
  t.Field("bottomLeftPos", &Radar::bottomLeftPos);
  t.Field("bottomRightPos", &Radar::bottomRightPos);
  t.Field("slowI", &Radar::slowI);
  t.Field("radarBgColor", &Radar::radarBgColor);
  t.Field("flashes", &Radar::flashes);
  // These names match the strings given to Schedule and IsScheduled.
  t.Operation("SearchLife", &Radar::SearchLife);
  t.Operation("RadarFlare", &Radar::RadarFlare);
});

}  // namespace rk::game
