#include "game/autopilot/Autopilot.h"
#include "game/settings/ControlBindings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataJson.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiAutomation.h"
#include "game/ai/FlightPatterns.h"
#include "game/autopilot/AmmoniteTactics.h"
#include "game/autopilot/AutopilotNavigation.h"
#include "game/autopilot/AutopilotProbe.h"
#include "game/autopilot/EndingTactics.h"
#include "game/autopilot/FenceTactics.h"
#include "game/autopilot/HazardTactics.h"
#include "game/autopilot/PlanetTactics.h"
#include "game/autopilot/TurretTactics.h"
#include "game/combat/Health.h"
#include "game/creatures/Ammonite.h"
#include "game/combat/ObjectShooter.h"
#include "game/level/LevelGoals.h"
#include "game/level/ManageCanvasObjects.h"
#include "game/player/FlightAutopilot.h"
#include "game/state/GameStatus.h"
#include "game/world/IsInWormhole.h"
#include "game/world/PlayTooltip.h"

namespace rk::game {

namespace {

constexpr const char* kSource = "bot";

Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

// The stick that makes the rocket's velocity approach `wanted`: its direction is the
// correction, its length at least 0.55 (the outer half of the stick thrusts).
Vec2 VelocityStick(Vec2 wanted, Vec2 velocity) {
  const Vec2 correction = wanted - velocity;
  const float need = Length(correction);
  if (need < 0.2f) return {0.0f, 0.0f};
  return Normalized(correction) * Clamp(0.55f + need / 6.0f, 0.55f, 1.0f);
}

}  // namespace

AutopilotTuning AutopilotTuning::Load(const std::string& dataDir) {
  AutopilotTuning t;
  const std::string file = dataDir + "/autopilot.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return t;
  const nlohmann::json j = ReadDataJsonFile(file);
  if (!j.is_object()) throw LoadError(file, "", "expected an object of tuning values");
  auto number = [&](const char* key, float& out) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= 1e6)) {
      throw LoadError(file, std::string("/") + key, "expected a number");
    }
    out = v.get<float>();
  };
  if (j.contains("fireKey")) {
    if (!j["fireKey"].is_string()) throw LoadError(file, "/fireKey", "expected a key name");
    t.fireKey = j["fireKey"].get<std::string>();
  }
  number("cruiseSpeed", t.cruiseSpeed);
  number("standOff", t.standOff);
  number("fireRange", t.fireRange);
  number("fireCone", t.fireCone);
  number("bulletSpeed", t.bulletSpeed);
  number("launchTapAt", t.launchTapAt);
  number("secondTapDelay", t.secondTapDelay);
  number("lowHealth", t.lowHealth);
  return t;
}

SceneObject* Autopilot::Rocket(Game& game) {
  if (SceneObject* r = rocket_.get()) return r;
  SceneObject* r = game.scene().FindWithTag("Player");
  if (r != nullptr) {
    rocket_ = r->ref();
    sawRocket_ = true;
    AutopilotProbe* probe = r->Get<AutopilotProbe>();
    if (probe == nullptr) probe = &r->AddComponent<AutopilotProbe>();
    probe->tally = tally_;
  }
  return r;
}

SceneObject* Autopilot::PickTarget(Game& game, Vec2 from) const {
  return targets_.Pick(game.scene(), from, now_ < shunUntil_ ? shunned_.get() : nullptr);
}

void Autopilot::Feed(Game& game, Vec2 stick, bool fire) {
  InputState& in = game.input();
  in.SetAxisSource("Horizontal", kSource, stick.x);
  in.SetAxisSource("Vertical", kSource, stick.y);
  // The player's current fire key, so the bot keeps firing after a rebinding.
  in.SetKey(ControlBindings::Of(game).KeyFor(tuning_.fireKey), fire);
}

