/*
 * Runs the ending as two polling stages, each repeated once a second until its condition holds.
 * CheckWormholeProximity waits for the player to come near, sets the scenery drifting and hands
 * over to CheckCloneProximity, which attaches the conversations. From then on conversationAttached
 * lets Update hold them upright. A stage that finds no player returns without rescheduling, and
 * the ending goes no further.
 */
#include "game/world/LastLevelExit.h"

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderable.h"
#include "game/components/Background.h"
#include "game/level/LevelEvents.h"

namespace rk::game {

void LastLevelExit::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  Schedule("CheckWormholeProximity", 1.0f);
}

// Null is accepted, so scenery that is unset or already gone is simply passed over.
void LastLevelExit::Drift(SceneObject* o, float factor) {
  if (o == nullptr) return;
  if (auto* layer = o->Get<Background>()) {
    // A layer that already drifts changes its factor from where it is now, without a jump.
    layer->SetFloatFactor(factor);
    return;
  }
  // A newly added layer has no earlier drift to continue, so its factor can be written straight to
  // the field.
  o->AddComponent<Background>().floatFactor = factor;
}

void LastLevelExit::CheckWormholeProximity() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  distanceToPlayer = Distance(p->transform().position().xy(), transform().position().xy());
  // Exactly 10 units still counts as outside.
  if (distanceToPlayer >= 10.0f) {
    Schedule("CheckWormholeProximity", 1.0f);
    return;
  }
  // Unlike the pieces passed to Drift, a backdrop without a Background is not given one.
  if (SceneObject* backdrop = backgroundInstance.get()) {
    if (auto* layer = backdrop->Get<Background>()) layer->SetFloatFactor(0.3f);
  }
  Drift(moonInstance.get(), 0.29f);
  Drift(earthInstance.get(), 0.26f);
  for (const Ref<SceneObject>* text : {&text1, &text2, &text3, &text4, &text5}) {
    Drift(text->get(), 0.2f);
  }
  Destroy(FreeCloneDummy);
  sceneryReleased = true;
  LevelEvents::Of(game()).Add(game(), "homeReached");
  // Only the second stage is scheduled from here, so the first stops polling and does not report
  // homeReached again.
  Schedule("CheckCloneProximity", 1.0f);
}

// The object's own Renderable decides alone, even if a child is visible. A child is asked only
// when the object has none, and with no Renderable at all the answer is false, which keeps
// CheckCloneProximity waiting.
bool LastLevelExit::OnScreen(const SceneObject& o) {
  if (const Renderable* r = o.Get<Renderable>()) return r->VisibleOnScreen();
  if (const Renderable* r = o.FindInChildren<Renderable>()) return r->VisibleOnScreen();
  return false;
}

void LastLevelExit::CheckCloneProximity() {
  SceneObject* p = player.get();
  if (p == nullptr) return;
  SceneObject* clone = cloneInstance.get();
  // A missing clone is not final, unlike a missing player: the check is simply repeated.
  if (clone == nullptr || !OnScreen(*clone) || !OnScreen(*p)) {
    Schedule("CheckCloneProximity", 1.0f);
    return;
  }
  if (SceneObject* talk = ConversationObject.get()) {
    // The parent is set first because the local position is measured from it, and the object is
    // activated last so that it first appears in place.
    talk->transform().SetParent(p, false);
    talk->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    talk->SetActive(true);
  }
  if (SceneObject* talk = ConversationObjectClone.get()) {
    talk->transform().SetParent(clone, false);
    talk->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    talk->SetActive(true);
  }
  conversationAttached = true;
  LevelEvents::Of(game()).Add(game(), "conversation");
}

void LastLevelExit::Update() {
  if (!conversationAttached) return;
  // The conversations ride with their rockets but stay upright to be read.
  for (const Ref<SceneObject>* talk : {&ConversationObject, &ConversationObjectClone}) {
    // This is repeated each frame because a child turns with its parent.
    if (SceneObject* o = talk->get()) o->transform().SetRotation(0.0f);
  }
}

RK_REGISTER_COMPONENT(LastLevelExit, [](rk::TypeBuilder<LastLevelExit>& t) {
  t.Field("backgroundInstance", &LastLevelExit::backgroundInstance);
  t.Field("moonInstance", &LastLevelExit::moonInstance);
  t.Field("earthInstance", &LastLevelExit::earthInstance);
  t.Field("text1", &LastLevelExit::text1);
  t.Field("text2", &LastLevelExit::text2);
  t.Field("text3", &LastLevelExit::text3);
  t.Field("text4", &LastLevelExit::text4);
  t.Field("text5", &LastLevelExit::text5);
  t.Field("cloneInstance", &LastLevelExit::cloneInstance);
  t.Field("FreeCloneDummy", &LastLevelExit::FreeCloneDummy);
  t.Field("ConversationObject", &LastLevelExit::ConversationObject);
  t.Field("ConversationObjectClone", &LastLevelExit::ConversationObjectClone);
  t.Field("player", &LastLevelExit::player);
  t.Field("distanceToPlayer", &LastLevelExit::distanceToPlayer);
  t.Operation("CheckWormholeProximity", &LastLevelExit::CheckWormholeProximity);
  t.Operation("CheckCloneProximity", &LastLevelExit::CheckCloneProximity);
});

}  // namespace rk::game
