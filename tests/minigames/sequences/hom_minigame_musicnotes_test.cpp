// The music-notes game: the round's melody, the guides' ranks, the notes' set-up, snapping a
// dropped note onto the staff, the melody played on a trigger with its sounds, input locks and
// muted music, the notes' feedback, the rounds, the win, hints, saving, and bad data.
#include "minigames/sequences/hom_minigame_musicnotes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "core/log.h"
#include "core/random.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_int_savedata.h"
#include "hom/familybases/hom_minigame_sequencer_savedata.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/sequences/music_notes_data.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/hint_journal_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/probe_item_anim.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameMusicNotes;
using hom::Placement;
using Piece = hom::HOMMinigameSequencer::SequencerEntry;
using Lines = std::vector<std::string>;

// Positions on the pitch axis are binary fractions, so that distances and ties are exact.
constexpr float kGuidePitch[] = {0.25f, 0.375f, 0.5f, 0.625f, 0.75f};  // g1 .. g5
constexpr float kGuideThickness = 0.0625f;
constexpr float kNoteThickness = 0.03125f;
constexpr float kStaffStart = 0.125f;
constexpr float kStaffLength = 0.75f;
constexpr float kNoteWidth = 0.0625f;
constexpr float kNoteAcross[] = {0.25f, 0.5f, 0.75f};  // n1 .. n3
constexpr float kTick = 0.125f;

// Three melodies: "Garden" (three steps, with actions; its last step has the default time),
// "Night" and "Dawn".
const char kMelodies[] = R"(MusicNotes = {
  { Name = "Garden", CorrectAction = "NOTE_OK", CloseAction = "NOTE_NEAR", WrongAction = "NOTE_BAD",
    Sequence = { { Guide = "g2", Time = 0.3 }, { Guide = "G4", Time = 0.55 }, { Guide = "g1" } } },
  { Name = "Night", Sequence = { { Guide = "g5", Time = 0.3 }, { Guide = "g3", Time = 0.3 } } },
  { Name = "Dawn", Sequence = { { Guide = "g1", Time = 0.3 } } },
})";

// The guides in item-list order, with their sounds; their ranks on the staff are g1 0 .. g5 4.
const char* const kGuideOrder[] = {"g3", "g1", "g5", "g2", "g4"};
const char* GuideSound(const std::string& guide) {
  if (guide == "g1") return "door";
  if (guide == "g2") return "bell";
  if (guide == "g3") return "chime";
  if (guide == "g4") return "rain";
  return "wind";
}

