// The cutscene entry base: its defaults and clock, loading and saving its file, and the editor
// its kinds open through the makers' slot.
#include "cutscene/vfx_entry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_editor.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/log_capture.h"
#include "ui/input/keyboard_manager.h"

namespace {

using Lines = std::vector<std::string>;

// An entry with nothing of its own, for the base's defaults.
class PlainEntry : public QuietEntrySlots<cutscene::VFXEntry> {
 public:
  void Tick(float /*dt*/, bool /*force*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Restart() override {}
  void GetBounds(Vec2* min, Vec2* max) const override { *min = *max = Vec2(0.0f, 0.0f); }
  std::string GetTypeKey() const override { return "plain"; }
};

TEST(VFXEntryTest, StartsWithTheSharedDefaultsAndCountsFramesByTheCeilingOfTheTime) {
  PlainEntry entry;
  EXPECT_EQ(entry.GetTypeName(), "gamebase");
  EXPECT_EQ(entry.GetFrameCount(), 100);
  EXPECT_FLOAT_EQ(entry.GetFrameTime(), 1.0f / 30.0f);
  EXPECT_TRUE(entry.canSkip);
  EXPECT_FALSE(entry.loop || entry.paused || entry.skipRequested || entry.mirrored);
  EXPECT_FLOAT_EQ(entry.speed, 1.0f);
  EXPECT_TRUE(entry.color.x == 1.0f && entry.color.y == 1.0f && entry.color.z == 1.0f && entry.color.w == 1.0f);
  // The frame is the time over the frame time, rounded up: 0.05 s at 1/30 s a frame is 1.5 frames,
  // so frame 2. An exact multiple stays on its own number, so 1.0 s is frame 30 and not 31.
  const struct {
    float time;
    int frame;
  } clock[] = {{0.0f, 0}, {1.0f / 30.0f, 1}, {0.05f, 2}, {1.0f, 30}};
  for (const auto& c : clock) {
    SCOPED_TRACE(c.time);
    entry.SetTime(c.time);
    EXPECT_EQ(entry.GetCurrentFrame(), c.frame);
  }

  // Four frames of half a second. 1.5 s is exactly 3 frames and not yet the end, while 1.51 s
  // rounds up to 4, the frame count, and is. The frame number is not held at the count: 7.0 s
  // gives 14.
  FakeVideo video(4, 0.5f);
  const struct {
    float time;
    int frame;
    bool atEnd;
  } end[] = {{1.5f, 3, false}, {1.51f, 4, true}, {2.0f, 4, true}, {7.0f, 14, true}};
  for (const auto& c : end) {
    SCOPED_TRACE(c.time);
    video.SetTime(c.time);
    EXPECT_EQ(video.GetCurrentFrame(), c.frame);
    EXPECT_EQ(video.IsAtEnd(), c.atEnd);
  }
  // Without frames there is no frame to be at, rather than a division by zero.
  FakeVideo empty(0, 0.0f);
  empty.SetTime(3.0f);
  EXPECT_EQ(empty.GetCurrentFrame(), 0);
}

class VFXEntryFileTest : public ::testing::Test {
 protected:
  // data_ is declared before kind_, so the folder exists before the kind is set up and is still
  // there when the kind is taken down.
  VFXEntryFileTest() : kind_("SnowVFX") { kind_.log.readFiles = true; }

  DataFolder data_;
  ScopedFakeVFXKind kind_;
};

TEST_F(VFXEntryFileTest, LoadClearsFirstKeepsThePathAndIgnoresWhatTheKindMakesOfTheTables) {
  data_.Write("cutscenes/snow.lua", "Name = \"flakes\"\n");
  // The kind answers that it could not use the tables, yet Load below still returns true, because
  // its result tells whether the file ran.
  kind_.log.readAnswer = false;
  FakeVFXEntry entry(&kind_.log);
  EXPECT_TRUE(entry.Load("cutscenes/snow.lua"));
  EXPECT_EQ(kind_.log.clears, 1);
  // The entry is named after the path it was loaded from. The Name in the file, "flakes", goes to
  // the kind's own reading and does not replace it.
  EXPECT_EQ(entry.GetName(), "cutscenes/snow.lua");
  EXPECT_EQ(kind_.log.readNames, Lines{"flakes"});
}

TEST_F(VFXEntryFileTest, AFileThatDoesNotRunIsAnErrorAndKeepsTheOldName) {
  data_.Write("cutscenes/bad.lua", "Name = = 3");
  FakeVFXEntry entry(&kind_.log);
  entry.SetName("before");
  LogCapture log;
  // Three ways to fail: a syntax error, a file that is not there, and a path that climbs out of
  // the data folder. Each ends in the same error line, and the last one also logs a refusal.
  for (const char* path : {"cutscenes/bad.lua", "cutscenes/none.lua", "../outside.lua"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(entry.Load(path));
    EXPECT_TRUE(log.HasMessage(MSG_ERROR, "vfx_entry",
                               std::string("\t Error loading VFX system SnowVFX file from ") + path));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Refusing to read ../outside.lua"));
  // One clear for each failed load. The entry's old content is therefore gone after a failure,
  // although its old name stays.
  EXPECT_EQ(kind_.log.clears, 3);
  EXPECT_TRUE(kind_.log.readNames.empty());
  EXPECT_EQ(entry.GetName(), "before");
}

// A kind whose WriteData answers as the test says.
class WrittenEntry : public PlainEntry {
 public:
  bool WriteData(WriteLua& /*writer*/) override {
    // Counted before the answer is given, so a refused write counts too and a WriteData that was
    // not reached can be told from one that said no.
    ++writes;
    return answer;
  }
  bool answer = true;
  int writes = 0;
};

TEST_F(VFXEntryFileTest, SaveAnswersWhatTheKindWritesOrFalseWhenTheFileCannotBeOpened) {
  TempDir dir;
  WrittenEntry entry;
  // The folder does not exist, so the file cannot be opened and Save returns false without asking
  // the kind to write.
  EXPECT_FALSE(entry.Save(dir.File("missing-folder/x.lua")));
  EXPECT_EQ(entry.writes, 0);
  EXPECT_TRUE(entry.Save(dir.File("ok.lua")));
  entry.answer = false;
  EXPECT_FALSE(entry.Save(dir.File("refused.lua")));
  // One write from ok.lua and one from refused.lua; the failed open added none.
  EXPECT_EQ(entry.writes, 2);
}

// An editor that notes the calls it gets.
class NotingEditor : public cutscene::VFXEntryEditor {
 public:
  // The list is borrowed, not owned. It must outlive the editor, since the destructor still writes
  // to it.
  explicit NotingEditor(Lines* calls) : calls_(calls) {}
  ~NotingEditor() override { calls_->push_back("closed"); }
  void Update(float /*dt*/) override {}
  void Render() override {}
  void OnMouseDown(const Vec2& point, int value) override {
    // std::to_string prints a float with six decimals, so x = 0.25 and value 1 are noted as "down
    // 0.250000 1". The y coordinate is left out.
    calls_->push_back("down " + std::to_string(point.x) + " " + std::to_string(value));
  }
  void OnMouseClick(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseUp(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseMove(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseWheel(const Vec2& /*point*/, int /*value*/) override {}
  void OnKeyDown(const input::KeyState& key) override { calls_->push_back("key " + std::to_string(key.code)); }
  void OnKeyRepeat(const input::KeyState& /*key*/) override {}

  // Make is handed nothing but the entry, so the list it passes on has to be static. It outlives a
  // single test, which is why the test clears it before use.
  static inline Lines noted;
  static std::unique_ptr<cutscene::VFXEntryEditor> Make(cutscene::VFXEntry& /*entry*/) {
    return std::make_unique<NotingEditor>(&noted);
  }

 private:
  Lines* calls_;
};

TEST_F(VFXEntryFileTest, TheKindsEditorOpensOnlyThroughAnInstalledMakerAndGetsTheInput) {
  FakeVFXEntry entry(&kind_.log);
  input::KeyState key;
  key.code = 27;
  NotingEditor::noted.clear();

  entry.ToggleEditor();
  EXPECT_FALSE(entry.IsEditing()) << "no maker, no editor";
  // With no editor open the click must vanish. If it were kept or noted, the list checked below
  // would start with 0.5 instead of 0.25.
  entry.OnMouseDown(Vec2(0.5f, 0.5f), 1);

  // The maker is installed under the lower-case key, while the fixture names its kind "SnowVFX".
  cutscene::VFXEntryEditorMakers::Install("snowvfx", &NotingEditor::Make);
  entry.ToggleEditor();
  EXPECT_TRUE(entry.IsEditing());
  entry.OnMouseDown(Vec2(0.25f, 0.5f), 1);
  entry.OnKeyDown(key);
  // The second toggle destroys the editor at once, which puts "closed" in the list. The key sent
  // after it leaves no note.
  entry.ToggleEditor();
  EXPECT_FALSE(entry.IsEditing());
  entry.OnKeyDown(key);
  EXPECT_EQ(NotingEditor::noted, (Lines{"down 0.250000 1", "key 27", "closed"}));

  // The run reset takes the makers out.
  cutscene::ResetCutsceneState();
  // With the makers gone the toggle behaves as it did before the install: it opens nothing.
  entry.ToggleEditor();
  EXPECT_FALSE(entry.IsEditing());
}

}  // namespace
