/*
 * Summarises the recorded frame costs and writes them out. The percentiles work on a sorted copy,
 * so the stored series keeps its frame order for Write.
 */
#include "FrameCosts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace rk::app {

double FrameCosts::Mean() const {
  if (costs_.empty()) return 0.0;
  double sum = 0.0;
  for (double c : costs_) sum += c;
  return sum / static_cast<double>(costs_.size());
}

double FrameCosts::Percentile(double fraction) const {
  if (costs_.empty()) return 0.0;
  std::vector<double> sorted = costs_;
  const auto n = static_cast<double>(sorted.size());
  // Nearest rank, counted from 1 and then turned into an index: with 10 costs, 0.5 gives rank 5,
  // index 4, and 0.99 gives ceil(9.9) = 10, index 9. The clamp keeps a fraction of 0 from going
  // below the first cost.
  const auto rank = static_cast<std::size_t>(std::clamp(std::ceil(fraction * n), 1.0, n)) - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank),
                   sorted.end());
  return sorted[rank];
}

void FrameCosts::AddTo(nlohmann::json& summary) const {
  summary["frameCostP50Ms"] = Percentile(0.5);
  summary["frameCostP99Ms"] = Percentile(0.99);
  summary["frameCostWorstMs"] = Worst();
}

bool FrameCosts::Write(const std::string& file, std::string* error) const {
  std::ofstream out(file, std::ios::trunc);
  for (double c : costs_) {
    char line[32];
    std::snprintf(line, sizeof line, "%.4f\n", c);
    out << line;
  }
  // Flushing first makes errors of buffered output show in the stream state; a failed open shows
  // there too.
  out.flush();
  if (!out) {
    if (error) *error = "cannot write the frame times to " + file;
    return false;
  }
  return true;
}

}  // namespace rk::app
