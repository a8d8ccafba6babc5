/*
 * Plays three puzzles through the mouse and reads their state back for the tests. A move queues
 * its mouse events, then runs frames until the puzzle settles, a prompt shows or the puzzle has
 * closed. The running game is looked up again at each step and in each wait condition, because it
 * can close during a frame and a pointer kept from before would then dangle. Reads of a closed
 * game give a marker value such as -1 or "(none)", while moves that cannot finish fail the test.
 */
#include "tests/game/lock_tune_sort_player.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>

#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "minigames/locks/hom_minigame_combi.h"
#include "minigames/sequences/hom_minigame_simonsays.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/letter_rack_artwork.h"
#include "tools/sample_content/strongbox_artwork.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kTunePrompt = "Prompt";
// Prompts that may follow one another as the chimes end.
constexpr int kMaxPrompts = 3;
// The two letters of a colour lie one above the other in their hole, this many pixels from its
// middle.
constexpr int kLetterStackOffset = 60;

// Idle means that no demonstration is pending or running, no highlight is lit and clicks are
// taken. Chimes that have closed count as idle too.
bool ChimesIdle() {
  hom::HOMMinigameSimonSays* chimes = Chimes();
  return !chimes || (!chimes->IsDemoPending() && !chimes->IsDemoRunning() && chimes->GetTimedHighlights().empty() &&
                     !chimes->IsBusy() && chimes->CanInteract());
}

}  // namespace

void GoStraightTo(GameApp& app, const char* room) {
  GameScreen()->GoToRoom(room, -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, room)) << room;
}

// The cast gives null both when no such puzzle runs and when the running one is of another type,
// so callers need a single check.
hom::HOMMinigameCombi* Strongbox() { return dynamic_cast<hom::HOMMinigameCombi*>(RunningPuzzle(kStrongboxGame)); }

hom::HOMMinigameSimonSays* Chimes() { return dynamic_cast<hom::HOMMinigameSimonSays*>(RunningPuzzle(kChimesGame)); }

hom::HOMMinigameJigsaw* LetterRack() { return dynamic_cast<hom::HOMMinigameJigsaw*>(RunningPuzzle(kLetterGame)); }

// ---- the strongbox ----

int DialNumber() {
  hom::HOMMinigameCombi* lock = Strongbox();
  // Only the first dial is read. The -1 cannot be mistaken for a position, as those start at 0.
  return lock && !lock->GetDials().empty() ? lock->GetDials().front()->current : -1;
}

std::string DigitImage(int window) {
  const hom::HOMItem* digit = PuzzleItem(kStrongboxGame, "strongbox_digit" + std::to_string(window));
  // The marker makes a comparison fail with a readable text where a missing digit would otherwise
  // be a null access.
  return digit ? digit->GetImage() : std::string("(none)");
}

std::vector<std::string> DigitImages() {
  std::vector<std::string> images;
  for (int window = 1; window <= sample::kStrongboxDigits; ++window) images.push_back(DigitImage(window));
  return images;
}

namespace {

// Three frames pass with the button held, but none after the release is queued. The caller thus
// sees every frame that follows it, which TurnDialToOpen needs.
void PressAndReleaseOnTheDial(GameApp& app, DialHand hand) {
  const uint8_t button = hand == DialHand::kLeft ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  MoveTo(app, PlaceCentre(sample::kStrongboxDialPlace));
  PushMouseButton(SDL_MOUSEBUTTONDOWN, button);
  TickFrames(app, 3);
  PushMouseButton(SDL_MOUSEBUTTONUP, button);
}

}  // namespace

void TurnDial(GameApp& app, DialHand hand) {
  PressAndReleaseOnTheDial(app, hand);
  // The release is only queued so far, and a lock that has not yet handled it still looks idle.
  // Without these frames the wait below could end before the dial has moved.
  TickFrames(app, 3);
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    hom::HOMMinigameCombi* lock = Strongbox();
    return !lock || lock->IsWon() || (!lock->IsBusy() && lock->CanInteract());
  })) << "the dial settles";
}

