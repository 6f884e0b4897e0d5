// The identity of the game's levels, read from data/levels.json: in catalogue order (the
// order they unlock in) each level's code (its scene name and its menu button's name), its
// chapter, the catalogue texts (title, size, enemy units, shown as written), the code its
// scene names as next level, and the norm time of the level completed in its position.
// The catalogue, the level chain check, the norm times and the tests all read this table.
#pragma once

#include <string>
#include <vector>

namespace rk {
class Game;
}

namespace rk::game {

inline constexpr const char* kLevelCatalogueFile = "levels.json";

struct ChapterInfo {
  std::string letter;  // "A" .. "L"
  std::string name;    // "Solar System"
  std::string planet;  // planet template field of the detail dialog, "planetPrefabA"
};

struct LevelInfo {
  int number = 0;  // catalogue number, 1-100
  std::string code;
  std::string chapter;  // chapter letter
  std::string title;
  std::string size;   // "30 x 1000" (width x height)
  std::string units;  // "10"
  std::string next;
  float normTime = 0;
};

class LevelCatalogue {
 public:
  // Reads and checks the table: every field present and of its type, codes unique, every
  // chapter known, every `next` a code of the table. Raises std::runtime_error naming the file,
  // the JSON pointer and what was expected.
  static LevelCatalogue LoadFile(const std::string& path);
  // The table of the game's data directory, loaded once per game (a service); a table that
  // cannot be read is logged once and reads as empty.
  static const LevelCatalogue& Of(Game& game);

  const std::vector<LevelInfo>& levels() const { return levels_; }
  const std::vector<ChapterInfo>& chapters() const { return chapters_; }
  // nullptr when unknown.
  const LevelInfo* Find(const std::string& code) const;
  const ChapterInfo* Chapter(const std::string& letter) const;
  // Norm times in catalogue order.
  std::vector<float> NormTimes() const;

 private:
  std::vector<LevelInfo> levels_;
  std::vector<ChapterInfo> chapters_;
};

}  // namespace rk::game
