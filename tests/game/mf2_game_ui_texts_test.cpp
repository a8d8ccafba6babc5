// The HUD's texts over a screen of their own: the hint message and its glow, the inventory and
// button tips, the instructions panel and the NPC hint with its spoken line, what a popup holds
// still, and the features whose widgets are missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_vohelper.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_tuning.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_inventory_slot.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/game/hud_texts_fixture.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_minigame.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// An effect that notes where it starts: "<name> at x y size w h".
class NotedEffect : public hom::HOMEffect {
 public:
  // The effect borrows the list, so the list must outlive it; here it is the fixture's own member,
  // and TearDown resets the effect manager before that member goes.
  NotedEffect(const hom::EffectInfo* record, std::vector<std::string>* notes) : HOMEffect(record), notes_(notes) {}
  // Takes the place of the base's start without calling it, so nothing plays. What is noted is the
  // rectangle the effect holds at this moment, which means position and size must be set before
  // the start.
  void Start() override {
    char line[160];
    std::snprintf(line, sizeof line, "%s at %.3f %.3f size %.3f %.3f", GetRecord()->Name.c_str(), GetPosition().x,
                  GetPosition().y, GetSize().x, GetSize().y);
    notes_->push_back(line);
  }

 private:
  std::vector<std::string>* notes_;
};

class MF2GameUITextsTest : public HUDTextsTest {
 protected:
  // The HUD's one effect record, of a kind that notes its starts.
  void NoteEffects() {
    // The factory outlives a single test, and this maker captures the fixture. TearDown must
    // therefore reset the factory, or a later test could call a maker whose fixture is gone.
    hom::HOMEffectFactory::Instance().Register(
        "noted",
        [this](const hom::EffectInfo* info) {
          return std::unique_ptr<hom::HOMEffect>(std::make_unique<NotedEffect>(info, &effects_));
        },
        hom::HOMEffectFactory::Present::kReplace);
    // The manager is handed a bare pointer to the table below, so the table is kept in a member
    // rather than in a local that would end with this method.
    effectTable_ = std::make_unique<hom::EffectData>();
    Write(effectTable_->Source().file, "Effects = { { Name = 'vfx_hint_indirect', Type = 'noted' } }");
    effectTable_->Read();
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
  }

  void TearDown() override {
    // The table doubles as the mark that NoteEffects ran, so tests without it leave the shared
    // manager and factory alone. The manager is reset while the table and the notes list still
    // exist.
    if (effectTable_) {
      hom::HOMEffectManager::Instance().Reset();
      hom::HOMEffectFactory::Instance().Reset();
    }
    HUDTextsTest::TearDown();
  }

  // The mouse stands over the point.
  static void MoveMouse(const Vec2& point) {
    // OnMove takes the old point and the new one; the manager's own record supplies the old, so
    // successive moves join up.
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.OnMove(manager.GetMousePosition(), point);
  }
  static Vec2 CentreOf(const ui::UIWidget& widget) { return widget.GetAbsolutePos() + widget.GetSize() * 0.5f; }

  std::vector<std::string> effects_;
  std::unique_ptr<hom::EffectData> effectTable_;
};

