#pragma once
// Where input comes from: device events, or a script in tests and replays.
#include "engine/input/InputFrame.h"

namespace eng {

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  /// Fills `next` (handed over empty) with what happened since the previous call.
  virtual void poll(InputFrame& next) = 0;

 protected:
  InputBackend() = default;
};

}  // namespace eng
