// The lightning item: its file with the corrected bounds, the pauses and bursts between strikes,
// the flash item (made ready unrecorded, lit while bolts show, dark for a frame at each
// re-strike, dark once the item hides), the actions and sound of each strike, and drawing with
// the item's displacement.
#include "hom/items/kinds/hom_item_lightning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMItemLightning;
using hom::HOMLightningController;

// Shorter than the pauses of 0.05 to 0.1 s in kStormFile, which therefore last about 5 to 10
// updates. This leaves room to see the time between strikes.
constexpr float kLightningStep = 0.01f;

// Two bolts (and an entry that is not one), a flash item, a probe action and the sound "bell"
// at every strike; a pause of 0.05 to 0.1 s and bursts of one strike.
constexpr const char* kStormFile = R"(Lightning = {
  Image = "effects/bolt.png",
  MinInterval = 0.05, MaxInterval = 0.1,
  FlashLayer = "flash",
  TriggerEvent = "PROBE_NOW[struck]",
  TriggerSound = "bell",
  Bolts = { { From = { 0.1, 0.1 }, To = { 0.3, 0.6 } }, 7, { From = { 0.5, 0.1 }, To = { 0.6, 0.7 } } },
})";

// A file with the bolt of kStormFile and the extra keys given.
std::string BoltFile(const std::string& keys) {
  // With no extra keys the text ends in a comma before the closing brace, which Lua accepts.
  return "Lightning = { Bolts = { { From = { 0.1, 0.1 }, To = { 0.3, 0.6 } } }, " + keys + " }";
}

// The common world of the lightning tests: a 1366 × 768 screen with the bolt pictures, a room
// holding the item "flash", a recording item store, the probe actions and seeded random sources.
// The folder is the derived fixture's.
class LightningWorld {
 protected:
  // Journal, registries and effect state are shared by the whole program, so they are emptied
  // before a test as well as after it. Seeding both random sources makes pauses and bolts repeat
  // from run to run.
  LightningWorld() {
    vfx::ResetVfxState();
    Random::Instance().Seed(31);
    CRandSeed(32);
    ProbeJournal().clear();
    graphics_.AddImage("effects/bolt.png", 64, 16);
    graphics_.AddImage("effects/lightning.png", 64, 16);
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  ~LightningWorld() {
    // The items are destroyed with their room before the registries and the action factory are
    // reset.
    room_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    vfx::ResetVfxState();
  }

  // Covers the whole 1366 × 768 screen under the name that FlashLayer gives in the files. A test
  // that leaves this call out runs with a flash that cannot be found.
  FakeItem* AddFlash() {
    auto item = std::make_unique<FakeItem>(room_.get());
    item->Init("flash", "", 0, 0, 1366, 768, 9, "");
    FakeItem* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }
  // The file is passed as the image, without folder or extension: "storm" loads effects/storm.lua.
  // The params stay empty.
  HOMItemLightning* AddLightning(const std::string& file) {
    auto item = std::make_unique<HOMItemLightning>(room_.get());
    item->Init("storm", file, 100, 50, 200, 100, 5, "");
    HOMItemLightning* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }
  // Updates until the test holds, at most the seconds given; whether it held.
  template <typename Test>
  static bool UpdateUntil(hom::HOMItem& item, float seconds, Test test) {
    // Tests before each update, so it stops in the very state where the condition first holds. The
    // test after the loop covers the last update.
    for (float t = 0.0f; t < seconds; t += kLightningStep) {
      if (test()) return true;
      item.Update(kLightningStep);
    }
    return test();
  }
  // Taking the probes empties the list, so the result counts the strikes since the previous call.
  static size_t Struck() { return TakeExecutedProbes().size(); }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1366, 768};
  RecordingItemStore store_;
  std::unique_ptr<hom::HOMRoom> room_;
};

class LightningItemTest : public ::testing::Test, protected LightningWorld {
 protected:
  LightningItemTest() {
    data_.Write("effects/storm.lua", kStormFile);
    // The records make "storm" active and visible from Init on, while "flash" starts invisible.
    table_ = data_.Read<hom::ItemData>(R"({ { Name = "storm", IsActive = 1, IsVisible = 1 },
                                            { Name = "flash", IsActive = 1, IsVisible = 0 } })");
    hom::HOMItem::UseItemTable(table_.get());
  }

  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
};

// --- the file ------------------------------------------------------------------------------------

