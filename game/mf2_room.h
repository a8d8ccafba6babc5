#pragma once

#include <string>
#include <vector>

#include "hom/rooms/hom_room.h"

// The game's room: the framework's room with the game's hint and glint looks, its varied texts
// for a failed combination and an incomplete set, its messages and tips shown by the HUD, journal
// items flown to the journal button, and the glint timed by difficulty.
class MF2Room : public hom::HOMRoom {
 public:
  // The effects the game shows on a hinted item whose data names no hint effect of its own, and
  // on an item sparkling without a sparkle effect of its own.
  static constexpr const char* kHintEffect = "vfx_hint";
  static constexpr const char* kIndirectHintEffect = "vfx_hint_indirect";
  static constexpr const char* kGlintEffect = "vfx_glint";
  // The action record run on a hinted item.
  static constexpr const char* kGlowAction = "GLOW_ITEM";
  static constexpr const char* kJournalTransition = "go_to_journal";
  // From this difficulty on (hard) no glint shows.
  static constexpr int kNoGlintDifficulty = 2;

  // Whether the game state holding the room shows its HUD: a HUD of its own, not hidden by the
  // cutscene bars or by an overlay that hides it.
  bool HasHUD() const override;
  // The framework's end of a load, then the glint: every GetGlintTimer idle seconds, below hard.
  void OnLoaded() override;

  // The glow action on the item, then, unless its data names a hint effect, the game's hint
  // effect far behind it, parented to it; then the framework's hint.
  void ShowHintOnItem(hom::HOMItem* item, int arg) override;
  // The same with the indirect hint's effect, which does not listen to the item's uses.
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override;
  // An item with data but no sparkle effect of its own glints with the game's; otherwise the
  // framework's sparkle.
  void ShowSparkle(hom::HOMItem* item) override;
  // An inventory item (no scene item) shows the HUD's tip; while nothing is held that is all.
  // Over nothing named the name the pointer put on the message line goes (a message of the
  // room's stays).
  void ShowHoverInfo(const hom::ItemInfo* record, hom::HOMItem* item) override;
  // The named item of this room flies to the journal button, the HUD's journal refreshed on its
  // arrival; otherwise the journal is refreshed at once when it has a new page.
  void OnJournalEntry(const std::string& itemName) override;
  // One of "NEED_COMPLETE_SET_1" to "_5", at random. The combine-failed key stays the
  // framework's: its failure text adds the number of one of the five texts itself.
  std::string GetNeedCompleteSetKey() const override;
  // The HUD's message line shows it; nothing without the HUD.
  void ShowMessage(const std::string& text, float seconds, int priority) override;
  // Whether the HUD holds a message.
  bool IsMessageShowing() const override;

 private:
  // The name shown for what the pointer is over is still on the line: keeps it; otherwise takes
  // a name the pointer put there before off the line.
  void KeepOrClearHoverName(const std::string& name);

  // The text last shown on the message line as the name of what the pointer was over.
  std::wstring hoverName_;
};
