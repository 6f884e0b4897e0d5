#pragma once
// Whether the game window has the focus. Losing it releases held input, mutes sound and
// tells the game: components that register an operation "OnApplicationFocus" taking a bool
// get it called (false on loss, true on return), and FocusLost()/FocusGained() are true for
// the frame of the change. The SDL feeder reports changes; tests call Set directly.
namespace rk {

class Game;

class WindowFocus {
 public:
  bool Focused() const { return focused_; }
  bool FocusLost() const { return lostFrame_ == frame_ && changed_; }
  bool FocusGained() const { return gainedFrame_ == frame_ && changed_; }
  // Applies a change (no-op when unchanged).
  void Set(Game& game, bool focused);

 private:
  bool focused_ = true;
  bool changed_ = false;
  long long frame_ = -1, lostFrame_ = -2, gainedFrame_ = -2;
};

}  // namespace rk
