// Particle cutscenes: the entry's clock, keys, editor forwarding, file and group list; the groups'
// reading, frames, emission, motion and debug drawing; the sphere sources and their factory.
#include "cutscene/particles/particle_cutscene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/random.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_editor.h"
#include "cutscene/vfx_entry_factory.h"
#include "graphics/dd_man.h"
#include "script/scripthelper.h"
#include "tests/support/data_folder.h"
#include "tests/support/key_noting_editor.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/keyboard_manager.h"

namespace {

using cutscene::ParticleCutscene;
using cutscene::ParticleGroup;
using Lines = std::vector<std::string>;

constexpr float kPartTestFrame = 1.0f / 30.0f;

// Empty settings leave the Settings table out altogether, so the entry's own defaults are what a
// test then sees. Lua accepts the trailing commas.
std::string CutsceneFile(const std::string& settings, const std::vector<std::string>& groups) {
  std::string text = "ParticleCutscene = {\n";
  if (!settings.empty()) text += "  Settings = { " + settings + " },\n";
  text += "  Particles = {\n";
  for (const std::string& group : groups) text += "    " + group + ",\n";
  return text + "  },\n}\n";
}

// A group that notes every image it loads.
class LoadNotingGroup : public ParticleGroup {
 public:
  using ParticleGroup::ParticleGroup;
  // The frame is noted before the base class does its work, so each line tells at which frame the
  // load was asked for, as in "b.png@2".
  void SetImage(const std::string& image) override {
    loads.push_back(image + "@" + std::to_string(GetFrame()));
    ParticleGroup::SetImage(image);
  }
  Lines loads;
};


input::KeyState PartKey(int code) {
  input::KeyState key;
  key.code = code;
  key.down = true;
  return key;
}

// Entries read from files the test writes, on a recording 1366 × 768 screen with the
// generator seeded.
class ParticleCutsceneTest : public ::testing::Test {
 protected:
  // Births draw on the shared random generator. A fixed seed gives each test the same particles on
  // every run, whatever ran before it.
  ParticleCutsceneTest() { Random::Instance().Seed(1234); }
  ~ParticleCutsceneTest() override {
    dd::DDMan::Instance().Clear();
    cutscene::ResetCutsceneState();
  }

  std::unique_ptr<ParticleCutscene> Load(const std::string& text) {
    data_.Write("cutscenes/parts.lua", text);
    auto entry = std::make_unique<ParticleCutscene>();
    EXPECT_TRUE(entry->Load("cutscenes/parts.lua"));
    return entry;
  }

