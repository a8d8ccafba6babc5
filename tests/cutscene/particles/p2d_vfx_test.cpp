// The particle-system cutscene entry: the emitter table's defaults and kinds by name, written
// after the system's "Part2D" and read back, the key E switching the kind (or reaching an open
// editor), the tick driving system and emitter with its debug text, and an empty system.
#include "cutscene/particles/p2d_vfx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_factory.h"
#include "tests/support/data_folder.h"
#include "tests/support/key_noting_editor.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using cutscene::P2DVFX;
using part2d::Part2DEmitter;

// One resting group of 50 on "spark.png" that emits only through the emitter.
constexpr const char* kEntrySystem =
    "Part2D = { { Image = 'spark.png', MaxC = 50, Lifespan = { 5, 5 }, MaxSpeed = { 0, 0 }, GenRate = 0 } }\n";


class P2DVFXTest : public ::testing::Test {
 protected:
  // The image is registered before any entry loads, since the group in kEntrySystem names it.
  P2DVFXTest() { graphics_.AddImage("spark.png", 8, 8); }
  ~P2DVFXTest() override { cutscene::ResetCutsceneState(); }

  // Each call overwrites the same file and loads it at once, so a test can hold several entries
  // from different texts. A failed load is reported but the entry is still returned.
  std::unique_ptr<P2DVFX> Loaded(const std::string& text) {
    data_.Write("cutscenes/sparks.lua", text);
    auto entry = std::make_unique<P2DVFX>();
    EXPECT_TRUE(entry->Load("cutscenes/sparks.lua"));
    return entry;
  }

  static input::KeyState Key(int code) {
    input::KeyState key;
    key.code = code;
    key.down = true;
    return key;
  }

  RecordingGraphics graphics_{800, 600};
  DataFolder data_;
  LogCapture log_;
};

TEST_F(P2DVFXTest, TheEmitterTableHasItsDefaultsAndItsKindsByName) {
  auto plain = Loaded(kEntrySystem);
  EXPECT_EQ(plain->GetSystem()->GetGroupCount(), 1);
  EXPECT_EQ(plain->GetEmitter()->GetKind(), Part2DEmitter::kContinuous);
  // An absent emitter table and an empty one differ: without the table the interval is 0.01, while
  // "{ }" in the cases below gives 2.0.
  EXPECT_FLOAT_EQ(plain->GetEmitter()->GetGenTimeLim(), 0.01f);
  EXPECT_EQ(plain->GetEmitter()->GetGenMin(), Vec2());
  EXPECT_EQ(plain->GetEmitter()->GetGenMax(), Vec2());

  struct Case {
    const char* table;
    Part2DEmitter::Kind kind;
    float interval;
  };
  // Kind names ignore case, as 'BURST' and 'Follow' show. A missing Type means continuous, but a
  // misspelt one becomes kUnknown and does not fall back, though its interval is still read.
  for (const Case& c : {Case{"{ }", Part2DEmitter::kContinuous, 2.0f}, Case{"{ Type = 'BURST' }", Part2DEmitter::kBurst, 2.0f},
                        Case{"{ Type = 'Follow', GenTimeLim = 0.5 }", Part2DEmitter::kFollow, 0.5f},
                        Case{"{ Type = 'contnuous', GenTimeLim = 0.25 }", Part2DEmitter::kUnknown, 0.25f}}) {
    SCOPED_TRACE(c.table);
    auto entry = Loaded(std::string(kEntrySystem) + "VFXP2DEmitter = " + c.table);
    EXPECT_EQ(entry->GetEmitter()->GetKind(), c.kind);
    EXPECT_FLOAT_EQ(entry->GetEmitter()->GetGenTimeLim(), c.interval);
  }
}

TEST_F(P2DVFXTest, WrittenAfterTheSystemAndReadBackEqualWithAnUnknownKindNamedSo) {
  auto entry = Loaded(std::string(kEntrySystem) +
                      "VFXP2DEmitter = { Type = 'sprinkle', GenTimeLim = 0.3, GenMin = { 0.1, 0.2 }, GenMax = { 0.3, 0.4 } }");
  ASSERT_TRUE(entry->Save("cutscenes/saved.lua"));
  const std::string text = ReadFileBytes("cutscenes/saved.lua");
  const size_t system = text.find("Part2D");
  const size_t emitter = text.find("VFXP2DEmitter");
  ASSERT_NE(system, std::string::npos);
  ASSERT_NE(emitter, std::string::npos);
  EXPECT_LT(system, emitter);
  // The original word 'sprinkle' is not kept. It is written as "unknown", which names no kind
  // either and so reads back as kUnknown, making the round trip stable.
  EXPECT_NE(text.find("\"unknown\""), std::string::npos) << text;

  P2DVFX again;
  ASSERT_TRUE(again.Load("cutscenes/saved.lua"));
  EXPECT_EQ(again.GetSystem()->GetGroupCount(), 1);
  EXPECT_EQ(again.GetEmitter()->GetKind(), Part2DEmitter::kUnknown);
  EXPECT_FLOAT_EQ(again.GetEmitter()->GetGenTimeLim(), 0.3f);
  EXPECT_EQ(again.GetEmitter()->GetGenMin(), Vec2(0.1f, 0.2f));
  EXPECT_EQ(again.GetEmitter()->GetGenMax(), Vec2(0.3f, 0.4f));
}

