/*
 * Links trigger contacts, input and the door's animator. Contact with the hero raises
 * flag_door_ready; while it is up, a request to open sets the animator's isOpen, and the later
 * entry into the closed state sends the hero on through Player::OpenDoor. Doors share one
 * on-screen button, shown while an active door has its flag up.
 */
#include "game/core/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/player/Player.h"

namespace game {

ENG_REGISTER(Door);

namespace {
const eng::KeptName kButton{Door::kButtonName};
constexpr const char* kClosed = "Door_Castle_Close";
}  // namespace

void Door::fields(eng::FieldVisitor& v) {
  v.field("movePosition_x", movePosition_x);
  v.field("movePosition_y", movePosition_y);
}

std::string Door::missingInScene(const eng::Scene&) const {
  const int layer = eng::LayerMatrix::find(kLayer);
  if (layer >= 0 && object().layer() == layer) return {};
  return std::string("a door on the physics layer \"") + kLayer +
         "\" (its template's \"layer\"), which the bolts fly through, but it is on \"" +
         eng::LayerMatrix::name(object().layer()) + "\"";
}

void Door::usedAnimStates(std::vector<std::string>& out) const { out.push_back(kClosed); }

void Door::setup() { anim = object().get<eng::Animator>(); }

void Door::frame() {
  if (!anim) return;
  const bool closing = anim->isState(kClosed);
  // Only the frame that enters the state counts: if closing holds for three frames, wasClosing is
  // false on just the first, so the hero passes once.
  if (closing && !wasClosing && flag_door_ready) PassHero();
  wasClosing = closing;
  if (anim->getBool("isOpen") && closing) anim->setBool("isOpen", false);
  // OpenAsked stands first so that it runs even with no hero here and keeps seenPresses_ current;
  // the other way round, an old tap would open the door when he arrives.
  if (OpenAsked() && flag_door_ready) anim->setBool("isOpen", true);
  ShowButton(AnyDoorReady());
}

void Door::onTriggerStay(eng::Object& other) {
  if (other.tag() == "Player") flag_door_ready = true;
}

void Door::onTriggerEnd(eng::Object&) { flag_door_ready = false; }

bool Door::OpenAsked() {
  const eng::Object* b = scene().find(kButton);
  const auto* button = b ? b->get<eng::UiButton>() : nullptr;
  // A tap shorter than a frame is over before this step looks: its press still counts.
  bool tapped = false;
  if (button) {
    // The count starts at -1, so presses made before the first look are ignored; after that, a
    // change from 4 to 5 reads as a tap.
    tapped = seenPresses_ >= 0 && button->presses() != seenPresses_;
    seenPresses_ = button->presses();
  }
  const eng::Input* input = scene().services().input;
  if (input && (input->keyHeld("w") || input->keyWentDown("w"))) return true;
  return tapped || (button && button->isPressed());
}

bool Door::AnyDoorReady() const {
  static const eng::KeptTag kDoor{"Door"};
  for (const eng::Object* o : scene().everyWithTag(kDoor))
    if (const Door* d = o->get<Door>(); d && o->active() && d->flag_door_ready) return true;
  return false;
}

void Door::ShowButton(bool on) {
  if (!button_) {
    button_ = scene().find(kButton);
    // An empty shown_ equals neither true nor false, so a newly found button gets its state
    // written whichever way it is asked.
    shown_.reset();
  }
  if (!button_ || shown_ == on) return;
  shown_ = on;
  for (auto* button : button_->getAllBeneath<eng::UiButton>()) button->enabled = on;
  for (auto* image : button_->getAllBeneath<eng::UiImage>()) image->enabled = on;
}

void Door::PassHero() const {
  static const eng::KeptTag kPlayer{"Player"};
  eng::Object* hero = scene().findWithTag(kPlayer);
  if (Player* p = hero ? hero->get<Player>() : nullptr) p->OpenDoor();
}

}  // namespace game
