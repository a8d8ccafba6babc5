// The room audio's event sounds: the common step's answers, the fallbacks from an object to its
// groups, its game type and the generic sounds, the hover guard, the loops that events start and
// stop, the typed sounds, the room music, the release of a room's loops and deferred precaching.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_set.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "hom/audio/hom_audio.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"

namespace {

using Result = HOMAudioManager::EventResult;
using Sounds = std::vector<std::string>;

// A record of the room, effect or mini-game table with a name (and a game type).
template <typename Info>
Info Named(const std::string& name) {
  // Only the name is filled in; the other fields keep the record's defaults until a test sets
  // them.
  Info info;
  info.Name = name;
  return info;
}
// The type leads to a "gametype" sound record when the name has no record of its own, as with
// "jigsaw1" of type "jigsaw".
hom::MinigameInfo Minigame(const std::string& name, const std::string& type) {
  hom::MinigameInfo info = Named<hom::MinigameInfo>(name);
  info.Type = type;
  return info;
}

// Audio data whose two precaching switches the test sets.
class SwitchedAudioData : public hom::HOMAudioData {
 public:
  // The switches are copied here, so later changes to the options do not reach audio data that
  // already exists.
  SwitchedAudioData(const std::string& mapFile, bool precache, bool deferred)
      : HOMAudioData(mapFile), precache_(precache), deferred_(deferred) {}
  bool ShouldPrecacheSFX() override { return precache_; }
  bool DeferredPrecaching() override { return deferred_; }

 private:
  bool precache_;
  bool deferred_;
};

class SwitchedSysOpt : public hom::HOMSysOpt {
 public:
  // Reads the switches as they stand at this moment, so a test has to set them before it starts
  // the audio.
  std::unique_ptr<hom::HOMAudioData> CreateAudioData(const std::string& mapFile) override {
    return std::make_unique<SwitchedAudioData>(mapFile, precache, deferred);
  }
  bool precache = false;
  bool deferred = false;
};

// A record is found by name and kind together, and those without a Type serve as item records. The
// GENERIC records keep their sound under OnActivate whatever event falls back to them, so a pickup
// without a sound of its own plays "gong". "typed" has one event for each kind of sound, plus the
// unknown kind "bogus". "attic" has only an instant sound on entering, which does not count as
// music.
constexpr const char* kAudioEventSounds = R"(Sounds = {
  { Name = "vase", OnPickup = "door", OnHover = "ping", OnShow = "creak", ActiveLoop = "rain",
    OnDrop = "thud", DragStart = "whir", DragStart_Type = "loop", DragRelease = "pop", DragClick = "pop" },
  { Name = "glass", Type = "group", OnPickup = "chime" },
  { Name = "prio2", OnHide = "door", OnShow = "bell", ActiveLoop = "rain", OnDeactivate = "chime",
    OnActivate = "gong" },
  { Name = "typed", Type = "event", OnPickup = "bell", OnUse = "wind", OnUse_Type = "loop",
    OnHint = "fanfare", OnHint_Type = "sting", OnCorrect = "night", OnCorrect_Type = "music",
    OnWrong = "woods", OnWrong_Type = "set", OnInventory = "chime", OnInventory_Type = "bogus" },
  { Name = "maze", Type = "minigame", OnCorrect = "bell", OnActivate = "gong" },
  { Name = "jigsaw", Type = "gametype", OnCorrect = "pop" },
  { Name = "sparks", Type = "effect", OnShow = "ping" },
  { Name = "hall", Type = "room", OnEnter = "night", OnEnter_Type = "music" },
  { Name = "cellar", Type = "room", OnEnter = "bell", OnActivate = "woods", OnActivate_Type = "set" },
  { Name = "attic", Type = "room", OnEnter = "bell" },
  { Name = "GENERIC_ITEM_PICKUP", Type = "event", OnActivate = "gong" },
  { Name = "GENERIC_ROOM_ENTER", Type = "event", OnActivate = "creak" },
  { Name = "GENERIC_MINIGAME_COMPLETE", Type = "event", OnActivate = "clink" },
})";

