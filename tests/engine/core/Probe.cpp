/*
 * Registers both test components with the type registry: Probe with the fields scene data can set
 * and the operations Invoke can call by name, UpdateOnly with neither.
 */
#include "Probe.h"

RK_REGISTER_COMPONENT(rk::test::Probe, [](rk::TypeBuilder<rk::test::Probe>& t) {
  t.Field("value", &rk::test::Probe::value);
  t.Field("other", &rk::test::Probe::other);
  t.Field("otherProbe", &rk::test::Probe::otherProbe);
  t.Field("list", &rk::test::Probe::list);
  t.Field("prefab", &rk::test::Probe::prefab);
  t.Operation("Ping", &rk::test::Probe::Ping);
  t.Operation("Pong", &rk::test::Probe::Pong);
  t.Operation("SetValue", &rk::test::Probe::SetValue);
});

RK_REGISTER_COMPONENT(rk::test::UpdateOnly, [](rk::TypeBuilder<rk::test::UpdateOnly>&) {});