TEST_F(MF2GameUITextsTest, AHintMessageStaysTheGlobalHintTimeAtPriorityOneUnderTheGlow) {
  NoteEffects();
  MF2GameUI& hud = EnterAt(0);
  // The steps of 3.9 and 0.1 seconds further down are built on this value, so the test stops here
  // if the tuning differs.
  ASSERT_FLOAT_EQ(GetGlobalHintTime(), 4.0f);
  hud.ShowHintMessage("K");
  EXPECT_EQ(hud.GetMessage(), L"K");
  const ui::UIWidget* line = Widget(MF2GameUI::kTipText);
  // Built with the same format as NotedEffect::Start, so both sides round to three decimals alike.
  // Comparing whole lists also shows that exactly one effect started.
  char expected[160];
  std::snprintf(expected, sizeof expected, "vfx_hint_indirect at %.3f %.3f size %.3f %.3f", line->GetAbsolutePos().x,
                line->GetAbsolutePos().y, line->GetSize().x, line->GetSize().y);
  EXPECT_EQ(effects_, std::vector<std::string>{expected}) << "over the message line's rectangle";

  // A message gives way to one of equal or higher priority: 0 against 1 is refused, 1 against 1
  // replaces it.
  hud.ShowMessage(L"lower", 1.0f, 0);
  EXPECT_EQ(hud.GetMessage(), L"K") << "priority 1 holds against 0";
  hud.ShowMessage(L"equal", 1.0f, 1);
  EXPECT_EQ(hud.GetMessage(), L"equal");
  // Shown again, the hint takes over from "equal" and gets its full four seconds: after 3.9 it
  // still stands, and the next 0.1 ends it.
  hud.ShowHintMessage("K");
  Pass(3.9f);
  EXPECT_EQ(hud.GetMessage(), L"K");
  Pass(0.1f);
  EXPECT_FALSE(hud.HasMessage()) << "gone after its four seconds";
}

TEST_F(MF2GameUITextsTest, AnItemTipCentresOnItsSlotForASecondAndTheSameItemRestartsIt) {
  MF2GameUI& hud = EnterAt(0);
  hom::HOMInventory& inventory = hom::HOMInventory::Instance();
  ASSERT_TRUE(inventory.Add("coin", hom::HOMInventory::Arrival::kArrived, 1));
  // The refresh is asked for at once, because the slot's position is read a few lines below and
  // the tip is placed from it.
  inventory.Refresh(hom::HOMInventory::RefreshNotify::kSilent, hom::HOMInventory::RefreshTiming::kNow);
  const hom::ItemInfo* coin = hom::ItemData::Instance().Find("coin");
  ASSERT_NE(coin, nullptr);
  Vec2 slot;
  ASSERT_TRUE(inventory.GetItemSlotPosition(slot, coin, hom::IconAnchor::kCentre, nullptr));

  hud.ShowItemTip(coin);
  EXPECT_EQ(hud.GetItemTip(), lang::StrMan::Instance().GetShownText(coin->Description));
  const ui::UIWidget* panel = Widget(MF2GameUI::kItemTipPanel);
  const ui::UIWidget* text = Widget(MF2GameUI::kItemTipText);
  // The panel's position is its left edge, so half its width is taken off the slot's centre: a
  // centre at 0.5 and a width of 0.2 would give 0.4.
  EXPECT_NEAR(panel->GetAbsolutePos().x, slot.x - panel->GetSize().x * 0.5f, 1e-4f) << "centred on the slot";
  EXPECT_NEAR(panel->GetAbsolutePos().y, 0.7f, 1e-4f) << "at its own height";
  EXPECT_NEAR(panel->GetSize().x, text->GetSize().x, 1e-4f) << "sized to its text";
  EXPECT_NEAR(text->GetAbsolutePos().x, panel->GetAbsolutePos().x, 1e-4f) << "the text at its corner";
  hud.Update(0.1f);
  EXPECT_TRUE(panel->IsVisible()) << "fading in";

  // With the 0.1 above, 0.9 of the tip's second is used up. Without a restart the tip would end
  // 0.1 later; as it is still there after another 0.9, the second call must have started a new
  // second.
  Pass(0.8f);
  hud.ShowItemTip(coin);
  Pass(0.9f);
  EXPECT_FALSE(hud.GetItemTip().empty()) << "the same record started its second again";
  Pass(0.1f);
  EXPECT_TRUE(hud.GetItemTip().empty()) << "and then it ended";

  // A null record clears an item's tip, but not a button's.
  hud.ShowItemTip(coin);
  hud.ShowItemTip(nullptr);
  EXPECT_TRUE(hud.GetItemTip().empty());
  hud.ShowWidgetTip(Widget(MF2GameUI::kMapButton), MF2GameUI::kMapTipKey);
  hud.ShowItemTip(nullptr);
  EXPECT_EQ(hud.GetItemTip(), lang::StrMan::Instance().GetShownText(MF2GameUI::kMapTipKey));
  // The button's tip survived the null record just above, so this shows that opening a list panel
  // clears a tip whatever it belongs to.
  hud.ShowOnlyPanel(MF2GameUI::kFirstMinigamePanel);
  EXPECT_TRUE(hud.GetItemTip().empty()) << "a list panel clears it";
}

