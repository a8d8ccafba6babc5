// The smoke item: its smoke file and the problems it reports, the start time and the record's
// pre-tick, cross-fades between states with the requests that wait for them, the colour and
// drift a fade hands to the old puffs, and hit tests, drawing and hiding once the smoke is gone.
#include "hom/items/kinds/hom_smoke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

using hom::HOMSmoke;
using hom::HOMSmokeController;
using hom::HOMSmokeGenerator;

// Two valid states and an invalid one. "idle" is white, spawns every 10 s and does not drift;
// "Burst" is half-transparent red drifting by exactly (0.1, 0.2) a second. Every cycle and
// every fade lasts one second.
constexpr const char* kSteamFile = R"(Smoke = {
  DefaultState = "idle",
  States = {
    { Name = "idle", TextureSet = "puff", SetC = 2, RebirthC = 3, XFadeBirthC = 2, GenTime = 10,
      FadeMin = 1, FadeMax = 1, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } },
    { Name = "Burst", TextureSet = "puff", SetC = 2, GenTime = 0.5, FadeMin = 1, FadeMax = 1,
      Color = { 1, 0, 0, 0.5 }, MinSpeed = { 0.1, 0.2 }, MaxSpeed = { 0.1, 0.2 } },
    { Name = "broken", TextureSet = "puff", FadeMin = 5, FadeMax = 4 },
  },
})";

// Compares each channel on its own, so a failure names the one that is off. The tolerance of 1e-4
// leaves room for float rounding in colours blended over several updates.
void ExpectSmokeColour(const Vec4& actual, const Vec4& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

// A screen and room of 1024 × 512 pixels; items are laid out at (256, 128), 256 × 128 pixels:
// (0.25, 0.25), a quarter of the screen on each side. Puff pictures are 64 × 64 pixels.
class HOMSmokeTest : public ::testing::Test {
 protected:
  // Everything an item looks up while loading has to be in place before Make runs: the item table,
  // the room's pixel size, the puff pictures and the smoke file. The UI state is reset first, so
  // nothing left by an earlier test shows through.
  HOMSmokeTest() {
    ui::ResetUIState();
    // Two separate random sources are seeded with fixed values, so each test sees the same
    // sequence in every run.
    Random::Instance().Seed(99);
    CRandSeed(5);
    // Each record differs from "steam" in one property, which lets a test tie a difference in
    // behaviour to that property. The name "loose", used by some tests, is deliberately absent
    // here and stands for an item without a record.
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "steam", IsActive = 1, IsVisible = 1 },
      { Name = "ghost", IsActive = 1, IsVisible = 1, Properties = "ClickThru" },
      { Name = "lasting", IsActive = 1, IsVisible = 1, Properties = "Persistent" },
      { Name = "tick25", IsActive = 1, IsVisible = 1, Properties = "PreTick[0.25]" },
      { Name = "tick10", IsActive = 1, IsVisible = 1, Properties = "PreTick[0.1]" },
      { Name = "tick5", IsActive = 1, IsVisible = 1, Properties = "PreTick[0.05]" },
      { Name = "tickhuge", IsActive = 1, IsVisible = 1, Properties = "PreTick[1000000]" } })");
    // The table is shared by the item class and handed over as a raw pointer; table_ keeps the
    // ownership.
    hom::HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(1024, 512);
    // Two pictures, because both valid states of the steam file ask for SetC = 2 variants of the
    // "puff" set.
    graphics_.AddImage("effects/puff_1.png", 64, 64);
    graphics_.AddImage("effects/puff_2.png", 64, 64);
    data_.Write("effects/steam.lua", kSteamFile);
  }
  ~HOMSmokeTest() override {
    // Runs before the members are destroyed, so the item class lets go of the table while table_
    // still holds it.
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  // An item named after a record (or not), whose image names the smoke file.
  std::unique_ptr<HOMSmoke> Make(const std::string& name, const std::string& file = "steam") {
    // The image is a bare name: "steam" leads to effects/steam.lua. Init already loads the file
    // and starts the default state, so log captures have to be opened before this call.
    auto smoke = std::make_unique<HOMSmoke>(&room_);
    smoke->Init(name, file, 256, 128, 256, 128, 1, "");
    return smoke;
  }
  // A smoke file of one state spawning every 100 s, with the given start time.
  void WriteStartFile(const std::string& name, const std::string& startTime) {
    // The start time is pasted in as Lua source, so a case can pass an expression such as 0/0 as
    // well as a number. With GenTime = 100 the spawn timer doubles as a clock: 100 minus what
    // remains is the time simulated, as long as no puff has been born.
    data_.Write("effects/" + name + ".lua",
                "Smoke = { DefaultState = 'slow', StartTime = " + startTime +
                    ", States = { { Name = 'slow', TextureSet = 'puff', GenTime = 100 } } }");
  }
  // Both helpers dereference the controller unchecked, so they need an item whose smoke is loaded;
  // after Reset the controller is null.
  static HOMSmokeGenerator* Current(const HOMSmoke& smoke) { return smoke.GetController()->GetCurrent(); }
  static HOMSmokeGenerator* Next(const HOMSmoke& smoke) { return smoke.GetController()->GetNext(); }
  // Updates in steps of 0.1 s until the test holds, at most the seconds given; whether it held.
  template <typename Test>
  static bool UpdateUntil(HOMSmoke& smoke, float seconds, Test test) {
    // The test is asked before each step, so a condition that already holds costs no update. The
    // last call after the loop catches a condition met by the final step.
    for (float t = 0.0f; t < seconds; t += 0.1f) {
      if (test()) return true;
      smoke.Update(0.1f);
    }
    return test();
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1024, 512};
  // Takes down a line such as "record steam" when an item's change of visibility is recorded;
  // tests clear it to count the records of one action.
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  BoundedRoom room_;
};

