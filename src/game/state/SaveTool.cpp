/*
 * Moves a save between its file and JSON text, one command per call. RunSaveTool decodes and
 * prints for show; for write and new it hands a complete Save to Write, which encodes in memory
 * before the disk is involved. Messages go to the error stream, and the exit code tells bad input
 * from failed file access.
 */
#include "game/state/SaveTool.h"

#include <istream>
#include <iterator>
#include <ostream>

#include <nlohmann/json.hpp>

#include "game/state/AtomicFile.h"
#include "game/state/NewGameSave.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveJson.h"
#include "game/state/nrbf/FormatError.h"

namespace rk::game {
namespace {

constexpr int kOk = 0;
constexpr int kIoError = 1;
constexpr int kBadInput = 2;

constexpr const char* kUsage =
    "usage: rocket save show FILE | rocket save write FILE < state.json | rocket save new FILE\n";

// One member per line, each value compact: easy to read, diff and edit by hand.
std::string FormatJson(const nlohmann::ordered_json& json) {
  std::string text = "{\n";
  size_t i = 0;
  for (const auto& [name, value] : json.items()) {
    // Invalid UTF-8 in a value is printed as replacement characters; the default handler would
    // throw instead.
    text += "  " + nlohmann::json(name).dump() + ": " +
            value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The running count decides the comma: of three members, the first two get one and the last
    // does not. An empty object gives just the two braces.
    text += ++i < json.size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

int Write(const std::string& file, const Save& save, std::ostream& err) {
  std::string failure;
  // What the reader would refuse is not written.
  std::vector<uint8_t> bytes = SaveFile::Encode(save, &failure);
  // An empty buffer is the failure signal; returning here leaves an existing file as it was.
  if (bytes.empty()) {
    err << "rocket save write: " << failure << "; no file written\n";
    return kBadInput;
  }
  if (!WriteFileAtomically(file, bytes, &failure)) {
    err << "rocket save: " << failure << "\n";
    return kIoError;
  }
  return kOk;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  if (args.size() != 2) {
    err << kUsage;
    return kBadInput;
  }
  const std::string& verb = args[0];
  const std::string& file = args[1];
  if (verb == "show") {
    try {
      out << FormatJson(SaveToJson(SaveFile::ReadFrom(file)));
      return kOk;
    } catch (const nrbf::FormatError& e) {
      err << "rocket save show: " << file << ": " << e.what() << "\n";
      // An unreadable file and damaged data arrive as the same exception type; offset 0 with a
      // message starting "cannot read" marks the former.
      return e.offset() == 0 && e.message().rfind("cannot read", 0) == 0 ? kIoError : kBadInput;
    }
  }
  if (verb == "write") {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      err << "rocket save write: standard input is not valid JSON; no file written\n";
      return kBadInput;
    }
    Save save;
    try {
      save = SaveFromJson(json);
    } catch (const std::invalid_argument& e) {
      err << "rocket save write: " << e.what() << "; no file written\n";
      return kBadInput;
    }
    return Write(file, save, err);
  }
  if (verb == "new") return Write(file, NewGameSave(), err);
  err << kUsage;
  return kBadInput;
}

}  // namespace rk::game