  // A lone group read from the Lua table text, owned by the test's own entry.
  template <typename Group = ParticleGroup>
  std::unique_ptr<Group> ReadGroup(const std::string& table) {
    // The Lua state is destroyed before the group is handed back, so the group must not rely on
    // its tables after Read. The group is built on owner_, a fixture member that outlives the
    // groups a test holds.
    data_.Write("group.lua", "Group = " + table);
    luaplus::LuaState* state = script::CreateState(false);
    EXPECT_TRUE(script::DoFile(state, "group.lua"));
    auto group = std::make_unique<Group>(owner_);
    group->Read(script::GetGlobal(state, "Group"));
    script::DestroyState(state);
    return group;
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Members are built in this order and destroyed in reverse, so the screen and the data folder
  // exist for the whole life of owner_.
  RecordingGraphics graphics_{1366, 768};
  DataFolder data_;
  ParticleCutscene owner_;
};

// --- The entry -------------------------------------------------------------------------------

TEST_F(ParticleCutsceneTest, ALoadedEntryIsPausedSoOnlyAForcedTickMovesItsFramesWhileParticlesLive) {
  std::unique_ptr<ParticleCutscene> entry = Load(CutsceneFile("", {"{ Name = 'a', MaxC = 20 }", "{ Name = 'b' }"}));
  ASSERT_EQ(entry->GetGroups().size(), 2u);
  EXPECT_TRUE(entry->paused);
  EXPECT_TRUE(entry->loop) << "the clear leaves looping on when Settings do not say";

  entry->Tick(0.3f, false);
  // Pausing stops the timeline, not the particles: after 0.3 s the frame is still 0 while
  // particles are already alive.
  for (const auto& group : entry->GetGroups()) {
    EXPECT_EQ(group->GetFrame(), 0);
    EXPECT_GT(group->GetLiveCount(), 0) << "emission and motion go on while paused";
  }
  entry->Tick(0.1f, true);
  // A tenth of a second gives frame 2, not 3, because a frame lasts slightly longer than 1/30 s
  // and the count is truncated.
  for (const auto& group : entry->GetGroups()) EXPECT_EQ(group->GetFrame(), 2);

  entry->OnKeyDown(PartKey(ParticleCutscene::kKeySpace));
  EXPECT_FALSE(entry->paused);
  entry->Tick(0.1f, false);
  // Two ticks of 0.1 s give 5, not 2 + 2: the time left over after the first two frames is carried
  // on and completes a third in this tick. The paused 0.3 s is not made up.
  EXPECT_EQ(entry->GetGroups()[0]->GetFrame(), 5);
}

TEST_F(ParticleCutsceneTest, KeysToggleFlagsRewindAndSetTimeTruncatesBelowThirtyFramesASecond) {
  std::unique_ptr<ParticleCutscene> entry = Load(CutsceneFile("Looping = 0", {"{}", "{}"}));
  EXPECT_FALSE(entry->loop);
  entry->SetTime(1.0f);
  // One second falls just short of thirty frames and truncates to 29, while GetTime still returns
  // the full 1.0 it was given.
  for (const auto& group : entry->GetGroups()) EXPECT_EQ(group->GetFrame(), 29);
  EXPECT_FLOAT_EQ(entry->GetTime(), 1.0f);

  entry->OnKeyDown(PartKey(ParticleCutscene::kKeyRestart));
  EXPECT_EQ(entry->GetTime(), 0.0f);
  for (const auto& group : entry->GetGroups()) EXPECT_EQ(group->GetFrame(), 0);

  entry->OnKeyDown(PartKey(ParticleCutscene::kKeyLooping));
  EXPECT_TRUE(entry->loop);
  // Two presses bring the flag back to where a loaded entry starts, which shows that the key
  // toggles and does not merely set.
  entry->OnKeyDown(PartKey(ParticleCutscene::kKeySpace));
  entry->OnKeyDown(PartKey(ParticleCutscene::kKeySpace));
  EXPECT_TRUE(entry->paused);
  entry->OnKeyDown(PartKey(65));
  EXPECT_TRUE(entry->loop);
  EXPECT_TRUE(entry->paused);
}

TEST_F(ParticleCutsceneTest, WithAnEditorOpenFramesMoveOnlyWhenForcedAndKeysGoToTheEditor) {
  // The maker must be in place before ToggleEditor. The static notes are emptied so that the exact
  // list compared below holds this test's calls alone.
  cutscene::VFXEntryEditorMakers::Install(ParticleCutscene::kTypeKey, &KeyNotingEditor::Make);
  KeyNotingEditor::noted.clear();
  std::unique_ptr<ParticleCutscene> entry = Load(CutsceneFile("", {"{}"}));
  entry->paused = false;
  entry->SetTime(0.5f);
  entry->ToggleEditor();
  ASSERT_TRUE(entry->IsEditing());

  entry->Tick(0.1f, false);
  // The entry is not paused, so it is the open editor that holds the frame at 14, where
  // SetTime(0.5) put it. The forced tick then adds two frames, giving 16.
  EXPECT_EQ(entry->GetGroups()[0]->GetFrame(), 14);
  entry->Tick(0.1f, true);
  EXPECT_EQ(entry->GetGroups()[0]->GetFrame(), 16);
  entry->OnKeyDown(PartKey(ParticleCutscene::kKeySpace));
  entry->OnKeyDown(PartKey(ParticleCutscene::kKeyRestart));
  EXPECT_FALSE(entry->paused);
  EXPECT_EQ(entry->GetGroups()[0]->GetFrame(), 16);
  // Both ticks reach the editor, forced or not. Keys 32 and 82 are the space and restart keys,
  // which are passed on without pausing or rewinding the entry.
  EXPECT_EQ(KeyNotingEditor::noted, (Lines{"update", "update", "key 32", "key 82"}));

  entry->ToggleEditor();
  EXPECT_FALSE(entry->IsEditing());
  // Closing the editor rewinds the clock, so the time set before it was opened is not restored.
  EXPECT_EQ(entry->GetTime(), 0.0f);
}

TEST_F(ParticleCutsceneTest, AWrittenFileHoldsTheScreenSizeAndReadsBackToEqualGroups) {
  const std::string first =
      "{ Name = 'sparks', MaxC = 40, Lifespan = { 0.25, 2 }, UniformSize = 1, SquareSize = true, IsAdditive = 1, "
      "Rotating = false, Source = { Type = 'SPHERE' }, Timeline = { { Name = 'Direction', Values = { { Frame = 0, "
      "Value = 10 }, { Frame = 30, Value = 90 } } } } }";
  const std::string second = "{ Name = 'smoke', MaxC = 5, Source = { Type = 'burst_sphere' } }";
  std::unique_ptr<ParticleCutscene> entry = Load(CutsceneFile("Looping = 1, NativeWidth = 800, NativeHeight = 600", {first, second}));
  // The size in the file is kept on loading, but Save writes the size of the current screen, 1366
  // by 768, over it.
  EXPECT_EQ(entry->nativeWidth, 800);
  // This position is set directly, with no key behind it. It survives the save because it is
  // written as a key at frame 0; otherwise the copy would come back at the default place.
  entry->GetGroups()[1]->SetPosition(Vec2(0.7f, 0.25f));
  ASSERT_TRUE(entry->Save("cutscenes/copy.lua"));
  const std::string text = ReadText("cutscenes/copy.lua");
  EXPECT_NE(text.find("NativeWidth = 1366"), std::string::npos) << text;
  EXPECT_NE(text.find("NativeHeight = 768"), std::string::npos) << text;

  auto copy = std::make_unique<ParticleCutscene>();
  ASSERT_TRUE(copy->Load("cutscenes/copy.lua"));
  EXPECT_TRUE(copy->loop);
  ASSERT_EQ(copy->GetGroups().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ParticleGroup& a = *entry->GetGroups()[i];
    ParticleGroup& b = *copy->GetGroups()[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.GetParticleCount(), b.GetParticleCount());
    EXPECT_EQ(a.lifespan, b.lifespan);
    EXPECT_EQ(a.uniformSize, b.uniformSize);
    EXPECT_EQ(a.squareSize, b.squareSize);
    EXPECT_EQ(a.IsAdditive(), b.IsAdditive());
    EXPECT_EQ(a.rotating, b.rotating);
    ASSERT_NE(b.GetSource(), nullptr);
    EXPECT_EQ(a.GetSource()->GetKindName(), b.GetSource()->GetKindName());
    // SetFrame evaluates the tracks into the group's fields, so both groups must be moved before
    // comparing. Frame 15 lies between the direction keys at 0 and 30 and tests the mixing as well
    // as the stored keys.
    for (int frame : {0, 15, 30}) {
      a.SetFrame(frame);
      b.SetFrame(frame);
      EXPECT_FLOAT_EQ(a.direction, b.direction);
      EXPECT_NEAR(a.WorldPosition().x, b.WorldPosition().x, 1e-5f);
      EXPECT_NEAR(a.WorldPosition().y, b.WorldPosition().y, 1e-5f);
    }
  }
  // The kind keeps the spelling it was created with, though lookup ignores case.
  EXPECT_EQ(copy->GetGroups()[0]->GetSource()->GetKindName(), "SPHERE");
  EXPECT_FLOAT_EQ(copy->GetGroups()[1]->WorldPosition().x, 0.7f) << "an unkeyed position is kept as a frame-0 key";
}

TEST_F(ParticleCutsceneTest, GroupAtFindsTheFirstHitGroupAndRemoveGroupTakesOnlyItsOwn) {
  ParticleCutscene entry;
  EXPECT_EQ(entry.GroupAt(Vec2(0.5f, 0.5f)), nullptr);
  ParticleGroup& first = entry.AddGroup();
  ParticleGroup& second = entry.AddGroup();
  ParticleGroup& third = entry.AddGroup();
  first.SetPosition(Vec2(0.1f, 0.1f));
  second.SetPosition(Vec2(0.6f, 0.5f));
  third.SetPosition(Vec2(0.7f, 0.5f));
  first.size = second.size = third.size = Vec2(0.1f, 0.1f);
  // A size of 0.1 by 0.1 reaches about 0.141, so the point 0.65 lies within both the second and
  // the third group, 0.05 from each. The earlier one in the list wins.
  EXPECT_EQ(entry.GroupAt(Vec2(0.65f, 0.5f)), &second);
  EXPECT_EQ(entry.GroupAt(Vec2(0.4f, 0.9f)), nullptr);

  ParticleGroup* foreign = &owner_.AddGroup();
  // Membership is decided by the pointer: a group of another entry is refused and both lists keep
  // their length. After the successful removal below, the reference second must not be used again.
  EXPECT_FALSE(entry.RemoveGroup(foreign));
  EXPECT_EQ(owner_.GetGroups().size(), 1u);
  EXPECT_EQ(entry.GetGroups().size(), 3u);
  EXPECT_TRUE(entry.RemoveGroup(&second));
  ASSERT_EQ(entry.GetGroups().size(), 2u);
  EXPECT_EQ(entry.GetGroups()[0].get(), &first);
  EXPECT_EQ(entry.GetGroups()[1].get(), &third);

  // No source has the kind "cone", so the groups lose the one they had. The point is the exact
  // centre of the third group, which would be a hit if the source were still there.
  first.SetSource("cone");
  third.SetSource("cone");
  EXPECT_EQ(entry.GroupAt(Vec2(0.7f, 0.5f)), nullptr) << "groups without a source are never hit";
}

TEST_F(ParticleCutsceneTest, BoundsUniteTheSourceAreasWithTheXRadiusInScreenHeights) {
  ParticleCutscene entry;
  ParticleGroup& left = entry.AddGroup();
  ParticleGroup& right = entry.AddGroup();
  left.SetPosition(Vec2(0.2f, 0.5f));
  right.SetPosition(Vec2(0.8f, 0.3f));
  Vec2 min;
  Vec2 max;
  entry.GetBounds(&min, &max);
  // The radius 0.2 is a share of the screen height; across the width it becomes 0.2 * 768 / 1366,
  // about 0.112, so that the area is round in pixels. The left group gives min.x and max.y, the
  // right one max.x and min.y.
  const float rx = 0.2f * 768.0f / 1366.0f;
  EXPECT_NEAR(min.x, 0.2f - rx, 1e-5f);
  EXPECT_NEAR(max.x, 0.8f + rx, 1e-5f);
  EXPECT_NEAR(min.y, 0.1f, 1e-5f);
  EXPECT_NEAR(max.y, 0.7f, 1e-5f);
}

TEST_F(ParticleCutsceneTest, BadFilesGiveEmptyEntriesOrDefaultGroups) {
  {
    data_.Write("cutscenes/none.lua", "Other = {}\n");
    ParticleCutscene entry;
    // A file that runs but has no ParticleCutscene table still counts as loaded. The entry is
    // simply empty, and ticking or drawing it must cope with that.
    EXPECT_TRUE(entry.Load("cutscenes/none.lua"));
    EXPECT_TRUE(entry.GetGroups().empty());
    entry.Tick(0.5f, true);
    graphics_.Clear();
    entry.Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty());
  }
  LogCapture log;
  std::unique_ptr<ParticleCutscene> entry =
      Load(CutsceneFile("", {"42", "{ Name = 'neg', MaxC = -5 }", "{ Source = 7, Timeline = { { Name = 'Nope' } } }"}));
  // The bare 42 is not dropped: it becomes a group with default values, so the groups keep the
  // positions their entries have in the file. A Source that is not a table likewise gives the
  // default sphere.
  ASSERT_EQ(entry->GetGroups().size(), 3u);
  const ParticleGroup& plain = *entry->GetGroups()[0];
  EXPECT_EQ(plain.GetParticleCount(), 100);
  EXPECT_TRUE(plain.rotating);
  EXPECT_EQ(entry->GetGroups()[1]->GetParticleCount(), 0);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "neg")) << "a negative MaxC names its group";
  ASSERT_NE(entry->GetGroups()[2]->GetSource(), nullptr);
  EXPECT_EQ(entry->GetGroups()[2]->GetSource()->GetKindName(), "sphere");
}

