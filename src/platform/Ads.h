#pragma once
// Advertising: initialise, load and show interstitial and rewarded ads by unit id. Events
// go to the listener from inside Update, which the main loop calls once per frame.
#include <functional>
#include <map>
#include <string>

#include "platform/AdEvent.h"

namespace rk {

class Ads {
 public:
  using Listener = std::function<void(const AdEvent&)>;
  virtual ~Ads() = default;
  virtual void Initialize() = 0;
  virtual bool Initialized() const = 0;
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsLoaded(const std::string& unitId) const = 0;
  // Shows a loaded ad; false (and no events) when that unit has none loaded or an ad is
  // already showing.
  virtual bool Show(const std::string& unitId) = 0;
  virtual bool Showing() const = 0;
  virtual void Update(double realSeconds) = 0;
  // Every listener hears every event (they tell their own units apart by id). Adding returns
  // a token for removing; a listener may add or remove listeners from inside a callback.
  int AddListener(Listener listener) {
    listeners_[++lastToken_] = std::move(listener);
    return lastToken_;
  }
  void RemoveListener(int token) { listeners_.erase(token); }
  // Replaces every listener with this one.
  void SetListener(Listener listener) {
    listeners_.clear();
    AddListener(std::move(listener));
  }

 protected:
  void Deliver(const AdEvent& e) {
    // A copy: callbacks may change the listeners.
    const std::map<int, Listener> now = listeners_;
    for (const auto& [token, listener] : now) {
      if (listeners_.count(token) && listener) listener(e);
    }
  }

 private:
  std::map<int, Listener> listeners_;
  int lastToken_ = 0;
};

}  // namespace rk
