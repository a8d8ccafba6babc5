// The per-room resource manager: which rooms' resources go after how many other loads, what the
// room being loaded keeps, stacked and unmanaged rooms, the kind names, flushing the other
// rooms at once, the general release of unused resources and the owners of each kind.

#include "hom/rooms/hom_room_res_man.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/cache_release.h"
#include "graphics/resman.h"
#include "hom/data/room_data.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::HOMRoom;
using hom::HOMRoomResMan;
using Lines = std::vector<std::string>;

// Writes each release as "kind name" and checks that stage 0 was unbound before it.
class RecordingResMan : public HOMRoomResMan {
 public:
  // Both references are kept, so the clock and the graphics must outlive this manager.
  RecordingResMan(Clock& clock, RecordingGraphics& graphics) : HOMRoomResMan(clock), graphics_(graphics) {}

  Lines Take() {
    Lines taken;
    taken.swap(released);
    return taken;
  }

  Lines released;
  // Stays true once set, so one check at the end of a test covers all releases before it.
  bool boundWhileReleasing = false;

 protected:
  // Does not call the base class, so releases are written down and reach no cache.
  void ReleaseResource(const hom::RoomResourceEntry& entry) override {
    const Lines& calls = graphics_.Calls();
    // The last graphics call has to be the unbinding of stage 0, recorded with an empty texture
    // name. One unbinding can serve several releases in a row, because recording a release makes
    // no graphics call.
    if (calls.empty() || calls.back() != "texture 0 ") boundWhileReleasing = true;
    released.push_back(std::string(hom::ResourceKindName(entry.kind)) + " " + entry.name);
  }

 private:
  RecordingGraphics& graphics_;
};

class HOMRoomResManTest : public ::testing::Test {
 protected:
  // Rooms and images live in process-wide instances here, so they are cleared to keep them out of
  // the next test.
  ~HOMRoomResManTest() override {
    hom::HOMRoomManager::Instance().Reset();
    res::ResMan::Instance().Reset();
  }

  // A room with a record of the name, its assets managed unless asked otherwise.
  HOMRoom& Room(const std::string& name, bool unmanaged = false) {
    // A new name yields an empty slot, which is filled once. Later calls return the same room, so
    // the unmanaged flag counts at the first call for a name only.
    auto& slot = rooms_[name];
    if (!slot) {
      slot = std::make_unique<TestRoom>();
      slot->info.Name = name;
      slot->info.UnmanagedAssets = unmanaged;
      // The room is given the address of the record beside it. Both sit in one heap object, so the
      // address holds while the map grows.
      slot->room.SetInfo(&slot->info);
      slot->room.SetName(name);
    }
    return slot->room;
  }

  // One load of the room listing the resources, as HOMRoom::Load reports it.
  void Load(const std::string& name, const Lines& resources = {}, int kind = hom::kResourceSprite) {
    HOMRoom& room = Room(name);
    manager_.BeginRoom(room);
    for (const std::string& resource : resources) manager_.AddResource(resource, &room, kind);
    manager_.FinishRoom(room);
  }

  // The record is declared before the room, so the room that points to it is destroyed first.
  struct TestRoom {
    hom::RoomInfo info;
    HOMRoom room;
  };

  FakeClock clock_;
  RecordingGraphics graphics_;
  RecordingResMan manager_{clock_, graphics_};
  std::map<std::string, std::unique_ptr<TestRoom>> rooms_;
};

// Room A's count goes 1, 2, 3 with B, C and D and reaches 4 when E finishes, which is when its
// resources go.
TEST_F(HOMRoomResManTest, ARoomsResourcesGoAtTheEndOfTheFourthLaterLoadExceptThoseItListsToo) {
  Load("A", {"a.png", "shared.png", "scene.lua"});
  Load("B", {"b.png"});
  Load("C");
  Load("D");
  EXPECT_TRUE(manager_.Take().empty());
  EXPECT_EQ(manager_.FindRecord("A")->roomsSince, 3);

  HOMRoom& e = Room("E");
  manager_.BeginRoom(e);
  // E names the shared picture in other capitals. Names are matched without case, so A's entry for
  // it is spared.
  manager_.AddResource("SHARED.png", &e, hom::kResourceSprite);
  // Starting the fourth load releases nothing yet. The release waits for the end, when all that
  // the new room needs has been listed.
  EXPECT_TRUE(manager_.Take().empty());
  manager_.FinishRoom(e);
  Lines released = manager_.Take();
  // Sorted because the order of releases within a record is not part of what is tested.
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"sprite a.png", "sprite scene.lua"}));
  EXPECT_FALSE(manager_.boundWhileReleasing);
  EXPECT_EQ(manager_.FindRecord("A"), nullptr);
  EXPECT_NE(manager_.FindRecord("E"), nullptr);

  Load("F");
  // B has now seen C, D, E and F, its own four later loads.
  EXPECT_EQ(manager_.Take(), (Lines{"sprite b.png"}));
}

