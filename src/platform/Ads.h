#pragma once
// Advertising: initialise, load and show interstitial and rewarded ads by unit id. Events
// go to the listener from inside Update, which the main loop calls once per frame.
#include <functional>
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
  void SetListener(Listener listener) { listener_ = std::move(listener); }

 protected:
  void Deliver(const AdEvent& e) {
    if (listener_) listener_(e);
  }

 private:
  Listener listener_;
};

}  // namespace rk