void Autopilot::Tap(Game& game, Vec2 world) {
  Camera* cam = Camera::Main(game.scene());
  if (cam == nullptr) return;
  const Vec3 s = cam->WorldToScreen({world.x, world.y, 0.0f});
  const Vec2 screen = game.ScreenSize();
  // Taps stay in the open middle of the screen, clear of the header and the buttons.
  const Vec2 point{Clamp(s.x, screen.x * 0.3f, screen.x * 0.7f),
                   Clamp(s.y, screen.y * 0.25f, screen.y * 0.7f)};
  game.input().SetMousePosition(point);
  game.input().SetMouseButton(0, true);
  releaseTap_ = true;
  ++taps_;
}

void Autopilot::Observe(Game& game, SceneObject* rocket) {
  Scene& scene = game.scene();
  if (SceneObject* goalsObject = scene.FindWithTag("LevelGoals")) {
    if (LevelGoals* goals = goalsObject->Get<LevelGoals>()) {
      kills_ = goals->currentKills;
      if (goals->GoalsMet() && !completed_ && !died_) {
        completed_ = true;
        completionTime_ = goals->completionTime;
      }
    }
  }
  if (SceneObject* status = scene.Find("GameStatus")) {
    if (GameStatus* gs = status->Get<GameStatus>()) {
      if (creditsAtStart_ < 0) creditsAtStart_ = gs->creditCurrent;
      credits_ = gs->creditCurrent - creditsAtStart_;
    }
  }
  // Hostile fire: craft keep their own shot counts; those of destroyed craft are kept here.
  for (auto it = craftShots_.begin(); it != craftShots_.end();) {
    if (const SceneObject* o = it->first.get()) {
      if (const auto* fp = o->Get<FlightPatterns>()) {
        it->second = fp->shotsFired;
      } else {
        it->second = TurretTactics::ShotsOf(*o);
      }
      ++it;
    } else {
      hostileShotsOfGone_ += it->second;
      it = craftShots_.erase(it);
    }
  }
  if (craftShots_.empty() || game.time().frameCount() % 30 == 0) {
    auto track = [&](SceneObject& o) {
      for (const auto& [ref, shots] : craftShots_) {
        if (ref.get() == &o) return;
      }
      craftShots_.emplace_back(o.ref(), 0);
    };
    scene.ForEachEnabled<FlightPatterns>([&](FlightPatterns&, Component& c) { track(c.object()); });
    scene.FindAllWithTag("Turret", turrets_);
    for (SceneObject* turret : turrets_) track(*turret);
  }
  if (rocket == nullptr) {
    if (sawRocket_ && !completed_) died_ = true;
    return;
  }
  if (const Health* h = rocket->Get<Health>()) {
    if (h->healthInitialised && h->currentHealth <= 0.0f && !completed_) died_ = true;
  }
  if (const ObjectShooter* gun = rocket->FindInChildren<ObjectShooter>()) {
    if (gun->timeOfLastSpawn != lastShotTime_) {
      if (lastShotTime_ >= 0.0f || gun->timeOfLastSpawn > 0.0f) ++shotsFired_;
      lastShotTime_ = gun->timeOfLastSpawn;
    }
  }
}