// --- the smoke file ------------------------------------------------------------------------------

TEST_F(HOMSmokeTest, TheValidStatesOfTheFileAreKeptAndEachProblemIsLogged) {
  const std::string states = "States = { { Name = 'a', TextureSet = 'puff' } }";
  const struct {
    const char* file;
    // For "steam" a null text leaves the file written by the fixture in place; for "missing" there
    // really is no file.
    const char* text;  // nullptr: no file at all
    // The complete list for the load, in the order of the checks. A file without a States table
    // has no "valid states", while a table that ends up empty, even because its one state was
    // dropped as in "allbad", does not have "any states".
    std::vector<std::string> messages;
    // Counts the states kept, whether or not one can be shown: "lost" keeps its one state but has
    // no generator, because its default names another.
    size_t stateCount;
    bool shows;
  } cases[] = {
      {"steam", nullptr, {"State info broken contains invalid data!!!"}, 2, true},
      {"missing", nullptr, {"Smoke file effects/missing.lua does not exist!"}, 0, false},
      {"nostates", "Smoke = { DefaultState = 'a' }",
       {"Smoke file effects/nostates.lua does not contain any valid states!!!"}, 0, false},
      {"nodefault", "Smoke = { States = { { Name = 'a', TextureSet = 'puff' } } }",
       {"Smoke file effects/nodefault.lua does not contain any default state!!!"}, 1, false},
      {"empty", "Smoke = { DefaultState = 'a', States = { } }",
       {"Smoke file effects/empty.lua does not have any states!!!"}, 0, false},
      {"allbad", "Smoke = { DefaultState = 'a', States = { { Name = 'a', TextureSet = 'puff', SetC = 0 } } }",
       {"State info a contains invalid data!!!", "Smoke file effects/allbad.lua does not have any states!!!"}, 0,
       false},
      {"lost", "Smoke = { DefaultState = 'b', States = { { Name = 'a', TextureSet = 'puff' } } }",
       {"Smoke file effects/lost.lua default state not found among states!!!"}, 1, false},
      {"notable", "Fog = { }", {"Smoke file effects/notable.lua does not contain any valid states!!!"}, 0, false},
      {"doubled",
       "Smoke = { DefaultState = 'A', States = { { Name = 'a', TextureSet = 'puff' }, "
       "{ Name = 'A', TextureSet = 'other' }, 7, { Name = '', TextureSet = 'puff' } } }",
       {"State info  contains invalid data!!!"}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.text) data_.Write(std::string("effects/") + c.file + ".lua", c.text);
    // One capture per case, opened before the item loads, so messages of earlier cases are not
    // counted.
    LogCapture log;
    auto smoke = Make("steam", c.file);
    // The count together with the search for each message below proves that exactly the expected
    // lines were logged, with no extra one.
    EXPECT_EQ(log.Count(MSG_BADDATA, "Smoke file ") + log.Count(MSG_BADDATA, "State info "),
              static_cast<int>(c.messages.size()));
    for (const std::string& message : c.messages) {
      EXPECT_TRUE(log.HasMessage(MSG_BADDATA, "hom_smoke", message)) << message;
    }
    // A failed load still leaves a controller; what is missing then is its current generator, so
    // code using GetCurrent has to allow for null.
    const HOMSmokeController* controller = smoke->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetStates().Count(), c.stateCount);
    EXPECT_EQ(controller->GetCurrent() != nullptr, c.shows);
    if (!c.shows) {
      // Nothing to draw and nothing to hit, however long it runs.
      for (int i = 0; i < 20; ++i) smoke->Update(0.5f);
      graphics_.Clear();
      smoke->Render(Vec2(), 1.0f);
      EXPECT_TRUE(graphics_.Draws().empty());
      EXPECT_FALSE(smoke->HitTest(Vec2(0.3f, 0.3f)));
    }
  }
  // The first of two states of one name stays.
  auto doubled = Make("steam", "doubled");
  // The two entries "a" and "A" clash because names are compared without regard to case, and their
  // texture sets tell which one survived. The duplicate and the stray 7 are dropped silently; the
  // one message of that file is for the empty name.
  EXPECT_EQ(Current(*doubled)->GetState().TextureSet, "puff");
}

