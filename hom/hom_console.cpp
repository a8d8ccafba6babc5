/*
 * Turns typed lines such as ":room name" into calls on the running game. The constructor fills the
 * command set from a static list; once attached, the console passes lines to OnConsoleLine, and
 * HandleCommand splits them, finds the record and calls its handler with the argument. Commands
 * that need a room reach it through CurrentRoom and do nothing while no hidden-object state is
 * playing. The story, video, stream and dialog commands only build an action text and pass it to
 * the action command.
 */
#include "hom/hom_console.h"

#include <strings.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_chapter.h"
#include "ui/dev/console.h"
#include "ui/dev/ui_notify_panel.h"
#include "vfx/bones/biped_instance.h"

namespace hom {
namespace {

// Without an options object the answer is no, so developer-only commands stay blocked.
bool IsDeveloperMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode();
}

bool IsText(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }

// The hidden-object state entered last, while it is also the flow's current state.
HOMGameState* PlayingState() {
  // Both must agree: while the flow is in another state, the one entered last is not offered to
  // the room commands.
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state || gameflow::GameFlowManager::Instance().GetCurrentState() != state) return nullptr;
  return state;
}

HOMRoom* CurrentRoom() {
  HOMGameState* state = PlayingState();
  return state ? HOMRoomManager::Instance().GetRoom(state) : nullptr;
}

// A null overlay comes out of the cast as null, so GameCommand can pass FindPopup's answer in
// unchecked.
HOMMinigameHolder* HolderOf(HOMOverlay* overlay) {
  auto* minigame = dynamic_cast<HOMOverlayMinigame*>(overlay);
  return minigame ? minigame->GetHolder() : nullptr;
}

void ActionCommand(const std::string& argument, void* /*table*/) {
  if (HOMRoom* room = CurrentRoom()) room->RunActions(argument, nullptr, ActionTiming::kNow, std::string());
}

void GameCommand(const std::string& argument, void* /*table*/) {
  HOMRoom* room = CurrentRoom();
  if (!room) return;
  auto overlay = std::make_unique<HOMOverlayMinigame>(room);
  // A failed opening leaves nothing behind: the overlay goes with this scope.
  if (!overlay->OpenMinigame(argument) || !overlay->GetHolder()) return;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // A mini-game already over the room hands over to the new one as the transition table says.
  if (HOMMinigameHolder* open = HolderOf(popups.FindPopup(std::string(), kOverlayMinigame, overlay.get()))) {
    HOMMinigameHolder::ApplyTransition(*open, *overlay->GetHolder());
  }
  // The move empties the pointer, so the transition above, which reads the new overlay's holder,
  // has to come first.
  popups.QueuePopup(std::move(overlay), OverlayPlace::kFront, std::string(), std::string(), std::string());
}

void RoomCommand(const std::string& argument, void* /*table*/) {
  HOMGameState* state = PlayingState();
  // The table is asked first, so a mistyped room name is ignored and never reaches GoToRoom.
  if (state && HOMRoom::GetRoomTable().Find(argument)) state->GoToRoom(argument, -1.0f, HOMGameState::ClosePopups::kNo);
}

// The count of "name[count]": 1 when absent, not a number, 0 or negative.
int ItemCount(const std::string& text) {
  if (text.empty()) return 1;
  char* end = nullptr;
  // Parsing stops at the first character that is no digit: "3x" gives 3, while "x" leaves end at
  // the start and gives 1. A number too large for long comes back as the largest long and is
  // capped below.
  const long count = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || count <= 0) return 1;
  // Far beyond what an inventory entry holds; the inventory refuses the excess itself.
  constexpr long kMaxConsoleCount = 9999;
  // Capping before the cast keeps the value within int: "20000" becomes 9999.
  return static_cast<int>(count > kMaxConsoleCount ? kMaxConsoleCount : count);
}

void ItemCommand(const std::string& argument, void* /*table*/) {
  const std::pair<std::string, std::string> parts = SplitBrackets(argument, '[', ']');
  const ItemInfo* record = HOMItem::GetItemTable().Find(parts.first);
  // An unknown item name ends here, before the room or the inventory is touched.
  if (!record) return;
  const int count = ItemCount(parts.second);
  HOMRoom* room = CurrentRoom();
  // Flown in from the room when a transition starts, else straight into the inventory.
  if (room && room->StartItemInfoTransition(record, record->FlyInFX, count)) return;
  // Also reached without a room, so an item can be given while no room is playing.
  HOMInventory::Instance().Add(parts.first, HOMInventory::Arrival::kArrived, count);
}

// The argument goes in as typed: "intro" becomes "START_STORY[intro]", and the video command makes
// it "START_STORY[intro[video]]".
void StoryCommand(const std::string& argument, void* table) { ActionCommand("START_STORY[" + argument + "]", table); }

void VideoCommand(const std::string& argument, void* table) {
  ActionCommand("START_STORY[" + argument + "[video]]", table);
}

void StreamCommand(const std::string& argument, void* table) {
  ActionCommand("START_STORY[" + argument + "[stream]]", table);
}

void DialogCommand(const std::string& argument, void* table) { ActionCommand("START_DIALOG[" + argument + "]", table); }

