// The combination lock in plain mode: dials from the item list (variations, image lists, bad
// entries), the step and its direction rules, what a click shows and reports, the secondary
// button, the shuffle, the end of the game, the hint, the skip, reset and failed trigger, and
// the item states.
#include "minigames/locks/hom_minigame_combi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "tests/minigames/locks/combi_lock_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "ui/dev/debug_menu.h"
#include "ui/input/mouse_manager.h"

namespace {

using Combi = hom::HOMMinigameCombi;

// The mouse tests need a point inside the item, so this takes the item's position and adds half
// its size on each axis. An item at 10,20 with size 40,20 gives 30,30.
Vec2 CombiCentreOf(const hom::HOMItem* item) {
  return item->GetPosition(hom::Placement::kAbsolute) + item->GetSize() * 0.5f;
}

// Options that show the developer menus.
class CombiMenuOptions : public hom::HOMSysOpt {
 public:
  bool ShowsDebugMenus() override { return true; }
};

using CombiDialsTest = CombiLockTest;

// Six entries go in and three dials come out. A counts its variations, C and F build image lists
// that start with the item's own image, B has a single variation, and D and G have no item in the
// room. The kept dials stay in entry order.
TEST_F(CombiDialsTest, DialsComeFromVariationsOrImageListsAndBadEntriesAreLeftOutWithALine) {
  Item("A_001");
  Item("C", "c_plain");
  Item("F", "f_plain");
  Item("B_001");
  // C has one variation and two loadable images, so its count is 3 and c_gone is dropped. F names
  // no variation count, and its blank parts between separators vanish, which leaves its own image
  // plus c_blue.
  JournalCombi& game =
      Make(Dial("A", "VariationC = 3") + Dial("B", "VariationC = 1") +
           Dial("C", R"(VariationC = 1, CustomData = "c_red , c_blue|c_gone")") +
           Dial("F", R"(CustomData = " ;, c_blue ,|")") + Dial("D", "VariationC = 2") + Dial("G", R"(CustomData = "c_gone")"));
  EXPECT_EQ(game.GetTag(), 3);
  ASSERT_EQ(game.GetDials().size(), 3u);
  const struct {
    const char* item;
    const char* name;
    int count;
    std::vector<std::string> images;
  } expected[] = {{"A_001", "A", 3, {}}, {"C", "C", 3, {"c_plain", "c_red", "c_blue"}}, {"F", "F", 2, {"f_plain", "c_blue"}}};
  // The plain dial A is asked for by its entry name but bound to the item A_001, while C and F
  // bind to items with the bare name. Only the image-list dials keep names in the images field.
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].item);
    const Combi::Dial& dial = *game.GetDials()[i];
    EXPECT_EQ(dial.item.Get(), Find(expected[i].item));
    EXPECT_EQ(dial.name, expected[i].name);
    EXPECT_EQ(dial.count, expected[i].count);
    EXPECT_EQ(dial.correct, 0);
    EXPECT_EQ(dial.current, 0);
    EXPECT_EQ(dial.images, expected[i].images);
    EXPECT_EQ(dial.entry->Item, expected[i].name);
  }
  EXPECT_TRUE(game.HasImageLists());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item B does not have enough variations for combination minigame!!!"));
  // Two entries name c_gone, C and G, and the line is expected twice.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: could not load and use sprite image c_gone !!"), 2);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning: Could not find switch D_001 in room!!!"));
  // The line about no switches belongs to a lock that ends up with no dial at all, so it must stay
  // out of the log here although some entries failed.
  EXPECT_FALSE(log_.Contains("No switches found"));
  // The image-list dial shows its list; value 0 is the item's image at build time.
  EXPECT_EQ(game.GetDialImageName(Find("C"), 0), "c_plain");
  EXPECT_EQ(game.GetDialImageName(Find("C"), 2), "c_blue");
  // C has values 0 to 2, so 3 is past the end and gives an empty name. A plain dial has no list
  // and gives an empty name for value 1 as well.
  EXPECT_EQ(game.GetDialImageName(Find("C"), 3), "");
  EXPECT_EQ(game.GetDialImageName(Find("A_001"), 1), "");
}

