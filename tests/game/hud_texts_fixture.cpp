#include "tests/game/hud_texts_fixture.h"

#include <algorithm>

#include "app/screens/achievements.h"
#include "game/mf2_profile.h"
#include "hom/data/item_data.h"
#include "graphics/texture_loading.h"
#include "hom/items/hom_inventory.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/story/hom_story.h"
#include "hom/tutorial/hom_tutorial.h"
#include "tests/support/panel_text.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

const std::string kScreen = PanelText(R"(
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  W("panel_topcenter", 0.25, 0.0, 0.5, 0.1, { Children = {
    W("panel_tooltip", 0, 0, 0.5, 0.1, { Children = { W("tooltip_text", 0.05, 0.02, 0.4, 0.06) } }),
  } }),
  W("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, { Children = {
    W("MapBtn", 0.7, 0.0, 0.05, 0.1),
    W("LocketBtn", 0.6, 0.0, 0.05, 0.1),
  } }),
  W("panel_inventory", 0.3, 0.85, 0.4, 0.15, { Children = {
    W("inv_slot1", 0.1, 0.0, 0.08, 0.1, { Children = { W("inv_slot1_icon", 0, 0, 0.08, 0.1) } }),
  } }),
  W("panel_invtip", 0.0, 0.7, 0.3, 0.05, { Children = { W("invtip_text", 0.01, 0.01, 0.28, 0.03) } }),
  W("panel_instructions", 0.7, 0.2, 0.3, 0.1, { Children = {
    W("InstructionsBtn", 0, 0, 0.05, 0.05),
    W("instructions_txt", 0, 0.05, 0.3, 0.05, { Text = "stale" }),
  } }),
  W("panel_npchint", 0.7, 0.4, 0.3, 0.1, { Children = {
    W("npchint_text", 0.1, 0, 0.2, 0.1, { Text = "stale" }),
    W("npchint_portrait", 0, 0, 0.1, 0.1),
  } }),
} })
)");

// A tutorial over the fixture's steps that notes the step it starts at.
class NotingTutorial : public hom::HOMTutorial {
 public:
  NotingTutorial(HOMGameState* state, const tutorial::TutorialData& data, std::vector<std::string>& started)
      : HOMTutorial(state, data), started_(started) {}
  void Start(const std::string& name) override { started_.push_back(name); }

 private:
  std::vector<std::string>& started_;
};

}  // namespace

std::unique_ptr<hom::HOMTutorial> HUDTextsOptions::CreateTutorial(HOMGameState* state) {
  return std::make_unique<NotingTutorial>(state, data, started);
}

void HUDTextsTest::SetUp() {
  GameTablesTest::SetUp();
  if (IsSkipped()) return;
  ui::UIManager::Instance().Reset();
  g_textureLoadingSuspended.dataCheck = true;
  HOMGoalManager::DestroyInstance();
  // The process's item table is read once, from whichever folder an earlier test stood in: the
  // inventory tips read the sample's items.
  hom::ItemData::Instance().Read();
  Write("ui/game_screen.ui", kScreen);
  // The steps the HUD and the tests start: a name the data does not hold starts no tutorial.
  Write(tutorial::TutorialData::kFile, std::string(tutorial::TutorialData::kTable) + R"( = {
    { Name = "tutorial_map", Type = "wait" }, { Name = "tutorial_locket", Type = "wait" },
    { Name = "tutorial_help", Type = "wait" }, { Name = "other", Type = "wait" },
  })");
  options_.data.Read();
  app_.AdoptAchievements(std::make_unique<Achievements>());
}

void HUDTextsTest::TearDown() {
  hud_.reset();
  app_.AdoptAchievements(nullptr);
  hom::HOMPopupManager::Instance().Reset();
  HOMGoalManager::DestroyInstance();
  // The inventory counts its slot widgets once per run: the next game in the process counts its
  // own.
  hom::HOMInventory::ResetProcessState();
  // The chapter and story managers read this fixture's tables once made: a later game in the
  // process would play this fixture's chapters.
  hom::HOMChapter::ShutdownInstance();
  HOMStory::ResetInstance();
  // Rooms a test's game state took would otherwise outlive the framework's tables at exit.
  hom::HOMRoomManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
  ui::SpriteSet::Instance().Clear();
  g_textureLoadingSuspended.dataCheck = false;
}

MF2GameUI& HUDTextsTest::EnterAt(int difficulty) {
  if (!store_->GetCurrentProfile()) AddPlayer("ada");
  SetProfileValue(profile::kDifficulty, difficulty);
  // The HUD going unhooks the widgets it hooked: the old one goes before the new one hooks them.
  hud_.reset();
  hud_ = std::make_unique<MF2GameUI>();
  hud_->Enter();
  return *hud_;
}

void HUDTextsTest::Pass(float seconds) {
  while (seconds > 1e-5f) {
    const float step = std::min(seconds, 0.1f);
    hud_->Update(step);
    seconds -= step;
  }
}

ui::UIWidget* HUDTextsTest::Widget(const char* name) const { return hud_->GetRoot()->FindWidget(name); }

void HUDTextsTest::Click(const char* name) const { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }

void HUDTextsTest::HoldPopup(bool held) { hom::HOMPopupManager::Instance().pendingPopups = held ? 1 : 0; }
