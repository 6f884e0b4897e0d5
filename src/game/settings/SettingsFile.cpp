/*
 * Reads and writes the user settings as a JSON text file. Loading checks size, readability and
 * syntax before the decoder sees the document, and always returns usable settings along with a
 * status. A file that fails these checks is renamed, so that a later write does not replace it.
 */
#include "game/settings/SettingsFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/settings/SettingsJson.h"
#include "game/state/AtomicFile.h"

namespace rk::game {
namespace {

// Far above any real settings file (about a kilobyte).
constexpr std::uintmax_t kMaxFileSize = 1u << 20;

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, LogFn log)
    : path_(std::move(path)), log_(std::move(log)) {}

SettingsFile::LoadResult SettingsFile::Load() const {
  LoadResult result;
  std::error_code ec;
  // No file is a normal first start: the result keeps its defaults and nothing is logged.
  if (!std::filesystem::exists(path_, ec)) return result;
  const std::string name = path_.string();
  std::string error;
  nlohmann::json doc;
  // The size is checked before reading, so that a huge file is never pulled into memory.
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (ec) {
    error = "cannot read it: " + ec.message();
  } else if (size > kMaxFileSize) {
    error = "too large (" + std::to_string(size) + " bytes)";
  } else {
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    doc = nlohmann::json::parse(text, nullptr, false);
    // Tested before the parse result: a file that could not be opened leaves an empty text, which
    // would otherwise be reported as invalid JSON.
    if (!in.is_open() || in.bad()) {
      error = "cannot read it";
    } else if (doc.is_discarded()) {
      error = "not valid JSON";
    } else if (!doc.is_object()) {
      error = "not a JSON object";
    }
  }
  if (error.empty()) {
    std::vector<std::string> problems;
    // Problems with single members do not make the file damaged; they are logged and the rest is
    // kept.
    result.settings = DecodeSettings(doc, &problems);
    result.status = LoadStatus::kLoaded;
    for (const std::string& p : problems) log_("Settings file " + name + ": " + p);
    return result;
  }
  result.status = LoadStatus::kDamaged;
  result.movedTo = MoveAside();
  if (result.movedTo.empty()) {
    log_("Could not read the settings file " + name + " (" + error +
         "); could not move it aside; using the default settings");
  } else {
    log_("Could not read the settings file " + name + " (" + error + "); kept it as " +
         result.movedTo + " and used the default settings");
  }
  return result;
}

bool SettingsFile::Write(const UserSettings& settings) const {
  const std::string text = EncodeSettings(settings).dump(2) + "\n";
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  std::string failure;
  if (!WriteFileAtomically(path_, bytes, &failure)) {
    log_("Saving the settings failed, the previous file is kept: " + failure);
    return false;
  }
  return true;
}

std::string SettingsFile::MoveAside() const {
  const std::string name = path_.string();
  std::error_code ec;
  // Tries .bad, then .bad.1 up to .bad.999, and takes the first free name. If all are in use the
  // result is empty, as it is when the rename fails.
  for (int i = 0; i < 1000; ++i) {
    std::string bad = name + ".bad";
    if (i > 0) bad += "." + std::to_string(i);
    // A rename can silently replace an existing target, so names in use are skipped. The link test
    // is needed because exists follows links and reports false for one whose target is gone.
    if (std::filesystem::exists(bad, ec) || std::filesystem::is_symlink(bad, ec)) continue;
    return std::rename(name.c_str(), bad.c_str()) == 0 ? bad : std::string();
  }
  return {};
}

}  // namespace rk::game
