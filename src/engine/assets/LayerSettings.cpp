/*
 * Reads layer names and switched-off pairs into a plain struct, then copies that struct into the
 * global layer matrix. Names are read first, because layerAt() turns the names in a pair into
 * layer numbers by searching them.
 */
#include "engine/assets/LayerSettings.h"

#include <algorithm>

namespace eng {

LayerSettings LayerSettings::read(const JsonNode& root) {
  root.allowOnly({"layers", "off"});
  LayerSettings s;
  for (const auto& [key, value] : root.at("layers").members()) {
    // At most two digits, so std::stoi can neither throw nor overflow.
    bool digits = !key.empty() && key.size() <= 2 &&
                  std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    int n = digits ? std::stoi(key) : -1;
    // A leading zero is refused, or "7" and "07" would both name layer 7.
    if (n < 0 || n >= LayerMatrix::kLayers || (key.size() > 1 && key[0] == '0'))
      value.fail("a layer number 0..31 as the key, not \"" + key + "\"");
    const std::string& name = value.nonEmptyString();
    if (std::find(s.names.begin(), s.names.end(), name) != s.names.end())
      value.fail("a layer name not given to another layer, got \"" + name + "\"");
    s.names[static_cast<std::size_t>(n)] = name;
  }
  if (auto off = root.find("off"))
    for (const JsonNode& pair : off->items()) {
      auto ends = pair.items();
      if (ends.size() != 2) pair.fail("a pair of layer names [\"A\", \"B\"]");
      s.off.emplace_back(s.layerAt(ends[0]), s.layerAt(ends[1]));
    }
  return s;
}

int LayerSettings::layerAt(const JsonNode& n) const {
  const std::string& name = n.string();
  auto it = std::find(names.begin(), names.end(), name);
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty() || it == names.end())
    n.fail("a layer named in \"layers\", got \"" + name + "\"");
  return static_cast<int>(it - names.begin());
}

void LayerSettings::apply() const {
  for (int n = 0; n < LayerMatrix::kLayers; ++n)
    LayerMatrix::setName(n, names[static_cast<std::size_t>(n)]);
  // Starting `b` at `a` visits each pair once, a layer with itself included.
  for (int a = 0; a < LayerMatrix::kLayers; ++a)
    for (int b = a; b < LayerMatrix::kLayers; ++b) LayerMatrix::setCollision(a, b, true);
  for (auto [a, b] : off) LayerMatrix::setCollision(a, b, false);
}

}  // namespace eng