void ChapterCommand(const std::string& argument, void* /*table*/) {
  HOMChapter::StartChapter(argument, HOMChapter::Reached::kByJump, HOMChapter::RoomLoad::kKeep);
}

void DebugCommand(const std::string& argument, void* /*table*/) {
  // Takes the state entered last without asking the flow, unlike the room commands, so the
  // switches also work while another state is in front. The "biped" switch is static and needs no
  // state.
  HOMGameState* state = HOMGameState::GetCurrent();
  if (IsText(argument, "fps")) {
    if (state) state->SetShowFrameRate(!state->ShowsFrameRate());
  } else if (IsText(argument, "mouse")) {
    if (state) state->SetShowMouse(!state->ShowsMouse());
  } else if (IsText(argument, "biped")) {
    BipedInstance::SetDebugDraw(!BipedInstance::IsDebugDraw());
  } else {
    LOG_COMMENT("Unrecognized debug console command parameter '" << argument << "'");
  }
}

void TutorialCommand(const std::string& argument, void* /*table*/) {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (!state) return;
  // Stopping first lets the same tutorial start again from a running one.
  state->StopTutorial();
  state->StartTutorial(argument);
}

void NotifyCommand(const std::string& argument, void* /*table*/) {
  if (IsText(argument, "on") || argument == "1") {
    UINotifyPanel::Instance().Start();
  } else if (IsText(argument, "off") || argument == "0") {
    UINotifyPanel::Instance().Stop();
  } else {
    LOG_COMMENT("Unrecognized notify console command parameter '" << argument << "', expected 'on' or 'off'");
  }
}

struct BuiltInCommand {
  const char* name;
  HOMConsole::CommandHandler handler;
  HOMConsole::DeveloperOnly developerOnly;
};

constexpr HOMConsole::DeveloperOnly kDeveloper = HOMConsole::DeveloperOnly::kYes;
constexpr HOMConsole::DeveloperOnly kEveryone = HOMConsole::DeveloperOnly::kNo;

// The constructor registers these rows in order, and a repeated name would leave only the later
// row in force. A new command needs a handler above and a row here.
const BuiltInCommand kBuiltInCommands[] = {
    {"action", &ActionCommand, kDeveloper},   {"game", &GameCommand, kDeveloper},
    {"room", &RoomCommand, kDeveloper},       {"item", &ItemCommand, kDeveloper},
    {"story", &StoryCommand, kDeveloper},     {"video", &VideoCommand, kDeveloper},
    {"stream", &StreamCommand, kDeveloper},   {"dialog", &DialogCommand, kDeveloper},
    {"chapter", &ChapterCommand, kDeveloper}, {"debug", &DebugCommand, kEveryone},
    {"tutorial", &TutorialCommand, kDeveloper}, {"notify", &NotifyCommand, kEveryone},
};

}  // namespace

HOMConsole::HOMConsole() {
  // Each record stores this table's address as user data, which stays right because the class
  // cannot be copied.
  for (const BuiltInCommand& command : kBuiltInCommands) SetCommand(command.name, command.handler, this, command.developerOnly);
}

void HOMConsole::SetCommand(const std::string& name, CommandHandler handler, void* userData,
                            DeveloperOnly developerOnly) {
  if (name.empty()) return;
  // Removing first serves both uses, replacing a command and deleting it through a null handler. A
  // record pointer obtained earlier from FindCommand must not be used after this.
  commands_.Remove(name);
  if (!handler) return;
  auto record = std::make_unique<CommandRecord>();
  record->handler = handler;
  record->userData = userData;
  record->developerOnly = developerOnly;
  commands_.Insert(name, std::move(record));
}

bool HOMConsole::HandleCommand(const std::string& line) {
  if (line.empty() || line[0] != ':') return false;
  // Only the first blank splits the line. For ":item key[3]" it is at index 5, so the name is the
  // 4 characters from index 1, "item", and the argument is "key[3]". Further blanks stay in the
  // argument, and ": x" gives an empty name and is declined.
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) return false;
  const std::string name = line.substr(1, blank - 1);
  const std::string argument = line.substr(blank + 1);
  // The set looks names up as C strings: a name cut short by a NUL would find another command.
  if (name.empty() || argument.empty() || name.find('\0') != std::string::npos) return false;
  const CommandRecord* record = commands_.Find(name);
  if (!record || !record->handler) return false;
  if (record->developerOnly == DeveloperOnly::kYes && !IsDeveloperMode()) {
    // Still consumed, so that it never runs as Lua; the developer is told why nothing happened.
    LOG_COMMENT("Console command '" << name << "' runs only in developer mode");
    return true;
  }
  // The handler may replace or remove its own command.
  const CommandRecord command = *record;
  command.handler(argument, command.userData);
  return true;
}

// The table's address serves twice: as the key that DetachFromConsole removes by, and as the user
// data that OnConsoleLine casts back to HOMConsole.
void HOMConsole::AttachToConsole() { console::Console::Instance().AddCommandHandler(this, &OnConsoleLine, this); }

void HOMConsole::DetachFromConsole() { console::Console::Instance().RemoveCommandHandler(this); }

bool HOMConsole::OnConsoleLine(const std::string& line, void* userData) {
  // HandleCommand is virtual, so the override of a derived table answers here.
  return static_cast<HOMConsole*>(userData)->HandleCommand(line);
}

}  // namespace hom