TEST_F(MF2GameUITextsTest, AButtonTipLivesWhileTheMouseStaysAndEndsWhenItLeaves) {
  MF2GameUI& hud = EnterAt(0);
  ui::UIWidget* map = Widget(MF2GameUI::kMapButton);
  ASSERT_TRUE(map->IsVisible()) << "a new player's map is open";
  // The bar has to finish sliding in first, since the button's centre is read once and the mouse
  // is put there.
  Pass(0.6f);
  MoveMouse(CentreOf(*map));
  // No tip was asked for by call: the HUD finds the mouse over the button by itself. Three seconds
  // is well past the one second an item's tip lasts.
  Pass(3.0f);
  const std::wstring mapTip = lang::StrMan::Instance().GetShownText(MF2GameUI::kMapTipKey);
  EXPECT_EQ(hud.GetItemTip(), mapTip) << "three seconds under the mouse";
  const ui::UIWidget* panel = Widget(MF2GameUI::kItemTipPanel);
  EXPECT_NEAR(CentreOf(*panel).x, CentreOf(*map).x, 1e-4f) << "over the button's middle";

  // The first frame that finds the mouse elsewhere takes the tip away.
  MoveMouse(Vec2(0.05f, 0.05f));
  Pass(0.1f);
  EXPECT_TRUE(hud.GetItemTip().empty()) << "the mouse has left the button";

  // The locket's button only while it is shown.
  ui::UIWidget* locket = Widget(MF2GameUI::kLocketButton);
  ASSERT_FALSE(locket->IsVisible());
  MoveMouse(CentreOf(*locket));
  hud.Update(0.1f);
  EXPECT_TRUE(hud.GetItemTip().empty()) << "a hidden button has no tip";
  // The mouse is already over the place and does not move again, so the tip has to come from the
  // check made in Update.
  locket->SetVisible(true);
  hud.Update(0.1f);
  EXPECT_EQ(hud.GetItemTip(), lang::StrMan::Instance().GetShownText(MF2GameUI::kLocketTipKey));
}

TEST_F(MF2GameUITextsTest, TheInstructionsButtonShowsTheMinigamesHelpOrTheGeneralText) {
  // The help key is the mini-game's name followed by "_help", so "clockwork" finds
  // "clockwork_help". There is no "lockbox_help" here, so the second row falls back to the text of
  // kNoHelpKey.
  ASSERT_TRUE(lang::WriteStringTable("localization/help.bin", {{"clockwork_help", L"Turn the wheels."},
                                                              {MF2GameUI::kNoHelpKey, L"No help."}}));
  ASSERT_TRUE(lang::StrMan::Instance().Load("localization/help.bin"));
  const struct {
    const char* minigame;
    const char* shown;
  } rows[] = {{"clockwork", "Turn the wheels."}, {"lockbox", "No help."}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.minigame);
    MF2GameUI& hud = EnterAt(0);
    hud.ShowInstructionsButton(true);
    Pass(0.6f);
    // The trace and the record are declared before the mini-game because it is given pointers to
    // both, and locals are destroyed in reverse order.
    MinigameTrace trace;
    hom::MinigameInfo record;
    record.Name = row.minigame;
    // The mini-game is not passed to the HUD; that it exists is enough for the click to find its
    // help.
    FakeMinigame minigame(row.minigame, &trace, nullptr, &record);
    Click(MF2GameUI::kInstructionsButton);
    EXPECT_EQ(Widget(MF2GameUI::kInstructionsText)->GetText(), row.shown);
    EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kSlidingIn);
  }
  // The string manager is shared by the whole program, so the help texts are dropped before
  // another test can see them.
  lang::StrMan::Instance().Clear();
}