// The room audio on the sample sounds, a room of five guides (a staff across the screen, or
// down it with Vertical), three notes with item states and image sets, and the trigger "play";
// the item list "tune" and the melody table are written by each test.
class MusicNotesTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    dir_.Write("infos/soundmap.lua", "SoundMap = {}");
    audio_.Init(hom::HOMSysOpt::kSoundMapFile, false);
    TakeSounds();
    for (const char* name : {"NOTE_OK", "NOTE_NEAR", "NOTE_BAD"}) {
      hom::HOMActionFactory::Instance().Register(name, &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    }
    ProbeJournal().clear();
    RegisterProbeItemAnim("noteprobe");
    record_.Name = "tune";
    record_.Type = "musicnotes";
    record_.ItemList = "tune";
    record_.ItemAnim = "noteprobe";
    WriteMelodies(kMelodies);
    CRandSeed(11);
  }

  void TearDown() override {
    game_.reset();
    room_.reset();
    HOMMinigameMusicNotes::UseMelodyTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
    HOMAudioWorld::TearDown();
  }

  void WriteMelodies(const std::string& text) {
    dir_.Write(hom::MusicNotesData::kSource.file, text);
    melodies_ = DataFolder::Read<hom::MusicNotesData>();
    HOMMinigameMusicNotes::UseMelodyTable(melodies_.get());
  }

  // An item of the room, at the place and size given in screen units.
  FakeItem& Place(const std::string& name, const Vec2& at, const Vec2& size) {
    auto item = std::make_unique<FakeItem>(room_.get());
    FakeItem& made = *item;
    made.Init(name, name, 0, 0, 10, 10, 1, "");
    made.SetPosition(at, Placement::kAbsolute);
    made.SetSize(size);
    room_->AddItem(std::move(item));
    return made;
  }
  // (pitch, across) as a point of the staff: across the screen pitch is y, down it x.
  Vec2 StaffPoint(float pitch, float across) const { return vertical_ ? Vec2(pitch, across) : Vec2(across, pitch); }

  void BuildRoom() {
    room_ = std::make_unique<HintJournalRoom>();
    room_->SetPixelSize(800, 600);
    for (int guide = 0; guide < 5; ++guide) {
      Place("g" + std::to_string(guide + 1), StaffPoint(kGuidePitch[guide], kStaffStart),
            StaffPoint(kGuideThickness, kStaffLength));
    }
    for (int note = 0; note < 3; ++note) {
      FakeItem& item = Place("n" + std::to_string(note + 1), StaffPoint(0.0f, kNoteAcross[note]),
                             StaffPoint(kNoteThickness, kNoteWidth));
      if (withStates_) item.AdoptItemState(std::make_unique<hom::HOMItemState>(item));
    }
    Place("play", Vec2(0.9f, 0.9f), Vec2(0.05f, 0.05f));
  }

  // The item list "tune": the melody entries given, the guides, the trigger and the notes, then
  // any further entries.
  static std::string StandardList(const std::string& melodies, const std::string& noteFields = kImageSets,
                                  const std::string& more = "") {
    std::string list = "ItemList = {\n" + melodies;
    for (const char* guide : kGuideOrder) {
      list += std::string("{ Name = \"tune\", Item = \"") + guide + "\", CustomData = \"guide[" + GuideSound(guide) +
              "]\" },\n";
    }
    list += "{ Name = \"tune\", Item = \"play\", CustomData = \"trigger\" },\n";
    for (const char* note : {"n1", "n2", "n3"}) {
      list += std::string("{ Name = \"tune\", Item = \"") + note + "\", CustomData = \"node\"" + noteFields + " },\n";
    }
    return list + more + "}";
  }
  static constexpr const char* kImageSets = ", ImageSet = \"plain, ok[correct], near[close], bad[wrong]\"";
  static constexpr const char* kGarden = "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Garden]\" },\n";

  // A room built afresh by the next Start; the game goes first, as it holds the room.
  void NewRoom() {
    game_.reset();
    room_.reset();
  }

  // The room, the list and the game, started (its first round set up).
  HOMMinigameMusicNotes& Start(const std::string& list = StandardList(kGarden)) {
    game_.reset();
    if (!room_) BuildRoom();
    dir_.Write("infos/itemlist.lua", list);
    lists_ = DataFolder::Read<hom::ItemListData>();
    hom::RoomTables::UseItemLists(lists_.get());
    game_ = std::make_unique<HOMMinigameMusicNotes>(room_.get());
    game_->Setup(&record_);
    game_->StartGame();
    ProbeItemAnims().calls.clear();
    ProbeJournal().clear();
    TakeSounds();
    return *game_;
  }

  HOMItem* ItemNamed(const std::string& name) const { return room_->FindItem(name, hom::NeighbourSearch::kThisRoom); }
  Piece* PieceNamed(const std::string& name) const { return game_->FindEntryByItemName(name); }
  // The guide a note stands on, by its datum.
  std::string GuideOf(const std::string& note) const {
    const int at = PieceNamed(note)->data;
    return game_->GetEntries()[static_cast<size_t>(at)]->item.Get()->GetName();
  }
  float PitchAt(const std::string& name) const {
    const Vec2 at = ItemNamed(name)->GetPosition(Placement::kAbsolute);
    return vertical_ ? at.x : at.y;
  }
  float AcrossAt(const std::string& name) const {
    const Vec2 at = ItemNamed(name)->GetPosition(Placement::kAbsolute);
    return vertical_ ? at.y : at.x;
  }
  // Puts the note on the guide at once and tells the game it was dropped there.
  void Drop(const std::string& note, float pitch) {
    const Vec2 at = ItemNamed(note)->GetPosition(Placement::kAbsolute);
    ItemNamed(note)->SetPosition(vertical_ ? Vec2(pitch, at.y) : Vec2(at.x, pitch), Placement::kAbsolute);
    hom::HOMItemRegistry::Instance().OnDragEnded.Notify(ItemNamed(note));
  }
  // Drops each note onto the guide named, in note order.
  void Arrange(const std::vector<std::string>& guides) {
    for (size_t note = 0; note < guides.size(); ++note) {
      const int guide = guides[note][1] - '1';
      Drop("n" + std::to_string(note + 1), kGuidePitch[guide] + (kGuideThickness - kNoteThickness) / 2.0f);
    }
    TakeSounds();
    ProbeItemAnims().calls.clear();
  }
  void ClickTrigger() { EXPECT_EQ(game_->OnItemClicked(ItemNamed("play")), 1); }

  // The sound events asked for since the last call, each as "name volume".
  static Lines TakeSoundsWithVolumes() {
    Lines sounds;
    audio::AudioManager& manager = audio::AudioManager::Instance();
    audio::AudioProvider* provider = manager.GetProvider();
    for (int row = 0; provider && row < provider->GetEventCount(); ++row) {
      const audio::AudioManager::EVENT_DATA* event = manager.GetEventData(row);
      if (event->pending > 0) {
        sounds.push_back(provider->GetEventName(row) + " " + std::to_string(event->volume).substr(0, 3));
      }
    }
    TakeSounds();
    return sounds;
  }
  static int Locks(int kind) { return hom::HOMInteractionManager::Instance().GetInputLockCount(kind); }
  static bool Muted() { return HOMAudioManager::Instance().IsMusicMuted(); }
  static Lines AnimCalls(const std::string& prefix) {
    Lines calls;
    for (const std::string& call : ProbeItemAnims().calls) {
      if (call.rfind("noteprobe " + prefix, 0) == 0) calls.push_back(call.substr(10));
    }
    return calls;
  }

  hom::HOMSysOpt options_;
  HOMAudioManager& audio_ = HOMAudioManager::Instance();
  LogCapture log_;
  RecordingItemStore store_;
  bool vertical_ = false;
  bool withStates_ = true;
  std::unique_ptr<HintJournalRoom> room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::MusicNotesData> melodies_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<HOMMinigameMusicNotes> game_;
};

// ---- the melody of a round, and the staff ----