// Each item ends the fallback at a different step: "vase" has its own sounds, "cup" has only its
// group "glass", "plate" has nothing but the generic sound, and "lid" refuses even that.
constexpr const char* kAudioEventItems = R"(Items = {
  { Name = "vase", IsVisible = true, IsActive = true },
  { Name = "cup", Group = "glass" },
  { Name = "plate" },
  { Name = "lid", DisableGenericSound = true },
  { Name = "prio2", IsVisible = true, IsActive = true },
})";

// The room audio started on a bank of instant sounds and the loops "rain", "wind" and "whir",
// the music "theme_main", "forest" (set "woods") and "night", the sting "fanfare", and the
// test's sound and item tables. Items are made in an 800 × 600 room.
class HOMAudioEventsTest : public homaudiotest::HOMAudioWorld {
 protected:
  // The files must be written before the tables are read from them and before a test starts the
  // audio. The base set-up comes first because it provides the folder.
  void SetUp() override {
    HOMAudioWorld::SetUp();
    std::string bank = "SoundBank = {\n";
    // All instant sounds share one wave file, so they can only be told apart by their bank names,
    // which is what the tests compare.
    for (const char* name : {"door", "bell", "chime", "gong", "creak", "thud", "clink", "ping", "pop"}) {
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/hum.wav\" },\n";
    }
    for (const char* name : {"rain", "wind", "whir"}) {
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/long.wav\", ForceCache = 0 },\n";
    }
    dir_.Write("sounds/soundbank.lua", bank + "}");
    ForestMusicAndLoops({"rain", "wind", "whir"});
    dir_.Write("infos/sounds.lua", kAudioEventSounds);
    dir_.Write("infos/items.lua", kAudioEventItems);
    // The fixture owns both tables and only lends them to the process-wide users, so TearDown has
    // to take them back before they are destroyed.
    sounds_ = DataFolder::Read<hom::SoundData>();
    items_ = DataFolder::Read<hom::ItemData>();
    rooms_.UseSoundTable(sounds_.get());
    hom::HOMItem::UseItemTable(items_.get());
    room_.SetPixelSize(800, 600);
  }

  void TearDown() override {
    // Items go first, while the tables and the audio they may still use exist. The borrowed table
    // pointers are cleared next, and the base then closes the rest.
    made_.clear();
    rooms_.UseSoundTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    HOMAudioWorld::TearDown();
  }

  // Left to each test instead of SetUp, so that a test can set the options first or check the
  // behaviour without audio data. The assertion only leaves this helper, not the calling test.
  // Taking the sounds at the end drops whatever starting up has played.
  void Start(bool genericSounds = true) {
    rooms_.Init(hom::HOMSysOpt::kSoundMapFile, genericSounds);
    ASSERT_NE(rooms_.GetProvider(), nullptr);
    TakeSounds();
  }

  // The fixture owns the item until TearDown. The returned pointer stays good when the vector
  // grows, because the vector holds owning pointers and not the items themselves.
  FakeItem* Make(const std::string& name, hom::HOMRoom* room = nullptr) {
    made_.push_back(std::make_unique<FakeItem>(room ? room : &room_));
    made_.back()->Init(name, "", 320, 240, 160, 60, 5, "");
    return made_.back().get();
  }


  // Counts the references that the audio manager holds on a loop, playing or not. The name must be
  // a loop the provider knows, since its data is read without a check.
  int LoopReferences(const std::string& name) {
    return manager_.GetLoopData(manager_.GetProvider()->FindLoop(name))->refCount;
  }
  // Counts the owners in the room audio's own list, and gives 0 when the loop has no active entry.
  // Checked beside LoopReferences, it shows that both sides agree on whether a loop is running.
  size_t LoopOwners(const std::string& name) {
    const HOMAudioManager::ACTIVE_LOOP* loop = rooms_.FindActiveLoop(name);
    return loop ? loop->owners.size() : 0;
  }
  // Names the music that counts as current, which can differ from the file the backend is playing,
  // as it does during a sting.
  std::string CurrentMusic() { return manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()); }

  // The first member of the fixture, so it outlives all those below it.
  SwitchedSysOpt options_;
  HOMAudioManager& rooms_ = HOMAudioManager::Instance();
  audio::AudioManager& manager_ = audio::AudioManager::Instance();
  std::unique_ptr<hom::SoundData> sounds_;
  std::unique_ptr<hom::ItemData> items_;
  RecordingGlowFactory glows_;
  RecordingHotspotFactory hotspots_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
  std::vector<std::unique_ptr<FakeItem>> made_;
};

