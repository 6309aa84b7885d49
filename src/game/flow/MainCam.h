#pragma once
// The play field's camera: follows the hero's position, which the round controller publishes
// in the game state (GameState::posx, posy), held inside the rectangle the designer sets for
// the scene.
#include "engine/core/Behaviour.h"

namespace game {

class MainCam : public eng::Behaviour {
  ENG_COMPONENT(MainCam)
 public:
  /// Highest and lowest camera y.
  float limit_top = 2.0f;
  float limit_bottom = -10.0f;
  /// Largest and smallest camera x.
  float limit_right = 10.0f;
  float limit_left = -6.5f;
  /// Added to the hero's height before the limits: frames the hero above the screen's middle,
  /// so that one limit rectangle can hold both the field and a room below it. 0 follows the
  /// hero's height exactly.
  float offset_y = 0.0f;
  /// A room shown whole: while the followed x lies between `room_left` and `room_right`, the
  /// camera stands still and widens its view until the rectangle `room_left..room_right` by
  /// `room_bottom..room_top` is all in sight, below the share `room_hud_top` of the screen's
  /// height that the HUD covers at the top. A room no wider than 0 is none.
  float room_left = 0, room_right = 0, room_bottom = 0, room_top = 0;
  float room_hud_top = 0;
  /// While a boss is in the field the camera leaves the hero's x as far as it takes to keep
  /// the boss in sight with this much room round it (units: its arms and blades reach out
  /// of its body as it winds up), as long as that leaves the hero at least `hero_room` from
  /// the view's edge; a boss farther off is left to its pointer. It moves over at `boss_pan`
  /// units a second. 0 reach: it follows the hero alone.
  float boss_reach = 0;
  float hero_room = 1.5f;
  float boss_pan = 6;

  void fields(eng::FieldVisitor& v) override;
  void setup() override;
  void frame() override;

  bool inRoom() const;

 private:
  /// The camera sits this far in front of the play field.
  static constexpr float kDepth = -10;
  /// Stands the camera so that the whole room shows.
  void ShowRoom();
  /// How far from the followed x the camera should stand to keep a boss in sight; 0 when
  /// there is none.
  float BossShift(float x) const;

  /// The camera's own view size, which the field keeps.
  float fieldSize_ = 0;
  /// How far the camera stands from the followed x now, sliding towards BossShift.
  float shift_ = 0;
};

}  // namespace game
