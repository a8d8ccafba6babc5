// The companion Pella in the running program: the hall's first entry puts it in the HUD's hint
// button, drawn from the generated parts in its amber fur; it idles while the hint is ready and
// casts when a hint is given; a second start brings it back from the profile. Without the pets
// table there is no companion, the pet system says so once, and the hint button still gives a
// hint.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_hint_meter.h"
#include "game/mf2_pella.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "graphics/graphics.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/canvas.h"
#include "tools/sample_content/pet_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The companion of the HUD's hint button, or null.
pet::Pet* Companion() {
  const MF2PellaWidget* widget = MF2GameUI::Instance().GetPellaWidget();
  return widget ? widget->GetPet() : nullptr;
}

std::string CompanionAction() {
  const pet::Pet* pet = Companion();
  return pet && pet->GetAction() ? pet->GetAction()->GetName() : std::string("(none)");
}

// The picture file a part of the companion shows; "" without the part or its picture.
std::string CompanionPartImage(const char* part) {
  const pet::Pet* pet = Companion();
  const BipedPart* found = pet ? pet->GetBiped().FindPart(HashName(part, true)) : nullptr;
  return found && found->HasPicture() ? found->sprite.GetFileName() : std::string();
}

// The companion stands in the hint button's HintPella box, the widget's parent.
void ExpectCompanionInTheHintButton() {
  const MF2PellaWidget* widget = MF2GameUI::Instance().GetPellaWidget();
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(widget->GetParent(), nullptr);
  EXPECT_EQ(widget->GetParent()->GetName(), MF2GameUI::kHintPella);
  ASSERT_NE(widget->GetParent()->GetParent(), nullptr);
  EXPECT_EQ(widget->GetParent()->GetParent()->GetName(), MF2GameUI::kHintButton);
  ASSERT_NE(Companion(), nullptr) << "the companion joined in the hall";
  for (const char* part : {"body", "head", "wings", "tail"}) {
    const std::string image = CompanionPartImage(part);
    EXPECT_TRUE(image == std::string("pets/pella_") + part + "_amber.png" ||
                image == std::string("pets/pella_") + part + "_shut_amber.png")
        << part << " shows " << image;
  }
}

// The companion's amber belly, in the middle of its body: the body's picture stands 26 pixels
// high on the feet, which the widget puts at the middle of HintPella's foot.
const sample::Colour kCompanionBelly = sample::Rgb(0xFFE2B8);
constexpr float kCompanionBellyHeight = 13.0f;

// Whether the frame drawn now shows the companion's belly above HintPella's foot.
bool CompanionShows(GameApp& app) {
  const ui::UIWidget* holder = BarWidget(MF2GameUI::kHintPella);
  if (!holder) return false;
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  if (!shot) return false;
  const Vec2 feet = holder->GetAbsolutePos() + Vec2(holder->GetSize().x * 0.5f, holder->GetSize().y);
  const Vec2 belly = feet - Vec2(0.0f, kCompanionBellyHeight / static_cast<float>(sample::kScreenHeight));
  return CloseTo(PixelAt(*shot, belly), kCompanionBelly);
}

class MF2CompanionTest : public SampleGameFixture {};

TEST_F(MF2CompanionTest, TheHallsFirstEntryBringsTheCompanionWhichCastsOnAHintAndReturnsOnTheNextStart) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return Companion() != nullptr; })) << "the hall's entry sets the companion";
    ASSERT_NO_FATAL_FAILURE(ExpectCompanionInTheHintButton());
    EXPECT_TRUE(Holds("pella_met"));
    EXPECT_EQ(CompanionAction(), MF2PellaWidget::kIdleAction) << "the hint is ready";
    EXPECT_TRUE(CompanionShows(*app)) << "the companion is drawn in the hint button";

    ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kHintButton));
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return MF2GameUI::Instance().GetHintMeter().IsDraining(); }));
    EXPECT_EQ(CompanionAction(), MF2PellaWidget::kCastingAction) << "the companion casts the hint";
    ASSERT_TRUE(TickUntilPuzzle(*app, [] { return CompanionAction() == MF2PellaWidget::kInactiveAction; }))
        << "after the cast it dozes while the hint recharges";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectCompanionInTheHintButton());
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

// The help's page on hints shows the hint button as the bar does once the companion has joined:
// the companion's belly where the bar's button shows it, not the lamp it covers.
TEST_F(MF2CompanionTest, TheHelpsHintsPageShowsTheHintButtonWithTheCompanion) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return Companion() != nullptr; }));
  ASSERT_TRUE(CompanionShows(*app));
  const ui::UIWidget* holder = BarWidget(MF2GameUI::kHintPella);
  const ui::UIWidget* button = BarWidget(MF2GameUI::kHintButton);
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(button, nullptr);
  // The belly's place in the button, in fractions of the button.
  const Vec2 feet = holder->GetAbsolutePos() + Vec2(holder->GetSize().x * 0.5f, holder->GetSize().y);
  const Vec2 belly = feet - Vec2(0.0f, kCompanionBellyHeight / static_cast<float>(sample::kScreenHeight));
  const Vec2 inButton((belly.x - button->GetAbsolutePos().x) / button->GetSize().x,
                      (belly.y - button->GetAbsolutePos().y) / button->GetSize().y);

  ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
  ui::UIWidget* help = ui::UIManager::Instance().FindPanel("help");
  ASSERT_NE(help, nullptr);
  for (int page = 0; page < 3 && help->FindWidget("title")->GetSourceText() != "HELP_HINTS_TITLE"; ++page) {
    Click(*app, help->FindWidget("rightarrow"));
  }
  ASSERT_EQ(help->FindWidget("title")->GetSourceText(), "HELP_HINTS_TITLE");
  const ui::UIWidget* image = help->FindWidget("image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(ui::UIWidget::GetImageName(image->GetImage(0)), sample::kHintHelpPicture);
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
  ASSERT_NE(shot, nullptr);
  const Vec2 shown = image->GetAbsolutePos() + Vec2(image->GetSize().x * inButton.x, image->GetSize().y * inButton.y);
  EXPECT_TRUE(CloseTo(PixelAt(*shot, shown), kCompanionBelly)) << "the help's picture shows the companion's belly";
  Click(*app, help->FindWidget("close_button"));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

class MF2CompanionBadDataTest : public RepackedGameTest {};

TEST_F(MF2CompanionBadDataTest, WithoutThePetsTableThereIsNoCompanionAndTheHintButtonStillWorks) {
  std::string error;
  ASSERT_TRUE(repacked_.PackWithout({"infos/pets.lua"}, &error)) << error;
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return Holds("pella_met"); })) << "the hall's entry ran";
  EXPECT_EQ(Companion(), nullptr);
  EXPECT_FALSE(CompanionShows(*app)) << "the hint button shows no companion";
  ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kHintButton));
  EXPECT_TRUE(TickUntilPuzzle(*app, [] { return MF2GameUI::Instance().GetHintMeter().IsDraining(); }))
      << "the hint is given without a companion";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  EXPECT_EQ(log.Count(MSG_ERROR, "Illegal pet type pella"), 1);
  EXPECT_EQ(log.LinesAt(MSG_FATAL), std::vector<std::string>());
}

}  // namespace
