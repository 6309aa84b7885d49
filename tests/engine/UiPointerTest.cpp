// Pointer dispatch: which button a pointer presses, and the events pressing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "support/TestSupport.h"

namespace {

using eng::PointerEvent;
using Kind = PointerEvent::Kind;

// Probes append here and the tests read it back. It is global because a probe is reached by name
// through a button's binding and holds no link to the fixture. Entries pile up across send()
// calls, so a test that checks events in stages either clears it between them or expects the whole
// run so far.
std::vector<std::string> g_events;

/// Writes "<object name>.<event>" for each operation a button calls on it.
struct UiProbe : eng::Behaviour {
  ENG_COMPONENT(UiProbe)
  void Press() { g_events.push_back(object().name() + ".press"); }
  void Release() { g_events.push_back(object().name() + ".release"); }
  void Click() { g_events.push_back(object().name() + ".click"); }
};
// The bindings made in button() name the class and its operations as text, such as
// "UiProbe.Press@a", so both are registered under those same names.
ENG_REGISTER(UiProbe);
ENG_OPERATION(UiProbe, Press);
ENG_OPERATION(UiProbe, Release);
ENG_OPERATION(UiProbe, Click);

// Tests that follow one pointer leave the id at 0; a second finger needs an id of its own, or its
// press counts as the first pointer's.
PointerEvent down(float x, float y, int id = 0) { return {id, Kind::Down, {x, y}}; }
PointerEvent move(float x, float y, int id = 0) { return {id, Kind::Move, {x, y}}; }
PointerEvent up(float x, float y, int id = 0) { return {id, Kind::Up, {x, y}}; }

using Events = std::vector<std::string>;

/// Canvases at scale 1 (the default 1280×720 screen), so canvas units are pixels.
class UiPointer : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }

  eng::Object& canvas(const std::string& name, int sortingOrder) {
    auto& o = box.scene().create(name);
    o.add<eng::Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  /// A button over (x, y, w, h) whose events go to a UiProbe on its own object.
  eng::UiButton& button(eng::Object& parent, const std::string& name, float x, float y, float w,
                        float h) {
    auto& o = box.scene().create(name, &parent);
    auto& r = o.add<eng::UiRect>();
    // With both anchors and the pivot at (0, 0), `position` is the button's own corner: x = 150
    // and w = 200 cover 150 to 350 across.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = {x, y};
    r.size = {w, h};
    o.add<UiProbe>();
    auto& b = o.add<eng::UiButton>();
    // The object's name is also the address in its bindings, so buttons in one test need different
    // names for the log to tell them apart.
    b.onPress = {"UiProbe.Press@" + name};
    b.onRelease = {"UiProbe.Release@" + name};
    b.onClick = {"UiProbe.Click@" + name};
    return b;
  }
  // The batch is handled in order. Presses outlive the call, so a test can split a gesture over
  // several sends and look at the buttons in between.
  void send(const std::vector<PointerEvent>& events) { eng::dispatchPointers(box.scene(), events); }
  test::Sandbox box;
};

TEST_F(UiPointer, TopmostCanvasThenLastDrawnButtonWins) {
  auto& front = canvas("Front", 1);  // made first, sorted on top
  auto& back = canvas("Back", 0);
  button(back, "under", 0, 0, 200, 200);
  button(back, "over", 100, 0, 200, 200);
  button(front, "top", 150, 0, 200, 200);
  // x = 120 lies on "under" (0 to 200) and "over" (100 to 300) but short of "top", which starts at
  // 150. Of the two on one canvas, the one made later wins.
  send({down(120, 50), up(120, 50)});
  EXPECT_EQ(g_events, (Events{"over.press", "over.release", "over.click"}));
  g_events.clear();
  // At 160 all three overlap and the higher sortingOrder decides, at 50 there is only "under", and
  // 500 is past the right edge of "top" at 350, so that last tap adds nothing.
  send({down(160, 50), up(160, 50), down(50, 50), up(50, 50), down(500, 50), up(500, 50)});
  EXPECT_EQ(g_events, (Events{"top.press", "top.release", "top.click", "under.press",
                              "under.release", "under.click"}));
}