// With nothing to turn, the lock must not trap the player: it reports game over at the first check
// after the start. The three cases reach the empty dial list by different routes, each with its
// own log lines.
TEST_F(CombiDialsTest, ALockWithoutDialsEndsAtItsFirstFrame) {
  Item("B_001");
  const struct {
    const char* what;
    const char* itemList;
    std::vector<std::string> lines;
  } cases[] = {
      {"no usable entry", "dials", {"Warning: No switches found for minigame safe !!!"}},
      {"missing list", "absent",
       {"Warning! Could not find itemlist absent for minigame safe !!!",
        "Warning: No valid list absent for minigame safe !!!"}},
      {"no list named", "", {"Warning: No valid list  for minigame safe !!!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is emptied for each case, because the counts below would otherwise include lines
    // from the case before.
    log_.Clear();
    record_.ItemList = c.itemList;
    JournalCombi& game = Make(Dial("B", "VariationC = 1"));
    EXPECT_TRUE(game.GetDials().empty());
    for (const std::string& line : c.lines) EXPECT_TRUE(log_.Contains(MSG_BADDATA, line)) << line;
    // An empty list name is not looked up as a missing list: it gives just the line about no valid
    // list, with nothing between the two spaces. Only the absent name gives the lookup line.
    EXPECT_EQ(log_.Count("Could not find itemlist"), std::string(c.itemList) == "absent" ? 1 : 0);
    game.StartGame();
    EXPECT_TRUE(game.CheckGameOver());
  }
}

TEST_F(CombiDialsTest, APendingItemStateIsEnteredOnceBeforeTheDialIsBuilt) {
  FakeItem* item = Item("A_001");
  item->AdoptItemState(std::make_unique<hom::HOMItemState>(*item));
  hom::HOMItemState* state = item->GetItemState();
  // The state is queued for the next update and no update runs in this test. The pending name can
  // therefore be emptied only by building the lock, which is what the check after Make relies on.
  state->SetStateByName("missing", hom::StateTiming::kNextUpdate);
  ASSERT_EQ(state->GetPendingName(), "missing");
  Make(Dial("A", "VariationC = 3"));
  EXPECT_EQ(state->GetPendingName(), "");
  ASSERT_NE(DialOf("A_001"), nullptr);
}

// ---- steps ----

TEST_F(CombiDialsTest, TheStepDirectionFollowsReverseAlternateAndTheOtherWay) {
  Item("A_001");
  Item("B_001");
  // Both dials start at 1 of 3: a step up shows 2, a step down 0.
  const std::string entries = Dial("A", "VariationC = 3") + Dial("B", "VariationC = 3");
  const struct {
    bool reverse;
    bool oddWithAlternate;
    Combi::DialTurn turn;
    int step;
  } rows[] = {
      {false, false, Combi::DialTurn::kPlain, +1},   {false, false, Combi::DialTurn::kOtherWay, -1},
      {false, true, Combi::DialTurn::kPlain, -1},    {false, true, Combi::DialTurn::kOtherWay, +1},
      {true, false, Combi::DialTurn::kPlain, -1},    {true, false, Combi::DialTurn::kOtherWay, +1},
      {true, true, Combi::DialTurn::kPlain, +1},     {true, true, Combi::DialTurn::kOtherWay, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.reverse) + std::to_string(row.oddWithAlternate) +
                 std::to_string(row.turn == Combi::DialTurn::kOtherWay));
    // AlternateDirection is on in every row: on the even dial A it changes nothing.
    JournalCombi& game = Make(entries, std::string("InitialVariation[2],AlternateDirection") +
                                           (row.reverse ? ",ReverseDirection" : ""));
    game.StartGame();
    // B is the second entry and so has index 1, which makes it the odd dial. A has index 0.
    const char* clicked = row.oddWithAlternate ? "B_001" : "A_001";
    EXPECT_EQ(game.HandleDialClick(Find(clicked), row.turn), 1);
    EXPECT_EQ(Current(clicked), row.step > 0 ? 2 : 0);
    // The image number is the value plus one, in three digits, after the first two characters of
    // the item name. B at value 2 shows B_003.
    EXPECT_EQ(Find(clicked)->GetImage(), std::string(clicked, 2) + (row.step > 0 ? "003" : "001"));
  }
}

// With two values a step up and a step down meet at the same place, so V shows the same images in
// both directions. W has three values and tells the directions apart.
TEST_F(CombiDialsTest, TwoVariationsAlternateAndAStepDownFromZeroWraps) {
  Item("V_001");
  Item("W_001");
  for (const char* parameters : {"", "ReverseDirection"}) {
    SCOPED_TRACE(parameters);
    JournalCombi& game = Make(Dial("V", "VariationC = 2, InitialVariation = 1") +
                                  Dial("W", "VariationC = 3, InitialVariation = 1"),
                              parameters);
    game.StartGame();
    ASSERT_EQ(Current("V_001"), 0);
    std::vector<std::string> shown;
    for (int click = 0; click < 3; ++click) {
      game.OnItemClicked(Find("V_001"));
      shown.push_back(Find("V_001")->GetImage());
    }
    // V starts at value 0, so three clicks give values 1, 0 and 1.
    EXPECT_EQ(shown, (std::vector<std::string>{"V_002", "V_001", "V_002"}));
    game.OnItemClicked(Find("W_001"));
    // W starts at 0 of 3. A step up gives 1, and a step down must wrap to 2 instead of going below
    // zero.
    EXPECT_EQ(Current("W_001"), std::string(parameters).empty() ? 1 : 2);
  }
}

// All three start at value 1. The dials at index 0 and 2 go up to 2, the one at index 1 goes down
// to 0, so the direction depends on the place in the list and not on the value.
TEST_F(CombiDialsTest, WithAlternateDirectionTheMiddleDialStepsDownAndTheOuterOnesUp) {
  for (const char* name : {"A_001", "B_001", "C_001"}) Item(name);
  JournalCombi& game =
      Make(Dial("A", "VariationC = 4") + Dial("B", "VariationC = 4") + Dial("C", "VariationC = 4"),
           "InitialVariation[2],AlternateDirection");
  game.StartGame();
  for (const char* name : {"A_001", "B_001", "C_001"}) game.OnItemClicked(Find(name));
  EXPECT_EQ(Current("A_001"), 2);
  EXPECT_EQ(Current("B_001"), 0);
  EXPECT_EQ(Current("C_001"), 2);
}

// ---- clicks ----

TEST_F(CombiDialsTest, AClickShowsTheValueThroughTheItemAnimationOrTheItemAndReportsEitherWay) {
  RegisterProbeItemAnim("combiprobe");
  hom::HOMItem* item = Item("A_001");
  for (bool animationTakes : {false, true}) {
    SCOPED_TRACE(animationTakes);
    record_.ItemAnim = "combiprobe";
    JournalCombi& game = Make(Dial("A", "VariationC = 3, InitialVariation = 1"));
    game.StartGame();
    // The item is shared by both passes, so its image is put back to a known start. The calls and
    // the journal are cleared after the start because the shuffle may already have written to
    // them.
    item->SetImage("A_001");
    ProbeItemAnims().calls.clear();
    ProbeItemAnims().answersTrue.clear();
    // The probe answers true to the call strings listed here. Each string holds the animation
    // name, the request and the item name.
    if (animationTakes) ProbeItemAnims().answersTrue = {"combiprobe image A_001"};
    game.journal.clear();
    EXPECT_EQ(game.OnItemClicked(item), 1);
    EXPECT_EQ(Current("A_001"), 1);
    // The value is 1 in both passes. When the animation takes the change, the item still shows
    // A_001, since the lock did not touch it.
    EXPECT_EQ(item->GetImage(), animationTakes ? "A_001" : "A_002");
    EXPECT_NE(std::find(ProbeItemAnims().calls.begin(), ProbeItemAnims().calls.end(), "combiprobe image A_001"),
              ProbeItemAnims().calls.end());
    EXPECT_EQ(game.OnItemClicked(item), 1);
    EXPECT_EQ(game.OnItemClicked(item), 1);
    // From 0 of 3 the clicks give 1, 2 and 0, so the reports are wrong, wrong, correct. The UI is
    // refilled after each of them.
    EXPECT_EQ(game.journal, (std::vector<std::string>{"wrong A_001", "ui", "wrong A_001", "ui", "correct A_001", "ui"}));
  }
  // Without an item animation the item shows the value itself.
  record_.ItemAnim.clear();
  JournalCombi& plain = Make(Dial("A", "VariationC = 3, InitialVariation = 1"));
  plain.StartGame();
  plain.OnItemClicked(item);
  EXPECT_EQ(item->GetImage(), "A_002");
  // An item that is no dial is not taken.
  EXPECT_EQ(plain.OnItemClicked(Item("other")), 0);
}

// Two cases in which a click must not turn the dial, told apart by the return value: 0 when
// LockCorrect refuses a solved dial, 3 when the click was used up by skipping a running effect.
TEST_F(CombiDialsTest, LockCorrectLeavesACorrectDialAloneAndARunningEffectIsOnlySkipped) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  hom::HOMItem* item = Item("A_001");
  JournalCombi& game = Make(Dial("A", "VariationC = 3, InitialVariation = 1"), "LockCorrect");
  game.StartGame();
  game.journal.clear();
  EXPECT_EQ(game.OnItemClicked(item), 0);
  EXPECT_EQ(Current("A_001"), 0);
  EXPECT_TRUE(game.journal.empty());

  JournalCombi& running = Make(Dial("A", "VariationC = 3, InitialVariation = 2"));
  running.StartGame();
  running.PlayWinEffect(false);
  ASSERT_TRUE(running.IsEffectRunning(false));
  running.journal.clear();
  // Starting the effect may already have written to this journal. Clearing it leaves just what the
  // click causes, so exactly one entry is expected.
  effects.clear();
  EXPECT_EQ(running.OnItemClicked(item), 3);
  EXPECT_EQ(Current("A_001"), 1);
  EXPECT_TRUE(running.journal.empty());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_NE(effects.front().find("skip"), std::string::npos);
}

