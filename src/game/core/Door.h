#pragma once
// A door of the play field: while the hero stands in it and holds "w" (or the on-screen door
// button), it opens; once it has opened, the hero steps through to the door's destination.
#include <optional>
#include <string>

#include "engine/core/ObjectRef.h"
#include "game/state/Doorway.h"

namespace eng {
class Animator;
}

namespace game {

/// Where the hero comes out (`movePosition_x`, `movePosition_y`) is the Doorway's.
class Door : public Doorway {
  ENG_COMPONENT(Door)
 public:
  /// The on-screen button that opens a door for a touch player: shown while the hero stands
  /// in a door.
  static constexpr const char* kButtonName = "ButtonDoor";

  /// The physics layer a door must be on: the bolts fly through it, so a monster standing at
  /// a door can still be hit.
  static constexpr const char* kLayer = "Door";

  void fields(eng::FieldVisitor& v) override;
  std::string missingInScene(const eng::Scene& scene) const override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;
  void onTriggerStay(eng::Object& other) override;
  void onTriggerEnd(eng::Object& other) override;

  bool heroReady() const { return flag_door_ready; }

 private:
  /// "w" held, or the door button held by a finger or tapped since the last frame.
  bool OpenAsked();
  /// The door button shows while the hero stands in any door; every door agrees on it.
  bool AnyDoorReady() const;
  /// Shows or hides the door button; only when that changes (it is asked every frame).
  void ShowButton(bool on);
  /// The hero goes through, on the frame the door has opened.
  void PassHero() const;

  eng::Animator* anim = nullptr;
  bool flag_door_ready = false;
  bool wasClosing = false;      ///< the door was in its closing state last frame
  long long seenPresses_ = -1;  ///< the door button's press count at the last look
  eng::ObjectRef button_;       ///< the door button, once found
  std::optional<bool> shown_;   ///< what this door last made of the button
};

}  // namespace game
