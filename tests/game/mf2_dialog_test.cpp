// The hall's steward talks, played in the running game by a player's mouse. A click on him hides
// the hall's steward while the dialog's steward fades in at the dialog's slot and the dialog's
// panel slides up from below the screen; once he has come in he speaks his line, his mouth
// following his voice, and the bubble shows the line's subtitle. The first answer sets the
// keyword of the bell's story and turns to the scene of the bell, where his line of it plays and
// whose answer turns to his farewell; its one button closes the dialog: he fades out, the panel
// slides down, the overlay closes and the hall's steward shows again and answers a click.
// Quitting while he talks of the bell and starting again finds no dialog open, the steward in
// the hall and the keyword kept; without the scenes' file a click on him logs the failed scene
// and the hall plays on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "audio/audio_manager.h"
#include "graphics/graphics.h"
#include "core/log.h"
#include "cutscene/actors/character.h"
#include "cutscene/dialog/dialog.h"
#include "cutscene/dialog/dialog_panel_motion.h"
#include "cutscene/story/subtitle.h"
#include "game/mf2_app.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/story/hom_dialog_element.h"
#include "tests/game/room_player.h"
#include "tests/game/repacked_game.h"
#include "tests/game/sample_copy.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kSteward = "hall_steward";
constexpr const char* kGreeting = "steward_greeting";
constexpr const char* kScenesFile = "dialog/dialog_scene.lua";
// The lip-sync layer's frames in "character/steward.lua".
constexpr const char* kClosedMouth = "character/steward_mouth0.png";
constexpr const char* kPointingBody = "character/steward_body_point.png";

hom::HOMDialogElement* DialogOverlay() {
  return static_cast<hom::HOMDialogElement*>(
      hom::HOMPopupManager::Instance().FindPopup(kGreeting, hom::kOverlayDialog, nullptr));
}

cutscene::Dialog* Runner() {
  hom::HOMDialogElement* overlay = DialogOverlay();
  return overlay ? dynamic_cast<cutscene::Dialog*>(overlay->GetRunner()) : nullptr;
}

std::string SceneName() {
  const cutscene::Dialog* runner = Runner();
  return runner && runner->GetCurrentScene() ? runner->GetCurrentScene()->name : std::string();
}

const cutscene::DialogActor* Actor() {
  const cutscene::Dialog* runner = Runner();
  return runner && !runner->GetActors().empty() ? runner->GetActors().front().get() : nullptr;
}

const cutscene::Character* DialogSteward() {
  const cutscene::DialogActor* actor = Actor();
  return actor ? dynamic_cast<const cutscene::Character*>(actor->GetVisual()) : nullptr;
}

std::string AnimationName() {
  const cutscene::Character* steward = DialogSteward();
  const cutscene::CharacterAnimInfo* animation = steward ? steward->GetCurrentAnimation() : nullptr;
  return animation ? animation->name : std::string();
}

// The picture of the steward's body, the first layer of each of his animations.
std::string BodyPicture() {
  const cutscene::Character* steward = DialogSteward();
  const cutscene::CharacterAnimInfo* animation = steward ? steward->GetCurrentAnimation() : nullptr;
  if (!animation || animation->layers.empty()) return std::string();
  const cutscene::CharacterLayerInfo& body = *animation->layers.front();
  if (body.currentFrame < 0 || body.currentFrame >= body.GetFrameCount()) return std::string();
  return body.frames[body.currentFrame].anim;
}

// The picture the steward's mouth shows: the current animation's lip-sync layer, or its mouth
// layer (the last) when it has none.
std::string MouthPicture() {
  const cutscene::Character* steward = DialogSteward();
  const cutscene::CharacterAnimInfo* animation = steward ? steward->GetCurrentAnimation() : nullptr;
  if (!animation || animation->layers.empty()) return std::string();
  const cutscene::CharacterLayerInfo* mouth = animation->layers.back().get();
  for (const auto& layer : animation->layers) {
    if (layer->lipSync) mouth = layer.get();
  }
  if (mouth->currentFrame < 0 || mouth->currentFrame >= mouth->GetFrameCount()) return std::string();
  return mouth->frames[mouth->currentFrame].anim;
}