TEST_F(HOMSmokeTest, AStateIsKeptOnlyWithANameATextureSetVariantsAndAnOrderedCycleRange) {
  // A name and a texture set are enough, since the defaults of the other fields already pass. Each
  // case below then spoils a single rule, so its rejection can have no other cause.
  const auto valid = [] {
    hom::HOMSmokeState state;
    state.Name = "s";
    state.TextureSet = "puff";
    return state;
  };
  EXPECT_TRUE(valid().IsValid());
  const struct {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing.
    void (*spoil)(hom::HOMSmokeState&);
  } cases[] = {
      {"no name", [](hom::HOMSmokeState& s) { s.Name.clear(); }},
      {"no texture set", [](hom::HOMSmokeState& s) { s.TextureSet.clear(); }},
      {"no variants", [](hom::HOMSmokeState& s) { s.SetC = 0; }},
      {"no cycle time", [](hom::HOMSmokeState& s) { s.FadeMin = 0.0f; }},
      {"FadeMin 5, FadeMax 4", [](hom::HOMSmokeState& s) {
         s.FadeMin = 5.0f;
         s.FadeMax = 4.0f;
       }},
  };
  for (const auto& c : cases) {
    hom::HOMSmokeState state = valid();
    c.spoil(state);
    EXPECT_FALSE(state.IsValid()) << c.what;
  }
  // The range may shrink to a point: FadeMin = FadeMax = 3 gives a fixed cycle time, and just a
  // minimum above the maximum is refused.
  hom::HOMSmokeState equal = valid();
  equal.FadeMin = equal.FadeMax = 3.0f;
  EXPECT_TRUE(equal.IsValid());
}

// --- start time and pre-tick -----------------------------------------------------------------------

