// The HUD's message line without a window: which message wins, how long it stays, and when it
// gives way to a lower one.
#include <gtest/gtest.h>

#include <string>

#include "game/mf2_game_ui.h"
#include "ui/ui_manager.h"

namespace {

class MF2GameUIMessageTest : public ::testing::Test {
 protected:
  // The HUD looked for its panel file and failed: the UI manager forgets that, so that a game
  // run later in this process loads it.
  ~MF2GameUIMessageTest() override { ui::UIManager::Instance().Reset(); }

  // Time passes for the HUD in steps of a tenth of a second.
  void Pass(float seconds) {
    for (float passed = 0.0f; passed < seconds - 1e-4f; passed += 0.1f) hud_.Update(0.1f);
  }

  MF2GameUI hud_;
};

TEST_F(MF2GameUIMessageTest, AHigherOrEqualPriorityReplacesALowerOneWaitsUntilNearlyAllItsTimeHasPassed) {
  hud_.ShowMessage(L"FOUND", 4.0f, 0);
  hud_.ShowMessage(L"tip", 1.0f, -1);
  EXPECT_EQ(hud_.GetMessage(), L"FOUND") << "a lower priority waits";
  Pass(3.9f);
  hud_.ShowMessage(L"tip", 1.0f, -1);
  EXPECT_EQ(hud_.GetMessage(), L"FOUND") << "still waits at 97 %";
  Pass(0.1f);
  hud_.ShowMessage(L"tip", 1.0f, -1);
  EXPECT_EQ(hud_.GetMessage(), L"tip") << "past 99 % it gives way";
  hud_.ShowMessage(L"other tip", 1.0f, -1);
  EXPECT_EQ(hud_.GetMessage(), L"other tip") << "an equal priority replaces it";
}

TEST_F(MF2GameUIMessageTest, AMessageEndsAfterItsTimeUnlessItKeepsNone) {
  hud_.ShowMessage(L"FOUND", 2.0f, 0);
  EXPECT_TRUE(hud_.HasMessage());
  Pass(1.9f);
  EXPECT_TRUE(hud_.HasMessage());
  Pass(0.1f);
  EXPECT_FALSE(hud_.HasMessage()) << "it ends after its duration";

  hud_.ShowMessage(L"stays", 0.0f, 1);
  Pass(30.0f);
  EXPECT_EQ(hud_.GetMessage(), L"stays") << "a duration of 0 keeps it";
  hud_.ShowMessage(L"lower", 1.0f, 0);
  EXPECT_EQ(hud_.GetMessage(), L"stays") << "against a lower priority";
  hud_.ShowMessage(L"equal", 1.0f, 1);
  EXPECT_EQ(hud_.GetMessage(), L"equal") << "until an equal one comes";

  hud_.ShowMessage(std::wstring(), 0.0f, -1);
  EXPECT_TRUE(hud_.HasMessage()) << "clearing obeys the priorities too";
  hud_.ShowMessage(std::wstring(), 0.0f, 9999);
  EXPECT_FALSE(hud_.HasMessage()) << "an empty text of a high priority clears it";
  hud_.ShowMessage(L"free", -1.0f, 5);
  hud_.ShowMessage(L"any", 1.0f, -1);
  EXPECT_EQ(hud_.GetMessage(), L"any") << "one that keeps no time gives way to any";
}

TEST_F(MF2GameUIMessageTest, TheUtf8FormIsTheSameMessage) {
  hud_.ShowMessageUtf8("Schlüssel", 1.0f, 0);
  EXPECT_EQ(hud_.GetMessage(), L"Schl\u00fcssel");
}

}  // namespace