TEST_F(LightningItemTest, TheFileSetsTheLightningAndTheBoundsAreCorrected) {
  // The lower interval is at least 0.01 and the upper one, when not above it, becomes lower +
  // 0.01: 0 and 0 give 0.01 and 0.02, 3 and 2 give 3 and 3.01. The lower strike count is at least
  // 1 and the upper one at least the lower: 3 and 2 give 3 and 3. The first row shows the
  // defaults.
  const struct {
    const char* keys;
    float minInterval, maxInterval;
    int minStrikes, maxStrikes;
  } cases[] = {
      {"", 1.0f, 10.0f, 1, 1},
      {"MinInterval = 0, MaxInterval = 0", 0.01f, 0.02f, 1, 1},
      {"MinInterval = 3, MaxInterval = 2", 3.0f, 3.01f, 1, 1},
      {"MinTrigger = 0, MaxTrigger = -2", 1.0f, 10.0f, 1, 1},
      {"MinTrigger = 3, MaxTrigger = 2", 1.0f, 10.0f, 3, 3},
      {"MinTrigger = 2, MaxTrigger = 4", 1.0f, 10.0f, 2, 4},
  };
  for (const auto& c : cases) {
    data_.Write("effects/bounds.lua", BoltFile(c.keys));
    HOMItemLightning* item = AddLightning("bounds");
    const HOMLightningController* controller = item->GetController();
    ASSERT_NE(controller->GetLightning(), nullptr) << c.keys;
    EXPECT_FLOAT_EQ(controller->GetMinInterval(), c.minInterval) << c.keys;
    EXPECT_FLOAT_EQ(controller->GetMaxInterval(), c.maxInterval) << c.keys;
    EXPECT_EQ(controller->GetMinStrikes(), c.minStrikes) << c.keys;
    EXPECT_EQ(controller->GetMaxStrikes(), c.maxStrikes) << c.keys;
    const math::Counter& pause = controller->GetIntervalTimer();
    // The first pause is drawn at load from the corrected bounds and has not started to run down,
    // so a new item never strikes at once.
    EXPECT_GE(pause.duration, c.minInterval) << c.keys;
    EXPECT_LE(pause.duration, c.maxInterval) << c.keys;
    EXPECT_EQ(pause.remaining, pause.duration) << c.keys;
  }

  data_.Write("effects/tuned.lua", BoltFile("Jitter = 0.2, JitterReduction = 0.5, Recursions = 2, BranchProb = 7, "
                                            "BranchDeviation = 0.4, BranchAlpha = 0.6, BranchLength = 0.7, "
                                            "Duration = 0.3, RepeatC = 2, RayWidth = 3, Color = { 1, 0, 0, 0.5 }"));
  // The file's keys and the fields have different names, for instance Jitter sets mainAmplitude
  // and RepeatC sets strikes. Giving the numeric keys distinct values exposes most mix-ups between
  // them.
  const vfx::Lightning* tuned = AddLightning("tuned")->GetController()->GetLightning();
  EXPECT_FLOAT_EQ(tuned->mainAmplitude, 0.2f);
  EXPECT_FLOAT_EQ(tuned->amplitudeDecay, 0.5f);
  EXPECT_EQ(tuned->recursions, 2);
  EXPECT_EQ(tuned->branchChance, 7);
  EXPECT_FLOAT_EQ(tuned->branchSpread, 0.4f);
  EXPECT_FLOAT_EQ(tuned->branchIntensity, 0.6f);
  EXPECT_FLOAT_EQ(tuned->branchLength, 0.7f);
  EXPECT_FLOAT_EQ(tuned->strikeTime, 0.3f);
  EXPECT_EQ(tuned->strikes, 2);
  EXPECT_FLOAT_EQ(tuned->width, 3.0f);
  // The fourth number of Color lands in w.
  EXPECT_FLOAT_EQ(tuned->colour.w, 0.5f);
  EXPECT_FALSE(tuned->sprite.HasImage()) << "no \"Image\": no picture";

  const HOMLightningController* storm = AddLightning("storm")->GetController();
  ASSERT_EQ(storm->GetBolts().size(), 2u) << "the entry that is not a table is skipped";
  // Index 1 is the third entry of the file: the skipped 7 leaves no gap in the list.
  EXPECT_FLOAT_EQ(storm->GetBolts()[1].to.y, 0.7f);
  EXPECT_EQ(storm->GetLightning()->sprite.GetFileName(), "effects/bolt.png");
}

