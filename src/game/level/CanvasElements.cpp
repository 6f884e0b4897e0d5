/*
 * The operations resolve their name through Get on each call and then read or change the
 * transform, text, image or particles of what it found. Nothing is cached, so elements may come
 * and go between calls, but the owner must outlive this object because only a reference to it is
 * held. Where nothing is found, writers do nothing and readers return an empty or zero value.
 */
#include "game/level/CanvasElements.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rk::game {

namespace {
// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match in that order wins. The root itself is not tested, and a destroyed child is skipped with
// everything below it.
SceneObject* FindBelow(const SceneObject& root, std::string_view name) {
  for (SceneObject* child : root.Children()) {
    if (child->IsDestroyed()) continue;
    if (child->name() == name) return child;
    if (SceneObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

// The canvas's own elements first, so that a world object of the same name cannot stand in
// for a dialog; then the whole scene (the frame-rate monitor, the player's gun, ...).
SceneObject* CanvasElements::Get(std::string_view name) const {
  if (SceneObject* o = FindBelow(owner_.object(), name)) return o;
  return owner_.Find(name);
}

void CanvasElements::Hide(std::string_view name) const {
  if (SceneObject* o = Get(name)) o->transform().SetLocalPosition(kHidden);
}

void CanvasElements::HideWorld(std::string_view name) const {
  if (SceneObject* o = Get(name)) o->transform().SetPosition(kHidden);
}

void CanvasElements::Show(std::string_view name, Vec3 localPosition) const {
  if (SceneObject* o = Get(name)) o->transform().SetLocalPosition(localPosition);
}

void CanvasElements::Move(std::string_view name, Vec3 localDelta) const {
  if (SceneObject* o = Get(name)) {
    // The delta adds to the current place: moving a hidden element by 10 in x leaves it at -9989.
    o->transform().SetLocalPosition(o->transform().localPosition() + localDelta);
  }
}

Vec3 CanvasElements::LocalPosition(std::string_view name) const {
  SceneObject* o = Get(name);
  // Callers cannot tell a missing element from one at the origin.
  return o ? o->transform().localPosition() : Vec3{0, 0, 0};
}

void CanvasElements::SetText(std::string_view name, const std::string& text) const {
  SceneObject* o = Get(name);
  if (Text* t = o ? o->Get<Text>() : nullptr) t->text = text;
}

std::string CanvasElements::GetText(std::string_view name) const {
  SceneObject* o = Get(name);
  Text* t = o ? o->Get<Text>() : nullptr;
  return t ? t->text : std::string();
}

void CanvasElements::SetImageColor(std::string_view name, Color color) const {
  SceneObject* o = Get(name);
  if (Image* i = o ? o->Get<Image>() : nullptr) i->color = color;
}

Color CanvasElements::ImageColor(std::string_view name) const {
  SceneObject* o = Get(name);
  Image* i = o ? o->Get<Image>() : nullptr;
  return i ? i->color : Color{0, 0, 0, 0};
}

void CanvasElements::Play(std::string_view name) const {
  SceneObject* o = Get(name);
  if (ParticleSystem* p = o ? o->FindInChildren<ParticleSystem>() : nullptr) p->PlayAll();
}

}  // namespace rk::game