TEST_F(HOMAudioEventsTest, TheCommonStepAnswersWhatBecameOfTheEvent) {
  Start();
  // Only the address matters: it stands for the object that owns loops and hovers, and the value
  // is not used.
  const int owner = 0;
  // The event is held as a plain number so that a case can go one past the last valid event. The
  // order of the cases matters as well: "hover again" only does nothing because the case before it
  // hovered with the same owner. "VASE" in the last case shows that names match without regard to
  // case.
  const struct {
    const char* what;
    const char* name;
    hom::SoundTargetKind kind;
    int event;
    const void* owner;
    Result result;
    Sounds played;
  } cases[] = {
      {"empty name", "", hom::kSoundTargetItem, hom::kSoundOnPickup, &owner, Result::kNothingToDo, {}},
      {"first hover", "vase", hom::kSoundTargetItem, hom::kSoundOnHover, &owner, Result::kPlayed, {"ping"}},
      {"hover again", "vase", hom::kSoundTargetItem, hom::kSoundOnHover, &owner, Result::kNothingToDo, {}},
      {"no record", "stone", hom::kSoundTargetItem, hom::kSoundOnPickup, &owner, Result::kNoRecord, {}},
      {"record of another kind", "vase", hom::kSoundTargetRoom, hom::kSoundOnPickup, &owner, Result::kNoRecord, {}},
      {"event beyond the loop", "vase", hom::kSoundTargetItem, hom::kSoundActiveLoop + 1, &owner,
       Result::kNoRecord, {}},
      {"no sound for the event", "vase", hom::kSoundTargetItem, hom::kSoundOnUse, &owner, Result::kNoSound, {}},
      {"loop without owner", "vase", hom::kSoundTargetItem, hom::kSoundActiveLoop, nullptr,
       Result::kNothingToDo, {}},
      {"played", "VASE", hom::kSoundTargetItem, hom::kSoundOnPickup, &owner, Result::kPlayed, {"door"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rooms_.PlayEvent(c.name, c.kind, static_cast<hom::SoundEventId>(c.event), c.owner), c.result);
    // Taking the sounds also empties the record, so each case is compared with its own sounds
    // only.
    EXPECT_EQ(TakeSounds(), c.played);
  }
  // An active loop needs an owner to stop it later, so the case without one must not have started
  // "rain".
  EXPECT_EQ(rooms_.FindActiveLoop("rain"), nullptr);
}

TEST_F(HOMAudioEventsTest, AnItemFallsBackToItsGroupsThenToTheGenericSound) {
  Start();
  const struct {
    const char* item;
    HOMAudioManager::GenericSound generic;
    Result result;
    Sounds played;
  } cases[] = {
      {"vase", HOMAudioManager::GenericSound::kAllowed, Result::kPlayed, {"door"}},
      {"cup", HOMAudioManager::GenericSound::kAllowed, Result::kPlayed, {"chime"}},
      {"plate", HOMAudioManager::GenericSound::kAllowed, Result::kPlayed, {"gong"}},
      {"no record", HOMAudioManager::GenericSound::kAllowed, Result::kPlayed, {"gong"}},
      {"plate", HOMAudioManager::GenericSound::kOff, Result::kNoRecord, {}},
      {"lid", HOMAudioManager::GenericSound::kAllowed, Result::kNoRecord, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    FakeItem* item = Make(c.item);
    // Drops anything heard while the item was made, so that only the pickup is compared.
    TakeSounds();
    // "cup" has no sound record and gets "chime" from its group. "plate" has no group and gets
    // "gong" from the generic record, unless the caller turns generic sounds off. "lid" turns them
    // off in its own item record, with the same answer.
    EXPECT_EQ(rooms_.PlayItemSound(item, hom::kSoundOnPickup, c.generic), c.result);
    EXPECT_EQ(TakeSounds(), c.played);
    // A record without its scene item takes the same road.
    if (const hom::ItemInfo* info = item->GetInfo(); info && c.generic == HOMAudioManager::GenericSound::kAllowed) {
      // This call has no switch for generic sounds, so it can only be compared with the cases that
      // allow them. Items without a record are left out by the check above.
      EXPECT_EQ(rooms_.PlayItemInfoSound(info, hom::kSoundOnPickup), c.result);
      EXPECT_EQ(TakeSounds(), c.played);
    }
  }
  // An event without a generic name.
  EXPECT_EQ(rooms_.PlayItemSound(Make("plate"), hom::kSoundOnShow, HOMAudioManager::GenericSound::kAllowed),
            Result::kNoRecord);
  EXPECT_EQ(TakeSounds(), Sounds{});
}

TEST_F(HOMAudioEventsTest, MinigamesRoomsAndEffectsFallBackAsFarAsTheirKindAllows) {
  // The three mini-games stop at different steps for OnCorrect: "maze" has its own record,
  // "jigsaw1" finds only that of its type, and "sudoku1" has neither and is left with the generic
  // sound.
  const hom::MinigameInfo maze = Minigame("maze", "maze");
  const hom::MinigameInfo jigsaw = Minigame("jigsaw1", "jigsaw");
  const hom::MinigameInfo sudoku = Minigame("sudoku1", "sudoku");
  hom::MinigameInfo quiet = Minigame("quiet1", "sudoku");
  // Refusing the generic sound in the record gives a different answer from switching it off for
  // the whole run: kNoRecord here, kNothingToDo there.
  quiet.DisableGenericSound = true;
  const hom::RoomInfo cave = Named<hom::RoomInfo>("cave");
  hom::RoomInfo still = Named<hom::RoomInfo>("still");
  still.DisableGenericSound = true;
  const hom::EffectInfo sparks = Named<hom::EffectInfo>("sparks");
  const hom::EffectInfo smoke = Named<hom::EffectInfo>("smoke");
  MinigameTrace trace;
  FakeMinigame mazeGame("maze", &trace, nullptr, &maze);
  FakeMinigame jigsawGame("jigsaw", &trace, nullptr, &jigsaw);
  FakeMinigame sudokuGame("sudoku", &trace, nullptr, &sudoku);
  FakeMinigame quietGame("quiet", &trace, nullptr, &quiet);
  hom::HOMRoom caveRoom;
  caveRoom.SetInfo(&cave);
  hom::HOMRoom stillRoom;
  stillRoom.SetInfo(&still);

  // The last field is the answer expected when the audio was started with generic sounds off. It
  // stays kPlayed where the object's own or its type's record supplies the sound.
  const struct {
    const char* what;
    std::function<Result()> play;
    Result result;
    Sounds played;
    Result withoutGeneric;
  } cases[] = {
      {"own mini-game record", [&] { return rooms_.PlayMinigameSound(&mazeGame, hom::kSoundOnCorrect); },
       Result::kPlayed, {"bell"}, Result::kPlayed},
      {"game type", [&] { return rooms_.PlayMinigameSound(&jigsawGame, hom::kSoundOnCorrect); }, Result::kPlayed,
       {"pop"}, Result::kPlayed},
      {"generic mini-game", [&] { return rooms_.PlayMinigameSound(&sudokuGame, hom::kSoundOnCorrect); },
       Result::kPlayed, {"clink"}, Result::kNothingToDo},
      {"mini-game without generic", [&] { return rooms_.PlayMinigameSound(&quietGame, hom::kSoundOnCorrect); },
       Result::kNoRecord, {}, Result::kNoRecord},
      {"generic room", [&] { return rooms_.PlayRoomSound(&caveRoom, hom::kSoundOnEnter); }, Result::kPlayed,
       {"creak"}, Result::kNothingToDo},
      {"room without generic", [&] { return rooms_.PlayRoomSound(&stillRoom, hom::kSoundOnEnter); },
       Result::kNoRecord, {}, Result::kNoRecord},
      {"own effect record", [&] { return rooms_.PlayEffectSound(&sparks, hom::kSoundOnShow); }, Result::kPlayed,
       {"ping"}, Result::kPlayed},
      {"effects have no generic sound", [&] { return rooms_.PlayEffectSound(&smoke, hom::kSoundOnCorrect); },
       Result::kNothingToDo, {}, Result::kNothingToDo},
  };
  // The second pass starts the audio again with generic sounds off and plays the same cases.
  for (bool generic : {true, false}) {
    Start(generic);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (generic ? "" : ", generic sounds off"));
      EXPECT_EQ(c.play(), generic ? c.result : c.withoutGeneric);
      // With generic sounds off, only cases that still answer kPlayed may be heard. The sudoku
      // case plays "clink" in the first pass; in the second it answers kNothingToDo and the
      // expected list is empty.
      const bool silenced = !generic && c.withoutGeneric != Result::kPlayed;
      EXPECT_EQ(TakeSounds(), silenced ? Sounds{} : c.played);
    }
  }
}