TEST_F(MusicNotesTest, EachRoundPlaysTheFirstMelodyWhoseRoundsHoldItFoundByName) {
  record_.Rounds = 3;
  const std::string melodies =
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Night]\", RoundMin = 2, RoundMax = 3 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"NOTES[Dawn]\", RoundMin = 3, RoundMax = 3 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Garden]\", RoundMin = 0 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Unknown]\", RoundMin = 4, RoundMax = 2 },\n";
  HOMMinigameMusicNotes& game = Start(StandardList(melodies));
  ASSERT_EQ(game.GetMelodies().size(), 4u);
  EXPECT_EQ(game.GetMelodies()[1].name, "Dawn");
  EXPECT_EQ(game.GetMelodies()[1].roundMin, 3);
  EXPECT_EQ(game.GetMelodies()[3].roundMax, 2);
  EXPECT_EQ(game.GetTypeName(), "musicnotes");
  const struct {
    int step;
    const char* melody;
  } cases[] = {{0, "Garden"}, {1, "Night"}, {2, "Night"}, {5, "Garden"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    game.SetStep(c.step);
    ASSERT_NE(game.GetMelody(), nullptr);
    EXPECT_EQ(game.GetMelody()->Name, c.melody);
  }
  EXPECT_FALSE(log_.Contains("No music sequence found"));

  // The first entry that holds the round names a melody the table lacks: no melody.
  const std::string unknownFirst =
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Unknown]\", RoundMin = 2, RoundMax = 2 },\n" +
      std::string(kGarden);
  HOMMinigameMusicNotes& other = Start(StandardList(unknownFirst));
  EXPECT_EQ(other.GetMelody()->Name, "Garden");
  other.SetStep(1);
  EXPECT_EQ(other.GetMelody(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "No music sequence found for round 2 !!"));
}

TEST_F(MusicNotesTest, GuidesAreRankedAlongThePitchAxisAndEqualPositionsKeepTheirOrder) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "across");
    vertical_ = vertical;
    NewRoom();
    record_.Parameters = num::ParamSet();
    if (vertical) record_.Parameters.SetFlag("Vertical");
    HOMMinigameMusicNotes& game = Start();
    EXPECT_EQ(game.IsVertical(), vertical);
    for (int guide = 0; guide < 5; ++guide) EXPECT_EQ(PieceNamed("g" + std::to_string(guide + 1))->data, guide);
  }
  // g3 and g1 moved onto g5's place: in item-list order g3, g1, g5 keep their order.
  vertical_ = false;
  NewRoom();
  record_.Parameters = num::ParamSet();
  BuildRoom();
  for (const char* guide : {"g3", "g1"}) {
    ItemNamed(guide)->SetPosition(ItemNamed("g5")->GetPosition(Placement::kAbsolute), Placement::kAbsolute);
  }
  HOMMinigameMusicNotes& game = Start();
  const struct {
    const char* guide;
    int rank;
  } ranks[] = {{"g2", 0}, {"g4", 1}, {"g3", 2}, {"g1", 3}, {"g5", 4}};
  for (const auto& r : ranks) EXPECT_EQ(PieceNamed(r.guide)->data, r.rank) << r.guide;
  // A guide moved along the staff keeps its rank.
  ItemNamed("g2")->SetPosition(Vec2(0.9f, kGuidePitch[1]), Placement::kAbsolute);
  game.IndexGuides();
  EXPECT_EQ(PieceNamed("g2")->data, 0);
}

