#pragma once
// The built-in player. After every frame it looks at the screen (a ScreenView, plain values
// copied from the scene) and decides what its fingers do on the on-screen buttons in the next
// frame; as the input back end of the run it hands over nothing but those pointer events.
// It plays from the start screen on: Play, the mage, Start; then it fights, picks up coins,
// shops between levels, taps "Next round" and retries after a defeat. Taken into the test room
// (another hand on the door's button), it walks back out through the room's door.
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "game/autoplay/AutoplaySettings.h"
#include "game/autoplay/Fingers.h"
#include "game/autoplay/PlayReport.h"
#include "game/autoplay/ScreenReader.h"

namespace eng {
class Scene;
}

namespace game {

class Autoplayer : public eng::InputBackend {
 public:
  explicit Autoplayer(AutoplaySettings settings);

  /// After a frame: reads what `scene` shows and plans the next frame's touches.
  void look(const eng::Scene& scene);
  /// Hands the planned touches to the game.
  void poll(eng::InputFrame& next) override;

  /// The run is over: the last level cleared, or a level lost `tries` times; never for a
  /// player that keeps going (see AutoplaySettings::keepGoing).
  bool done() const { return done_; }
  const PlayReport& report() const { return report_; }
  PlayReport& report() { return report_; }
  const Fingers& fingers() const { return fingers_; }
  const AutoplaySettings& settings() const { return settings_; }
  /// What the last look saw; null before the first.
  const ScreenView* view() const { return view_; }

 private:
  /// The field as seen a moment ago (what the player has taken in so far).
  struct Glimpse {
    double time = 0;
    std::optional<eng::Vec2> hero;
    std::vector<SeenThing> monsters, threats, pickups;
  };
  /// A monster the player has picked to fight, where it thinks it stands.
  struct Target {
    std::uint64_t id = 0;
    std::optional<MonsterSort> sort;
    eng::Vec2 pos;
  };

  void StartGame(const ScreenView& view);
  void Retry(const ScreenView& view);
  void Shop(const ScreenView& view);
  void PickElement(const ScreenView& view);
  bool BuyUpgrades(const ScreenView& view);
  void NextRound(const ScreenView& view);
  void LeaveForTheStartScreen(const ScreenView& view);
  void ForgetTheField();
  void BackFromTheTestRoom(const ScreenView& view, eng::Vec2 hero);

  void Fight(const ScreenView& view);
  void Think(const ScreenView& view, const Glimpse& seen);
  void ChooseTarget(const Glimpse& seen, eng::Vec2 hero);
  void ComeLevelWith(const ScreenView& view, eng::Vec2 hero);
  void ClimbTo(const ScreenView& view, eng::Vec2 hero);
  void JumpUpOnto(const SeenLedge& ledge, eng::Vec2 hero);
  void JumpAcross(const SeenLedge& from, const SeenLedge& to);
  void TakeOff(const ScreenView& view, eng::Vec2 hero);
  void CollectCoins(const Glimpse& seen, eng::Vec2 hero);
  void MoveTo(const ScreenView& view, eng::Vec2 hero);
  void Walk(const ScreenView& view, bool left);
  void GetUnstuck(const ScreenView& view, eng::Vec2 hero, bool left);
  void FaceNearest(const ScreenView& view, eng::Vec2 hero);
  void ShootBolts(const ScreenView& view, eng::Vec2 hero);
  bool CastAreaSpell(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero);
  bool FireBeam(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero);
  void DodgeIncoming(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero);
  bool Dodges(const SeenThing& threat);
  bool Shielding(const ScreenView& view, eng::Vec2 hero, float vx) const;
  void NoticePickedUpSpells(const Glimpse& now, eng::Vec2 hero);

  const Glimpse& Seen() const;
  /// Where the player believes a monster stands: off by its own aim error, fixed per monster,
  /// less the nearer it is to the hero.
  eng::Vec2 Judged(const SeenThing& m, eng::Vec2 hero);
  bool Roll(double chance);
  /// The monsters in front of the hero within `reach` metres, level with it within `height`.
  int InFront(const Glimpse& seen, eng::Vec2 hero, float reach, float height) const;
  bool FacingLeft() const { return facingLeft_; }

  AutoplaySettings settings_;
  std::mt19937_64 dice_;
  ScreenReader reader_;
  Fingers fingers_;
  PlayReport report_;
  std::deque<Glimpse> glimpses_;
  std::map<std::uint64_t, float> aimOffsets_;
  std::map<std::uint64_t, bool> dodgeRolls_;
  std::map<std::optional<MonsterSort>, int> kindsSeen_;
  std::set<std::string> spellsOwned_;
  /// Upgrades bought so far, by shop button.
  std::map<std::string, int> bought_;

  std::string scene_;
  const ScreenView* view_ = nullptr;
  bool done_ = false, facingLeft_ = false;
  /// Stuck on a level with the game to go on: off to the start screen.
  bool leaving_ = false;
  long long polls_ = 0;
  double nextThink_ = 0, nextTap_ = 0, lastJump_ = -10;
  bool elementPicked_ = false, hesitating_ = false;
  std::optional<Target> target_;
  float wantX_ = 2.5f;
  /// Getting free when walking gets the hero nowhere: where and since when he pushes, how
  /// often he tried, and a few steps back the other way.
  float pushX_ = 0;
  double pushSince_ = 0, backOffUntil_ = -1;
  int unstickTries_ = 0;
  bool backOffLeft_ = false;
  /// How near wantX_ is near enough.
  float slack_ = 0.9f;
  /// A monster above the bolts' line: which one, and since when the hero has seen it there.
  std::uint64_t aboveId_ = 0;
  double aboveSince_ = 0;
  /// On his way up to such a monster: where the hero means to jump from, and where the jump
  /// made last takes him.
  std::optional<float> jumpAtX_, climbX_;
};

}  // namespace game