// --- Groups ----------------------------------------------------------------------------------

TEST_F(ParticleCutsceneTest, AGroupWithoutKeysBearsParticlesWithTheDefaults) {
  std::unique_ptr<ParticleGroup> group = ReadGroup("{}");
  group->SetFrame(0);
  ASSERT_EQ(group->GetSource()->GetKindName(), "sphere");
  group->Update(0.0f);
  EXPECT_EQ(group->GetPosition(), Vec2(0.5f, 0.5f));
  const float rx = 0.2f * 768.0f / 1366.0f;
  for (int round = 0; round < 10; ++round) {
    group->SetPoolSize(100);
    group->Tick(1.0f);
    int born = 0;
    for (int i = 0; i < group->GetParticleCount(); ++i) {
      const vfx::CyclicParticle& p = group->GetParticle(i);
      if (!p.IsAlive()) continue;
      ++born;
      const Vec2 at = p.position;
      // Tick bears particles without moving them, so positions, which are relative to the group,
      // still lie inside the source ellipse. Dividing by the two radii turns it into a unit
      // circle; the small excess over 1 allows for rounding.
      EXPECT_LE((at.x / rx) * (at.x / rx) + (at.y / 0.2f) * (at.y / 0.2f), 1.0001f);
      const float speed = p.velocity.Length();
      // The default speed spreads a fifth to either side of 0.2, from 0.16 to 0.24.
      EXPECT_GE(speed, 0.16f - 1e-5f);
      EXPECT_LE(speed, 0.24f + 1e-5f);
      // Screen y grows downwards, so both components are negated to make straight up zero degrees.
      // The default fan reaches 20 degrees to each side of that.
      const float degreesFromUp = std::atan2(-p.velocity.x, -p.velocity.y) * 180.0f / 3.14159265f;
      EXPECT_LE(std::fabs(degreesFromUp), 20.0f + 1e-3f);
      EXPECT_GE(p.lifeCounter.duration, 0.5f);
      EXPECT_LE(p.lifeCounter.duration, 1.0f);
      EXPECT_EQ(p.sizeFactor, Vec2(1.0f, 1.0f));
    }
    EXPECT_GE(born, 99);
  }
}

