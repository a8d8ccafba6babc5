// The achievements' popups on real panels: the notice of "ui/achievement.ui" and the list
// screen of "ui/show_achievement.ui", as a scroll list or as pages of entries.
#include "app/screens/achievement_popups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "audio/audio_manager.h"
#include "core/string_utils.h"
#include "tests/app/screens/achievement_tables.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::UIPopup;
using gameflow::UIPopupManager;
using ui::UIWidget;

std::string Widget(const std::string& name, const std::string& extra = "") {
  return "{ Name = '" + name + "', Pos = { 0.01, 0.01 }, Size = { 0.05, 0.05 }" + extra + " },";
}

std::string PanelFile(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = { " + children +
         " } }";
}

// The notice: its header, body and icon (names in other letter cases) and its close button.
std::string NoticePanel() {
  return PanelFile("achievement", Widget("Achievement_Header") + Widget("ACHIEVEMENT_BODY") +
                                      Widget("achievement_ICON") + Widget("achievement_close"));
}

// The list as a scroll list of one column, three cells in view, whose Sample holds the six
// widgets of an entry.
std::string ScrollListPanel() {
  const std::string cell = Widget("achievement_header") + Widget("achievement_body") +
                           Widget("achievement_progress", ", Type = 'progress'") + Widget("achievement_icon") +
                           Widget("achievement_fb") + Widget("achievement_tweet");
  return PanelFile("show_achievement",
                   "{ Type = 'scrolllist', Name = 'scrolllist', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.6 }, "
                   "CanScrollVert = true, SmoothScroll = false, Sample = 'cell', "
                   "Children = { { Name = 'cell', Size = { 0.2, 0.2 }, Children = { " +
                       cell + " } } } }," + Widget("achievement_close"));
}

// The list as pages of entries 01 … count (of the one kind of widget given, else of all four)
// with the two page buttons.
std::string PagePanel(int count, const std::string& onlyKind = "") {
  std::string children = Widget("achievement_close") + Widget("achievement_scrollup") +
                         Widget("achievement_scrolldown");
  for (int i = 1; i <= count; ++i) {
    const std::string number = FormatString("%.2d", i);
    for (const char* kind : {"header", "body", "progress", "icon"}) {
      if (onlyKind.empty() || onlyKind == kind) children += Widget(std::string("achievement_") + kind + number);
    }
  }
  return PanelFile("show_achievement", children);
}

// Ten plain achievements A0 … A9 for the pages.
std::string TenAchievements() {
  std::string table = "Achievements = {";
  for (int i = 0; i < 10; ++i) {
    const std::string name = "A" + std::to_string(i);
    table += "{ Name = '" + name + "', Header = 'H_" + name + "', Body = 'B_" + name + "' },";
  }
  return table + "}";
}

class FourPerPage : public Achievements {
 public:
  using Achievements::Achievements;
  int GetPageStep() override { return 4; }
};

class IconProbe : public Achievements {
 public:
  using Achievements::Achievements;
  bool ProbesIcons() override { return true; }
};

// Records the share buttons' achievements as "fb:Name" and "tweet:Name".
class Sharing : public Achievements {
 public:
  using Achievements::Achievements;
  void OnFbClicked(const AchievementInfo* achievement) override { shared.push_back("fb:" + achievement->name.GetName()); }
  void OnTweetClicked(const AchievementInfo* achievement) override {
    shared.push_back("tweet:" + achievement->name.GetName());
  }
  std::vector<std::string> shared;
};

// Widgets in a game folder with the two tables, the icons, a save store whose current profile is 0, a
// popup manager of the test's own without animations (shows and hides take effect on its next
// update) and the host over it installed.
class AchievementPopupsTest : public WidgetTest {
 protected:
  AchievementPopupsTest() {
    app::ResetRunState();
    app_->SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "ach.rms"));
    app_->GetGameRMS()->SetMessageBoxSink(&boxes_);
    app_->GetGameRMS()->Load();
    app_->GetGameRMS()->GetHeader().currentProfile = 0;
    // Icons are sprite names, as the game's are.
    for (const char* icon : {"ach/collector", "ach/explorer", "ach/survivor", "ach/ghost", "ach/plain", "ach/%x_2"}) {
      graphics_.AddImage(std::string(icon) + ".png", 16, 16);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(icon, std::string(icon) + ".png"));
    }
  }
  ~AchievementPopupsTest() override {
    achievements_.reset();
    AchievementScreenHost::Install(nullptr);
    manager_.reset();
    app::ResetRunState();
  }

  void InstallHost() { AchievementScreenHost::Install(&host_); }

  template <typename T = Achievements>
  T& Make(const std::string& achievements = kAchievements, const std::string& triggers = kTriggers) {
    dir_.Write("infos/achievements.lua", achievements);
    dir_.Write("infos/achievementtriggers.lua", triggers);
    return RemakeAchievements<T>(achievements_, data_, triggerData_, audio_);
  }

  UIPopup* Popup(const std::string& name) { return manager_->FindPopup(name); }
  UIWidget* ListWidget(const std::string& name) { return Popup("show_achievement")->FindWidget(name); }
  ui::UIScrollList* List() { return dynamic_cast<ui::UIScrollList*>(ListWidget("scrolllist")); }

  // Shows the list and lets the popup manager and the list act on it.
  void ShowList() {
    achievements_->ShowList();
    manager_->Update(0.0f);
    if (ui::UIScrollList* list = Popup("show_achievement") ? List() : nullptr) list->Update(0.0f);
  }

  static std::string Image(UIWidget* widget) { return UIWidget::GetImageName(widget->GetImage(widget->GetImageState(0))); }

  // The header texts of the page entries 01 … count.
  std::vector<std::string> PageHeaders(int count) {
    std::vector<std::string> headers;
    for (int i = 1; i <= count; ++i) headers.push_back(Popup("show_achievement")->GetPanel()->FindWidgetF("achievement_header%.2d", i)->GetText());
    return headers;
  }

  void Release(const std::string& name) { ListWidget(name)->FireEvent(UIWidget::kEventLmbRelease); }

  std::unique_ptr<FakeGameApp> app_ = std::make_unique<FakeGameApp>(new FakeWindowHandler(800, 600, 800, 600));
  FakeMessageBox boxes_;
  gameflow::UIPopupAnimations noAnimations_{"infos/none.lua"};
  std::unique_ptr<UIPopupManager> manager_ = std::make_unique<UIPopupManager>(&noAnimations_);
  AchievementPopups host_{manager_.get()};
  audio::AudioManager audio_;
  std::unique_ptr<AchievementData> data_;
  std::unique_ptr<AchievementTriggerData> triggerData_;
  std::unique_ptr<Achievements> achievements_;
};

