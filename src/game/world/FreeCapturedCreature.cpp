/*
 * Holds a creature captive until the objects guarding it are destroyed. Start records its colours
 * and its Assistant values, and only then applies the captured state, which overwrites them.
 * CheckIfObjectsExist polls the guarding objects once a second and, when enough are gone, calls
 * UndoCapturedProperties, which puts the recorded values back and moves the creature to the allied
 * layer.
 */
#include "game/world/FreeCapturedCreature.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/PartnerFields.h"

namespace rk::game {

void FreeCapturedCreature::Start() {
  // Without object1 nothing is recorded or changed and no polling starts, even if other slots are
  // filled.
  if (!object1) {
    game().log().Line("FreeCapturedCreature: you need to assign object1!");
    return;
  }
  object1Exists = true;
  // Remembers which slots were filled at the start, since an empty reference later on could mean
  // either destroyed or never assigned.
  object2Exists = static_cast<bool>(object2);
  object3Exists = static_cast<bool>(object3);
  object4Exists = static_cast<bool>(object4);
  objectsAttached = 1 + int(object2Exists) + int(object3Exists) + int(object4Exists);
  SceneObject& self = object();
  originalColours_.clear();
  for (SpriteRenderer* sprite : self.FindAllInChildren<SpriteRenderer>(true)) {
    // Stored in the order the search returns the sprites; Tint matches them by index.
    originalColours_.push_back(sprite->color);
  }
  if (!originalColours_.empty()) originalColour = originalColours_.front();
  // Must be read before SetCapturedProperties, which writes 0 to both fields; read afterwards, the
  // creature would stay frozen when freed.
  originalMaxVelocity = PartnerFields::ReadFloat(self, "Assistant", "maxVelocity", 0.0f);
  originalShootRange = PartnerFields::ReadFloat(self, "Assistant", "shootRange", 0.0f);
  SetCapturedProperties();
  Schedule("CheckIfObjectsExist", 1.0f);
}

void FreeCapturedCreature::Tint(bool captured) {
  auto sprites = object().FindAllInChildren<SpriteRenderer>(true);
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (captured) {
      sprites[i]->color = capturedColour;
    } else if (i < originalColours_.size()) {
      // Relies on the search returning the sprites in the same order as in Start. A sprite beyond
      // the recorded ones keeps the colour it has.
      sprites[i]->color = originalColours_[i];
    }
  }
}

void FreeCapturedCreature::SetCapturedProperties() {
  SceneObject& self = object();
  Tint(true);
  self.SetLayer(kCapturedLayer);
  PartnerFields::WriteFloat(self, "Assistant", "maxVelocity", 0.0f);
  PartnerFields::WriteFloat(self, "Assistant", "shootRange", 0.0f);
  // A steering torque stored before the capture would spin the frozen creature for as long
  // as it is held.
  PartnerFields::WriteFloat(self, "Assistant", "torqueFactor", 0.0f);
}

void FreeCapturedCreature::CheckIfObjectsExist() {
  // A slot counts as destroyed only if it was filled at the start and is empty now. With two slots
  // filled and one object gone this is 1 of 2: enough if oneIsSufficient is set, otherwise the
  // wait goes on.
  objectsDestroyed = int(object1Exists && !object1) + int(object2Exists && !object2) +
                     int(object3Exists && !object3) + int(object4Exists && !object4);
  const bool free = oneIsSufficient ? objectsDestroyed >= 1 : objectsDestroyed >= objectsAttached;
  if (free) {
    // Not rescheduled, so the polling ends with the release.
    UndoCapturedProperties();
  } else {
    Schedule("CheckIfObjectsExist", 1.0f);
  }
}

void FreeCapturedCreature::UndoCapturedProperties() {
  // This is also a registered operation, so it can be called apart from the polling; the latch
  // keeps a second call from creating another effect or resetting values that have changed since.
  if (released) return;
  released = true;
  SceneObject& self = object();
  Tint(false);
  self.SetLayer(kAlliedLayer);
  PartnerFields::WriteFloat(self, "Assistant", "maxVelocity", originalMaxVelocity);
  PartnerFields::WriteFloat(self, "Assistant", "shootRange", originalShootRange);
  if (SceneObject* effect = optionalReleaseEffectPrefab.get()) {
    // The effect appears at the creature's position but keeps the template's own rotation.
    SceneObject* e = Instantiate(optionalReleaseEffectPrefab, transform().position(),
                                 effect->transform().rotation());
    if (e != nullptr) releaseEffectInstance = e->ref();
  }
}

RK_REGISTER_COMPONENT(FreeCapturedCreature, [](rk::TypeBuilder<FreeCapturedCreature>& t) {
  t.Field("object1", &FreeCapturedCreature::object1);
  t.Field("object2", &FreeCapturedCreature::object2);
  t.Field("object3", &FreeCapturedCreature::object3);
  t.Field("object4", &FreeCapturedCreature::object4);
  t.Field("oneIsSufficient", &FreeCapturedCreature::oneIsSufficient);
  t.Field("optionalReleaseEffectPrefab", &FreeCapturedCreature::optionalReleaseEffectPrefab);
  t.Field("objectsAttached", &FreeCapturedCreature::objectsAttached);
  t.Field("objectsDestroyed", &FreeCapturedCreature::objectsDestroyed);
  t.Field("released", &FreeCapturedCreature::released);
  // The polling is scheduled by this name, so the string must match the one given to Schedule.
  t.Operation("CheckIfObjectsExist", &FreeCapturedCreature::CheckIfObjectsExist);
  t.Operation("SetCapturedProperties", &FreeCapturedCreature::SetCapturedProperties);
  t.Operation("UndoCapturedProperties", &FreeCapturedCreature::UndoCapturedProperties);
});

}  // namespace rk::game
