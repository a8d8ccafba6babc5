// The dialog files read into settings, scenes and animation kinds; slot points through the
// window's visible area; the five dialog animations.
#include "cutscene/dialog/dialog_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/cutscene/dialog/dialog_fixture.h"
#include "tests/support/fake_view_app.h"
#include "tests/support/log_capture.h"

namespace {

using cutscene::DialogAnimData;
using cutscene::DialogData;
using dialogtest::DialogFiles;

// Use takes the Lua texts in a fixed order: settings, then scenes, then animation kinds.
class DialogDataTest : public dialogtest::DialogTest {};

// Both counts are held to 0..3, since settings have room for three slots and three options: 5
// becomes 3 and -1 becomes 0.
TEST_F(DialogDataTest, SettingsAreClampedAndAMissingFileLeavesTheDefaults) {
  struct Case {
    const char* table;
    int slots;
    int options;
  };
  for (const Case& c : {Case{"SlotC = 5, OptionC = 5", 3, 3}, Case{"SlotC = -1, OptionC = 0", 0, 0},
                        Case{"SlotC = 2, OptionC = 2", 2, 2}}) {
    SCOPED_TRACE(c.table);
    // All three points are written in each case, so a point that comes back as (0, 0) was dropped
    // because of SlotC and not because the table lacked it.
    Use({std::string("DialogData = { Slot1 = {0.1, 0.2}, Slot2 = {0.3, 0.4}, Slot3 = {0.5, 0.6}, ") + c.table + " }"});
    const cutscene::DialogSettings& settings = DialogData::Instance().GetSettings();
    EXPECT_EQ(settings.slotCount, c.slots);
    EXPECT_EQ(settings.optionCount, c.options);
    // Slots beyond the count are not read, and their points are (0, 0).
    const Vec2 read[3] = {Vec2(0.1f, 0.2f), Vec2(0.3f, 0.4f), Vec2(0.5f, 0.6f)};
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(settings.slots[slot], slot < c.slots ? read[slot] : Vec2(0.0f, 0.0f)) << slot;
      EXPECT_EQ(cutscene::Dialog::GetSlotPoint(slot), slot < c.slots ? read[slot] : Vec2(0.0f, 0.0f)) << slot;
    }
    // A negative index has to give the origin too, instead of reading in front of the array.
    EXPECT_EQ(cutscene::Dialog::GetSlotPoint(-1), Vec2(0.0f, 0.0f));
  }

  // Lua itself counts 0 as true, so AutoAdvance = 0 coming out false shows that numbers are
  // compared with zero. The number 7 is not turned into the text "7" for OptionType either.
  Use({"DialogData = { Panel = 'talk', OptionType = 7, HideOptions = 1, DelayedVO = true, AutoAdvance = 0 }"});
  const cutscene::DialogSettings& read = DialogData::Instance().GetSettings();
  EXPECT_EQ(read.panel, "talk");
  EXPECT_EQ(read.optionType, "widget") << "a value of another kind keeps the default";
  EXPECT_TRUE(read.hideOptions) << "a non-zero number is true";
  EXPECT_TRUE(read.delayedVO);
  EXPECT_FALSE(read.autoAdvance);

  // The file is removed after Use and the log capture starts later still, yet the error is caught:
  // the settings are read on first access, not by Use. Touching DialogData before the capture
  // would lose the line.
  Use({});
  std::remove(dir_.File("dialog/dialog_data.lua").c_str());
  LogCapture log;
  const cutscene::DialogSettings& defaults = DialogData::Instance().GetSettings();
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load dialog data dialog/dialog_data.lua!"));
  EXPECT_TRUE(defaults.panel.empty());
  EXPECT_EQ(defaults.slotCount, 1);
  EXPECT_EQ(defaults.slots[0], Vec2(0.0f, 0.0f));
  EXPECT_EQ(defaults.optionCount, 1);
}

