// The unique-value lock: values from pictures and texts, dials judged by the uniqueness of their
// row and column, the grid's counts, a grid that cannot be built, fixed items, the global
// refresh of every dial's report and the grid's debug drawing.
#include "minigames/locks/hom_minigame_combi_unique.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "tests/minigames/locks/combi_lock_fixture.h"
#include "tests/support/fake_minigame_parts.h"
#include "ui/fonts/font_manager.h"

namespace {

using Unique = hom::HOMMinigameCombiUnique;

// The lock noting "sound X" in the journal for a correct report with its sound, ahead of the
// recording UI's "ui correct X" (or "ui wrong X").
class JournalUnique : public Unique {
 public:
  using Unique::Unique;
  void OnItemCorrect(hom::HOMItem* item, int value, bool playSound) override {
    if (playSound && journal) journal->push_back("sound " + item->GetName());
    Unique::OnItemCorrect(item, value, playSound);
  }
  PartJournal* journal = nullptr;
};

// A sprite item whose picture is the file "pictures/B.png".
class SpriteShowing : public FakeItem {
 public:
  explicit SpriteShowing(hom::HOMRoom* room) : FakeItem(room, "Sprite") {}
  std::string GetImageFile(bool* isPlainName) override {
    *isPlainName = false;
    return "pictures/B.png";
  }
};

// A 2 × 2 grid of touching 50-pixel dials "d1" "d2" / "d3" "d4" whose pictures, after their own
// "q", are the sprites "a" and "b"; and the sprites "a" and "b".
class CombiUniqueTest : public CombiLockTest {
 protected:
  CombiUniqueTest() {
    for (const char* name : {"a", "b"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 20, 20);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
    }
    const char* names[] = {"d1", "d2", "d3", "d4"};
    for (int i = 0; i < 4; ++i) ItemAt(names[i], 100 + 50 * (i % 2), 100 + 50 * (i / 2));
  }
  ~CombiUniqueTest() override {
    if (game_) game_->SetUI(nullptr);
    game_.reset();
  }

  FakeItem* ItemAt(const std::string& name, int x, int y, const std::string& image = "q", int size = 50) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, image, x, y, size, size, 1, "");
    FakeItem* made = item.get();
    room_.AddItem(std::move(item));
    return made;
  }
  // A dial that starts at "a" or "b".
  static std::string LetterDial(const std::string& item, char letter) {
    return Dial(item, std::string(R"(VariationC = 2, CustomData = "a,b", InitialVariation = )") +
                          (letter == 'a' ? "2" : "3"));
  }
  // The four dials showing the letters, in the grid's reading order, then any more entries.
  JournalUnique& MakeUnique(const std::string& letters, const std::string& parameters,
                            const std::string& more = std::string()) {
    std::string entries;
    for (size_t i = 0; i < letters.size(); ++i) entries += LetterDial("d" + std::to_string(i + 1), letters[i]);
    return MakeWith(entries + more, parameters);
  }
  JournalUnique& MakeWith(const std::string& entries, const std::string& parameters) {
    if (game_) game_->SetUI(nullptr);
    game_.reset();
    UseList(entries, parameters);
    game_ = std::make_unique<JournalUnique>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
    return *game_;
  }
  const Unique::Dial& DialAt(const std::string& item) const { return *game_->FindDial(Find(item)); }
  bool Correct(const std::string& item) const { return game_->IsDialCorrect(DialAt(item)); }

  std::unique_ptr<JournalUnique> game_;
};

TEST_F(CombiUniqueTest, DialsAreJudgedByTheirRowAndColumnWhateverTheirValues) {
  JournalUnique& open = MakeUnique("abba", "GridW[2],GridH[2]");
  for (const char* name : {"d1", "d2", "d3", "d4"}) {
    EXPECT_NE(DialAt(name).current, 0) << name;
    EXPECT_TRUE(Correct(name)) << name;
  }
  EXPECT_TRUE(open.AreAllDialsCorrect());
  EXPECT_FALSE(open.AreNoDialsCorrect());
  EXPECT_FALSE(open.CheckGameOver());
  EXPECT_TRUE(open.IsStopped());

  // The top row holds "a" twice, the right column too.
  JournalUnique& game = MakeUnique("aaba", "GridW[2],GridH[2]");
  EXPECT_FALSE(Correct("d1"));
  EXPECT_FALSE(Correct("d2"));
  EXPECT_TRUE(Correct("d3"));
  EXPECT_FALSE(Correct("d4"));
  EXPECT_FALSE(game.AreAllDialsCorrect());
  EXPECT_TRUE(game.AreNoDialsCorrect());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  // "a" to "b": every line is unique.
  EXPECT_EQ(game.OnItemClicked(Find("d2")), 1);
  EXPECT_EQ(Find("d2")->GetImage(), "b");
  for (const char* name : {"d1", "d2", "d3", "d4"}) EXPECT_TRUE(Correct(name)) << name;
  EXPECT_TRUE(game.AreAllDialsCorrect());
}