// Does not go through TurnDial, which waits for the lock to settle and could miss the windows if
// the lock closes. The dial should stand on another number beforehand, because the images are
// taken at the first check that finds this one.
std::vector<std::string> TurnDialToOpen(GameApp& app, DialHand hand, int number) {
  PressAndReleaseOnTheDial(app, hand);
  std::vector<std::string> windows;
  TickUntilPuzzle(app, [&windows, number] {
    if (Strongbox() && DialNumber() == number) windows = DigitImages();
    return !windows.empty() || !Strongbox();
  });
  return windows;
}

void TurnDialTo(GameApp& app, DialHand hand, int number) {
  // One full turn at most. A dial that already stands on the number goes all the way round, since
  // the number is compared only after a click.
  for (int click = 0; click < sample::kStrongboxPositions; ++click) {
    const int before = DialNumber();
    ASSERT_NO_FATAL_FAILURE(TurnDial(app, hand));
    // A step back is written as positions - 1 so that the remainder never goes negative: from 5
    // the right button gives 4, and from 0 the highest number.
    const int step = hand == DialHand::kLeft ? 1 : sample::kStrongboxPositions - 1;
    if (Strongbox()) {
      ASSERT_EQ(DialNumber(), (before + step) % sample::kStrongboxPositions) << "one number a click, click " << click;
    }
    // A lock that has closed ends the turning without an error, as there is no number left to
    // compare.
    if (!Strongbox() || DialNumber() == number) return;
  }
  FAIL() << "the dial never points at " << number;
}

// ---- the chimes ----

std::vector<std::string> Tune() {
  std::vector<std::string> tune;
  if (hom::HOMMinigameSimonSays* chimes = Chimes()) {
    for (const auto* entry : chimes->GetCorrectSet()) {
      const hom::HOMItem* item = entry->item.Get();
      // A lost item keeps its place in the list, so the later chimes stay at their positions in
      // the tune.
      tune.push_back(item ? item->GetName() : std::string("(gone)"));
    }
  }
  return tune;
}

std::vector<std::string> WaitForTune(GameApp& app, const std::function<void()>& whileLit) {
  std::vector<std::string> messages;
  // Chimes also look idle before the demonstration starts. The wait may end only once a running
  // one has been seen.
  bool played = false;
  for (int frame = 0; frame < 2 * kPuzzleFrames; ++frame) {
    hom::HOMMinigameSimonSays* chimes = Chimes();
    if (!chimes) break;
    if (chimes->IsDemoRunning()) {
      played = true;
      for (int i = 0; i < sample::kChimeCount; ++i) {
        const hom::HOMItem* chime = PuzzleItem(kChimesGame, sample::ChimeName(i));
        EXPECT_TRUE(chime && !chime->IsActive()) << sample::ChimeName(i) << " takes no click while the tune plays";
      }
      if (whileLit && !chimes->GetTimedHighlights().empty() && !PopupVisible(kTunePrompt)) whileLit();
    }
    const gameflow::UIPopup* prompt = gameflow::UIPopupManager::Instance().FindPopup(kTunePrompt);
    // A prompt still in motion is left alone until a later frame.
    if (prompt && PopupVisible(kTunePrompt) && !prompt->IsAnimating()) {
      const ui::UIWidget* message = PopupWidget(kTunePrompt, "messagebox");
      messages.push_back(message ? message->GetText() : std::string("(none)"));
      ConfirmPrompt(app);
      // No tick here, because ConfirmPrompt has already run frames. The next pass looks the chimes
      // up again, as they may have closed meanwhile.
      continue;
    }
    if (played && ChimesIdle() && !PopupVisible(kTunePrompt)) return messages;
    if (!app.Tick()) break;
  }
  ADD_FAILURE() << "the tune never played to its end with the chimes taking clicks";
  return messages;
}