// The number in brackets counts slots from 1, while the stored speaker counts from 0 and -1 means
// nobody. Without a usable number, or with 0, the speaker is the only character in the scene, if
// there is exactly one.
TEST_F(DialogDataTest, TheVoiceOverNamesItsSpeakerByBracketsOrByTheOnlyCharacter) {
  struct Case {
    const char* voiceOver;
    const char* slots;
    int speaker;
    int badLines;  // slots outside 0..3 are clamped with a line naming the scene
  };
  // Clamping comes before the subtraction: 7 becomes 3 and then slot 2, and the smallest int
  // becomes 0 and then -1. The clamped slot may be empty, as in the "line[7]" case, where only
  // Slot1 and Slot2 hold a character. A plain 0 is in range and logs nothing.
  const Case cases[] = {
      {"line", "Slot2 = 'maid'", 1, 0},
      {"line", "Slot1 = 'hero', Slot2 = 'maid'", -1, 0},
      {"line[7]", "Slot1 = 'hero', Slot2 = 'maid'", 2, 1},
      {"line[0]", "Slot1 = 'hero', Slot2 = 'maid'", -1, 0},
      {"line[0]", "Slot1 = 'hero'", 0, 0},
      {"line[1]", "Slot1 = 'hero', Slot2 = 'maid'", 0, 0},
      {"line[]", "Slot1 = 'hero', Slot2 = 'maid'", -1, 0},
      // One less than the smallest int would overflow.
      {"line[-2147483648]", "Slot1 = 'hero', Slot2 = 'maid'", -1, 1},
      {"line[2147483647]", "Slot1 = 'hero', Slot2 = 'maid'", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.voiceOver) + " with " + c.slots);
    Use({"DialogData = { SlotC = 3 }",
         std::string("DialogScene = { { Name = 'a', Voiceover = '") + c.voiceOver + "', " + c.slots + " } }"});
    LogCapture log;
    const cutscene::DialogSceneInfo* scene = DialogData::Instance().FindScene("A");
    ASSERT_NE(scene, nullptr);
    // The brackets are cut off in each case, even when empty or out of range, so that the name can
    // be used as it is.
    EXPECT_EQ(scene->voiceOver, "line");
    EXPECT_EQ(scene->voiceOverSlot, c.speaker);
    EXPECT_EQ(log.Count(MSG_BADDATA, "dialog/dialog_scene.lua: scene a: \"Voiceover\""), c.badLines);
  }
}

TEST_F(DialogDataTest, ScenesReadTheirSlotsOptionsAndOffsetOnceByName) {
  // Offsets are written in pixels and stored as fractions of the screen, so the screen size must
  // be set before the scenes are read: 683 / 1366 = 0.5 and -192 / 768 = -0.25.
  UpdateScreenGlobals(1366, 768);
  Use({"DialogData = { SlotC = 2, OptionC = 3 }", R"(DialogScene = {
    { Slot1 = 'nameless' },
    { Name = 'talk', Slot1 = 'hero', Animation1 = 'Stand', Type1 = 'Biped', Priority1 = 4, Slot3 = 'maid',
      TextBubble = 'hello', OffsetX = 683, OffsetY = -192,
      OptionText1 = 'Yes', OptionAction1 = 'next', OptionText2 = '', OptionText3 = 'Never', OptionAction3 = 'x' },
    { Name = 'TALK', TextBubble = 'second' },
  })"});
  const cutscene::DialogSceneInfo* scene = DialogData::Instance().FindScene("Talk");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->bubbleText, "hello") << "the first scene of a name stays";
  EXPECT_EQ(scene->slotCharacters[0], "hero");
  EXPECT_EQ(scene->slotAnimations[0], "Stand");
  EXPECT_EQ(scene->slotTypes[0], "Biped");
  EXPECT_EQ(scene->slotPriorities[0], 4);
  EXPECT_EQ(scene->slotCharacters[2], "") << "beyond SlotC";
  EXPECT_EQ(scene->optionCount, 1) << "an empty text ends the options";
  EXPECT_EQ(scene->optionTexts[0], "Yes");
  EXPECT_EQ(scene->optionActions[0], "next");
  // OptionC = 3 would allow the third option, but reading stops at the empty second one, so
  // options are stored without gaps.
  EXPECT_EQ(scene->optionTexts[2], "");
  EXPECT_FLOAT_EQ(scene->offset.x, 0.5f);
  EXPECT_FLOAT_EQ(scene->offset.y, -0.25f);
  // The entry without a Name can be found neither by its character nor by an empty name.
  EXPECT_EQ(DialogData::Instance().FindScene("nameless"), nullptr);
  EXPECT_EQ(DialogData::Instance().FindScene(""), nullptr);
}

