/*
 * Shows a list of names in a reusable UI panel and passes the one clicked to the owner brush. The
 * base class keeps the list and the scroll offset, while each kind of panel fills a fixed number
 * of widgets from that offset in Refresh and binds them to their entries. A click runs Choose,
 * which tells the owner at once but only flags the selection; the next Update hides the panel, and
 * IsDone then lets the editor delete it. The widgets outlive the panel and their callbacks hold a
 * pointer to it, so the destructors must unbind them.
 */
#include "editor/editor_panel.h"

#include <algorithm>
#include <cmath>

#include "core/directory_list.h"
#include "core/log.h"
#include "core/vfs.h"
#include "editor/editor_brush.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace editor {

namespace {

// The sprite panel's log lines name the sprite-set filler, as its users search the log for it.
constexpr const char* kSpriteSetLogSource = ".\\editor_spriteset.cpp";
constexpr int kScriptFailureLine = 170;

ui::UIManager& UI() { return ui::UIManager::Instance(); }

}  // namespace

// The UI state is saved before Show turns the UI on; Hide and the destructor put it back.
EditorPanel::EditorPanel(EditorBrush* owner, const std::string& title)
    : owner_(owner), mode_(title.empty() ? 0 : 1), title_(title), savedUIActive_(UI().IsUIActive()) {}

EditorPanel::~EditorPanel() {
  UI().SetUIActive(savedUIActive_);
  ui::UIWidget* root = root_.Get();
  if (!root) return;
  root->SetVisible(false);
  // The panel stays loaded for the next one, which binds its buttons anew.
  for (const char* button : {"ArrowUp", "ArrowDown", "Exit"}) Unbind(root->FindWidget(button), ui::UIWidget::kEventLmbRelease);
}

void EditorPanel::Unbind(ui::UIWidget* widget, int event) {
  if (widget) widget->SetEventCallback(event, nullptr);
}

void EditorPanel::Build(const std::string& name, const std::string& file) {
  ui::UIWidget* root = UI().FindPanel(name);
  if (!root) root = UI().LoadPanel(file);
  // Stored even when loading failed: the panel then counts as not visible, so IsDone is true and
  // the editor drops it in its next Update.
  root_ = root;
  if (!root) return;
  const auto bind = [root](const char* widget, ui::UIWidget::EventCallback callback) {
    if (ui::UIWidget* button = root->FindWidget(widget)) {
      button->SetEventCallback(ui::UIWidget::kEventLmbRelease, std::move(callback));
    }
  };
  bind("ArrowUp", [this](int, ui::UIWidget*) { Scroll(-1); });
  bind("ArrowDown", [this](int, ui::UIWidget*) { Scroll(1); });
  bind("Exit", [this](int, ui::UIWidget*) {
    Hide();
    if (owner_) owner_->SetFinished();
  });
}

void EditorPanel::Show(int mode) {
  mode_ = mode;
  UI().SetUIActive(true);
  ui::UIWidget* root = root_.Get();
  if (!root) return;
  root->SetVisible(true);
  UI().BringToFront(root);
}

void EditorPanel::Update(float /*dt*/) {
  // The work waits for the Update after the click, when the widget callback that ran Choose has
  // returned, as the editor may delete the panel as soon as IsDone turns true.
  if (!selectionPending_) return;
  selectionPending_ = false;
  Hide();
  if (!closeRequested_) closeRequested_ = ClosesOnSelect();
}

void EditorPanel::Hide() {
  UI().SetUIActive(savedUIActive_);
  if (ui::UIWidget* root = root_.Get()) root->SetVisible(false);
}

bool EditorPanel::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
  // The owner may end itself here; the panel stays until the editor's next Update.
  if (owner_) owner_->SetSelection(entries_[index]);
  selectionPending_ = true;
  return true;
}

bool EditorPanel::IsVisible() const {
  ui::UIWidget* root = root_.Get();
  return root && root->IsVisible();
}

// Being hidden is enough to count as done, so Hide alone leads to the panel's deletion by the
// editor.
bool EditorPanel::IsDone() const { return closeRequested_ || !IsVisible(); }

