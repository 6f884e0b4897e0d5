// Which of Component's virtual callbacks a component type overrides, found at compile time,
// so that the scene only calls (and only lists) the callbacks a type really has.
#pragma once

#include <cstdint>
#include <type_traits>

namespace rk {

// Declarations are enough here, because the signatures below use these types only through pointers
// and references.
class Component;
class SceneObject;
struct Contact;
class Collider;
class Joint;
struct ParticleHit;

// Each callback has its own bit, so a type's whole set fits one mask. CallbackLists tests these
// bits to choose a component's lists and to decide whether to call Start.
enum Callback : uint32_t {
  kOnCreate = 1u << 0,
  kOnEnable = 1u << 1,
  kStart = 1u << 2,
  kFixedUpdate = 1u << 3,
  kUpdate = 1u << 4,
  kPostUpdate = 1u << 5,
  kOnDisable = 1u << 6,
  kOnDestroy = 1u << 7,
  kOnContactBegin = 1u << 8,
  kOnContactStay = 1u << 9,
  kOnContactEnd = 1u << 10,
  kOnTriggerBegin = 1u << 11,
  kOnTriggerStay = 1u << 12,
  kOnTriggerEnd = 1u << 13,
  kOnParticleHit = 1u << 14,
  kOnJointBreak = 1u << 15,
  kOnLayerChanged = 1u << 16,
  kOnSceneMove = 1u << 17,
};

// The type of &T::fn names the class that declares fn. An inherited, untouched callback therefore
// still has Component's pointer type, while an override in T or in a class between them gives
// another type and sets the bit. A type overriding only Start and Update yields 4 | 16 = 20.
template <class T>
constexpr uint32_t CallbackMaskOf() {
  uint32_t m = 0;
// The sig given must match Component's declaration exactly, or the bit would be set for every
// type. Overloading a callback's name in T makes &T::fn ambiguous and stops compilation.
#define RK_CB_(fn, bit, sig) \
  if constexpr (!std::is_same_v<decltype(&T::fn), sig>) m |= bit;
  RK_CB_(OnCreate, kOnCreate, void(Component::*)())
  RK_CB_(OnEnable, kOnEnable, void(Component::*)())
  RK_CB_(Start, kStart, void(Component::*)())
  RK_CB_(FixedUpdate, kFixedUpdate, void(Component::*)())
  RK_CB_(Update, kUpdate, void(Component::*)())
  RK_CB_(PostUpdate, kPostUpdate, void(Component::*)())
  RK_CB_(OnDisable, kOnDisable, void(Component::*)())
  RK_CB_(OnDestroy, kOnDestroy, void(Component::*)())
  RK_CB_(OnContactBegin, kOnContactBegin, void(Component::*)(const Contact&))
  RK_CB_(OnContactStay, kOnContactStay, void(Component::*)(const Contact&))
  RK_CB_(OnContactEnd, kOnContactEnd, void(Component::*)(const Contact&))
  RK_CB_(OnTriggerBegin, kOnTriggerBegin, void(Component::*)(Collider&))
  RK_CB_(OnTriggerStay, kOnTriggerStay, void(Component::*)(Collider&))
  RK_CB_(OnTriggerEnd, kOnTriggerEnd, void(Component::*)(Collider&))
  RK_CB_(OnParticleHit, kOnParticleHit, void(Component::*)(SceneObject&, const ParticleHit&))
  RK_CB_(OnJointBreak, kOnJointBreak, void(Component::*)(Joint&))
  RK_CB_(OnLayerChanged, kOnLayerChanged, void(Component::*)())
  RK_CB_(OnSceneMove, kOnSceneMove, void(Component::*)(bool))
#undef RK_CB_
  return m;
}

}  // namespace rk
