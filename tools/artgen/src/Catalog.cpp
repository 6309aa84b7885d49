/*
 * Joins the sheets of all families, in the order they are listed here, into one list whose names
 * are checked to be unique.
 */
#include "Catalog.h"

#include <stdexcept>

#include "families/Families.h"

namespace art {

std::vector<Sheet> Catalog::all() {
  std::vector<Sheet> out;
  for (auto family :
       {heroSheets, monsterSheets, bossSheets, spellSheets, itemSheets, worldSheets, uiSheets})
    for (Sheet& s : family()) {
      // The name is tested before the move, which may empty it.
      if (find(out, s.name())) throw std::logic_error("two sheets named " + s.name());
      out.push_back(std::move(s));
    }
  return out;
}

const Sheet* Catalog::find(const std::vector<Sheet>& sheets, std::string_view name) {
  for (const Sheet& s : sheets)
    if (s.name() == name) return &s;
  return nullptr;
}

}  // namespace art
