#pragma once
// The layer settings of layers.json: a name for each used physics layer and the pairs that
// start switched off. Read and checked whole before anything reaches the layer matrix.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/JsonNode.h"
#include "engine/physics/LayerMatrix.h"

namespace eng {

struct LayerSettings {
  std::array<std::string, LayerMatrix::kLayers> names;
  std::vector<std::pair<int, int>> off;

  static LayerSettings read(const JsonNode& root);
  /// Makes the layer matrix exactly this: these names, every pair on except `off`.
  void apply() const;

 private:
  int layerAt(const JsonNode& n) const;
};

}  // namespace eng