TEST_F(ParticleCutsceneTest, AHostilePoolSizeIsHeldToAParticlePoolWithOneLine) {
  const struct {
    const char* maxC;
    int pool;
    int lines;
  } cases[] = {{"2147483647", num::kMaxParticles, 1}, {"1e300", num::kMaxParticles, 1}, {"-5", 0, 1},
               {"65536", num::kMaxParticles, 0}, {"20", 20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxC);
    LogCapture log;
    std::unique_ptr<ParticleGroup> group = ReadGroup(std::string("{ Name = 'sparks', MaxC = ") + c.maxC + " }");
    EXPECT_EQ(group->GetParticleCount(), c.pool);
    // The first count takes in any bad-data line, the second only those naming the group and the
    // field. Expecting the same number for both rules out extra messages. The pool size 65536
    // equals the limit and passes without a line; 1e300 is beyond an int and must be held before
    // it is converted.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), c.lines);
    EXPECT_EQ(log.Count(MSG_BADDATA, "particle group sparks: \"MaxC\""), c.lines);
  }
}

TEST_F(ParticleCutsceneTest, APoolOfAHundredBearsAHundredParticlesASecondAndAnEmptyPoolNone) {
  for (int pool : {100, 0}) {
    SCOPED_TRACE(pool);
    std::unique_ptr<ParticleGroup> group = ReadGroup("{ MaxC = " + std::to_string(pool) + " }");
    group->SetFrame(0);
    int births = 0;
    for (int step = 0; step < 300; ++step) {
      group->Update(0.01f);
      // The first 200 steps, two seconds, let the pool settle, since default lives last at most
      // one second. The remaining 100 steps of 0.01 s make up the one second that is counted.
      if (step < 200) continue;
      for (int i = 0; i < group->GetParticleCount(); ++i) {
        const vfx::CyclicParticle& p = group->GetParticle(i);
        // The age is the duration minus what remains. An age below one step, with 0.0001 to spare
        // for rounding, means a birth in this very step, so a particle is not counted again in the
        // next.
        if (p.IsAlive() && p.lifeCounter.duration - p.lifeCounter.remaining < 0.0101f) ++births;
      }
    }
    if (pool == 0) {
      EXPECT_EQ(births, 0);
    } else {
      EXPECT_GE(births, 99);
      EXPECT_LE(births, 101);
    }
  }
}

