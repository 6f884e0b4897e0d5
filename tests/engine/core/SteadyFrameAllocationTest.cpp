// A steady frame (updates, fixed steps, repeating timers, a waiting routine, lookups and
// input reads) allocates no memory. Counted by replacing the global allocation functions;
// skipped under AddressSanitizer, which owns them there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestGame.h"

#if defined(__SANITIZE_ADDRESS__)
#define RK_COUNT_ALLOCATIONS 0
#else
#define RK_COUNT_ALLOCATIONS 1
#endif

#if RK_COUNT_ALLOCATIONS
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
#endif

namespace rk::test {
namespace {

class Busy : public Component {
 public:
  int n = 0;
  Routine Loop() {
    for (;;) co_await Wait(0.05f);
  }
  void Start() override {
    ScheduleRepeating("Tick", 0.01f, 0.01f);
    StartRoutine(Loop());
  }
  void Update() override {
    n += Find("Busy name that is long enough to defeat small strings") != nullptr;
    n += FindWithTag("Player") != nullptr;
    n += game().input().GetKey("Left Shift");
    n += static_cast<int>(game().input().GetAxis("Horizontal"));
    transform().Rotate(1.0f);
  }
  void FixedUpdate() override { ++n; }
  void PostUpdate() override { ++n; }
  void Tick() { ++n; }
};

}  // namespace
}  // namespace rk::test

RK_REGISTER_COMPONENT(rk::test::Busy, [](rk::TypeBuilder<rk::test::Busy>& t) {
  t.Operation("Tick", &rk::test::Busy::Tick);
});

namespace rk::test {
namespace {

TEST(SteadyFrameTest, FramesDoNotAllocateOnceWarm) {
#if !RK_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#else
  TestGame g;
  g.LoadEmptyScene();
  for (int i = 0; i < 200; ++i) {
    SceneObject& o =
        g.scene().CreateObject("Busy name that is long enough to defeat small strings");
    o.SetTag("Player");
    o.AddComponent<Busy>();
  }
  g.Step(120);  // warm up: lists, heaps and buffers reach their size
  gAllocations = 0;
  gCounting = true;
  g.Step(60);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
#endif
}

}  // namespace
}  // namespace rk::test
