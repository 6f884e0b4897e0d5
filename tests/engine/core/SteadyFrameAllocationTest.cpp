// A steady frame (updates, fixed steps, repeating timers, a waiting routine, lookups, input
// reads, bodies resting in contact with stay listeners, pooled shots hitting targets) allocates
// no memory. Counted by replacing
// the global allocation functions; skipped under AddressSanitizer, which owns them there.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Probe.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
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

// Counts the steps it rests on something.
class Resting : public Component {
 public:
  int stays = 0;
  void OnContactStay(const Contact&) override { ++stays; }
};

// A pooled projectile: switched off by its first hit, for the gun to use again.
class PooledShot : public Component {
 public:
  int hits = 0;
  void OnContactBegin(const Contact&) override {
    ++hits;
    object().SetActive(false);
  }
};

// Fires a bullet every third step from a ring of pooled bullets, re-activating the oldest:
// the way guns reuse their bullets.
class RingGun : public Component {
 public:
  std::vector<SceneObject*> ring;
  size_t next = 0;
  int steps = 0, shots = 0;
  void FixedUpdate() override {
    if (++steps % 3 != 0) return;
    SceneObject& b = *ring[next];
    next = (next + 1) % ring.size();
    b.SetActive(false);
    b.transform().SetPosition({0.0f, 0.0f, 0.0f});
    b.SetActive(true);
    b.Get<Body>()->SetVelocity({0.0f, 40.0f});
    ++shots;
  }
};

}  // namespace
}  // namespace rk::test

RK_REGISTER_COMPONENT(rk::test::Busy, [](rk::TypeBuilder<rk::test::Busy>& t) {
  t.Operation("Tick", &rk::test::Busy::Tick);
});
RK_REGISTER_COMPONENT(rk::test::Resting, [](rk::TypeBuilder<rk::test::Resting>&) {});
RK_REGISTER_COMPONENT(rk::test::PooledShot, [](rk::TypeBuilder<rk::test::PooledShot>&) {});
RK_REGISTER_COMPONENT(rk::test::RingGun, [](rk::TypeBuilder<rk::test::RingGun>&) {});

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

TEST(SteadyFrameTest, BodiesRestingInContactDoNotAllocateOnceWarm) {
#if !RK_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#else
  TestGame g;
  g.LoadEmptyScene();
  g.scene().physics()->SetGravity({0.0f, -10.0f});
  SceneObject& ground = g.scene().CreateObject("Ground");
  ground.AddComponent<Body>().bodyType = BodyType::Static;
  ground.AddComponent<BoxCollider>().size = {100.0f, 1.0f};
  // A row of touching balls on the ground: ball-ground and ball-ball pairs stay in contact.
  std::vector<Resting*> balls;
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = g.scene().CreateObject("Ball");
    o.transform().SetPosition({-10.0f + i * 1.0f, 1.0f, 0.0f});
    o.AddComponent<Body>();
    o.AddComponent<CircleCollider>().radius = 0.5f;
    balls.push_back(&o.AddComponent<Resting>());
  }
  g.Step(120);
  for (Resting* b : balls) ASSERT_GT(b->stays, 0);  // they do rest on something
  const int staysBefore = balls[0]->stays;
  gAllocations = 0;
  gCounting = true;
  g.Step(60);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(balls[0]->stays, staysBefore);  // still reported while counting
#endif
}

TEST(SteadyFrameTest, PooledShotsHittingTargetsDoNotAllocateOnceWarm) {
#if !RK_COUNT_ALLOCATIONS
  GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
#else
  // Drawing, UI and particle passes run too (null renderer): re-enabled bullets re-enter
  // their lists without allocating.
  TestGame g;
  Presentation::Install(g.game());
  g.LoadEmptyScene();
  g.scene().CreateObject("Camera").AddComponent<Camera>().orthographicSize = 10.0f;
  SceneObject& target = g.scene().CreateObject("Target");
  target.transform().SetPosition({0.0f, 6.0f, 0.0f});
  target.AddComponent<Body>().bodyType = BodyType::Static;
  target.AddComponent<BoxCollider>().size = {4.0f, 1.0f};
  target.AddComponent<SpriteRenderer>();
  auto& gun = g.scene().CreateObject("Gun").AddComponent<RingGun>();
  std::vector<PooledShot*> shots;
  for (int i = 0; i < 20; ++i) {
    SceneObject& b = g.scene().CreateObject("Bullet");
    auto& body = b.AddComponent<Body>();
    body.gravityScale = 0.0f;
    body.isBullet = true;
    b.AddComponent<CircleCollider>().radius = 0.1f;
    b.AddComponent<SpriteRenderer>().sprite.name = "circle";
    shots.push_back(&b.AddComponent<PooledShot>());
    b.SetActive(false);
    gun.ring.push_back(&b);
  }
  g.Step(240);  // every bullet fired and reused
  auto hits = [&] {
    int n = 0;
    for (PooledShot* s : shots) n += s->hits;
    return n;
  };
  const int shotsBefore = gun.shots, hitsBefore = hits();
  gAllocations = 0;
  gCounting = true;
  g.Step(120);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(gun.shots - shotsBefore, 30);
  EXPECT_GT(hits() - hitsBefore, 30);  // they do hit while counting
#endif
}

}  // namespace
}  // namespace rk::test