void Autopilot::BeginFrame(Game& game) {
  if (releaseTap_) {
    game.input().SetMouseButton(0, false);
    releaseTap_ = false;
  }
  // A play tooltip stands the game still: read it for a moment, then dismiss it.
  if (DismissTooltip(game)) return;
  SceneObject* rocket = Rocket(game);
  Observe(game, rocket);
  if (rocket == nullptr || Finished()) {
    Feed(game, {0.0f, 0.0f}, false);
    missiles_.Release(game);
    return;
  }
  // The rocket's own demo pilot stays out of the way: this bot flies it.
  if (auto* demo = rocket->Get<FlightAutopilot>()) demo->autopilot = false;
  game.input().SetAxisSource("Horizontal", "autopilot", 0.0f);
  game.input().SetAxisSource("Vertical", "autopilot", 0.0f);

  const double now = game.time().time();
  now_ = now;
  // The launch taps matter on the launch pad only: the stage lifts from the first press. They
  // must reach the joystick, which the start countdown hides, so they are timed from the end
  // of the countdown. Elsewhere the bot flies by the stick alone.
  const bool onLaunchPad = game.scene().Find("MainL1L") != nullptr;
  if (startTime_ < 0.0 && (!onLaunchPad || CountdownOver(game))) startTime_ = now;
  if (startTime_ < 0.0) {
    Steer(game, *rocket);
    return;
  }
  // Climbing with the stage is progress too, however long it takes.
  if (onLaunchPad) lastProgressTime_ = now;
  WatchProgress(now);
  const float t = static_cast<float>(now - startTime_);
  const Vec2 at = Flat(rocket->transform().position());
  const Vec2 nose = rocket->transform().Up();
  if (!onLaunchPad) {
    launchTapsDone_ = true;  // no launch stage: no launch taps
  } else if (taps_ == 0 && t >= tuning_.launchTapAt) {
    Tap(game, at + nose * 6.0f);  // the launch
    firstTapTime_ = t;
  } else if (taps_ == 1 && t >= firstTapTime_ + tuning_.secondTapDelay && !releaseTap_) {
    SceneObject* first = PickTarget(game, at);
    Tap(game, first != nullptr ? Flat(first->transform().position()) : at + nose * 6.0f);
    launchTapsDone_ = true;
  }
  Steer(game, *rocket);
}

bool Autopilot::CountdownOver(Game& game) {
  SceneObject* canvas = game.scene().Find("LevelCanvas");
  const ManageCanvasObjects* screens =
      canvas != nullptr ? canvas->Get<ManageCanvasObjects>() : nullptr;
  return screens == nullptr || (screens->splashscreenRemoved && game.time().timeScale() > 0.0f);
}

bool Autopilot::DismissTooltip(Game& game) {
  SceneObject* tip = game.scene().Find(PlayTooltip::kCanvasName);
  if (tip == nullptr) {
    tooltipSeenAt_ = -1.0;
    return false;
  }
  const double now = game.time().realtime();
  if (tooltipSeenAt_ < 0.0) tooltipSeenAt_ = now;
  if (now - tooltipSeenAt_ >= kTooltipReadSeconds) {
    if (Button* b = ui_automation::FindActiveButton(game, "TooltipDismissButton")) {
      ui_automation::Press(*b);
      ++tooltipsDismissed_;
      tooltipSeenAt_ = -1.0;
    }
  }
  return true;
}

void Autopilot::WatchProgress(double now) {
  if (kills_ != killsAtLastProgress_) {
    killsAtLastProgress_ = kills_;
    lastProgressTime_ = now;
    return;
  }
  if (now - lastProgressTime_ < kStallSeconds) return;
  // Stalled: pass over the current target and start the watch again.
  shunned_ = target_;
  shunUntil_ = now + kShunSeconds;
  lastProgressTime_ = now;
  ++tacticChanges_;
}