TEST_F(HOMAudioEventsTest, AHoverSoundPlaysOnceUntilAnotherObjectOrAResetComesBetween) {
  Start();
  FakeItem* vase = Make("vase");
  // Same name, different object: the guard must go by the object, or this one would stay silent.
  FakeItem* other = Make("vase");
  // Gives the number of sounds that one hover played, so 0 means that the guard held it back.
  const auto hover = [&](FakeItem* item) {
    rooms_.PlayItemSound(item, hom::kSoundOnHover, HOMAudioManager::GenericSound::kAllowed);
    return TakeSounds().size();
  };
  EXPECT_EQ(hover(vase), 1u);
  EXPECT_EQ(hover(vase), 0u);
  EXPECT_EQ(hover(other), 1u);
  // Only the latest object is remembered, so the first vase sounds again after the other was
  // hovered.
  EXPECT_EQ(hover(vase), 1u);
  // A reset forgets the last object too; without it this third hover in a row on the vase would be
  // silent.
  rooms_.Reset(false);
  EXPECT_EQ(hover(vase), 1u);
}

TEST_F(HOMAudioEventsTest, LeavingEventsStopTheOwnersLoopAndADragsEndStopsItsLoopingSound) {
  Start();
  const int owner = 0;
  const auto play = [&](hom::SoundEventId event) { return rooms_.PlayEvent("vase", hom::kSoundTargetItem, event, &owner); };

  EXPECT_EQ(play(hom::kSoundActiveLoop), Result::kPlayed);
  EXPECT_EQ(LoopReferences("rain"), 1);
  // The drop plays its own sound and also releases the loop, taking its references from 1 to 0.
  EXPECT_EQ(play(hom::kSoundOnDrop), Result::kPlayed);
  EXPECT_EQ(LoopReferences("rain"), 0);
  EXPECT_EQ(TakeSounds(), Sounds{"thud"});

  // Without a sound for the event the owner lets go of every loop it holds.
  play(hom::kSoundActiveLoop);
  // "wind" is not in the vase's record and is started directly. The hide must therefore stop loops
  // by their owner and not by looking up the record's ActiveLoop.
  rooms_.StartActiveLoop("wind", &owner);
  EXPECT_EQ(play(hom::kSoundOnHide), Result::kNoSound);
  EXPECT_EQ(LoopReferences("rain"), 0);
  EXPECT_EQ(LoopReferences("wind"), 0);
  EXPECT_EQ(rooms_.FindActiveLoop("wind"), nullptr);

  for (hom::SoundEventId end : {hom::kSoundDragRelease, hom::kSoundDragClick}) {
    SCOPED_TRACE(hom::SoundEventName(end));
    // DragStart is typed as a loop, so it makes the owner hold "whir" until the drag ends by
    // either event. The loop is not among the sounds taken below, which list only the instant
    // "pop".
    EXPECT_EQ(play(hom::kSoundDragStart), Result::kPlayed);
    EXPECT_EQ(LoopOwners("whir"), 1u);
    EXPECT_EQ(play(end), Result::kPlayed);
    EXPECT_EQ(LoopOwners("whir"), 0u);
    EXPECT_EQ(LoopReferences("whir"), 0);
    EXPECT_EQ(TakeSounds(), Sounds{"pop"});
  }
}