TEST_F(ParticleCutsceneTest, AdvanceTimeAppliesOnlyTheLastFrameReachedAndNotAFrameEarly) {
  std::unique_ptr<LoadNotingGroup> group = ReadGroup<LoadNotingGroup>(
      "{ Timeline = { { Name = 'Texture', Values = { { Frame = 1, Value = 'a.png' }, { Frame = 2, Value = 'b.png' }, "
      "{ Frame = 3, Value = 'c.png' } } } } }");
  // Reading the group may load an image too, so the notes are emptied to leave only what
  // AdvanceTime asks for.
  group->loads.clear();
  group->AdvanceTime(0.1f);
  EXPECT_EQ(group->GetFrame(), 2);
  // Advancing by 0.1 s passes frame 1 and stops at 2. The image at 1 is skipped, not loaded and
  // replaced, and the one at 3 is still out of reach.
  EXPECT_EQ(group->loads, (Lines{"b.png@2"}));
}

TEST_F(ParticleCutsceneTest, TheSpriteReloadsOnlyOnTextureKeysAndNotWhenJumpedPast) {
  std::unique_ptr<LoadNotingGroup> group = ReadGroup<LoadNotingGroup>(
      "{ Timeline = { { Name = 'Texture', Values = { { Frame = 0, Value = 'one.png' }, { Frame = 60, Value = 'two.png' } } } } }");
  EXPECT_EQ(group->textureName, "one.png");
  group->loads.clear();
  group->SetFrame(0);
  // Steps of 1/30 s cross at most one frame each, so the group stops on frame 60 exactly and its
  // key is applied. The 75 steps leave room for frames being slightly longer than a step.
  for (int i = 0; i < 75; ++i) group->AdvanceTime(kPartTestFrame);
  EXPECT_EQ(group->loads, (Lines{"one.png@0", "two.png@60"}));

  group->SetFrame(0);
  group->loads.clear();
  // Jumping to 61 passes the key at 60: the name follows the track's value, but no load happens
  // because no key stands on 61. Code that jumps can therefore hold a name whose image was not
  // loaded.
  group->SetFrame(61);
  EXPECT_EQ(group->textureName, "two.png");
  EXPECT_TRUE(group->loads.empty());
}