void Autopilot::Steer(Game& game, SceneObject& rocket) {
  Body* body = rocket.Get<Body>();
  const Vec2 at = Flat(rocket.transform().position());
  const Vec2 velocity = body != nullptr ? body->Velocity() : Vec2{0.0f, 0.0f};
  SceneObject* target = PickTarget(game, at);
  LevelGoals* goals = nullptr;
  if (SceneObject* goalsObject = game.scene().FindWithTag("LevelGoals")) {
    goals = goalsObject->Get<LevelGoals>();
  }
  // Enough kills: a level with an end circle is finished there, so stop hunting.
  if (goals != nullptr && goals->endOfLevelCircle && goals->currentKills >= goals->killsRequired) {
    target = nullptr;
  }
  // On a wormhole trip the rocket is carried: nothing to steer.
  const auto* trip = rocket.Get<IsInWormhole>();
  const bool travelling = trip != nullptr && trip->travelling;
  if (travelling && !wasTravelling_) ++wormholeTrips_;
  wasTravelling_ = travelling;
  if (travelling) {
    Feed(game, {0.0f, 0.0f}, false);
    return;
  }
  // With at most three kills missing, an open wormhole finishes the kill goal. A level that
  // ends with its own closing scene is finished at its exit instead.
  const int missing = goals != nullptr ? goals->killsRequired - goals->currentKills : 0;
  if (goals != nullptr && goals->holdForEnding) {
    const bool hunting = target != nullptr || sleepers_.Nearest(game.scene(), at, now_) != nullptr;
    if (const auto move = EndingTactics::Next(game.scene(), wormholes_, at, missing, hunting)) {
      target_ = nullptr;
      FlyTo(game, rocket, move->goal, move->arrive);
      return;
    }
  }
  if (SceneObject* hole = wormholes_.FinishingHole(game.scene(), at, missing)) {
    const Vec2 hp = Flat(hole->transform().position());
    if (target == nullptr ||
        Distance(hp, at) < Distance(Flat(target->transform().position()), at) + 10.0f) {
      target_ = nullptr;
      FlyTo(game, rocket, hp, false);
      return;
    }
  }
  // A burning fence across the way is opened at its nearer pylon.
  if (target != nullptr) {
    if (SceneObject* pylon =
            FenceTactics::PylonInTheWay(game.scene(), at, Flat(target->transform().position()))) {
      target = pylon;
    }
  }
  target_ = target;
  if (target == nullptr) {
    // Nothing awake to shoot: fly to the end circle once the kills are in, else to the
    // nearest sleeper so that it wakes.
    Vec2 goal = at;
    const bool killsDone = goals == nullptr || goals->currentKills >= goals->killsRequired;
    if (goals != nullptr && killsDone) {
      if (SceneObject* circle = goals->endOfLevelCircle.get()) {
        goal = Flat(circle->transform().position());
      }
    } else if (const SceneObject* sleeper = sleepers_.Nearest(game.scene(), at, now_)) {
      goal = Flat(sleeper->transform().position());
    }
    const Vec2 via = wormholes_.Waypoint(game.scene(), at, goal);
    FlyTo(game, rocket, via, Distance(via, goal) < 0.01f);
    return;
  }
  const Vec2 tp = Flat(target->transform().position());
  // Far from the target, a wormhole may be the shorter way.
  if (Distance(tp, at) > tuning_.fireRange) {
    const Vec2 via = wormholes_.Waypoint(game.scene(), at, tp);
    if (Distance(via, tp) > 0.01f) {
      FlyTo(game, rocket, via, false);
      return;
    }
  }
  const Body* tb = target->Get<Body>();
  const Vec2 tv = tb != nullptr ? tb->Velocity() : Vec2{0.0f, 0.0f};
  const float d = Distance(tp, at);
  // Lead the aim by the bullet's flight time.
  const Vec2 lead = tp + (tv - velocity) * (d / tuning_.bulletSpeed);
  const Vec2 aim = Length(lead - at) > 0.01f ? Normalized(lead - at) : rocket.transform().Up();
  const Vec2 nose = rocket.transform().Up();
  const float off = Angle(nose, aim);
  const Health* own = rocket.Get<Health>();
  const float health = own != nullptr ? own->percentageHealth : 1.0f;

  // Ammonites are fought from outside their range. One on the far side of its planet is
  // flown round within firing range (farther out the navigation's path does that); other
  // targets are not: they move, and chasing a detour round a planet under fire from craft
  // costs more than the shots the planet takes.
  const std::optional<float> kite = AmmoniteTactics::StandOff(*target, tuning_.fireRange);
  Vec2 waypoint{0.0f, 0.0f};
  const bool detour = target->Get<Ammonite>() != nullptr && d <= tuning_.fireRange &&
                      PlanetTactics::Detour(PlanetTactics::Discs(game.scene()), at, tp, waypoint);
  const float standOff = kite.value_or(tuning_.standOff);

  Vec2 stick;
  if (detour) {
    stick = VelocityStick(Normalized(waypoint - at) * tuning_.cruiseSpeed, velocity);
    if (Length(stick) < 0.01f) stick = Normalized(waypoint - at) * 0.45f;
  } else if (d > tuning_.fireRange) {
    const Vec2 dir = Normalized(tp - at);
    const float speed = std::min(tuning_.cruiseSpeed, (d - standOff) * 1.0f);
    const Vec2 wanted =
        AutopilotNavigation::AroundPlanets(game.scene(), at, dir * speed + tv, d - standOff);
    stick = VelocityStick(wanted, velocity);
    // Far away, keep the nose roughly on the target so the approach ends facing it.
    if (Length(stick) < 0.01f) stick = aim * 0.45f;
  } else {
    const float closing = Dot(velocity - tv, Normalized(tp - at));
    if (d < standOff * 0.6f || health < tuning_.lowHealth || (kite && d < standOff - 0.5f)) {
      stick = aim * -1.0f;  // stick against the nose: back away while facing the target
    } else if (closing > 3.0f) {
      stick = aim * -0.8f;  // brake
    } else if (d > standOff * 1.5f && closing < 1.0f) {
      stick = aim * 0.8f;  // close in
    } else {
      stick = aim * 0.45f;  // the inner half of the stick turns without thrust
    }
  }
  const bool fire = d < tuning_.fireRange && off < tuning_.fireCone;
  stick = TurretTactics::AvoidFiringLines(game.scene(), rocket, target, stick,
                                          fire || d <= tuning_.fireRange);
  // An ammonite's glow: leave its range before the beam comes, still facing the target.
  if (const std::optional<Vec2> away =
          AmmoniteTactics::Escape(game.scene(), at, game.time().time())) {
    stick = *away;
  }
  stick = HazardTactics::AvoidHazards(game.scene(), rocket, stick, aim);
  Feed(game, stick, fire);
  missiles_.Feed(game, rocket, target, off, d);
}

