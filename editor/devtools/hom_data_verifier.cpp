/*
 * Gathers data problems as entries of text and kind, then writes them to the log as one sorted
 * report. CheckRoom and the Register calls add entries and also note which items were placed or
 * handed out. CheckItems works from those notes, so it must come after them: an item not yet noted
 * would be reported. CheckLocalization reads the item table on its own and needs no room. Report
 * reads the entries without emptying them.
 */
#include "editor/devtools/hom_data_verifier.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/strman.h"
#include "core/vfs.h"
#include "editor/devtools/hom_findings_file.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "ui/sprite_set.h"

namespace hom {

namespace {

// The report's lines carry the verifier's own source name, whichever file writes them.
constexpr const char* kVerifierSource = ".\\hom_verifier.cpp";
constexpr const char* kFrameLine = "-----------------------------------------------------------------";
constexpr const char* kStartedLine = "-----------------------Testing started---------------------------";
constexpr const char* kFinishedLine = "-----------------------Testing finished--------------------------";
constexpr const char* kBlankLine = " ";

// Indexed by HOMDataVerifier::Kind, so the order must follow the enum: kMinigameProblem is 4 and
// picks "ERROR: MINIGAME CHECK:". A new kind needs its header at the same position.
constexpr const char* kKindHeaders[] = {
    "ERROR: MISSING ROOMS (UNUSED?):",
    "ERROR: NO ROOM CONTAINS THESE ITEMS (UNUSED OR NOT MARKED AS INVENTORY?):",
    "ERROR: NO SPRITE FOUND FOR THESE ITEMS:",
    "ERROR: NO CUTSCENE/VIDEO FOUND:",
    "ERROR: MINIGAME CHECK:",
    "WARNING: EITHER LOC IS MISSING OR ENTRY IS UNUSED:",
    "WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME:",
    "WARNING: ITEMS MARKED AS INVENTORY BUT NO ICONS FOUND:",
};
constexpr int kKindCount = static_cast<int>(sizeof(kKindHeaders) / sizeof(kKindHeaders[0]));

void WriteReportLine(const std::string& text) {
  // __LINE__ is taken here and not at the caller, so all report lines carry the same source
  // position.
  Log::Instance().SetContext(MSG_COMMENT, kVerifierSource, __LINE__).WriteString(text).EndEntry();
}

// The slot is a pointer and not the verifier itself, so that ResetProcess can destroy the object
// and a later Process call can build a new one.
std::unique_ptr<HOMDataVerifier>& ProcessSlot() {
  static std::unique_ptr<HOMDataVerifier> verifier;
  return verifier;
}

// Whether the sprite set holds the icon and its image file exists.
bool IconExists(const std::string& name) {
  const ui::SpriteInstance* icon = ui::SpriteSet::Instance().Has(name);
  return icon && vfs::VFS::Instance().FileExists(icon->GetImageFile());
}

}  // namespace

HOMDataVerifier& HOMDataVerifier::Process() {
  std::unique_ptr<HOMDataVerifier>& verifier = ProcessSlot();
  if (!verifier) verifier = std::make_unique<HOMDataVerifier>();
  return *verifier;
}

void HOMDataVerifier::ResetProcess() {
  // Uninstalls the verifier before it is destroyed, or HOMVerifier::Instance would keep pointing
  // at freed memory. Another verifier that happens to be installed is left alone.
  if (ProcessSlot() && HOMVerifier::Instance() == ProcessSlot().get()) HOMVerifier::Install(nullptr);
  ProcessSlot().reset();
}

HOMDataVerifier::HOMDataVerifier() = default;

HOMDataVerifier::~HOMDataVerifier() = default;

const char* HOMDataVerifier::GetKindHeader(int kind) {
  // Add takes any int as a kind, so Report can ask for one outside the table; the bounds test
  // keeps that from reading past the array.
  if (kind < 0 || kind >= kKindCount) return "you forgot to add type description :P";
  return kKindHeaders[kind];
}

void HOMDataVerifier::Add(int kind, const std::string& text) { entries_.push_back({text, kind}); }

void HOMDataVerifier::ReportUnloadableRoom(const RoomInfo& room) {
  Add(kMissingRoom, "Cannot load " + room.File + " for room " + room.Name);
}

void HOMDataVerifier::MarkPlaced(const ItemInfo& record) {
  // The set refers to the table's record and never changes it.
  placedItems_.InsertBorrowed(record.Name, const_cast<ItemInfo*>(&record));
}

void HOMDataVerifier::RegisterItem(const ItemListEntry& entry) { RegisterItemName(entry.Item); }

void HOMDataVerifier::RegisterItemName(const std::string& name) {
  // A name the item table does not know is passed over without an entry.
  if (const ItemInfo* record = HOMItem::GetItemTable().Find(name)) MarkPlaced(*record);
}

void HOMDataVerifier::CheckRoom(const RoomInfo& room, const std::vector<HOMItem*>& items) {
  // Keyed by the room's name: a second call for the same room does nothing, even with another list
  // of items.
  if (checkedRooms_.HasEntry(room.Name)) return;
  checkedRooms_.InsertBorrowed(room.Name, const_cast<RoomInfo*>(&room));
  const std::string roomTitle = GetFileTitle(room.File);
  const ItemData& table = HOMItem::GetItemTable();
  for (HOMItem* item : items) {
    if (!item) continue;
    const ItemInfo* record = table.Find(item->GetName());
    // An item without a record gets no checks and is not noted as placed.
    if (!record) continue;
    const std::string kind = item->GetTypeName();
    if (kind == "sprite") {
      CheckSpriteItem(*item, *record, roomTitle);
    } else if (strcasecmp(kind.c_str(), "cutscene") == 0 || strcasecmp(kind.c_str(), "video") == 0) {
      CheckCutsceneItem(*item, *record);
    }
    // Done for items of every type, not just those checked above, or CheckItems would report the
    // rest as unplaced.
    MarkPlaced(*record);
    // Kept as a bare name, since the item handed out need not stand in any room; CheckItems looks
    // it up later.
    if (!record->AddInventory.empty()) referencedNames_.push_back(record->AddInventory);
  }
}

void HOMDataVerifier::CheckSpriteItem(HOMItem& item, const ItemInfo& record, const std::string& roomTitle) {
  bool isSetName = false;
  const std::string name = item.GetImageFile(&isSetName);
  const std::string folder = item.GetRoom() ? item.GetRoom()->GetBasePath() : std::string();
  std::string path = name;
  // A name that is no sprite-set name is checked as a path as it stands. A set name gives its
  // entry's image file, and one the set lacks falls back to the room's folder: "rooms/hall" and
  // "lamp.png" give "rooms/hall/lamp.png".
  if (isSetName) {
    if (const ui::SpriteInstance* set = ui::SpriteSet::Instance().Has(name)) {
      path = set->GetImageFile();
      // The item's own image loading takes a localised entry's file from the UI folder.
      if (set->HasFlag(ui::SpriteInstance::kLocalised)) item.SetUsesUiImageFolder(true);
      if (path.find('/') == std::string::npos) path = item.ResolveImagePath(path);
    } else {
      path = folder + "/" + item.GetImage();
    }
  }
  if (!vfs::VFS::Instance().FileExists(path)) Add(kMissingSprite, "Item: " + record.Name + " Sprite: " + path);
  // The room's title may stand anywhere in the item's name, but case counts: in room "hall",
  // "old_hall_lamp" passes and "Hall_lamp" is reported.
  if (item.GetName().find(roomTitle) == std::string::npos) {
    Add(kItemNameMismatch, "Item " + item.GetName() + " in the room " + roomTitle);
  }
}

void HOMDataVerifier::CheckCutsceneItem(const HOMItem& item, const ItemInfo& record) {
  // The parameters name the script if there are any, otherwise the item's own name does:
  // parameters "intro" give "cutscenes/intro.lua".
  const std::string& name = item.GetParams().empty() ? item.GetName() : item.GetParams();
  const std::string path = "cutscenes/" + name + ".lua";
  if (!vfs::VFS::Instance().FileExists(path)) Add(kMissingCutscene, "Item: " + record.Name + " FileName: " + path);
}

void HOMDataVerifier::CheckLocalization(const HintTextData& hints, const std::string& stringTable) {
  // A table of the check's own: loading into the game's tables would replace the player's
  // language with English until the program restarts.
  lang::StrMan strings;
  strings.Load(stringTable);
  const auto missing = [&strings](const std::string& key) { return !key.empty() && !strings.Find(key); };
  const auto checkHint = [&](const std::string& key) {
    const HintTextInfo* hint = hints.Find(key);
    // A hint ID without a hint record is itself taken as the string key. With a record, the ID is
    // not looked up, but each of the record's text keys is.
    if (!hint) {
      if (missing(key)) Add(kMissingLocalization, "Hint " + key);
      return;
    }
    for (const std::string* texts : {hint->texts, hint->roomTexts}) {
      for (int i = 0; i < HintTextInfo::kChoices; ++i) {
        if (missing(texts[i])) Add(kMissingLocalization, "Hint " + texts[i]);
      }
    }
  };
  for (const auto& [hash, record] : HOMItem::GetItemTable().Records()) {
    (void)hash;
    if (missing(record->Description)) Add(kMissingLocalization, "Description " + record->Description);
    if (missing(record->Tooltip)) Add(kMissingLocalization, "Tooltip " + record->Tooltip);
    if (record->HintID.empty()) continue;
    checkHint(record->HintID);
    // Hint ID "door" also checks "door_explicit", by the same rules.
    if (record->ShowExplicitHint) checkHint(record->HintID + "_explicit");
  }
}

void HOMDataVerifier::CheckItems() {
  // The reward names must be in before the item loop below, which searches them.
  for (const auto& [hash, game] : HOMMinigameHolder::GetMinigameTable().Records()) {
    (void)hash;
    if (!game->RewardItem.empty()) referencedNames_.push_back(game->RewardItem);
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  for (const auto& [hash, record] : HOMItem::GetItemTable().Records()) {
    (void)hash;
    if (placedItems_.HasEntry(record->Name)) continue;
    if (record->IsInventory) {
      // Without system options no icon name can be formed, so the item counts as lacking its
      // icons. An inventory item is judged by its icons alone, whether or not something hands it
      // out.
      const bool icons = options && IconExists(options->GetSmallIconName(record->Name)) &&
                         IconExists(options->GetLargeIconName(record->Name));
      if (!icons) Add(kMissingInventoryIcon, record->Name);
    } else if (std::find(referencedNames_.begin(), referencedNames_.end(), record->Name) == referencedNames_.end()) {
      Add(kUnplacedItem, record->Name);
    }
  }
}

int HOMDataVerifier::Report(FindingSink* sink) {
  WriteReportLine(kFrameLine);
  WriteReportLine(kStartedLine);
  WriteReportLine(kFrameLine);
  // Sorts a copy, so the entries keep the order in which they were found.
  std::vector<Entry> sorted = entries_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.text < b.text;
  });
  for (size_t i = 0; i < sorted.size(); ++i) {
    // A header is written where the kind changes, so a kind without entries gets none.
    if (i == 0 || sorted[i].kind != sorted[i - 1].kind) {
      for (int blank = 0; blank < 3; ++blank) WriteReportLine(kBlankLine);
      WriteReportLine(prefix_ + GetKindHeader(sorted[i].kind));
      WriteReportLine(kBlankLine);
    }
    // The prefix serves as indentation: once before a header, twice before an entry. The sink's
    // lines go without it.
    WriteReportLine(prefix_ + prefix_ + sorted[i].text);
    if (sink) sink->AddFinding(std::string("data: ") + GetKindHeader(sorted[i].kind) + " " + sorted[i].text);
  }
  WriteReportLine(kFrameLine);
  WriteReportLine(kFinishedLine);
  WriteReportLine(kFrameLine);
  WriteReportLine(kBlankLine);
  WriteReportLine(kBlankLine);
  return static_cast<int>(sorted.size());
}

}  // namespace hom