TEST_F(HOMSmokeTest, TheStartTimeRunsWholeTenthsOfASecondAtLoad) {
  // Part steps are cut off: 1.25 s gives 12 steps and 0.05 s none, while a negative time counts as
  // zero. The 0.3 case watches the rounding, as 0.3 / 0.1 in double arithmetic lands just below 3
  // and a bare truncation would run 2 steps.
  const struct {
    const char* startTime;
    int steps;
  } cases[] = {{"1.25", 12}, {"0.3", 3}, {"0.05", 0}, {"0", 0}, {"-2", 0}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startTime);
    const std::string file = "start" + std::to_string(index++);
    WriteStartFile(file, c.startTime);
    // "loose" has no record and so no PreTick that could add steps of its own.
    auto smoke = Make("loose", file);
    // The spawn timer of 100 s shows the time simulated.
    EXPECT_NEAR(Current(*smoke)->GetSpawnTimer().remaining, 100.0f - 0.1f * static_cast<float>(c.steps), 1e-3f);
  }
}

TEST_F(HOMSmokeTest, AHostileStartTimeIsClampedToAFewMinutesWithOneLine) {
  // 1e7 s pre-ran puffs into gigabytes; 1e10 s did not fit the step count's int.
  const struct {
    const char* startTime;
    float read;
    int lines;
  } cases[] = {{"1e7", num::kMaxWarmUpSeconds, 1}, {"1e10", num::kMaxWarmUpSeconds, 1}, {"0/0", 0.0f, 1},
               {"300", 300.0f, 0}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startTime);
    const std::string file = "hostile" + std::to_string(index++);
    WriteStartFile(file, c.startTime);
    LogCapture log;
    auto smoke = Make("loose", file);
    EXPECT_EQ(smoke->GetController()->GetStartTime(), c.read);
    // The total and the count for this file and key must agree, so the one line is about StartTime
    // and nothing else was reported.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), c.lines);
    EXPECT_EQ(log.Count(MSG_BADDATA, "effects/" + file + ".lua: Smoke: \"StartTime\""), c.lines);
    // A puff every 100 s of the pre-run, at most.
    EXPECT_LE(Current(*smoke)->GetPuffs().size(), 3u);
  }
  WriteStartFile("slow", "0");
  LogCapture log;
  // The same limit applies to the record's PreTick. The capture spans both load and first update,
  // so a value reported twice would fail the count.
  auto smoke = Make("tickhuge", "slow");
  smoke->Update(0.0f);
  EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "item tickhuge: \"PreTick\" 1000000 is outside 0 to 300; using 300"));
}