void EditorPanel::ScrollBy(int step, int visible) {
  // With 25 entries and 10 visible the last offset is 15, so a step of 3 from 14 stops at 15. A
  // list that fits gives 0, and nothing scrolls.
  const int last = std::max(static_cast<int>(entries_.size()) - visible, 0);
  const int offset = std::clamp(scroll_ + step, 0, last);
  if (offset == scroll_) return;
  scroll_ = offset;
  Refresh();
}

void EditorPanel::BindRelease(ui::UIWidget* widget, int index) {
  // The index is fixed at binding, so Refresh has to bind again after each scroll; Choose refuses
  // one that the list no longer holds.
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, index](int, ui::UIWidget*) { Choose(index); });
}

// ---- sprite panel ----------------------------------------------------------------------------

SpriteSetPanel::SpriteSetPanel(EditorBrush* owner, const std::string& title) : EditorPanel(owner, title) {
  Build("editor_panel", "framework/editor_panel.ui");
  ui::UIWidget* root = GetWidget();
  if (!root) return;
  for (int i = 0; i < kEntries; ++i) {
    entryWidgets_[i].image = root->FindWidgetF("Entry%i", i + 1);
    entryWidgets_[i].caption = root->FindWidgetF("Text%i", i + 1);
    if (ui::UIWidget* image = entryWidgets_[i].image.Get()) entrySize_ = image->GetSize();
  }
  Refresh();
}

SpriteSetPanel::~SpriteSetPanel() {
  // The base destructor unbinds only its own three buttons, so the entry callbacks, which also
  // hold this panel, are released here.
  for (Entry& entry : entryWidgets_) Unbind(entry.image.Get(), ui::UIWidget::kEventLmbRelease);
}

void SpriteSetPanel::Refresh() {
  const int count = static_cast<int>(GetEntries().size());
  for (int i = 0; i < kEntries; ++i) {
    ui::UIWidget* image = entryWidgets_[i].image.Get();
    ui::UIWidget* caption = entryWidgets_[i].caption.Get();
    if (!caption) caption = image;
    const int index = GetScrollOffset() + i;
    if (index >= count) {
      if (image) {
        image->LoadStateImage(0, " ");
        // Without this, a slot left empty would keep the callback of the entry it showed before.
        image->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
      }
      if (caption) caption->SetText("");
      continue;
    }
    const std::string& name = GetEntries()[index];
    if (caption) caption->SetText(name);
    if (!image) continue;
    image->LoadStateImage(0, name);
    BindRelease(image, index);
    const ui::SpriteInstance* sprite = ui::SpriteSet::Instance().Has(name);
    const Vec2 frame = sprite ? sprite->GetFrameSize() : Vec2();
    if (frame.y <= 0.0f || g_screen.height == 0) continue;
    // Width to height in pixels: a frame of 0.2 by 0.1 on a 1600 by 800 screen gives 320 / 80 = 4,
    // so the image keeps the slot's full width and a quarter of its height. A ratio of 0.5 keeps
    // the height and halves the width.
    const float ratio = frame.x * static_cast<float>(g_screen.width) / (frame.y * static_cast<float>(g_screen.height));
    image->SetSize(ratio > 1.0f ? Vec2(entrySize_.x, entrySize_.y / ratio) : Vec2(ratio * entrySize_.x, entrySize_.y));
  }
}

void SpriteSetPanel::AddSpriteSets(bool clear) {
  if (clear) Clear();
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  for (int index = 0; index < static_cast<int>(sprites.Count()); ++index) {
    if (const ui::SpriteInstance* sprite = sprites.GetByIndex(index)) AddEntry(sprite->GetName());
  }
  Refresh();
}

