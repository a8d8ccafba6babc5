// The paged tabbed jigsaw: one page shown at a time, the "left" and "right" triggers stepping in
// a ring, other triggers re-showing the page, no slide ever, the image change through the item
// animation, the drag return as the data sets it, and a tab without an item.
#include "game/minigames/mf2_minigame_tabbedjigsaw.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

// The game with the tabs named in `itemless` made without their item.
class ItemlessPages : public MF2MinigameTabbedJigsaw {
 public:
  using MF2MinigameTabbedJigsaw::MF2MinigameTabbedJigsaw;
  void AddTab(hom::HOMItem* item, const std::string& name, bool open) override {
    MF2MinigameTabbedJigsaw::AddTab(itemless.count(name) ? nullptr : item, name, open);
  }
  std::set<std::string> itemless;
};

// The pages "page1" .. "pageN" (tabs "one", "two", "three"), the triggers "to_left" ("left"),
// "to_right" ("Right", any case) and "other", and the piece p1 on the first page.
class MF2TabbedJigsawTest : public JigsawFixture {
 protected:
  static std::string With(const std::string& name, const std::string& data) {
    return name + "|CustomData = \"" + data + "\"";
  }
  MF2MinigameTabbedJigsaw& StartPages(int pages, const std::set<std::string>& itemless = {}) {
    const char* tabs[] = {"one", "two", "three"};
    std::vector<std::string> lines;
    for (int i = 0; i < pages; ++i) lines.push_back(With("page" + std::to_string(i + 1), std::string("tab:") + tabs[i]));
    for (const std::string& line : {With("to_left", "trig:left"), With("to_right", "trig:Right"),
                                    With("other", "trig:two"), With("p1", "a:one")}) {
      lines.push_back(line);
    }
    Lay(lines);
    auto game = std::make_unique<ItemlessPages>(&room_);
    game->itemless = itemless;
    ItemlessPages* made = game.get();
    MakeKind(std::move(game));
    made->StartGame();
    for (int i = 1; i <= pages; ++i) {
      if (hom::HOMItem* page = Find("page" + std::to_string(i))) page->SetImage("img/page" + std::to_string(i));
    }
    return *made;
  }
  MF2MinigameTabbedJigsaw& Pages() const { return static_cast<MF2MinigameTabbedJigsaw&>(*Game()); }
  // The names of the pages whose item is shown.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const hom::HOMJigsawTab* page : Pages().GetPages()) {
      if (page->item.Get() && page->item.Get()->IsVisibleFlagSet()) shown.push_back(page->item.Get()->GetName());
    }
    return shown;
  }
  bool AnyTabMoving() const {
    for (const hom::HOMJigsawTab* page : Pages().GetPages()) {
      if (Pages().IsTabMoving(page)) return true;
    }
    return false;
  }
};

TEST_F(MF2TabbedJigsawTest, TheButtonsStepThroughThePagesInARingAndNothingSlides) {
  MF2MinigameTabbedJigsaw& game = StartPages(3);
  ASSERT_EQ(game.GetPages().size(), 3u);
  EXPECT_EQ(Shown(), std::vector<std::string>{"page1"});
  EXPECT_EQ(game.GetCurrentPage(), 0);
  const Vec2 home = Where(Find("page1"));

  struct Step {
    const char* button;
    const char* shown;
  };
  const Step steps[] = {
      {"to_left", "page3"}, {"to_left", "page2"}, {"to_right", "page3"}, {"to_right", "page1"},
      {"to_right", "page2"}, {"other", "page2"}, {"to_right", "page3"}, {"to_right", "page1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    EXPECT_EQ(game.OnItemClicked(Find(step.button)), 3);
    EXPECT_EQ(Shown(), std::vector<std::string>{step.shown});
    EXPECT_FALSE(AnyTabMoving());
    Frame(Vec2(0.99f, 0.99f), "", false, 0.5f);
    EXPECT_FALSE(AnyTabMoving());
  }
  // Pages are shown and hidden where they stand.
  EXPECT_EQ(Where(Find("page1")), home);
  EXPECT_FALSE(game.IsEnableDragReturn());
}

TEST_F(MF2TabbedJigsawTest, OnePageIsHiddenAndShownAgainByEitherButton) {
  MF2MinigameTabbedJigsaw& game = StartPages(1);
  for (const char* button : {"to_left", "to_right", "other"}) {
    SCOPED_TRACE(button);
    store_.lines.clear();
    Find("page1")->SetSavesState(true);
    game.OnItemClicked(Find(button));
    EXPECT_EQ(Shown(), std::vector<std::string>{"page1"});
    EXPECT_EQ(game.GetCurrentPage(), 0);
    // Hidden and shown again: both changes reach the item state store.
    EXPECT_EQ(store_.lines, (std::vector<std::string>{"record page1", "record page1"}));
  }
}

TEST_F(MF2TabbedJigsawTest, TheNewPageTakesTheOldImageAndTheItemAnimationChangesItToItsOwn) {
  record_.ItemAnim = "jigsawrec";
  MF2MinigameTabbedJigsaw& game = StartPages(3);
  ASSERT_NE(game.GetItemAnim(), nullptr);
  Anim().calls.clear();
  game.OnItemClicked(Find("to_right"));
  EXPECT_EQ(Anim().calls, std::vector<std::string>{"image page2"});
  EXPECT_EQ(Anim().lastImage, "img/page2");
  // The recording animation leaves the change to the test: the item still shows the old page.
  EXPECT_EQ(Find("page2")->GetImage(), "img/page1");

  // Without an animation the page keeps its own image.
  record_.ItemAnim.clear();
  StartPages(3).OnItemClicked(Find("to_left"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"page3"});
  EXPECT_EQ(Find("page3")->GetImage(), "img/page3");
}

TEST_F(MF2TabbedJigsawTest, ATabWithoutItemIsAProgrammingFaultAndThePlayGoesOn) {
  MF2MinigameTabbedJigsaw& game = StartPages(3, {"two"});
  const int atStart = log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---");
  EXPECT_GE(atStart, 1);
  game.OnItemClicked(Find("to_right"));
  EXPECT_GT(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), atStart);
  EXPECT_EQ(Shown(), std::vector<std::string>{});
  game.OnItemClicked(Find("to_right"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"page3"});
}

}  // namespace
}  // namespace jigsaw_test
