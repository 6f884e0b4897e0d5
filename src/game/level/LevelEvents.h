// A record of what the level screens did during a run (dialogs shown, time-scale changes,
// completion, leaving), kept as a Game service so that it outlives scene changes. Every
// event also goes into the run report under "level" ({"events": [...], "counts": {...}}),
// which the headless app prints in its JSON summary; tests read it here.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rk {
class Game;
}

namespace rk::game {

class LevelEvents {
 public:
  // The game's record, created on first use.
  static LevelEvents& Of(Game& game);

  // Appends {"event", "scene", "time", "realtime"} plus the extra members of `data`.
  void Add(Game& game, std::string_view event, nlohmann::json data = nlohmann::json::object());
  const nlohmann::json& events() const { return events_; }
  // Number of events of one kind.
  int Count(std::string_view event) const;
  // Summary: the events in order plus counts per kind.
  nlohmann::json ToJson() const;

 private:
  nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace rk::game