TEST_F(MF2GameUITextsTest, TheInstructionsStayTheHelpTimeHeldByPopupsAndAClickSlidesThemOut) {
  MF2GameUI& hud = EnterAt(0);
  ui::UIWidget* button = Widget(MF2GameUI::kInstructionsButton);
  EXPECT_FALSE(button->IsVisible());
  EXPECT_EQ(Widget(MF2GameUI::kInstructionsText)->GetText(), "") << "cleared when entering";
  hud.ShowInstructionsButton(true);
  EXPECT_TRUE(button->IsVisible());
  Pass(0.6f);
  Click(MF2GameUI::kInstructionsButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kHidden) << "no mini-game, no help";

  hud.ShowInstructionsText(L"Look closer.");
  EXPECT_EQ(Widget(MF2GameUI::kInstructionsText)->GetText(), "Look closer.");
  EXPECT_FLOAT_EQ(hud.GetInstructionsTimeLeft(), GetShowHelpTime());
  // The help time runs from the call, slide-in included. One second goes, then a whole help time
  // passes under the popup without counting, which leaves the help time less 1.0.
  Pass(1.0f);
  HoldPopup(true);
  Pass(GetShowHelpTime());
  EXPECT_FLOAT_EQ(hud.GetInstructionsTimeLeft(), GetShowHelpTime() - 1.0f) << "held by the popup";
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kShown);
  HoldPopup(false);
  // This is 0.1 more than what is left, enough for the time to run out and the slide to begin but
  // not to finish.
  Pass(GetShowHelpTime() - 0.9f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kSlidingOut) << "its time ran out";

  // A click on the text, or on the button while the panel is in, slides it out.
  for (const char* clicked : {MF2GameUI::kInstructionsText, MF2GameUI::kInstructionsButton}) {
    SCOPED_TRACE(clicked);
    // The first wait lets the previous slide-out end, the one after the text lets the panel
    // arrive, so the click meets a panel at rest.
    Pass(0.6f);
    hud.ShowInstructionsKey("HINT_TXT");
    Pass(0.6f);
    Click(clicked);
    EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kSlidingOut);
  }

  // Off hides the button; on hard the button never shows.
  hud.ShowInstructionsButton(false);
  EXPECT_FALSE(button->IsVisible());
  // After entering again the HUD is reached through hud_ and the button is looked up anew, instead
  // of using the reference and pointer taken at the first entry.
  EnterAt(2);
  hud_->ShowInstructionsButton(true);
  EXPECT_FALSE(Widget(MF2GameUI::kInstructionsButton)->IsVisible()) << "no help without hints";
}

