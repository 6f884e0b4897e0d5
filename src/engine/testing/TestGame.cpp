/*
 * Drives a Game from test code by forwarding scene loads, input and frame steps to it, and reads
 * or writes component fields by name. Input set between calls takes effect only when Step runs a
 * frame, so a test sets input, steps, then checks. Field access goes through each component's type
 * information, using the same save and load functions in both directions as JSON.
 */
#include "engine/testing/TestGame.h"

#include "engine/core/FieldLoader.h"
#include "engine/core/TypeInfo.h"

namespace rk {

GameOptions TestGame::DefaultOptions() {
  GameOptions o;
  o.seed = 1;
  o.echoLog = false;
  return o;
}

TestGame::TestGame(GameOptions options) : game_(std::make_unique<Game>(std::move(options))) {}

void TestGame::LoadScene(const std::string& name) {
  game_->scenes().LoadScene(name);
}
void TestGame::LoadEmptyScene(const std::string& name) {
  game_->scenes().LoadEmpty(name);
}

void TestGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    game_->RunFrame(frameTime_);
    // The release comes after RunFrame so that one whole frame sees the button down. After Tap,
    // Step(2) runs one frame with it down and one with it up.
    if (tapPending_) {
      input().SetMouseButton(0, false);
      tapPending_ = false;
    }
  }
}

void TestGame::RunFor(float seconds) {
  // Count frames up front so float sums cannot add or lose a frame.
  int frames = static_cast<int>(seconds / frameTime_ + 0.5f);
  Step(frames);
}

void TestGame::Tap(Vec2 p) {
  input().SetMousePosition(p);
  input().SetMouseButton(0, true);
  tapPending_ = true;  // released after the next frame
}

void TestGame::PointerDown(Vec2 p) {
  input().SetMousePosition(p);
  input().SetMouseButton(0, true);
}

void TestGame::PointerUp() {
  input().SetMouseButton(0, false);
}

void TestGame::SetJoystick(float x, float y) {
  input().SetAxisSource("Horizontal", "joystick", x);
  input().SetAxisSource("Vertical", "joystick", y);
}

namespace {
// Accepts null so callers can pass a failed Find straight in. Destroyed components still in the
// list are skipped, and the first match wins.
Component* FindComponent(SceneObject* o, std::string_view type) {
  if (!o) return nullptr;
  for (const auto& c : o->components()) {
    if (!c->destroyed() && c->type().name() == type) return c.get();
  }
  return nullptr;
}
}  // namespace

nlohmann::json TestGame::Field(std::string_view objectName, std::string_view componentType,
                               std::string_view field) {
  Component* c = FindComponent(Find(objectName), componentType);
  if (!c) return nullptr;
  const FieldInfo* f = c->type().FindField(field);
  if (!f) return nullptr;
  nlohmann::json out;
  f->save(*c, out);
  return out;
}

namespace {
class DirectLoader : public FieldLoader {
 public:
  explicit DirectLoader(Game& g) : game_(g) {}
  void Push(const std::string&) override {}
  void Pop() override {}
  [[noreturn]] void Fail(const std::string& e) override { throw LoadError("(test)", "", e); }
  void DeferReference(const nlohmann::json& v, std::string e,
                      std::function<bool(SceneObject*)> assign) override {
    // The scene already exists here, so the reference is resolved at once instead of being
    // deferred. A value that is not a string, an unknown name or a refused assignment throws
    // through Fail.
    SceneObject* o = v.is_string() ? game_.scene().Find(v.get<std::string>()) : nullptr;
    if (!o || !assign(o)) Fail(e);
  }
  TemplateRef LoadTemplate(const std::string& name) override {
    return game_.scenes().Template(name);
  }
  int LayerByName(const std::string& name) override { return game_.LayerByName(name); }

 private:
  Game& game_;
};
}  // namespace

bool TestGame::SetField(std::string_view objectName, std::string_view componentType,
                        std::string_view field, const nlohmann::json& value) {
  Component* c = FindComponent(Find(objectName), componentType);
  if (!c) return false;
  const FieldInfo* f = c->type().FindField(field);
  if (!f) return false;
  DirectLoader l(*game_);
  f->load(*c, value, l);
  return true;
}

}  // namespace rk