TEST_F(HOMRoomResManTest, ARoomFlaggedForFlushingLetsItsResourcesGoAtTheNextLoadUnlessTheCheckRuns) {
  Load("A", {"a.png"});
  manager_.SetRoomCheckActive(true);
  manager_.RequestRoomFlush(Room("A"));
  manager_.SetRoomCheckActive(false);
  // The request made during the room check was ignored, so A's count is still that of a room just
  // loaded.
  EXPECT_EQ(manager_.FindRecord("A")->roomsSince, 0);
  // A room without a record is left alone.
  manager_.RequestRoomFlush(Room("Z"));
  EXPECT_EQ(manager_.FindRecord("Z"), nullptr);

  manager_.RequestRoomFlush(Room("A"));
  // The request changes the count and releases nothing itself. The next load to finish finds the
  // count high enough and lets the resources go.
  EXPECT_EQ(manager_.FindRecord("A")->roomsSince, HOMRoomResMan::kFlushSoon);
  Load("B");
  EXPECT_EQ(manager_.Take(), (Lines{"sprite a.png"}));
  EXPECT_EQ(manager_.FindRecord("A"), nullptr);
}

// B brings A's count to 1, and the second load of A sets it back to 0. The four loads that release
// A are therefore C to F, not B to E.
TEST_F(HOMRoomResManTest, EnteringARoomAgainStartsItsCountOverAndKeepsItsEntries) {
  Load("A", {"a.png"});
  Load("B");
  Load("A", {"later.png", "A.PNG"}, hom::kResourceVideo);
  const hom::RoomResourceRecord* a = manager_.FindRecord("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->roomsSince, 0);
  // A.PNG is the a.png already listed, so the second load adds one entry, not two.
  EXPECT_EQ(a->resources.Count(), 2u);
  // An entry keeps the kind it was first given.
  EXPECT_EQ(a->resources.Find("a.png")->kind, hom::kResourceSprite);
  EXPECT_EQ(a->resources.Find("later.png")->kind, hom::kResourceVideo);

  Load("C");
  Load("D");
  Load("E");
  EXPECT_TRUE(manager_.Take().empty());
  Load("F");
  Lines released = manager_.Take();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"sprite a.png", "video later.png"}));
}

TEST_F(HOMRoomResManTest, AStackedRoomIsNeverAgedAndAnUnmanagedOneAgesTheOthersWithoutARecord) {
  RoomMakingOptions options;
  Load("A", {"a.png"});
  HOMRoom* stacked = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked);
  ASSERT_NE(stacked, nullptr);
  // The stacked room is a different object from the fixture's room A but carries the same record,
  // and that is enough to keep A from aging.
  stacked->SetInfo(Room("A").GetInfo());
  Room("U", /*unmanaged=*/true);
  // Six loads are more than the four that would normally release A.
  for (int load = 0; load < 6; ++load) {
    HOMRoom& u = Room("U");
    manager_.BeginRoom(u);
    manager_.AddResource("u.png", &u, hom::kResourceSprite);
    manager_.FinishRoom(u);
  }
  EXPECT_EQ(manager_.FindRecord("U"), nullptr);
  EXPECT_EQ(manager_.FindRecord("A")->roomsSince, 0);
  EXPECT_TRUE(manager_.Take().empty());

  // Once off the stack, the unmanaged room's loads age it; it spares nothing for them.
  stacked->SetInfo(nullptr);
  hom::HOMRoomManager::Instance().ReleaseRoom(stacked);
  // Finishing is the step that ages the other rooms, so four calls without a beginning or any
  // resource bring A from 0 to 4.
  for (int load = 0; load < 4; ++load) manager_.FinishRoom(Room("U"));
  EXPECT_EQ(manager_.Take(), (Lines{"sprite a.png"}));
  EXPECT_EQ(manager_.GetRecordCount(), 0u);
  // The pooled room writes to the options' journal until it goes.
  hom::HOMRoomManager::Instance().Reset();
}

TEST_F(HOMRoomResManTest, KindTextsAreReadWithoutCaseAndAnythingElseIsASprite) {
  const std::pair<const char*, int> cases[] = {
      {"bgscene", 1}, {"BGScene", 1}, {"video", 2}, {"VIDEO", 2}, {"character", 3}, {"Sprite", 0},
      {"", 0},        {"bgscenes", 0}, {"movie", 0},
  };
  // The whole text has to match: "bgscenes" begins with a known kind but is read as a sprite.
  for (const auto& [text, kind] : cases) EXPECT_EQ(hom::ResourceKindFromName(text), kind) << text;
  EXPECT_STREQ(hom::ResourceKindName(1), "bgscene");
  EXPECT_STREQ(hom::ResourceKindName(3), "character");
  // Numbers outside the known kinds, above or below, fall back to the sprite name.
  EXPECT_STREQ(hom::ResourceKindName(7), "sprite");
  EXPECT_STREQ(hom::ResourceKindName(-1), "sprite");
}

