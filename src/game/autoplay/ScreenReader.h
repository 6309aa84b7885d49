#pragma once
// Copies a scene's screen into a ScreenView once a frame. The scene is only read: the reader
// holds it as const and hands out plain values.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/autoplay/ScreenView.h"

namespace eng {
class Object;
class Scene;
class UiButton;
class UiRect;
class UiText;
}  // namespace eng

namespace game {

class ScreenReader {
 public:
  /// What `scene` shows now. The view is the reader's own, brought up to date by each read
  /// (most of a screen stays as it was from one frame to the next).
  const ScreenView& read(const eng::Scene& scene);

 private:
  /// An on-screen button and where its centre was last seen.
  struct ButtonSlot {
    const eng::Object* object;
    const eng::UiButton* button;
    const eng::UiRect* rect;
    eng::Vec2 centre;
  };
  /// A text element.
  struct TextSlot {
    const eng::Object* object;
    const eng::UiText* text;
  };
  /// The elements that show under one name in the view (nearly always one) and the view's
  /// entry for it while one of them shows. Of several buttons the last in the scene shows, of
  /// several texts the first.
  struct Buttons {
    std::string key;
    std::vector<ButtonSlot> slots;
    SeenButton* entry = nullptr;
  };
  struct Texts {
    std::string key;
    std::vector<TextSlot> slots;
    SeenText* entry = nullptr;
  };

  /// Finds the user-interface objects again when another scene is on (they live as long as
  /// their scene, so one look per scene is enough).
  void findUi(const eng::Scene& scene);
  /// Where the buttons are. They stay put, but the screen may be resized: measured again every
  /// few looks.
  void placeButtons();
  void showButtons();
  void showTexts();
  /// The figures among `objects` that show in the field, all of them bearing the name `named`.
  void add(std::vector<SeenThing>& out, const std::vector<eng::Object*>& objects,
           std::string_view named);
  /// The tagged pickups among `items` that show in the field, under their own names.
  void addItems(std::vector<SeenThing>& out, const std::vector<eng::Object*>& items);
  /// The reader's lasting copy of an object's name.
  std::string_view keep(const eng::Object& o);
  /// The same, found quicker when `o` is what stood at `at` in `before`.
  std::string_view keep(const eng::Object& o, const std::vector<SeenThing>& before, std::size_t at);

  const eng::Scene* uiOf_ = nullptr;
  double uiTime_ = 0;
  int looksSincePlaced_ = 0;
  std::vector<Buttons> buttons_;
  std::vector<Texts> texts_;
  std::unordered_set<std::string> names_;
  /// The kept name of each figure seen in this scene, by its id (cheaper than hashing names).
  std::unordered_map<std::uint64_t, std::string_view> nameOf_;
  ScreenView view_;
  /// The last look's figures (and the tagged pickups as they came), to find names in.
  std::vector<SeenThing> monstersBefore_, threatsBefore_, items_, itemsBefore_;
};

}  // namespace game