TEST_F(AchievementPopupsTest, TheApplicationInstallsTheHostUntilItGoes) {
  EXPECT_EQ(AchievementScreenHost::Current(), &AchievementPopups::Instance());
  app_.reset();
  EXPECT_EQ(AchievementScreenHost::Current(), nullptr);
}

TEST_F(AchievementPopupsTest, TheNoticeShowsTheAwardAsPlainTextsAndItsIcon) {
  dir_.Write("ui/achievement.ui", NoticePanel());
  Make(R"(Achievements = { { Name = "Percent", Header = "SCORE_%s_%n", Body = "100%d%%", Icon = "ach/%x" },
                           { Name = "Plain", Header = "PLAIN", Body = "PLAIN_TXT", Icon = "ach/plain" } })",
       R"(AchievementTriggers = { { Name = "Percent[2]", KeywordsInc = "k" }, { Name = "Plain", KeywordsInc = "k" } })");
  InstallHost();
  achievements_->SetKeyword("k");
  achievements_->Update(0.1f);
  manager_->Update(0.0f);

  UIPopup* notice = Popup("achievement");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsBlocking());
  EXPECT_TRUE(notice->GetBackKeyCloses());
  EXPECT_TRUE(notice->IsVisible());
  UIWidget* header = notice->FindWidget("achievement_header");
  UIWidget* icon = notice->FindWidget("achievement_icon");
  // One of the two equal priorities shows; the other waits for the panel to go.
  const bool percentFirst = header->GetText() == "SCORE_%s_%n_2";
  EXPECT_EQ(header->GetText(), percentFirst ? "SCORE_%s_%n_2" : "PLAIN");
  EXPECT_EQ(notice->FindWidget("achievement_body")->GetText(), percentFirst ? "100%d%%_2" : "PLAIN_TXT");
  EXPECT_EQ(Image(icon), percentFirst ? "ach/%x_2" : "ach/plain");
  achievements_->Update(0.1f);
  EXPECT_EQ(achievements_->GetPendingCount(), 1u);

  notice->FindWidget("achievement_close")->FireEvent(UIWidget::kEventLmbRelease);
  manager_->Update(0.0f);
  EXPECT_FALSE(notice->IsVisible());
  achievements_->Update(0.1f);
  manager_->Update(0.0f);
  EXPECT_TRUE(notice->IsVisible());
  EXPECT_EQ(header->GetText(), percentFirst ? "PLAIN" : "SCORE_%s_%n_2");
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
}

