// The rating prompt of the main menu: once the game state is loaded, at exactly 16, 53 or 82
// completed levels it requests the review flow and, when the request is granted, launches
// it. The request is made on every visit of the menu at those counts; the desktop review
// service then shows its small dialog only once per point of progress (the settings file
// remembers the points already shown).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rk::game {

class GameStatus;

class AskForRating : public rk::Component {
 public:
  Ref<GameStatus> gsX;

  void Start() override;
  void CheckGameStatus();

  static bool AsksAt(int completedLevels);

 private:
  void LaunchReview(int completedLevels);
};

}  // namespace rk::game