TEST_F(HOMRoomResManTest, FlushingOtherRoomsReleasesEveryOtherUnloadedRoomAtOnceAndKeepsTheCount) {
  Load("A", {"a.png", "both.png"});
  Load("B", {"b.lua"}, hom::kResourceBGScene);
  HOMRoom& c = Room("C");
  manager_.BeginRoom(c);
  manager_.AddResource("both.png", &c, hom::kResourceSprite);
  manager_.FinishRoom(c);
  // At this point A's count is 2 and B's is 1, both too low for a normal release. The shared
  // picture stays because C's record lists it.
  manager_.FlushOtherRooms(&c);
  Lines released = manager_.Take();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (Lines{"bgscene b.lua", "sprite a.png"}));
  EXPECT_EQ(manager_.GetRecordCount(), 1u);
  EXPECT_NE(manager_.FindRecord("C"), nullptr);

  // The usual count is back afterwards.
  Load("D");
  Load("E");
  Load("F");
  EXPECT_TRUE(manager_.Take().empty());
  // C's count is 3 after D, E and F, and G makes it 4. Had the flush left a lower limit behind,
  // the picture would have gone earlier.
  Load("G");
  EXPECT_EQ(manager_.Take(), (Lines{"sprite both.png"}));
}

TEST_F(HOMRoomResManTest, TheGeneralReleaseRunsOnlyAfterMoreThanItsPeriodAtTheEndOfALoad) {
  // No room lists this picture, and the fixture's manager just records its own releases, so an
  // unload seen here comes from the general release.
  FakeSurface* picture = graphics_.AddManagedImage("idle.png");
  clock_.now += HOMRoomResMan::kFlushPeriod;
  Load("A");
  // Exactly one period has passed, which is not yet enough: the time must exceed it.
  EXPECT_EQ(picture->unloads, 0);
  clock_.now += 1.0;
  manager_.BeginRoom(Room("A"));
  manager_.AddResource("x.png", &Room("A"), 0);
  // The period is over, but the release still waits for the load to finish.
  EXPECT_EQ(picture->unloads, 0);
  manager_.FinishRoom(Room("A"));
  EXPECT_EQ(picture->unloads, 1);
  clock_.now += 100.0;
  Load("B");
  EXPECT_EQ(picture->unloads, 1);
}

TEST_F(HOMRoomResManTest, TheRoomCheckSwitchMakesEveryRoomCallDoNothing) {
  Load("A", {"a.png"});
  manager_.SetRoomCheckActive(true);
  const size_t calls = graphics_.Calls().size();
  // Without the switch, A would be released at the fourth of these five loads, and the new rooms
  // would get records.
  for (const char* name : {"B", "C", "D", "E", "F"}) Load(name, {"x.png"});
  EXPECT_EQ(manager_.GetRecordCount(), 1u);
  EXPECT_EQ(manager_.FindRecord("A")->roomsSince, 0);
  EXPECT_TRUE(manager_.Take().empty());
  // Not even the unbinding of the texture stage happens while the check runs.
  EXPECT_EQ(graphics_.Calls().size(), calls);
  // Reset clears the switch as well as the records.
  manager_.Reset();
  EXPECT_FALSE(manager_.IsRoomCheckActive());
  EXPECT_EQ(manager_.GetRecordCount(), 0u);
}

// The process's own releases: pictures through the resource manager, videos and characters
// through the cutscene caches' calls.
Lines cutsceneReleases;

// Uses the real manager, whose releases go to the caches, where the fixture above only records
// them.
TEST(HOMRoomResManOwnersTest, EachKindGoesBackToTheCacheThatOwnsIt) {
  RecordingGraphics graphics;
  FakeClock clock;
  HOMRoomResMan manager(clock);
  FakeSurface* picture = graphics.AddManagedImage("pic.png");
  // The callbacks capture nothing, so they write to a list at namespace scope.
  cutscene::CacheRelease::Install([](const std::string& name) { cutsceneReleases.push_back("video " + name); },
                                  [](const std::string& name) { cutsceneReleases.push_back("character " + name); });
  hom::RoomInfo info;
  info.Name = "Old";
  HOMRoom old;
  old.SetInfo(&info);
  manager.BeginRoom(old);
  manager.AddResource("pic.png", &old, hom::kResourceSprite);
  manager.AddResource("intro", &old, hom::kResourceVideo);
  manager.AddResource("hero", &old, hom::kResourceCharacter);
  // No cache holds this name, and its release must pass without effect.
  manager.AddResource("never_loaded.png", &old, hom::kResourceSprite);
  hom::RoomInfo newInfo;
  newInfo.Name = "New";
  HOMRoom fresh;
  fresh.SetInfo(&newInfo);
  // The new room was never begun and has no record, so nothing is spared. The old room's load was
  // not finished either, which does not protect it.
  manager.FlushOtherRooms(&fresh);
  cutscene::CacheRelease::Install(nullptr, nullptr);
  EXPECT_EQ(picture->unloads, 1);
  std::sort(cutsceneReleases.begin(), cutsceneReleases.end());
  EXPECT_EQ(cutsceneReleases, (Lines{"character hero", "video intro"}));
  // The list outlives the test, so it is emptied for a repeated run in the same process.
  cutsceneReleases.clear();
  res::ResMan::Instance().Reset();
}

}  // namespace