void Autopilot::FlyTo(Game& game, SceneObject& rocket, Vec2 goal, bool arrive) {
  const Body* body = rocket.Get<Body>();
  const Vec2 velocity = body != nullptr ? body->Velocity() : Vec2{0.0f, 0.0f};
  const Vec2 to = goal - Flat(rocket.transform().position());
  const float d = Length(to);
  const float speed = arrive ? std::min(tuning_.cruiseSpeed, d * 1.2f) : tuning_.cruiseSpeed;
  Vec2 wanted = d > 0.01f ? Normalized(to) * speed : Vec2{0.0f, 0.0f};
  wanted = AutopilotNavigation::AroundPlanets(game.scene(), Flat(rocket.transform().position()),
                                              wanted, d);
  Feed(game, HazardTactics::AvoidHazards(game.scene(), rocket, VelocityStick(wanted, velocity)),
       false);
  missiles_.Feed(game, rocket, nullptr, 0.0f, 0.0f);
}

nlohmann::json Autopilot::Summary(Game& /*game*/) const {
  nlohmann::json j;
  j["outcome"] = completed_ ? "completed" : (died_ ? "died" : "running");
  j["completionTime"] = completed_ ? nlohmann::json(completionTime_) : nlohmann::json(nullptr);
  j["kills"] = kills_;
  j["shotsFired"] = shotsFired_;
  j["hitsTaken"] = tally_->hitsTaken;
  j["damageTaken"] = std::round(tally_->damageTaken * 10.0f) / 10.0f;
  j["credits"] = credits_;
  int hostile = hostileShotsOfGone_;
  for (const auto& entry : craftShots_) hostile += entry.second;
  j["hostileShots"] = hostile;
  j["taps"] = taps_;
  j["salvosFired"] = missiles_.salvos();
  j["wormholeTrips"] = wormholeTrips_;
  j["tooltipsDismissed"] = tooltipsDismissed_;
  j["tacticChanges"] = tacticChanges_;
  return j;
}

}  // namespace rk::game
