#pragma once
// A 64-bit fingerprint of a run's whole state, to tell whether two runs played the same game:
// every object of the scene in creation order (name, tag, layer, flags, transform, parent),
// every component's fields (but its fixed designer lists and tables and its kind's constants,
// see Fields.h), bodies' velocities, animators' states and parameters, the scene's clock and
// pending delayed calls, and the random generator's state. Numbers go in by their bit
// patterns, so the slightest difference shows. Reading it changes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace eng {

class Random;
class Scene;

/// FNV-1a, 64 bits, over a stream of 64-bit words (a byte at a time is too slow for a whole
/// scene), each folded down after its step so that its high bits reach the low ones: numbers
/// by their bits, texts with their length in front so that "ab"+"c" and "a"+"bc" differ.
class StateHasher {
 public:
  void number(std::uint64_t v) {
    h_ = (h_ ^ v) * 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  void number(std::int64_t v) { number(static_cast<std::uint64_t>(v)); }
  void number(int v) { number(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  void number(bool v) { number(static_cast<std::uint64_t>(v)); }
  void number(float v);
  void number(double v);
  void text(std::string_view s);
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

/// "0123456789abcdef": 16 lower-case hexadecimal digits.
std::string hashHex(std::uint64_t h);

/// State kept outside the scene's objects (class-wide game state, a behaviour's own private
/// fields), fed as named fields.
using ExtraState = std::function<void(FieldVisitor&)>;

/// The fingerprint of `scene` and `random` as they stand, with `extra` after them.
std::uint64_t hashState(Scene& scene, const Random& random, const ExtraState& extra = {});

}  // namespace eng