void RingChime(GameApp& app, const std::string& chime) {
  const hom::HOMItem* item = PuzzleItem(kChimesGame, chime);
  ASSERT_NE(item, nullptr) << chime;
  ClickAt(app, ItemCentre(*item));
  ASSERT_TRUE(TickUntilPuzzle(app, [] {
    hom::HOMMinigameSimonSays* chimes = Chimes();
    // A prompt or the closing of the chimes ends the wait as well, so after a tune's last chime
    // the caller should expect either.
    return !chimes || chimes->GetTimedHighlights().empty() || PopupVisible(kTunePrompt);
  })) << "the chime's glow goes";
}

std::vector<std::string> ConfirmPromptsUntilClosed(GameApp& app) {
  std::vector<std::string> messages;
  for (int prompt = 0; prompt < kMaxPrompts; ++prompt) {
    // Each wait ends in one of two states: a prompt standing still, which is read and confirmed,
    // or chimes and prompt both gone, which ends the function.
    const bool settled = TickUntilPuzzle(app, [] {
      const gameflow::UIPopup* shown = gameflow::UIPopupManager::Instance().FindPopup(kTunePrompt);
      const bool standing = shown && PopupVisible(kTunePrompt) && !shown->IsAnimating();
      return standing || (!Chimes() && !PopupVisible(kTunePrompt));
    });
    if (!settled) break;
    if (!PopupVisible(kTunePrompt)) return messages;
    const ui::UIWidget* message = PopupWidget(kTunePrompt, "messagebox");
    messages.push_back(message ? message->GetText() : std::string("(none)"));
    ConfirmPrompt(app);
  }
  ADD_FAILURE() << "the chimes never close";
  return messages;
}

void ConfirmPrompt(GameApp& app) {
  Click(app, PopupWidget(kTunePrompt, "btn_ok"));
  // Waiting until the prompt is gone keeps the callers' loops from reading the same message twice.
  ASSERT_TRUE(TickUntilPuzzle(app, [] { return !PopupVisible(kTunePrompt); })) << "the prompt closes";
}

// ---- the letter rack ----

hom::HOMJigsawPiece* Letter(const std::string& name) {
  // The rack keeps ownership of the piece, so the pointer holds only while the puzzle runs. Pieces
  // whose item is gone are passed over.
  hom::HOMMinigameJigsaw* rack = LetterRack();
  if (!rack) return nullptr;
  for (const auto& piece : rack->GetPieces()) {
    const hom::HOMItem* item = piece->item.Get();
    if (item && item->GetName() == name) return piece.get();
  }
  return nullptr;
}

Vec2 LetterCorner(const std::string& name) {
  const hom::HOMJigsawPiece* letter = Letter(name);
  const hom::HOMItem* item = letter ? letter->item.Get() : nullptr;
  return item ? item->GetPosition(hom::Placement::kAbsolute) : Vec2(-1.0f, -1.0f);
}

bool LetterPlaced(const std::string& name) {
  const hom::HOMJigsawPiece* letter = Letter(name);
  // False for a missing letter as well, so it does not tell a closed rack from an unsorted letter.
  return letter && letter->placed;
}

Vec2 SortedLetterCentre(int index) {
  // Pixels become a fraction of the screen's height, the unit of the hole's centre. Index 3, for
  // example, is hole 1 (3 / 2) and, being odd, lies 60 pixels below its middle; index 2 lies 60
  // above.
  const float offset = static_cast<float>(kLetterStackOffset) / sample::kScreenHeight;
  return PigeonholeCentre(index / 2) + Vec2(0.0f, index % 2 == 0 ? -offset : offset);
}

// The index is not checked and must be 0, 1 or 2.
Vec2 PigeonholeCentre(int hole) { return PlaceCentre(sample::kPigeonholePlaces[hole]); }

void DragLetter(GameApp& app, const std::string& name, const Vec2& to) {
  hom::HOMJigsawPiece* letter = Letter(name);
  ASSERT_NE(letter, nullptr) << name;
  ASSERT_NO_FATAL_FAILURE(DragPiece(app, *letter, to, kLetterGame));
}
