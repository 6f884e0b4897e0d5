// Small operations on the named elements of a level canvas: hide (move to -9999, -9999),
// show (back to a remembered position), texts, image colours and particle effects. A name
// that finds nothing is skipped.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace rk {
class Component;
class SceneObject;
}  // namespace rk

namespace rk::game {

class CanvasElements {
 public:
  static constexpr Vec3 kHidden{-9999.0f, -9999.0f, 0.0f};

  explicit CanvasElements(const Component& owner) : owner_(owner) {}

  SceneObject* Get(std::string_view name) const;
  // Hides by local position (the default) or by world position.
  void Hide(std::string_view name) const;
  void HideWorld(std::string_view name) const;
  void Show(std::string_view name, Vec3 localPosition) const;
  void Move(std::string_view name, Vec3 localDelta) const;
  Vec3 LocalPosition(std::string_view name) const;
  void SetText(std::string_view name, const std::string& text) const;
  std::string GetText(std::string_view name) const;
  void SetImageColor(std::string_view name, Color color) const;
  Color ImageColor(std::string_view name) const;
  // Plays the particle effect of the object and of its children.
  void Play(std::string_view name) const;

 private:
  const Component& owner_;
};

}  // namespace rk::game