TEST_F(MusicNotesTest, EachNoteOfTheRoundStartsOnARandomGuideAtOnceInNodeOrder) {
  CRandSeed(5);
  HOMMinigameMusicNotes& game = Start();
  ASSERT_EQ(game.GetInput().size(), 3u);
  // The same draws in node order, from the same seed, over the guides in node order.
  CRandSeed(5);
  for (int note = 0; note < 3; ++note) {
    const std::string name = "n" + std::to_string(note + 1);
    SCOPED_TRACE(name);
    EXPECT_EQ(game.GetInput()[static_cast<size_t>(note)], PieceNamed(name));
    const std::string guide = kGuideOrder[CRand() % 5];
    EXPECT_EQ(GuideOf(name), guide);
    EXPECT_FLOAT_EQ(PitchAt(name),
                    ItemNamed(guide)->GetPosition(Placement::kAbsolute).y + (kGuideThickness - kNoteThickness) / 2.0f);
    EXPECT_FLOAT_EQ(AcrossAt(name), kNoteAcross[note]);
  }
  EXPECT_EQ(game.GetPlayingStep(), -1);
  EXPECT_TRUE(game.GetStepTimer().IsDone());
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FALSE(log_.Contains("Number of available nodes"));

  // Set up again (a new round), nothing goes through the item animation.
  ProbeItemAnims().calls.clear();
  game.SetStep(0);
  EXPECT_TRUE(AnimCalls("move").empty());

  // Two steps for three notes: the first two take part.
  WriteMelodies("MusicNotes = { { Name = \"Garden\", Sequence = { { Guide = \"g2\" }, { Guide = \"g4\" } } } }");
  HOMMinigameMusicNotes& shorter = Start();
  ASSERT_EQ(shorter.GetInput().size(), 2u);
  EXPECT_EQ(shorter.GetInput()[0], PieceNamed("n1"));
  EXPECT_EQ(shorter.GetInput()[1], PieceNamed("n2"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning!! Number of available nodes does not match the sequence length!!"));
}

// ---- dropping notes ----

TEST_F(MusicNotesTest, ADroppedNoteSnapsToTheNearerGuideOnThePitchAxisAndSoundsItsStep) {
  // What each mode measures from (the centre or the bottom of a piece) and where a note on a
  // guide lies relative to the guide.
  const struct {
    const char* mode;
    bool vertical;
    bool alignBottom;
    float measuredAt;  // from a piece's start, as a share of its thickness
    float placedAt;    // the note's start minus the guide's
  } modes[] = {
      {"centred", false, false, 0.5f, (kGuideThickness - kNoteThickness) / 2.0f},
      {"bottom", false, true, 1.0f, kGuideThickness - kNoteThickness},
      {"vertical", true, false, 0.5f, (kGuideThickness - kNoteThickness) / 2.0f},
      {"vertical ignores bottom", true, true, 0.5f, (kGuideThickness - kNoteThickness) / 2.0f},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    vertical_ = m.vertical;
    NewRoom();
    record_.Parameters = num::ParamSet();
    if (m.vertical) record_.Parameters.SetFlag("Vertical");
    if (m.alignBottom) record_.Parameters.SetFlag("AlignBottom");
    HOMMinigameMusicNotes& game = Start();
    EXPECT_EQ(game.IsAlignBottom(), m.alignBottom);
    const float g2 = kGuidePitch[1] + m.measuredAt * kGuideThickness;
    const float g3 = kGuidePitch[2] + m.measuredAt * kGuideThickness;
    const float noteOffset = m.measuredAt * kNoteThickness;
    const struct {
      const char* what;
      float measured;
      const char* guide;
    } drops[] = {{"nearer g2", g2 + 0.03125f, "g2"},
                 {"nearer g3", g3 - 0.03125f, "g3"},
                 {"half way: g3 comes first in the list", (g2 + g3) / 2.0f, "g3"},
                 {"beyond the staff", 0.9375f + kGuideThickness, "g5"}};
    for (const auto& d : drops) {
      SCOPED_TRACE(d.what);
      const float across = AcrossAt("n2");
      Drop("n2", d.measured - noteOffset);
      EXPECT_EQ(GuideOf("n2"), d.guide);
      const int guide = d.guide[1] - '1';
      EXPECT_FLOAT_EQ(PitchAt("n2"), kGuidePitch[guide] + m.placedAt);
      EXPECT_FLOAT_EQ(AcrossAt("n2"), across);
      // n2 is the melody's second step: a preview of it, and the melody does not go on.
      EXPECT_EQ(TakeSoundsWithVolumes(), Lines{std::string(GuideSound(d.guide)) + " 1.0"});
      EXPECT_EQ(game.GetPlayingStep(), -1);
      EXPECT_FLOAT_EQ(game.GetStepTimer().remaining, 0.55f);
      EXPECT_EQ(AnimCalls("move"), Lines{"move n2"});
      ProbeItemAnims().calls.clear();
    }
    // The preview ends without the melody going on or the input locked.
    for (int tick = 0; tick < 6; ++tick) game.Tick(kTick);
    EXPECT_EQ(game.GetPlayingStep(), -1);
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(Locks(hom::kLockClicks), 0);
  }
}

TEST_F(MusicNotesTest, AnAnimationThatTakesTheMoveMovesTheNoteAndPiecesOtherThanNotesAreNotAligned) {
  hom::HOMItemRegistry::Event& dropped = hom::HOMItemRegistry::Instance().OnDragEnded;
  const size_t listenersBefore = dropped.ListenerCount();
  Start();
  EXPECT_EQ(dropped.ListenerCount(), listenersBefore + 1);
  ProbeItemAnims().answersTrue = {"noteprobe move n1"};
  const Vec2 before = ItemNamed("n1")->GetPosition(Placement::kAbsolute);
  ItemNamed("n1")->SetPosition(Vec2(before.x, kGuidePitch[4]), Placement::kAbsolute);
  dropped.Notify(ItemNamed("n1"));
  // The animation moves it; the note counts as standing on its guide already.
  EXPECT_EQ(AnimCalls("move"), Lines{"move n1"});
  EXPECT_EQ(ItemNamed("n1")->GetPosition(Placement::kAbsolute).y, kGuidePitch[4]);
  EXPECT_EQ(GuideOf("n1"), "g5");
  EXPECT_EQ(TakeSounds(), Lines{"wind"});
  ProbeItemAnims().calls.clear();
  // A guide, a trigger and an item that is no piece are left where they are.
  for (const char* name : {"g1", "play"}) {
    const Vec2 at = ItemNamed(name)->GetPosition(Placement::kAbsolute);
    hom::HOMItemRegistry::Instance().OnDragEnded.Notify(ItemNamed(name));
    EXPECT_EQ(ItemNamed(name)->GetPosition(Placement::kAbsolute).y, at.y) << name;
  }
  FakeItem stray(nullptr);
  dropped.Notify(&stray);
  EXPECT_TRUE(AnimCalls("move").empty());
  EXPECT_TRUE(TakeSounds().empty());
  // A destroyed game hears no more drops.
  game_.reset();
  EXPECT_EQ(dropped.ListenerCount(), listenersBefore);
  dropped.Notify(ItemNamed("n1"));
  EXPECT_TRUE(TakeSounds().empty());
}

// ---- the melody ----

TEST_F(MusicNotesTest, ATriggerPlaysTheMelodyOnTheNextTickWithTheInputLockedAndTheMusicMuted) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "wrong");
    HOMMinigameMusicNotes& game = Start();
    Arrange(right ? Lines{"g2", "g4", "g1"} : Lines{"g2", "g5", "g1"});
    ClickTrigger();
    EXPECT_TRUE(game.IsCheckPending());
    EXPECT_TRUE(game.IsBusy());
    EXPECT_EQ(game.GetPlayingStep(), -1);
    EXPECT_TRUE(TakeSounds().empty());
    // Each tick: the step playing after it, the sound started in it, the input locks and the music.
    const std::string second = right ? "rain 1.0" : "wind 1.0";
    const struct {
      int step;
      const char* sound;
      int locks;
    } ticks[] = {
        {0, "bell 1.0", 1}, {0, "", 1}, {1, second.c_str(), 1}, {1, "", 1},  {1, "", 1},
        {1, "", 1},         {1, "", 1}, {2, "door 1.0", 1},     {-1, "", 0}, {-1, "", 0},
    };
    int at = 0;
    for (const auto& t : ticks) {
      SCOPED_TRACE("tick " + std::to_string(++at));
      game.Tick(kTick);
      EXPECT_EQ(game.GetPlayingStep(), t.step);
      EXPECT_EQ(TakeSoundsWithVolumes(), *t.sound ? Lines{t.sound} : Lines{});
      EXPECT_EQ(Locks(hom::kLockHover), t.locks);
      EXPECT_EQ(Locks(hom::kLockClicks), t.locks);
      EXPECT_EQ(game.IsInputLocked(), t.locks > 0);
      EXPECT_EQ(Muted(), t.locks > 0);
      EXPECT_EQ(game.IsBusy(), t.step >= 0);
      // Clicks wait for the melody's end.
      if (t.step >= 0) {
        EXPECT_EQ(game.OnItemClicked(ItemNamed("play")), right ? 3 : 0);
      }
    }
    EXPECT_EQ(game.IsStepDone(), right);
    EXPECT_TRUE(game.IsSolved());
    // The notes stand where they stood.
    EXPECT_EQ(GuideOf("n2"), right ? "g4" : "g5");
  }
}

