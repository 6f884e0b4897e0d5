/*
 * LoadFile turns the JSON into a checked table and throws at the first fault, so callers get a
 * complete table or none. Of keeps one table in a game service and hands out references to it, and
 * the lookups scan its vectors in order. Chapters are read before levels because each level's
 * chapter letter is checked against them. Nothing changes the vectors after loading, so pointers
 * from Find and Chapter last as long as the table.
 */
#include "game/level/LevelCatalogue.h"

#include <memory>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Game.h"
#include "engine/data/DataJson.h"

namespace rk::game {
namespace {

// For a path of levels.json the message reads, for example, "levels.json: /levels/3/title:
// expected a text".
[[noreturn]] void Bad(const std::string& path, const std::string& pointer,
                      const std::string& want) {
  throw std::runtime_error(path + ": " + pointer + ": expected " + want);
}

const nlohmann::json& Member(const std::string& path, const nlohmann::json& obj,
                             const std::string& pointer, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) Bad(path, pointer + "/" + key, "a value (missing)");
  return *it;
}

// An empty string is refused like a wrong type, so loaded texts are never empty.
std::string Text(const std::string& path, const nlohmann::json& obj, const std::string& pointer,
                 const char* key) {
  const nlohmann::json& v = Member(path, obj, pointer, key);
  if (!v.is_string() || v.get<std::string>().empty()) Bad(path, pointer + "/" + key, "a text");
  return v.get<std::string>();
}

// Holds the game's table as a service.
struct CatalogueService {
  LevelCatalogue table;
};

}  // namespace

LevelCatalogue LevelCatalogue::LoadFile(const std::string& path) {
  nlohmann::json json;
  try {
    json = ReadDataJsonFile(path);
  } catch (const std::exception& e) {
    // Whatever standard exception the reader throws leaves here as a runtime_error with its
    // message kept.
    throw std::runtime_error(e.what());
  }
  LevelCatalogue out;
  if (!json.is_object()) Bad(path, "/", "an object with chapters and levels");
  const nlohmann::json& chapters = Member(path, json, "", "chapters");
  if (!chapters.is_array()) Bad(path, "/chapters", "a list");
  for (size_t i = 0; i < chapters.size(); ++i) {
    const std::string p = "/chapters/" + std::to_string(i);
    if (!chapters[i].is_object()) Bad(path, p, "an object");
    ChapterInfo c{Text(path, chapters[i], p, "letter"), Text(path, chapters[i], p, "name"),
                  Text(path, chapters[i], p, "planet")};
    // Checked before the push, or the chapter would find itself.
    if (out.Chapter(c.letter)) Bad(path, p + "/letter", "a letter not used before");
    out.chapters_.push_back(std::move(c));
  }
  const nlohmann::json& levels = Member(path, json, "", "levels");
  if (!levels.is_array()) Bad(path, "/levels", "a list");
  std::set<std::string> codes;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string p = "/levels/" + std::to_string(i);
    const nlohmann::json& l = levels[i];
    if (!l.is_object()) Bad(path, p, "an object");
    LevelInfo info;
    // Numbers come from the list position: index 0 is level 1, so reordering the file renumbers
    // the levels.
    info.number = static_cast<int>(i) + 1;
    info.code = Text(path, l, p, "code");
    info.chapter = Text(path, l, p, "chapter");
    info.title = Text(path, l, p, "title");
    info.size = Text(path, l, p, "size");
    info.units = Text(path, l, p, "units");
    info.next = Text(path, l, p, "next");
    const nlohmann::json& t = Member(path, l, p, "normTime");
    if (!t.is_number() || !(t.get<double>() >= 0 && t.get<double>() <= 1e6)) {
      Bad(path, p + "/normTime", "a number of seconds from 0 to 1000000");
    }
    info.normTime = t.get<float>();
    // insert reports false for a code already in the set, which is also what the check of next
    // uses below.
    if (!codes.insert(info.code).second) Bad(path, p + "/code", "a code not used before");
    if (!out.Chapter(info.chapter)) Bad(path, p + "/chapter", "the letter of a listed chapter");
    out.levels_.push_back(std::move(info));
  }
  // A second pass is needed, since next may name a level further down the list that the first pass
  // had not yet reached.
  for (size_t i = 0; i < out.levels_.size(); ++i) {
    if (!codes.count(out.levels_[i].next)) {
      Bad(path, "/levels/" + std::to_string(i) + "/next", "the code of a listed level");
    }
  }
  return out;
}

const LevelCatalogue& LevelCatalogue::Of(Game& game) {
  if (CatalogueService* s = game.Service<CatalogueService>()) return s->table;
  auto s = std::make_unique<CatalogueService>();
  try {
    s->table = LoadFile(game.dataDir() + "/" + kLevelCatalogueFile);
  } catch (const std::exception& e) {
    game.log().Line(std::string("Level catalogue not loaded: ") + e.what());
  }
  // After a failed load the table is still empty, as LoadFile throws before the assignment. The
  // service is added even then, so later calls find it and neither read the file nor log again.
  return game.AddService(std::move(s)).table;
}

const LevelInfo* LevelCatalogue::Find(const std::string& code) const {
  for (const LevelInfo& l : levels_) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

const ChapterInfo* LevelCatalogue::Chapter(const std::string& letter) const {
  for (const ChapterInfo& c : chapters_) {
    if (c.letter == letter) return &c;
  }
  return nullptr;
}

std::vector<float> LevelCatalogue::NormTimes() const {
  std::vector<float> out;
  out.reserve(levels_.size());
  for (const LevelInfo& l : levels_) out.push_back(l.normTime);
  return out;
}

}  // namespace rk::game
