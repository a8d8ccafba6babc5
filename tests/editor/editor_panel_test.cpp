// The editors' side panels: filling the sprite panel from the sprite sets and from a script,
// scrolling, a selection reaching the owner brush and the panel going, the UI switch put back,
// and the editor's routing while a panel shows.
#include "editor/editor_panel.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/editor/editor_test_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using editor::EditorMain;
using editor::SelectionPanel;
using editor::SpriteSetPanel;

// The two panel files with the widgets the panels look for, laid out in a column on the right.
constexpr const char* kSpritePanelFile =
    "local children = { { Name = 'ArrowUp', Size = { 0.02, 0.02 } }, { Name = 'ArrowDown', Size = { 0.02, 0.02 } },"
    "  { Name = 'Exit', Pos = { 0.0, 0.9 }, Size = { 0.05, 0.05 } } }\n"
    "for i = 1, 36 do\n"
    "  children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.02 * i }, Size = { 0.04, 0.02 } }\n"
    "  children[#children + 1] = { Name = 'Text' .. i, Pos = { 0.1, 0.02 * i }, Size = { 0.1, 0.02 } }\n"
    "end\n"
    "Panel = { Name = 'editor_panel', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, BlockAll = true, Children = children }\n";
// Nineteen entry lines, so a list of 21 names has two that need scrolling to be seen. The arrows,
// Exit and Slider carry no Pos or Size, which is enough for tests that look widgets up by name.
constexpr const char* kSelectionPanelFile =
    "local children = { { Name = 'ArrowUp' }, { Name = 'ArrowDown' }, { Name = 'Exit' }, { Name = 'Slider' } }\n"
    "for i = 1, 19 do children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.04 * i }, Size = { 0.2, 0.04 } } end\n"
    "Panel = { Name = 'editor_selection', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, BlockAll = true, Children = children }\n";

// The panel files are written before a panel is opened, so a test may still replace one with its
// own text first. The base fixture owns the edited object and the journal; this class adds the
// editor, its brush and three sprites.
class EditorPanelTest : public EditorTest {
 protected:
  EditorPanelTest() {
    dir_.Write("framework/editor_panel.ui", kSpritePanelFile);
    dir_.Write("framework/editor_selection.ui", kSelectionPanelFile);
    // The order of registration matters: the sprite panel is expected to list oak, elm, ash in
    // this same order, not by alphabet.
    for (const char* name : {"oak", "elm", "ash"}) {
      graphics_.AddImage(std::string(name) + ".png", 64, 32);
      ui::SpriteDesc desc;
      desc.name = name;
      desc.imageFile = std::string(name) + ".png";
      ui::SpriteSet::Instance().AddSprite(desc);
    }
    editor_ = std::make_unique<ProbeEditor>(&object_, &journal_);
    auto brush = std::make_unique<ProbeBrush>(editor_.get(), &journal_);
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and the
    // editor owns the brush.
    brush_ = brush.get();
    editor_->SetBrush(std::move(brush));
  }
  // The brush writes "deleted" into the journal when it dies, so the editor has to go while the
  // base fixture's members still live.
  ~EditorPanelTest() override { editor_.reset(); }

  // Names count from n0, so the number in a name is its index in the list and shows the scroll
  // offset directly.
  std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("n" + std::to_string(i));
    return names;
  }

  std::unique_ptr<ProbeEditor> editor_;
  ProbeBrush* brush_ = nullptr;
};