// Two awards at once: the second waits while the first notice is asked for and not yet shown,
// instead of taking its place in the notice before it shows.
TEST_F(AchievementPopupsTest, ANoticeAskedForHoldsTheNextBackBeforeItShows) {
  dir_.Write("ui/achievement.ui", NoticePanel());
  Make(R"(Achievements = { { Name = "High", Header = "HIGH", Body = "HIGH_TXT", Icon = "ach/plain", Priority = 2 },
                           { Name = "Low", Header = "LOW", Body = "LOW_TXT", Icon = "ach/plain", Priority = 1 } })",
       R"(AchievementTriggers = { { Name = "High", KeywordsInc = "k" }, { Name = "Low", KeywordsInc = "k" } })");
  InstallHost();
  achievements_->SetKeyword("k");
  achievements_->Update(0.1f);
  achievements_->Update(0.1f);
  EXPECT_EQ(achievements_->PopPending(), nullptr) << "the first notice has not shown yet";
  EXPECT_EQ(achievements_->GetPendingCount(), 1u);
  manager_->Update(0.0f);
  UIPopup* notice = Popup("achievement");
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->IsVisible());
  EXPECT_EQ(notice->FindWidget("achievement_header")->GetText(), "HIGH");

  notice->FindWidget("achievement_close")->FireEvent(UIWidget::kEventLmbRelease);
  manager_->Update(0.0f);
  achievements_->Update(0.1f);
  manager_->Update(0.0f);
  EXPECT_TRUE(notice->IsVisible()) << "the second notice shows once the first has closed";
  EXPECT_EQ(notice->FindWidget("achievement_header")->GetText(), "LOW");
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
}

TEST_F(AchievementPopupsTest, WithoutTheNoticePanelNotificationsSwitchOff) {
  Make();
  InstallHost();
  achievements_->Update(0.1f);
  EXPECT_FALSE(achievements_->GetNotifications());
  achievements_->SetKeyword("party");
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
}