ui::UIWidget* DialogWidget(const char* name) {
  const cutscene::Dialog* runner = Runner();
  return runner && runner->GetPanel() ? runner->GetPanel()->FindWidget(name) : nullptr;
}

std::string WidgetText(const char* name) {
  const ui::UIWidget* widget = DialogWidget(name);
  return widget ? widget->GetText() : std::string();
}

// The steward has come in or settled and the panel rests: an answer is taken now.
bool TakesAnswers() {
  const cutscene::Dialog* runner = Runner();
  if (!runner || !runner->GetCurrentScene() || runner->GetActors().empty()) return false;
  if (runner->GetPanelMotion() && runner->GetPanelMotion()->IsBusy()) return false;
  for (const auto& actor : runner->GetActors()) {
    if (actor->GetAnimation()) return false;
  }
  // Between sliding down after an answer and up with the next scene the panel rests below the
  // screen for a frame.
  const ui::UIWidget* panel = runner->GetPanel();
  return panel && panel->IsVisible() && panel->GetMoverCount() == 0 && panel->GetPos().y == 0.0f;
}

std::string SubtitleLine(const char* group, size_t line) {
  const cutscene::SubtitleInfo* info = cutscene::SubtitleData::Instance().Find(group);
  return info && line < info->lines.size() ? info->lines[line].text : std::string();
}

bool StewardShows() {
  const hom::HOMItem* steward = RoomItem(kSteward);
  return steward && steward->IsVisible();
}

// The steward clicked in the hall; true once his dialog has opened.
bool ClickTheSteward(GameApp& app) {
  const Vec2 steward = PlaceCentre(sample::kStewardPlace);
  if (!HoverOver(app, kSteward, steward)) return false;
  ClickAt(app, steward);
  return TickUntilTrue(app, [] { return Runner() && !Runner()->GetActors().empty(); });
}

// Answer `option` (1 or 2) once answers are taken, the button pressed and let go with no frame
// after it, so that what follows can be watched from its first frame; false when answers are
// never taken.
bool Answer(GameApp& app, int option) {
  if (!TickUntilTrue(app, TakesAnswers)) return false;
  const std::string name = "dialog_option" + std::to_string(option);
  ui::UIWidget* button = DialogWidget(name.c_str());
  if (!button || !button->IsVisible()) return false;
  PointAt(app, *button);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  return true;
}

// The greeting from the click to the open bubble: the steward fades in at the slot while the
// panel slides up, then speaks his line with his mouth moving, and shows both answers.
void WatchTheGreeting(GameApp& app) {
  EXPECT_EQ(SceneName(), kGreeting) << "the greeting starts from its first scene";
  EXPECT_FALSE(StewardShows()) << "the hall's steward is hidden while he talks";
  ui::UIWidget* panel = Runner()->GetPanel();
  ASSERT_NE(panel, nullptr);
  float lowestAlpha = 1.0f, lowestPanel = 0.0f;
  ASSERT_TRUE(TickUntilTrue(app, [&] {
    lowestAlpha = std::min(lowestAlpha, Actor() ? Actor()->GetAlpha() : 1.0f);
    lowestPanel = std::max(lowestPanel, panel->GetPos().y);
    return Actor() && !Actor()->GetAnimation() && panel->IsVisible() && panel->GetMoverCount() == 0;
  })) << "he comes in and the panel comes up";
  EXPECT_LT(lowestAlpha, 0.5f) << "he fades in";
  EXPECT_FLOAT_EQ(Actor()->GetAlpha(), 1.0f);
  EXPECT_GT(lowestPanel, 0.5f) << "the panel came from below the screen";
  EXPECT_FLOAT_EQ(panel->GetPos().y, 0.0f);
  // His feet stand on the slot.
  const Vec2 slot = cutscene::Dialog::GetSlotPoint(0);
  const Vec2 size = Actor()->GetVisualSize();
  EXPECT_NEAR(Actor()->GetPosition().x + size.x * 0.5f, slot.x, 1e-3f);
  EXPECT_NEAR(Actor()->GetPosition().y + size.y, slot.y, 1e-3f);

  // His line: his mouth moves with his voice, and the bubble shows the line's subtitle.
  audio::AudioManager& audio = audio::AudioManager::Instance();
  ASSERT_TRUE(TickUntilTrue(app, [&audio] { return audio.IsVOPlaying(); })) << "his voice line plays";
  std::set<std::string> mouths;
  std::string bubble;
  ASSERT_TRUE(TickUntilTrue(app, [&] {
    if (!audio.IsVOPlaying()) return true;
    mouths.insert(MouthPicture());
    if (bubble.empty()) bubble = WidgetText("dialog_bubble_text");
    return false;
  })) << "his voice line ends";
  EXPECT_GE(mouths.size(), 2u) << "his mouth moved while he spoke";
  TickFrames(app, 2);
  EXPECT_EQ(MouthPicture(), kClosedMouth) << "and closed after";
  EXPECT_FALSE(DialogSteward()->IsTalking());
  EXPECT_EQ(bubble, SubtitleLine("steward_hello", 0));
  EXPECT_EQ(WidgetText("dialog_bubble_text"), SubtitleLine("steward_hello", 0));
  EXPECT_EQ(WidgetText("dialog_option1_text"), "What is the old bell in the tower?");
  EXPECT_EQ(WidgetText("dialog_option2_text"), "Nothing, thank you.");
  EXPECT_TRUE(DialogWidget("dialog_option2")->IsVisible());
}

