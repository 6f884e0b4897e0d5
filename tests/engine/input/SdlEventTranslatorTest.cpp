/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks the engine InputEvents it appends
 * to a caller-owned list. One SDL event may give no event, one or two, so the tests check the
 * list's size before indexing it. The translator keeps state between calls, namely the window size
 * and which finger holds which pointer number, so each test uses its own instance. Stick shaping
 * is a static function and is also checked directly.
 */
#include "engine/input/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace rk {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlEventTranslatorTest, KeysUseEngineNamesAndSkipRepeats) {
  SdlEventTranslator t;
  std::vector<InputEvent> out;
  t.Translate(Key(SDL_KEYDOWN, SDLK_q), out);
  t.Translate(Key(SDL_KEYDOWN, SDLK_LSHIFT), out);
  t.Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE), out);
  t.Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK), out);  // device back
  t.Translate(Key(SDL_KEYDOWN, SDLK_UP, 1), out);    // auto-repeat
  t.Translate(Key(SDL_KEYUP, SDLK_SPACE), out);
  // Six events go in and five come out, because the auto-repeat of Up is dropped. Device back and
  // Escape share one name.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].key, "Q");
  EXPECT_EQ(out[1].key, "Left Shift");
  EXPECT_EQ(out[2].key, "Escape");
  EXPECT_EQ(out[3].key, "Escape");
  EXPECT_EQ(out[4].key, "Space");
  EXPECT_EQ(out[4].kind, InputEvent::Kind::KeyUp);
}

TEST(SdlEventTranslatorTest, MouseIsPointerZeroAndTouchesAreNotCountedTwice) {
  SdlEventTranslator t;
  // SDL gives finger positions as fractions of the window, so the size must be set before touches
  // are translated: 0.5 of 1000 is 500 and 0.25 of 500 is 125.
  t.SetWindowSize(1000, 500);
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  t.Translate(e, out);
  // One left press yields both a mouse button event and a pointer event, with the mouse as pointer
  // 0.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::MouseButtonDown);
  EXPECT_EQ(out[1].kind, InputEvent::Kind::PointerDown);
  EXPECT_EQ(out[1].pointer, 0);
  EXPECT_FLOAT_EQ(out[1].position.y, 20);

  out.clear();
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger
  t.Translate(e, out);
  EXPECT_TRUE(out.empty());

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 777;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  t.Translate(f, out);
  // SDL's finger ids are arbitrary, so fingers are numbered from 1 as they land. The release of
  // 778 must carry the same number 2 as its press.
  f.tfinger.fingerId = 778;
  t.Translate(f, out);
  f.type = SDL_FINGERUP;
  t.Translate(f, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].pointer, 1);
  EXPECT_EQ(out[1].pointer, 2);
  EXPECT_EQ(out[2].kind, InputEvent::Kind::PointerUp);
  EXPECT_EQ(out[2].pointer, 2);
  EXPECT_FLOAT_EQ(out[0].position.x, 500);
  EXPECT_FLOAT_EQ(out[0].position.y, 125);
}

TEST(SdlEventTranslatorTest, SticksHaveDeadZoneAndPointUp) {
  EXPECT_EQ(SdlEventTranslator::StickValue(3000), 0.0f);
  EXPECT_FLOAT_EQ(SdlEventTranslator::StickValue(32767), 1.0f);
  EXPECT_FLOAT_EQ(SdlEventTranslator::StickValue(-32768), -1.0f);
  // Half deflection with the default dead zone of 0.15: the rest of the range is stretched back to
  // 0..1, so the value is 0.35 / 0.85, about 0.41.
  EXPECT_NEAR(SdlEventTranslator::StickValue(16384), (0.5f - 0.15f) / 0.85f, 1e-3);
  // The player's dead zone and sensitivity: {raw, dead zone, sensitivity, value}.
  const struct {
    std::int16_t raw;
    float zone, sensitivity, value;
  } shaped[] = {{16384, 0.0f, 1.0f, 0.5f},           {16384, 0.6f, 1.0f, 0.0f},
                {-16384, 0.25f, 2.0f, -2.0f / 3},    {29490, 0.0f, 2.0f, 1.0f},
                {3000, 0.0f, 1.0f, 3000.0f / 32767}, {32767, 0.95f, 1.0f, 1.0f}};
  // The raw value becomes a fraction, loses the dead zone, is rescaled, then multiplied by
  // sensitivity and limited to 1. For -16384 with zone 0.25 and sensitivity 2, (0.5 - 0.25) / 0.75
  // * 2 gives 2/3, with the sign kept. For 29490, 0.9 * 2 is cut to 1.
  for (const auto& c : shaped) {
    EXPECT_NEAR(SdlEventTranslator::StickValue(c.raw, c.zone, c.sensitivity), c.value, 1e-3)
        << c.raw << " " << c.zone << " " << c.sensitivity;
  }
  SdlEventTranslator t;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  e.caxis.value = 32767;  // stick pushed down
  t.Translate(e, out);
  e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
  t.Translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].axis, "Vertical");
  // SDL's stick Y grows downwards while the engine's Vertical grows upwards, so the sign flips.
  EXPECT_FLOAT_EQ(out[0].value, -1.0f);
  EXPECT_EQ(out[1].axis, "Horizontal2");
}

TEST(SdlEventTranslatorTest, FocusEventsAreReported) {
  SdlEventTranslator t;
  std::vector<InputEvent> out;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  t.Translate(e, out);
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  t.Translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::FocusLost);
  EXPECT_EQ(out[1].kind, InputEvent::Kind::FocusGained);
}

}  // namespace
}  // namespace rk
