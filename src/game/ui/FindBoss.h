#pragma once
// The boss on the field, as the play canvas's boss bar and entrance banner find it: a live
// monster whose vitals say it is of the boss sort.
namespace eng {
class Scene;
}

namespace game {

class MonsterBase;

/// The first boss among the active objects tagged "Monster" not being removed, or null.
MonsterBase* FindBoss(const eng::Scene& scene);

}  // namespace game
