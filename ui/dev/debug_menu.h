#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace dd {

// The developer menu drawn over the game: entries grouped under category titles, kept sorted
// (categories byte by byte, then the order within a category), navigated with Up, Down and
// Return or the mouse. Only the group of the selected entry is expanded; the others show their
// title alone. An entry runs its action when activated and may show a live value beside its
// label. The built-in entry "Exit" in "System" closes the menu and is never removed.
//
// Closed (both listeners disabled) until Open; activating an entry that closes the menu closes
// it again. Entries may change at any time: the next draw sorts them, the selected entry staying
// selected (the first is selected when it was removed).
// Main thread only.
class DebugMenu : public input::KeyboardListener, public input::MouseListener {
 public:
  struct Item;
  // Runs when the entry is activated.
  using Action = void (*)(uintptr_t argument1, uintptr_t argument2);
  // The value shown beside the entry's label.
  using ValueText = std::string (*)(const Item& item, uintptr_t userData);

  // A screen rectangle in normalised units; all −1 when nothing was drawn there.
  struct Box {
    float x0 = -1.0f;
    float y0 = -1.0f;
    float x1 = -1.0f;
    float y1 = -1.0f;
    bool Contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
  };

  struct Item {
    std::string label;
    std::string category;
    int order = 0;
    Action action = nullptr;
    uintptr_t argument1 = 0;
    uintptr_t argument2 = 0;
    ValueText valueText = nullptr;
    uintptr_t valueUserData = 0;
    bool closesMenu = false;
    Box rowBox;    // the entry's row at the last draw
    Box titleBox;  // the category title drawn for this entry at the last draw
  };

  // The menu rectangle Open takes: false when there is no window to ask.
  using ViewportSource = bool (*)(float* left, float* top, float* right, float* bottom);

  static constexpr const char* kExitLabel = "Exit";
  static constexpr const char* kSystemCategory = "System";
  static constexpr int kExitOrder = 9999;
  static constexpr uint32_t kSelectionColour = 0x8000FF00u;
  // Label and value offsets are in units of this many pixels.
  static constexpr float kIndentPixels = 30.0f;
  // The width of a row and of a title, normalised.
  static constexpr float kRowWidth = 0.5f;

  // Built on first use, destroyed at process exit.
  static DebugMenu& Instance();
  // The window handler's viewport for Open; null (the start) gives the whole screen.
  static void SetViewportSource(ViewportSource source) { viewportSource_ = source; }

  // Holds the built-in entry; closed. Registers with the process-wide input managers.
  DebugMenu();
  ~DebugMenu() override;

  // Adds an entry, or updates the one with that label (and, for a non-empty category, that
  // category), both compared ignoring case.
  void AddItem(const std::string& label, const std::string& category, int order, bool closesMenu,
               Action action, uintptr_t argument1, uintptr_t argument2, ValueText valueText,
               uintptr_t valueUserData);
  // Removes the entries with that label (ignoring case), searching from the newest; with a
  // category, only the first found of that category. Never the built-in entry.
  void RemoveItem(const std::string& label, const std::string& category);
  // Removes every entry of the category (ignoring case) but the built-in entry.
  void RemoveCategory(const std::string& category);

  // Takes the viewport as the menu rectangle, sorts, selects the first entry and takes input.
  void Open();
  // Stops taking input; the entries stay.
  void Close();
  // Draws the titles, the open group's rows and the selection's outline while open, in the
  // font "smallfont"; nothing without that font.
  void Render();

  // Return activates the selection; Up and Down move it, wrapping round.
  void OnKeyDown(const input::KeyState& key) override;
  // Any button: a click on a title selects its entry (opening its group), a click on a row
  // selects and activates it.
  void OnButtonUpN(int index, const input::ButtonState& button,
                   const input::PointerState& pointer) override;

  bool IsOpen() const { return open_; }
  // Whether the open menu drew a title or an entry under the point at its last draw: a click
  // there is the menu's, and the screen behind must not take it too.
  bool Covers(const Vec2& point) const;
  // The selected entry's index, −1 for none.
  int GetSelected() const { return selected_; }
  const std::vector<std::unique_ptr<Item>>& GetItems() const { return items_; }

 private:
  void Sort();
  // Removes the entry at index, the selection following the entries that move up.
  void EraseAt(size_t index);
  void Activate(Item& item);
  void SetListening(bool on);
  // The first and last index of the open group; false when nothing is selected.
  bool FindOpenGroup(size_t* first, size_t* last) const;
  // The index after the run of entries of the category starting at first.
  size_t GroupEnd(size_t first) const;

  std::vector<std::unique_ptr<Item>> items_;
  Item* exitItem_;
  int selected_ = -1;
  std::string fontName_ = "smallfont";
  float marginX_ = 0.05f;
  float marginY_ = 0.05f;
  float left_ = 0.0f;
  float top_ = 0.0f;
  float right_ = 1.0f;
  float bottom_ = 1.0f;
  float labelIndent_ = 1.0f;
  float valueIndent_ = 12.0f;
  bool open_ = false;
  bool needsSort_ = false;

  inline static ViewportSource viewportSource_ = nullptr;
};

}  // namespace dd
