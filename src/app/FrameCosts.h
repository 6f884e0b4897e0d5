// The wall-clock cost of each frame of a headless run: median, 99th percentile and worst
// (nearest rank), and the whole series as a text file of one cost in milliseconds per line,
// so that anyone can check how smooth a run was.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rk::app {

class FrameCosts {
 public:
  void Add(double ms) { costs_.push_back(ms); }
  std::size_t Count() const { return costs_.size(); }
  double Mean() const;
  // The cost that `fraction` (0..1] of the frames do not exceed; 0 without frames.
  double Percentile(double fraction) const;
  double Worst() const { return Percentile(1.0); }
  // frameCostP50Ms, frameCostP99Ms and frameCostWorstMs.
  void AddTo(nlohmann::json& summary) const;
  // False (with `error` set) when the file cannot be written.
  bool Write(const std::string& file, std::string* error) const;

 private:
  std::vector<double> costs_;
};

}  // namespace rk::app
