// The pet's helper menu over a panel of eight radial items: the pages of menus and actions with
// their arrows, opening a menu and going back, a "wear" action chosen twice, the slides and the
// close, collecting and building twice, panels that lack widgets, and the menu going with its pet.
#include "game/pet/pet_helper_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/weak_ref.h"
#include "game/pet/pet.h"
#include "game/pet/pet_data.h"
#include "graphics/texture_loading.h"
#include "tests/game/pet/pet_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using pet::PetHelperMenu;

// The panel "pet_helper" (0.4 × 0.3 at 0.3, 0.35) with every widget the menu looks for and the
// items radial_item1 … radial_item<items>; a part leaves out what the test says.
std::string HelperPanel(const std::string& name, int items, bool background, bool buttons) {
  // The children are gathered in c before Panel refers to them. Items are numbered from 1 and
  // stand 0.03 apart: item 1 at x = 0.14 + 0.03 = 0.17, item 8 at 0.38.
  std::string lua = "local c = {}\n";
  if (background) lua += "c[#c + 1] = { Name = 'pet_bg', Pos = { 0.02, 0.02 }, Size = { 0.1, 0.2 } }\n";
  if (buttons) {
    lua +=
        "c[#c + 1] = { Name = 'petname_txt', Pos = { 0.02, 0.24 }, Size = { 0.1, 0.04 } }\n"
        "c[#c + 1] = { Name = 'arrow_left', Pos = { 0.14, 0.25 }, Size = { 0.03, 0.03 } }\n"
        "c[#c + 1] = { Name = 'arrow_right', Pos = { 0.34, 0.25 }, Size = { 0.03, 0.03 } }\n"
        "c[#c + 1] = { Name = 'radial_exit', Pos = { 0.37, 0.0 }, Size = { 0.03, 0.03 } }\n"
        "c[#c + 1] = { Name = 'back_button', Pos = { 0.2, 0.25 }, Size = { 0.03, 0.03 } }\n";
  }
  lua += "for i = 1, " + std::to_string(items) +
         " do c[#c + 1] = { Name = 'radial_item' .. i, Pos = { 0.14 + 0.03 * i, 0.1 }, Size = { 0.03, 0.03 } } end\n";
  lua += "Panel = { Name = '" + name + "', Pos = { 0.3, 0.35 }, Size = { 0.4, 0.3 }, Children = c }\n";
  return lua;
}

// Ten menus "m0" … "m9" of two actions each, "<menu>_a" and "<menu>_b".
std::string TenMenus() {
  // Ten menus on eight items leave 10 - 8 = 2 steps for the arrows, the smallest number of menus
  // that has a page between the first and the last. "default" names no menu and so adds none.
  std::string lua = "pet_actions = {\n  { Name = 'default', PlayAnimation = 'default' },\n";
  for (int i = 0; i < 10; ++i) {
    const std::string menu = "m" + std::to_string(i);
    lua += "  { Name = '" + menu + "_a', PlayAnimation = 'jump', Menu = '" + menu + "' },\n";
    lua += "  { Name = '" + menu + "_b', PlayAnimation = 'jump', Menu = '" + menu + "' },\n";
  }
  return lua + "}";
}

// "Play" and "play" merge, so the menus are Play, Dress and Sleep; "default" and "loiter" name no
// menu and add none. "Dress" holds a single action, which the wear test relies on.
constexpr const char* kThreeMenus = R"(pet_actions = {
  { Name = "default", PlayAnimation = "default" },
  { Name = "wave", PlayAnimation = "wave", Menu = "Play" },
  { Name = "jump", PlayAnimation = "jump", Menu = "play" },
  { Name = "wear_hat", Type = "wear", CustomInfo = "hat", PlayAnimation = "jump", Menu = "Dress" },
  { Name = "rest", PlayAnimation = "land", Menu = "Sleep" },
  { Name = "loiter", PlayAnimation = "land" },
})";

// Adds a panel and the pet's helper menu to the pet world. PetTest's constructor has run before
// this one starts and its destructor runs after this one ends, so the game data is there for as
// long as pet_ lives.
class PetHelperMenuTest : public PetTest {
 protected:
  PetHelperMenuTest() {
    ui::UIManager::Instance().Reset();
    // The flag is global, so the destructor has to lower it again or it would stay raised for
    // later tests.
    g_textureLoadingSuspended.dataCheck = true;
  }
  ~PetHelperMenuTest() override {
    // The pet goes first because its menu goes with it and unhooks itself from the panel, which
    // must still exist then. Left to the member's own destruction, the pet would outlive the reset
    // of the UI manager.
    pet_.reset();
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    g_textureLoadingSuspended.dataCheck = false;
  }