TEST_F(ParticleCutsceneTest, SizesRotationAndColoursFollowTheFlags) {
  const std::string shrinking =
      "Timeline = { { Name = 'PartSize', Values = { { Frame = 0, Value = { 1, 0 } } } } }";
  struct Case {
    std::string flags;
    float sizeAtDeath;
    bool turning;
  };
  for (const Case& c : {Case{"UniformSize = 1", 1.0f, true}, Case{"", 0.0f, true}, Case{"Rotating = 0", 0.0f, false}}) {
    SCOPED_TRACE(c.flags);
    std::unique_ptr<ParticleGroup> group = ReadGroup("{ MaxC = 50, " + c.flags + (c.flags.empty() ? "" : ", ") + shrinking + " }");
    group->SetFrame(0);
    EXPECT_EQ(group->partSize, Vec2(1.0f, 0.0f));
    EXPECT_EQ(group->ColourAt(0.0f), 0xFFFFFFFFu);
    EXPECT_EQ(group->ColourAt(0.6f), 0xFFFFFFFFu);
    group->Tick(1.0f);
    // The indices are collected now because the updates that follow may bear further particles,
    // and those would still be alive at the check.
    std::vector<int> born;
    for (int i = 0; i < group->GetParticleCount(); ++i) {
      if (group->GetParticle(i).IsAlive()) born.push_back(i);
    }
    ASSERT_FALSE(born.empty());
    group->Update(0.2f);
    // Together the updates cover 1.2 s, more than the longest default life of 1 s. The factor must
    // stop at its value for the end of life and not run on past it, and the last position must
    // still be finite.
    group->Update(1.0f);
    for (int i : born) {
      const vfx::CyclicParticle& p = group->GetParticle(i);
      EXPECT_FALSE(p.IsAlive());
      EXPECT_FLOAT_EQ(p.sizeFactor.x, c.sizeAtDeath);
      EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y));
      if (!c.turning) {
        EXPECT_EQ(p.rotation, 0.0f);
        EXPECT_EQ(p.spin, 0.0f);
      }
    }
  }
}

TEST_F(ParticleCutsceneTest, DebugDrawingShowsTheSourceTheFanAndTheHundredFramePath) {
  std::unique_ptr<ParticleGroup> group = ReadGroup(
      "{ Timeline = { { Name = 'Pos', Values = { { Frame = 0, Value = { -0.2, 0 } }, { Frame = 99, Value = { 0.2, 0 } } } } } }");
  group->SetFrame(0);
  dd::DDMan& debug = dd::DDMan::Instance();
  debug.Clear();
  group->RenderDebug(Vec2(0.0f, 0.0f), 1.0f, ParticleGroup::SourceShape::kShown);
  ASSERT_EQ(debug.GetCircles().size(), 1u);
  EXPECT_EQ(debug.GetCircles()[0].colour, 0xFFFF0000u);
  ASSERT_EQ(debug.GetFans().size(), 1u);
  EXPECT_EQ(debug.GetFans()[0].colour, 0xFFFF0000u);
  EXPECT_EQ(debug.GetFans()[0].fillColour, 0x28FFFFFFu);
  EXPECT_FLOAT_EQ(debug.GetFans()[0].radius, 0.2f);
  int centre = 0;
  int sides = 0;
  for (const dd::Line2D& line : debug.GetLines()) {
    // A comparison adds 0 or 1, so these lines count by colour.
    centre += line.colour == 0xFF00FF00u;
    sides += line.colour == 0xFF009B00u;
  }
  // A path through 100 frames has 99 segments, and each has a line on either side of it, which
  // makes 198.
  EXPECT_EQ(centre, 99);
  EXPECT_EQ(sides, 198);

  debug.Clear();
  group->RenderDebug(Vec2(0.0f, 0.0f), 1.0f, ParticleGroup::SourceShape::kHidden);
  EXPECT_TRUE(debug.GetCircles().empty());
  debug.Clear();
}