TEST_F(EditorPanelTest, TheSpritePanelListsTheSetsOrTheLoadableNamesOfAScript) {
  SpriteSetPanel* panel = editor_->OpenSpritePanel(brush_, "Sprites");
  ASSERT_NE(panel->GetWidget(), nullptr);
  panel->AddSpriteSets(true);
  EXPECT_EQ(panel->GetEntries(), (std::vector<std::string>{"oak", "elm", "ash"}));
  EXPECT_EQ(panel->GetWidget()->FindWidget("Text2")->GetText(), "elm");
  // 64 x 32 pixels: twice as wide as high within the entry's box.
  const Vec2 box = panel->GetWidget()->FindWidget("Entry2")->GetSize();
  // The width fills the 0.04 box from the panel file, and the height shrinks from 0.02 by 32 / 64
  // to 0.01.
  EXPECT_NEAR(box.x, 0.04f, 1e-6f);
  EXPECT_NEAR(box.y, 0.01f, 1e-6f);

  dir_.Write("pick.lua", "Sprites = { { Name = 'ash' }, { Name = 'beech' }, { Name = 'oak' } }");
  panel->LoadFromScript("pick.lua", true);
  // The true argument empties the list first, otherwise the three sets from before would still be
  // here. The order is the script's: ash before oak, although oak was registered first.
  EXPECT_EQ(panel->GetEntries(), (std::vector<std::string>{"ash", "oak"})) << "the unknown set is left out";

  dir_.Write("broken.lua", "Sprites = {");
  // With false the entries stay, and a script that fails to parse adds nothing, so the two names
  // from pick.lua remain.
  panel->LoadFromScript("broken.lua", false);
  EXPECT_EQ(panel->GetEntries().size(), 2u);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "editor_spriteset", "Unable to load Script from broken.lua!"));
  // The list is emptied even when there is no script to read: true drops the two names and nothing
  // comes in.
  panel->LoadFromScript("missing.lua", true);
  EXPECT_TRUE(panel->GetEntries().empty());
}

TEST_F(EditorPanelTest, ScrollingMovesByARowAndStaysWithinTheList) {
  SpriteSetPanel* panel = editor_->OpenSpritePanel(brush_, "Sprites");
  // The panel file has 36 entries, so 40 names leave one row of four over: the offset may reach 40
  // - 36 = 4 and no further.
  panel->AddNames(Names(40), true);
  EXPECT_EQ(panel->GetScrollOffset(), 0);
  panel->Scroll(1);
  EXPECT_EQ(panel->GetScrollOffset(), 4);
  panel->Scroll(1);
  EXPECT_EQ(panel->GetScrollOffset(), 4);
  panel->Scroll(-1);
  EXPECT_EQ(panel->GetScrollOffset(), 0);

  SelectionPanel* list = editor_->OpenSelectionPanel(brush_, "Pick");
  // 21 names on 19 entries give a largest offset of 2, so three steps still end there.
  list->SetList(Names(21));
  list->Scroll(1);
  list->Scroll(1);
  list->Scroll(1);
  EXPECT_EQ(list->GetScrollOffset(), 2);
  EXPECT_EQ(list->GetWidget()->FindWidget("Entry1")->GetText(), "n2");
  EXPECT_EQ(list->GetWidget()->GetText(), "Pick");
}

TEST_F(EditorPanelTest, ASelectionReachesTheOwnerAndThePanelGoesAtTheNextUpdateWithTheUISwitchBack) {
  ui::UIManager& ui = ui::UIManager::Instance();
  // The switch starts off so that both changes can be seen: opening the panel turns it on, and the
  // panel's end must put the earlier value back.
  ui.SetUIActive(false);
  SelectionPanel* panel = editor_->OpenSelectionPanel(brush_, "Pick");
  panel->SetList({"one", "two"});
  EXPECT_TRUE(ui.IsUIActive()) << "the panel shows the UI";
  TakeJournal();
  ui::UIWidget* second = panel->GetWidget()->FindWidget("Entry2");
  // The event is fired on the widget itself, so no pointer position or mouse routing takes part.
  // With nothing scrolled, Entry2 stands for index 1, the name "two".
  second->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"selection two"}));
  // The panel outlives the event that chose from it and goes in Update; deleting it at once would
  // destroy it while its own handler is still running.
  EXPECT_NE(editor_->GetPanel(), nullptr);
  editor_->Update(0.1f);
  EXPECT_EQ(editor_->GetPanel(), nullptr);
  EXPECT_FALSE(ui.IsUIActive());
}