  // The pet over the actions given and its menu on the panel, built, its menus collected and
  // shown. The icons of every menu and action are sprites, so the items name what they show.
  PetHelperMenu* Open(const std::string& actions, const std::string& panel = HelperPanel("pet_helper", 8, true, true)) {
    // The table has to be written before Records() below, which is its first use in the test.
    Write(pet::PetActionData::kFile, actions);
    for (const auto& [hash, action] : pet::PetActionData::Instance().Records()) {
      for (const std::string& name : {action->name, action->menu}) {
        // These are the two names ExpectItems looks for: the "_off" sprite as an item's normal
        // image and the "_on" sprite as the one under the mouse.
        for (const char* state : {"_off", "_on"}) AddSprite("icon_" + name + state);
      }
    }
    AddSprite(PetHelperMenu::kEmptyItemImage);
    Write("ui/pet_helper.ui", panel);
    root_ = ui::UIManager::Instance().LoadPanel("ui/pet_helper.ui");
    EXPECT_NE(root_, nullptr);
    pet_ = MakePet();
    // A function with a result cannot use fatal assertions, so failure is passed on as nullptr and
    // the tests assert on it.
    if (!pet_ || !root_) return nullptr;
    // The menu belongs to the pet: the pointer returned from here is good only while pet_ holds
    // this pet.
    PetHelperMenu* menu = pet_->GetHelperMenu();
    EXPECT_NE(menu, nullptr) << "every initialised pet has its menu";
    if (!menu) return nullptr;
    EXPECT_EQ(menu->GetPet(), pet_.get());
    EXPECT_EQ(menu->GetRoot(), nullptr) << "made without a root";
    // The order matters: Build looks for its widgets under the root, and Refresh puts the
    // collected menus on the items Build has found.
    menu->SetRoot(root_);
    menu->CollectMenus();
    menu->Build();
    menu->Refresh();
    return menu;
  }
  static void AddSprite(const std::string& name) {
    // Names come up repeatedly, since several actions share a menu, so a sprite already in the set
    // is not added again.
    if (!ui::SpriteSet::Instance().Has(name)) ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, name + ".png"));
  }

  ui::UIWidget* Widget(const std::string& name) const { return root_->FindWidget(name); }
  // Fires the event straight at the widget, with no mouse position involved, so an arrow can be
  // clicked even when it is not active. The panel must contain the widget.
  void Click(const std::string& name) const { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }
  // Tests count items from 0 while the panel counts from 1: Item(0) is "radial_item1".
  static std::string Item(int i) { return "radial_item" + std::to_string(i + 1); }
  std::string ImageOf(int item, int state) const {
    return ui::UIWidget::GetImageName(Widget(Item(item))->GetImage(state));
  }
  // Each item shows the entries given from its first, and the empty image after them.
  void ExpectItems(const std::vector<std::string>& entries, size_t first) const {
    // Item i stands for entry first + i. With ten entries from offset 2, item 7 shows entry 9, the
    // last; with three entries from 0, item 3 would be entry 3, which does not exist, so it must
    // be inactive and empty. The fixed 8 requires a panel of eight items.
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE(Item(i));
      const size_t k = first + static_cast<size_t>(i);
      const bool shown = k < entries.size();
      EXPECT_EQ(Widget(Item(i))->IsActive(), shown);
      EXPECT_EQ(ImageOf(i, ui::UIWidget::kImageOff), shown ? "icon_" + entries[k] + "_off" : "ui_pc_001");
      EXPECT_EQ(ImageOf(i, ui::UIWidget::kImageOver), shown ? "icon_" + entries[k] + "_on" : "ui_pc_001");
    }
  }
  void ExpectArrows(bool left, bool right) const {
    EXPECT_EQ(Widget(PetHelperMenu::kArrowLeft)->IsActive(), left) << "left";
    EXPECT_EQ(Widget(PetHelperMenu::kArrowRight)->IsActive(), right) << "right";
  }
  static std::vector<std::string> ActionNames(const PetHelperMenu& menu) {
    std::vector<std::string> names;
    for (const pet::PetActionInfo* action : menu.GetActions()) names.push_back(action->name);
    return names;
  }
  static int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    // A missing name gives names.size(), so callers have to check the result before using it as an
    // item.
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  num::WeakRef<ui::UIWidget> root_;
  std::unique_ptr<NotingPet> pet_;
};