void SpriteSetPanel::LoadFromScript(const std::string& file, bool clear) {
  if (clear) Clear();
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    Log::Instance().SetContext(MSG_ERROR, kSpriteSetLogSource, kScriptFailureLine)
        << "Unable to load Script from " << file << "!";
    Log::Instance().EndEntry();
    if (state) script::DestroyState(state);
    // The list may have been cleared above, so the widgets are redrawn on failure too.
    Refresh();
    return;
  }
  const script::LuaObject sprites = script::GetGlobal(state, "Sprites");
  const int count = sprites.IsTable() ? sprites.GetCount() : 0;
  ui::SpriteSet& registry = ui::SpriteSet::Instance();
  // Lua tables count from 1. A name that the sprite set lacks, or whose texture gives no image, is
  // left out.
  for (int index = 1; index <= count; ++index) {
    const std::string name = script::GetString(sprites.RawGetAt(index), "Name", "");
    ui::SpriteInstance* sprite = registry.Has(name);
    if (!sprite || sprite->HasFlag(ui::SpriteInstance::kFailed)) continue;
    sprite->LoadTexture();
    if (sprite->GetImage()) AddEntry(name);
  }
  script::DestroyState(state);
  Refresh();
}

void SpriteSetPanel::AddFiles(const std::string& pattern, bool clear) {
  if (clear) Clear();
  util::DirectoryList list;
  list.Scan(pattern);
  for (int index = 0; index < list.GetCount(); ++index) AddEntry(list.GetPath(index));
  Refresh();
}

void SpriteSetPanel::AddNames(const std::vector<std::string>& names, bool clear) {
  if (clear) Clear();
  for (const std::string& name : names) AddEntry(name);
  Refresh();
}

// ---- selection panel -------------------------------------------------------------------------

SelectionPanel::SelectionPanel(EditorBrush* owner, const std::string& title) : EditorPanel(owner, title) {
  Build("editor_selection", "framework/editor_selection.ui");
  ui::UIWidget* root = GetWidget();
  if (!root) return;
  root->SetText(title);
  for (int i = 0; i < kEntries; ++i) entryWidgets_[i] = root->FindWidgetF("Entry%i", i + 1);
  ui::UIWidget* slider = root->FindWidget("Slider");
  slider_ = slider;
  if (slider) slider->SetEventCallback(ui::UIWidget::kEventSliderChange, [this](int, ui::UIWidget*) { OnSlider(); });
  Refresh();
}

SelectionPanel::~SelectionPanel() {
  for (ui::WidgetRef& entry : entryWidgets_) Unbind(entry.Get(), ui::UIWidget::kEventLmbRelease);
  Unbind(slider_.Get(), ui::UIWidget::kEventSliderChange);
}

void SelectionPanel::Refresh() {
  const int count = static_cast<int>(GetEntries().size());
  for (int i = 0; i < kEntries; ++i) {
    ui::UIWidget* entry = entryWidgets_[i].Get();
    if (!entry) continue;
    const int index = GetScrollOffset() + i;
    if (index < count) {
      entry->SetText(GetEntries()[index]);
      BindRelease(entry, index);
      continue;
    }
    entry->SetText("");
    // An empty row works like the Exit button: it hides the panel and finishes the owner without a
    // selection.
    entry->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) {
      Hide();
      if (GetOwner()) GetOwner()->SetFinished();
    });
  }
}

void SelectionPanel::OnSlider() {
  const auto* slider = dynamic_cast<const ui::UISliderBase*>(slider_.Get());
  if (!slider) return;
  const int last = std::max(static_cast<int>(GetEntries().size()) - kEntries, 0);
  // With 20 entries beyond the visible rows, a slider value of 0.52 gives 10.4 and so offset 10;
  // the last offset needs a full 1.
  const int offset = static_cast<int>(std::trunc(static_cast<float>(last) * slider->GetValue()));
  if (offset == GetScrollOffset()) return;
  SetScrollOffset(offset);
  Refresh();
}

void SelectionPanel::SetList(const std::vector<std::string>& entries) {
  Clear();
  for (const std::string& entry : entries) AddEntry(entry);
  Refresh();
}

// Adds to the present list without clearing it. The text listed here is also what the owner
// receives on a click, so the choice between titles and paths decides what the brush has to work
// with.
void SelectionPanel::AddFiles(const std::string& pattern, FileNames names) {
  util::DirectoryList list;
  list.Scan(pattern);
  for (int index = 0; index < list.GetCount(); ++index) {
    AddEntry(names == FileNames::kTitles ? list.GetTitle(index) : list.GetPath(index));
  }
  Refresh();
}

}  // namespace editor
