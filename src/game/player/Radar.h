// The HUD radar: a small map centred on the rocket. Every 0.05 s it drops a short-lived blip
// (the blip templates fade and remove themselves) for every hostile and every allied object
// within 35 units, at its offset from the rocket times `radarScale`, and draws the camera's
// view as an outline on the same scale with its line drawer. A contact it has never seen
// makes the background ("RadarBg") flash red and fade back to dark within a second.
//
// New contacts are looked for on every sixth search only (all contacts of that search), so a
// newcomer flashes within 0.3 s however many contacts there are; a new contact during a
// flash restarts it at full strength without running a second fade.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"

namespace rk {
class Camera;
class Collider;
class LineRenderer;
}  // namespace rk

namespace rk::game {

class Radar : public Component {
 public:
  // ---- tuning (scene data) ----
  TemplateRef enemySquarePrefab, playerSquarePrefab, allySquarePrefab;

  // ---- run-time state ----
  uint32_t enemyMask = 0, allyMask = 0;
  std::vector<Collider*> nearbyColliders;  // the result of the last search (this search only)
  Ref<Camera> camera1;
  Ref<LineRenderer> lr;
  Ref<SceneObject> player;
  float radarScale = 0.055f;
  Vec3 topRightPos{}, topLeftPos{}, bottomLeftPos{}, bottomRightPos{};
  Ref<SceneObject> newSquare, playerSquare;
  // Every contact seen so far, by object identity; it only grows.
  std::unordered_set<uint64_t> registeredColliders;
  int slowI = 0;
  Ref<SceneObject> radarBg;
  float radarBgColor = 0.0f;
  int flashes = 0;  // flashes started or restarted

  void Start() override;
  void SearchLife();
  void RadarFlare();

  static constexpr float kRange = 35.0f;
  static constexpr float kSearchInterval = 0.05f;
  static constexpr int kCheckEvery = 6;  // searches

 private:
  void Blips(uint32_t mask, const TemplateRef& prefab, Vec2 centre, bool checkNew);
  void Register(const SceneObject& contact);
  void ColourBackground(Color c);
  void DrawView(Vec2 centre);
};

}  // namespace rk::game
