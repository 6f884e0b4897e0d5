/*
 * Keeps the current input state and the changes made to it during the frame. Writers set held
 * flags and record down and up edges beside them, readers query both, and EndFrame then drops the
 * edges and ended touches. Names are lower-cased on writing and on lookup, which makes them
 * case-insensitive. The left mouse button also drives touch 0, so pointer code can read touches
 * alone.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>

namespace rk {

InputState::InputState() {
  // The axis names must be lower case here because GetAxis looks them up in that form.
  axisKeys_["horizontal"] = {"left", "right"};
  axisKeys_["vertical"] = {"down", "up"};
  axisKeys_["horizontal2"] = {"a", "d"};
  axisKeys_["vertical2"] = {"s", "w"};
}

std::string InputState::Normalize(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

InputState::LowerName::LowerName(std::string_view name) {
  // Longer names are cut to the buffer, while Normalize stores them in full, so names used for
  // lookup must fit in 48 characters.
  len = std::min(name.size(), sizeof(buf));
  for (size_t i = 0; i < len; ++i) {
    buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
}

const InputState::KeyState* InputState::FindKey(std::string_view name) const {
  LowerName lower(name);
  auto it = keys_.find(lower.view());
  return it == keys_.end() ? nullptr : &it->second;
}

bool InputState::GetKey(std::string_view name) const {
  const KeyState* k = FindKey(name);
  return k && k->held;
}
bool InputState::GetKeyDown(std::string_view name) const {
  const KeyState* k = FindKey(name);
  return k && k->down;
}
bool InputState::GetKeyUp(std::string_view name) const {
  const KeyState* k = FindKey(name);
  return k && k->up;
}
bool InputState::AnyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const auto& kv) { return kv.second.down; });
}

void InputState::KeysDown(std::vector<std::string>* out) const {
  for (const auto& [name, k] : keys_) {
    if (k.down) out->push_back(name);
  }
}

void InputState::SetKey(std::string_view name, bool down) {
  KeyState& k = keys_[Normalize(name)];
  // Edges are set only on a real change, so repeating the same state adds none. A press and
  // release within one frame leaves both down and up set with held false, and a quick tap is still
  // seen.
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
}

bool InputState::GetMouseButton(int b) const {
  return b >= 0 && b < 5 && mouseButtons_[b].held;
}
bool InputState::GetMouseButtonDown(int b) const {
  return b >= 0 && b < 5 && mouseButtons_[b].down;
}
bool InputState::GetMouseButtonUp(int b) const {
  return b >= 0 && b < 5 && mouseButtons_[b].up;
}

void InputState::SetMousePosition(Vec2 p) {
  mousePosition_ = p;
  // Without the button held there is no touch to move, so hovering changes only the position.
  if (mouseButtons_[0].held) SetTouch(0, p, TouchPhase::kMoved);
}

void InputState::SetMouseButton(int b, bool down) {
  if (b < 0 || b >= 5) return;
  KeyState& k = mouseButtons_[b];
  if (down && !k.held) k.down = true;
  if (!down && k.held) k.up = true;
  k.held = down;
  // The left button is touch 0.
  if (b == 0) SetTouch(0, mousePosition_, down ? TouchPhase::kBegan : TouchPhase::kEnded);
}

// Only kBegan can create a touch; moves and ends for an unknown id are ignored. An id already in
// the list reuses its entry, so each id appears once.
void InputState::SetTouch(int id, Vec2 p, TouchPhase phase) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    if (phase != TouchPhase::kBegan) return;
    touches_.push_back({id, p, phase});
    return;
  }
  it->position = p;
  // A touch that began this frame stays "began" when it moves in the same frame.
  if (phase == TouchPhase::kMoved && it->phase == TouchPhase::kBegan) return;
  it->phase = phase;
}

void InputState::TouchDown(int id, Vec2 p) {
  SetTouch(id, p, TouchPhase::kBegan);
}
void InputState::TouchMove(int id, Vec2 p) {
  SetTouch(id, p, TouchPhase::kMoved);
}
void InputState::TouchUp(int id) {
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  // The touch keeps its last position and stays listed until EndFrame, which gives readers one
  // frame to see the end.
  if (it != touches_.end()) it->phase = TouchPhase::kEnded;
}

// Adds the keys and all sources, then clamps. Right held with a source at 0.5 gives 1.5 and
// returns 1; left held with 0.25 returns -0.75. Opposite keys cancel out.
float InputState::GetAxis(std::string_view axis) const {
  LowerName lower(axis);
  std::string_view a = lower.view();
  float v = 0;
  auto k = axisKeys_.find(a);
  if (k != axisKeys_.end()) {
    if (GetKey(k->second.positive)) v += 1;
    if (GetKey(k->second.negative)) v -= 1;
  }
  auto s = axisSources_.find(a);
  if (s != axisSources_.end()) {
    for (const auto& [name, value] : s->second) v += value;
  }
  return std::clamp(v, -1.0f, 1.0f);
}

void InputState::SetAxisSource(std::string_view axis, std::string_view source, float value) {
  auto& sources = axisSources_[Normalize(axis)];
  if (value == 0) {
    auto it = sources.find(source);
    if (it != sources.end()) sources.erase(it);
  } else {
    sources[std::string(source)] = value;
  }
}

// Held keys and buttons get an up edge, so readers see an ordinary release. Releasing button 0
// also ends its touch.
void InputState::ReleaseAll() {
  for (auto& [name, k] : keys_) {
    if (k.held) k.up = true;
    k.held = false;
  }
  for (int b = 0; b < 5; ++b) SetMouseButton(b, false);
  for (Touch& t : touches_) t.phase = TouchPhase::kEnded;
  axisSources_.clear();
}

// Touches are left alone here; only EndFrame advances their phases.
void InputState::ClearEdges() {
  for (auto& [name, k] : keys_) k.down = k.up = false;
  for (KeyState& b : mouseButtons_) b.down = b.up = false;
  wheel_ = 0;
}

void InputState::EndFrame() {
  for (auto& [name, k] : keys_) k.down = k.up = false;
  for (KeyState& b : mouseButtons_) b.down = b.up = false;
  wheel_ = 0;
  // Ended touches must go before the loop below, which would otherwise turn them into stationary
  // ones.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::kEnded; }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = TouchPhase::kStationary;
}

}  // namespace rk
