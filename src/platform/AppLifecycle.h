#pragma once
// Requests from game code to the application: quit. The main loop polls it.
namespace rk {

class AppLifecycle {
 public:
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

 private:
  bool quit_ = false;
};

}  // namespace rk
