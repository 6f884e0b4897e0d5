/*
 * Turns the argument words into an AppOptions, or into an error text with no options. The save
 * command is handled first and returns early; the other words go through one loop, in which each
 * option takes its value from the next word and checks it at once. Rules that involve several
 * options wait until the loop has ended, so the order of the options does not matter to them.
 */
#include "CommandLine.h"

#include <charconv>

#include "platform/PlatformServices.h"

namespace rk::app {

const char* Usage() {
  return "usage: rocket [--level NAME] [--data-dir DIR] [--game-data DIR] [--settings FILE]"
         " [--size WxH] [--renderer software|gl|auto] [--quality N] [--ads MODE]\n"
         "       rocket --headless [--level NAME] [--seconds S | --frames N] [--autopilot]"
         " [--seed N] [--data-dir DIR] [--settings FILE] [--ads MODE]\n"
         "                [--press NAME[@SECONDS]]... [--frame-times FILE]\n"
         "                [--frame-clock wall|cpu]\n"
         "       rocket --screenshot FILE.png [--level NAME] [--frames N] [--seed N] [--size WxH]"
         " [--press NAME[@SECONDS]]... [--renderer software|gl|auto]\n"
         "       (--ads MODE: on, fail, offline or none: simulated advertisements)\n"
         "       rocket save show FILE | save write FILE < state.json | save new FILE\n";
}

namespace {
// About eleven days of game time: far beyond any run, small enough to count its frames.
constexpr double kMaxSeconds = 1e6;

// Succeeds only when the whole string is one number that fits T: "12x" stops at the x, and an
// empty string or an overflow sets an error code. from_chars skips no leading spaces and takes no
// plus sign, nor a minus for unsigned types, so --seed -1 is refused.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  AppOptions o;
  ParseResult bad;
  // Only the error is filled in; bad.options stays empty, which is how the caller recognises a
  // failure.
  auto fail = [&](std::string why) {
    bad.error = std::move(why);
    return bad;
  };
  size_t i = 0;
  // The word save counts only in first place and needs exactly two words after it, so no other
  // option can be combined with it.
  if (!args.empty() && args[0] == "save") {
    if (args.size() != 3 || (args[1] != "show" && args[1] != "write" && args[1] != "new")) {
      return fail("save needs one of: show FILE, write FILE, new FILE");
    }
    o.mode = AppOptions::Mode::kSave;
    o.saveCommand = args[1];
    o.saveFile = args[2];
    return {o, ""};
  }
  bool headless = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the option's value and moves i onto it, so the loop does not read it
    // again as an option. A word starting with "--" is refused, so "--level --headless" reports a
    // missing name. A single dash passes: "--frames -5" gets as far as the range check. On failure
    // i and out are unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--quality") {
      int n = -1;
      if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 5) {
        return fail("--quality needs a level from 0 to 5");
      }
      o.quality = n;
    } else if (a == "--level") {
      // value() accepts an empty word, as from --level "", so emptiness is tested separately here
      // and for the file and directory options.
      if (!value(v) || v.empty()) return fail("--level needs a scene name");
      o.level = v;
    } else if (a == "--seconds") {
      double s = 0;
      // Finite and bounded: "inf" or 1e300 would otherwise become a run of no frames.
      if (!value(v) || !ParseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds)) {
        return fail("--seconds needs a number of seconds from 0 to 1000000");
      }
      o.seconds = s;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames needs a whole number");
      o.frames = n;
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!value(v) || !ParseNumber(v, n)) return fail("--seed needs a whole number");
      o.seed = n;
      o.seedGiven = true;
    } else if (a == "--game-data") {
      if (!value(v) || v.empty()) return fail("--game-data needs a directory");
      o.gameData = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
      o.dataDir = v;
    } else if (a == "--size") {
      // WxH in pixels, e.g. 1280x720; bounded so a typo cannot ask for a giant window.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      int w = 0, h = 0;
      // For 1280x720 the x is at index 4, giving "1280" and "720". The npos test must come first,
      // since substr(x + 1) relies on a found x. In "1280x720x2" the rest is "720x2", which
      // ParseNumber refuses.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
          !ParseNumber(v.substr(x + 1), h) || w < 160 || h < 120 || w > 7680 || h > 4320) {
        return fail("--size needs WIDTHxHEIGHT in pixels (160x120 to 7680x4320)");
      }
      o.width = w;
      o.height = h;
      // Tells an explicit --size 1280x640 apart from the same numbers as defaults.
      o.sizeGiven = true;
    } else if (a == "--settings") {
      if (!value(v) || v.empty()) return fail("--settings needs a file name");
      o.settingsFile = v;
    } else if (a == "--press") {
      rk::ScriptedPress p;
      if (!value(v) || !rk::ScriptedPress::Parse(v, p)) {
        return fail("--press needs a button name, optionally @SECONDS");
      }
      // Presses add up in the order given, whereas repeating an option that takes a single value
      // replaces the earlier one.
      o.presses.push_back(p);
    } else if (a == "--frame-times") {
      if (!value(v) || v.empty()) return fail("--frame-times needs a file name");
      o.frameTimes = v;
    } else if (a == "--frame-clock") {
      if (!value(v) || (v != "wall" && v != "cpu")) return fail("--frame-clock needs wall or cpu");
      o.frameCpuClock = v == "cpu";
    } else if (a == "--ads") {
      // The parsed mode serves only as a check; the text is stored, and AdsModeFor parses it again
      // once the settings are known.
      rk::AdsMode mode{};
      if (!value(v) || !rk::ParseAdsMode(v, mode)) {
        return fail("--ads needs on, fail, offline or none");
      }
      o.ads = v;
    } else if (a == "--renderer") {
      if (!value(v) || (v != "software" && v != "gl" && v != "auto")) {
        return fail("--renderer needs software, gl or auto");
      }
      o.renderer = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else {
      return fail("unknown option: " + a);
    }
  }
  // A screenshot takes precedence over --headless when both are given.
  if (!o.screenshot.empty()) {
    o.mode = AppOptions::Mode::kScreenshot;
  } else if (headless) {
    o.mode = AppOptions::Mode::kHeadless;
  }
  // Both are optionals, so an explicit 0 also counts as given.
  if (o.seconds && o.frames) return fail("--seconds and --frames exclude each other");
  if (!o.presses.empty() && o.mode == AppOptions::Mode::kWindow) {
    return fail("--press needs --headless or --screenshot");
  }
  return {o, ""};
}

}  // namespace rk::app