TEST_F(CombiUniqueTest, ValuesAreTheCaseFreeFileTitlesOfPicturesAndTexts) {
  FakeItem* plain = ItemAt("plain", 0, 400, "rooms/a.png");
  // A sprite item is valued by its sprite's picture file, whatever its image name.
  SpriteShowing sprite(&room_);
  sprite.Init("sprite", "a", 0, 500, 50, 50, 1, "");
  EXPECT_EQ(Unique::ImageValue(plain), Unique::TextValue("A"));
  EXPECT_EQ(Unique::ImageValue(&sprite), Unique::TextValue("b"));
  EXPECT_NE(Unique::TextValue("a"), Unique::TextValue("b"));
  EXPECT_EQ(Unique::TextValue(""), 0u);
  plain->SetImage("rooms/.png");
  EXPECT_EQ(Unique::ImageValue(plain), 0u);
  EXPECT_EQ(Unique::ImageValue(nullptr), 0u);
}

TEST_F(CombiUniqueTest, FixedItemsTakeTheirCustomDataOrTheirPictureAndADialAtItsFirstValueIsCorrect) {
  // A third row: the fixed "fa" (CustomData "A"), the fixed "fb_001" (its picture "b"); the
  // missing fixed item is reported.
  ItemAt("fa", 100, 200, "anything");
  ItemAt("fb_001", 150, 200, "items/b.png");
  JournalUnique& game =
      MakeUnique("ab", "GridW[2],GridH[2]",
                 Dial("fa", R"(CustomData = "A")") + Dial("fb", "VariationC = 1") +
                     Dial("gone", R"(CustomData = "A")"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find minigame item 'gone' in room!!"));
  ASSERT_EQ(game.GetFixedCells().size(), 2u);
  EXPECT_EQ(game.GetFixedCells()[0].item.Get(), Find("fa"));
  EXPECT_EQ(game.GetFixedCells()[0].value, Unique::ImageValue(Find("d1")));
  EXPECT_EQ(game.GetFixedCells()[1].item.Get(), Find("fb_001"));
  EXPECT_EQ(game.GetFixedCells()[1].value, Unique::TextValue("B"));
  ASSERT_EQ(game.GetDials().size(), 2u);
  // "a" over the fixed "A", "b" over the fixed "b": both columns repeat their value.
  EXPECT_FALSE(Correct("d1"));
  EXPECT_FALSE(Correct("d2"));
  // Fixed items never change.
  EXPECT_EQ(game.OnItemClicked(Find("fa")), 0);

  // The dial "d1" at its own picture "a", over the fixed "a": repeated, but at its first value.
  Find("d1")->SetImage("a");
  ItemAt("fa2", 100, 150, "a");
  JournalUnique& first = MakeWith(Dial("d1", R"(VariationC = 2, CustomData = "b", InitialVariation = 1)") +
                                      Dial("fa2", "VariationC = 0"),
                                  "GridW[1],GridH[2]");
  ASSERT_EQ(DialAt("d1").current, 0);
  EXPECT_FALSE(first.GetGrid()->IsItemLineUnique(Find("d1")));
  EXPECT_TRUE(Correct("d1"));
}

TEST_F(CombiUniqueTest, TheGridTakesGridWAndGridHOrCountsFromTheItemsAndKeepsItsCounts) {
  // -1: derived from the items' sizes (at least two lines for the two rows of dials).
  const struct {
    const char* parameters;
    int columns;
    int rows;
  } cases[] = {
      {"GridW[2],GridH[2]", 2, 2},
      {"GridW[2.9],GridH[1]", 2, 1},
      // Across: the 100-pixel box over the 50-pixel items, plus one.
      {"", 3, -1},
      {"GridW[0.5],GridH[-4]", 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    JournalUnique& game = MakeUnique("abba", c.parameters);
    ASSERT_NE(game.GetGrid(), nullptr);
    EXPECT_EQ(game.GetGrid()->GetColumns(), c.columns);
    if (c.rows > 0) {
      EXPECT_EQ(game.GetGrid()->GetRows(), c.rows);
    } else {
      EXPECT_GE(game.GetGrid()->GetRows(), 2);
    }
    EXPECT_EQ(game.GetGridW(), c.columns);
    EXPECT_EQ(game.GetGridH(), game.GetGrid()->GetRows());
    EXPECT_FALSE(game.IsLockCorrect());
    EXPECT_FALSE(game.IsCombinationLock());
  }
}

TEST_F(CombiUniqueTest, WithoutAGridNoDialIsEverCorrect) {
  ItemAt("dot", 400, 400, "q", 0);
  record_.Name = "flat";
  JournalUnique& game =
      MakeWith(Dial("dot", R"(VariationC = 2, CustomData = "a", InitialVariation = 1)"),
               "LockCorrect,IsCombinationLock");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Failed to initialize grid for minigame 'flat' !!"));
  EXPECT_EQ(game.GetGrid(), nullptr);
  ASSERT_EQ(game.GetDials().size(), 1u);
  EXPECT_EQ(DialAt("dot").current, 0);
  EXPECT_FALSE(Correct("dot"));
  EXPECT_FALSE(game.AreAllDialsCorrect());
  game.OnWin();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  // LockCorrect and combination mode stay off whatever the record says.
  EXPECT_FALSE(game.IsLockCorrect());
  EXPECT_FALSE(game.IsCombinationLock());
}

TEST_F(CombiUniqueTest, GlobalRefreshReportsEveryDialWithTheSoundOnlyForTheClickedOne) {
  PartJournal reports;
  RecordingMinigameUI ui(&room_, &reports);
  const struct {
    const char* letters;
    const char* parameters;
    const char* click;
    PartJournal expected;
  } cases[] = {
      // "a" to "b" at "d2": every line unique.
      {"aaba", "GridW[2],GridH[2],GlobalRefresh", "d2",
       {"ui correct d1", "sound d2", "ui correct d2", "ui correct d3", "ui correct d4"}},
      {"aaba", "GridW[2],GridH[2]", "d2", {"sound d2", "ui correct d2"}},
      // "a" to "b" at "d4": the lower row and the right column repeat "b"; the wrong click sounds
      // for no correct dial.
      {"abba", "GridW[2],GridH[2],GlobalRefresh", "d4",
       {"ui correct d1", "ui wrong d2", "ui wrong d3", "ui wrong d4"}},
      {"abba", "GridW[2],GridH[2]", "d4", {"ui wrong d4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " " + c.click);
    JournalUnique& game = MakeUnique(c.letters, c.parameters);
    game.SetUI(&ui);
    game.journal = &reports;
    reports.clear();
    EXPECT_EQ(game.OnItemClicked(Find(c.click)), 1);
    EXPECT_EQ(Find(c.click)->GetImage(), "b");
    EXPECT_EQ(reports, c.expected);
  }
}

TEST_F(CombiUniqueTest, TheDebugDrawingMarksEachCellByTheUniquenessOfItsLines) {
  JournalUnique& game = MakeUnique("aaba", "GridW[2],GridH[2]");
  dd::DDMan& dd = dd::DDMan::Instance();
  FontManager& fonts = FontManager::Instance();
  dd.Clear();
  const size_t printsBefore = fonts.GetPrints().size();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  const Unique::UniqueGrid& grid = *game.GetGrid();
  const uint32_t red = 0x80FF0000u;
  const uint32_t yellow = 0xFFFFFF00u;
  const struct {
    int column;
    int row;
    uint32_t colour;
    const char* text;
  } cells[] = {{0, 0, red, "(0,0)"}, {1, 0, red, "(1,0)"}, {0, 1, yellow, "(0,1)"}, {1, 1, red, "(1,1)"}};
  ASSERT_EQ(dd.GetBoxes().size(), std::size(cells));
  ASSERT_EQ(fonts.GetPrints().size() - printsBefore, std::size(cells));
  for (size_t i = 0; i < std::size(cells); ++i) {
    SCOPED_TRACE(cells[i].text);
    const Vec2 corner = grid.GetOffset() + Vec2(grid.GetPitch().x * static_cast<float>(cells[i].column),
                                                grid.GetPitch().y * static_cast<float>(cells[i].row));
    const dd::Box2D& box = dd.GetBoxes()[i];
    EXPECT_EQ(box.colour, cells[i].colour);
    EXPECT_FLOAT_EQ(box.a.x, corner.x);
    EXPECT_FLOAT_EQ(box.a.y, corner.y);
    EXPECT_FLOAT_EQ(box.b.x, corner.x + grid.GetPitch().x);
    EXPECT_FLOAT_EQ(box.b.y, corner.y + grid.GetPitch().y);
    EXPECT_EQ(fonts.GetPrints()[printsBefore + i].text, cells[i].text);
  }
  // The cells lie under the dials.
  EXPECT_FLOAT_EQ(grid.GetOffset().x, Find("d1")->GetPosition(hom::Placement::kAbsolute).x);
  dd.Clear();
}

}  // namespace