TEST_F(UiPointer, HiddenNonInteractableOrInactiveButtonsAreSkipped) {
  struct Case {
    const char* what;
    void (*apply)(eng::UiButton&);
  };
  const Case cases[] = {
      {"hidden", [](eng::UiButton& b) { b.enabled = false; }},
      {"not interactable", [](eng::UiButton& b) { b.interactable = false; }},
      {"inactive", [](eng::UiButton& b) { b.object().setActive(false); }},
  };
  auto& c = canvas("Canvas", 0);
  float x = 0;
  for (const Case& k : cases) {
    // The case is part of the names, so a failed comparison shows which one it was.
    const std::string below = std::string("below ") + k.what,
                      above = std::string("above ") + k.what;
    button(c, below, x, 0, 100, 100);
    // Made second over the same area, this button would take the press if it were not switched
    // off.
    k.apply(button(c, above, x, 0, 100, 100));
    g_events.clear();
    send({down(x + 50, 50), up(x + 50, 50)});
    EXPECT_EQ(g_events, (Events{below + ".press", below + ".release", below + ".click"}));
    // Buttons are 100 wide and each pair starts 200 further on (0, 200, 400), so no pair left from
    // an earlier case can catch the next press.
    x += 200;
  }
}

TEST_F(UiPointer, ClickOnlyWhenReleasedOverTheSameButton) {
  auto& c = canvas("Canvas", 0);
  auto& a = button(c, "a", 0, 0, 100, 100);
  button(c, "b", 200, 0, 100, 100);
  send({down(50, 50), move(250, 50)});
  EXPECT_TRUE(a.isPressed());  // sliding off does not let go
  // The release goes to "a", which holds the pointer, although the pointer is now over "b". Being
  // off "a" it makes no click, and "b" hears nothing.
  send({up(250, 50)});
  EXPECT_EQ(g_events, (Events{"a.press", "a.release"}));
  EXPECT_FALSE(a.isPressed());

  g_events.clear();
  // Only the place of the up counts for a click, not the way there: (60, 40) is back on "a".
  send({down(50, 50), move(250, 50), move(60, 40), up(60, 40)});
  EXPECT_EQ(g_events, (Events{"a.press", "a.release", "a.click"}));

  g_events.clear();
  // A press that began on empty space is not taken up by a button later, even when the up lands on
  // "a".
  send({move(50, 50), down(500, 500), up(50, 50)});  // hovering and empty space do nothing
  EXPECT_TRUE(g_events.empty());

  // Both downs carry id 0. The second ends the press on "a" with a release and no click before "b"
  // is pressed.
  send({down(50, 50), down(250, 50)});  // the up in between was lost: let go of a first
  EXPECT_EQ(g_events, (Events{"a.press", "a.release", "b.press"}));
}

TEST_F(UiPointer, EachPointerPressesItsOwnButton) {
  auto& c = canvas("Canvas", 0);
  auto& left = button(c, "left", 0, 0, 100, 100);
  auto& attack = button(c, "attack", 1000, 0, 100, 100);
  send({down(50, 50, 1), down(1050, 50, 2)});
  EXPECT_TRUE(left.isPressed() && attack.isPressed());
  EXPECT_TRUE(left.heldBy(1) && attack.heldBy(2));
  send({up(50, 50, 1)});
  EXPECT_FALSE(left.isPressed());
  EXPECT_TRUE(attack.isPressed());
  send({up(1050, 50, 2)});
  // The log was not cleared since the first send, so this is the order of the whole exchange.
  EXPECT_EQ(g_events, (Events{"left.press", "attack.press", "left.release", "left.click",
                              "attack.release", "attack.click"}));

  // Two pointers on one button: two presses, and it stays held until both have let go.
  g_events.clear();
  // Pointer 1 lifts over the button and clicks even though pointer 2 still holds it.
  send({down(50, 50, 1), down(60, 60, 2), up(50, 50, 1)});
  EXPECT_TRUE(left.isPressed());
  // Lifted off the button, pointer 2 gives the last release without a click.
  send({up(500, 500, 2)});
  EXPECT_FALSE(left.isPressed());
  EXPECT_EQ(g_events,
            (Events{"left.press", "left.press", "left.release", "left.click", "left.release"}));
}