TEST_F(DialogDataTest, AnimationKindsComeFromTheSceneTheFirstDefaultOrTheProcessDefaults) {
  // One entry is chosen as a whole, by character and scene, and a kind it lacks is not filled in
  // from a later entry of the same key. The second hero entry names Slide = 'enter', yet GetSlide
  // gives the process default "slide".
  Use({"DialogData = {}", "DialogScene = {}", R"(DialogAnim = {
    { Name = 'hero', Enter = 'fadein', Leave = '' },
    { Name = 'hero', Enter = 'slide', Leave = 'fadeout', Slide = 'enter' },
    { Name = 'hero', Scene = 'duel', Enter = 'exit', Slide = 'fadeout' },
    { Name = 'hero', Scene = 'duel', Enter = 'slide' },
    { Scene = 'nameless', Enter = 'fadein' },
  })"});
  DialogAnimData& anims = DialogAnimData::Instance();
  EXPECT_EQ(anims.GetEnter("HERO", "hall"), "fadein") << "the first scene-less entry is the default";
  EXPECT_EQ(anims.GetEnter("hero", "default"), "fadein");
  EXPECT_EQ(anims.GetLeave("hero", ""), "exit") << "an empty kind takes the process's";
  EXPECT_EQ(anims.GetSlide("hero", ""), "slide");
  EXPECT_EQ(anims.GetEnter("hero", "duel"), "exit") << "the first entry of a scene stays";
  EXPECT_EQ(anims.GetSlide("hero", "Duel"), "fadeout");
  EXPECT_EQ(anims.GetLeave("hero", "duel"), "exit");
  EXPECT_EQ(anims.GetEnter("stranger", "duel"), "enter");
  EXPECT_EQ(anims.Find("stranger", ""), nullptr);

  // The defaults are applied at lookup and not copied into the entries: hero's empty Leave gave
  // "exit" above and gives "fadeout" now, with the same table.
  DialogAnimData::SetDefaultEnter("fadein");
  DialogAnimData::SetDefaultLeave("fadeout");
  EXPECT_EQ(anims.GetLeave("hero", ""), "fadeout");
  EXPECT_EQ(anims.GetEnter("stranger", ""), "fadein");
  DialogAnimData::ResetInstance();
  EXPECT_EQ(DialogAnimData::GetDefaultLeave(), "exit") << "the run reset puts the process's kinds back";
}

// A slot point is a fraction of the visible area: x = min + point × (max - min). With the area
// from 0.1 to 0.9, 0.5 stays 0.1 + 0.5 × 0.8 = 0.5 and 0 moves to 0.1. A slot beyond the count
// stays at (0, 0) and is not moved to the area's corner.
TEST_F(DialogDataTest, SlotPointsLieInTheWindowsVisibleArea) {
  Use({"DialogData = { SlotC = 2, Slot1 = {0.5, 1}, Slot2 = {0, 0.5} }"});
  EXPECT_EQ(cutscene::Dialog::GetSlotPoint(0), Vec2(0.5f, 1.0f)) << "without a window";
  FakeGameApp app(new ViewportWindowHandler(1000, 500, 1000, 500));
  auto& window = *static_cast<ViewportWindowHandler*>(app.GetWindowHandler());
  window.viewMin = Vec2(0.1f, 0.0f);
  window.viewMax = Vec2(0.9f, 1.0f);
  EXPECT_FLOAT_EQ(cutscene::Dialog::GetSlotPoint(0).x, 0.5f);
  EXPECT_FLOAT_EQ(cutscene::Dialog::GetSlotPoint(0).y, 1.0f);
  EXPECT_FLOAT_EQ(cutscene::Dialog::GetSlotPoint(1).x, 0.1f);
  EXPECT_EQ(cutscene::Dialog::GetSlotPoint(2), Vec2(0.0f, 0.0f));
}

