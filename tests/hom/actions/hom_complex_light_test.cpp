// COMPLEX_LIGHT: lamps lit by keyword or visibility, toggling, the final fade, the light cursor
// across room changes, dying lamp items and bad data.
#include "hom/actions/hom_complex_light.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "script/state_cache.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_light_scene.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMComplexLight;
using Lines = std::vector<std::string>;

// Each table serves one case. "Lamps" mixes a light that waits for a keyword, one without a
// keyword and one whose item "nothing" is not placed in the room. "Toggled" has no LightItem and
// may put its lamp out again. "Kept" and "Ended" have a cursor but no lights, and "Broken" names
// an image for which the scene is expected to fail.
constexpr const char* kLightTables = R"(
Lamps = { LightImg = "glow.png", LightItem = "key", LightCursor = "lantern", KeywordDone = "lights_done",
  FadeOutTime = 1.0, Lights = { { Image = "lamp.png", Keyword = "lamp_a", Item = "lampA" },
    { Image = "bulb.png", Item = "lampB" }, { Image = "lost.png", Item = "nothing" } } }
Toggled = { LightImg = "glow.png", ToggleLights = true,
  Lights = { { Image = "lamp.png", Keyword = "lamp_a", Item = "lampA" } } }
Kept = { LightImg = "glow.png", LightCursor = "lantern", PersistentCursor = true }
Ended = { LightImg = "glow.png", LightCursor = "lantern", KeywordDone = "old_done" }
Broken = { LightImg = "broken" }
)";

// Differs from the arrow's kind 0, so a test can tell the light cursor from the default one by
// number alone.
constexpr int kLanternKind = 9;

// The room "Cellar" with the lamp items "lampA" (at 200,100, 100×50) and "lampB", visible; the
// room effect "lightscene" makes a recording light scene, and the cursor "lantern" is kind 9.
class ComplexLightTest : public ::testing::Test {
 protected:
  // The singletons are reset before anything is registered or written, so state from an earlier
  // test cannot leak in. The recording scene takes the name "lightscene", which is how the puzzle
  // gets a scene that the tests can read back.
  ComplexLightTest() {
    script::StateCache::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMRoomFXFactory::Instance().Register(
        "lightscene", [](hom::HOMRoom* room) { return std::make_unique<FakeLightSceneFX>(room); },
        hom::HOMRoomFXFactory::Present::kReplace);
    cursors_.AddCursorMap("arrow", "arrow.png", 0, "", -1);
    cursors_.AddCursorMap("lantern", "lantern.png", kLanternKind, "", -1);
    data_.Write("infos/complex_lights.lua", kLightTables);
    room_.SetName("Cellar");
    lampA_ = Place("lampA", 200, 100, 100, 50);
    lampB_ = Place("lampB", 400, 300, 20, 20);
  }
  // Runs while the members are still alive, so the room and its items outlast these resets. A
  // puzzle is a local of its test body and is gone before this point.
  ~ComplexLightTest() override {
    cursors_.Reset();
    hom::HOMRoomFXFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    script::StateCache::Instance().Reset();
  }

