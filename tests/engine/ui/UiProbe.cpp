/*
 * Registers the probe's methods under the operation names that the UI tests pass to UiEvents::Add
 * as strings.
 */
#include "engine/ui/UiTestScene.h"

RK_REGISTER_COMPONENT(rk::testui::UiProbe, [](rk::TypeBuilder<rk::testui::UiProbe>& t) {
  using P = rk::testui::UiProbe;
  t.Operation("Clicked", &P::Clicked);
  t.Operation("Pressed", &P::Pressed);
  t.Operation("Released", &P::Released);
  t.Operation("Scroll", &P::Scroll);
  t.Operation("Volume", &P::Volume);
  t.Operation("Lock", &P::Lock);
});
