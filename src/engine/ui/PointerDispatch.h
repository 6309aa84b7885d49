#pragma once
// Hands the frame's pointer events to the UI buttons of a scene's canvases.
#include <vector>

#include "engine/input/Pointer.h"

namespace eng {

class Scene;

/// Presses, releases and clicks the topmost drawn, interactable button under each pointer.
/// Every pointer id is followed on its own, so several fingers work at once.
void dispatchPointers(Scene& scene, const std::vector<PointerEvent>& events);

}  // namespace eng