// With AltClick the dial is found from the pointer position, not from an item handed in. B
// therefore moves from 1 down to 0 while A stays at 1.
TEST_F(CombiDialsTest, WithAltClickTheSecondaryReleaseStepsTheDialUnderThePointerTheOtherWay) {
  hom::HOMItem* a = Item("A_001");
  hom::HOMItem* b = Item("B_001");
  const std::string entries = Dial("A", "VariationC = 4") + Dial("B", "VariationC = 4");
  JournalCombi& game = Make(entries, "InitialVariation[2],AltClick");
  game.StartGame();
  input::MouseManager::Instance().MouseMove(0, CombiCentreOf(b));
  EXPECT_EQ(game.HandleEvent58(0), 1);
  EXPECT_EQ(Current("B_001"), 0);
  EXPECT_EQ(Current("A_001"), 1);
  // The press changes nothing: the release is the click.
  EXPECT_EQ(game.OnItemMouseDown(a), 0);
  EXPECT_EQ(Current("A_001"), 1);
  // Off every dial the room gets the release.
  input::MouseManager::Instance().MouseMove(0, Vec2(-5.0f, -5.0f));
  EXPECT_EQ(game.HandleEvent58(0), 0);

  // The same release over the same dial without AltClick returns 0 and turns nothing, so the
  // option alone switches the secondary button on.
  JournalCombi& plain = Make(entries, "InitialVariation[2]");
  plain.StartGame();
  input::MouseManager::Instance().MouseMove(0, CombiCentreOf(b));
  EXPECT_EQ(plain.HandleEvent58(0), 0);
  EXPECT_EQ(Current("B_001"), 1);
}

