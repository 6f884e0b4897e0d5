#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "AppPlatform.h"
#include "AppSettings.h"
#include "HeadlessRunner.h"
#include "WindowDisplay.h"
#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/input/SdlInputSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScriptedPresses.h"
#include "game/autopilot/Autopilot.h"
#include "game/settings/ControlBindings.h"
#include "game/settings/Settings.h"
#include "game/sound/InterfaceSounds.h"
#include "game/sound/MusicPlayer.h"
#include "platform/DataDirectory.h"
#include "platform/PlatformServices.h"

namespace rk::app {
namespace {

// --level, else the main menu, else the presentation showcase, else the sandbox.
std::string WindowStartScene(const AppOptions& o, const std::string& dataDir) {
  if (!o.level && !std::filesystem::exists(dataDir + "/scenes/Main Menu.json") &&
      std::filesystem::exists(dataDir + "/scenes/showcase.json")) {
    return "showcase";
  }
  return StartScene(o, dataDir);
}

struct Session {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Game> game;
  PlatformServices* platform = nullptr;
  WindowDisplay* display = nullptr;
};

// Window, game, systems and services, in frame order: SDL input, platform, UI, drawing, sound.
bool Open(const AppOptions& o, bool screenshot, Session& s) {
  // Screenshots and bot runs must not book levels into the player's own save: they save only
  // where --data-dir points.
  const bool playerAtTheControls = !screenshot && !o.autopilot;
  const std::string saveDir =
      playerAtTheControls || !o.dataDir.empty() ? DataDirectory::Resolve(o.dataDir) : "";
  LoadedSettings settings = LoadAppSettings(o, saveDir);
  WindowOptions wo;
  // A window opens at the size and mode it was left in; screenshots keep their fixed size.
  const bool remembered = !screenshot && !o.sizeGiven;
  wo.width = remembered ? settings.values.windowWidth : o.width;
  wo.height = remembered ? settings.values.windowHeight : o.height;
  wo.fullscreen = !screenshot && settings.values.fullscreen;
  wo.hidden = screenshot;
  // Screenshots draw in software unless a renderer is asked for: the same pixels everywhere.
  wo.renderer = screenshot && o.renderer == "auto" ? "software" : o.renderer;
  wo.vsync = !screenshot && settings.values.vsync;
  if (screenshot && !std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  std::string error;
  s.window = SdlWindow::Open(wo, &error);
  if (!s.window) {
    std::cerr << "rocket: cannot open a window: " << error << "\n";
    return false;
  }
  GameOptions go;
  go.seed = o.seed;
  go.autopilot = o.autopilot;
  go.pinnedQuality = o.quality;
  go.saveDir = saveDir;
  if (!o.gameData.empty()) go.dataDir = o.gameData;  // the data folder found at start-up
  go.screenSize = {static_cast<float>(s.window->renderer().Width()),
                   static_cast<float>(s.window->renderer().Height())};
  s.game = std::make_unique<Game>(go);
  Game& game = *s.game;
  game.log().Line(s.window->RendererNote());
  if (!screenshot) {
    s.display = &game.AddService(std::make_unique<WindowDisplay>(*s.window));
    WindowDisplay* d = s.display;
    game.AddSystem(std::make_unique<SdlInputSystem>([d] { d->SetFullscreen(!d->Fullscreen()); }));
  }
  s.platform = &InstallPlatform(game, o, settings.values, !screenshot);
  // --autopilot: the headless runs' bot plays here too (demos, screenshots of a level in play).
  // It feeds input before the UI reads it, so its taps reach the joystick area.
  if (o.autopilot) {
    game.AddSystem(std::make_unique<game::Autopilot>(game::AutopilotTuning::Load(game.dataDir())));
  }
  PresentationOptions pr;
  pr.renderer = &s.window->renderer();
  pr.sound = !screenshot;
  Presentation::Install(game, pr);
  InstallAppSettings(game, std::move(settings));
  game::ControlBindings::Install(game);
  game::InterfaceSounds::Install(game);
  game::MusicPlayer::Install(game);
  // --press: scripted button presses (screenshots of dialogs and later pages).
  if (!o.presses.empty()) game.AddSystem(std::make_unique<ScriptedPresses>(o.presses));
  const std::string scene = WindowStartScene(o, game.dataDir());
  try {
    game.scenes().LoadScene(scene);
  } catch (const LoadError& e) {
    std::cerr << "rocket: " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunWindow(const AppOptions& o) {
  Session s;
  if (!Open(o, false, s)) return 1;
  Game& game = *s.game;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!game.QuitRequested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    game.RunFrame(static_cast<float>(std::min(dt, 0.25)));
    s.display->Track();
    // Vsync paces the loop at the display's rate; the quality level's vsync interval 2 (and
    // drivers without vsync) are held to 60 / interval frames per second here.
    const int interval = std::clamp(game.quality().settings().vsyncInterval, 1, 4);
    const double target = static_cast<double>(interval) / 60.0;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < target - 0.002) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  }
  // The window's mode and windowed size are remembered for the next start.
  game::Settings& settings = game::Settings::Of(game);
  settings.values().fullscreen = s.display->Fullscreen();
  const Vec2 size = s.display->WindowedSize();
  if (size.x > 0 && size.y > 0) {
    settings.values().windowWidth =
        std::clamp(static_cast<int>(size.x), game::SettingsLimits::kMinWindowWidth,
                   game::SettingsLimits::kMaxWindowWidth);
    settings.values().windowHeight =
        std::clamp(static_cast<int>(size.y), game::SettingsLimits::kMinWindowHeight,
                   game::SettingsLimits::kMaxWindowHeight);
  }
  settings.SaveIfChanged(game);
  return 0;
}

int RunScreenshot(const AppOptions& o) {
  Session s;
  if (!Open(o, true, s)) return 1;
  Game& game = *s.game;
  const int64_t frames = std::max<int64_t>(1, o.frames.value_or(60));
  // Only the last frame is drawn: simulation, particles and visibility do not depend on it.
  RenderSystem* render = game.Service<RenderSystem>();
  for (int64_t i = 0; i < frames && !game.QuitRequested(); ++i) {
    const bool last = i == frames - 1;
    if (render) render->SetDrawEnabled(last);
    if (last) s.window->renderer().SetCapture(true);
    game.RunFrame(1.0f / 60.0f);
    if (auto* presses = game.Service<ScriptedPresses>(); presses && presses->Failed()) {
      std::cerr << "rocket: --press: " << presses->error() << "\n";
      return 1;
    }
  }
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!s.window->renderer().ReadPixels(&rgba, &w, &h)) {
    std::cerr << "rocket: the frame could not be read back\n";
    return 1;
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // opaque screenshot
  std::string error;
  if (!PngWriter::Write(o.screenshot, w, h, rgba, &error)) {
    std::cerr << "rocket: " << error << "\n";
    return 1;
  }
  std::cout << "{\"status\": \"ok\", \"screenshot\": \"" << o.screenshot
            << "\", \"frames\": " << frames << ", \"width\": " << w << ", \"height\": " << h << "}"
            << std::endl;
  return 0;
}

}  // namespace rk::app
