/*
 * Sells upgrades, elements and area spells to the hero and keeps the shop panel in step with the
 * hero's fields. setup writes the shop's prices and steps into the panel's texts; a click handler
 * finds the hero, takes the price through Pay where there is one, and changes the hero directly.
 * RefreshPanel then reads the hero back into texts, tints and enabled buttons. Panel parts are
 * reached by index, so their order in the layout must match the kShop constants.
 */
#include "game/items/ShopButtons.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/ui/NumberText.h"
#include "game/ui/PlayCanvas.h"

namespace game {

ENG_REGISTER(ShopButtons);
ENG_OPERATION(ShopButtons, OnClickPowerUp);
ENG_OPERATION(ShopButtons, OnClickHealthUp);
ENG_OPERATION(ShopButtons, OnClickHealthRegenUp);
ENG_OPERATION(ShopButtons, OnClickManaUp);
ENG_OPERATION(ShopButtons, OnClickManaRegenUp);
ENG_OPERATION(ShopButtons, OnClickSpeedUp);
ENG_OPERATION(ShopButtons, OnClickBasicFire);
ENG_OPERATION(ShopButtons, OnClickBasicIce);
ENG_OPERATION(ShopButtons, OnClickBasicWind);
ENG_OPERATION(ShopButtons, OnClickAreaFire);
ENG_OPERATION(ShopButtons, OnClickAreaIce);
ENG_OPERATION(ShopButtons, OnClickAreaWind);
ENG_OPERATION(ShopButtons, OnClickExit);

// setup walks both index tables by upgrade row beside steps and prices, so each needs exactly one
// entry per row.
static_assert(std::size(kShopRowLabelTexts) == ShopButtons::kSteppedCount &&
              std::size(kShopRowPriceTexts) == ShopButtons::kSteppedCount);

namespace {

constexpr eng::Color kBright{1, 1, 1, 1};
constexpr eng::Color kDim{0.5f, 0.5f, 0.5f, 0.5f};
constexpr eng::Color kShown{1, 1, 1, 1};
// Zero alpha hides an image without taking it out of the panel, so the image indexes stay valid.
constexpr eng::Color kUnseen{1, 1, 1, 0};

// Looked up afresh on each call, and null when there is no tagged object or it has no Player;
// callers must test it.
Player* Hero(const eng::Scene& scene) {
  eng::Object* o = scene.findWithTag("Player");
  return o ? o->get<Player>() : nullptr;
}

/// Takes `price` from the hero's coins, with the button sound; false, silently, when the
/// hero cannot pay. The button's own state is not trusted: a tap can land in the frame
/// before the refresh switches it off.
bool Pay(Player& hero, int price) {
  // A price equal to the purse is accepted: 100 coins at price 100 leave 0. On false nothing has
  // changed, so callers pay first and grant afterwards.
  if (hero.coin < price) return false;
  hero.coin -= price;
  RaiseCue(hero.scene(), Cue::audio_buttons);
  return true;
}

// Choosing an element costs nothing, so Pay is not involved and the cue is raised here.
void ChooseElement(const eng::Scene& scene, int element) {
  Player* hero = Hero(scene);
  if (!hero) return;
  hero->basicAttack = element;
  RaiseCue(hero->scene(), Cue::audio_buttons);
}

// The spell bought also becomes the hero's current area attack. `owned` selects which ownership
// flag is set, and `spell` is one of the element constants.
void BuyAreaSpell(const ShopButtons& shop, bool Player::*owned, int spell) {
  Player* hero = Hero(shop.scene());
  if (!hero || !Pay(*hero, shop.price(ShopButtons::kAreaSpell))) return;
  hero->*owned = true;
  hero->areaAttack = spell;
}

// --- the panel's numbers from the shop's data ---------------------------------------------

/// A step as the rows show it: "0.1", "1", "1.5".
std::string StepText(float step) {
  char s[32];
  // %g drops trailing zeros and rounds to six significant digits, so 0.1f prints as "0.1" although
  // its double value is slightly larger.
  std::snprintf(s, sizeof s, "%g", static_cast<double>(step));
  return s;
}

/// Writes `number` over the first number in `text` (a run of digits and points): the words
/// are the layout's, the number the shop's.
void PutNumber(std::string& text, const std::string& number) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t from =
      static_cast<std::size_t>(std::find_if(text.begin(), text.end(), digit) - text.begin());
  // A text without a digit stays as it is.
  if (from == text.size()) return;
  std::size_t to = from;
  while (to < text.size() && (digit(text[to]) || text[to] == '.')) ++to;
  // With number "0.5", "Power +0.1 for 100" becomes "Power +0.5 for 100": the run stops at the
  // space. A full stop right after the digits belongs to the run and is replaced with them.
  text.replace(from, to - from, number);
}

// --- the panel refresh --------------------------------------------------------------------

std::string CoinCount(int coin) {
  // The limit itself prints plainly; one coin more prints the limit with a plus.
  return coin > ShopButtons::kMostCoinsShown ? std::to_string(ShopButtons::kMostCoinsShown) + "+"
                                             : std::to_string(coin);
}

// A null from At is passed over, so the other texts still get their values.
void SetText(const std::vector<eng::UiText*>& texts, std::size_t i, const std::string& s) {
  if (eng::UiText* t = At(texts, i)) t->text = s;
}

void SetColour(eng::UiImage* image, eng::Color c) {
  if (image) image->color = c;
}

/// The image a button is tinted through: its icon, the first image below the row's own.
eng::UiImage* ImageBelow(const eng::UiButton& b) { return At(Images(b.object()), 1); }

void WriteValues(const eng::Object& shop, const Player& hero) {
  const auto texts = Texts(shop);
  SetText(texts, kShopCoinText, CoinCount(hero.coin));
  SetText(texts, kShopPowerText, OneDecimal(hero.power));
  SetText(texts, kShopHealthMaxText, OneDecimal(hero.healthMax));
  SetText(texts, kShopHealthRegenText, OneDecimal(hero.healthRegen));
  SetText(texts, kShopManaMaxText, OneDecimal(hero.manaMax));
  SetText(texts, kShopManaRegenText, OneDecimal(hero.manaRegen));
}

// Only the indicator of the hero's gait is visible.
void ShowGait(const eng::Object& shop, const Player& hero) {
  const auto images = Images(shop);
  SetColour(At(images, kShopWalkingImage), hero.isRun ? kUnseen : kShown);
  SetColour(At(images, kShopRunningImage), hero.isRun ? kShown : kUnseen);
}

void SetElementButtons(const std::vector<eng::UiButton*>& buttons, const Player& hero) {
  for (int element = Player::kFire; element <= Player::kWind; ++element) {
    // The element constant is the offset from kShopFireButton, so the three buttons must stand in
    // the order of those constants.
    eng::UiButton* b = At(buttons, kShopFireButton + static_cast<std::size_t>(element));
    if (!b) continue;
    const bool current = hero.basicAttack == element;
    b->interactable = !current;
    // Bright marks the element in use, whose button is off; the dim ones can be pressed.
    SetColour(ImageBelow(*b), current ? kBright : kDim);
  }
}

void SetSpellButtons(const std::vector<eng::UiButton*>& buttons, const Player& hero,
                     const ShopButtons::Prices& prices) {
  // Same order as the buttons that start at kShopAreaFireButton: fire, ice, wind.
  const bool owned[] = {hero.isAreaFire, hero.isAreaIce, hero.isAreaWind};
  for (std::size_t spell = 0; spell < 3; ++spell) {
    eng::UiButton* b = At(buttons, kShopAreaFireButton + spell);
    if (!b) continue;
    // An owned spell is bright but off. One not owned is dim whether or not it can be paid for: at
    // price 300, a hero with 300 coins can press it and one with 299 cannot.
    b->interactable = !owned[spell] && hero.coin >= prices[ShopButtons::kAreaSpell];
    SetColour(ImageBelow(*b), owned[spell] ? kBright : kDim);
  }
}

void SetUpgradeButtons(const std::vector<eng::UiButton*>& buttons, const Player& hero,
                       const ShopButtons::Prices& prices) {
  // Same order as the buttons that start at kShopPowerButton. Speed has a second condition, since
  // a running hero has nothing more to buy there.
  const bool affordable[] = {
      hero.coin >= prices[ShopButtons::kPower],
      hero.coin >= prices[ShopButtons::kHealth],
      hero.coin >= prices[ShopButtons::kHealthRegen],
      hero.coin >= prices[ShopButtons::kMana],
      hero.coin >= prices[ShopButtons::kManaRegen],
      hero.coin >= prices[ShopButtons::kSpeed] && !hero.isRun,
  };
  for (std::size_t i = 0; i < std::size(affordable); ++i) {
    eng::UiButton* b = At(buttons, kShopPowerButton + i);
    if (!b) continue;
    b->interactable = affordable[i];
    SetColour(ImageBelow(*b), affordable[i] ? kBright : kDim);
  }
}

}  // namespace

