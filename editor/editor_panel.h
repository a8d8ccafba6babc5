#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widget_ref.h"

namespace editor {

class EditorBrush;

// A side panel beside an editor from which its owner brush picks an entry: a UI panel found by
// name or loaded from its file, with "ArrowUp", "ArrowDown" and "Exit" bound. Showing it turns
// the game's UI on; Hide and the destructor put the switch back as it was. A panel file that is
// missing or lacks widgets shows what it has. The editor deletes the panel once it is hidden or
// asks to close. Main thread only.
class EditorPanel {
 public:
  EditorPanel(EditorBrush* owner, const std::string& title);
  virtual ~EditorPanel();
  EditorPanel(const EditorPanel&) = delete;
  EditorPanel& operator=(const EditorPanel&) = delete;

  // Shows the panel in front, the UI on; the mode is the editor's to read.
  virtual void Show(int mode);
  // Empties the list.
  virtual void Clear() { entries_.clear(); }
  // A pending selection hides the panel.
  virtual void Update(float dt);
  virtual void Scroll(int /*direction*/) {}
  // Restores the UI switch and hides the panel's widget.
  virtual void Hide();
  virtual void SetOwner(EditorBrush* owner) { owner_ = owner; }
  // True: a selection also asks the editor to delete the panel.
  virtual bool ClosesOnSelect() const { return true; }

  // Chooses the entry at the index: the owner's SetSelection, then the panel hides at the next
  // Update; false (nothing done) outside the list.
  bool Choose(int index);
  bool IsVisible() const;
  // The panel's widget is gone or hidden, or the panel asked to close.
  bool IsDone() const;
  ui::UIWidget* GetWidget() const { return root_.Get(); }
  EditorBrush* GetOwner() const { return owner_; }
  const std::string& GetTitle() const { return title_; }
  const std::vector<std::string>& GetEntries() const { return entries_; }
  int GetScrollOffset() const { return scroll_; }
  int GetMode() const { return mode_; }

 protected:
  // Finds the panel by name, else loads its file, and binds the three buttons.
  void Build(const std::string& name, const std::string& file);
  // Shows the entries from the scroll offset on.
  virtual void Refresh() = 0;
  // Moves the scroll offset, clamped to 0..max(count - visible, 0); refreshes on a change.
  void ScrollBy(int step, int visible);
  void AddEntry(const std::string& entry) { entries_.push_back(entry); }
  void SetScrollOffset(int offset) { scroll_ = offset; }
  void RequestClose() { closeRequested_ = true; }
  void BindRelease(ui::UIWidget* widget, int index);
  // The widget's handler taken out: the panel's widgets outlive the panel.
  static void Unbind(ui::UIWidget* widget, int event);

 private:
  EditorBrush* owner_;
  ui::WidgetRef root_;
  int mode_;
  std::string title_;
  int scroll_ = 0;
  bool selectionPending_ = false;
  bool closeRequested_ = false;
  bool savedUIActive_;
  std::vector<std::string> entries_;
};

// A grid of sprite thumbnails with captions ("editor_panel", 36 "Entry%i"/"Text%i" pairs),
// scrolled a row of 6 at a time; a selection hands over the sprite's name.
class SpriteSetPanel : public EditorPanel {
 public:
  static constexpr int kEntries = 36;
  static constexpr int kRow = 6;

  SpriteSetPanel(EditorBrush* owner, const std::string& title);
  ~SpriteSetPanel() override;

  void Scroll(int direction) override { ScrollBy(direction * kRow, kEntries); }

  // The name of every set in the sprite registry, in registry order.
  void AddSpriteSets(bool clear);
  // The "Name" of each entry of the script's table "Sprites" whose sprite set is known and
  // loads; a script that does not run logs an ERROR and leaves the list.
  void LoadFromScript(const std::string& file, bool clear);
  // The full paths of the files matching the pattern.
  void AddFiles(const std::string& pattern, bool clear);
  void AddNames(const std::vector<std::string>& names, bool clear);

 protected:
  void Refresh() override;

 private:
  struct Entry {
    ui::WidgetRef image;
    ui::WidgetRef caption;
  };
  Entry entryWidgets_[kEntries];
  Vec2 entrySize_;
};

// A list of texts with a slider ("editor_selection", 19 "Entry%i" and "Slider"), scrolled one
// line at a time; a selection hands over the entry's text.
class SelectionPanel : public EditorPanel {
 public:
  static constexpr int kEntries = 19;

  SelectionPanel(EditorBrush* owner, const std::string& title);
  ~SelectionPanel() override;

  void Scroll(int direction) override { ScrollBy(direction, kEntries); }
  // Replaces the list.
  void SetList(const std::vector<std::string>& entries);
  // Appends the files matching the pattern, as full paths or only as titles.
  enum class FileNames { kPaths, kTitles };
  void AddFiles(const std::string& pattern, FileNames names);

 protected:
  void Refresh() override;

 private:
  void OnSlider();

  ui::WidgetRef entryWidgets_[kEntries];
  ui::WidgetRef slider_;
};

}  // namespace editor
