/*
 * Runs one entry's editor by feeding frames, keys and pointer events to the entry itself. The
 * pointer entry_ doubles as the open flag: every handler tests it, so calls that arrive after a
 * close do nothing to the entry. The console command creates the entry through the manager and
 * passes a new host to the state.
 */
#include "editor/cutscene/entry_view_host.h"

#include <memory>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/hom_console.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "ui/input/keyboard_manager.h"

namespace editor {

namespace {

const Vec2 kEntryViewOrigin(0.0f, 0.0f);
constexpr float kEntryViewScale = 1.0f;

input::KeyState PressedKey(int code) {
  input::KeyState key;
  key.code = code;
  key.down = true;
  return key;
}

}  // namespace

EntryViewHost::EntryViewHost(HOMGameState& state, cutscene::VFXEntry* entry) : state_(state), entry_(entry) {
  // ToggleEditor flips the state, so an entry already being edited must be left alone or this
  // would close it.
  if (entry_ && !entry_->IsEditing()) entry_->ToggleEditor();
}

EntryViewHost::~EntryViewHost() { Close(); }

void EntryViewHost::Close() {
  if (!entry_) return;
  if (entry_->IsEditing()) entry_->ToggleEditor();
  // The editor is shut first, while the entry is still held; clearing the pointer afterwards keeps
  // the destructor from releasing it twice.
  cutscene::VFXEntryManager::Instance().Release(entry_);
  entry_ = nullptr;
}

void EntryViewHost::Update(float dt) {
  if (entry_) entry_->Tick(dt, false);
}

void EntryViewHost::OnKeyDown(int key) {
  if (key == kCloseKey) {
    Close();
  } else if (entry_) {
    entry_->OnKeyDown(PressedKey(key));
  }
}

void EntryViewHost::OnKeyHeld(int key) {
  if (entry_) entry_->OnKeyRepeat(PressedKey(key));
}

void EntryViewHost::OnButtonDown(int button, const Vec2& point) {
  pointer_ = point;
  if (entry_) entry_->OnMouseClick(point, button);
}

void EntryViewHost::OnButtonHeld(int button, const Vec2& point) {
  pointer_ = point;
  if (entry_) entry_->OnMouseDown(point, button);
}

void EntryViewHost::OnButtonUp(int button, const Vec2& point) {
  pointer_ = point;
  if (entry_) entry_->OnMouseUp(point, button);
}

void EntryViewHost::OnMove(const Vec2& /*from*/, const Vec2& to) {
  pointer_ = to;
  if (entry_) entry_->OnMouseMove(to, 0);
}

void EntryViewHost::OnWheel(int step) {
  // A wheel event brings no point, so it uses the one from the latest button or move event.
  if (entry_) entry_->OnMouseWheel(pointer_, step);
}

void EntryViewHost::Render() {
  // An open editor draws alone, so the room under the entry is drawn here.
  if (hom::HOMRoom* room = state_.GetRoom()) room->Render(kEntryViewOrigin, kEntryViewScale);
  if (entry_) entry_->Render(kEntryViewOrigin, kEntryViewScale);
}

void EntryViewHost::OnEditCommand(const std::string& argument, void* /*userData*/) {
  const std::vector<std::string> words = Tokenize(argument, " \t", true);
  HOMGameState* state = HOMGameState::GetCurrent();
  // Create runs only with a current state and exactly two words; "edit a b c" reaches the log line
  // without creating anything.
  cutscene::VFXEntry* entry =
      state && words.size() == 2 ? cutscene::VFXEntryManager::Instance().Create(words[0], words[1]) : nullptr;
  if (!entry) {
    LOG_COMMENT("Cannot edit cutscene entry '" << argument << "'");
    return;
  }
  state->OpenDevEditor(std::make_unique<EntryViewHost>(*state, entry));
}

void EntryViewHost::RegisterEditCommand() {
  auto* table = dynamic_cast<hom::HOMConsole*>(hom::HOMSysOpt::Instance());
  if (table) table->SetCommand("edit", &OnEditCommand, nullptr, hom::HOMConsole::DeveloperOnly::kYes);
}

}  // namespace editor
