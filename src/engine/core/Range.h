#pragma once
// The values a number in data may take. Every number the data loader reads is checked against
// one, and a value outside it is a load error naming the file, the JSON path and the range, so
// nothing a level cannot hold (a width of 1e19, a size of 1e-45) reaches physics, layout or
// timing.
//
// For the fields of a component (see Fields.h) it works like this:
//   - a float, int, Vec2, Vec3 or list of numbers listed as v.field("name", value) must be
//     finite and within ±Range::kLimit (a million): any position, speed, time or count a
//     level can hold, and nothing that overflows the sums made with it;
//   - a field whose meaning asks for less declares its range where it is listed, and the range
//     holds for each element of a vector or list:
//       v.field("radius", radius, Range::size());      // a length that cannot be nothing
//       v.field("count", count, Range{0, 1000});       // a count with a ceiling
//       v.field("volume", volume, Range{0, 1});        // a share
//       v.field("delay", delay, Range::atLeast(0));    // a time
// Only data is checked: code may still set any value. So a game behaviour gets the default
// protection by listing its fields, and states a tighter range where one is known, instead
// of checking its values by hand in loadAssets.
#include <string>

namespace eng {

struct Range {
  /// The default bound either side of 0.
  static constexpr double kLimit = 1e6;
  /// The smallest size, length or duration that still means something.
  static constexpr double kMinSize = 1e-3;

  double min = -kLimit;
  double max = kLimit;

  /// A size, length or duration: at least kMinSize, at most `most`.
  static constexpr Range size(double most = kLimit) { return {kMinSize, most}; }
  /// At least `least`, at most kLimit.
  static constexpr Range atLeast(double least) { return {least, kLimit}; }

  /// Within the range, both ends included; NaN never is.
  bool holds(double v) const { return v >= min && v <= max; }
  /// "0..1", "0.001..1000000" for messages.
  std::string text() const;
};

}  // namespace eng
