/*
 * Holds what the cutscene entry kinds share: saving and loading their Lua file, the editor toggle,
 * the frame number and action requests to the host. Load and Save handle the file and the Lua
 * state and leave the tables to the kind's ReadData and WriteData.
 */
#include "cutscene/vfx_entry.h"

#include <cmath>

#include "core/log.h"
#include "cutscene/vfx_entry_editor.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace cutscene {
namespace {

struct EntryStateCloser {
  void operator()(script::LuaState* state) const { script::DestroyState(state); }
};
using EntryStateHandle = std::unique_ptr<script::LuaState, EntryStateCloser>;

}  // namespace

VFXEntry::VFXEntry() = default;

VFXEntry::~VFXEntry() = default;

bool VFXEntry::Save(const std::string& path) {
  WriteLua writer;
  if (!writer.Open(path)) return false;
  // The writer finishes the file when it goes.
  return WriteData(writer);
}

bool VFXEntry::Load(const std::string& path) {
  Clear();
  const EntryStateHandle state(script::CreateState(false));
  if (!state || !script::DoFile(state.get(), path)) {
    LOG_ERROR("\t Error loading VFX system " << GetTypeKey() << " file from " << path);
    return false;
  }
  name_ = path;
  // The Lua state is destroyed on return, so the kind must copy what it keeps.
  ReadData(state.get());
  return true;
}

void VFXEntry::ToggleEditor() {
  if (editor_) {
    editor_.reset();
  } else {
    editor_ = VFXEntryEditorMakers::Make(*this);
  }
}

int VFXEntry::GetCurrentFrame() const {
  // A kind that has not read its frames yet has no frame to be at.
  if (frameTime_ <= 0.0f) return 0;
  // Rounds up: 0.05 s at 1/30 s per frame is 1.5, so frame 2.
  return static_cast<int>(std::ceil(time_ / frameTime_));
}

void VFXEntry::RequestActions(const std::string& actions, bool flagged) {
  if (actionCallback_) actionCallback_(this, actions, flagged, actionUserData_);
}

}  // namespace cutscene