// ---- the shuffle ----

TEST_F(CombiDialsTest, TheShuffleNeverStartsOnTheSolutionUnlessAnInitialVariationOfOneAsks) {
  RegisterProbeItemAnim("combishow");
  record_.ItemAnim = "combishow";
  for (const char* name : {"A_001", "B_001", "C_001", "D_001"}) Item(name)->SetActive(false);
  // A sets nothing and D asks for 9 of 3, which is out of range, so both fall through to the
  // lock's parameter or to chance. B and C keep their own 0 and 2 in every case.
  const std::string entries = Dial("A", "VariationC = 3") + Dial("B", "VariationC = 3, InitialVariation = 1") +
                              Dial("C", "VariationC = 3, InitialVariation = 3") +
                              Dial("D", "VariationC = 3, InitialVariation = 9");
  const struct {
    const char* parameters;
    int a, b, c, d;  // -1: any value but 0
  } cases[] = {{"", -1, 0, 2, -1}, {"InitialVariation[1]", 0, 0, 2, 0}, {"InitialVariation[2.9]", 1, 0, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    // A single shuffle could miss 0 by luck. In the first case A and D make 40 draws, and if each
    // could be 0 one time in three, missing it every time would have a chance of about one in ten
    // million.
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
      JournalCombi& game = Make(entries, c.parameters);
      ProbeItemAnims().calls.clear();
      game.StartGame();
      const int wanted[] = {c.a, c.b, c.c, c.d};
      const char* names[] = {"A_001", "B_001", "C_001", "D_001"};
      for (int i = 0; i < 4; ++i) {
        if (wanted[i] < 0) {
          EXPECT_NE(Current(names[i]), 0) << names[i];
        } else {
          EXPECT_EQ(Current(names[i]), wanted[i]) << names[i];
        }
        // The items were switched off before the first lock was built, so the start itself has to
        // make them active.
        EXPECT_TRUE(Find(names[i])->IsActive());
      }
      std::vector<std::string> shows;
      for (const std::string& call : ProbeItemAnims().calls) {
        if (call.rfind("combishow show ", 0) == 0) shows.push_back(call);
      }
      // The start shows each dial once, in entry order. A dial shown twice or in another order
      // fails here.
      EXPECT_EQ(shows, (std::vector<std::string>{"combishow show A_001", "combishow show B_001", "combishow show C_001",
                                                 "combishow show D_001"}));
      game.EndGame();
    }
  }
}