TEST_F(MusicNotesTest, TheCheckNeedsAsManyNotesAsStepsEachOnItsStepsGuide) {
  HOMMinigameMusicNotes& game = Start();
  const struct {
    const char* what;
    Lines guides;
    bool solved;
  } cases[] = {{"all right", {"g2", "g4", "g1"}, true},
               {"last wrong", {"g2", "g4", "g3"}, false},
               {"first wrong", {"g1", "g4", "g1"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.guides);
    EXPECT_EQ(game.CheckInput(), c.solved);
    EXPECT_EQ(game.GetPlayingStep(), 0);
    for (int tick = 0; tick < 12; ++tick) game.Tick(kTick);
    TakeSounds();
  }
  // Fewer notes than steps: never solved, and only as many steps sound as there are notes.
  WriteMelodies(
      "MusicNotes = { { Name = \"Garden\", Sequence = { { Guide = \"g2\" }, { Guide = \"g4\" }, { Guide = \"g1\" }, "
      "{ Guide = \"g3\" } } } }");
  HOMMinigameMusicNotes& longer = Start();
  Arrange({"g2", "g4", "g1"});
  EXPECT_FALSE(longer.CheckInput());
  Lines sounds = TakeSounds();
  for (int tick = 0; tick < 12; ++tick) {
    longer.Tick(kTick);
    for (const std::string& sound : TakeSounds()) sounds.push_back(sound);
  }
  EXPECT_EQ(sounds, (Lines{"bell", "rain", "door"}));
  EXPECT_EQ(longer.GetPlayingStep(), -1);
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
}

// ---- feedback ----

TEST_F(MusicNotesTest, ThePlayingNoteShowsCorrectCloseOrWrongWithItsActionImageAndAnimation) {
  const struct {
    const char* what;
    int proximity;  // 0: not given
    const char* firstGuide;
    const char* state;
    const char* image;
    const char* action;
    const char* anim;
  } cases[] = {
      {"on its guide", 0, "g2", "correct", "ok", "NOTE_OK", "notify n1"},
      {"one rank off", 0, "g3", "close", "near", "NOTE_NEAR", "wrong n1"},
      {"one rank below", 0, "g1", "close", "near", "NOTE_NEAR", "wrong n1"},
      {"two ranks off", 0, "g4", "wrong", "bad", "NOTE_BAD", "wrong n1"},
      {"two ranks off, proximity 3", 3, "g4", "close", "near", "NOTE_NEAR", "wrong n1"},
      {"three ranks off, proximity 3", 3, "g5", "wrong", "bad", "NOTE_BAD", "wrong n1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Parameters = num::ParamSet();
    if (c.proximity) record_.Parameters.SetFloat("CorrectProximity", static_cast<float>(c.proximity), true);
    HOMMinigameMusicNotes& game = Start();
    EXPECT_EQ(game.GetCorrectProximity(), c.proximity ? c.proximity : 2);
    // Silent, every note shows its set's default image.
    for (const char* note : {"n1", "n2", "n3"}) EXPECT_EQ(ItemNamed(note)->GetImage(), "plain") << note;
    Arrange({c.firstGuide, "g4", "g1"});
    ClickTrigger();
    game.Tick(kTick);
    EXPECT_EQ(ItemNamed("n1")->GetImage(), c.image);
    EXPECT_EQ(ItemNamed("n2")->GetImage(), "plain");
    EXPECT_FALSE(ItemNamed("n1")->IsGlowForced());
    EXPECT_EQ(TakeExecutedProbes(), Lines{c.action});
    EXPECT_EQ(AnimCalls("notify"), c.anim[0] == 'n' ? Lines{c.anim} : Lines{});
    EXPECT_EQ(AnimCalls("wrong"), c.anim[0] == 'w' ? Lines{c.anim} : Lines{});
    ProbeItemAnims().calls.clear();
    // The next step's note takes over; n1 goes back to its default image.
    game.Tick(kTick);
    game.Tick(kTick);
    EXPECT_EQ(game.GetPlayingStep(), 1);
    EXPECT_EQ(ItemNamed("n1")->GetImage(), "plain");
    EXPECT_EQ(ItemNamed("n2")->GetImage(), "ok");
    EXPECT_EQ(TakeExecutedProbes(), Lines{"NOTE_OK"});
    EXPECT_EQ(AnimCalls("notify"), Lines{"notify n2"});
  }
}

TEST_F(MusicNotesTest, WithoutAnImageSetThePlayingNoteGlowsAndAMissingGuideGivesNoState) {
  HOMMinigameMusicNotes& game = Start(StandardList(kGarden, ""));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT,
                            "Item 'n1' does not have any imagesets, image will not be changed during "
                            "the playback sequence..."));
  Arrange({"g2", "g4", "g1"});
  ClickTrigger();
  game.Tick(kTick);
  EXPECT_TRUE(ItemNamed("n1")->IsGlowForced());
  EXPECT_FALSE(ItemNamed("n2")->IsGlowForced());
  EXPECT_EQ(ItemNamed("n1")->GetImage(), "n1");
  game.Tick(kTick);
  game.Tick(kTick);
  EXPECT_FALSE(ItemNamed("n1")->IsGlowForced());
  EXPECT_TRUE(ItemNamed("n2")->IsGlowForced());
  for (int tick = 0; tick < 8; ++tick) game.Tick(kTick);
  EXPECT_FALSE(ItemNamed("n3")->IsGlowForced());

  // A step naming a guide the room lacks: the note plays with no state and no action, and the
  // animation hears of it as wrong.
  WriteMelodies(
      "MusicNotes = { { Name = \"Garden\", WrongAction = \"NOTE_BAD\", Sequence = { { Guide = \"g9\", Time = 0.3 }, "
      "{ Guide = \"g4\" }, { Guide = \"g1\" } } } }");
  HOMMinigameMusicNotes& lost = Start();
  Arrange({"g2", "g4", "g1"});
  ClickTrigger();
  lost.Tick(kTick);
  EXPECT_EQ(lost.GetPlayingStep(), 0);
  EXPECT_EQ(ItemNamed("n1")->GetImage(), "plain");
  EXPECT_TRUE(TakeExecutedProbes().empty());
  EXPECT_EQ(AnimCalls("wrong"), Lines{"wrong n1"});
}

