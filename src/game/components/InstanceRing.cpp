/*
 * Hands out instances of one template, creating them until created_ reaches max_ and then reusing
 * them in turn. PlayEffect advances the index on each use, NextProjectile only once the pool is
 * full. The counters and list are references to outside storage, which must outlive the ring.
 */
#include "game/components/InstanceRing.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/components/DestroyIfHostIsDead.h"

namespace rk::game {

SceneObject* InstanceRing::Create(Component& owner, const TemplateRef& prefab, Vec3 position,
                                  float rotation) {
  SceneObject* instance = owner.Instantiate(prefab, position, rotation);
  if (instance == nullptr) return nullptr;
  DestroyIfHostIsDead* link = instance->Get<DestroyIfHostIsDead>();
  // A template that already carries the link has it pointed at this owner instead of getting a
  // second one.
  if (link == nullptr) link = &instance->AddComponent<DestroyIfHostIsDead>();
  link->myHost = owner.object().ref();
  return instance;
}

void InstanceRing::Advance() {
  // With max_ at 3 the index runs 0, 1, 2, 0; with 1 it stays at 0.
  next_ = next_ >= max_ - 1 ? 0 : next_ + 1;
}

SceneObject* InstanceRing::PlayEffect(Component& owner, const TemplateRef& prefab, Vec3 position,
                                      bool activate) {
  if (created_ < max_) {
    SceneObject* made =
        Create(owner, prefab, position, prefab ? prefab.get()->transform().rotation() : 0.0f);
    // A failed creation still takes a slot as an empty reference, so the list grows in step with
    // created_ and the creation is not retried.
    list_.push_back(made ? made->ref() : Ref<SceneObject>());
    ++created_;
  }
  SceneObject* played = nullptr;
  if (next_ >= 0 && next_ < static_cast<int>(list_.size())) {
    if (SceneObject* slot = list_[next_].get()) {
      if (activate && !slot->ActiveSelf()) slot->SetActive(true);
      slot->transform().SetPosition(position);
      if (ParticleSystem* emitter = slot->Get<ParticleSystem>()) emitter->Play();
      played = slot;
    }
  }
  Advance();
  return played;
}

SceneObject* InstanceRing::NextProjectile(Component& owner, const TemplateRef& prefab,
                                          Vec3 position, float rotation, bool* reused) {
  if (reused != nullptr) *reused = false;
  if (created_ < max_) {
    SceneObject* made = Create(owner, prefab, position, rotation);
    list_.push_back(made ? made->ref() : Ref<SceneObject>());
    ++created_;
    return made;
  }
  SceneObject* slot = nullptr;
  if (next_ >= 0 && next_ < static_cast<int>(list_.size())) slot = list_[next_].get();
  Advance();
  if (slot == nullptr) return nullptr;
  // A projectile still in flight is taken back: it restarts from the muzzle.
  if (slot->ActiveSelf()) slot->SetActive(false);
  // The pose is set while the object is inactive, so it is switched on already in its new place.
  slot->transform().SetPositionAndRotation(position, rotation);
  slot->SetActive(true);
  if (reused != nullptr) *reused = true;
  return slot;
}

}  // namespace rk::game