TEST_F(HOMAudioEventsTest, TypedSoundsGoWhereTheirKindSays) {
  Start();
  const int owner = 0;
  // "typed" is a record of the kind "event", so the target kind has to match it for the record to
  // be found.
  const auto play = [&](hom::SoundEventId event) { return rooms_.PlayEvent("typed", hom::kSoundTargetEvent, event, &owner); };
  audio::BassAudio& backend = audio::BassAudio::Instance();

  EXPECT_EQ(play(hom::kSoundOnPickup), Result::kPlayed);
  EXPECT_EQ(play(hom::kSoundOnInventory), Result::kPlayed);  // an unknown kind plays as instant
  EXPECT_EQ(TakeSounds(), (Sounds{"bell", "chime"}));
  EXPECT_EQ(play(hom::kSoundOnUse), Result::kPlayed);
  EXPECT_EQ(LoopOwners("wind"), 1u);
  EXPECT_EQ(LoopReferences("wind"), 1);
  EXPECT_EQ(play(hom::kSoundOnHint), Result::kPlayed);
  // A sting takes over the file being played but not the current music, which is still
  // "theme_main" and would be wrong to replace here.
  EXPECT_NE(backend.currentMusicFile.find("fanfare"), std::string::npos);
  EXPECT_EQ(CurrentMusic(), "theme_main");
  EXPECT_EQ(play(hom::kSoundOnCorrect), Result::kPlayed);
  EXPECT_EQ(CurrentMusic(), "night");
  EXPECT_NE(backend.currentMusicFile.find("night"), std::string::npos);  // at once
  // A set is named by its own name, "woods", while the current music is the track taken from it,
  // "forest".
  EXPECT_EQ(play(hom::kSoundOnWrong), Result::kPlayed);
  EXPECT_TRUE(rooms_.GetProvider()->HasMusicSet());
  EXPECT_EQ(CurrentMusic(), "forest");
  // Loops, stings, music and sets all bypass the instant sounds, so nothing has been added since
  // "bell" and "chime".
  EXPECT_EQ(TakeSounds(), Sounds{});
}