// A dialog without a panel whose actors stand at the slots (0.5, 0.9) and (0.25, 0.9); the
// pictures are 0.1 × 0.4 of the screen, so the target of slot 1 is (0.45, 0.5).
class DialogAnimTest : public dialogtest::DialogTest {
 protected:
  DialogAnimTest() {
    Use({"DialogData = { SlotC = 2, Slot1 = {0.5, 0.9}, Slot2 = {0.25, 0.9} }",
         "DialogScene = { { Name = 'a', Slot1 = 'hero', Animation1 = 'Stand', Slot2 = 'maid', Animation2 = 'Stand' } }"});
    scene_ = DialogData::Instance().FindScene("a");
    hero_.Setup(scene_, 0);
    maid_.Setup(scene_, 1);
  }

  // The animation made and started on the actor.
  std::unique_ptr<cutscene::DialogAnim> Begin(const std::string& kind, cutscene::DialogActor& actor) {
    std::unique_ptr<cutscene::DialogAnim> anim = cutscene::DialogAnimFactory::Instance().Create(kind, &actor);
    // ASSERT_NE returns without a value and so does not compile in a function that returns the
    // animation; the check below keeps Start off a null pointer.
    EXPECT_NE(anim, nullptr) << kind;
    if (anim) anim->Start();
    return anim;
  }
  static void ExpectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  }

  // Declared before the actors, which take its address when they are built, and therefore
  // destroyed after them.
  cutscene::Dialog dialog_;
  const cutscene::DialogSceneInfo* scene_ = nullptr;
  cutscene::DialogActor hero_{&dialog_};
  cutscene::DialogActor maid_{&dialog_};
};

// The actor starts just outside the screen: at x = 1.0 on the right, or at minus its width, -0.1,
// on the left. The move is linear over 0.5 s, so after 0.25 s the hero is at (1.0 + 0.45) / 2 =
// 0.725, and the next 0.3 s carry it past the end.
TEST_F(DialogAnimTest, EnterComesFromTheNearerEdgeAndEndsOnTheSlot) {
  ASSERT_EQ(hero_.GetVisualSize(), Vec2(0.1f, 0.4f));
  std::unique_ptr<cutscene::DialogAnim> enter = Begin("ENTER", hero_);
  ExpectNear(hero_.GetPosition(), Vec2(1.0f, 0.5f));
  EXPECT_TRUE(hero_.IsFlipped()) << "from the right edge at x = 0.5 exactly";
  enter->Update(0.25f);
  ExpectNear(hero_.GetPosition(), Vec2(0.725f, 0.5f));
  enter->Update(0.3f);
  EXPECT_TRUE(enter->IsDone());
  enter->End();
  ExpectNear(hero_.GetPosition(), Vec2(0.45f, 0.5f));

  std::unique_ptr<cutscene::DialogAnim> left = Begin("enter", maid_);
  ExpectNear(maid_.GetPosition(), Vec2(-0.1f, 0.5f));
  EXPECT_FALSE(maid_.IsFlipped());
  // Kinds are matched without regard to case, as "ENTER" above shows, but an unknown one gives
  // null instead of a default animation.
  EXPECT_EQ(cutscene::DialogAnimFactory::Instance().Create("bow", &maid_), nullptr);
}

