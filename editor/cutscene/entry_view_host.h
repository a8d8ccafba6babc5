#pragma once

#include <string>

#include "core/vec.h"
#include "hom/hom_dev_tools.h"

class HOMGameState;

namespace cutscene {
class VFXEntry;
}

namespace editor {

// A cutscene entry opened for editing over the game state's room, in the state's developer-editor
// place: each frame ticks the entry (which runs its editor), the room is drawn as it stands with
// the entry over it at origin (0, 0) and scale 1, and keys, held keys and the pointer go to the
// entry's editor input. The entry's editor opens with the host; F4 closes it and hands the entry
// back, as does the host's end (another entry opened in its place, the state's editors deleted).
// The state owns the host and outlives it; the room is looked up at each draw, never kept.
// Main thread only.
class EntryViewHost : public hom::HOMDevEditor {
 public:
  static constexpr int kCloseKey = 115;

  // Adopts a live entry of the entry manager and opens its editor.
  EntryViewHost(HOMGameState& state, cutscene::VFXEntry* entry);
  ~EntryViewHost() override;
  EntryViewHost(const EntryViewHost&) = delete;
  EntryViewHost& operator=(const EntryViewHost&) = delete;

  void Update(float dt) override;
  void OnKeyDown(int key) override;
  void OnKeyHeld(int key) override;
  void OnButtonDown(int button, const Vec2& point) override;
  void OnButtonHeld(int button, const Vec2& point) override;
  void OnButtonUp(int button, const Vec2& point) override;
  void OnMove(const Vec2& from, const Vec2& to) override;
  void OnWheel(int step) override;
  void Render() override;
  bool IsClosed() const override { return entry_ == nullptr; }

  // The entry shown; null once closed.
  cutscene::VFXEntry* GetEntry() const { return entry_; }

  // The console's "edit" command: "<entry kind> <name>" opens that entry over the current game
  // state's room. An unknown kind or name, or no current state, opens nothing and says so.
  static void OnEditCommand(const std::string& argument, void* userData);
  // Registers "edit", developer-only, with the system options' console table; nothing when the
  // options keep no table.
  static void RegisterEditCommand();

 private:
  // Closes the entry's editor, then hands the entry back; nothing once closed.
  void Close();

  HOMGameState& state_;
  cutscene::VFXEntry* entry_;
  Vec2 pointer_;
};

}  // namespace editor