TEST_F(UiPointer, EventsWithoutAnObjectGoToTheFirstActiveHolderOfTheClass) {
  auto& c = canvas("Canvas", 0);
  auto& zeroth = box.scene().create("zeroth");  // made first, given its probe last
  auto& first = box.scene().create("first");
  first.add<UiProbe>();
  // Made before "second" and holding a probe, this object would get the click if inactive ones
  // were not passed over.
  first.setActive(false);
  box.scene().create("second").add<UiProbe>();
  // The button has a probe too, but it was made after "second" and so comes later in the search.
  auto& b = button(c, "b", 0, 0, 100, 100);
  // One event with two calls: the first names no object and looks for a holder, the second names
  // an object that does not exist and must leave a log line without stopping the first.
  b.onClick = {"UiProbe.Click", "UiProbe.Click@nobody"};
  eng::LogCapture log;
  send({down(10, 10), up(10, 10)});
  EXPECT_EQ(g_events, (Events{"b.press", "b.release", "second.click"}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("UiProbe.Click@nobody"), std::string::npos);
  // The first in the order objects were made, not the order their probes came.
  zeroth.add<UiProbe>();
  g_events.clear();
  send({down(10, 10), up(10, 10)});
  EXPECT_EQ(g_events, (Events{"b.press", "b.release", "zeroth.click"}));
  // Gone, it leaves the events to the next one.
  box.scene().remove(zeroth);
  // A frame passes between the removal and the next press, so this checks the search only after
  // the scene has run without the object.
  box.frames(1);
  g_events.clear();
  send({down(10, 10), up(10, 10)});
  EXPECT_EQ(g_events, (Events{"b.press", "b.release", "second.click"}));
}

// Buttons of one slide group hand a sliding pointer on to each other, as a lift and a new tap
// would; a slide off every button or onto one outside the group keeps what it holds.
TEST_F(UiPointer, APointerSlidesOnlyBetweenButtonsOfOneSlideGroup) {
  auto& c = canvas("Canvas", 0);
  auto& left = button(c, "left", 0, 0, 100, 100);
  auto& right = button(c, "right", 150, 0, 100, 100);
  auto& jump = button(c, "jump", 400, 0, 100, 100);
  auto& other = button(c, "other", 600, 0, 100, 100);
  auto& attack = button(c, "attack", 1000, 0, 100, 100);
  // "left" covers 0 to 100 and "right" 150 to 250. A slide may cross the gap at 120, where "left"
  // stays held. "jump" and "attack" are given no group.
  left.slideGroup = right.slideGroup = "move";
  other.slideGroup = "spells";
  const struct Case {
    const char* what;
    std::vector<PointerEvent> events;
    Events seen;
    std::vector<const eng::UiButton*> held;  // by pointer 1 after the events
    bool attackHeld = false;                 // by pointer 2
  } cases[] = {
      {"left onto right",
       {down(50, 50, 1), move(120, 50, 1), move(200, 50, 1)},
       {"left.press", "left.release", "right.press"},
       {&right}},
      {"right onto left",
       {down(200, 50, 1), move(50, 50, 1)},
       {"right.press", "right.release", "left.press"},
       {&left}},
      {"back and forth, lifted on right: it clicks",
       {down(50, 50, 1), move(200, 50, 1), move(50, 50, 1), move(200, 50, 1), up(200, 50, 1)},
       {"left.press", "left.release", "right.press", "right.release", "left.press", "left.release",
        "right.press", "right.release", "right.click"},
       {}},
      {"off into the field", {down(50, 50, 1), move(120, 400, 1)}, {"left.press"}, {&left}},
      {"onto a button outside the group",
       {down(50, 50, 1), move(450, 50, 1), up(450, 50, 1)},
       {"left.press", "left.release"},
       {}},
      {"onto a button of another group",
       {down(50, 50, 1), move(650, 50, 1)},
       {"left.press"},
       {&left}},
      {"from a button outside the group",
       {down(450, 50, 1), move(50, 50, 1)},
       {"jump.press"},
       {&jump}},
      {"with another finger on attack",
       {down(1050, 50, 2), down(50, 50, 1), move(200, 50, 1), move(1050, 50, 1)},
       {"attack.press", "left.press", "left.release", "right.press"},
       {&right},
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    g_events.clear();
    send(k.events);
    EXPECT_EQ(g_events, k.seen);
    // Each button is compared both ways, so one held without being listed fails as well.
    for (const eng::UiButton* b : {&left, &right, &jump, &other})
      EXPECT_EQ(b->heldBy(1), std::find(k.held.begin(), k.held.end(), b) != k.held.end())
          << b->object().name();
    EXPECT_EQ(attack.heldBy(2), k.attackHeld);
    // The cases share these buttons, so both pointers are lifted here on empty space. The releases
    // this may log are cleared as the next case starts.
    send({up(800, 400, 1), up(800, 400, 2)});
  }
}

TEST_F(UiPointer, ButtonMadeInactiveWhileHeldForgetsItsPointer) {
  auto& c = canvas("Canvas", 0);
  auto& a = button(c, "a", 0, 0, 100, 100);
  send({down(50, 50)});
  // The press is dropped silently: the log at the end shows no release for it.
  a.object().setActive(false);
  EXPECT_FALSE(a.isPressed());
  a.object().setActive(true);
  // Being active again does not bring the press back, so an up right over the button gives neither
  // release nor click.
  send({up(50, 50)});
  EXPECT_EQ(g_events, (Events{"a.press"}));
}

}  // namespace
