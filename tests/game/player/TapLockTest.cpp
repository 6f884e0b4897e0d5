// A tapped target becomes the missile lock only for the homing missiles (secondary weapons
// 3 and 4); with the others the tap turns the rocket and no lock marker appears.
#include "engine/scene/SceneManager.h"
#include "game/combat/TargetFinder.h"
#include "game/combat/TargetSquare.h"
#include "game/player/FlightFixture.h"
#include "game/state/GameStatus.h"

namespace rk::game::testing {
namespace {

TEST_F(FlightTest, TappedTargetIsHandedToTheMissileLockForHomingMissilesOnly) {
  struct Item {
    int secondary;
    bool locks;
  };
  for (const Item& item : {Item{1, false}, Item{2, false}, Item{3, true}, Item{4, true}}) {
    SCOPED_TRACE(item.secondary);
    game.LoadEmptyScene();
    SceneObject& cam = game.scene().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -20});
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 6.0f;
    SceneObject* status = game.Find("GameStatus");
    if (status == nullptr) {
      status = &game.scene().CreateObject("GameStatus");
      status->AddComponent<GameStatus>();
      game.Step(1);
    }
    status->Get<GameStatus>()->secondaryWeaponCurrent = item.secondary;
    MakeRocket();
    SceneObject& finder = game.scene().CreateObject("TargetFinder");
    TargetFinder& lock = finder.AddComponent<TargetFinder>();
    lock.targetSquarePrefab = game.game().scenes().Template("LockMarker");
    lock.lockEnabled = false;  // neither the key nor the automatic lock may place it
    SceneObject& crate = MakeObject("Crate", {-6, 0}, 1.0f, "HostileLife");
    game.Step(1);
    TapWorld({-6.1f, 0.1f});
    TapWorld({-6.1f, 0.1f});
    ASSERT_TRUE(push->easyRotateTarget == &crate);
    SceneObject* marker = game.scene().FindWithTag("TargetSquare");
    EXPECT_EQ(marker != nullptr, item.locks);
    if (marker != nullptr) {
      EXPECT_EQ(marker->Get<TargetSquare>()->targetObject.get(), &crate);
    }
  }
}

}  // namespace
}  // namespace rk::game::testing