TEST_F(DialogAnimTest, SlideAndExitMoveFromWhereTheActorStands) {
  hero_.SetFlip(true);
  // The position is set before the animation starts because slide takes it as its origin: halfway
  // from 0.2 to 0.45 is 0.325.
  hero_.SetPosition(Vec2(0.2f, 0.5f));
  std::unique_ptr<cutscene::DialogAnim> slide = Begin("slide", hero_);
  EXPECT_FALSE(hero_.IsFlipped()) << "the slot's x is not above 0.5";
  slide->Update(0.25f);
  ExpectNear(hero_.GetPosition(), Vec2(0.325f, 0.5f));
  slide->Update(0.3f);
  EXPECT_TRUE(slide->IsDone());
  EXPECT_FALSE(hero_.IsLeaving());

  struct Case {
    float x;
    float edge;
  };
  // Both left borders are below 0.5, so the border alone does not pick the edge. With a width of
  // 0.1 the centres are at 0.4, which goes left, and at 0.5, which goes right, just as enter
  // treats the exact middle.
  for (const Case& c : {Case{0.35f, -0.1f}, Case{0.45f, 1.0f}}) {
    SCOPED_TRACE(c.x);
    // A new actor for each case keeps the leaving mark of the first exit out of the second.
    cutscene::DialogActor actor(&dialog_);
    actor.Setup(scene_, 0);
    actor.SetPosition(Vec2(c.x, 0.5f));
    std::unique_ptr<cutscene::DialogAnim> exit = Begin("exit", actor);
    exit->Update(0.25f);
    ExpectNear(actor.GetPosition(), Vec2((c.x + c.edge) * 0.5f, 0.5f));
    EXPECT_FALSE(actor.IsLeaving());
    exit->Update(0.3f);
    ASSERT_TRUE(exit->IsDone());
    exit->End();
    EXPECT_TRUE(actor.IsLeaving());
  }
}

// Fades also last 0.5 s, so 0.25 s gives an alpha of 0.5 in both directions. The 0.55 s in total
// must not push it above 1 or below 0. Only the fade to nothing marks the actor as leaving.
TEST_F(DialogAnimTest, FadesStayOnTheSlotWhileTheAlphaFollowsTheClock) {
  struct Case {
    const char* kind;
    float startAlpha;
    float halfAlpha;
    float endAlpha;
    bool leaves;
  };
  for (const Case& c : {Case{"fadein", 0.0f, 0.5f, 1.0f, false}, Case{"fadeout", 1.0f, 0.5f, 0.0f, true}}) {
    SCOPED_TRACE(c.kind);
    cutscene::DialogActor actor(&dialog_);
    actor.Setup(scene_, 0);
    std::unique_ptr<cutscene::DialogAnim> fade = Begin(c.kind, actor);
    ExpectNear(actor.GetPosition(), Vec2(0.45f, 0.5f));
    EXPECT_FLOAT_EQ(actor.GetAlpha(), c.startAlpha);
    fade->Update(0.25f);
    EXPECT_NEAR(actor.GetAlpha(), c.halfAlpha, 1e-5f);
    ExpectNear(actor.GetPosition(), Vec2(0.45f, 0.5f));
    fade->Update(0.3f);
    ASSERT_TRUE(fade->IsDone());
    fade->End();
    EXPECT_FLOAT_EQ(actor.GetAlpha(), c.endAlpha);
    EXPECT_EQ(actor.IsLeaving(), c.leaves);
  }
}

// This actor never went through Setup. Each kind must be done straight after Start, without an
// Update, or whoever waits for it would wait for a move that has nothing to show.
TEST_F(DialogAnimTest, AnActorWithoutAVisualOrSceneIsDoneAtOnce) {
  cutscene::DialogActor bare(&dialog_);
  for (const char* kind : {"enter", "fadein", "fadeout", "exit", "slide"}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<cutscene::DialogAnim> anim = Begin(kind, bare);
    EXPECT_TRUE(anim->IsDone());
  }
  // One actor runs through all the kinds and End is never called, so the mark was already set by
  // Start; with a visual, exit is not yet leaving halfway through its move and slide does not
  // leave at all.
  EXPECT_TRUE(bare.IsLeaving()) << "exit and slide send it off";
}

}  // namespace
