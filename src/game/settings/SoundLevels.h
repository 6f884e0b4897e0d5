// How the player's sound settings reach the mixer. The sound flag of the game state is the
// listener's master volume, exactly 1 (on) or 0 (off); the volume sliders of the settings
// file scale the effects and music groups underneath it.
#pragma once

namespace rk {
class Game;
}

namespace rk::game {

struct UserSettings;

// Master volume 1 or 0. Nothing happens in a game without sound.
void ApplySoundFlag(Game& game, bool soundOn);
// Effects and music groups: the master slider times the group's slider.
void ApplyVolumes(Game& game, const UserSettings& settings);

}  // namespace rk::game
