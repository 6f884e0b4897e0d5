// A bot that plays a level through the same input a player uses: it deflects the on-screen
// joystick's axes, taps the screen on the launch pad (the launch tap and a tap on its first
// target) and holds the fire key. It hunts the nearest enemy that counts towards the level
// goal, leading its aim, holds a stand-off distance, dodges when its health runs low, and heads
// for the level's end circle once no enemy is left. Play tooltips are dismissed after a short
// read. It also keeps the run's figures (outcome, completion time, kills, shots, hits and
// damage taken, credits) for the headless summary.
//
// Installed as an engine system so that it writes the input before the frame reads it, just
// as the window's input feeder does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autopilot/AutopilotMissiles.h"
#include "game/autopilot/AutopilotProbe.h"
#include "game/autopilot/SleeperWatch.h"
#include "game/autopilot/TargetPicker.h"
#include "game/autopilot/WormholeTactics.h"

namespace rk {
class Game;
class SceneObject;
}  // namespace rk

namespace rk::game {

struct AutopilotTuning {
  std::string fireKey = "Left Shift";
  float cruiseSpeed = 11.0f;    // units per second while closing in
  float standOff = 7.0f;        // preferred distance to a target
  float fireRange = 16.0f;      // holds fire inside this distance ...
  float fireCone = 10.0f;       // ... while the nose is within this many degrees of the aim
  float bulletSpeed = 30.0f;    // for the lead of the aim
  float launchTapAt = 0.2f;     // seconds of game time after the level starts
  float secondTapDelay = 0.8f;  // the tap that ends the launch run
  float lowHealth = 0.35f;      // below this fraction it backs away while shooting

  // Values from data/autopilot.json where present.
  static AutopilotTuning Load(const std::string& dataDir);
};

class Autopilot : public EngineSystem {
 public:
  explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(std::move(tuning)) {}

  void BeginFrame(Game& game) override;

  // The run so far: outcome ("completed", "died" or "running"), completion time, kills,
  // shots fired, hits taken and credits earned.
  nlohmann::json Summary(Game& game) const;
  bool Finished() const { return completed_ || died_; }

  int shotsFired() const { return shotsFired_; }

 private:
  SceneObject* Rocket(Game& game);
  SceneObject* PickTarget(Game& game, Vec2 from) const;
  void Steer(Game& game, SceneObject& rocket);
  // Flies towards `goal` without firing; `arrive` slows down on the way in.
  void FlyTo(Game& game, SceneObject& rocket, Vec2 goal, bool arrive);
  void Tap(Game& game, Vec2 world);
  void Feed(Game& game, Vec2 stick, bool fire);
  void Observe(Game& game, SceneObject* rocket);
  // Presses a shown play tooltip's dismiss button after a short read; true while one is up.
  bool DismissTooltip(Game& game);
  static bool CountdownOver(Game& game);

  AutopilotTuning tuning_;
  Ref<SceneObject> rocket_;
  Ref<SceneObject> target_;
  bool sawRocket_ = false;
  bool completed_ = false;
  bool died_ = false;
  float completionTime_ = 0.0f;
  int kills_ = 0;
  int shotsFired_ = 0;
  // Hits and damage the rocket has taken, shared with the probe on the rocket.
  std::shared_ptr<AutopilotTally> tally_ = std::make_shared<AutopilotTally>();
  int creditsAtStart_ = -1;
  int credits_ = 0;
  float lastShotTime_ = -1.0f;
  int taps_ = 0;
  bool launchTapsDone_ = false;
  float firstTapTime_ = 0.0f;
  bool releaseTap_ = false;
  double startTime_ = -1.0;
  // Shots of every hostile craft seen so far (its latest count).
  std::vector<std::pair<Ref<SceneObject>, int>> craftShots_;
  int hostileShotsOfGone_ = 0;
  static constexpr double kTooltipReadSeconds = 0.6;  // real time
  double tooltipSeenAt_ = -1.0;
  int tooltipsDismissed_ = 0;
  AutopilotMissiles missiles_;  // the secondary weapon, when the loadout has one
  WormholeTactics wormholes_;
  int wormholeTrips_ = 0;  // trips the rocket has started through wormholes
  bool wasTravelling_ = false;
  // Progress watch: when no kill has come for kStallSeconds of game time, the target of the
  // moment is passed over for a while (it may be out of reach behind something) and the bot
  // hunts the next one instead.
  static constexpr double kStallSeconds = 30.0;
  static constexpr double kShunSeconds = 12.0;
  void WatchProgress(double now);
  int killsAtLastProgress_ = -1;
  double lastProgressTime_ = 0.0;
  Ref<SceneObject> shunned_;
  mutable TargetPicker targets_;
  SleeperWatch sleepers_;
  std::vector<SceneObject*> turrets_;  // reused by the watch of hostile fire
  double shunUntil_ = -1.0;
  double now_ = 0.0;
  int tacticChanges_ = 0;
};

}  // namespace rk::game
