// Scene bookkeeping costs: template copies made and removed in bulk, and lookups by tag.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"

namespace {

struct Ticker : eng::Behaviour {
  ENG_COMPONENT(Ticker)
  int ticks = 0;
  void frame() override { ++ticks; }
};
ENG_REGISTER(Ticker);

/// Resident memory in kB, from /proc/self/status.
long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      in >> kb;
      return kb;
    }
    in.ignore(1 << 12, '\n');
  }
  return -1;
}

eng::Template makeTemplate() {
  eng::Template t;
  t.name = "Churn";
  t.objects.push_back(std::make_unique<eng::Object>("Churn"));
  t.root().setTag("Monster");
  t.root().add<Ticker>();
  auto kid = std::make_unique<eng::Object>("Mark");
  kid->setParent(&t.root());
  t.objects.push_back(std::move(kid));
  return t;
}

/// Each frame makes 1,000 copies and removes the 1,000 of the frame before, for 10,000 frames.
/// Resident memory must not grow after the first 100 frames.
void BM_SpawnRemoveChurn(benchmark::State& state) {
  const int perFrame = 1000, frames = static_cast<int>(state.range(0));
  eng::Template tpl = makeTemplate();
  long rssAt100 = 0, rssMid = 0, rssEnd = 0;
  state.SetItemsProcessed(0);
  for (auto _ : state) {
    eng::Engine engine;
    engine.setScene(std::make_unique<eng::Scene>("Churn", &engine.services()));
    eng::Scene& s = *engine.scene();
    for (int f = 0; f < frames; ++f) {
      for (eng::Object* o : s.findAllWithTag("Monster")) s.remove(*o);
      for (int i = 0; i < perFrame; ++i) s.spawn(tpl, {static_cast<float>(i), 0});
      engine.frame(1.0f / 60.0f);
      if (f == 99) rssAt100 = residentKb();
      if (f == frames / 2) rssMid = residentKb();
    }
    rssEnd = residentKb();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(frames) * state.iterations());  // frames
  state.counters["rss_kB_at_frame_100"] = static_cast<double>(rssAt100);
  state.counters["rss_kB_halfway"] = static_cast<double>(rssMid);
  state.counters["rss_kB_at_end"] = static_cast<double>(rssEnd);
  state.counters["rss_growth_kB"] = static_cast<double>(rssEnd - rssAt100);
}
BENCHMARK(BM_SpawnRemoveChurn)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

/// All objects with a tag among 1,000 objects, half of them tagged; reported per found object.
void BM_FindAllWithTag(benchmark::State& state) {
  eng::Engine engine;
  engine.setScene(std::make_unique<eng::Scene>("Tags", &engine.services()));
  eng::Scene& s = *engine.scene();
  for (int i = 0; i < 1000; ++i)
    s.create("o" + std::to_string(i)).setTag(i % 2 ? "Monster" : "Effect");
  for (auto _ : state) {
    auto all = s.findAllWithTag("Monster");
    benchmark::DoNotOptimize(all.data());
  }
  // Time per iteration divided by this is the cost per found object.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_FindAllWithTag);

}  // namespace

BENCHMARK_MAIN();
