// The message UI of the selection mini-games: a game hands its UI a pending message; only the
// message kind shows it, in the prompt box with an OK button.
#include "hom/minigame/hom_minigame_sequence_message_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/ui_popup.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/popup_boxes.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

// A game that keeps a message for the player until its timer runs out and then hands it to its
// UI with an empty title, as the selection games do; the message goes either way.
class MessageProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  void SetMessage(const std::string& text, float delay) {
    message = text;
    timer = delay;
  }
  void Advance(float dt) {
    if (message.empty()) return;
    timer -= dt;
    if (timer >= 0.0f) return;
    if (GetUI() && GetUI()->CanShowMessage()) GetUI()->ShowMessage(std::string(), message);
    message.clear();
  }

  std::string message;
  float timer = 0.0f;
};

class SequenceMessageUITest : public WidgetTest {
 protected:
  SequenceMessageUITest() {
    WritePopupBoxes(dir_);
    hom::HOMMinigameUIFactory& factory = hom::HOMMinigameUIFactory::Instance();
    factory.RegisterFrameworkKinds();
    hom::RegisterSequenceMessageUI(factory);
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "mg_panel");
  }
  ~SequenceMessageUITest() override {
    gameflow::UIPopupManager::Instance().Reset();
    hom::HOMMinigameUIFactory::Instance().Reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  hom::HOMSysOpt options_;
  BoundedRoom room_;
  std::unique_ptr<ui::UIWidget> panel_;
};

TEST_F(SequenceMessageUITest, OnlyTheMessageKindShowsTheGamesMessageInThePromptBox) {
  const struct {
    const char* kind;
    bool shows;
    const char* prompt;
  } cases[] = {
      {"ui_generic", false, ""},
      {"UI_SimonSays", true, "|WRONG_ORDER_TXT|OK_TXT"},
  };
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<hom::HOMMinigameUIBase> ui =
        hom::HOMMinigameUIFactory::Instance().Create(c.kind, &room_, panel_.get());
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(dynamic_cast<hom::HOMGenUI*>(ui.get()), nullptr);
    MessageProbeGame game(&room_);
    ui->SetMinigame(&game);
    game.SetUI(ui.get());
    ui->Setup();
    EXPECT_EQ(ui->CanShowMessage(), c.shows);

    game.SetMessage("WRONG_ORDER_TXT", 0.5f);
    game.Advance(0.4f);
    EXPECT_EQ(PromptTexts(), "") << "the message waits for its timer";
    game.Advance(0.2f);
    EXPECT_EQ(PromptTexts(), c.prompt);
    EXPECT_EQ(popups.IsShowPending(gameflow::UIPopupManager::kPromptName), c.shows);
    EXPECT_TRUE(game.message.empty()) << "handed over or dropped, the message is gone";

    if (c.shows) {
      // The OK button only closes the box.
      popups.Update(0.0f);
      gameflow::UIPopup* box = popups.FindPopup(gameflow::UIPopupManager::kPromptName);
      ASSERT_NE(box, nullptr);
      box->FindWidget("btn_ok")->FireEvent(ui::UIWidget::kEventLmbRelease);
      EXPECT_TRUE(popups.IsHidePending(gameflow::UIPopupManager::kPromptName));
    }
    ui->Release();
    game.SetUI(nullptr);
  }
}

}  // namespace