TEST_F(HOMAudioEventsTest, RoomMusicComesFromTheEnterSoundElseTheActivateSound) {
  // "hall" has music on entering. "cellar" has only the instant "bell" there, so its activate
  // sound, the set "woods", is used and "forest" plays. "attic" has a record but no music in it,
  // and "yard" has no record; both leave the music alone.
  const struct {
    const char* room;
    Result result;
    std::string music;
    bool set;
  } cases[] = {
      {"hall", Result::kPlayed, "night", false},
      {"cellar", Result::kPlayed, "forest", true},
      {"attic", Result::kNoSound, "theme_main", false},
      {"yard", Result::kNoRecord, "theme_main", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    // Starting again for each case brings back "theme_main"; otherwise "attic" would still find
    // the cellar's "forest" playing.
    Start();
    const hom::RoomInfo info = Named<hom::RoomInfo>(c.room);
    hom::HOMRoom room;
    room.SetInfo(&info);
    EXPECT_EQ(rooms_.PlayRoomMusic(&room), c.result);
    EXPECT_EQ(CurrentMusic(), c.music);
    EXPECT_EQ(rooms_.GetProvider()->HasMusicSet(), c.set);
    EXPECT_EQ(TakeSounds(), Sounds{});  // "bell" is not music
  }
}

TEST_F(HOMAudioEventsTest, ReleasingARoomStopsItsLoopsAndItsItemsButNoOtherRooms) {
  Start();
  hom::HOMRoom elsewhere;
  // Items own their loops as scene items.
  const hom::HOMItem* mine = Make("plate");
  // Held as a HOMItem pointer because owners are untyped addresses: the address stored must be
  // that of the HOMItem part, which is what the release has to match.
  const hom::HOMItem* theirs = Make("plate", &elsewhere);
  rooms_.StartActiveLoop("rain", &room_);
  rooms_.StartActiveLoop("wind", mine);
  rooms_.StartActiveLoop("whir", mine);
  // "whir" now has an owner in each of two rooms, so releasing one room must remove that owner
  // without stopping the loop.
  rooms_.StartActiveLoop("whir", theirs);

  rooms_.ReleaseRoomOwners(&room_);
  EXPECT_EQ(rooms_.FindActiveLoop("rain"), nullptr);
  EXPECT_EQ(rooms_.FindActiveLoop("wind"), nullptr);
  EXPECT_EQ(LoopReferences("rain"), 0);
  EXPECT_EQ(LoopReferences("wind"), 0);
  // Asserted, because the next line reads the first owner.
  ASSERT_EQ(LoopOwners("whir"), 1u);
  EXPECT_EQ(rooms_.FindActiveLoop("whir")->owners[0], theirs);

  rooms_.ReleaseRoomOwners(&elsewhere);
  EXPECT_EQ(rooms_.FindActiveLoop("whir"), nullptr);
  EXPECT_EQ(LoopReferences("whir"), 0);
  rooms_.ReleaseRoomOwners(nullptr);  // nothing to release
}

TEST_F(HOMAudioEventsTest, ASceneItemsChangesPlayItsSoundsButNotWhileTheRoomLoads) {
  Start();
  FakeItem* item = Make("prio2");
  TakeSounds();
  // The setters only change the state; the sound comes when the item is updated. Both updates run
  // each time, so a change that wrongly sets off a second sound would show in the result.
  const auto refresh = [&] {
    item->UpdateVisibility(true);
    item->UpdateActivity(true);
    return TakeSounds();
  };
  item->SetVisible(false);
  EXPECT_EQ(refresh(), Sounds{"door"});
  item->SetVisible(true);
  // Shown and active again, the item plays "bell" and also takes up its ActiveLoop.
  EXPECT_EQ(refresh(), Sounds{"bell"});
  EXPECT_EQ(LoopOwners("rain"), 1u);
  item->SetActive(false);
  EXPECT_EQ(refresh(), Sounds{"chime"});
  // Deactivating gives the loop back, and activating below starts it again with one reference.
  EXPECT_EQ(LoopReferences("rain"), 0);
  item->SetActive(true);
  EXPECT_EQ(refresh(), Sounds{"gong"});
  EXPECT_EQ(LoopReferences("rain"), 1);

  // While the room loads, hiding and deactivating play neither "door" nor "chime", and the loop
  // that was running keeps its reference.
  room_.SetLoading(true);
  item->SetVisible(false);
  item->SetActive(false);
  EXPECT_EQ(refresh(), Sounds{});
  EXPECT_EQ(LoopReferences("rain"), 1);
}

TEST_F(HOMAudioEventsTest, TheMinigameRegistryPlaysTheResumeSoundOfTheMinigameActiveAgain) {
  Start();
  const hom::MinigameInfo maze = Minigame("maze", "maze");
  MinigameTrace trace;
  // This mini-game has the "maze" record, whose OnActivate is "gong". The one made over it has no
  // record and lives only for the inner block, so its end makes this one active again and the
  // single "gong" must come from there.
  FakeMinigame below("below", &trace, nullptr, &maze);
  { FakeMinigame over("over", &trace); }
  EXPECT_EQ(TakeSounds(), Sounds{"gong"});
}

TEST_F(HOMAudioEventsTest, DeferredPrecachingLoadsTheBankOnlyWhenTheDataDefersIt) {
  // Only deferring without the other switch loads the bank. With both on, the start logs the
  // warning and the later call leaves "whir" unloaded.
  const struct {
    bool precache;
    bool deferred;
    bool loaded;
  } cases[] = {
      {false, false, false},
      {false, true, true},
      {true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.precache) + "," + std::to_string(c.deferred));
    // Set before Start, since the switches are copied into the audio data when it is created.
    options_.precache = c.precache;
    options_.deferred = c.deferred;
    // Made before Start, because the warning about the switches is logged while the audio starts.
    LogCapture log;
    Start();
    EXPECT_EQ(log.Count(MSG_WARNING,
                        "Warning: bad practice, use DeferredPrecaching instead of ShouldPrecacheSFX for HOM projects"),
              c.precache ? 1 : 0);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    // "whir" is never loaded at start (its bank entry says so).
    const audio::AudioSet::ENTRY& whir = backend.soundBank->Find("whir")->entries.at(0);
    EXPECT_EQ(whir.soundHandle, 0u);
    rooms_.DeferredPrecache();
    EXPECT_EQ(whir.soundHandle != 0, c.loaded);
    rooms_.Shutdown();
    audiotest::ResetBackend();
  }
  rooms_.DeferredPrecache();  // without audio data: nothing
}

