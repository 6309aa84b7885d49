#pragma once
// Class-wide game state lives in static members, set once per process and kept across scene
// loads. Each owner registers how to put its state back to the process-start values, so that
// tests (and nothing else) can start from a fresh process state.
#include <functional>

namespace eng {

namespace GlobalState {
/// Registers a reset; call from a static initialiser in the owner's source file.
bool onReset(std::function<void()> reset);
/// Restores every registered piece of class-wide state to its process-start values.
void resetAll();
}  // namespace GlobalState

}  // namespace eng
