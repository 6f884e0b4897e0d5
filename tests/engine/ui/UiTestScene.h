#pragma once
// A headless game with the presentation systems, an empty scene and a canvas at the
// origin, plus helpers between canvas reference units and screen pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Presentation.h"
#include "engine/testing/TestGame.h"
#include "engine/ui/Canvas.h"

namespace rk::testui {

// Records the UI operations it receives, for binding tests.
class UiProbe : public Component {
 public:
  std::vector<std::string> calls;
  void Clicked() { calls.push_back("Clicked"); }
  void Pressed() { calls.push_back("Pressed"); }
  void Released() { calls.push_back("Released"); }
  void Scroll(int n) { calls.push_back("Scroll " + std::to_string(n)); }
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Lock(bool b) { calls.push_back(b ? "Lock true" : "Lock false"); }
};

struct UiScene {
  explicit UiScene(Vec2 screen = {1280, 640}) {
    GameOptions o = TestGame::DefaultOptions();
    o.screenSize = screen;
    game = std::make_unique<TestGame>(o);
    Presentation::Install(game->game());
    game->LoadEmptyScene();
    SceneObject& c = game->scene().CreateObject("Canvas");
    canvas = &c.AddComponent<Canvas>();
    probe = &game->scene().CreateObject("Probe").AddComponent<UiProbe>();
  }
  // Screen pixel of a canvas reference point (canvas at the origin, height matched).
  Vec2 ToScreen(Vec2 ref) const {
    const Vec2 s = game->game().ScreenSize();
    const float k = s.y / Canvas::kReferenceHeight;
    return {s.x / 2 + ref.x * k, s.y / 2 - ref.y * k};
  }
  SceneObject& Element(const std::string& name, Vec2 refPos) {
    SceneObject& e = game->scene().CreateObject(name, &canvas->object());
    e.transform().SetLocalPosition({refPos.x, refPos.y, 0});
    return e;
  }
  std::unique_ptr<TestGame> game;
  Canvas* canvas = nullptr;
  UiProbe* probe = nullptr;
};

}  // namespace rk::testui
