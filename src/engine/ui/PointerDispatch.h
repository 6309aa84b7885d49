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
/// - Move of a pointer onto another button of its held button's slide group (the topmost
///   pressable one under the point) releases the held one, without a click, and presses the
///   new one. A move onto a button outside the group, or off every button, does nothing: the
///   pointer keeps what it holds. Other moves do nothing either.
/// - A second Down of a held pointer (its Up was lost) releases first.
/// - Two pointers on one button press it twice and release it once each.
/// The scene's buttons are gathered once per call, and only for a call with events in it;
/// frames with no pointer events cost nothing.
void dispatchPointers(Scene& scene, const std::vector<PointerEvent>& events);

}  // namespace eng
