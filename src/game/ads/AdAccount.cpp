/*
 * Supplies ad unit names, their rewards and the timings of simulated ads. Of is the shared way in:
 * on first use it reads ads.json from the data directory and keeps the result as a game service.
 * The file is checked strictly, and one bad entry makes Of fall back to the defaults as a whole.
 * The unit lookups pick from the per-tier lists, and ConfigureSimulation copies the same data into
 * the simulated ads.
 */
#include "game/ads/AdAccount.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/data/DataJson.h"
#include "platform/PlatformServices.h"

namespace rk::game {
namespace {

// Does not return, so callers can use a value right after its check. A message reads like
// "ads.json: /interstitial: expected a unit name".
[[noreturn]] void Bad(const std::string& path, const std::string& pointer, const char* want) {
  throw std::runtime_error(path + ": " + pointer + ": expected " + want);
}

double Seconds(const std::string& path, const nlohmann::json& obj, const char* key,
               double fallback) {
  // A missing key keeps the fallback, but a key that holds null, text or a number outside 0 to 600
  // is an error.
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 600) {
    Bad(path, std::string("/simulated/") + key, "seconds from 0 to 600");
  }
  return it->get<double>();
}

void ReadUnits(const std::string& path, const nlohmann::json& json, const char* key,
               std::array<RewardedUnit, RewardTiers::kCount>& out) {
  auto it = json.find(key);
  const std::string p = std::string("/") + key;
  if (it == json.end() || !it->is_array() || it->size() != out.size()) {
    Bad(path, p, "a list of 11 units, one per reward tier");
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const nlohmann::json& u = (*it)[i];
    const std::string at = p + "/" + std::to_string(i);
    if (!u.is_object()) Bad(path, at, "an object with unit and reward");
    auto unit = u.find("unit");
    if (unit == u.end() || !unit->is_string() || unit->get<std::string>().empty()) {
      Bad(path, at + "/unit", "a unit name");
    }
    auto reward = u.find("reward");
    if (reward == u.end() || !reward->is_number() || reward->get<double>() < 0 ||
        reward->get<double>() > 1e6) {
      Bad(path, at + "/reward", "credits from 0 to 1000000");
    }
    // Entries are overwritten one by one, so a later error leaves the list half replaced. LoadFile
    // passes its local copy, which the exception discards.
    out[i] = {unit->get<std::string>(), reward->get<double>()};
  }
}

// The unnamed namespace keeps this service type private, so other code gets the account through
// Of.
struct AccountService {
  AdAccount account;
};

}  // namespace

AdAccount AdAccount::Defaults() {
  AdAccount a;
  for (int t = 1; t <= RewardTiers::kCount; ++t) {
    // Tiers count from 1 and the arrays from 0, so "level-rewarded-1" goes into slot 0.
    const auto i = static_cast<size_t>(t - 1);
    const double credits = RewardTiers::Credits(t);
    a.levelFinished[i] = {"level-rewarded-" + std::to_string(t), credits};
    a.mainMenu[i] = {"menu-rewarded-" + std::to_string(t), credits};
  }
  return a;
}

AdAccount AdAccount::LoadFile(const std::string& path) {
  nlohmann::json json;
  try {
    json = ReadDataJsonFile(path);
  } catch (const std::exception& e) {
    // Rethrown as std::runtime_error, so read errors have the same type as the content errors from
    // Bad.
    throw std::runtime_error(e.what());
  }
  if (!json.is_object()) Bad(path, "/", "an object");
  AdAccount a = Defaults();
  auto inter = json.find("interstitial");
  if (inter == json.end() || !inter->is_string() || inter->get<std::string>().empty()) {
    Bad(path, "/interstitial", "a unit name");
  }
  a.interstitial = inter->get<std::string>();
  ReadUnits(path, json, "levelFinishedRewarded", a.levelFinished);
  ReadUnits(path, json, "mainMenuRewarded", a.mainMenu);
  // This section is optional, as is each key in it; the defaults in a fill the gaps. The unit name
  // and both lists above are required.
  if (auto sim = json.find("simulated"); sim != json.end()) {
    if (!sim->is_object()) Bad(path, "/simulated", "an object");
    a.loadSeconds = Seconds(path, *sim, "loadSeconds", a.loadSeconds);
    a.showSeconds = Seconds(path, *sim, "showSeconds", a.showSeconds);
    a.rewardSeconds = Seconds(path, *sim, "rewardSeconds", a.rewardSeconds);
  }
  return a;
}

const AdAccount& AdAccount::Of(Game& game) {
  if (auto* s = game.Service<AccountService>()) return s->account;
  AdAccount account = Defaults();
  try {
    account = LoadFile(game.dataDir() + "/ads.json");
  } catch (const std::exception& e) {
    game.log().Line(std::string("Ads: ") + e.what() + "; using the built-in units");
  }
  // After a failed read the defaults are stored too, so the file is tried and the message logged
  // just once per game.
  return game.AddService(std::make_unique<AccountService>(AccountService{std::move(account)}))
      .account;
}

const std::string& AdAccount::LevelFinishedUnit(int c) const {
  // The tier must lie in 1 to kCount: a 0 would become -1 and wrap to a huge index in the cast.
  return levelFinished[static_cast<size_t>(RewardTiers::TierFor(c) - 1)].unit;
}

const std::string& AdAccount::MainMenuUnit(int c) const {
  return mainMenu[static_cast<size_t>(RewardTiers::TierFor(c) - 1)].unit;
}

void AdAccount::ConfigureSimulation(SimulatedAdsConfig& config) const {
  for (const auto* units : {&levelFinished, &mainMenu}) {
    // Rewards are keyed by unit name alone. A name used in both lists ends up with the main menu's
    // reward, as that list is copied last.
    for (const RewardedUnit& u : *units) config.rewards[u.unit] = u.reward;
  }
  config.loadDelay = loadSeconds;
  config.showSeconds = showSeconds;
  config.rewardSeconds = rewardSeconds;
}

Ads* AdProvider(Game& game) {
  auto* platform = game.Service<PlatformServices>();
  // Null means that there are no ads to show, so callers must test the result before using it.
  if (platform == nullptr || !platform->adsAvailable()) return nullptr;
  return &platform->ads();
}

}  // namespace rk::game