void ExpectAt(const Vec2& actual, float x, float y, const char* what) {
  // Positions are the outcome of float sums and slides, hence a tolerance instead of an exact
  // comparison.
  EXPECT_NEAR(actual.x, x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, y, 1e-4f) << what;
}

// ---------------------------------------------------------------------------------------------
// Pages

TEST_F(PetHelperMenuTest, TenMenusPageOverEightItemsAndTheArrowsStopAtTheEnds) {
  PetHelperMenu* menu = Open(TenMenus());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetItemCount(), 8u);
  const std::vector<std::string> menus = menu->GetMenuNames();
  ASSERT_EQ(menus.size(), 10u);
  // An arrow moves the view by one item, not by a whole page of eight, so the offsets run 0, 1, 2.
  // At 2 the items show entries 2 to 9 and nothing is left on the right.
  const struct {
    int offset;
    bool left;
    bool right;
  } pages[] = {{0, false, true}, {1, true, true}, {2, true, false}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.offset);
    ASSERT_EQ(menu->GetOffset(), page.offset);
    ExpectItems(menus, static_cast<size_t>(page.offset));
    ExpectArrows(page.left, page.right);
    // Also clicked after the last row, at offset 2, where it must have no effect; the check after
    // the loop covers that.
    Click(PetHelperMenu::kArrowRight);
  }
  EXPECT_EQ(menu->GetOffset(), 2) << "no page past the last menu";
  ExpectItems(menus, 2);
  // One click more than the two steps back from offset 2, so the last one meets the lower end.
  for (int i = 0; i < 3; ++i) Click(PetHelperMenu::kArrowLeft);
  EXPECT_EQ(menu->GetOffset(), 0) << "none before the first";
  ExpectArrows(false, true);
}

TEST_F(PetHelperMenuTest, ThreeMenusLeaveTheOtherItemsEmptyAndNoArrow) {
  PetHelperMenu* menu = Open(kThreeMenus);
  ASSERT_NE(menu, nullptr);
  const std::vector<std::string> menus = menu->GetMenuNames();
  ASSERT_EQ(menus.size(), 3u) << "\"Play\" and \"play\" are one menu";
  ExpectItems(menus, 0);
  ExpectArrows(false, false);
  // The arrow is inactive here but its event still fires, so the offset has to be held by the menu
  // itself.
  Click(PetHelperMenu::kArrowRight);
  EXPECT_EQ(menu->GetOffset(), 0);

  menu->CollectMenus();
  EXPECT_EQ(menu->GetMenuNames(), menus) << "collected twice, each name once";
}

TEST_F(PetHelperMenuTest, AMenuOpenedFromTheSecondPageShowsItsFirstActionFirstAndBackReturns) {
  PetHelperMenu* menu = Open(TenMenus());
  ASSERT_NE(menu, nullptr);
  const std::vector<std::string> menus = menu->GetMenuNames();
  EXPECT_FALSE(Widget(PetHelperMenu::kBackButton)->IsVisible()) << "no way back from the menus";
  Click(PetHelperMenu::kArrowRight);
  // With the offset at 1 the first item stands for menus[1], not menus[0]; a menu that ignored the
  // offset would open the wrong one.
  Click(Item(0));
  EXPECT_FALSE(menu->IsMenuMode());
  const std::vector<std::string> expected = {menus[1] + "_a", menus[1] + "_b"};
  EXPECT_EQ(ActionNames(*menu), expected) << "the menu on the first item of the second page";
  EXPECT_EQ(menu->GetOffset(), 0);
  ExpectItems(expected, 0);
  ExpectArrows(false, false);
  EXPECT_TRUE(Widget(PetHelperMenu::kBackButton)->IsVisible());

  // Running an action leaves the action list open, so a further click on an item still chooses an
  // action.
  Click(Item(1));
  EXPECT_EQ(pet_->GetAction()->GetName(), expected[1]) << "an action item runs its action";
  EXPECT_FALSE(menu->IsMenuMode());

  // Two actions fit on eight items, so this click moves nothing. Back then returns to offset 0,
  // although the menu was opened from offset 1.
  Click(PetHelperMenu::kArrowRight);
  Click(PetHelperMenu::kBackButton);
  EXPECT_TRUE(menu->IsMenuMode());
  EXPECT_EQ(menu->GetOffset(), 0);
  ExpectItems(menus, 0);
  EXPECT_FALSE(Widget(PetHelperMenu::kBackButton)->IsVisible());
}

