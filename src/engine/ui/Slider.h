#pragma once
// A horizontal slider of `size`: track, fill up to the value and a round handle, dragged
// with a pointer. `fillImage` (optional) gets the normalised value as its fill amount;
// `onValueChanged` bindings receive the new value as their argument.
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Interactive.h"
#include "engine/ui/UiEvents.h"

namespace rk {

class Image;

class Slider : public Component, public Renderable, public Interactive {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Vec2 size{600, 40};
  bool drawTrack = true;  // false when the slider's look comes from child images
  Color backgroundColor{1, 1, 1, 0.25f};
  Color fillColor{0.5f, 0.86f, 1, 1};
  Color handleColor{1, 1, 1, 1};
  Ref<Image> fillImage;
  int sortOrder = 0;
  UiEvent onValueChanged;

  // Clamps (and rounds for whole numbers); notifies the bindings when the value changes.
  void SetValue(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override { SyncFill(); }

  bool HitTest(Vec2 world) const override;
  bool Interactable() const override { return interactable; }
  void PointerDown(Vec2 world) override { PointerDrag(world); }
  void PointerDrag(Vec2 world) override;
  int InputOrder() const override { return sortOrder; }

  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2* min, Vec2* max) const override;
  int SortOrder() const override { return sortOrder; }

 private:
  float Clean(float v) const;
  void SyncFill();
};

}  // namespace rk
