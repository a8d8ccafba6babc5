// The sorting jigsaw over the jigsaw fixture: the layout "bins" holds two volumes of index 1 (A
// at the top left, B at the top right) and one of index 2 (C at the bottom left); the pieces s1
// ("2"), s2 ("3"), s3 ("0": any volume) and s4 ("Bin[2]") are 100 × 80 pixels.
#include "minigames/jigsaws/hom_minigame_jigsaw_sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

// The recording item animation, noting its debug pass as well.
class DebugNotingAnim : public RecordingJigsawAnim {
 public:
  using RecordingJigsawAnim::RecordingJigsawAnim;
  // A static function, because the factory is given a plain function pointer to create the
  // animation.
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new DebugNotingAnim(game); }
  // Only the call is noted, nothing is drawn, so the boxes seen in the debug test come from the
  // game.
  void RenderDebug(const Vec2&, float) override { Anim().calls.push_back("debug"); }
};

// The sorting jigsaw with its reports journaled as the probe jigsaw does.
class ProbeSort : public hom::HOMMinigameJigsawSort {
 public:
  // The journal is borrowed from the fixture and must outlive the game.
  ProbeSort(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameJigsawSort(room), journal_(journal) {}
  // The entry is written before the base class runs, so the journal keeps the order of the reports
  // while the game behaves as usual.
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName());
    HOMMinigameJigsawSort::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameJigsawSort::OnItemWrong(item);
  }

 private:
  std::vector<std::string>* journal_;
};

// Each pair holds the top left and bottom right corners. The volumes are much larger than a piece,
// so one can lie wholly inside or straddle an edge.
const Vec2 kVolumeA[] = {Px(0, 0), Px(400, 300)};
const Vec2 kVolumeB[] = {Px(900, 0), Px(1300, 300)};
const Vec2 kVolumeC[] = {Px(0, 400), Px(600, 700)};

class JigsawSortTest : public JigsawFixture {
 protected:
  JigsawSortTest() {
    // Registered under its own name, so only a test that sets ItemAnim to it gets this animation.
    hom::HOMMinigameItemAnimFactory::Instance().Register(&DebugNotingAnim::Make, "sortdebug", true);
  }

  // Writes the layout to disk and names it in the record, so it must run before the game is made.
  // Without volumes the file still holds one waypoint, which makes it a valid layout that merely
  // has no bins.
  void LayBins(bool volumes = true) {
    RoomLayoutFile file;
    if (volumes) {
      file.layout.AddVolume(kVolumeA[0], kVolumeA[1], 1);
      file.layout.AddVolume(kVolumeB[0], kVolumeB[1], 1);
      file.layout.AddVolume(kVolumeC[0], kVolumeC[1], 2);
    } else {
      file.layout.CreateWaypoint(Vec2(0.5f, 0.5f), 0, 0.0f, -1, -1);
    }
    std::filesystem::create_directories("layouts");
    // A failed save leaves only this helper, before the record names the layout; the test itself
    // would go on.
    ASSERT_TRUE(file.layout.Save("layouts/bins.lua"));
    record_.Layout = "bins";
  }
  void LayPieces(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> names{"s1|CustomData = \"2\"", "s2|CustomData = \"3\"", "s3|CustomData = \"0\"",
                                   "s4|CustomData = \"Bin[2]\""};
    names.insert(names.end(), extra.begin(), extra.end());
    Lay(names);
  }
  // Makes the game without starting it, so that a test can still move items before the first
  // placement is judged. The cast holds because the object passed in is a ProbeSort.
  hom::HOMMinigameJigsawSort& MakeSort(const std::string& parameters = std::string()) {
    return static_cast<hom::HOMMinigameJigsawSort&>(MakeKind(std::make_unique<ProbeSort>(&room_, &journal_), parameters));
  }
  hom::HOMMinigameJigsawSort& StartSort(const std::string& parameters = std::string()) {
    hom::HOMMinigameJigsawSort& game = MakeSort(parameters);
    game.StartGame();
    return game;
  }
  void Put(const std::string& name, float x, float y) { Find(name)->SetPosition(Px(x, y), hom::Placement::kAbsolute); }
  // The position that centres a piece of 100 by 80 pixels in a volume. For A the centre (200, 150)
  // less (50, 40) gives (150, 110).
  static Vec2 HomeIn(const Vec2* volume) { return (volume[0] + volume[1]) * 0.5f - Px(50, 40); }
};