// The relative luminance of a colour, 0 (black) to 1 (white), and the contrast of two colours,
// 1 (none) to 21 (black on white), as contrast is judged for readable text.
float Luminance(uint32_t rgb) {
  const auto linear = [](uint32_t byte) {
    const float c = static_cast<float>(byte & 0xFFu) / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(rgb >> 16) + 0.7152f * linear(rgb >> 8) + 0.0722f * linear(rgb);
}
float Contrast(uint32_t one, uint32_t other) {
  const float a = Luminance(one), b = Luminance(other);
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The answers stand on opaque paper strips: beside the text each strip shows its paper, not the
// room behind, and its dark text reads on that paper.
void ExpectReadableAnswers(GameApp& app) {
  const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
  ASSERT_NE(shot, nullptr);
  for (const char* name : {"dialog_option1", "dialog_option2"}) {
    SCOPED_TRACE(name);
    const ui::UIWidget* strip = DialogWidget(name);
    const ui::UIWidget* label = DialogWidget((std::string(name) + "_text").c_str());
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(label, nullptr);
    // Inside the strip's edge, left of where the centred answer begins.
    const Vec2 paperPoint = strip->GetAbsolutePos() + Vec2(14.0f / sample::kScreenWidth, strip->GetSize().y * 0.5f);
    const uint32_t paper = PixelAt(*shot, paperPoint);
    EXPECT_TRUE(CloseTo(paper, sample::AnswerPaperColour())) << std::hex << paper << " shows through the strip";
    const uint32_t ink = label->GetTextBox().GetColour() & 0x00FFFFFFu;
    EXPECT_GE(Contrast(paper, ink), 4.5f) << "the answer is hard to read on its strip";
  }
}

class MF2DialogTest : public SampleGameFixture {};

TEST_F(MF2DialogTest, TheStewardTalksOfTheBellAndGivesTheHallBackWhenClosed) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(ClickTheSteward(*app)) << "a click on the steward opens his dialog";
    ASSERT_NO_FATAL_FAILURE(WatchTheGreeting(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectReadableAnswers(*app));

    // Asked about the bell, he points up to the tower while he speaks of it, and still points
    // when his line is over; the one answer turns to his farewell.
    ASSERT_TRUE(Answer(*app, 1));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return SceneName() == "steward_bell"; }));
    EXPECT_TRUE(HoldsKeyword("heard_bell_story")) << "the answer's action ran";
    EXPECT_EQ(Actor()->GetScene()->slotAnimations[0], "point");
    ASSERT_TRUE(TickUntilTrue(*app, [] { return audio::AudioManager::Instance().IsVOPlaying(); }))
        << "his line of the bell plays";
    ASSERT_TRUE(TickUntilTrue(*app, [] { return AnimationName() == "point_talk"; })) << "he speaks";
    EXPECT_EQ(BodyPicture(), kPointingBody) << "pointing";
    ASSERT_TRUE(TickUntilTrue(*app, [] { return !audio::AudioManager::Instance().IsVOPlaying(); }));
    TickFrames(*app, 2);
    EXPECT_EQ(AnimationName(), "point") << "his line is over";
    EXPECT_EQ(BodyPicture(), kPointingBody);
    EXPECT_EQ(MouthPicture(), kClosedMouth);
    ASSERT_TRUE(TickUntilTrue(*app, TakesAnswers));
    EXPECT_EQ(WidgetText("dialog_bubble_text"), SubtitleLine("steward_bell", 0));
    EXPECT_FALSE(DialogWidget("dialog_option2")->IsVisible()) << "an answer without text is hidden";
    ASSERT_TRUE(Answer(*app, 1));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return SceneName() == "steward_farewell"; }));
    ASSERT_TRUE(TickUntilTrue(*app, TakesAnswers));
    EXPECT_EQ(WidgetText("dialog_option1_text"), "Close") << "a scene without answers is closed";

    // Closed: he fades out and the panel slides down, then the overlay closes.
    ui::UIWidget* panel = Runner()->GetPanel();
    ASSERT_TRUE(Answer(*app, 1));
    float lowestAlpha = 1.0f, lowestPanel = 0.0f;
    ASSERT_TRUE(TickUntilTrue(*app, [&] {
      if (Actor()) lowestAlpha = std::min(lowestAlpha, Actor()->GetAlpha());
      lowestPanel = std::max(lowestPanel, panel->GetPos().y);
      return !DialogOverlay();
    })) << "the dialog ends";
    EXPECT_LT(lowestAlpha, 0.5f) << "he faded out";
    EXPECT_GT(lowestPanel, 0.5f) << "the panel slid down";
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(StewardShows()) << "the hall's steward is back";
    ASSERT_TRUE(ClickTheSteward(*app)) << "and answers a click again";
    EXPECT_EQ(SceneName(), kGreeting);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

