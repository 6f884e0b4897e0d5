#include "game/components/ChangeLayer.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void ChangeLayer::Start() {
  Schedule("SetLayer", delay);
}

void ChangeLayer::SetLayer() {
  // Layers are 0..31; a number outside is left alone rather than wrapped onto another layer.
  if (forceThisLayer >= 0 && forceThisLayer < 32) object().SetLayer(forceThisLayer);
}

RK_REGISTER_COMPONENT(ChangeLayer, [](rk::TypeBuilder<ChangeLayer>& t) {
  t.Field("forceThisLayer", &ChangeLayer::forceThisLayer);
  t.Field("delay", &ChangeLayer::delay);
  t.Operation("SetLayer", &ChangeLayer::SetLayer);
});

}  // namespace rk::game