TEST_F(HOMAudioEventsTest, AMuteFadeTruncatesTheWholeVolume) {
  Start();
  audio::BassAudio& backend = audio::BassAudio::Instance();
  backend.SetMusicVolume(80);
  rooms_.SetMusicMuted(true);
  // A linear fade of one second has 0.49 left after 0.51 seconds: 80 × 0.49 = 39.2, and the
  // fraction is cut off to give 39.
  rooms_.Update(0.51f);
  EXPECT_EQ(backend.musicVolume, 39.0f);

  // A fade still running when the run ends does not mute the next run.
  rooms_.Shutdown();
  Start();
  backend.SetMusicVolume(80);
  EXPECT_FALSE(rooms_.IsMusicMuted());
}

TEST_F(HOMAudioEventsTest, MissingObjectsRecordsOrAudioDataPlayNothing) {
  const hom::MinigameInfo maze = Minigame("maze", "maze");
  const hom::RoomInfo hall = Named<hom::RoomInfo>("hall");
  MinigameTrace trace;
  FakeMinigame withoutRecord("bare", &trace);
  FakeMinigame withRecord("maze", &trace, nullptr, &maze);
  hom::HOMRoom bareRoom;
  hom::HOMRoom hallRoom;
  hallRoom.SetInfo(&hall);
  // These objects are missing or have no record, and are played with the audio running, so the
  // answer cannot come from missing audio data.
  const std::vector<std::function<Result()>> plays = {
      [&] { return rooms_.PlayItemSound(nullptr, hom::kSoundOnPickup, HOMAudioManager::GenericSound::kAllowed); },
      [&] { return rooms_.PlayItemInfoSound(nullptr, hom::kSoundOnPickup); },
      [&] { return rooms_.PlayRoomSound(nullptr, hom::kSoundOnEnter); },
      [&] { return rooms_.PlayRoomSound(&bareRoom, hom::kSoundOnEnter); },
      [&] { return rooms_.PlayRoomMusic(nullptr); },
      [&] { return rooms_.PlayRoomMusic(&bareRoom); },
      [&] { return rooms_.PlayMinigameSound(nullptr, hom::kSoundOnCorrect); },
      [&] { return rooms_.PlayMinigameSound(&withoutRecord, hom::kSoundOnCorrect); },
      [&] { return rooms_.PlayEffectSound(nullptr, hom::kSoundOnShow); },
  };
  // Objects that would play with audio data.
  const std::vector<std::function<Result()>> withoutData = {
      [&] { return rooms_.PlayItemSound(Make("vase"), hom::kSoundOnPickup, HOMAudioManager::GenericSound::kAllowed); },
      [&] { return rooms_.PlayRoomSound(&hallRoom, hom::kSoundOnEnter); },
      [&] { return rooms_.PlayRoomMusic(&hallRoom); },
      [&] { return rooms_.PlayMinigameSound(&withRecord, hom::kSoundOnCorrect); },
      [&] { return rooms_.PlayNamedEvent("typed", hom::kSoundOnPickup); },
  };
  LogCapture log;
  // Must run before Start, while there is no audio data. The objects and names used here do have
  // sounds, so the missing data is the only reason for silence.
  for (size_t i = 0; i < withoutData.size(); ++i) {
    SCOPED_TRACE("without audio data " + std::to_string(i));
    EXPECT_EQ(withoutData[i](), Result::kNothingToDo);
  }
  Start();
  // Drops the lines from starting up, so the check at the end sees only what the plays below have
  // logged.
  log.Clear();
  for (size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plays[i](), Result::kNothingToDo);
    EXPECT_EQ(TakeSounds(), Sounds{});
  }
  // A missing object is an ordinary case, so nothing at the warning level or at a lower level
  // number may be logged for it.
  for (const LogCapture::Line& line : log.Lines()) EXPECT_GT(line.level, MSG_WARNING) << line.text;
}

}  // namespace