TEST_F(ParticleCutsceneTest, EditingTheLifespanRangeSizesThePoolForTheRateAndFlagsTakeEffectAtBirth) {
  std::unique_ptr<ParticleGroup> group = ReadGroup("{}");
  group->SetFrame(0);
  // The bounds are given in the wrong order and get sorted to 0.5 and 2. The pool is the rate
  // times the longest life, 50 * 2 = 100, enough to keep up the rate when particles live longest;
  // that life is also the cycle.
  group->SetLifespanRange(50.0f, Vec2(2.0f, 0.5f));
  EXPECT_EQ(group->lifespan, Vec2(0.5f, 2.0f));
  EXPECT_EQ(group->GetParticleCount(), 100);
  EXPECT_FLOAT_EQ(group->GetCycle(), 2.0f);
  group->partSize = Vec2(0.5f, 3.0f);
  // Both flags must be set before the tick, because a particle takes its size behaviour at birth
  // and would not notice a later change.
  group->SetSquareSize(true);
  group->SetUniformSize(true);
  group->Tick(1.0f);
  group->Update(0.5f);
  int live = 0;
  for (int i = 0; i < group->GetParticleCount(); ++i) {
    const vfx::CyclicParticle& p = group->GetParticle(i);
    if (!p.IsAlive()) continue;
    ++live;
    // With uniform size the factor stays at the birth value 0.5 and does not grow towards 3 over
    // the half second, and square size makes y equal to x.
    EXPECT_EQ(p.sizeFactor, Vec2(0.5f, 0.5f));
    EXPECT_GE(p.lifeCounter.duration, 0.5f);
    EXPECT_LE(p.lifeCounter.duration, 2.0f);
  }
  EXPECT_GT(live, 0);
}

TEST_F(ParticleCutsceneTest, ALifespanRangeOfNoUsablePoolSizeMakesAnEmptyOrBoundedPool) {
  std::unique_ptr<ParticleGroup> group = ReadGroup("{}");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float rate;
    Vec2 range;
    int pool;
  };
  // The pool is rate times longest life, so an infinite life, a zero rate or a negative one gives
  // no usable count and an empty pool. With the NaN dropped it is 50 * 1 = 50, and 1e9 * 2 is held
  // to the limit.
  const Case cases[] = {{50.0f, Vec2(1.0f, inf), 0},
                        // The ordering drops a NaN bound: the finite one is both.
                        {50.0f, Vec2(1.0f, std::numeric_limits<float>::quiet_NaN()), 50},
                        {0.0f, Vec2(1.0f, 2.0f), 0},
                        {-5.0f, Vec2(1.0f, 2.0f), 0},
                        {1e9f, Vec2(1.0f, 2.0f), num::kMaxParticles}};
  for (const Case& c : cases) {
    group->SetLifespanRange(c.rate, c.range);
    EXPECT_EQ(group->GetParticleCount(), c.pool) << c.rate;
    // The cycle has to remain a number even where the pool is empty, since a NaN there would
    // spread into later timing.
    EXPECT_FALSE(std::isnan(group->GetCycle())) << c.rate;
  }
}

// --- Sources ---------------------------------------------------------------------------------