// ---- the end ----

TEST_F(CombiDialsTest, AllDialsCorrectEndTheRoundThenTheWinHidesTheVisibleDialsAndAsksForAClick) {
  RegisterProbeItemAnim("combiend");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "combiend";
  record_.ClickContinue = true;
  hom::HOMItem* a = Item("A_001");
  hom::HOMItem* b = Item("B_001");
  // Both dials start at 1 of 2: A because it asks for variation 2, B because a random start leaves
  // out 0. One click each solves the lock.
  JournalCombi& game = Make(Dial("A", "VariationC = 2, InitialVariation = 2") + Dial("B", "VariationC = 2"));
  game.StartGame();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  game.OnItemClicked(a);
  // B is hidden before its click. It still turns and counts as correct, but the win must not play
  // a hide on an item that is already hidden, so A alone is listed below.
  b->SetHidden(true);
  game.OnItemClicked(b);
  ASSERT_TRUE(game.AreAllDialsCorrect());
  EXPECT_FALSE(game.AreNoDialsCorrect());
  ProbeItemAnims().calls.clear();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  std::vector<std::string> hides;
  for (const std::string& call : ProbeItemAnims().calls) {
    if (call.find(" hide ") != std::string::npos) hides.push_back(call);
  }
  EXPECT_EQ(hides, std::vector<std::string>{"combiend hide A_001"});
  EXPECT_EQ(room_.messages, std::vector<std::string>{"CLICK_TO_CONTINUE 4"});
  ASSERT_FALSE(presentation.effects.empty());
  ASSERT_TRUE(game.IsEffectRunning(false));
  EXPECT_FALSE(game.CheckGameOver());
  // The effect's length is controlled by the test, so ending it by hand separates waiting for the
  // effect from being over.
  for (FakeEndDelay* effect : presentation.effects) effect->EndNow();
  EXPECT_TRUE(game.CheckGameOver());
  // A stopped lock takes no clicks.
  EXPECT_EQ(game.OnItemClicked(a), 0);
}