TEST_F(JigsawSortTest, APieceIsCorrectWhollyInsideAVolumeOfItsNumberOrByItsCentreWhenLoose) {
  LayBins();
  LayPieces();
  // The number in a piece's data is one more than the volume index it wants: "2" means index 1 and
  // "3" index 2. A ends at x = 400. At 340 a piece reaches to 440 but its centre is at 390,
  // inside; at 370 the centre is at 420, outside. Even a piece for any volume is wrong at (700,
  // 500), where there is none.
  struct Case {
    const char* piece;
    float x, y;  // pixels
    bool loose;
    bool correct;
  } const cases[] = {
      {"s1", 100, 100, false, true},
      // The second volume of the same index takes it as well.
      {"s1", 1000, 100, false, true},
      // Half inside A, its centre within.
      {"s1", 340, 100, false, false},
      {"s1", 340, 100, true, true},
      // Half inside A, its centre beyond.
      {"s1", 370, 100, true, false},
      {"s1", 100, 500, true, false},
      {"s2", 100, 500, false, true},
      {"s2", 100, 100, false, false},
      {"s3", 100, 500, false, true},
      {"s3", 1000, 100, false, true},
      {"s3", 700, 500, true, false},
      {"s4", 1000, 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.piece) + " at " + std::to_string(c.x) + (c.loose ? " loose" : ""));
    hom::HOMMinigameJigsawSort& game = StartSort(c.loose ? "LooseVolume[1]" : "");
    EXPECT_EQ(game.IsLooseVolume(), c.loose);
    // Moved after the start, since the check reads the item's present position and not the state
    // found at the start.
    Put(c.piece, c.x, c.y);
    EXPECT_EQ(game.IsPieceCorrect(PieceOf(c.piece)), c.correct);
  }
}

TEST_F(JigsawSortTest, ThePiecesStayPutAndThoseInTheirVolumeStartPlaced) {
  LayBins();
  LayPieces();
  // The parameters ask for rotation, both returns and no reshuffle, and the sorting game overrides
  // each of them.
  hom::HOMMinigameJigsawSort& game =
      MakeSort("RotateAngles[4],EnableDragReturn[1],ConstrainDragReturn[1],AlwaysReshuffle[0]");
  EXPECT_EQ(game.GetRotateAngles(), -1);
  EXPECT_FALSE(game.IsEnableDragReturn());
  EXPECT_FALSE(game.IsConstrainDragReturn());
  EXPECT_TRUE(game.IsAlwaysReshuffle());
  EXPECT_FALSE(game.SnapsCorrectPieces());
  // Placed before StartGame, which judges them where they lie: s1 in A, s3 in B, s2 to the right
  // of C and s4 in the gap between A and B.
  Put("s1", 100, 100);
  Put("s2", 700, 500);
  Put("s3", 1000, 50);
  Put("s4", 500, 100);
  game.StartGame();
  // This text is part of both scatter warnings, so its absence shows that no scatter was tried
  // although AlwaysReshuffle reads true.
  EXPECT_FALSE(log_.Contains("randomize jigsaw pieces"));
  EXPECT_EQ(Where(Find("s1")), Px(100, 100));
  EXPECT_EQ(Where(Find("s2")), Px(700, 500));
  EXPECT_TRUE(PieceOf("s1")->placed);
  EXPECT_TRUE(PieceOf("s3")->placed);
  EXPECT_FALSE(PieceOf("s2")->placed);
  EXPECT_FALSE(PieceOf("s4")->placed);
  // Homes at the centre of the first volume of the index; any volume for "0".
  const Vec2 a = HomeIn(kVolumeA);
  for (const char* name : {"s1", "s4"}) {
    EXPECT_NEAR(PieceOf(name)->home.x, a.x, 1e-5f) << name;
    EXPECT_NEAR(PieceOf(name)->home.y, a.y, 1e-5f) << name;
  }
  EXPECT_NEAR(PieceOf("s2")->home.x, HomeIn(kVolumeC).x, 1e-5f);
  // Which volume is chosen isn't fixed, so any of the three centres will do.
  const Vec2 any = PieceOf("s3")->home;
  bool atACentre = false;
  for (const Vec2* volume : {kVolumeA, kVolumeB, kVolumeC}) {
    atACentre = atACentre || (std::fabs(any.x - HomeIn(volume).x) < 1e-5f && std::fabs(any.y - HomeIn(volume).y) < 1e-5f);
  }
  EXPECT_TRUE(atACentre);

  // The outside win sends the loose ones to their homes.
  game.OnWin();
  for (int i = 0; i < 300 && game.GetQueuedStepCount() > 0; ++i) Frame(Vec2(0.99f, 0.99f), "", false, 0.05f);
  EXPECT_NEAR(Where(Find("s4")).x, a.x, 1e-5f);
  EXPECT_NEAR(Where(Find("s2")).y, HomeIn(kVolumeC).y, 1e-5f);
  // A piece already placed keeps its own spot and isn't drawn to its home at (150, 110).
  EXPECT_EQ(Where(Find("s1")), Px(100, 100));
}