TEST_F(EditorPanelTest, WhileAPanelShowsTheBrushGetsNoPressNorReleaseAndTheWheelScrolls) {
  SpriteSetPanel* panel = editor_->OpenSpritePanel(brush_, "Sprites");
  panel->AddNames(Names(40), true);
  TakeJournal();
  // The point lies left of the panel, which starts at x = 0.7. It is the showing panel that holds
  // the click back, not the pointer being over it.
  editor_->OnMouseClick(0, Vec2(0.1f, 0.5f));
  editor_->OnMouseUp(0, Vec2(0.1f, 0.5f));
  // A wheel delta of -1 scrolls forward by one row, hence the offset of 4 below.
  editor_->OnMouseWheel(-1, Vec2(0.1f, 0.5f));
  editor_->Render(Vec2(), 1.0f);
  EXPECT_TRUE(TakeJournal().empty()) << "nothing drawn either";
  EXPECT_EQ(panel->GetScrollOffset(), 4);

  // V hides the panel (the brush gets its clicks again); the editor then lets it go.
  editor_->OnKeyDown('V');
  EXPECT_FALSE(panel->IsVisible());
  editor_->OnMouseClick(0, Vec2(0.1f, 0.5f));
  // 86 is the code of 'V'. The brush is asked first and declines, then the editor's HandleKey gets
  // the key; "apply" comes from the click after it.
  EXPECT_EQ(TakeJournal(), (ProbeJournal{"key 86", "handle 86", "apply"}));
  editor_->Update(0.1f);
  EXPECT_EQ(editor_->GetPanel(), nullptr);
}

TEST_F(EditorPanelTest, AReleaseOverAVisibleUIPanelReachesNothing) {
  editor_->OpenSelectionPanel(brush_, "Pick");
  TakeJournal();
  const Vec2 overPanel(0.8f, 0.5f);
  editor_->OnMouseUp(1, overPanel);
  object_.TakeCalls();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(object_.TakeCalls().empty()) << "not even a snapshot";
}

// The panel's widgets stay loaded for the next panel: a deleted panel leaves no handler behind.
TEST_F(EditorPanelTest, TheWidgetsOfADeletedPanelReachNothing) {
  SelectionPanel* panel = editor_->OpenSelectionPanel(brush_, "Pick");
  panel->SetList({"one"});
  ui::UIWidget* root = panel->GetWidget();
  editor_->ClosePanel();
  TakeJournal();
  // Entry2 has no name behind it here, and Exit and ArrowDown are no entries, so the check covers
  // more than the filled line.
  for (const char* widget : {"Entry1", "Entry2", "Exit", "ArrowDown"}) {
    EXPECT_FALSE(root->FindWidget(widget)->HasEventCallback(ui::UIWidget::kEventLmbRelease)) << widget;
  }
  SpriteSetPanel* sprites = editor_->OpenSpritePanel(brush_, "Sprites");
  ui::UIWidget* spriteRoot = sprites->GetWidget();
  sprites->AddSpriteSets(true);
  editor_->ClosePanel();
  EXPECT_FALSE(spriteRoot->FindWidget("Entry1")->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(EditorPanelTest, PanelFilesMissingOrWithoutWidgetsShowWhatTheyHave) {
  dir_.Write("framework/editor_panel.ui", "Panel = { Name = 'editor_panel', Size = { 0.3, 1.0 } }");
  SpriteSetPanel* panel = editor_->OpenSpritePanel(brush_, "Sprites");
  panel->AddSpriteSets(true);
  panel->Scroll(1);
  EXPECT_EQ(panel->GetEntries().size(), 3u);
  dir_.Write("framework/editor_selection.ui", "Panel = {");
  SelectionPanel* list = editor_->OpenSelectionPanel(brush_, "Pick");
  list->SetList({"a"});
  // Without a loaded widget tree the list itself still works: index 3 is past its single name and
  // is refused, index 0 is accepted and ends the panel at the next Update.
  EXPECT_FALSE(list->Choose(3));
  EXPECT_TRUE(list->Choose(0));
  editor_->Update(0.1f);
  EXPECT_EQ(editor_->GetPanel(), nullptr);
}

}  // namespace
