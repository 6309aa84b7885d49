#pragma once
// The recipes of every sheet, one source file per family of game objects.
#include <vector>

#include "../Sheet.h"

namespace art {

std::vector<Sheet> heroSheets();     // Hero.cpp: the mage
Canvas mageBust();                   // Hero.cpp: head and shoulders, 32 x 32, for the portrait
std::vector<Sheet> monsterSheets();  // Monsters.cpp: goblins, orc, Ent, imps
std::vector<Sheet> bossSheets();     // Boss.cpp: the level-ten boss
std::vector<Sheet> spellSheets();    // Spells.cpp: bolts, area spells, beam, monster attacks
std::vector<Sheet> itemSheets();     // Items.cpp: pickups, upgrade items, marks, dust
std::vector<Sheet> worldSheets();    // World.cpp: core, door, tiles, backgrounds
std::vector<Sheet> uiSheets();       // Ui.cpp: logo, portraits, HUD, panels, buttons, shop

}  // namespace art
