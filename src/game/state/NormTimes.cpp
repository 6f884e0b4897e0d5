/*
 * Parses the whole level catalogue and keeps only its norm-time column.
 */
#include "game/state/NormTimes.h"

#include "game/level/LevelCatalogue.h"

namespace rk::game {

std::vector<float> LoadNormTimes(const std::string& path) {
  return LevelCatalogue::LoadFile(path).NormTimes();
}

}  // namespace rk::game