TEST_F(P2DVFXTest, KeyESwitchesTheKindUnlessAnEditorIsOpen) {
  auto entry = Loaded(kEntrySystem);
  struct Step {
    Part2DEmitter::Kind kind;
    float interval;
  };
  // The cycle is continuous, follow, burst and back to continuous. Every switch also resets the
  // interval, to 2.0 for burst and 0.01 for the other two, so a tuned interval is lost on the key
  // press.
  for (const Step& step : {Step{Part2DEmitter::kFollow, 0.01f}, Step{Part2DEmitter::kBurst, 2.0f},
                           Step{Part2DEmitter::kContinuous, 0.01f}}) {
    entry->OnKeyDown(Key(P2DVFX::kKindSwitchKey));
    EXPECT_EQ(entry->GetEmitter()->GetKind(), step.kind);
    EXPECT_FLOAT_EQ(entry->GetEmitter()->GetGenTimeLim(), step.interval);
  }
  entry->OnKeyDown(Key('F'));
  EXPECT_EQ(entry->GetEmitter()->GetKind(), Part2DEmitter::kContinuous);

  // The notes are static and outlive a test, so they are emptied first. The maker has to be
  // installed before ToggleEditor, which needs it to open an editor.
  KeyNotingEditor::noted.clear();
  cutscene::VFXEntryEditorMakers::Install(P2DVFX::kTypeKey, &KeyNotingEditor::Make);
  entry->ToggleEditor();
  ASSERT_TRUE(entry->IsEditing());
  entry->OnKeyDown(Key(P2DVFX::kKindSwitchKey));
  entry->Tick(0.5f, false);
  EXPECT_EQ(entry->GetEmitter()->GetKind(), Part2DEmitter::kContinuous);
  EXPECT_EQ(entry->GetSystem()->GetGroup(0)->GetLiveCount(), 0) << "with an editor only the editor runs";
  // Key 69 is the code of E: the press went to the editor in place of the emitter, and the tick
  // became the editor's update.
  EXPECT_EQ(KeyNotingEditor::noted, (std::vector<std::string>{"key 69", "update"}));

  auto unknown = Loaded(std::string(kEntrySystem) + "VFXP2DEmitter = { Type = 'x', GenTimeLim = 1 }");
  unknown->OnKeyDown(Key(P2DVFX::kKindSwitchKey));
  EXPECT_EQ(unknown->GetEmitter()->GetKind(), Part2DEmitter::kUnknown) << "an unknown kind stays";
}

TEST_F(P2DVFXTest, TheTickRunsTheEmitterPerFullIntervalAndQueuesItsKind) {
  auto entry = Loaded(std::string(kEntrySystem) + "VFXP2DEmitter = { GenTimeLim = 0.1 }");
  FontManager& fonts = FontManager::Instance();
  // The font manager is shared, so the test counts from what is already queued instead of assuming
  // an empty list.
  const size_t queued = fonts.GetPrints().size();
  entry->Tick(0.25f, false);
  // The group's own GenRate is 0, so both particles come from the emitter: 0.25 s holds two full
  // intervals of 0.1, one particle each, and the remaining 0.05 s stays on its clock for the next
  // tick.
  EXPECT_EQ(entry->GetSystem()->GetGroup(0)->GetLiveCount(), 2);
  EXPECT_FLOAT_EQ(entry->GetEmitter()->GetTime(), 0.05f);
  ASSERT_EQ(fonts.GetPrints().size(), queued + 1);
  EXPECT_EQ(fonts.GetPrints().back().text, "E: Emitter type continuous");
  EXPECT_EQ(fonts.GetPrints().back().position, Vec2(0.7f, 0.05f));
  fonts.Shutdown();
}

TEST_F(P2DVFXTest, WithoutASystemTableTheEntryDrawsNothingAndTheKindIsRegistered) {
  auto entry = Loaded("Something = 1");
  EXPECT_EQ(entry->GetSystem()->GetGroupCount(), 0);
  entry->Tick(0.5f, false);
  // Clearing after the tick leaves just the draws made by Render to be checked.
  graphics_.Clear();
  entry->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  FontManager::Instance().Shutdown();

  std::unique_ptr<cutscene::VFXEntry> made(cutscene::VFXEntryFactory::Instance().Create("p2dvfx"));
  ASSERT_NE(dynamic_cast<P2DVFX*>(made.get()), nullptr);
  // The starting 3, 3 shows that GetBounds overwrites its outputs and does not extend them. The
  // unit square is reported even for an entry that loaded nothing, while HitTest refuses a point
  // in its middle.
  Vec2 min(3.0f, 3.0f);
  Vec2 max;
  made->GetBounds(&min, &max);
  EXPECT_EQ(min, Vec2(0.0f, 0.0f));
  EXPECT_EQ(max, Vec2(1.0f, 1.0f));
  EXPECT_FALSE(made->HitTest(Vec2(0.5f, 0.5f), true));
  EXPECT_EQ(made->GetTypeKey(), "P2DVFX");
}

}  // namespace
