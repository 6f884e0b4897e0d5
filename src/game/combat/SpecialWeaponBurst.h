// On a special-weapon projectile: after its fuse (or at its first contact) it bursts where
// it is: an explosion, a ring of fragments flung outwards (each a short-lived projectile
// that does its damage through its own Health) and a blast that hits every Health on the
// named layers within `blastRadius`. The projectile is then removed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rk::game {

class SpecialWeaponBurst : public Component {
 public:
  float fuseTime = 1.2f;
  bool detonateOnContact = true;
  TemplateRef explosionPrefab;
  TemplateRef fragmentPrefab;
  int fragmentCount = 0;
  float fragmentSpeed = 15.0f;
  float blastRadius = 0.0f;
  float blastDamage = 0.0f;  // health change of each Health hit by the blast (negative)
  std::vector<std::string> blastLayers;

  bool detonated = false;
  int blastHits = 0;  // Health components the blast reached

  void Start() override;
  void OnContactBegin(const Contact& contact) override;
  void Detonate();

 private:
  void FlingFragments(Vec3 at, Vec2 carrierVelocity);
  void Blast(Vec3 at);
};

}  // namespace rk::game