// ---- rounds and the end ----

TEST_F(MusicNotesTest, ASolvedRoundMovesOnOnceTheMelodyEndsAndTheLastRoundThenEnds) {
  record_.Rounds = 2;
  const std::string melodies =
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Garden]\", RoundMin = 1, RoundMax = 1 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Dawn]\", RoundMin = 2, RoundMax = 2 },\n";
  // n2 and n3 take part in the first round only.
  std::string list = StandardList(melodies);
  for (const char* note : {"n2", "n3"}) {
    const std::string entry = std::string("Item = \"") + note + "\", CustomData = \"node\"";
    list.replace(list.find(entry), entry.size(), entry + ", RoundMin = 1, RoundMax = 1");
  }
  HOMMinigameMusicNotes& game = Start(list);
  ASSERT_EQ(game.GetMelody()->Name, "Garden");
  // An unsolved check keeps the notes where they stand, and the round.
  Arrange({"g2", "g3", "g1"});
  ClickTrigger();
  for (int tick = 0; tick < 12; ++tick) {
    game.Tick(kTick);
    EXPECT_FALSE(game.CheckGameOver());
  }
  EXPECT_EQ(game.GetStep(), 0);
  EXPECT_EQ(GuideOf("n2"), "g3");
  // Solved: the round goes on only when the melody has ended.
  Arrange({"g2", "g4", "g1"});
  ClickTrigger();
  game.Tick(kTick);
  EXPECT_TRUE(game.IsStepDone());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetStep(), 0);
  int ticks = 1;
  while (game.GetPlayingStep() >= 0 && ticks < 20) {
    game.Tick(kTick);
    ++ticks;
    game.CheckGameOver();
    if (game.GetPlayingStep() >= 0) {
      EXPECT_EQ(game.GetStep(), 0);
    }
  }
  EXPECT_EQ(ticks, 9);
  EXPECT_EQ(game.GetStep(), 1);
  ASSERT_EQ(game.GetMelody()->Name, "Dawn");
  ASSERT_EQ(game.GetInput().size(), 1u);
  EXPECT_EQ(game.GetInput()[0], PieceNamed("n1"));
  // The last round: solved, it ends when its melody has ended.
  TakeSounds();
  Arrange({"g1"});
  ClickTrigger();
  game.Tick(kTick);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  game.Tick(kTick);
  game.Tick(kTick);
  EXPECT_EQ(game.GetPlayingStep(), -1);
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
}

TEST_F(MusicNotesTest, AWonGameMovesEveryWrongNoteOntoItsGuideAnimated) {
  HOMMinigameMusicNotes& game = Start();
  Arrange({"g2", "g5", "g3"});
  game.OnWin();
  EXPECT_TRUE(game.IsStepDone());
  EXPECT_EQ(AnimCalls("move"), (Lines{"move n2", "move n3"}));
  EXPECT_EQ(GuideOf("n1"), "g2");
  EXPECT_EQ(GuideOf("n2"), "g4");
  EXPECT_EQ(GuideOf("n3"), "g1");
  EXPECT_FLOAT_EQ(PitchAt("n2"), kGuidePitch[3] + (kGuideThickness - kNoteThickness) / 2.0f);
  EXPECT_TRUE(game.CheckInput());
}

