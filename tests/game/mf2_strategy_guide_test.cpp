// The game's strategy guide: one instance, started over the player aids' engine, opened by the
// HUD's guide button in the collector's edition on the page that fits the room.
#include "game/mf2_strategy_guide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aids/aids_startup.h"
#include "aids/guide/guide_data.h"
#include "aids/guide/guide_engine_bridge.h"
#include "aids/guide/guide_layout.h"
#include "aids/guide/guide_pages.h"
#include "aids/run_state.h"
#include "game/mf2_game_ui.h"
#include "hom/items/hom_inventory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/recording_popups.h"
#include "tests/support/recording_rooms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using Lines = std::vector<std::string>;

// The bottom bar and the guide tab with its button.
constexpr const char* kScreen = R"(Panel = { Name = 'game_screen', Pos = { 0, 0 }, Size = { 0, 0 }, Children = {
  { Name = 'panel_bottomcenter', Pos = { 0, 0.85 }, Size = { 1, 0.1 } },
  { Name = 'panel_guide', Pos = { 0.9, 0.7 }, Size = { 0.05, 0.1 }, Children = {
    { Name = 'GuideBtn', Pos = { 0, 0 }, Size = { 0.05, 0.1 } } } } } })";

// The children text is pasted in as it stands, so it must already be a list of Lua table items.
// Panel("guide_toc", Widget("exit_btn")) yields Children = { { Name = 'exit_btn', Size = { 0.2,
// 0.1 } }, }.
std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { " + children + " } }";
}

// The comma at the end lets calls be joined with a plain +; Lua accepts one after a table's last
// item too.
std::string Widget(const std::string& name) { return "{ Name = '" + name + "', Size = { 0.2, 0.1 } },"; }

// Rooms of the test and the collector's edition.
class EditionOptions : public RoomMakingOptions {
 public:
  bool IsCollectorsEdition() override { return true; }
};

class MF2StrategyGuideTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    // A skip in the base SetUp only leaves that function, so without this return the set-up would
    // carry on. TearDown still runs after a skip, with hud_ null and Init never called.
    if (IsSkipped()) return;
    ui::UIManager::Instance().Reset();
    Write("ui/game_screen.ui", kScreen);
    Write("ui/guide_toc.ui", Panel("guide_toc", Widget("exit_btn")));
    Write("ui/guide_page.ui", Panel("guide_page", Widget("exit_btn") + Widget("layouts")));
    Write("ui/guide_popup.ui", Panel("guide_popup", Widget("exit_btn") + Widget("caption")));
    Write("ui/guide_text.ui", Panel("guide_text", Widget("guide_text_title") + Widget("guide_text_image") +
                                                      Widget("guide_text_caption") +
                                                      "{ Name = 'guide_text_body', Type = 'list', Size = { 0.5, 0.2 } },"));
    Write("infos/guide_chapters.lua", "GuideChapters = { { Name = 'Manor' } }");
    // The body of hall_help holds two links, which the link test takes by position: bodyItems 0
    // leads to the entry 'start', bodyItems 1 to the picture 'cellar' in the set 'maps'.
    Write("infos/guide_entries.lua", R"(GuideEntries = {
      { Name = 'start', Chapter = 'Manor', Layout = 'guide_text', Text = 'welcome' },
      { Name = 'hall_help', Chapter = 'Manor', Layout = 'guide_text', LocationInfo = 'hall',
        Text = 'back[page:start], down[set:maps[cellar]]' } })");
    // The order counts: within 'maps' the attic has index 0 and the cellar index 1, so a popup
    // that ignored the named picture and opened on the first would be told apart.
    Write("infos/guide_images.lua", R"(GuideImages = {
      { Image = 'attic', Caption = 'The attic', Sets = 'maps' }, { Image = 'cellar', Caption = 'The cellar', Sets = 'maps' } })");
    aids::StartUp();
    MF2StrategyGuide::Instance().Init();
  }

  void TearDown() override {
    // The HUD goes before the managers are reset; left to the fixture's destructor, it would
    // outlive them all.
    hud_.reset();
    MF2StrategyGuide::Instance().Shutdown();
    aids::ResetAidsState();
    MF2StrategyGuide::ResetInstance();
    hom::HOMRoomManager::Instance().Reset();
    hom::HOMPopupManager::Instance().Reset();
    hom::HOMInventory::ResetProcessState();
    ui::UIManager::Instance().Reset();
  }

  // The HUD entered, its bars and the guide tab come to rest.
  MF2GameUI& EnterHUD() {
    AddPlayer("ada");
    hud_ = std::make_unique<MF2GameUI>();
    hud_->Enter();
    // Ten steps of 0.1 make one second of game time, enough for the guide tab to reach kShown.
    for (int i = 0; i < 10; ++i) hud_->Update(0.1f);
    return *hud_;
  }
  // The pointer is not checked, so this is for use after SetUp has started the aids.
  static guide::GuideEngineBridge& Engine() { return *guide::GuideEngineBridge::Existing(); }

  EditionOptions options_;
  RecordingPopups popups_;
  std::unique_ptr<MF2GameUI> hud_;
};

TEST_F(MF2StrategyGuideTest, TheGuideButtonOpensThePageOfTheRoom) {
  EXPECT_EQ(&MF2StrategyGuide::Instance(), &MF2StrategyGuide::Instance());
  EXPECT_EQ(Engine().GetFrameworkGuide(), &MF2StrategyGuide::Instance());
  // The room is 'Hall' while the entry's LocationInfo is 'hall', so the test also holds the match
  // to ignoring that difference in case.
  hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked)->SetName("Hall");
  MF2GameUI& hud = EnterHUD();
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kShown);
  hud.GetRoot()->FindWidget(MF2GameUI::kGuideButton)->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_page"}));
  ASSERT_TRUE(MF2StrategyGuide::Instance().HasOpenPage());
  const auto* page = dynamic_cast<const guide::GuideContentPage*>(Engine().FindPage("guide_page"));
  ASSERT_NE(page->GetEntry(), nullptr);
  EXPECT_EQ(page->GetEntry()->name, "hall_help");
}

TEST_F(MF2StrategyGuideTest, BodyLinksOpenTheirEntryAndThePopupAtTheNamedPicture) {
  MF2StrategyGuide::Instance().ShowPage("guide_page", "hall_help");
  const guide::GuideEntry* hall = guide::GuideEntryData::Instance().Find("hall_help");
  auto& links = guide::GuideLayoutManager::Instance().GetLinkEvent();
  // The link event is raised directly with the entry's own item, so no click has to land on drawn
  // text; at() throws if the body gave fewer than two items.
  links.Notify(&hall->bodyItems.at(1));
  const auto* popup = dynamic_cast<const guide::GuideImagePopup*>(Engine().FindPage("guide_popup"));
  EXPECT_EQ(popup->GetIndex(), 1);
  EXPECT_EQ(popup->GetPanel()->FindWidget("caption")->GetText(), "The cellar");
  links.Notify(&hall->bodyItems.at(0));
  const auto* page = dynamic_cast<const guide::GuideContentPage*>(Engine().FindPage("guide_page"));
  EXPECT_EQ(page->GetEntry()->name, "start");
  // Three openings but two lines: the link to 'start' changes the entry of the guide_page already
  // open, without showing the popup again.
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_page", "show guide_popup"}));
}

TEST_F(MF2StrategyGuideTest, OutsideARoomTheGuideButtonOpensTheContents) {
  // No room has been acquired here, which is the one difference from the click that opens
  // hall_help.
  EnterHUD().GetRoot()->FindWidget(MF2GameUI::kGuideButton)->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_toc"}));
}

}  // namespace