// The NPC hint over the audio manager started on the silent device, with one voice file.
class MF2NpcHintTest : public MF2GameUITextsTest {
 protected:
  void SetUp() override {
    MF2GameUITextsTest::SetUp();
    // A skip in the base's SetUp returns from that method alone, so this one has to stop by itself
    // before it starts the audio.
    if (IsSkipped()) return;
    // The times in the tests below are worked out from these two seconds.
    UseConstants(R"({ Name = "NPC_HINT_TIME", Data = 2.0 })");
    audiotest::ResetBackend();
    // The voice file is named after the line's key with "vo_" in front: HALL_STEWARD is spoken by
    // vo_HALL_STEWARD.
    Write("vo/vo_HALL_STEWARD.ogg", audiotest::Ogg(15.0f, 11025));
    // The provider is handed over with kManagerDeletes, so the test must not delete it.
    ASSERT_TRUE(audio::AudioManager::Instance().Init(new FakeAudioProvider,
                                                     audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  }
  void TearDown() override {
    // The HUD may still hold a voice, so it is destroyed before the audio manager that plays it is
    // released.
    hud_.reset();
    audio::AudioManager::Instance().Release();
    audiotest::ResetBackend();
    MF2GameUITextsTest::TearDown();
  }
  audio::BassAudio& Backend() { return audio::BassAudio::Instance(); }
};

TEST_F(MF2NpcHintTest, ThePanelStaysWhileItsLineSpeaksAndAPopupPausesTheLineWhereItWas) {
  MF2GameUI& hud = EnterAt(0);
  hud.ShowNPCHint("HALL_STEWARD", "ui_img/portrait.png");
  EXPECT_EQ(Widget(MF2GameUI::kNpcHintText)->GetSourceText(), "HALL_STEWARD");
  EXPECT_EQ(ui::UIWidget::GetImageName(Widget(MF2GameUI::kNpcHintPortrait)->GetImage(ui::UIWidget::kImageOff)),
            "ui_img/portrait.png");
  EXPECT_EQ(hud.GetVoiceOver(), nullptr) << "the line waits for the panel";
  // The slide-in has to end before the line starts, which is why the voice is null above and
  // present below.
  Pass(0.6f);
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kShown);
  ASSERT_NE(hud.GetVoiceOver(), nullptr);
  EXPECT_EQ(hud.GetVoiceOver()->GetName(), "vo_HALL_STEWARD");
  EXPECT_TRUE(audio::AudioManager::Instance().IsVOPlaying());

  // Moves the playing line to 1.5 seconds, a place that can be told from its start once the popup
  // has closed.
  Backend().SetVoicePosition(1.5f);
  hud.Update(0.1f);
  HoldPopup(true);
  Pass(5.0f);
  EXPECT_TRUE(hud.GetVoiceOver()->IsPaused()) << "the popup pauses the line";
  EXPECT_FALSE(audio::AudioManager::Instance().IsVOPlaying());
  // The panel's time has run for 0.6 and 0.1 seconds, so 1.3 of its 2.0 are left; the 5.0 under
  // the popup do not count.
  EXPECT_NEAR(hud.GetNpcHintTimeLeft(), 2.0f - 0.7f, 1e-3f) << "and holds the panel's time";
  HoldPopup(false);
  hud.Update(0.1f);
  EXPECT_FALSE(hud.GetVoiceOver()->IsPaused());
  EXPECT_NEAR(Backend().GetVoicePosition(), 1.5f, 0.1f) << "it resumes where it was";

  // At most 1.2 seconds were left, so the panel's own time is over well within these three. It is
  // the speaking line that keeps it in.
  Pass(3.0f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kShown) << "past its time while the line speaks";
  // Stopping the voice stands for the line reaching its end. The HUD then lets go of its voice and
  // sends the panel out.
  audio::AudioManager::Instance().StopVO();
  Pass(0.2f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kSlidingOut) << "the line over, it goes";
  EXPECT_EQ(hud.GetVoiceOver(), nullptr);
}

TEST_F(MF2NpcHintTest, AnUnknownLinePlaysNothingAndAClickOrAnExitDeletesTheVoice) {
  MF2GameUI& hud = EnterAt(0);
  hud.ShowNPCHint("NO_SUCH_LINE", std::string());
  Pass(0.6f);
  EXPECT_EQ(hud.GetVoiceOver(), nullptr) << "nothing to say";
  EXPECT_FALSE(audio::AudioManager::Instance().IsVOPlaying());
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kShown);
  // Together with the 0.6 above this makes 2.1 seconds, just past the hint time of 2.0.
  Pass(1.5f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kSlidingOut) << "a silent hint keeps its time";

