// Per-frame costs of animation and the UI: animators advancing with sprite frames, and pointer
// dispatch over a canvas the size of the play screen's.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

struct Tapped : eng::Behaviour {
  ENG_COMPONENT(Tapped)
  int taps = 0;
  void Tap() { ++taps; }
};
ENG_REGISTER(Tapped);
ENG_OPERATION(Tapped, Tap);

/// Four looping states of four frames, any-state hit on an int, walk on a bool.
eng::AnimGraph walkerGraph() {
  using eng::AnimCondition;
  using eng::AnimTransition;
  eng::AnimGraph g;
  g.name = "Bench";
  g.parameters = {{"walk", eng::AnimParameter::Type::Bool, 0},
                  {"state", eng::AnimParameter::Type::Int, 0}};
  for (const char* n : {"idle", "walk", "attack", "hit"})
    g.states.push_back({n, {{"s/0", "s/1", "s/2", "s/3"}, 0.4f, true}, 1.0f});
  g.transitions = {{AnimTransition::kAnyState, 3, {{1, AnimCondition::Op::Equals, 3}}, {}},
                   {0, 1, {{0, AnimCondition::Op::IsTrue, 0}}, {}},
                   {1, 0, {{0, AnimCondition::Op::IsFalse, 0}}, {}},
                   {2, 0, {}, 1.0f},
                   {3, 0, {{1, AnimCondition::Op::NotEquals, 3}}, {}}};
  return g;
}

/// One scene frame with N animated objects whose behaviour-side parameters flip now and then.
void BM_AnimatorsAdvance(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  eng::AnimGraph graph = walkerGraph();
  eng::Scene scene("Bench");
  std::vector<eng::Animator*> anims;
  for (int i = 0; i < n; ++i) {
    auto& o = scene.create("m" + std::to_string(i));
    o.add<eng::Sprite>();
    anims.push_back(&o.add<eng::Animator>());
    anims.back()->setGraph(&graph);
  }
  long long frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) anims[i]->setBool("walk", ((frame + i) / 30) % 2 == 0);
    scene.advanceAnimators();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * n);  // per animator
}
BENCHMARK(BM_AnimatorsAdvance)->Arg(50)->Arg(500);

/// A canvas of 90 images, 30 texts and 30 buttons in groups, plus 300 world objects; each
/// frame two fingers go down on two buttons and come up again (the heaviest ordinary frame).
void BM_DispatchTwoTaps(benchmark::State& state) {
  eng::Engine engine;
  engine.setScene(std::make_unique<eng::Scene>("Bench", &engine.services()));
  eng::Scene& s = *engine.scene();
  for (int i = 0; i < 300; ++i) s.create("world" + std::to_string(i));
  auto& root = s.create("PlaySceneCanvas");
  root.add<eng::Canvas>();
  s.create("Probe").add<Tapped>();
  for (int g = 0; g < 30; ++g) {
    auto& group = s.create("group" + std::to_string(g), &root);
    for (int k = 0; k < 3; ++k) s.create("img", &group).add<eng::UiImage>();
    auto& b = s.create("button" + std::to_string(g), &group);
    auto& r = b.add<eng::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = {static_cast<float>(g % 10) * 120, static_cast<float>(g / 10) * 120};
    r.size = {100, 100};
    b.add<eng::UiText>();
    b.add<eng::UiButton>().onClick = {"Tapped.Tap"};
  }
  const std::vector<eng::PointerEvent> taps = {
      {1, eng::PointerEvent::Kind::Down, {50, 50}},
      {2, eng::PointerEvent::Kind::Down, {1130, 290}},
      {1, eng::PointerEvent::Kind::Up, {50, 50}},
      {2, eng::PointerEvent::Kind::Up, {1130, 290}},
  };
  for (auto _ : state) eng::dispatchPointers(s, taps);
  if (s.find("Probe")->get<Tapped>()->taps != 2 * static_cast<int>(state.iterations()))
    state.SkipWithError("taps were lost");
  state.SetItemsProcessed(state.iterations());  // per frame
}
BENCHMARK(BM_DispatchTwoTaps);

}  // namespace

BENCHMARK_MAIN();
