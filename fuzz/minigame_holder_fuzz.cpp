// libFuzzer target: the mini-game types of the factory, opened through the holder. The input is
// Lua text (passed over unless it runs briefly) holding every table a mini-game reads: its
// records ("Minigames"), its item lists ("ItemList"), its layout (the layout globals "Settings",
// "Waypoints", "Links", "Paths" and "Volumes") and the families' side tables ("TangramData",
// "Tripeaks", "Anim", "MusicNotes"). The target writes it as each of those files, reads the
// tables fresh, fills a room with an item for every listed entry and opens the first records of
// the table through a holder: a few frames of update and draw with clicks and a drag across the
// items, a hint, the skip and the close.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_item_state_store.h"
#include "minigames/minigames_startup.h"
#include "minigames/sequences/hom_minigame_musicnotes.h"
#include "minigames/sequences/music_notes_data.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/tangram_data.h"

namespace {

// The layout every record of the seeds names, and the names its later rounds load.
constexpr const char* kLayoutFiles[] = {"layouts/board.lua", "layouts/board_002.lua", "layouts/board_1.lua",
                                        "layouts/board_2.lua"};
// Records opened per input, items in the room, and frames a game plays.
constexpr size_t kMaxGames = 2;
constexpr size_t kMaxRoomItems = 48;
constexpr int kFrames = 3;
constexpr float kFrameSeconds = 0.1f;
constexpr int kItemPixels = 40;

// The tables one input holds, read fresh and installed where the games look them up.
struct InputTables {
  hom::MinigameData records;
  hom::ItemListData lists;
  hom::TangramData tangrams;
  TripeaksData tripeaks;
  TripeaksAnimData tripeaksAnims;
  hom::MusicNotesData melodies;

  InputTables() {
    records.Read();
    lists.Read();
    tangrams.Read();
    tripeaks.Read();
    tripeaksAnims.Read();
    melodies.Read();
    hom::HOMMinigameHolder::UseMinigameTable(&records);
    hom::RoomTables::UseItemLists(&lists);
    hom::HOMMinigameTanagram::UseTangramTable(&tangrams);
    hom::HOMMinigameTripeaks::UseLayoutTable(&tripeaks);
    hom::HOMTableTopCard::UseMovementTable(&tripeaksAnims);
    hom::HOMMinigameMusicNotes::UseMelodyTable(&melodies);
  }
  ~InputTables() {
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameTanagram::UseTangramTable(nullptr);
    hom::HOMMinigameTripeaks::UseLayoutTable(nullptr);
    hom::HOMTableTopCard::UseMovementTable(nullptr);
    hom::HOMMinigameMusicNotes::UseMelodyTable(nullptr);
  }
};

void WriteInputFiles(const uint8_t* bytes, size_t size) {
  const char* files[] = {hom::tables::kMinigames.file, hom::tables::kItemList.file, hom::TangramData::kSource.file,
                         TripeaksData::kSource.file, TripeaksAnimData::kSource.file,
                         hom::MusicNotesData::kSource.file};
  for (const char* file : files) fuzz::PutFile(file, bytes, size);
  for (const char* file : kLayoutFiles) fuzz::PutFile(file, bytes, size);
}

// An item for every entry of every list, in rows across the screen, as a room's layer file
// would give them.
void FillRoom(hom::HOMRoom& room, const hom::ItemListData& lists) {
  size_t made = 0;
  for (const auto& [hash, list] : lists.Records()) {
    for (const hom::ItemListEntry& entry : list->Entries) {
      if (made >= kMaxRoomItems) return;
      hom::ItemDescriptor descriptor;
      std::unique_ptr<hom::HOMItem> item = hom::HOMItemFactory::Instance().CreateItem(entry.Item, &room, &descriptor);
      if (!item) continue;
      const int x = static_cast<int>(made % 8) * 150 + 40;
      const int y = static_cast<int>(made / 8) * 110 + 40;
      item->Init(descriptor.name, "tile.png", x, y, kItemPixels, kItemPixels, static_cast<int>(made), descriptor.params);
      item->SetActive(true);
      item->SetVisible(true);
      room.AddItem(std::move(item));
      ++made;
    }
  }
  room.SortItems();
}

std::vector<Vec2> ItemCentres(const hom::HOMRoom& room) {
  std::vector<Vec2> centres;
  for (const hom::HOMItem* item : room.GetItems()) {
    if (item && item->IsVisible()) centres.push_back(item->GetCenter(hom::Placement::kAbsolute));
  }
  return centres;
}

// Clicks every item, then drags the first one onto the last, as the player would.
void PlayFrame(hom::HOMMinigameHolder& holder, const hom::HOMRoom& room) {
  const std::vector<Vec2> centres = ItemCentres(room);
  for (const Vec2& centre : centres) {
    holder.OnClick(centre, hom::ClickPhase::kPress);
    holder.OnClick(centre, hom::ClickPhase::kRelease);
  }
  if (centres.size() >= 2) {
    holder.OnMouseDown(hom::PointerButton::kPrimary, centres.front());
    holder.OnMouseMove(centres.back(), hom::MoveTaken::kNo);
    holder.OnClick(centres.back(), hom::ClickPhase::kRelease);
  }
  holder.Tick(kFrameSeconds);
  holder.Render(Vec2(), 1.0f, true, false);
}

void PlayRecord(hom::HOMRoom& room, const std::string& name) {
  hom::HOMMinigameHolder holder(&room);
  if (!holder.Open(name)) return;
  holder.Start();
  for (int frame = 0; frame < kFrames; ++frame) PlayFrame(holder, room);
  holder.OnHint(Vec2(0.5f, 0.5f));
  holder.OnRightClick();
  holder.SkipMinigame();
  holder.Tick(kFrameSeconds);
  holder.Render(Vec2(), 1.0f, true, false);
  holder.Close();
}

void PlayInput() {
  InputTables tables;
  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  hom::HOMRoom* room = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kStacked);
  if (!room) return;
  room->SetName("Hall");
  FillRoom(*room, tables.lists);
  std::vector<std::string> names;
  for (const auto& [hash, record] : tables.records.Records()) {
    if (record && names.size() < kMaxGames) names.push_back(record->Name);
  }
  for (const std::string& name : names) PlayRecord(*room, name);
  rooms.ReleaseRoom(room);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("minigame_holder_fuzz");
  // Kept to the process's end: the managers its games create live in statics of their own, which
  // the options would otherwise outlive the destruction of.
  static hom::HOMSysOpt* options = new hom::HOMSysOpt;
  options->OnStartUp3();
  minigames::StartUp();
  hom::RegisterSpriteItemKinds(hom::HOMItemFactory::Instance());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("minigame_holder_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  WriteInputFiles(bytes, size);
  PlayInput();
  hom::HOMRoomManager::Instance().Reset();
  hom::HOMMinigameManager::Instance().Reset();
  hom::HOMPopupManager::ResetInstance();
  hom::HOMRewardPopup::ResetInstance();
  hom::HOMItemStateStore::DefaultStore().Clear();
  gameflow::UIPopupManager::Instance().Reset();
  return 0;
}