// ---- the hint ----

TEST_F(CombiDialsTest, TheHintClicksAWrongDialToItsSolutionAtTheDefaultInterval) {
  for (const char* parameters : {"", "ReverseDirection"}) {
    SCOPED_TRACE(parameters);
    room_.hinted.clear();
    // The room's items stay for the second pass, so they are created just once.
    if (!Find("H_001")) {
      Item("H_001");
      Item("K_001");
    }
    JournalCombi& game =
        Make(Dial("K", "VariationC = 5, InitialVariation = 1") + Dial("H", "VariationC = 5, InitialVariation = 3"),
             parameters);
    game.StartGame();
    ASSERT_EQ(Current("H_001"), 2);
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    EXPECT_EQ(room_.hinted, std::vector<std::string>{"H_001"});
    ASSERT_EQ(game.GetQueuedStepCount(), 1u);
    // H starts at 2 of 5. Going up it passes 3 and 4 before 0, which is three clicks; going down
    // it passes 1, which is two.
    const int clicks = std::string(parameters).empty() ? 3 : 2;
    // Each click waits a quarter of a second.
    game.Tick(0.2f);
    EXPECT_EQ(Current("H_001"), 2);
    // Each tick of 0.3 is longer than the quarter second and must cause one click. The check
    // before each tick catches a dial that arrives early, the one after the loop a dial that
    // arrives late.
    for (int i = 0; i < clicks; ++i) {
      EXPECT_NE(Current("H_001"), 0);
      game.Tick(0.3f);
    }
    EXPECT_EQ(Current("H_001"), 0);
    EXPECT_EQ(Current("K_001"), 0);
    EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  }
}

// A lock kind whose hint sets the dial at once.
class CombiInstantHint : public JournalCombi {
 public:
  explicit CombiInstantHint(hom::HOMRoom* room) : JournalCombi(room) { SetHintByAutoClick(false); }
};

TEST_F(CombiDialsTest, AKindThatHintsWithoutClicksSetsTheDialAtOnce) {
  Item("H_001");
  // This first lock is built for its side effect: it prepares the entry list and the record that
  // the instant lock is then set up from.
  Make(Dial("H", "VariationC = 5, InitialVariation = 3"));
  CombiInstantHint game(&room_);
  game.Setup(&record_);
  game.StartGame();
  game.journal.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  // The value is read from this lock itself, because the one built by Make holds its own dials for
  // the same item.
  EXPECT_EQ(game.FindDial(Find("H_001"))->current, 0);
  EXPECT_EQ(Find("H_001")->GetImage(), "H_001");
  // Setting the dial at once reports it as correct a single time and, unlike a click, does not
  // refill the UI.
  EXPECT_EQ(game.journal, std::vector<std::string>{"correct H_001"});
  EXPECT_EQ(room_.hinted, std::vector<std::string>{"H_001"});
  game.EndGame();
}

