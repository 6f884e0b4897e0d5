/*
 * Shows and hides the dialog by moving its own object between the parent's origin and a far-off
 * point, so it never needs rebuilding; Start begins with it hidden.
 */
#include "game/level/ManageInfo.h"

#include "engine/core/TypeRegistry.h"

namespace rk::game {

void ManageInfo::Start() {
  gone = {-9999, -9999};
  CloseInfoDialog();
}

void ManageInfo::OpenInfoDialog() {
  transform().SetLocalPosition({0, 0, 0});
}

void ManageInfo::CloseInfoDialog() {
  transform().SetLocalPosition({gone.x, gone.y, 0});
}

}  // namespace rk::game

RK_REGISTER_COMPONENT(rk::game::ManageInfo, [](rk::TypeBuilder<rk::game::ManageInfo>& t) {
  t.Operation("OpenInfoDialog", &rk::game::ManageInfo::OpenInfoDialog);
  t.Operation("CloseInfoDialog", &rk::game::ManageInfo::CloseInfoDialog);
});
