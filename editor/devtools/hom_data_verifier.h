#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_verifier.h"

namespace hom {

class FindingSink;
class HintTextData;

// The developers' collector of data problems: rooms that do not load, items no room places,
// missing sprites and cutscene files, mini-game set-up faults, text keys without a string,
// item names that do not follow their room and inventory items without icons. Room loading and
// the mini-game checks feed it while it is installed (the room test installs the process's
// one); the whole-table checks run after every room and mini-game has been loaded, and Report
// writes everything to the log, grouped by kind. It never changes game data, except that a
// sprite item whose sprite-set entry lives in the UI folder is told so, as its own image
// loading would. Main thread only.
class HOMDataVerifier : public HOMVerifier {
 public:
  enum Kind {
    kMissingRoom = 0,
    kUnplacedItem = 1,
    kMissingSprite = 2,
    kMissingCutscene = 3,
    kMinigameProblem = 4,
    kMissingLocalization = 5,
    kItemNameMismatch = 6,
    kMissingInventoryIcon = 7,
  };

  struct Entry {
    std::string text;
    int kind = 0;
  };

  // The string table the localization check reads, loaded apart from the game's own tables.
  static constexpr const char* kEnglishStrings = "localization/english.bin";

  // The process's verifier, made on first use. Nothing but the editor library's run reset
  // empties it, so a second room test of a run reports the first one's findings again.
  static HOMDataVerifier& Process();
  static void ResetProcess();

  HOMDataVerifier();
  ~HOMDataVerifier() override;

  static const char* GetKindHeader(int kind);

  void Add(int kind, const std::string& text);
  // "Cannot load <File> for room <Name>".
  void ReportUnloadableRoom(const RoomInfo& room);
  // Each room once per verifier: its sprite and cutscene items and its item names.
  void CheckRoom(const RoomInfo& room, const std::vector<HOMItem*>& items) override;
  void ReportMinigameProblem(const std::string& text) override { Add(kMinigameProblem, text); }
  void RegisterItem(const ItemListEntry& entry) override;
  void RegisterItemName(const std::string& name) override;
  // The descriptions, tooltips and hint texts of the item table that the English string table
  // lacks. The table is read for the check alone: the game's texts stay as they are.
  void CheckLocalization(const HintTextData& hints, const std::string& stringTable = kEnglishStrings);
  // The items no room or mini-game used: inventory items without both icons, other items that
  // nothing hands out either.
  void CheckItems();
  // Writes the findings to the log, sorted by kind and text, each also to the sink when given
  // ("data: " + its kind's header + " " + its text); answers how many there are.
  int Report(FindingSink* sink = nullptr);

  void SetPrefix(const std::string& prefix) { prefix_ = prefix; }
  const std::string& GetPrefix() const { return prefix_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  void CheckSpriteItem(HOMItem& item, const ItemInfo& record, const std::string& roomTitle);
  void CheckCutsceneItem(const HOMItem& item, const ItemInfo& record);
  void MarkPlaced(const ItemInfo& record);

  std::vector<Entry> entries_;
  std::string prefix_;
  // Records of the data tables, referred to only.
  num::NamedSet<ItemInfo> placedItems_{num::EntryOwnership::kBorrowed};
  num::NamedSet<RoomInfo> checkedRooms_{num::EntryOwnership::kBorrowed};
  std::vector<std::string> referencedNames_;
};

}  // namespace hom