void ShopButtons::fields(eng::FieldVisitor& v) {
  // Pay subtracts the price, so a negative one would hand out coins; hence the lower bound of 0.
  v.field("prices", eng::Cells<int>{prices.data(), 0, kPricedCount}, eng::Range{0, 1000000});
  v.field("steps", eng::Cells<float>{steps.data(), 0, kSteppedCount}, eng::Range{0, 1000});
}

void ShopButtons::setup() {
  // Without the panel the texts keep the numbers of the layout.
  eng::UiImage* panel = At(Images(object()), kShopPanel);
  if (!panel) return;
  const auto texts = Texts(panel->object());
  for (std::size_t row = 0; row < kSteppedCount; ++row) {
    // Only the first number in a text is rewritten, so the step must come before any other number
    // in its label.
    if (eng::UiText* label = At(texts, kShopRowLabelTexts[row]))
      PutNumber(label->text, StepText(steps[row]));
    if (eng::UiText* price = At(texts, kShopRowPriceTexts[row]))
      PutNumber(price->text, std::to_string(prices[row]));
  }
  if (eng::UiText* caption = At(texts, kShopSpellCaptionText))
    PutNumber(caption->text, std::to_string(prices[kAreaSpell]));
}

// Falls back to the default table when the scene has no shop. The result is a reference, possibly
// into the component, so it must not be kept beyond the component's life.
const ShopButtons::Prices& ShopButtons::PricesIn(const eng::Scene& scene) {
  const ShopButtons* shop = scene.findComponent<ShopButtons>();
  return shop ? shop->prices : kPrices;
}

