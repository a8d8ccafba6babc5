// The cutscene entry kinds by name, and the manager's pools: entries handed out, handed back,
// kept for reuse and purged by age.
#include "cutscene/vfx_entry_manager.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "cutscene/cache_release.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_factory.h"
#include "cutscene/video_factory.h"
#include "tests/support/app_fakes.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/dev/memory_profile.h"
#include "ui/fonts/font_manager.h"

namespace {

using Counts = std::pair<int, int>;
using Lines = std::vector<std::string>;

// An entry that answers the type key it was made under.
template <const char* kKey>
class KeyedEntry : public QuietEntrySlots<cutscene::VFXEntry> {
 public:
  // Gives up ownership of a new entry. Being static, it has the plain function type that
  // Register() takes, and each key yields a creator of its own.
  static cutscene::VFXEntry* Make() { return new KeyedEntry; }
  void Tick(float /*dt*/, bool /*force*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  void Restart() override {}
  void GetBounds(Vec2* min, Vec2* max) const override { *min = *max = Vec2(0.0f, 0.0f); }
  std::string GetTypeKey() const override { return kKey; }
};
// The keys are named arrays because a string literal cannot be a template argument.
constexpr char kAlphaKey[] = "Alpha";
constexpr char kBetaKey[] = "beta";
constexpr char kOtherKey[] = "other";

TEST(VFXEntryManagerTest, KnowsItsFourEntryTypesWhateverTheirCase) {
  EXPECT_EQ(cutscene::VFXEntryManager::GetTypeNames(),
            (std::vector<std::string>{"video", "PartCutscene", "SnowVFX", "P2DVFX"}));
  EXPECT_TRUE(cutscene::VFXEntryManager::IsTypeName("snowvfx"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName("container"));
  EXPECT_FALSE(cutscene::VFXEntryManager::IsTypeName(""));
}

TEST(VFXEntryFactoryTest, KindsAreFoundWithoutCaseKeepTheirFirstCreatorAndListInOrder) {
  cutscene::VFXEntryFactory& factory = cutscene::VFXEntryFactory::Instance();
  // The factory is shared by the whole program, so the kinds added here are removed at the end of
  // the test.
  factory.Register(&KeyedEntry<kAlphaKey>::Make, "Alpha");
  factory.Register(&KeyedEntry<kBetaKey>::Make, "beta");
  // This is the kind 'Alpha' in another case, so the creator is ignored. Were it taken, the loop
  // below would get the key 'other'.
  factory.Register(&KeyedEntry<kOtherKey>::Make, "alpha");
  // A kind may be registered without a creator: it is listed like the others, but creating it
  // gives null.
  factory.Register(nullptr, "Hollow");

  for (const char* name : {"ALPHA", "alpha", "Beta"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<cutscene::VFXEntry> entry(factory.Create(name));
    ASSERT_NE(entry, nullptr);
    // Only 'Beta' should answer 'beta'; both spellings of alpha must give the key of the creator
    // registered first.
    EXPECT_EQ(entry->GetTypeKey(), strcasecmp(name, "beta") == 0 ? "beta" : "Alpha");
  }
  EXPECT_EQ(factory.Create("hollow"), nullptr);
  EXPECT_EQ(factory.Create("gamma"), nullptr);

  // The entry put in beforehand shows that ListKinds() appends to the list and does not clear it.
  Lines kinds{"before"};
  factory.ListKinds(kinds);
  EXPECT_EQ(kinds, (Lines{"before", "video", "PartCutscene", "SnowVFX", "P2DVFX", "Alpha", "beta", "Hollow"}));

  LogCapture log;
  // An unknown kind and one without a creator fail alike at the manager, which logs the spelling
  // it was asked for.
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().Create("gamma", "intro"), nullptr);
  EXPECT_EQ(cutscene::VFXEntryManager::Instance().Create("HOLLOW", "intro"), nullptr);
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "vfx_entry_manager", "Unable to create a VFX Entry of type gamma"));
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "vfx_entry_manager", "Unable to create a VFX Entry of type HOLLOW"));
  for (const char* name : {"Alpha", "beta", "Hollow"}) factory.Remove(name);
  cutscene::ResetCutsceneState();
}

// The fake "video" kind reading three files of the test's own: one good, one broken, one empty.
class VFXEntryCacheTest : public ::testing::Test {
 protected:
  // The fake kind takes the place of 'video' as long as the fixture lives, and its log records
  // loads, calls, stops and deletions.
  VFXEntryCacheTest() : kind_("video") {
    // The pools are named by the first spelling asked for; a pool an earlier test left would
    // name them instead.
    cutscene::ResetCutsceneState();
    data_.Write("cutscenes/intro.lua", "Name = \"intro\"\n");
    data_.Write("cutscenes/outro.lua", "Name = \"outro\"\n");
    data_.Write("cutscenes/broken.lua", "Name = {\n");
    data_.Write("cutscenes/empty.lua", "");
    // Makes the fake read the tables of the file it is given, so that the names found end up in
    // readNames.
    kind_.log.readFiles = true;
    // Ages are measured on this clock, which moves only when a test adds to it. The manager is
    // shared and outlives the fixture, so the destructor has to take the clock back.
    manager_.UseClock(&clock_);
  }
  ~VFXEntryCacheTest() override {
    // The pools are emptied while the fake kind still exists, as its entries report their deletion
    // to its log. Then the shared manager gets back its own clock and the times that switch
    // purging off.
    cutscene::ResetCutsceneState();
    manager_.UseClock(nullptr);
    manager_.SetCacheTimes(-1.0f, -1.0f);
  }

  FakeVFXEntry::Log& Log() { return kind_.log; }

  DataFolder data_;
  ScopedFakeVFXKind kind_;
  FakeClock clock_{1000.0};
  cutscene::VFXEntryManager& manager_ = cutscene::VFXEntryManager::Instance();
};

TEST_F(VFXEntryCacheTest, OnePoolAndOnePathWhateverTheSpellingAndAReleasedEntryIsRevived) {
  // The kind differs only in case, and 'intro' is completed to 'cutscenes/intro.lua', so both
  // calls lead to one pool and one path.
  cutscene::VFXEntry* first = manager_.Create("Video", "intro");
  cutscene::VFXEntry* second = manager_.Create("video", "cutscenes/intro.lua");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second) << "two hosts holding one name get two entries";
  EXPECT_EQ(first->GetName(), "cutscenes/intro.lua");
  EXPECT_EQ(Log().loaded, (Lines{"cutscenes/intro.lua", "cutscenes/intro.lua"}));
  EXPECT_EQ(Log().readNames, (Lines{"intro", "intro"}));
  EXPECT_EQ(manager_.FindPool("VIDEO"), manager_.FindPool("video"));
  // The pool keeps the spelling of the call that made it, although it is found under any case.
  EXPECT_EQ(manager_.FindPool("VIDEO")->GetKind(), "Video");
  // The first count is the cached entries, the second the live ones.
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 2));

  manager_.Release(first);
  EXPECT_EQ(manager_.GetCounts(), Counts(1, 1));
  // Cleared so that only the calls of the revival are compared below.
  Log().calls.clear();
  // The video factory draws on the same pool as the manager, and the path is matched without
  // regard to case, so the entry just released comes back.
  cutscene::VFXEntry* revived = cutscene::VideoFactory::Instance().CreateVideo("CUTSCENES/Intro.LUA");
  EXPECT_EQ(revived, first);
  EXPECT_EQ(Log().loaded.size(), 2u) << "the file is not read again";
  // A revived entry is restarted and reset in place of being loaded, so that nothing of its former
  // use is left.
  EXPECT_EQ(Log().calls, (Lines{"restart", "reset"}));
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 2));

  cutscene::VideoFactory::Instance().ReleaseVideo(revived);
  manager_.Release(second);
  EXPECT_EQ(manager_.GetCounts(), Counts(2, 0));
  EXPECT_EQ(Log().deleted, 0);
}

struct HeardEntries {
  std::vector<cutscene::VFXEntry*> created;
  std::vector<cutscene::VFXEntry*> released;
  // Takes down the number of stops at the moment of each release event, which shows whether the
  // entry had been stopped by then.
  std::vector<int> stopsWhenReleased;
  FakeVFXEntry::Log* log = nullptr;
  Counts countsWhenCreated;
};

void HearCreated(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* heard = static_cast<HeardEntries*>(listener);
  heard->created.push_back(entry);
  // Asks the manager from inside the event, so the manager must have its counts in order before it
  // tells its listeners.
  heard->countsWhenCreated = cutscene::VFXEntryManager::Instance().GetCounts();
}

void HearReleased(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* heard = static_cast<HeardEntries*>(listener);
  heard->released.push_back(entry);
  // Follows heard->log without a check; a test has to set it before it releases an entry.
  heard->stopsWhenReleased.push_back(heard->log->stops);
}

TEST_F(VFXEntryCacheTest, TheEventsComeAfterTheHandOutAndBeforeTheStopAndAStrangerOnlyPurges) {
  HeardEntries heard;
  heard.log = &Log();
  // The listener is a local of this test while the events belong to the shared manager, hence the
  // removal at the end.
  manager_.EntryCreated.SetListener(&heard, &HearCreated, nullptr);
  manager_.EntryReleased.SetListener(&heard, &HearReleased, nullptr);

  cutscene::VFXEntry* entry = manager_.Create("video", "intro");
  EXPECT_EQ(heard.created, std::vector<cutscene::VFXEntry*>{entry});
  EXPECT_EQ(heard.countsWhenCreated, Counts(0, 1)) << "told once the entry is live";
  // The entry is made and then fails to load. The event is raised only after a load that
  // succeeded, so the list stays at one.
  EXPECT_EQ(manager_.Create("video", "broken"), nullptr);
  EXPECT_EQ(heard.created.size(), 1u) << "a failed load hands nothing out";

  manager_.Release(entry);
  EXPECT_EQ(heard.released, std::vector<cutscene::VFXEntry*>{entry});
  EXPECT_EQ(heard.stopsWhenReleased, std::vector<int>{0}) << "told before the entry is stopped";
  EXPECT_EQ(Log().stops, 1);

  // Neither null nor an entry no pool handed out is touched, but the purge still runs.
  manager_.SetCacheTimes(300.0f, 600.0f);
  // 700 s is past both times, so the cached entry is due for deletion at the next purge, whatever
  // sets that off.
  clock_.now += 700.0;
  // Lives on the stack and belongs to no pool. If Release() cached it, the manager would later
  // delete memory it does not own.
  FakeVFXEntry stranger(&Log());
  manager_.Release(nullptr);
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 0)) << "the purge ran";
  manager_.Release(&stranger);
  // Still one: neither the null nor the stranger raised an event.
  EXPECT_EQ(heard.released.size(), 1u);
  EXPECT_EQ(Log().stops, 1);
  manager_.EntryCreated.RemoveListener(&heard);
  manager_.EntryReleased.RemoveListener(&heard);
}

TEST_F(VFXEntryCacheTest, TheCacheUnloadsAndDeletesByAgeOnlyWhileItsTimesAreSet) {
  // An entry must be older than a limit to be affected: 299 s leaves it alone, 301 s unloads it,
  // 601 s deletes it. A time of -1 switches that step off by itself, so in the last row the entry
  // is unloaded but kept at any age.
  const struct {
    float unloadTime;
    float deleteTime;
    double age;
    int cached;
    int releases;
    int deleted;
  } cases[] = {
      {-1.0f, -1.0f, 100000.0, 1, 0, 0},
      {300.0f, 600.0f, 299.0, 1, 0, 0},
      {300.0f, 600.0f, 301.0, 1, 1, 0},
      {300.0f, 600.0f, 601.0, 0, 1, 1},
      {-1.0f, 600.0f, 301.0, 1, 0, 0},
      {300.0f, -1.0f, 100000.0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unloadTime << " " << c.deleteTime << " " << c.age);
    // The reset comes before the log is replaced, so the deletion of the previous row's entry is
    // not counted in the new one.
    cutscene::ResetCutsceneState();
    Log() = FakeVFXEntry::Log();
    // Replacing the log has also cleared this switch.
    Log().readFiles = true;
    manager_.SetCacheTimes(c.unloadTime, c.deleteTime);
    manager_.Release(manager_.Create("video", "intro"));
    clock_.now += c.age;
    manager_.Purge();
    EXPECT_EQ(manager_.GetCounts(), Counts(c.cached, 0));
    // In the 601 s row the entry is deleted without an unload of its own before it; the single
    // release comes with the deletion.
    EXPECT_EQ(Log().resourceReleases, c.releases);
    EXPECT_EQ(Log().deleted, c.deleted);
    // A purge at once finds an unloaded entry freshly stamped: nothing more happens.
    manager_.Purge();
    EXPECT_EQ(Log().resourceReleases, c.releases);
  }
}

TEST_F(VFXEntryCacheTest, ARenewedStampCountsTheAgeAgainFromTheUnload) {
  manager_.SetCacheTimes(300.0f, 600.0f);
  manager_.Release(manager_.Create("video", "intro"));
  clock_.now += 301.0;
  // At 301 s the entry is unloaded and its stamp set to now, so the 600 s to its deletion start
  // afresh.
  manager_.Purge();
  clock_.now += 299.0;  // 600 since the release, 299 since the unload
  manager_.Purge();
  // Counted from the release, the entry would be 600 s old; counted from the unload it is 299 s,
  // below both limits, so it is neither unloaded again nor deleted.
  EXPECT_EQ(manager_.GetCounts(), Counts(1, 0));
  EXPECT_EQ(Log().resourceReleases, 1);
  // 299 + 302 = 601 s since the unload, just over the limit for deletion.
  clock_.now += 302.0;  // 601 since the unload
  manager_.Purge();
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 0));
  // One release from the unload and one from the deletion, which releases again even though the
  // entry was unloaded before.
  EXPECT_EQ(Log().resourceReleases, 2);
  EXPECT_EQ(Log().deleted, 1);
}

TEST_F(VFXEntryCacheTest, ClearingCachedOnlyLeavesHeldEntriesAndTheReportCountsBoth) {
  cutscene::StartUp();
  cutscene::VFXEntry* held = manager_.Create("video", "intro");
  manager_.Release(manager_.Create("video", "outro"));
  EXPECT_EQ(manager_.GetCounts(), Counts(1, 1));
  {
    MemoryProfile profile;
    profile.Draw(Vec2(0.0f, 0.0f), 0.01f);
    const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
    // Stops the test here if nothing was printed, as back() on an empty vector is undefined.
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back().text, "    * Used / Free    : 1 / 1");
    FontManager::Instance().Shutdown();
  }

  // Only the entry handed back goes. The held one stays live, and its pointer stays good for the
  // host.
  manager_.ClearAll(cutscene::EntryClearMode::kCachedOnly);
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 1));
  EXPECT_EQ(Log().deleted, 1);
  held->Tick(0.1f, false);  // still the host's to use
  // This deletes the held entry too, so from here on the pointer must not be followed.
  manager_.ClearAll(cutscene::EntryClearMode::kAll);
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 0));
  EXPECT_EQ(Log().deleted, 2);
  EXPECT_EQ(Log().resourceReleases, 2);
  // The host letting go of an entry cleared away touches nothing.
  manager_.Release(held);
  // The one stop is from handing back 'outro'. The late release of the held entry only looks its
  // address up among the live ones and finds nothing.
  EXPECT_EQ(Log().stops, 1);
}

// Cached entries hold pictures of the graphics state, which the application's shutdown frees
// before the run reset empties the pools: the shutdown deletes them first; held ones stay their
// hosts'. (The shutdown deletes the renderer, so it has one of its own.)
TEST_F(VFXEntryCacheTest, TheApplicationsShutdownDeletesTheCachedEntries) {
  new RecordingGraphics(1024, 512);
  // Declared outside the block because the entry outlives the application.
  cutscene::VFXEntry* held = nullptr;
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1366, 768));
    held = manager_.Create("video", "intro");
    manager_.Release(manager_.Create("video", "outro"));
    ASSERT_EQ(manager_.GetCounts(), Counts(1, 1));
    app.Shutdown();
  }
  // The shutdown works like clearing the cached entries only: the live one remains and can still
  // be handed back.
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 1));
  EXPECT_EQ(Log().deleted, 1);
  manager_.Release(held);
}

TEST_F(VFXEntryCacheTest, CachedResourcesGoByPathOrAllAndLiveEntriesKeepTheirs) {
  cutscene::StartUp();
  cutscene::VFXEntry* first = manager_.Create("video", "intro");
  cutscene::VFXEntry* second = manager_.Create("video", "intro");
  cutscene::VFXEntry* other = manager_.Create("video", "outro");
  // The returned pointer is not needed: the pool keeps track of the entry, which stays live until
  // the reset deletes it.
  manager_.Create("video", "intro");  // stays live
  for (cutscene::VFXEntry* entry : {first, second, other}) manager_.Release(entry);

  manager_.ReleaseCachedResources("CUTSCENES/INTRO.lua");
  // Two, not three: the path matches in any case, but the third entry of 'intro' is live and keeps
  // its resources.
  EXPECT_EQ(Log().resourceReleases, 2);
  manager_.ReleaseCachedResources("cutscenes/unknown.lua");
  EXPECT_EQ(Log().resourceReleases, 2);
  manager_.ReleaseCachedResources("");
  // Three more, one for each cached entry. The two of 'intro' are released a second time, as the
  // call does not check whether they already were.
  EXPECT_EQ(Log().resourceReleases, 5);
  // The per-room resource manager's flush of a video comes through the installed release.
  cutscene::CacheRelease::ReleaseVideo("cutscenes/outro.lua");
  EXPECT_EQ(Log().resourceReleases, 6);
  // The installed release is shared by the whole program and is taken out again for the tests that
  // follow.
  cutscene::CacheRelease::Install(nullptr, nullptr);
}

TEST_F(VFXEntryCacheTest, RefusedBrokenAndMissingFilesMakeNoEntry) {
  LogCapture log;
  EXPECT_EQ(manager_.Create("video", "../secret"), nullptr);
  EXPECT_EQ(manager_.Create("video", "/etc/passwd"), nullptr);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Refusing to load the cutscene entry ../secret"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Refusing to load the cutscene entry /etc/passwd"));
  EXPECT_TRUE(Log().loaded.empty()) << "a refused path never reaches a kind";

  EXPECT_EQ(manager_.Create("video", "broken"), nullptr);
  EXPECT_EQ(manager_.Create("video", "absent"), nullptr);
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "vfx_entry",
                             "\t Error loading VFX system video file from cutscenes/broken.lua"));
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "vfx_entry",
                             "\t Error loading VFX system video file from cutscenes/absent.lua"));
  // Both entries had been made before their files failed to load, so the manager has to delete
  // them and must not cache them.
  EXPECT_EQ(Log().deleted, 2);
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 0));

  // An empty file runs: the kind reads no tables, and the entry is handed out.
  cutscene::VFXEntry* empty = manager_.Create("video", "empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Log().readNames, Lines{""});

  // Handing an entry back twice caches it once.
  manager_.Release(empty);
  manager_.Release(empty);
  // The first release moves the entry to the cache; the second finds it no longer live and does
  // nothing. Cached twice, one entry could be handed to two hosts.
  EXPECT_EQ(manager_.GetCounts(), Counts(1, 0));
  EXPECT_EQ(Log().stops, 1);
}

TEST_F(VFXEntryCacheTest, TheRunResetLeavesNoPoolAndNoEntryForTheNextRun) {
  manager_.Create("video", "intro");
  manager_.Release(manager_.Create("video", "outro"));
  cutscene::ResetCutsceneState();
  EXPECT_EQ(manager_.FindPool("video"), nullptr);
  EXPECT_EQ(manager_.GetCounts(), Counts(0, 0));
  // The reset deletes the live entry as well as the cached one, so pointers still held from this
  // run are dead.
  EXPECT_EQ(Log().deleted, 2);
  // The next run reads the file again.
  ASSERT_NE(manager_.Create("video", "outro"), nullptr);
  // 'intro' and 'outro' before the reset and 'outro' again after it; a surviving cached entry
  // would have left the count at two.
  EXPECT_EQ(Log().loaded.size(), 3u);
}

}  // namespace