TEST_F(HOMSmokeTest, ThePreTickRunsOnceWhenTheItemFirstUpdatesVisibleAndActiveAfterANewImage) {
  WriteStartFile("slow", "0");
  const struct {
    const char* record;
    // Unlike the start time, a part step is rounded up here: 0.25 s runs 3 steps and 0.05 s still
    // runs 1. A record without the property and an item without a record run none.
    int steps;
  } cases[] = {{"tick25", 3}, {"tick10", 1}, {"tick5", 1}, {"steam", 0}, {"loose", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    auto smoke = Make(c.record, "slow");
    // Asks for the current generator on each call, since an update may replace it.
    const auto spawnTimer = [&] { return Current(*smoke)->GetSpawnTimer().remaining; };
    EXPECT_FLOAT_EQ(spawnTimer(), 100.0f);
    // An update of zero seconds moves no timer by itself, so whatever the spawn timer loses comes
    // from the pre-tick. The second one shows that it is not repeated.
    smoke->Update(0.0f);
    EXPECT_NEAR(spawnTimer(), 100.0f - 0.1f * static_cast<float>(c.steps), 1e-3f);
    smoke->Update(0.0f);
    EXPECT_NEAR(spawnTimer(), 100.0f - 0.1f * static_cast<float>(c.steps), 1e-3f);
  }

  // Hidden or inactive, it waits; the next image asks for it again.
  auto smoke = Make("tick25", "slow");
  const auto spawnTimer = [&] { return Current(*smoke)->GetSpawnTimer().remaining; };
  // Hidden and inactive are tried one after the other, each with the other condition met, so
  // either alone must hold the pre-tick back without using it up.
  smoke->SetVisible(false);
  smoke->Update(0.0f);
  smoke->SetVisible(true);
  smoke->SetActive(false);
  smoke->Update(0.0f);
  EXPECT_FLOAT_EQ(spawnTimer(), 100.0f);
  smoke->SetActive(true);
  smoke->Update(0.0f);
  EXPECT_NEAR(spawnTimer(), 99.7f, 1e-3f);
  // On a loaded item the image names a state, not a file; here both are called "slow". The new
  // pre-tick of 3 steps births a puff in the first, which sets the timer to 100, and the other two
  // take off 0.2.
  smoke->SetImage("slow");
  // The pointer is taken before the update because the generator may move from next to current
  // during it.
  HOMSmokeGenerator* fresh = Next(*smoke);
  ASSERT_NE(fresh, nullptr);
  smoke->Update(0.0f);
  // The fresh generator started at 0: its first puff came with the first step.
  EXPECT_NEAR(fresh->GetSpawnTimer().remaining, 100.0f - 0.2f, 1e-3f);
  EXPECT_EQ(fresh->GetPuffs().size(), 1u);
}

// --- cross-fades ---------------------------------------------------------------------------------

TEST_F(HOMSmokeTest, RequestingTheShownStateCrossFadesToAFreshGeneratorOfIt) {
  auto smoke = Make("steam");
  HOMSmokeGenerator* shown = Current(*smoke);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetState().Name, "idle");
  // The upper-case name finds "idle", and asking for the state already on show is not treated as a
  // no-op.
  smoke->SetImage("IDLE");
  ASSERT_NE(Next(*smoke), nullptr);
  EXPECT_NE(Next(*smoke), shown);
  EXPECT_EQ(Next(*smoke)->GetState().Name, "idle");
  EXPECT_TRUE(shown->IsFadingOut());
  EXPECT_FALSE(Next(*smoke)->IsFadingOut());
}

TEST_F(HOMSmokeTest, OnlyTheLastRequestOfACrossFadeIsAppliedWhenItEnds) {
  auto smoke = Make("steam");
  // Just past GenTime = 10, so exactly one puff exists. Without a living puff the old generator
  // would have nothing to fade, and the requests below would not have to wait.
  smoke->Update(10.05f);
  HOMSmokeGenerator* idle = Current(*smoke);
  ASSERT_EQ(idle->GetPuffs().size(), 1u);
  smoke->SetImage("burst");
  HOMSmokeGenerator* burst = Next(*smoke);
  ASSERT_NE(burst, nullptr);
  smoke->Update(0.1f);
  // Requests made during a fade go into a single slot: "idle" is overwritten by "Burst", and
  // neither touches the two generators at work.
  smoke->SetImage("idle");
  smoke->SetImage("Burst");
  EXPECT_TRUE(smoke->GetController()->HasPendingState());
  EXPECT_EQ(smoke->GetController()->GetPendingState(), "Burst");
  EXPECT_EQ(Current(*smoke), idle);
  EXPECT_EQ(Next(*smoke), burst);

  // The old puff spends its last image and fades it out: two cycles of a second.
  ASSERT_TRUE(UpdateUntil(*smoke, 3.0f, [&] { return Current(*smoke) != idle; }));
  EXPECT_EQ(Current(*smoke), burst);
  EXPECT_FALSE(smoke->GetController()->HasPendingState());
  // The waiting request starts a second fade although "Burst" is already showing: burst itself now
  // fades out in favour of a new generator of the same state.
  ASSERT_NE(Next(*smoke), nullptr);
  EXPECT_EQ(Next(*smoke)->GetState().Name, "Burst");
  EXPECT_TRUE(burst->IsFadingOut());
}

