/*
 * Turns a held fire control into pairs of pooled missiles. Start finds the player and the launch
 * sounds, then ApplyLoadout polls until the missile type is known; Update stays idle until that is
 * done. A salvo needs held input, this component being the launcher, running time, an elapsed
 * reload and an idle bar; one side then fires at once and the other through a timer. Both sides
 * end in ShootMissile and share one ring, one reload time and one chosen prefab.
 */
#include "game/combat/MissileShooter.h"
#include "game/settings/ControlBindings.h"

#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "game/combat/Missile.h"
#include "game/components/DestroyIfHostIsDead.h"
#include "game/components/InstanceRing.h"
#include "game/player/ReloadAnimation.h"
#include "game/state/GameStatus.h"

namespace rk::game {

namespace {

constexpr float kLoadoutPollInterval = 0.05f;  // while the game state is still loading
// The last salvo time is stored as a float but compared in double, so without this slack rounding
// could hold a salvo back for a frame.
constexpr double kTimeTolerance = 1e-4;        // seconds
constexpr float kSecondShotDelayMin = 0.1f;
constexpr float kSecondShotDelayMax = 0.3f;

// Counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vec2 Rotated(Vec2 v, float degrees) {
  const float r = Deg2Rad(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void MissileShooter::Start() {
  if (SceneObject* p = FindWithTag("Player")) player = p->ref();
  sounds_.Collect(object());
  ApplyLoadout();
}

void MissileShooter::ApplyLoadout() {
  SceneObject* status = Find("GameStatus");
  GameStatus* state = status != nullptr ? status->Get<GameStatus>() : nullptr;
  // The game state loads its file in its own start; until then its loadout is not the
  // player's.
  if (state != nullptr && !state->isLoaded) {
    Schedule("ApplyLoadout", kLoadoutPollInterval);
    return;
  }
  // Without a game state (test and sandbox scenes) the rocket carries no missiles.
  ChangeRocket(state != nullptr ? state->secondaryWeaponCurrent : 1);
  // Has to follow ChangeRocket, which may replace creationRate: with a reload of 7 this stores -7,
  // so Ready passes its time test from time 0.
  timeOfLastSpawn = -creationRate;  // the first salvo is possible at once
  loadoutApplied = true;
}

// Type 1 clears the prefab, which makes ShootMissile return early, and keeps the old creationRate.
// Types 2 to 4 take the reload time from the prefab's Missile; a prefab without one also leaves
// creationRate as it was.
void MissileShooter::ChangeRocket(int type) {
  const TemplateRef* chosen = nullptr;
  switch (type) {
    case 1:
      missilePrefab = TemplateRef{};
      rocketType = 1;
      return;
    case 2:
      chosen = &missilePrefabA;
      break;
    case 3:
      chosen = &missilePrefabB;
      break;
    case 4:
      chosen = &missilePrefabC;
      break;
    default:
      return;  // unknown types change nothing
  }
  rocketType = type;
  missilePrefab = *chosen;
  SceneObject* root = missilePrefab.get();
  if (const Missile* tuning = root != nullptr ? root->Get<Missile>() : nullptr) {
    creationRate = tuning->reloadTime;
  }
}

MissileShooter* MissileShooter::Launcher() const {
  SceneObject* launcher = Find("MissileShooter");
  return launcher != nullptr ? launcher->Get<MissileShooter>() : nullptr;
}

// The on-screen flag is tested first, then the bindings and the mouse. An empty name or a negative
// mouse button switches that control off.
bool MissileShooter::FireHeld() const {
  if (secondaryButtonPressed) return true;
  const InputState& in = game().input();
  // The key, button and trigger name the missile action's defaults; the bindings answer.
  const ControlBindings& bindings = ControlBindings::Of(game());
  if (!keyToPress.empty() && bindings.Held(keyToPress)) return true;
  if (!padButton.empty() && bindings.Held(padButton)) return true;
  if (mouseButtonToPress >= 0 && in.GetMouseButton(mouseButtonToPress)) return true;
  return !triggerAxis.empty() && bindings.Held(triggerAxis);
}

// A scene without a loader bar counts as idle, so there the elapsed time alone decides.
bool MissileShooter::ReloadIdle() const {
  SceneObject* loader = Find("SecondaryWeaponLoader");
  const ReloadAnimation* bar = loader != nullptr ? loader->Get<ReloadAnimation>() : nullptr;
  return bar == nullptr || bar->idle;
}

bool MissileShooter::Ready() const {
  const double now = game().time().time();
  // With a last salvo at 10 and a reload of 7, the time test passes from 16.9999 on. The bar must
  // be idle as well, since it can start later than the stored time.
  return now + kTimeTolerance >= static_cast<double>(timeOfLastSpawn) + creationRate &&
         ReloadIdle();
}

void MissileShooter::Update() {
  if (!loadoutApplied || !FireHeld()) return;
  // Only the launcher on "MissileShooter" fires; a relay copy leaves it to that one.
  if (Launcher() != this) return;
  if (game().time().timeScale() <= 0.0f) return;  // a paused game does not shoot
  if (!Ready()) return;
  // The gap is drawn afresh for every salvo, and an even chance picks the side that leads, so
  // neither the rhythm nor the order is fixed.
  const float delay = game().random().Range(kSecondShotDelayMin, kSecondShotDelayMax);
  if (game().random().Value() < 0.5f) {
    ShootMissile1();
    Schedule("ShootMissile2", delay);
  } else {
    Schedule("ShootMissile1", delay);
    ShootMissile2();
  }
  // The reload counts from the leading shot, not from the delayed one. Setting it here in the same
  // frame makes Ready fail on the next Update while the control is still held. This happens with
  // no missile type selected too.
  timeOfLastSpawn = static_cast<float>(game().time().time());
  ++salvosFired;
}

void MissileShooter::ShootMissile1() {
  ShootMissile(-1);
}

void MissileShooter::ShootMissile2() {
  ShootMissile(1);
}

// Hands the bar the same creationRate that Ready uses, so both follow the selected missile type.
void MissileShooter::StartReload() {
  SceneObject* loader = Find("SecondaryWeaponLoader");
  if (ReloadAnimation* bar = loader != nullptr ? loader->Get<ReloadAnimation>() : nullptr) {
    bar->StartReloadAnimation(creationRate);
  }
}

// Fires one missile from the given side. It reads position, heading and prefab at the moment of
// the shot, so the delayed missile leaves from where the rocket is by then.
void MissileShooter::ShootMissile(int side) {
  if (!player || !missilePrefab) return;
  // Only the left missile starts the bar, so each salvo starts it once. When the left one is the
  // delayed shot, the bar begins 0.1 to 0.3 seconds after the leading missile.
  if (side < 0) StartReload();
  const Missile* tuning = missilePrefab.get()->Get<Missile>();
  const float turnMin = tuning != nullptr ? tuning->launchTurnMin : 0.0f;
  const float turnMax = tuning != nullptr ? tuning->launchTurnMax : 0.0f;
  // Positive turns are outwards: counter-clockwise (left) for the left missile.
  const float turn = game().random().Range(turnMin, turnMax) * (side < 0 ? 1.0f : -1.0f);
  const float heading = transform().rotation();
  const Vec3 launcher = transform().position();
  // The offset turns with the nose: for the left side and an offset of 0.9, heading 0 gives (-0.9,
  // 0) and heading 90 gives (0, -0.9).
  const Vec2 across = Rotated({sideOffset * static_cast<float>(side), 0.0f}, heading);
  const Vec3 at{launcher.x + across.x, launcher.y + across.y, launcher.z};

  // A slot whose missile was destroyed after all (missiles should only be retired) gets a
  // fresh one, so the ring keeps its strength.
  if (missileInstanceI >= missileInstanceMax && missileInstanceJ >= 0 &&
      missileInstanceJ < static_cast<int>(missileInstanceList.size()) &&
      !missileInstanceList[missileInstanceJ]) {
    if (SceneObject* fresh = Instantiate(missilePrefab, at, heading + turn)) {
      fresh->SetActive(false);
      // Linked here because the call below may report this missile as reused, and reused missiles
      // skip the linking step.
      LinkToRocket(*fresh);
      missileInstanceList[missileInstanceJ] = fresh->ref();
    }
  }
  bool reused = false;
  InstanceRing ring(missileInstanceMax, missileInstanceI, missileInstanceJ, missileInstanceList);
  SceneObject* missile = ring.NextProjectile(*this, missilePrefab, at, heading + turn, &reused);
  if (missile == nullptr) return;
  if (!reused) LinkToRocket(*missile);
  spawnInstance = missile->ref();
  if (Body* body = missile->body) {
    SceneObject* rocket = object().Parent();
    const Body* rocketBody = rocket != nullptr ? rocket->body : nullptr;
    // A reused body can still carry the spin and speed of its last flight. Spin is cleared, and
    // the velocity starts at that of the parent's body, so the missile moves along with the
    // rocket; without such a body it starts from rest.
    body->SetAngularVelocity(0.0f);
    body->SetVelocity(rocketBody != nullptr ? rocketBody->Velocity() : Vec2{0.0f, 0.0f});
  }
  PlayLaunchSound();
}

// Ties the missile to the player through myHost. An existing link is reused, so calling this again
// never adds a second component.
void MissileShooter::LinkToRocket(SceneObject& missile) const {
  if (!player) return;
  auto* link = missile.Get<DestroyIfHostIsDead>();
  if (link == nullptr) link = &missile.AddComponent<DestroyIfHostIsDead>();
  link->myHost = player;
}

void MissileShooter::PlayLaunchSound() {
  sounds_.PlayNext(game().random(), pitchVariation);
}

// Sets the flag on the launcher rather than on this copy, because Update fires only there. The
// flag stays set until FireBulletEnd clears it, so one press keeps firing salvos as each reload
// ends.
void MissileShooter::FireBulletStart() {
  if (MissileShooter* launcher = Launcher()) launcher->secondaryButtonPressed = true;
}

void MissileShooter::FireBulletEnd() {
  if (MissileShooter* launcher = Launcher()) launcher->secondaryButtonPressed = false;
}

RK_REGISTER_COMPONENT(MissileShooter, [](rk::TypeBuilder<MissileShooter>& t) {
  t.Field("missilePrefabA", &MissileShooter::missilePrefabA);
  t.Field("missilePrefabB", &MissileShooter::missilePrefabB);
  t.Field("missilePrefabC", &MissileShooter::missilePrefabC);
  t.Field("keyToPress", &MissileShooter::keyToPress);
  t.Field("mouseButtonToPress", &MissileShooter::mouseButtonToPress);
  t.Field("triggerAxis", &MissileShooter::triggerAxis);
  t.Field("padButton", &MissileShooter::padButton);
  t.Field("sideOffset", &MissileShooter::sideOffset);
  t.Field("pitchVariation", &MissileShooter::pitchVariation);
  t.Field("secondaryButtonPressed", &MissileShooter::secondaryButtonPressed);
  t.Field("creationRate", &MissileShooter::creationRate);
  t.Field("timeOfLastSpawn", &MissileShooter::timeOfLastSpawn);
  t.Field("rocketType", &MissileShooter::rocketType);
  t.Field("salvosFired", &MissileShooter::salvosFired);
  t.Field("missileInstanceMax", &MissileShooter::missileInstanceMax);
  t.Field("missileInstanceI", &MissileShooter::missileInstanceI);
  t.Field("missileInstanceJ", &MissileShooter::missileInstanceJ);
  t.Operation("ChangeRocket", &MissileShooter::ChangeRocket);
  t.Operation("FireBulletStart", &MissileShooter::FireBulletStart);
  t.Operation("FireBulletEnd", &MissileShooter::FireBulletEnd);
  // This name and those of ShootMissile2 and ApplyLoadout must match the strings given to
  // Schedule, or the delayed shot and the loadout polling would not find their methods.
  t.Operation("ShootMissile1", &MissileShooter::ShootMissile1);
  t.Operation("ShootMissile2", &MissileShooter::ShootMissile2);
  t.Operation("ApplyLoadout", &MissileShooter::ApplyLoadout);
});

}  // namespace rk::game
