#pragma once
// The process-wide table of the 32 physics layers: their names and which pairs may touch.
// A switch lasts for the rest of the run (scene loads keep it) and takes effect at once on
// every live world: contacts of a pair switched off end, a pair switched on may begin.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LayerMatrix {
 public:
  static constexpr int kLayers = 32;

  /// Number of the layer with this name; throws std::invalid_argument naming it if none has.
  static int layer(std::string_view name);
  /// Number of the layer with this name, or -1.
  static int find(std::string_view name);
  /// Name of layer n ("" when unnamed); throws std::out_of_range outside 0..31.
  static const std::string& name(int n);
  /// Names layer n; "" leaves it unnamed. Throws std::out_of_range outside 0..31.
  static void setName(int n, std::string name);

  /// Whether colliders on layers a and b may touch.
  static bool collides(int a, int b);
  /// The whole table, 32 rows: bit b of rows()[a] is collides(a, b). The rows stay at this
  /// address for the run and change in place.
  static const std::uint32_t* rows();
  /// Switches the pair (a, b) on or off, both ways round, and re-filters every live world.
  static void setCollision(int a, int b, bool on);
  static void setCollision(std::string_view a, std::string_view b, bool on);

  /// Bit n set for each named layer n, for ray and circle casts; throws std::invalid_argument
  /// naming an unknown layer.
  static std::uint32_t mask(std::initializer_list<std::string_view> names);
  static std::uint32_t mask(const std::vector<std::string>& names);

  /// Back to the process-start values: every pair on, the default names. For tests.
  static void reset();
};

}  // namespace eng
