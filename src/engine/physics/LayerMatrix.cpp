/*
 * Keeps one table of layer names and bit rows, which the functions here reach through table(). A
 * switch writes both halves, so bit b of rows[a] equals bit a of rows[b], and then has
 * PhysicsWorld re-filter the colliders on the two layers. Layer numbers pass checked() before they
 * index or shift; the named forms of setCollision() and mask() resolve through layer(), which
 * throws on an unknown name. reset() returns to the start values through the same switch path.
 */
#include "engine/physics/LayerMatrix.h"

#include <array>
#include <stdexcept>

#include "engine/core/GlobalState.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

struct Table {
  std::array<std::string, LayerMatrix::kLayers> names;
  std::array<std::uint32_t, LayerMatrix::kLayers> rows;  // bit b of rows[a]: a may touch b
};

Table startTable() {
  Table t;
  t.rows.fill(0xFFFFFFFFu);
  const std::pair<int, const char*> named[] = {{0, "Default"},
                                               {3, "Player"},
                                               {6, "Monster"},
                                               {7, "Effect"},
                                               {8, "Platform"},
                                               {9, "MonsterEffect"},
                                               {10, "PlatformFloating"},
                                               {11, "Door"},
                                               {12, "Core"},
                                               {13, "Pickup"},
                                               {14, "Item"}};
  for (auto& [n, s] : named) t.names[static_cast<std::size_t>(n)] = s;
  return t;
}

Table& table() {
  // Built on the first call, so it is ready even for a static initialiser that asks for a layer.
  static Table t = startTable();
  return t;
}

std::size_t checked(int n) {
  if (n < 0 || n >= LayerMatrix::kLayers)
    throw std::out_of_range("layer must be 0..31, got " + std::to_string(n));
  return static_cast<std::size_t>(n);
}

const bool kResetRegistered = GlobalState::onReset([] { LayerMatrix::reset(); });

}  // namespace

int LayerMatrix::find(std::string_view name) {
  // Unnamed layers hold "", so an empty name would otherwise match the first of them, layer 1 at
  // the start.
  if (name.empty()) return -1;
  const auto& names = table().names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int LayerMatrix::layer(std::string_view name) {
  int n = find(name);
  if (n < 0) throw std::invalid_argument("unknown physics layer '" + std::string(name) + "'");
  return n;
}

const std::string& LayerMatrix::name(int n) { return table().names[checked(n)]; }

void LayerMatrix::setName(int n, std::string name) { table().names[checked(n)] = std::move(name); }

const std::uint32_t* LayerMatrix::rows() { return table().rows.data(); }

bool LayerMatrix::collides(int a, int b) { return (table().rows[checked(a)] >> checked(b)) & 1u; }

void LayerMatrix::setCollision(int a, int b, bool on) {
  // Both numbers are checked before any write: a bad one throws with the table unchanged.
  std::size_t ia = checked(a), ib = checked(b);
  if (collides(a, b) == on) return;
  auto& rows = table().rows;
  if (on) {
    rows[ia] |= 1u << ib;
    rows[ib] |= 1u << ia;
  } else {
    // Switching (3, 6) off clears bit 6 of rows[3] and bit 3 of rows[6].
    rows[ia] &= ~(1u << ib);
    rows[ib] &= ~(1u << ia);
  }
  PhysicsWorld::refilterLayers(a, b);
}

void LayerMatrix::setCollision(std::string_view a, std::string_view b, bool on) {
  setCollision(layer(a), layer(b), on);
}

std::uint32_t LayerMatrix::mask(std::initializer_list<std::string_view> names) {
  std::uint32_t m = 0;
  // With the start names, "Player" and "Door" give 8 | 2048 = 2056; a repeated name changes
  // nothing.
  for (std::string_view n : names) m |= 1u << layer(n);
  return m;
}

std::uint32_t LayerMatrix::mask(const std::vector<std::string>& names) {
  std::uint32_t m = 0;
  for (const std::string& n : names) m |= 1u << layer(n);
  return m;
}

void LayerMatrix::reset() {
  Table fresh = startTable();
  Table& t = table();
  // Re-filter the pairs that change, so live worlds follow the reset like any other switch.
  for (int a = 0; a < kLayers; ++a)
    for (int b = a; b < kLayers; ++b) {
      // Half the table is enough, since setCollision writes the mirrored bit too.
      bool want = (fresh.rows[static_cast<std::size_t>(a)] >> b) & 1u;
      if (collides(a, b) != want) setCollision(a, b, want);
    }
  t.names = fresh.names;
}

}  // namespace eng
