#include "game/player/Player.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Player);

void Player::fields(eng::FieldVisitor& v) {
  v.field("fire1", fire1);
  v.field("fire2", fire2);
  v.field("ice1", ice1);
  v.field("ice2", ice2);
  v.field("wind1", wind1);
  v.field("wind2", wind2);
  v.field("firewall1", firewall1);
  v.field("firewall2", firewall2);
  v.field("firewall3", firewall3);
  v.field("blizzard", blizzard);
  v.field("tornado", tornado);
  v.field("final", final);
  v.field("fireSpeed", fireSpeed);
  v.field("iceSpeed", iceSpeed);
  v.field("windSpeed", windSpeed);
  v.field("finalSpeed", finalSpeed);
  v.field("timeBlizzard", timeBlizzard);
  v.field("tickBlizzard", tickBlizzard);
  v.field("basicAttack", basicAttack);
  v.field("areaAttack", areaAttack);
  v.field("fireLevel", fireLevel);
  v.field("iceLevel", iceLevel);
  v.field("windLevel", windLevel);
  v.field("maxSpeed", maxSpeed);
  v.field("jumpSpeed", jumpSpeed);
  v.field("isRun", isRun);
  v.field("isAttack", isAttack);
  v.field("isDeath", isDeath);
  v.field("isActive", isActive);
  v.field("isInvincible", isInvincible);
  v.field("inPlatform", inPlatform);
  v.field("isAreaFire", isAreaFire);
  v.field("isAreaIce", isAreaIce);
  v.field("isAreaWind", isAreaWind);
  v.field("isFinalAttack", isFinalAttack);
  v.field("isCoreUp", isCoreUp);
  v.field("health", health);
  v.field("healthMax", healthMax);
  v.field("healthRegen", healthRegen);
  v.field("mana", mana);
  v.field("manaMax", manaMax);
  v.field("manaRegen", manaRegen);
  v.field("power", power);
  v.field("coin", coin);
  v.field("key_left", key_left);
  v.field("key_right", key_right);
  v.field("key_jump", key_jump);
  v.field("key_bAttack", key_bAttack);
  v.field("key_aFire", key_aFire);
  v.field("key_aIce", key_aIce);
  v.field("key_aWind", key_aWind);
  v.field("key_final", key_final);
}

// The hero's steps are filled in by the next change.
void Player::usedAnimStates(std::vector<std::string>&) const {}
void Player::setup() {}
void Player::frame() {}
void Player::physicsStep() {}
void Player::onContactBegin(eng::Object&) {}
void Player::onContactStay(eng::Object&) {}
void Player::onContactEnd(eng::Object&) {}
void Player::onTriggerBegin(eng::Object&) {}
void Player::onTriggerStay(eng::Object&) {}

}  // namespace game