void ShopButtons::OnClickPowerUp() {
  Player* hero = Hero(scene());
  if (hero && Pay(*hero, price(kPower))) hero->power += step(kPower);
}

void ShopButtons::OnClickHealthUp() {
  Player* hero = Hero(scene());
  if (!hero || !Pay(*hero, price(kHealth))) return;
  hero->healthMax += step(kHealth);
  // Limit and current health rise together, so the missing amount stays the same: 3 of 5 with a
  // step of 1 becomes 4 of 6.
  hero->health += step(kHealth);
}

void ShopButtons::OnClickHealthRegenUp() {
  Player* hero = Hero(scene());
  if (hero && Pay(*hero, price(kHealthRegen))) hero->healthRegen += step(kHealthRegen);
}

void ShopButtons::OnClickManaUp() {
  Player* hero = Hero(scene());
  if (!hero || !Pay(*hero, price(kMana))) return;
  hero->manaMax += step(kMana);
  // Raised with the limit, as health is, so the purchase can be spent at once.
  hero->mana += step(kMana);
}

void ShopButtons::OnClickManaRegenUp() {
  Player* hero = Hero(scene());
  if (hero && Pay(*hero, price(kManaRegen))) hero->manaRegen += step(kManaRegen);
}

// Bought twice (only a call past the refresh can do it) it speeds the hero up twice.
void ShopButtons::OnClickSpeedUp() {
  Player* hero = Hero(scene());
  if (!hero || !Pay(*hero, price(kSpeed))) return;
  hero->isRun = true;
  // Here the step is a factor, not an amount added: 1.5 turns a speed of 4 into 6.
  hero->maxSpeed *= step(kSpeed);
}

void ShopButtons::OnClickBasicFire() { ChooseElement(scene(), Player::kFire); }
void ShopButtons::OnClickBasicIce() { ChooseElement(scene(), Player::kIce); }
void ShopButtons::OnClickBasicWind() { ChooseElement(scene(), Player::kWind); }

void ShopButtons::OnClickAreaFire() { BuyAreaSpell(*this, &Player::isAreaFire, Player::kFire); }
void ShopButtons::OnClickAreaIce() { BuyAreaSpell(*this, &Player::isAreaIce, Player::kIce); }
void ShopButtons::OnClickAreaWind() { BuyAreaSpell(*this, &Player::isAreaWind, Player::kWind); }

void ShopButtons::OnClickExit() {
  GameState& state = GameState::of(scene());
  if (!state.manager) return;
  const int phase = state.current_phase;
  // Ready and defence move on to the next phase number, so the phase that follows each must be
  // numbered one higher. From any other phase the button leads back to ready.
  state.current_phase = (phase == GameState::kPhaseReady || phase == GameState::kPhaseDefence)
                            ? phase + 1
                            : GameState::kPhaseReady;
  // Cleared with the phase change, so that a value set during the old phase does not carry over.
  state.flag_phase_start = false;
  state.raise(Cue::audio_buttons);
}

void ShopButtons::RefreshPanel(eng::Scene& scene) {
  eng::Object* canvas = FindPlayCanvas(scene);
  // Found by name here but by tag in the click handlers, so the hero's object needs both to be
  // "Player".
  eng::Object* heroObject = scene.find("Player");
  Player* hero = heroObject ? heroObject->get<Player>() : nullptr;
  if (!canvas || !hero) return;
  eng::UiImage* panel = At(Images(*canvas), kShopPanel);
  if (!panel) return;
  const eng::Object& shop = panel->object();
  WriteValues(shop, *hero);
  ShowGait(shop, *hero);
  const auto buttons = Buttons(shop);
  SetElementButtons(buttons, *hero);
  // The same table the click handlers charge from when the scene holds one shop, so a button is on
  // exactly when Pay would accept its price, as of this refresh.
  const Prices& prices = PricesIn(scene);
  SetSpellButtons(buttons, *hero, prices);
  SetUpgradeButtons(buttons, *hero, prices);
}

}  // namespace game
