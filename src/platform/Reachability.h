#pragma once
// Network reachability as the game sees it. The desktop build assumes a local network;
// tests and the `--offline` flag set it.
namespace rk {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Reachability {
 public:
  NetworkReachability Status() const { return status_; }
  void Set(NetworkReachability status) { status_ = status; }
  bool Reachable() const { return status_ != NetworkReachability::NotReachable; }

 private:
  NetworkReachability status_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace rk