TEST_F(PetHelperMenuTest, AWearActionChosenTwicePutsTheClothingOnAndTakesItOff) {
  PetHelperMenu* menu = Open(kThreeMenus);
  ASSERT_NE(menu, nullptr);
  // The position of "Dress" is looked up because the test does not count on an order of the menus.
  // If the name were missing IndexOf would return 3, which the next line catches.
  const int dress = IndexOf(menu->GetMenuNames(), "Dress");
  ASSERT_LT(dress, 3);
  Click(Item(dress));
  ASSERT_EQ(ActionNames(*menu), std::vector<std::string>{"wear_hat"});
  Click(Item(0));
  EXPECT_TRUE(pet_->IsWearing("hat"));
  // The list stays open after the first click, so item 0 is still "wear_hat" and the same action
  // now meets a pet that wears the hat.
  Click(Item(0));
  EXPECT_FALSE(pet_->IsWearing("hat")) << "the toggle takes it off";
}

// ---------------------------------------------------------------------------------------------
// Slides and close

TEST_F(PetHelperMenuTest, ThePanelSlidesInToTheCentreAndTheExitClosesItOnceItHasSlidOut) {
  PetHelperMenu* menu = Open(kThreeMenus);
  ASSERT_NE(menu, nullptr);
  menu->SlideIn();
  // The start is 1 plus half the panel's size: 1 + 0.4 / 2 = 1.2 and 1 + 0.3 / 2 = 1.15. The
  // centred place is (1 - 0.4) / 2 = 0.3 and (1 - 0.3) / 2 = 0.35.
  ExpectAt(root_->GetPos(), 1.2f, 1.15f, "beyond the bottom-right corner");
  root_->Update(0.25f);
  EXPECT_TRUE(root_->IsAnimating());
  EXPECT_GT(root_->GetPos().x, 0.3f) << "on its way";
  // The count bounds the loop at one more second, so a slide that never ends fails the next check
  // and does not hang the test.
  for (int i = 0; i < 10 && root_->IsAnimating(); ++i) root_->Update(0.1f);
  EXPECT_FALSE(root_->IsAnimating()) << "in half a second";
  ExpectAt(root_->GetPos(), 0.3f, 0.35f, "centred");

  Click(PetHelperMenu::kExitButton);
  EXPECT_TRUE(menu->IsClosing());
  root_->Update(0.25f);
  pet_->Update(0.01f);
  EXPECT_TRUE(menu->IsClosing()) << "not while it slides";
  EXPECT_TRUE(root_->IsVisible());
  // The menus are still held at this point; they may be dropped only once the slide is over.
  EXPECT_EQ(menu->GetMenuNames().size(), 3u);
  // Panel and pet are stepped in turn, the panel first, so that the pet's update comes after the
  // slide's latest step.
  for (int i = 0; i < 10 && menu->IsClosing(); ++i) {
    root_->Update(0.1f);
    pet_->Update(0.01f);
  }
  EXPECT_FALSE(menu->IsClosing());
  ExpectAt(root_->GetPos(), 1.2f, 1.15f, "out again");
  EXPECT_FALSE(root_->IsVisible());
  EXPECT_TRUE(menu->GetMenuNames().empty()) << "the menus are forgotten";
  EXPECT_TRUE(menu->GetActions().empty());
}

// ---------------------------------------------------------------------------------------------
// Building

TEST_F(PetHelperMenuTest, ASecondBuildKeepsItsViewAndItems) {
  PetHelperMenu* menu = Open(kThreeMenus);
  ASSERT_NE(menu, nullptr);
  pet::PetViewWidget* view = menu->GetView();
  ASSERT_NE(view, nullptr);
  ui::UIWidget* background = Widget(PetHelperMenu::kPetBackground);
  EXPECT_EQ(view->GetParent(), background);
  EXPECT_EQ(view->pet, pet_.get());
  EXPECT_FLOAT_EQ(view->scale, 1.4f);
  ExpectAt(view->GetAbsolutePos(), background->GetAbsolutePos().x, background->GetAbsolutePos().y, "over its ground");
  ExpectAt(view->GetSize(), background->GetSize().x, background->GetSize().y, "its ground's size");
  EXPECT_EQ(Widget(PetHelperMenu::kNameText)->GetText(), "pella");
  // The pet stands at its ground's centre, drawn at the view's scale.
  EXPECT_TRUE(view->Render(false));
  const Vec2 centre = background->GetAbsolutePos() + background->GetSize() * 0.5f;
  ExpectAt(pet_->position, centre.x, centre.y, "the pet");
  ExpectAt(pet_->GetBiped().origin, centre.x, centre.y, "its biped");
  EXPECT_FLOAT_EQ(pet_->GetBiped().scale, 1.4f);

  menu->Build();
  EXPECT_EQ(menu->GetView(), view);
  std::vector<ui::UIWidget*> children;
  background->GetChildren(children);
  EXPECT_EQ(children.size(), 1u) << "one view";
  // Items found by the second build replace those of the first; added to them, they would make 16.
  EXPECT_EQ(menu->GetItemCount(), 8u);
}