TEST_F(LightningItemTest, PausesOfNoLengthLastAHundredthToTwoHundredthsOfASecond) {
  // Short strikes leave time for many pauses within the two seconds that the loop covers.
  data_.Write("effects/quick.lua", BoltFile("MinInterval = 0, MaxInterval = 0, Duration = 0.02, RepeatC = 1"));
  HOMItemLightning* item = AddLightning("quick");
  const HOMLightningController* controller = item->GetController();
  std::set<float> pauses;
  for (int step = 0; step < 2000; ++step) {
    // A copy, because the update changes the counter in place; a reference would compare the new
    // state with itself.
    const math::Counter before = controller->GetIntervalTimer();
    item->Update(0.001f);
    const math::Counter& after = controller->GetIntervalTimer();
    // A full counter that was not at this value before the update marks a newly drawn pause. The
    // set keeps distinct lengths, so at least five entries show that the length varies and does
    // not stay at one bound.
    if (after.remaining == after.duration && before.remaining != after.remaining) pauses.insert(after.duration);
  }
  ASSERT_GE(pauses.size(), 5u);
  EXPECT_GE(*pauses.begin(), 0.01f);
  EXPECT_LE(*pauses.rbegin(), 0.02f);
}

TEST_F(LightningItemTest, BurstsTakeTwoToFourStrikesEachFollowedByAFreshPause) {
  data_.Write("effects/burst.lua",
              BoltFile("MinInterval = 0.05, MaxInterval = 0.1, MinTrigger = 2, MaxTrigger = 4, "
                       "TriggerEvent = 'PROBE_NOW[struck]', Duration = 0.02, RepeatC = 1"));
  HOMItemLightning* item = AddLightning("burst");
  const HOMLightningController* controller = item->GetController();
  std::vector<int> bursts;
  int strikes = 0;
  // Throws away anything left from before the loop, so that counting starts at zero.
  Struck();
  // The step limit, 200 s of item time, ends the test should the strikes ever stop; the 40 bursts
  // normally come first.
  for (int step = 0; step < 20000 && bursts.size() < 40; ++step) {
    item->Update(kLightningStep);
    const size_t now = Struck();
    ASSERT_LE(now, 1u) << "one strike an update at most";
    if (now == 0) continue;
    ++strikes;
    // Strikes left means that the burst is still going on. When none are left, this strike closed
    // the burst and its length is noted.
    if (controller->GetStrikesLeft() > 0) continue;
    bursts.push_back(strikes);
    strikes = 0;
    const math::Counter& pause = controller->GetIntervalTimer();
    // The new pause is drawn in the same update as the last strike and has lost no time yet.
    EXPECT_EQ(pause.remaining, pause.duration);
    EXPECT_GE(pause.duration, 0.05f);
    EXPECT_LE(pause.duration, 0.1f);
  }
  ASSERT_EQ(bursts.size(), 40u);
  // Comparing sets checks both directions: no burst was shorter than 2 or longer than 4, and each
  // of the three lengths occurred.
  EXPECT_EQ(std::set<int>(bursts.begin(), bursts.end()), (std::set<int>{2, 3, 4}));
}