// Three locks, each with one reason to refuse: no wrong dial is left, the win effect is running,
// or the item animation says it is busy. Each returns 0, and the shared hint list must still be
// empty at the end.
TEST_F(CombiDialsTest, NoHintWhileAnEffectRunsWhileBusyOrWithAllDialsCorrect) {
  RegisterProbeItemAnim("combibusy");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  Item("H_001");
  JournalCombi& correct = Make(Dial("H", "VariationC = 5, InitialVariation = 1"));
  correct.StartGame();
  EXPECT_EQ(correct.ShowHint(nullptr), 0);

  JournalCombi& running = Make(Dial("H", "VariationC = 5, InitialVariation = 3"));
  running.StartGame();
  running.PlayWinEffect(false);
  ASSERT_TRUE(running.IsEffectRunning(false));
  EXPECT_EQ(running.ShowHint(nullptr), 0);

  record_.ItemAnim = "combibusy";
  JournalCombi& busy = Make(Dial("H", "VariationC = 5, InitialVariation = 3"));
  busy.StartGame();
  // The busy answer is set after the start, so that it affects the hint and not the shuffle.
  ProbeItemAnims().answersTrue = {"combibusy busy"};
  EXPECT_EQ(busy.ShowHint(nullptr), 0);
  EXPECT_EQ(busy.GetQueuedStepCount(), 0u);
  EXPECT_TRUE(room_.hinted.empty());
}

// ---- skip, reset, failed trigger ----

TEST_F(CombiDialsTest, TheWinSolvesEveryDialAndRefillsTheUIButOnlySkipsARunningEffect) {
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  Item("A_001");
  Item("B_001");
  JournalCombi& game = Make(Dial("A", "VariationC = 3") + Dial("B", "VariationC = 4"));
  game.StartGame();
  game.journal.clear();
  game.OnWin();
  EXPECT_EQ(Current("A_001"), 0);
  EXPECT_EQ(Current("B_001"), 0);
  EXPECT_EQ(Find("B_001")->GetImage(), "B_001");
  EXPECT_EQ(game.journal, (std::vector<std::string>{"correct A_001", "correct B_001", "ui"}));
  EXPECT_TRUE(game.AreAllDialsCorrect());

  game.ResetGame(0);
  EXPECT_NE(Current("A_001"), 0);
  EXPECT_NE(Current("B_001"), 0);
  // The reset value is random, so it is remembered to prove that the second win leaves the dial
  // where it was.
  const int before = Current("A_001");
  game.PlayWinEffect(false);
  ASSERT_TRUE(game.IsEffectRunning(false));
  game.journal.clear();
  effects.clear();
  game.OnWin();
  EXPECT_EQ(Current("A_001"), before);
  EXPECT_TRUE(game.journal.empty());
  ASSERT_EQ(effects.size(), 1u);
  // A win skips the effect with force, which the entry's text shows.
  EXPECT_NE(effects.front().find("skip forced"), std::string::npos);
}

// The dial is solved before the trigger fails. Without a lock parameter it stays on 0; with
// InitialVariation 2 it goes back to value 1, so the player has to solve it again.
TEST_F(CombiDialsTest, AFailedTriggerReshufflesOnlyWithALockInitialVariation) {
  Item("A_001");
  for (const char* parameters : {"", "InitialVariation[2]"}) {
    SCOPED_TRACE(parameters);
    JournalCombi& game = Make(Dial("A", "VariationC = 3"), parameters);
    game.StartGame();
    game.OnWin();
    game.OnTriggerFailed(nullptr);
    EXPECT_EQ(Current("A_001"), std::string(parameters).empty() ? 0 : 1);
  }
}