TEST_F(MusicNotesTest, AHintPutsARandomWrongNoteRightAndWithEveryNoteRightPointsAtTheTrigger) {
  HOMMinigameMusicNotes& game = Start();
  Arrange({"g2", "g5", "g3"});
  CRandSeed(3);
  const int first = CRand() % 2;
  CRandSeed(3);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  const std::string hinted = first == 0 ? "n2" : "n3";
  EXPECT_EQ(room_->hints, Lines{hinted});
  EXPECT_EQ(AnimCalls("move"), Lines{"move " + hinted});
  EXPECT_EQ(GuideOf(hinted), hinted == "n2" ? "g4" : "g1");
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_->hints.size(), 2u);
  EXPECT_EQ(room_->hints[1], first == 0 ? "n3" : "n2");
  EXPECT_TRUE(game.CheckInput());
  game.Tick(kTick);
  // Busy while the melody plays.
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  for (int tick = 0; tick < 10; ++tick) game.Tick(kTick);
  // Every note right: the trigger.
  room_->hints.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_->hints, Lines{"play"});
  // A caller that takes the target shows it itself: nothing is shown or moved.
  Arrange({"g2", "g5", "g1"});
  room_->hints.clear();
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(game.ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, ItemNamed("n2"));
  EXPECT_TRUE(room_->hints.empty());
  EXPECT_EQ(GuideOf("n2"), "g5");

  // Without a melody: no hint.
  WriteMelodies("MusicNotes = {}");
  HOMMinigameMusicNotes& silent = Start();
  EXPECT_EQ(silent.ShowHint(nullptr), 0);
}

// The melody stops at a note that stands on no guide and gives the interface back.
TEST_F(MusicNotesTest, ANoteStandingOnNoGuideEndsTheMelodyAndFreesTheInterfaceOnTheNextTick) {
  HOMMinigameMusicNotes& game = Start();
  Arrange({"g2", "g4", "g1"});
  // n2's datum pointed at the trigger.
  PieceNamed("n2")->data = game.IndexOf(PieceNamed("play"), hom::HOMMinigameSequencer::IndexIn::kEntries);
  ClickTrigger();
  game.Tick(kTick);
  EXPECT_EQ(game.GetPlayingStep(), 0);
  EXPECT_EQ(Locks(hom::kLockClicks), 1);
  game.Tick(kTick);
  game.Tick(kTick);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Could not play sound because item play is not a guide!!"));
  EXPECT_EQ(game.GetPlayingStep(), -1);
  EXPECT_EQ(Locks(hom::kLockHover), 0);
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FALSE(game.IsStepDone());

  // The first note on no guide: the melody does not start at all.
  ClickTrigger();
  PieceNamed("n1")->data = game.IndexOf(PieceNamed("play"), hom::HOMMinigameSequencer::IndexIn::kEntries);
  game.Tick(kTick);
  EXPECT_EQ(game.GetPlayingStep(), -1);
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
  EXPECT_FALSE(game.IsBusy());
}

// ---- saving ----

TEST_F(MusicNotesTest, AGameLeftInRoundTwoOfThreeOpensInRoundTwoWithItsMelody) {
  record_.Rounds = 3;
  const std::string melodies =
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Garden]\", RoundMin = 1, RoundMax = 1 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Night]\", RoundMin = 2, RoundMax = 2 },\n"
      "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes[Dawn]\", RoundMin = 3, RoundMax = 3 },\n";
  HOMMinigameMusicNotes& game = Start(StandardList(melodies));
  game.SetStep(1);
  std::unique_ptr<hom::AbstractMinigameSave> made =
      hom::HOMSequencerSaveData::Create("musicnotes", &hom::ReadIntSaveData, &hom::WriteIntSaveData);
  auto& saved = static_cast<hom::HOMSequencerSaveData&>(*made);
  ASSERT_TRUE(saved.Capture(&game));
  EXPECT_EQ(saved.value, 1);

  game_.reset();
  game_ = std::make_unique<HOMMinigameMusicNotes>(room_.get());
  game_->Setup(&record_);
  ASSERT_TRUE(saved.Restore(game_.get()));
  game_->StartGame();
  EXPECT_EQ(game_->GetRound(), 2);
  ASSERT_NE(game_->GetMelody(), nullptr);
  EXPECT_EQ(game_->GetMelody()->Name, "Night");
  // Built once more from the list: the melody list is not doubled.
  EXPECT_EQ(game_->GetMelodies().size(), 3u);
  EXPECT_EQ(game_->GetInput().size(), 2u);
}

// ---- bad data ----