TEST_F(MF2DialogTest, QuitWhileHeTalksOfTheBellLeavesNoDialogButKeepsWhatWasHeard) {
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(ClickTheSteward(*app));
    ASSERT_TRUE(Answer(*app, 1));
    ASSERT_TRUE(TickUntilTrue(*app, [] { return SceneName() == "steward_bell" && TakesAnswers(); }));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    ExpectNoErrors(log);
  }
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(DialogOverlay(), nullptr) << "no dialog opens by itself";
    EXPECT_TRUE(StewardShows());
    EXPECT_TRUE(HoldsKeyword("heard_bell_story"));
    ASSERT_TRUE(ClickTheSteward(*app));
    EXPECT_EQ(SceneName(), kGreeting) << "he greets the player again";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

TEST_F(MF2DialogTest, WithoutTheScenesFileAClickOnHimFailsTheSceneAndTheHallPlaysOn) {
  if (!RepackedGame::SourcesNamed()) GTEST_SKIP() << "no sample data and media are named (run through CTest)";
  std::string error;
  RepackedGame repacked;
  ASSERT_TRUE(repacked.PackWithout({kScenesFile}, &error)) << error;

  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    const Vec2 steward = PlaceCentre(sample::kStewardPlace);
    ASSERT_TRUE(HoverOver(*app, kSteward, steward));
    ClickAt(*app, steward);
    ASSERT_TRUE(TickUntilTrue(*app, [&log] {
      return log.Contains(MSG_BADDATA, "Unable to start dialog scene steward_greeting !!!");
    })) << "the failed scene is logged";
    ASSERT_TRUE(TickUntilTrue(*app, [] { return !DialogOverlay() && StewardShows(); }))
        << "the overlay closes and the steward shows again";
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    EXPECT_EQ(hom::HOMInventory::Instance().GetCount("coin"), 1) << "the hall plays on";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
}

}  // namespace