  // The room owns the item. The returned pointer is only a view of it and dangles once the item is
  // taken out and destroyed.
  FakeItem* Place(const std::string& name, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", x, y, width, height, 5, "");
    item->SetActive(true);
    item->SetVisible(true);
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // Goes through the factory, so the token is parsed the way action text is. Gives back the first
  // action made, or null when the token made none; further actions would die with the list.
  std::unique_ptr<hom::HOMAction> Make(const std::string& token, hom::HOMRoom* room) {
    hom::ActionList made;
    hom::HOMActionFactory::Instance().CreateActions(made, token, room, nullptr);
    if (made.empty()) return nullptr;
    return std::move(made.front());
  }
  // Builds the token from the table name, so "Lamps" becomes "COMPLEX_LIGHT[Lamps]", and returns
  // the puzzle already started. The result is null if no action was made, which is why callers
  // assert on it first.
  std::unique_ptr<HOMComplexLight> Puzzle(const std::string& table) {
    std::unique_ptr<hom::HOMAction> made = Make("COMPLEX_LIGHT[" + table + "]", &room_);
    auto puzzle = std::unique_ptr<HOMComplexLight>(dynamic_cast<HOMComplexLight*>(made.release()));
    if (puzzle) puzzle->Start();
    return puzzle;
  }
  // The downcast holds because the constructor replaced the "lightscene" effect with the fake. A
  // puzzle without a scene gives null, and the cast keeps it null.
  FakeLightScene* Scene(const HOMComplexLight& puzzle) { return static_cast<FakeLightScene*>(puzzle.GetScene()); }
  void SetKeyword(const std::string& text) {
    keywords_.Store().SetKeywords(text, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  }
  // Half the size is added to the absolute top left corner: for lampA, (200, 100) plus half of
  // (100, 50) gives (250, 125).
  static Vec2 CentreOf(const hom::HOMItem& item) {
    return item.GetPosition(hom::Placement::kAbsolute) + item.GetSize() * 0.5f;
  }

  // Members are destroyed in reverse order, so the room and its items go before the keyword store,
  // the item store and the log capture declared above them.
  DataFolder data_;
  LogCapture log_;
  RecordingItemStore store_;
  ScopedKeywordStore keywords_;
  hom::HOMInteractionManager& cursors_ = hom::HOMInteractionManager::Instance();
  hom::HOMRoom room_;
  FakeItem* lampA_ = nullptr;
  FakeItem* lampB_ = nullptr;
};

// Both tables run on the same room one after the other, so each pass has to end with Stop, which
// takes the effect out again before the next puzzle adds its own.
TEST_F(ComplexLightTest, LampsLightAtTheirItemsCentreByKeywordOrVisibilityAndGoOutOnlyWhenToggled) {
  for (const char* table : {"Lamps", "Toggled"}) {
    SCOPED_TRACE(table);
    const bool toggled = std::string(table) == "Toggled";
    keywords_.Clear();
    std::unique_ptr<HOMComplexLight> puzzle = Puzzle(table);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_FALSE(puzzle->IsDone());
    EXPECT_TRUE(puzzle->IsPersistent());
    hom::HOMRoomFX* effect = room_.FindEffect("lightscene");
    ASSERT_NE(effect, nullptr);
    // The LightItem follows the image in square brackets; without one, the image stands alone.
    EXPECT_EQ(effect->GetParams(), toggled ? "glow.png" : "glow.png[key]");
    FakeLightScene* scene = Scene(*puzzle);
    ASSERT_NE(scene, nullptr);

    // Without a keyword the visible lampB lights; lampA waits for its keyword.
    puzzle->Tick(0.1f);
    // "Toggled" lists only lampA, which still waits for its keyword, so nothing is added there.
    EXPECT_EQ(scene->lines, toggled ? Lines{} : Lines{"add bulb.png"});
    SetKeyword("lamp_a");
    puzzle->Tick(0.1f);
    // In "Lamps" the bulb already took index 0, so the new light is at 1. In "Toggled" it is the
    // first light.
    const FakeLightObj* lamp = scene->LightAt(toggled ? 0 : 1);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->spriteFile, "lamp.png");
    EXPECT_EQ(lamp->position, CentreOf(*lampA_));
    EXPECT_EQ(lamp->colour, 0xFFFFFFFFu);

    // Emptying the record leaves only what the next tick does. With the keyword gone, the lamp
    // goes out under ToggleLights and stays lit without it.
    scene->lines.clear();
    keywords_.Clear();
    puzzle->Tick(0.1f);
    EXPECT_EQ(scene->lines, toggled ? Lines{"remove lamp.png"} : Lines{});
    puzzle->Stop();
    EXPECT_EQ(room_.FindEffect("lightscene"), nullptr);
  }
}

TEST_F(ComplexLightTest, TheFinalKeywordFadesTheDarknessAwayThenEnds) {
  std::unique_ptr<HOMComplexLight> puzzle = Puzzle("Lamps");
  ASSERT_NE(puzzle, nullptr);
  FakeLightScene* scene = Scene(*puzzle);
  ASSERT_NE(scene, nullptr);
  // Starting the puzzle alone does not mark the room as changed; the first tick, in which lampB
  // lights, does.
  EXPECT_FALSE(room_.HasChanged());
  puzzle->Tick(0.1f);
  EXPECT_TRUE(room_.HasChanged());

  SetKeyword("lights_done");
  // This tick only starts the fade. Its 0.1 seconds do not count towards it, so the darkness is
  // still full.
  puzzle->Tick(0.1f);
  EXPECT_TRUE(puzzle->IsFading());
  EXPECT_FLOAT_EQ(scene->GetDarkness(), 1.0f);
  // FadeOutTime is 1.0, so the darkness falls by the elapsed seconds: 1.0 - 0.25 = 0.75, then 0.75
  // - 0.5 = 0.25. The next half second would give -0.25 and is held at 0.
  puzzle->Tick(0.25f);
  EXPECT_FLOAT_EQ(scene->GetDarkness(), 0.75f);
  puzzle->Tick(0.5f);
  EXPECT_FLOAT_EQ(scene->GetDarkness(), 0.25f);
  puzzle->Tick(0.5f);
  EXPECT_FLOAT_EQ(scene->GetDarkness(), 0.0f);
  // Reaching zero darkness does not end the puzzle in the same tick; it takes one more.
  EXPECT_FALSE(puzzle->IsDone());
  puzzle->Tick(0.1f);
  EXPECT_TRUE(puzzle->IsDone());
}

TEST_F(ComplexLightTest, APuzzleAlreadyEndedNeitherDarkensTheRoomNorKeepsTheCursor) {
  // The keyword has to be in the store before Start, because that is when the puzzle decides
  // whether to load.
  SetKeyword("old_done");
  std::unique_ptr<HOMComplexLight> puzzle = Puzzle("Ended");
  ASSERT_NE(puzzle, nullptr);
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Complex light Ended already ended; not loading again"), 1);
  EXPECT_TRUE(puzzle->IsDone());
  EXPECT_EQ(room_.FindEffect("lightscene"), nullptr);
  // Stop has to work on a puzzle that never made a scene, and the default cursor is still the
  // arrow.
  puzzle->Stop();
  EXPECT_EQ(cursors_.GetDefaultKind(), 0);
}

TEST_F(ComplexLightTest, TheLightCursorLeavesWithThePlayerUnlessPersistentAndComesBackWithoutASubView) {
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom hall;
  for (const char* table : {"Lamps", "Kept"}) {
    SCOPED_TRACE(table);
    const bool kept = std::string(table) == "Kept";
    std::unique_ptr<HOMComplexLight> puzzle = Puzzle(table);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(cursors_.GetDefaultKind(), kLanternKind);

    // The event is raised by hand with the new room, so leaving the cellar needs no real room
    // load.
    rooms.GetChangedEvent().Notify(&hall);
    EXPECT_EQ(cursors_.GetDefaultKind(), kept ? kLanternKind : 0);
    // Back in the room, but a close-up is open over it: no lantern yet.
    hall.SetParentRoom(&room_);
    rooms.GetChangedEvent().Notify(&room_);
    // The cursor comes back in a tick and not in the event itself, so the tick must run before the
    // check can show that the open close-up holds it back.
    puzzle->Tick(0.1f);
    EXPECT_EQ(cursors_.GetDefaultKind(), kept ? kLanternKind : 0);
    hall.SetParentRoom(nullptr);
    puzzle->Tick(0.1f);
    EXPECT_EQ(cursors_.GetDefaultKind(), kLanternKind);

    // Stopping takes the cursor away even when it is persistent; persistence only covers a change
    // of room.
    puzzle->Stop();
    EXPECT_EQ(cursors_.GetDefaultKind(), 0);
  }
}

TEST_F(ComplexLightTest, ADyingLampItemTakesItsLightOutOfTheScene) {
  std::unique_ptr<HOMComplexLight> puzzle = Puzzle("Lamps");
  ASSERT_NE(puzzle, nullptr);
  FakeLightScene* scene = Scene(*puzzle);
  ASSERT_NE(scene, nullptr);
  // Two and not three, because the light whose item does not exist was skipped.
  ASSERT_EQ(puzzle->GetLamps().size(), 2u);
  puzzle->Tick(0.1f);
  // TakeItem hands over ownership and the reset destroys the item at once. The light must leave
  // the scene without another tick, and lampB_ must not be used from here on.
  room_.TakeItem(lampB_).reset();
  EXPECT_EQ(scene->lines, (Lines{"add bulb.png", "remove bulb.png"}));
  ASSERT_EQ(puzzle->GetLamps().size(), 1u);
  EXPECT_EQ(puzzle->GetLamps()[0]->item.Get(), lampA_);
}

TEST_F(ComplexLightTest, ARoomThatDroppedItsEffectLeavesThePuzzleWithoutAScene) {
  std::unique_ptr<HOMComplexLight> puzzle = Puzzle("Lamps");
  ASSERT_NE(puzzle, nullptr);
  puzzle->Tick(0.1f);
  // The effect dies behind the puzzle's back. GetScene must then answer null rather than a stale
  // pointer, and a lamp whose keyword comes later must get no light.
  room_.StopEffectsNamed("lightscene", hom::EffectEnd::kNow);
  EXPECT_EQ(puzzle->GetScene(), nullptr);
  SetKeyword("lamp_a");
  puzzle->Tick(0.1f);
  for (const auto& lamp : puzzle->GetLamps()) EXPECT_EQ(lamp->light, nullptr);
  puzzle->Stop();
}

TEST_F(ComplexLightTest, BadDataIsLoggedAndFinishesOrSkips) {
  // The last field tells the two outcomes apart: true when the bad data ends the action, false
  // when only the faulty entry is skipped. The token for "Lamps" appears twice, once without a
  // room, which ends it, and once with a room, which only drops the light for "nothing".
  const struct {
    const char* token;
    bool withRoom;
    int level;
    const char* line;
    bool done;
  } cases[] = {
      {"COMPLEX_LIGHT[Lamps]", false, MSG_BADDATA, "Warning!!! Complex light requires a valid room!!!", true},
      {"COMPLEX_LIGHT", true, MSG_BADDATA, "Warning!!! Complex light needs VAR1 to be set!!!", true},
      {"COMPLEX_LIGHT[NoSuchTable]", true, MSG_ERROR, "Unable to find entry NoSuchTable in complex light data!!!",
       true},
      {"COMPLEX_LIGHT[Broken]", true, MSG_ERROR, "Failed to create lightscene lighting[broken] !!!", true},
      {"COMPLEX_LIGHT[Lamps]", true, MSG_BADDATA, "Warning!!! Could not find item nothing for complex light!!!",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // Cleared for each case so that the count of exactly one covers this case alone.
    log_.Clear();
    std::unique_ptr<hom::HOMAction> made = Make(c.token, c.withRoom ? &room_ : nullptr);
    ASSERT_NE(made, nullptr);
    made->Start();
    EXPECT_EQ(log_.Count(c.level, c.line), 1);
    EXPECT_EQ(made->IsDone(), c.done);
    made->Stop();
  }
}

}  // namespace
