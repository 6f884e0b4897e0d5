/*
 * Add stores each event twice, in events_ and in the run report, and keeps the report's counts up
 * to date as it goes. Count and ToJson read only events_ and count afresh on each call.
 */
#include "game/level/LevelEvents.h"

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/RunReport.h"
#include "engine/scene/SceneManager.h"

namespace rk::game {

LevelEvents& LevelEvents::Of(Game& game) {
  if (LevelEvents* e = game.Service<LevelEvents>()) return *e;
  return game.AddService(std::make_unique<LevelEvents>());
}

// Times are cut after adding half a millisecond: 1.23456 s becomes 1.235.
void LevelEvents::Add(Game& game, std::string_view event, nlohmann::json data) {
  nlohmann::json e = nlohmann::json::object();
  e["event"] = std::string(event);
  e["scene"] = game.scenes().activeSceneName();
  // Rounded to milliseconds: the summary is for reading.
  e["time"] = static_cast<double>(static_cast<int64_t>(game.time().time() * 1000.0 + 0.5)) / 1000.0;
  e["realtime"] =
      static_cast<double>(static_cast<int64_t>(game.time().realtime() * 1000.0 + 0.5)) / 1000.0;
  if (data.is_object()) {
    // Extra members are copied last, so one named like a standard member replaces it.
    for (auto it = data.begin(); it != data.end(); ++it) e[it.key()] = it.value();
  }
  nlohmann::json& report = RunReport::Of(game).data()["level"];
  report["events"].push_back(e);
  nlohmann::json& counts = report["counts"];
  // A new member starts as null, and value() below throws on anything but an object.
  if (!counts.is_object()) counts = nlohmann::json::object();
  counts[std::string(event)] = counts.value(std::string(event), 0) + 1;
  events_.push_back(std::move(e));
}

int LevelEvents::Count(std::string_view event) const {
  int n = 0;
  for (const auto& e : events_) {
    if (e.value("event", "") == event) ++n;
  }
  return n;
}

nlohmann::json LevelEvents::ToJson() const {
  nlohmann::json counts = nlohmann::json::object();
  for (const auto& e : events_) {
    const std::string kind = e.value("event", "");
    counts[kind] = counts.value(kind, 0) + 1;
  }
  return {{"events", events_}, {"counts", counts}};
}

}  // namespace rk::game