TEST_F(CombiDialsTest, TheDebugMenuOffersResetGameAndTheFactoryBuildsTheLockAsCombi) {
  CombiMenuOptions options;
  Item("A_001");
  JournalCombi& game = Make(Dial("A", "VariationC = 3"));
  EXPECT_TRUE(game.IsResettable());
  game.StartGame();
  game.OnWin();
  bool offered = false;
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    // The menu is shared, so the lock's own entry is found by the minigame's name as category
    // together with the label.
    if (item->category != "safe" || item->label != "Reset Game") continue;
    offered = true;
    item->action(item->argument1, item->argument2);
  }
  EXPECT_TRUE(offered);
  // The win had put the dial on 0, so any other value shows that the menu action really reshuffled
  // it.
  EXPECT_NE(Current("A_001"), 0);
  game.EndGame();
  EXPECT_TRUE(game.GetDials().empty());

  hom::HOMMinigameFactory factory;
  hom::RegisterCombiGame(factory);
  record_.Type = "COMBI";
  std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("COMBI", &record_, &room_, nullptr);
  ASSERT_NE(dynamic_cast<Combi*>(made.get()), nullptr);
  EXPECT_EQ(made->GetTag(), 3);
}

TEST_F(CombiDialsTest, TheFindListHoldsOneCellPerDialWithARecordFoundWhenTheDialIsCorrect) {
  hom::ItemInfo wheel;
  wheel.Name = "wheel";
  Item("A_001")->UseRecord(&wheel);
  Item("B_001");
  // A starts at 1 of 2 and so is wrong, which one click changes. B has no record, so it gets no
  // cell however it stands.
  JournalCombi& game = Make(Dial("A", "VariationC = 2, InitialVariation = 2") + Dial("B", "VariationC = 2"));
  PartJournal journal;
  RecordingMinigameUI ui(&room_, &journal);
  game.SetUI(&ui);
  game.StartGame();
  // Without a find list the UI gets no cells.
  EXPECT_EQ(game.GetCellCount(), 0);
  ui.hasFindList = true;
  game.InitUI();
  ASSERT_EQ(game.GetCellCount(), 1);
  EXPECT_EQ(game.GetCells()[0].name, "wheel");
  EXPECT_EQ(game.GetCells()[0].text, L"A_001");
  EXPECT_EQ(game.GetCells()[0].source, &wheel);
  EXPECT_FALSE(game.GetCells()[0].found);
  // Nothing calls InitUI after this click: the click refills the cells itself, so the found mark
  // is up to date at once.
  game.OnItemClicked(Find("A_001"));
  ASSERT_EQ(game.GetCellCount(), 1);
  EXPECT_TRUE(game.GetCells()[0].found);
  game.EndGame();
  // The UI object lives on this function's stack while the lock is held by the fixture, so the
  // lock must let go of it before the function returns.
  game.SetUI(nullptr);
}

// The flag 2 marks a correct dial and 1 a dial that a click still turns. A correct dial therefore
// has 2 + 1 = 3, but 2 alone under LockCorrect, where the click is refused.
TEST_F(CombiDialsTest, ACorrectDialIsTwoAndOneUnlessLockCorrectAWrongOneOneAndOthersNoState) {
  Item("A_001");
  Item("B_001");
  hom::HOMItem* other = Item("other");
  const std::string entries = Dial("A", "VariationC = 3, InitialVariation = 1") + Dial("B", "VariationC = 3");
  const struct {
    const char* parameters;
    uint32_t correct;
  } cases[] = {{"", 3u}, {"LockCorrect", 2u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    JournalCombi& game = Make(entries, c.parameters);
    game.StartGame();
    // The flags are set to 0 before each question, so bits from the previous dial cannot make a
    // check pass. For an item that is no dial they must stay 0.
    uint32_t flags = 0;
    EXPECT_TRUE(game.GetItemState(Find("A_001"), &flags));
    EXPECT_EQ(flags, c.correct);
    flags = 0;
    EXPECT_TRUE(game.GetItemState(Find("B_001"), &flags));
    EXPECT_EQ(flags, 1u);
    flags = 0;
    EXPECT_FALSE(game.GetItemState(other, &flags));
    EXPECT_EQ(flags, 0u);
  }
}

}  // namespace