TEST_F(HOMSmokeTest, FadingOutTheOldPuffsTakeTheNewStatesColourAndDrift) {
  const struct {
    const char* request;
    // Half of the way from white (1, 1, 1, 1): towards Burst's (1, 0, 0, 0.5) that is (1, 0.5,
    // 0.5, 0.75). An unknown state has no colour to offer, so the puffs head for (0, 0, 0, 0) and
    // reach 0.5 in each channel.
    Vec4 halfway;  // the old puffs' colour half-way through the fade
  } cases[] = {{"Burst", Vec4(1.0f, 0.5f, 0.5f, 0.75f)}, {"nowhere", Vec4(0.5f, 0.5f, 0.5f, 0.5f)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    LogCapture log;
    auto smoke = Make("steam");
    // Two long updates give two puffs, enough to show that a fade reaches more than the first one.
    smoke->Update(10.05f);
    smoke->Update(10.05f);
    HOMSmokeGenerator* idle = Current(*smoke);
    ASSERT_EQ(idle->GetPuffs().size(), 2u);
    smoke->SetImage(c.request);
    EXPECT_TRUE(idle->IsFadingOut());
    // While fading out, the limit equals idle's XFadeBirthC = 2 instead of its RebirthC = 3, which
    // leaves each of these puffs one more image.
    EXPECT_EQ(idle->GetImagesPerPuff(), 2);
    for (const auto& puff : idle->GetPuffs()) EXPECT_EQ(puff->GetImagesLeft(), 1);
    smoke->Update(0.5f);
    for (const auto& puff : idle->GetPuffs()) ExpectSmokeColour(puff->GetColour(), c.halfway);
    const bool toBurst = Next(*smoke) != nullptr;
    EXPECT_EQ(toBurst, c.request == std::string("Burst"));
    if (toBurst) {
      // Compared exactly, half-way through the fade: the drift is taken over at once, whereas the
      // colour is blended.
      for (const auto& puff : idle->GetPuffs()) EXPECT_EQ(puff->GetDrift(), Vec2(0.1f, 0.2f));
    }
    // Past its end the fade leaves the colour where it was.
    smoke->Update(0.45f);
    const Vec4 late = idle->GetPuffs().front()->GetColour();
    smoke->Update(0.1f);
    // The order of the conditions matters: idle is dereferenced after it has been found to be
    // still the current generator.
    if (idle == Current(*smoke) && idle->HasPuffs()) ExpectSmokeColour(idle->GetPuffs().front()->GetColour(), late);
    // An unknown state is no data fault.
    EXPECT_EQ(log.Count(MSG_BADDATA, "nowhere"), 0);
  }
}

// --- hits, drawing and hiding ----------------------------------------------------------------------

TEST_F(HOMSmokeTest, DyingSmokeCanBeHitUntilItIsGoneThenTheItemHidesUntilANewState) {
  auto smoke = Make("steam");
  smoke->Update(10.05f);
  // Lies in the item's area and also in an undrifted puff at its corner, which covers 0.25 to
  // 0.3125 across and 0.25 to 0.375 down.
  const Vec2 inside(0.3f, 0.3f);
  EXPECT_TRUE(smoke->HitTest(inside));
  // A name the file lacks is the way to put smoke out: no next generator is made and the old puffs
  // fade away.
  smoke->SetImage("nowhere");
  smoke->Update(0.1f);
  EXPECT_TRUE(smoke->HitTest(inside));
  graphics_.Clear();
  smoke->Render(Vec2(), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
  // Drops what was recorded so far, so the check below sees the hiding alone.
  store_.lines.clear();
  // The current generator stays in place when its last puff dies, which is why it can still be
  // asked for puffs here.
  ASSERT_TRUE(UpdateUntil(*smoke, 3.0f, [&] { return !Current(*smoke)->HasPuffs(); }));
  EXPECT_FALSE(smoke->HitTest(inside));
  // Hits end as soon as the puffs are gone, but hiding takes one more update. It is recorded
  // exactly once.
  smoke->Update(0.1f);
  EXPECT_FALSE(smoke->IsVisibleFlagSet());
  EXPECT_EQ(store_.lines, std::vector<std::string>{"record steam"});

  // A new state shows it again, recorded, and it smokes and can be hit.
  store_.lines.clear();
  // Shows the item at once, without waiting for an update or a first puff.
  smoke->SetImage("Burst");
  EXPECT_TRUE(smoke->IsVisibleFlagSet());
  EXPECT_EQ(store_.lines, std::vector<std::string>{"record steam"});
  smoke->Update(0.1f);
  // Burst spawns every 0.5 s, so a second is ample for its first puff.
  ASSERT_TRUE(UpdateUntil(*smoke, 1.0f, [&] { return Current(*smoke)->HasPuffs(); }));
  EXPECT_EQ(Current(*smoke)->GetState().Name, "Burst");
  EXPECT_TRUE(smoke->IsVisibleFlagSet());
  EXPECT_TRUE(smoke->HitTest(inside));
}

TEST_F(HOMSmokeTest, APersistentItemStaysVisibleAfterItsSmokeDiedOnlyWhileActive) {
  const struct {
    const char* record;
    bool active;
    // Staying visible takes both the Persistent property and an active item; each of the last two
    // rows lacks one of them.
    bool staysVisible;
  } cases[] = {{"lasting", true, true}, {"lasting", false, false}, {"steam", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + (c.active ? " active" : " inactive"));
    auto smoke = Make(c.record);
    EXPECT_EQ(smoke->IsPersistent(), std::string(c.record) == "lasting");
    smoke->Update(10.05f);
    // Made inactive before the smoke is put out, so the row also shows that fading goes on while
    // the item is inactive.
    smoke->SetActive(c.active);
    smoke->SetImage("nowhere");
    ASSERT_TRUE(UpdateUntil(*smoke, 3.0f, [&] { return !Current(*smoke)->HasPuffs(); }));
    smoke->Update(0.1f);
    EXPECT_EQ(smoke->IsVisibleFlagSet(), c.staysVisible);
    // Remaining visible does not make an item without puffs a target.
    EXPECT_FALSE(smoke->HitTest(Vec2(0.3f, 0.3f)));
  }
}

TEST_F(HOMSmokeTest, AClickThroughItemIsNeverHit) {
  auto ghost = Make("ghost");
  // A second item with the same smoke and no ClickThru serves as the control: it is hit at the
  // same point.
  auto steam = Make("steam");
  EXPECT_TRUE(ghost->IsClickThrough());
  for (int i = 0; i < 3; ++i) {
    ghost->Update(5.0f);
    steam->Update(5.0f);
  }
  // Confirms after 15 s that the ghost does have puffs, so the miss below is due to click-through
  // and not to missing smoke.
  ASSERT_TRUE(ghost->GetController()->GetCurrent()->HasPuffs());
  EXPECT_TRUE(steam->HitTest(Vec2(0.3f, 0.3f)));
  EXPECT_FALSE(ghost->HitTest(Vec2(0.3f, 0.3f)));
}

TEST_F(HOMSmokeTest, PuffsAreDrawnWithTheItemsAlphaAtTheirExactPlace) {
  auto smoke = Make("steam");
  smoke->Update(10.05f);
  smoke->Update(0.3f);
  const auto& puff = Current(*smoke)->GetPuffs().front();
  // 0.3 s into its second one-second cycle: the second image fades in over the first.
  ASSERT_NEAR(puff->GetCycleTimer().GetProgress(), 0.3f, 1e-3f);
  const struct {
    float alpha;
    // The alpha byte of each picture: 0.3 × 255 = 76.5 fading in and 0.7 × 255 = 178.5 fading out,
    // both halved at an item alpha of 0.5. The tolerance of 1 absorbs the rounding.
    int fadingIn, fadingOut;
  } cases[] = {{1.0f, 76, 178}, {0.5f, 38, 89}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alpha);
    // Takes effect at the next Render without an update in between, so the puff's progress is the
    // same in both cases.
    smoke->SetAlpha(c.alpha);
    graphics_.Clear();
    smoke->Render(Vec2(0.125f, 0.0f), 2.0f);
    ASSERT_EQ(graphics_.Draws().size(), 2u);
    // The picture fading in is drawn first, and alpha sits in the top byte of the vertex colour.
    EXPECT_NEAR(static_cast<int>(graphics_.Draws()[0].vertices.front().colour >> 24), c.fadingIn, 1);
    EXPECT_NEAR(static_cast<int>(graphics_.Draws()[1].vertices.front().colour >> 24), c.fadingOut, 1);
    // Born at the item's corner (0.25, 0.25) without drift or turn, not raised: seen from
    // (0.125, 0) at scale 2 it lies at (0.25, 0.5) of the screen, 0.125 wide.
    for (const auto& draw : graphics_.Draws()) {
      // Takes the bounds from the vertices themselves, so the check does not depend on their
      // order.
      float left = 1e9f, top = 1e9f, right = -1e9f;
      for (const ScreenVertex& v : draw.vertices) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
      }
      // In pixels: (0.25 - 0.125) × 2 × 1024 = 256 across, 0.25 × 2 × 512 = 256 down, and a
      // 64-pixel picture at scale 2 is 128 wide.
      EXPECT_NEAR(left, 256.0f, 0.01f);
      EXPECT_NEAR(top, 256.0f, 0.01f);
      EXPECT_NEAR(right - left, 128.0f, 0.01f);
    }
  }
}

