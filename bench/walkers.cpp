// Frame cost of the walker scene through the whole engine, against the same work done on a
// bare Box2D world: N dynamic circles patrolling one static ground, each probing the ground
// with one ray a frame and pushing itself along. Frames of 1/60 s, physics steps of 0.02 s.
//
// The counters give each world's median and mean frame in milliseconds over the timed frames
// (frames without a physics step are among them, as in a real run: five frames in six run
// one), and the engine's median over the bare ones. Three bare probes are measured: the plain
// b2World::RayCast, a filtered box query (what the engine's cast does on a crowded layer),
// and the shape test on the one ground fixture (what the engine's cast does on a layer of few
// colliders, as here). engine_vs_best is the engine over the fastest of the three. The bare
// worlds run on the same Box2D build as the engine, through its plain interface.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "sandbox/Walker.h"
#include "sandbox/WalkerSpawner.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kMaxSteps = 5;
constexpr float kGroundWidth = 120, kGroundHeight = 1;
constexpr float kRadius = 0.25f, kStartY = 0.76f, kRow = 100;
constexpr float kPush = 10, kMaxSpeed = 1.5f, kProbe = 0.5f, kTurnAt = 50;
constexpr int kWarmUpFrames = 120;

float rowX(int i, int n) {
  return -kRow / 2 + kRow * static_cast<float>(i) / static_cast<float>(n - 1);
}

/// The walker scene, built in code the way the scene file builds it.
class EngineWalkers {
 public:
  explicit EngineWalkers(int n) {
    eng::LayerMatrix::reset();
    eng::LayerMatrix::setCollision("Monster", "Monster", false);
    tpl_.name = "Walker";
    tpl_.objects.push_back(std::make_unique<eng::Object>("Walker"));
    eng::Object& w = tpl_.root();
    w.setLayer(eng::LayerMatrix::layer("Monster"));
    auto& body = w.add<eng::Body>();
    body.mass = 1;
    body.fixedRotation = true;
    auto& col = w.add<eng::Collider>();
    col.shape = eng::Collider::kCircle;
    col.radius = kRadius;
    w.add<sandbox::Walker>();

    engine_.setScene(std::make_unique<eng::Scene>("Walkers", &engine_.services()));
    eng::Scene& s = *engine_.scene();
    eng::Object& ground = s.create("Ground");
    ground.setLayer(eng::LayerMatrix::layer("Platform"));
    ground.add<eng::Collider>().size = {kGroundWidth, kGroundHeight};
    eng::Object& spawner = s.create("Spawner");
    spawner.setPosition(eng::Vec2{0, kStartY});
    auto& sp = spawner.add<sandbox::WalkerSpawner>();
    sp.walker = {"Walker", &tpl_};
    sp.count = n;
    sp.width = kRow;
  }
  ~EngineWalkers() { eng::LayerMatrix::reset(); }
  void frame() { engine_.frame(kFrame); }

 private:
  eng::Template tpl_;
  eng::Engine engine_;
};

/// How the bare world probes the ground: b2World::RayCast, which runs the shape test on every
/// candidate before the callback can filter it, or a box query that filters first and then
/// tests the shape (what the engine's cast does).
enum class Probe { kWorldRayCast, kFilteredQuery, kGroundFixture };

/// The same bodies, rays, impulses, caps and step accumulator on a bare b2World.
template <Probe kProbeKind>
class BareWalkers {
 public:
  explicit BareWalkers(int n) : world_(b2Vec2(0, -9.81f)) {
    world_.SetAllowSleeping(false);
    b2BodyDef gd;
    b2Body* ground = world_.CreateBody(&gd);
    b2PolygonShape box;
    box.SetAsBox(kGroundWidth / 2, kGroundHeight / 2);
    b2FixtureDef gf;
    gf.shape = &box;
    gf.friction = 0.4f;
    gf.filter.categoryBits = kGroundBit;
    gf.filter.maskBits = kWalkerBit;
    ground_ = ground->CreateFixture(&gf);
    for (int i = 0; i < n; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.fixedRotation = true;
      bd.position.Set(rowX(i, n), kStartY);
      b2Body* b = world_.CreateBody(&bd);
      b2CircleShape c;
      c.m_radius = kRadius;
      b2FixtureDef f;
      f.shape = &c;
      f.density = 1;
      f.friction = 0.4f;
      f.filter.categoryBits = kWalkerBit;
      f.filter.maskBits = kGroundBit;  // walkers pass through each other
      b->CreateFixture(&f);
      b2MassData md;
      b->GetMassData(&md);
      md.I *= 1 / md.mass;
      md.mass = 1;
      b->SetMassData(&md);
      walkers_.push_back({b, 1});
    }
  }