TEST_F(LightningItemTest, WithoutBoltsOrFileNothingEverStrikesOrFlashes) {
  FakeItem* flash = AddFlash();
  // The pause bounds become 0.01 and 0.02 s, so the 3 s below hold many pause ends at which a
  // strike could come.
  data_.Write("effects/still.lua", "Lightning = { MinInterval = 0, MaxInterval = 0, FlashLayer = 'flash', "
                                   "TriggerEvent = 'PROBE_NOW[struck]' }");
  HOMItemLightning* still = AddLightning("still");
  HOMItemLightning* missing = AddLightning("missing");
  // A missing file still leaves a controller, but one without lightning; the updates and the draw
  // below must cope with that null.
  EXPECT_EQ(missing->GetController()->GetLightning(), nullptr);
  for (int step = 0; step < 300; ++step) {
    still->Update(kLightningStep);
    missing->Update(kLightningStep);
    ASSERT_FALSE(flash->IsVisible()) << step;
  }
  // The flash is looked up even though there are no bolts, and yet it stayed dark.
  EXPECT_EQ(still->GetController()->GetFlashItem(), flash) << "the flash was made ready";
  EXPECT_EQ(Struck(), 0u);
  EXPECT_TRUE(still->GetController()->GetLightning()->GetBolts().empty());
  missing->Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

// --- the flash -----------------------------------------------------------------------------------

TEST_F(LightningItemTest, TheFlashIsMadeReadyUnrecordedAndLightsWhileBoltsShow) {
  FakeItem* flash = AddFlash();
  HOMItemLightning* item = AddLightning("storm");
  // Adding the items may have written records; clearing them leaves the lines that come from
  // preparing and lighting the flash.
  store_.lines.clear();
  item->Update(0.0f);
  EXPECT_EQ(item->GetController()->GetFlashItem(), nullptr) << "looked up only with time passing";
  item->Update(kLightningStep);
  ASSERT_EQ(item->GetController()->GetFlashItem(), flash);
  // The table made the flash active and invisible. Preparing it reverses both: it takes no part as
  // an active item, and its visible flag is on, yet IsVisible stays false, so the flag alone does
  // not light it.
  EXPECT_FALSE(flash->IsActive());
  EXPECT_TRUE(flash->IsVisibleFlagSet());
  EXPECT_FALSE(flash->IsVisible()) << "dark until a bolt shows";

  // A reference to the live lightning, so the loops below see the bolts come and go.
  const vfx::Lightning& lightning = *item->GetController()->GetLightning();
  ASSERT_TRUE(UpdateUntil(*item, 1.0f, [&] { return !lightning.GetBolts().empty(); }));
  std::vector<bool> lit;
  while (!lightning.GetBolts().empty()) {
    item->Update(kLightningStep);
    // Noted after each update, the one in which the bolts vanish included.
    lit.push_back(flash->IsVisible());
  }
  ASSERT_GT(lit.size(), 20u);
  // The flash follows the bolts one update late: the last value in the list must still be lit, as
  // the check below accepts no dark frame at the end, and this extra update puts it out.
  item->Update(kLightningStep);
  EXPECT_FALSE(flash->IsVisible()) << "dark once the bolts are gone";
  int darkFrames = 0;
  for (size_t i = 0; i < lit.size(); ++i) {
    if (lit[i]) continue;
    ++darkFrames;
    // The next entry must exist and be lit, so two dark frames in a row fail here.
    ASSERT_TRUE(i + 1 < lit.size() && lit[i + 1]) << "dark for one frame only, at " << i;
  }
  // kStormFile sets no RepeatC, so this number rests on the default count of strikes.
  EXPECT_EQ(darkFrames, 3) << "at each strike of the first bolt";
  // Changes to the flash are passing effects and must not be recorded as the item's state.
  for (const std::string& line : store_.lines) EXPECT_NE(line, "record flash");
}

TEST_F(LightningItemTest, HidingTheItemDarkensItsFlashAtOnceAndANewImageForgetsIt) {
  FakeItem* flash = AddFlash();
  HOMItemLightning* item = AddLightning("storm");
  ASSERT_TRUE(UpdateUntil(*item, 1.0f, [&] { return flash->IsVisible(); }));
  item->SetVisible(false);
  // A hidden item must still get one update through to its controller, since this is where the
  // flash is put out.
  item->Update(kLightningStep);
  EXPECT_FALSE(flash->IsVisible());
  item->SetVisible(true);
  ASSERT_TRUE(UpdateUntil(*item, 1.0f, [&] { return flash->IsVisible(); }));

  // The name is the same as before, yet the file is loaded again and the controller replaced. The
  // old one must darken its flash as it goes, since the new one does not know the item yet and
  // nothing else would put it out.
  item->SetImage("storm");
  EXPECT_FALSE(flash->IsVisible()) << "the old controller's flash goes dark";
  // The new controller looks its flash up at the next update that has time in it.
  EXPECT_EQ(item->GetController()->GetFlashItem(), nullptr);
  EXPECT_TRUE(item->GetController()->GetLightning()->GetBolts().empty()) << "a new controller";
}

TEST_F(LightningItemTest, APausedItemWaitsAndAMissingFlashIsIgnored) {
  // No flash item is added, although the file names one.
  HOMItemLightning* item = AddLightning("storm");
  item->SetPaused(true);
  // One second is ten times the longest pause, so an item that ignored its own pause would strike
  // here.
  for (int step = 0; step < 100; ++step) item->Update(kLightningStep);
  EXPECT_EQ(Struck(), 0u);
  item->SetPaused(false);
  // 0.2 s is enough for a pause of at most 0.1 s, counted from the point where the item was
  // stopped. The strike still runs its action, although there is no flash to light.
  EXPECT_TRUE(UpdateUntil(*item, 0.2f, [] { return !ProbeJournal().empty(); }));
  EXPECT_EQ(item->GetController()->GetFlashItem(), nullptr);
}

TEST_F(LightningItemTest, BoltsAreDrawnWithTheItemsDisplacement) {
  HOMItemLightning* item = AddLightning("storm");
  const vfx::Lightning& lightning = *item->GetController()->GetLightning();
  ASSERT_TRUE(UpdateUntil(*item, 1.0f, [&] { return !lightning.GetBolts().empty(); }));
  // Drawing at the item's own position means no displacement; any other point shifts the bolts by
  // the difference.
  const Vec2 home = item->GetPosition(hom::Placement::kAbsolute);
  const auto leftmost = [&](const Vec2& drawnAt) {
    graphics_.Clear();
    item->Draw(drawnAt, Vec2(0.0f, 0.0f), 1.0f);
    // A start value far off the screen. If nothing is drawn it comes back unchanged, which the
    // check against 1e9 below catches.
    float left = 1e9f;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      EXPECT_EQ(draw.texture, "effects/bolt.png");
      for (const ScreenVertex& vertex : draw.vertices) left = std::min(left, vertex.x);
    }
    return left;
  };
  const float inPlace = leftmost(home);
  const float moved = leftmost(home + Vec2(0.1f, 0.0f));
  ASSERT_LT(inPlace, 1e9f);
  // The jitter moves every draw by up to two pixels.
  EXPECT_NEAR(moved - inPlace, 136.6f, 4.0f);
}