TEST_F(HOMSmokeTest, ResetDropsTheSmokeAndTheNextImageLoadsTheFileAgain) {
  auto smoke = Make("lasting");
  smoke->Update(10.05f);
  smoke->Reset();
  EXPECT_EQ(smoke->GetController(), nullptr);
  EXPECT_EQ(smoke->GetEffectObject(), nullptr);
  // The property read from the record is dropped along with the smoke.
  EXPECT_FALSE(smoke->IsPersistent());
  // Without smoke it keeps its visibility, draws nothing and is not hit.
  smoke->Update(0.1f);
  EXPECT_TRUE(smoke->IsVisibleFlagSet());
  EXPECT_FALSE(smoke->HitTest(Vec2(0.3f, 0.3f)));
  // With the controller gone, the image is taken as a file name again, not as a state, and the
  // default state starts over.
  smoke->SetImage("steam");
  ASSERT_NE(smoke->GetController(), nullptr);
  EXPECT_EQ(smoke->GetEffectObject(), smoke->GetController());
  EXPECT_EQ(Current(*smoke)->GetState().Name, "idle");
}

TEST_F(HOMSmokeTest, TheFactoryMakesSmokeItemsAndLightLoadingSkipsTheFile) {
  hom::HOMItemFactory factory;
  hom::RegisterSmokeItemKind(factory);
  hom::ItemDescriptor descriptor;
  // The text carries the name, the kind and the kind's parameter; the factory picks the class by
  // the kind and leaves the rest in the descriptor for Init.
  std::unique_ptr<hom::HOMItem> item = factory.CreateItem("steam[smoke:steam]", &room_, &descriptor);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetTypeName(), "smoke");
  // No effects/other.lua exists, so the two states found below must come from the file named in
  // the parameters, which takes precedence over the image.
  item->Init(descriptor.name, "other", 256, 128, 256, 128, 1, descriptor.params);
  // The cast is not checked at run time; it rests on the type name compared above.
  auto* smoke = static_cast<HOMSmoke*>(item.get());
  ASSERT_NE(smoke->GetController(), nullptr);
  EXPECT_EQ(smoke->GetController()->GetStates().Count(), 2u);

  // Light loading lasts as long as this object lives, so it is opened after the factory's item has
  // loaded its file in full.
  hom::LightLoading::Scope light;
  auto skipped = Make("steam");
  EXPECT_EQ(skipped->GetController(), nullptr);
}

}  // namespace