TEST_F(MusicNotesTest, WithoutGuidesOrNotesTheRoundIsNotSetUpAndADropIsLogged) {
  const std::string noGuides = std::string("ItemList = {\n") + kGarden +
                               "{ Name = \"tune\", Item = \"n1\", CustomData = \"node\" },\n"
                               "{ Name = \"tune\", Item = \"play\", CustomData = \"trigger\" },\n}";
  HOMMinigameMusicNotes& game = Start(noGuides);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! No valid guides for round 0 !!"));
  EXPECT_TRUE(game.GetInput().empty());
  const float before = PitchAt("n1");
  hom::HOMItemRegistry::Instance().OnDragEnded.Notify(ItemNamed("n1"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "No guides to align node to!!"));
  EXPECT_EQ(PitchAt("n1"), before);
  EXPECT_TRUE(TakeSounds().empty());

  const std::string noNotes =
      std::string("ItemList = {\n") + kGarden + "{ Name = \"tune\", Item = \"g1\", CustomData = \"guide[door]\" },\n}";
  HOMMinigameMusicNotes& empty = Start(noNotes);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Error!! No valid nodes for round 0 !!"));
  EXPECT_TRUE(empty.GetInput().empty());
  // A check finds nothing to play, and nothing is left locked.
  EXPECT_FALSE(empty.CheckInput());
  empty.Tick(kTick);
  EXPECT_EQ(empty.GetPlayingStep(), -1);
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
}

TEST_F(MusicNotesTest, BadEntriesAreLoggedAndTheGameGoesOn) {
  withStates_ = false;
  const std::string list =
      StandardList(std::string(kGarden) + "{ Name = \"tune\", Item = \"melody\", CustomData = \"notes\" },\n");
  HOMMinigameMusicNotes& game = Start(list);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Invalid data 'notes' for ItemList entry 'melody' !!"));
  EXPECT_EQ(game.GetMelodies().size(), 1u);
  for (const char* note : {"n1", "n2", "n3"}) {
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("Warning!! Item '") + note +
                                               "' does not have any item states!! This node is not draggable!!"));
  }
  EXPECT_FALSE(log_.Contains("does not have any imagesets"));
  // The game goes on with the pieces it has (and ignores a drop of nothing).
  game.AlignNodeToGuide(nullptr);
  Arrange({"g2", "g4", "g1"});
  EXPECT_TRUE(game.CheckInput());
}

TEST_F(MusicNotesTest, AGuideWithoutASoundIsLoggedAndItsStepStillLasts) {
  const std::string list = std::string("ItemList = {\n") + kGarden +
                           "{ Name = \"tune\", Item = \"g2\", CustomData = \"guide\" },\n"
                           "{ Name = \"tune\", Item = \"g4\", CustomData = \"guide[rain]\" },\n"
                           "{ Name = \"tune\", Item = \"g1\", CustomData = \"guide[door]\" },\n"
                           "{ Name = \"tune\", Item = \"n1\", CustomData = \"node\" },\n"
                           "{ Name = \"tune\", Item = \"n2\", CustomData = \"node\" },\n"
                           "{ Name = \"tune\", Item = \"n3\", CustomData = \"node\" },\n}";
  HOMMinigameMusicNotes& game = Start(list);
  Arrange({"g2", "g4", "g1"});
  EXPECT_TRUE(game.CheckInput());
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Could not play sound because guide g2 has empty data!!"));
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_FLOAT_EQ(game.GetStepTimer().remaining, 0.3f);
  game.Tick(kTick);
  game.Tick(kTick);
  game.Tick(kTick);
  EXPECT_EQ(game.GetPlayingStep(), 1);
  EXPECT_EQ(TakeSounds(), Lines{"rain"});
}

TEST_F(MusicNotesTest, AMelodyFileThatCannotBeReadLeavesTheGameWithoutMelodies) {
  for (const char* text : {"MusicNotes = { { Name = ", "MusicNotes = 12"}) {
    SCOPED_TRACE(text);
    WriteMelodies(text);
    HOMMinigameMusicNotes& game = Start();
    EXPECT_EQ(game.GetMelody(), nullptr);
    EXPECT_TRUE(log_.Contains(MSG_ERROR, "No music sequence found for round 1 !!"));
    // A trigger finds nothing to play.
    ClickTrigger();
    game.Tick(kTick);
    EXPECT_FALSE(game.IsStepDone());
    EXPECT_EQ(game.GetPlayingStep(), -1);
    EXPECT_EQ(Locks(hom::kLockClicks), 0);
    EXPECT_FALSE(Muted());
  }
}

TEST_F(MusicNotesTest, AGameDestroyedInTheMiddleOfTheMelodyGivesBackTheLocksAndTheMusic) {
  HOMMinigameMusicNotes& game = Start();
  Arrange({"g2", "g4", "g1"});
  ClickTrigger();
  game.Tick(kTick);
  ASSERT_EQ(Locks(hom::kLockHover), 1);
  ASSERT_TRUE(Muted());
  game_.reset();
  EXPECT_EQ(Locks(hom::kLockHover), 0);
  EXPECT_EQ(Locks(hom::kLockClicks), 0);
  EXPECT_FALSE(Muted());
  // A game that never played gives back nothing it did not take.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  Start();
  game_.reset();
  EXPECT_EQ(Locks(hom::kLockClicks), 1);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
}

// ---- registration ----

TEST_F(MusicNotesTest, TheFactoryBuildsTheGameUnderItsKey) {
  hom::HOMMinigameFactory factory;
  hom::RegisterMusicNotesGame(factory);
  BuildRoom();
  dir_.Write("infos/itemlist.lua", StandardList(kGarden));
  lists_ = DataFolder::Read<hom::ItemListData>();
  hom::RoomTables::UseItemLists(lists_.get());
  std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("MusicNotes", &record_, room_.get(), nullptr);
  ASSERT_NE(dynamic_cast<HOMMinigameMusicNotes*>(made.get()), nullptr);
  made->StartGame();
  EXPECT_EQ(static_cast<HOMMinigameMusicNotes&>(*made).GetMelody()->Name, "Garden");
  made.reset();
}

}  // namespace
