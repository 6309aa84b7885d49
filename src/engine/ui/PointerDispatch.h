#pragma once
// Hands the frame's pointer events to the UI buttons of a scene's canvases.
#include <vector>

#include "engine/input/Pointer.h"

namespace eng {

class Scene;

/// Presses, releases and clicks the topmost drawn, interactable button under each pointer.
/// Every pointer id is followed on its own, so several fingers work at once.
///
/// - Down presses the topmost pressable button under the point: the canvas with the highest
///   sortingOrder first, then the button drawn last (latest in depth-first order).
/// - Up releases the button that pointer pressed, and clicks it if that button is still the
///   topmost pressable one under the point. A pointer that slides off keeps holding it.
/// - Move does nothing. A second Down of a held pointer (its Up was lost) releases first.
/// - Two pointers on one button press it twice and release it once each.
/// Only Down and Up look at the scene, once per call; frames with no taps cost nothing.
void dispatchPointers(Scene& scene, const std::vector<PointerEvent>& events);

}  // namespace eng