// --- the sound -----------------------------------------------------------------------------------

class LightningSoundTest : public homaudiotest::HOMAudioWorld, protected LightningWorld {
 protected:
  // The order counts: the files exist before anything reads them, and the sound table is handed
  // over before the audio manager starts. The last call drops the sounds noted during the start,
  // so the test sees those of the strikes.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    ForestMusicAndLoops({});
    dir_.Write("infos/sounds.lua", "Sounds = { }");
    dir_.Write("effects/storm.lua", kStormFile);
    items_ = WriteAndReadTable<hom::ItemData>(dir_, R"({ { Name = "storm", IsActive = 1, IsVisible = 1 } })");
    hom::HOMItem::UseItemTable(items_.get());
    sounds_ = DataFolder::Read<hom::SoundData>();
    audio_.UseSoundTable(sounds_.get());
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    ASSERT_NE(audio_.GetProvider(), nullptr);
    TakeSounds();
  }
  // The room goes first, so the lightning item is destroyed while the audio manager still works;
  // then the table pointer is cleared, before sounds_ is destroyed.
  void TearDown() override {
    room_.reset();
    audio_.UseSoundTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
};

TEST_F(LightningSoundTest, EachStrikeRunsTheActionsAndPlaysTheSound) {
  using Lines = std::vector<std::string>;
  HOMItemLightning* item = AddLightning("storm");
  int strikes = 0;
  for (int step = 0; step < 300; ++step) {
    item->Update(kLightningStep);
    // Both lists are emptied after every update, so an action and a sound are matched within the
    // same step. A sound that came one step late would fail as a sound without a strike.
    const Lines ran = TakeExecutedProbes();
    const Lines played = TakeSounds();
    if (ran.empty()) {
      EXPECT_TRUE(played.empty()) << step;
      continue;
    }
    ++strikes;
    // Exactly one action and one sound: a strike that drew both bolts must not trigger once for
    // each of them.
    EXPECT_EQ(ran, Lines{"struck"});
    EXPECT_EQ(played, Lines{"bell"});
  }
  // Guards the loop from passing without a strike; 3 s leave room for several pauses and bursts of
  // one strike.
  EXPECT_GE(strikes, 3);
}

TEST(LightningItemKindTest, TheKindIsRegisteredByName) {
  hom::HOMItemFactory factory;
  hom::RegisterLightningItemKind(factory);
  EXPECT_TRUE(factory.HasKind("lightning"));
  // The item can be built without a room, as long as no file has to be loaded.
  EXPECT_EQ(HOMItemLightning(nullptr).GetTypeName(), "lightning");
}

}  // namespace
