#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/familybases/hom_minigame_sequencer.h"

namespace hom {

class HOMMinigameFactory;

// The password game ("password"): the player types a code by clicking key items; the typed keys
// show on display items, a back key takes the last one away and an enter key (or the last key,
// with AutoTrigger) checks the code against the round's password.
//
// Pieces: "node[id[..], image[..]]" a key (its value the id, its datum its own element of the
// image list), "trigger" an enter key, "trigger[back]" a back key, "disp[image]" or
// "display[image]" a display (its value the image it shows when empty), and "password[A,B,C]"
// entries, without a scene item, that give the password of the rounds RoundMin to RoundMax (a
// RoundMin below 1 makes it the fallback). The input holds the typed keys. Main thread only.
class HOMMinigamePassword : public HOMMinigameSequencer {
 public:
  static constexpr int kTypeDisplay = 3;

  // One "password" entry; the rounds count from 0.
  struct Password {
    int firstRound = -1;
    int lastRound = -1;
    std::vector<std::string> ids;
  };

  // A piece that knows whether it is a back key.
  struct PasswordEntry : SequencerEntry {
    bool isBack = false;
  };

  explicit HOMMinigamePassword(HOMRoom* room);
  ~HOMMinigamePassword() override;

  std::string GetTypeName() const override { return "password"; }

  // AutoTrigger and FullTriggerOnly.
  void ReadParameters() override;
  // 3 while a check waits, the round is solved or the game is busy, 0 without a password; else
  // takes the wrong keys off the end of the code and answers 2 for the next key to type, or for
  // the enter key when the code is complete.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  void InitEntries() override;
  // The sequencer's step, then the round's password and empty displays.
  void SetStep(int step) override;
  // The typed ids equal the password's, in order and letter case.
  bool CheckInput() override;
  bool IsSolved() override { return true; }
  bool ClearsInputOnFailure() const override { return true; }
  // Builds keys, triggers and displays; false for other kinds.
  bool HandleItemEntry(HOMItem* item, const ItemListEntry* listEntry, const std::string& kind,
                       const std::string& value) override;
  // Takes the "password" entries.
  bool HandleCustomEntry(const ItemListEntry* listEntry, const std::string& kind, const std::string& value) override;
  // Empties the typed code and the displays.
  bool KeepsInput() override;
  // "disp" and "display" in any letter case, else the sequencer's kinds.
  int ParseType(const std::string& kind) const override;
  std::unique_ptr<SequencerEntry> CreateEntry() const override;
  // Types the key: 3 without a password, 1 (reported wrong) on a full code.
  int OnNodeClicked(SequencerEntry* entry) override;
  // A back key first takes the last key away; then the code is checked unless FullTriggerOnly
  // finds it short.
  int OnTriggerClicked(SequencerEntry* entry) override;

  // Each adds its piece; false (logged) for a missing item or entry, and for a key without "id".
  bool CreateKeyNode(HOMItem* item, const ItemListEntry* listEntry, const std::string& params);
  bool CreateTriggerNode(HOMItem* item, const ItemListEntry* listEntry, const std::string& params);
  bool CreateDisplayNode(HOMItem* item, const ItemListEntry* listEntry, const std::string& params);
  // Shows the typed keys on the active displays, left to right, the rest their own image.
  void UpdateDisplays();
  // The index of the round's password among the passwords; the first fallback when no other's
  // rounds hold it; -1 for none.
  int FindPasswordForRound(int round) const;

  const std::vector<Password>& GetPasswords() const { return passwords_; }
  // The current round's password; null when it has none.
  const Password* GetPassword() const;
  const std::vector<std::string>& GetImageList() const { return imageList_; }
  bool IsAutoTrigger() const { return autoTrigger_; }
  bool IsFullTriggerOnly() const { return fullTriggerOnly_; }

 private:
  bool AssertPiece(const HOMItem* item, const ItemListEntry* listEntry) const;
  void AddPiece(HOMItem* item, const ItemListEntry* listEntry, int type, const std::string& value, int data,
                bool isBack);
  // The first active key whose id is the text, letter case ignored; null when none is.
  SequencerEntry* FirstActiveKey(const std::string& id) const;
  // The first active enter key, or null.
  SequencerEntry* FirstActiveEnter() const;

  std::vector<Password> passwords_;
  int currentPassword_ = -1;
  std::vector<std::string> imageList_;
  bool autoTrigger_ = false;
  bool fullTriggerOnly_ = false;
};

// Puts the password game into the factory under "password".
void RegisterPasswordGame(HOMMinigameFactory& factory);

}  // namespace hom