TEST_F(ParticleCutsceneTest, SphereSourcesPlaceOnTheRimOrGatherTowardTheCentre) {
  const float rx = 0.2f * 768.0f / 1366.0f;
  for (const char* kind : {"unit_sphere", "sphere"}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<ParticleGroup> group = ReadGroup(std::string("{ Source = { Type = '") + kind + "' } }");
    group->SetFrame(0);
    float radiusSum = 0.0f;
    int count = 0;
    for (int round = 0; round < 10; ++round) {
      group->SetPoolSize(100);
      group->Tick(1.0f);
      for (int i = 0; i < group->GetParticleCount(); ++i) {
        const vfx::CyclicParticle& p = group->GetParticle(i);
        if (!p.IsAlive()) continue;
        // Dividing by the radii makes r 1 on the rim and 0 at the centre, whatever the screen's
        // shape.
        const float r = std::sqrt((p.position.x / rx) * (p.position.x / rx) + (p.position.y / 0.2f) * (p.position.y / 0.2f));
        if (kind == std::string("unit_sphere")) {
          EXPECT_NEAR(r, 1.0f, 1e-4f);
          // In pixels the rim is a true circle of 0.2 * 768 = 153.6, which confirms that x was
          // scaled by the screen's proportions.
          EXPECT_NEAR(std::hypot(p.position.x * 1366.0f, p.position.y * 768.0f), 153.6f, 0.05f);
        }
        radiusSum += r;
        ++count;
      }
    }
    if (kind == std::string("sphere")) {
      // A radius drawn evenly averages 0.5 and crowds particles towards the centre. Spreading them
      // evenly over the area would average 2/3, well outside the tolerance.
      EXPECT_NEAR(radiusSum / static_cast<float>(count), 0.5f, 0.04f) << "r uniform, not its square root";
    }
  }
}

TEST_F(ParticleCutsceneTest, ABurstSphereSendsParticlesAwayFromTheCentreVertically) {
  std::unique_ptr<ParticleGroup> group = ReadGroup(
      "{ Source = { Type = 'burst_sphere' }, Timeline = { { Name = 'DirRandom', Values = { { Frame = 0, Value = 0 } } } } }");
  group->SetFrame(0);
  // The zero spread comes from a key and is in force only after SetFrame. Without it the
  // velocities would fan out and the exact check for no sideways motion would fail.
  ASSERT_EQ(group->dirRandom, 0.0f);
  group->Tick(1.0f);
  int below = 0;
  int above = 0;
  for (int i = 0; i < group->GetParticleCount(); ++i) {
    const vfx::CyclicParticle& p = group->GetParticle(i);
    if (!p.IsAlive()) continue;
    EXPECT_EQ(p.velocity.x, 0.0f);
    // Positions are relative to the centre and y grows downwards, so equal signs mean motion away
    // from it. The two counters make sure that both halves were really seen.
    EXPECT_EQ(p.velocity.y > 0.0f, p.position.y > 0.0f) << "down below the centre, up above it";
    (p.position.y > 0.0f ? below : above) += 1;
  }
  EXPECT_GT(below, 0);
  EXPECT_GT(above, 0);
}

TEST_F(ParticleCutsceneTest, TheFactoryKeepsKindNamesAndAnUnknownKindLeavesTheGroupBarren) {
  std::vector<std::string> kinds{"before"};
  cutscene::ParticleSourceFactory::Instance().ListKinds(kinds);
  // ListKinds appends to the list it is given, so "before" stays in front. A caller that wants
  // just the kinds must pass an empty list.
  EXPECT_EQ(kinds, (Lines{"before", "sphere", "unit_sphere", "burst_sphere"}));

  LogCapture log;
  std::unique_ptr<ParticleGroup> group = ReadGroup("{ Source = { Type = 'cone' } }");
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "particle_cutscene_group", "unable to create particle cutscene object cone"));
  EXPECT_EQ(group->GetSource(), nullptr);
  group->SetFrame(0);
  // Five seconds of updates are several default lives long, so a group that could bear particles
  // would have some by now. Without a source it stays empty and is not hit even at its own
  // position.
  for (int i = 0; i < 100; ++i) group->Update(0.05f);
  EXPECT_EQ(group->GetLiveCount(), 0);
  EXPECT_FALSE(group->HitTest(group->WorldPosition()));
}

TEST_F(ParticleCutsceneTest, ASphereIsHitWithinTheLengthOfItsSize) {
  std::unique_ptr<ParticleGroup> group = ReadGroup("{}");
  group->SetPosition(Vec2(0.3f, 0.3f));
  group->size = Vec2(0.3f, 0.4f);
  struct Case {
    Vec2 point;
    bool hit;
  };
  // The length of 0.3 by 0.4 is 0.5, and that is the reach along both axes: 0.79 is 0.49 away and
  // hits, 0.81 is 0.51 away and misses, and -0.25 misses at 0.55.
  for (const Case& c : {Case{Vec2(0.3f, 0.3f), true}, Case{Vec2(0.3f, 0.79f), true}, Case{Vec2(0.3f, 0.81f), false},
                        Case{Vec2(0.79f, 0.3f), true}, Case{Vec2(-0.25f, 0.3f), false}}) {
    EXPECT_EQ(group->HitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;
  }
}

}  // namespace
