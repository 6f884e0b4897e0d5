#pragma once
// Adds the presentation systems to a game in frame order: UI input (BeginFrame), then
// drawing and sound (LateFrame). Headless runs and tests use the null renderer and the null
// audio device; the window adds its SDL input feeder first and passes its renderer.
#include <string>

namespace rk {

class Game;
class Renderer;
class RenderSystem;

struct PresentationOptions {
  Renderer* renderer = nullptr;  // null: headless null renderer
  bool sound = false;            // open the sound card (falls back to silence)
  bool draw = true;              // false skips drawing calls (visibility still computed)
};

class Presentation {
 public:
  static RenderSystem& Install(Game& game, const PresentationOptions& options = {});
};

}  // namespace rk