TEST_F(AchievementPopupsTest, TheScrollListListsWhatIsListedAndFillsItsCells) {
  dir_.Write("ui/show_achievement.ui", ScrollListPanel());
  Make();
  InstallHost();
  achievements_->SetCounter("gems", 2);
  achievements_->SetCounter("coins", 1);
  achievements_->SetKeyword("party");  // awards the three that are not hidden
  ShowList();

  UIPopup* popup = Popup("show_achievement");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(popup->IsBlocking());
  EXPECT_TRUE(popup->GetBackKeyCloses());
  ui::UIScrollList* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 3);  // the hidden Ghost is not awarded
  for (int i = 0; i < 3; ++i) {
    const auto* shown = static_cast<const AchievementInfo*>(list->GetItemData(i));
    EXPECT_EQ(shown->index, i);
    UIWidget* cell = list->GetItemCellWidget(i);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->FindWidget("achievement_header")->GetText(), shown->header);
    EXPECT_EQ(cell->FindWidget("achievement_body")->GetText(), shown->body);
    EXPECT_EQ(Image(cell->FindWidget("achievement_icon")), shown->icon);
    EXPECT_TRUE(cell->FindWidget("achievement_fb")->IsVisible());
    EXPECT_TRUE(cell->FindWidget("achievement_tweet")->IsVisible());
  }
  // Collector's counters fill its bar; the others have no counters and hide theirs.
  auto* bar = dynamic_cast<ui::UIProgress*>(list->GetItemCellWidget(1)->FindWidget("achievement_progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetText(), "2/5 1/3 ");
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.6f);
  EXPECT_FALSE(list->GetItemCellWidget(0)->FindWidget("achievement_progress")->IsVisible());

  // Awarded, the Ghost is listed at the next opening.
  popup->Close();
  manager_->Update(0.0f);
  achievements_->SetKeyword("secret");
  ShowList();
  EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(AchievementPopupsTest, ShareButtonsShowForAwardsAndNameTheirCellsAchievement) {
  dir_.Write("ui/show_achievement.ui", ScrollListPanel());
  auto& sharing = Make<Sharing>();
  InstallHost();
  achievements_->SetCounter("gems", 5);
  achievements_->SetCounter("coins", 3);  // Collector only
  ShowList();
  ui::UIScrollList* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 3);
  UIWidget* explorer = list->GetItemCellWidget(0);
  UIWidget* collector = list->GetItemCellWidget(1);
  EXPECT_TRUE(collector->FindWidget("achievement_fb")->IsVisible());
  EXPECT_FALSE(explorer->FindWidget("achievement_fb")->IsVisible());
  EXPECT_FALSE(explorer->FindWidget("achievement_tweet")->IsVisible());
  EXPECT_EQ(collector->FindWidget("achievement_progress")->GetText(), "5/5 3/3 ");

  collector->FindWidget("achievement_fb")->FireEvent(UIWidget::kEventLmbRelease);
  collector->FindWidget("achievement_tweet")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(sharing.shared, (std::vector<std::string>{"fb:Collector", "tweet:Collector"}));
  // Selecting a cell does nothing.
  list->SelectIndex(0);
  EXPECT_EQ(sharing.shared.size(), 2u);

  // Once the object is gone the buttons do nothing.
  achievements_.reset();
  collector->FindWidget("achievement_fb")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(AchievementPopupsTest, PagesOfFourStepThroughTenAchievements) {
  dir_.Write("ui/show_achievement.ui", PagePanel(4));
  Make<FourPerPage>(TenAchievements(), "AchievementTriggers = {}");
  InstallHost();
  ShowList();
  ASSERT_NE(Popup("show_achievement"), nullptr);
  EXPECT_TRUE(Popup("show_achievement")->IsVisible());
  EXPECT_EQ(PageHeaders(4), (std::vector<std::string>{"H_A0", "H_A1", "H_A2", "H_A3"}));
  EXPECT_EQ(ListWidget("achievement_body02")->GetText(), "B_A1");
  EXPECT_FALSE(ListWidget("achievement_scrollup")->IsVisible());
  EXPECT_TRUE(ListWidget("achievement_scrolldown")->IsVisible());

  Release("achievement_scrolldown");
  EXPECT_EQ(PageHeaders(4), (std::vector<std::string>{"H_A4", "H_A5", "H_A6", "H_A7"}));
  EXPECT_TRUE(ListWidget("achievement_scrollup")->IsVisible());
  Release("achievement_scrolldown");
  EXPECT_EQ(PageHeaders(4), (std::vector<std::string>{"H_A8", "H_A9", "", ""}));
  EXPECT_EQ(ListWidget("achievement_body04")->GetText(), "");
  EXPECT_EQ(achievements_->GetPageStart(), 8);
  EXPECT_FALSE(ListWidget("achievement_scrolldown")->IsVisible());
  Release("achievement_scrolldown");
  EXPECT_EQ(achievements_->GetPageStart(), 8);

  Release("achievement_scrollup");
  EXPECT_EQ(PageHeaders(4), (std::vector<std::string>{"H_A4", "H_A5", "H_A6", "H_A7"}));
  // Every opening starts at the first page.
  Popup("show_achievement")->Close();
  manager_->Update(0.0f);
  ShowList();
  EXPECT_EQ(PageHeaders(4), (std::vector<std::string>{"H_A0", "H_A1", "H_A2", "H_A3"}));
}

TEST_F(AchievementPopupsTest, PageEntriesAreFoundByTheirProbeWidgets) {
  // Entries of icons only: found when the icons probe, not when the headers do.
  dir_.Write("ui/show_achievement.ui", PagePanel(3, "icon"));
  Make<IconProbe>();
  InstallHost();
  ShowList();
  EXPECT_EQ(Image(ListWidget("achievement_icon03")), "ach/survivor");
  EXPECT_FALSE(ListWidget("achievement_scrolldown")->IsVisible());

  Make();
  ShowList();
  EXPECT_EQ(Image(ListWidget("achievement_icon03")), "ach/survivor");  // left as it was
}

TEST_F(AchievementPopupsTest, WithoutTheListPanelNothingShows) {
  Make();
  InstallHost();
  achievements_->ShowList();
  manager_->Update(0.0f);
  EXPECT_EQ(manager_->GetVisibleCount(gameflow::PendingShows::kInclude), 0);
  AchievementScreenHost::Install(nullptr);
  achievements_->ShowList();
  EXPECT_EQ(manager_->GetVisibleCount(gameflow::PendingShows::kInclude), 0);
}

TEST_F(AchievementPopupsTest, AListPanelThatGoesIsForgotten) {
  dir_.Write("ui/show_achievement.ui", ScrollListPanel());
  Make();
  InstallHost();
  ShowList();
  ASSERT_EQ(List()->GetItemCount(), 3);
  UIWidget* panel = Popup("show_achievement")->GetPanel();
  ASSERT_TRUE(ui::UIManager::Instance().RemovePanel(panel, ui::PanelRemoval::kDelete));
  // The popup has no panel any more: the list does nothing.
  achievements_->ShowList();
  manager_->Update(0.0f);
  EXPECT_EQ(manager_->GetVisibleCount(gameflow::PendingShows::kInclude), 0);
}

}  // namespace