  void frame() {
    accumulator_ += kFrame;
    for (int steps = 0; accumulator_ >= kStep - 1e-6f; ++steps) {
      if (steps == kMaxSteps) {
        accumulator_ = 0;
        break;
      }
      accumulator_ -= kStep;
      world_.Step(kStep, 8, 3);
    }
    for (Walker& w : walkers_) walk(w);
  }

 private:
  static constexpr uint16 kWalkerBit = 1, kGroundBit = 2;
  struct Walker {
    b2Body* body;
    int direction;
  };
  struct GroundRay : b2RayCastCallback {
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      if (!(f->GetFilterData().categoryBits & kGroundBit)) return -1;  // not ground: go on
      hit = true;
      return fraction;
    }
  };

  struct GroundQuery : b2QueryCallback {
    b2Vec2 from, to;
    bool hit = false;
    bool ReportFixture(b2Fixture* f) override {
      if (!(f->GetFilterData().categoryBits & kGroundBit)) return true;
      b2RayCastOutput out;
      hit = f->TestPoint(from) || f->RayCast(&out, {from, to, 1}, 0);
      return !hit;
    }
  };

  bool onGround(b2Vec2 at) {
    b2Vec2 below = at - b2Vec2(0, kProbe);
    if constexpr (kProbeKind == Probe::kGroundFixture) {
      b2RayCastOutput out;
      return ground_->TestPoint(at) || ground_->RayCast(&out, {at, below, 1}, 0);
    } else if constexpr (kProbeKind == Probe::kWorldRayCast) {
      GroundRay ray;
      world_.RayCast(&ray, at, below);
      return ray.hit;
    } else {
      GroundQuery q;
      q.from = at;
      q.to = below;
      b2AABB box;
      box.lowerBound = b2Min(at, below);
      box.upperBound = b2Max(at, below);
      world_.QueryAABB(&q, box);
      return q.hit;
    }
  }

  void walk(Walker& w) {
    b2Vec2 at = w.body->GetPosition();
    if (!onGround(at)) return;
    if (at.x > kTurnAt) w.direction = -1;
    if (at.x < -kTurnAt) w.direction = 1;
    w.body->ApplyLinearImpulseToCenter({kPush * static_cast<float>(w.direction), 0}, true);
    b2Vec2 v = w.body->GetLinearVelocity();
    v.x = std::clamp(v.x, -kMaxSpeed, kMaxSpeed);
    w.body->SetLinearVelocity(v);
  }

  b2World world_;
  b2Fixture* ground_ = nullptr;
  std::vector<Walker> walkers_;
  float accumulator_ = 0;
};

/// Median and mean of frame times in milliseconds.
struct FrameTimes {
  std::vector<double> ms;
  template <class World>
  void time(World& w) {
    auto t = std::chrono::steady_clock::now();
    w.frame();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  double median() {
    auto mid = ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2);
    std::nth_element(ms.begin(), mid, ms.end());
    return *mid;
  }
  double mean() const {
    double sum = 0;
    for (double m : ms) sum += m;
    return sum / static_cast<double>(ms.size());
  }
};

/// One iteration runs one frame of each of the four worlds, so that all of them see the same
/// machine (a busy machine slows all four alike and the ratios hold).
void BM_WalkerFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  EngineWalkers engine(n);
  BareWalkers<Probe::kWorldRayCast> bare(n);
  BareWalkers<Probe::kFilteredQuery> query(n);
  BareWalkers<Probe::kGroundFixture> direct(n);
  for (int i = 0; i < kWarmUpFrames; ++i) {  // everyone down on the ground
    engine.frame();
    bare.frame();
    query.frame();
    direct.frame();
  }
  FrameTimes e, b, q, d;
  for (auto _ : state) {
    e.time(engine);
    b.time(bare);
    q.time(query);
    d.time(direct);
  }
  double em = e.median(), bm = b.median(), qm = q.median(), dm = d.median();
  state.counters["engine_ms"] = em;
  state.counters["bare_ms"] = bm;
  state.counters["bare_query_ms"] = qm;
  state.counters["engine_vs_bare"] = em / bm;
  state.counters["engine_vs_bare_query"] = em / qm;
  state.counters["bare_ground_ms"] = dm;
  state.counters["engine_vs_best"] = em / std::min({bm, qm, dm});
  state.counters["engine_mean_ms"] = e.mean();
  state.counters["bare_mean_ms"] = b.mean();
  state.counters["bare_query_mean_ms"] = q.mean();
  state.counters["bare_ground_mean_ms"] = d.mean();
}
BENCHMARK(BM_WalkerFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