TEST_F(PetHelperMenuTest, APanelWithoutItsBackgroundOrButtonsWorksWithWhatItHas) {
  // The panel has a name of its own so that the error can be recognised by it in the log.
  PetHelperMenu* menu = Open(kThreeMenus, HelperPanel("pet_helper_bare", 2, false, false));
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "pet_helper_bare"));
  EXPECT_EQ(menu->GetView(), nullptr) << "no view without its ground";
  ASSERT_EQ(menu->GetItemCount(), 2u);
  const std::vector<std::string> menus = menu->GetMenuNames();
  EXPECT_EQ(ImageOf(1, ui::UIWidget::kImageOff), "icon_" + menus[1] + "_off");
  // This panel has no arrow, back or exit widget to click, so the handlers are called directly,
  // with no widget. They must do their work without the buttons they belong to.
  menu->OnNextReleased(ui::UIWidget::kEventLmbRelease, nullptr);
  EXPECT_EQ(menu->GetOffset(), 1);
  // Two items at offset 1 show menus[1] and menus[2], so the second item now has the third menu.
  EXPECT_EQ(ImageOf(1, ui::UIWidget::kImageOff), "icon_" + menus[2] + "_off");
  menu->OnBackReleased(ui::UIWidget::kEventLmbRelease, nullptr);
  menu->OnExitReleased(ui::UIWidget::kEventLmbRelease, nullptr);
  EXPECT_TRUE(menu->IsClosing());
}

TEST_F(PetHelperMenuTest, AWidgetOfTheViewsNameThatIsNoPetViewIsLeftAlone) {
  // The first child bears the view's name but is an ordinary widget directly under the panel. A
  // search by name alone would come upon it before the real view below the background.
  const std::string panel =
      "Panel = { Name = 'pet_helper', Pos = { 0.3, 0.35 }, Size = { 0.4, 0.3 }, Children = {"
      " { Name = '__UI_PET_HELPER', Pos = { 0, 0 }, Size = { 0.1, 0.1 } },"
      " { Name = 'pet_bg', Pos = { 0.02, 0.12 }, Size = { 0.1, 0.1 } } } }";
  PetHelperMenu* menu = Open(kThreeMenus, panel);
  ASSERT_NE(menu, nullptr);
  ui::UIWidget* plain = root_->FindChild(PetHelperMenu::kViewName);
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  ASSERT_NE(menu->GetView(), nullptr);
  EXPECT_NE(menu->GetView(), plain);
  EXPECT_EQ(menu->GetView()->GetParent(), Widget(PetHelperMenu::kPetBackground));
  menu->Build();
  EXPECT_EQ(menu->GetView()->GetParent(), Widget(PetHelperMenu::kPetBackground)) << "found again";
  // This panel lacks the buttons, the name text and the items, yet has its background, and no
  // error naming it is expected.
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "pet_helper"));
}

TEST_F(PetHelperMenuTest, TheMenuGoingWithItsPetUnhooksThePanel) {
  PetHelperMenu* menu = Open(kThreeMenus);
  ASSERT_NE(menu, nullptr);
  pet::PetViewWidget* view = menu->GetView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Widget(Item(0))->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  // The panel outlives the pet here. A callback left on one of its widgets would call into a menu
  // that no longer exists, and the view would draw a destroyed pet. From here on the pointer
  // "menu" must not be used.
  pet_.reset();
  EXPECT_EQ(view->pet, nullptr) << "the view draws no pet";
  for (const std::string& name : {Item(0), Item(7), std::string(PetHelperMenu::kArrowLeft),
                                  std::string(PetHelperMenu::kExitButton), std::string(PetHelperMenu::kViewName)}) {
    EXPECT_FALSE(Widget(name)->HasEventCallback(ui::UIWidget::kEventLmbRelease)) << name;
  }
}

}  // namespace