  for (const char* clicked : {MF2GameUI::kNpcHintText, MF2GameUI::kNpcHintPortrait}) {
    SCOPED_TRACE(clicked);
    Pass(0.6f);
    hud.ShowNPCHint("HALL_STEWARD", std::string());
    Pass(0.6f);
    ASSERT_NE(hud.GetVoiceOver(), nullptr);
    Click(clicked);
    EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kSlidingOut);
    EXPECT_EQ(hud.GetVoiceOver(), nullptr);
    EXPECT_FALSE(audio::AudioManager::Instance().IsVOPlaying());
  }
  Pass(0.6f);
  hud.ShowNPCHint("HALL_STEWARD", std::string());
  Pass(0.6f);
  ASSERT_NE(hud.GetVoiceOver(), nullptr);
  // The voice was present a moment ago and no time passes, so it is Exit itself that drops it.
  hud.Exit();
  EXPECT_EQ(hud.GetVoiceOver(), nullptr) << "leaving the screen stops the line";
}

TEST_F(MF2GameUITextsTest, WhileAPopupIsOpenTheMessageAndTipTimersStandStill) {
  MF2GameUI& hud = EnterAt(0);
  // The bar slides in first; then the mouse rests on the map button.
  Pass(0.6f);
  hud.ShowMessage(L"FOUND", 1.0f, 0);
  MoveMouse(CentreOf(*Widget(MF2GameUI::kMapButton)));
  // The mouse is put on the button first, because a button's tip is taken away by the first frame
  // that finds the mouse elsewhere.
  hud.ShowWidgetTip(Widget(MF2GameUI::kMapButton), MF2GameUI::kMapTipKey);
  Pass(0.5f);
  HoldPopup(true);
  // Left while the popup holds the game: the tip waits for the game to go on.
  MoveMouse(Vec2(0.05f, 0.05f));
  Pass(5.0f);
  EXPECT_TRUE(hud.HasMessage());
  EXPECT_FALSE(hud.GetItemTip().empty());
  HoldPopup(false);
  // The message had used 0.5 of its 1.0 second before the popup, so this half second ends it. The
  // tip ends because the mouse is no longer on the button.
  Pass(0.5f);
  EXPECT_FALSE(hud.HasMessage()) << "their time runs on from where it stood";
  EXPECT_TRUE(hud.GetItemTip().empty());
}

TEST_F(MF2GameUITextsTest, WithoutTheirWidgetsTheTipsInstructionsAndNpcHintDoNothing) {
  // The layout must be replaced before EnterAt builds the HUD from it. It keeps the two panels but
  // leaves out their texts, portrait and buttons, so finding a panel is not enough for its feature
  // to work.
  Write("ui/game_screen.ui",
        "Panel = { Name = 'game_screen', Pos = { 0, 0 }, Size = { 0, 0 }, Children = {"
        " { Name = 'panel_instructions', Pos = { 0.7, 0.2 }, Size = { 0.3, 0.1 } },"
        " { Name = 'panel_npchint', Pos = { 0.7, 0.4 }, Size = { 0.3, 0.1 } } } }");
  MF2GameUI& hud = EnterAt(0);
  const hom::ItemInfo* coin = hom::ItemData::Instance().Find("coin");
  hud.ShowItemTip(coin);
  // The map button is missing from this layout, so the root serves as the widget to point at; what
  // stops the tip is the lack of its own panel and text.
  hud.ShowWidgetTip(hud.GetRoot(), MF2GameUI::kMapTipKey);
  EXPECT_TRUE(hud.GetItemTip().empty());
  hud.ShowInstructionsText(L"text");
  hud.ShowInstructionsButton(true);
  hud.ShowNPCHint("HALL_STEWARD", "ui_img/portrait.png");
  hud.ShowHintMessage("K");
  Pass(1.0f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInstructionsPanel), MF2GameUI::kHidden);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kNpcHintPanel), MF2GameUI::kHidden);
  EXPECT_EQ(hud.GetVoiceOver(), nullptr);
  EXPECT_EQ(hud.GetMessage(), L"K") << "the message keeps working";
}

}  // namespace