TEST_F(JigsawSortTest, DropsStayWhereTheyAreLetGo) {
  LayBins();
  LayPieces();
  Put("s2", 700, 500);
  Put("s4", 500, 100);
  StartSort("EnableDragReturn[1]");
  Press("s2");
  // At (150, 450) the piece lies wholly in C. It must stay there and not snap to its home at (250,
  // 510).
  DragTo("s2", Px(150, 450));
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("correct s2"), 1);
  EXPECT_TRUE(PieceOf("s2")->placed);
  EXPECT_NEAR(Where(Find("s2")).x, Px(150, 450).x, 1e-4f);
  EXPECT_NEAR(Where(Find("s2")).y, Px(150, 450).y, 1e-4f);

  Press("s4");
  // Outside every volume the drop is wrong, yet the piece doesn't go back, although the parameters
  // asked for the return.
  DragTo("s4", Px(700, 500));
  Frame(Vec2(0.99f, 0.99f), "", false);
  EXPECT_EQ(CountJournal("wrong s4"), 1);
  EXPECT_FALSE(PieceOf("s4")->placed);
  EXPECT_NEAR(Where(Find("s4")).x, Px(700, 500).x, 1e-4f);
  EXPECT_NEAR(Where(Find("s4")).y, Px(700, 500).y, 1e-4f);
}

TEST_F(JigsawSortTest, TheDebugPassDrawsTheLayoutsVolumes) {
  LayBins();
  LayPieces();
  record_.ItemAnim = "sortdebug";
  hom::HOMMinigameJigsawSort& game = StartSort();
  dd::DDMan& dd = dd::DDMan::Instance();
  // The debug drawer is shared, so boxes from elsewhere are cleared before the pass and this
  // test's own after it.
  dd.Clear();
  Anim().calls.clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Anim().calls, std::vector<std::string>{"debug"});
  std::vector<uint32_t> colours;
  for (const dd::Box2D& box : dd.GetBoxes()) colours.push_back(box.colour);
  // The boxes come in the order in which the volumes were added, coloured by index, so A and B
  // look alike.
  const std::vector<uint32_t> expected{hom::HOMLayout::TypeColour(1), hom::HOMLayout::TypeColour(1),
                                       hom::HOMLayout::TypeColour(2)};
  EXPECT_EQ(colours, expected);
  dd.Clear();
}

TEST_F(JigsawSortTest, PiecesWithoutAVolumeBecomeDecoys) {
  LayBins();
  LayPieces({"s5", "s6|CustomData = \"7\"", "s7|CustomData = \"Bin[]\""});
  // s5 has no data at all and s6 names a volume that isn't there, so both become decoys, each with
  // its own warning.
  StartSort();
  for (const char* name : {"s5", "s6"}) EXPECT_TRUE(PieceOf(name)->decoy) << name;
  EXPECT_FALSE(PieceOf("s7")->decoy);
  EXPECT_FALSE(PieceOf("s1")->decoy);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA,
                            "Minigame item 's5' does not have any volume data for Jigsaw Sort!! We're making it a decoy..."));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find volume 7 for item 's6'; making it a decoy..."));
  // "Bin[]" falls back to its name as the volume text, which is no number: any volume.
  EXPECT_FALSE(log_.Contains("'s7'"));

  // With the custom sprite the name is the sprite suffix, never a volume.
  log_.Clear();
  // The text before the brackets now belongs to the sprite. s1 loses its "2" that way, while s4
  // keeps its volume because the number stands inside the brackets.
  StartSort("CustomCorrectSprite[1]");
  EXPECT_TRUE(PieceOf("s7")->decoy);
  EXPECT_TRUE(PieceOf("s1")->decoy);
  EXPECT_FALSE(PieceOf("s4")->decoy);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA,
                            "Minigame item 's7' does not have any volume data for Jigsaw Sort!! We're making it a decoy..."));
}

TEST_F(JigsawSortTest, WithoutVolumesNothingIsRetargeted) {
  LayPieces();
  Put("s1", 100, 100);
  // The order matters: the layout written in the second pass stays in the record, so the case with
  // no layout has to come first.
  for (const bool layout : {false, true}) {
    SCOPED_TRACE(layout ? "no volumes" : "no layout");
    if (layout) LayBins(false);
    log_.Clear();
    StartSort();
    // One warning for the whole game, not one for each piece.
    EXPECT_EQ(log_.Count(MSG_BADDATA, "No volumes found in minigame 'puzzle' !!"), 1);
    // The home is still the place where the item was laid, not (100, 100) where it was put
    // afterwards, and no volume has replaced it.
    EXPECT_EQ(PieceOf("s1")->home, Px(120, 100));
    EXPECT_FALSE(PieceOf("s1")->placed);
  }
  // Without a record there is nothing to name.
  log_.Clear();
  // This game was never set up and so has no record. Refreshing it must work and stay silent.
  hom::HOMMinigameJigsawSort bare(&room_);
  bare.RefreshPieces(hom::PieceRefresh::kShowAndClamp);
  EXPECT_FALSE(log_.Contains("No volumes found"));
}

}  // namespace
}  // namespace jigsaw_test
