/*
 * Keeps the top-level panels in one list: drawing walks it forwards, while input walks it
 * backwards, so that what is drawn last answers first. LoadPanel runs a script file, builds a
 * widget tree through the kind table and lists it. A mouse event goes to the capturing widget if
 * there is one; otherwise some events try the pop-out widget or the focused text before the
 * panels. OnMove settles which tip is wanted and the next Update places it. Handlers may delete
 * panels in the middle of a walk, so such loops go by index, read weak references and check again
 * before using a panel after a call.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/profile_run.h"
#include "core/string_utils.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "ui/cursor_requests.h"
#include "ui/fonts/font_manager.h"
#include "ui/widgets/pop_out_list.h"
#include "ui/sprite_set.h"
#include "ui/ui_host.h"
#include "ui/text/ui_localization.h"
#include "ui/ui_sprite.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_version_replacer.h"
#include "ui/ui_widget.h"
#include "ui/ui_widget_kinds.h"

namespace ui {

namespace {

constexpr const char* kTipsPanelName = "_TipsPanel";
constexpr const char* kCursorImage = "Cursor";
// Where the drag start is printed while a widget is dragged.
const Vec2 kDragReadoutPosition(0.2f, 0.2f);

// Virtual-key codes whose release fires a navigation event on the focused text's widget.
constexpr int kKeyTab = 9;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Pointers above 10 share the last list; -1 for a negative pointer.
int PointerSlot(int pointer) {
  // With kPointerCount at 11 the last slot is 10: pointer 3 gives 3, while 10 and 14 both give 10
  // and so share, and clear, one pressed list. Applying it to its own result changes nothing,
  // which lets AddPressed hand an already clamped slot to IsPressed.
  return pointer < 0 ? -1 : std::min(pointer, UIManager::kPointerCount - 1);
}

// Compares hashes rather than characters, so two names whose hashes coincide count as the same
// panel.
bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

// "dir/name.ext" → "dir", "name", "ext" (each may be empty).
struct FileParts {
  std::string folder;
  std::string base;
  std::string extension;
};

// The dot is looked for only in the part after the last slash, so a dot in a folder name is not
// taken for an extension. "ui/menu.v2.ui" gives "ui", "menu.v2" and "ui"; "data.1/menu" gives
// "data.1", "menu" and an empty extension.
FileParts SplitPath(const std::string& file) {
  FileParts parts;
  const size_t slash = file.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  if (slash != std::string::npos) parts.folder = file.substr(0, slash);
  const size_t dot = name.rfind('.');
  parts.base = dot == std::string::npos ? name : name.substr(0, dot);
  if (dot != std::string::npos) parts.extension = name.substr(dot + 1);
  return parts;
}

// "ui/menu.ui" with the suffix "hd" gives "ui/menu_hd.ui", and a bare "menu" gives "menu_hd". The
// folder is joined with a forward slash even when the given path used a backslash.
std::string VariantFile(const FileParts& parts, const std::string& suffix) {
  // A bare name stays relative: "/name_x.ext" would leave the game folder.
  std::string candidate = parts.folder.empty() ? "" : parts.folder + "/";
  candidate += parts.base + "_" + suffix;
  if (!parts.extension.empty()) candidate += "." + parts.extension;
  return candidate;
}

// The screen area the panels align to.
void GetScreenArea(Vec2* min, Vec2* max) {
  *min = Vec2(0.0f, 0.0f);
  *max = Vec2(1.0f, 1.0f);
  // Without a current host the unit square set above stands.
  if (UIHost* host = UIHost::Current()) host->GetViewport(min, max);
}

bool UsesVersionReplacer() {
  UIHost* host = UIHost::Current();
  return host && host->UsesVersionReplacer();
}

}  // namespace

// The static is built on the first call and destroyed at exit, after which Exists() answers false.
UIManager& UIManager::Instance() {
  static UIManager manager(Role::kProcess);
  return manager;
}

std::unique_ptr<UIManager> UIManager::CreatePrivate() {
  UIManager& process = Instance();
  std::unique_ptr<UIManager> manager(new UIManager(Role::kPrivate));
  // The constructor has already registered the UI library's own kinds; copying the whole table
  // over them also brings in kinds registered from elsewhere and carries over removals. It is a
  // snapshot: a kind registered with the process's manager later does not reach this one.
  for (int kind = 0; kind < kWidgetKindCount; ++kind) manager->creators_[kind] = process.creators_[kind];
  manager->SetInputEnabled(false);
  return manager;
}

// The localisation table is built first so that it outlives the widgets the manager's panels
// hold: a dying widget leaves it.
UIManager::UIManager(Role role) : role_(role) {
  // Panels hold sprite instances and localised texts: both sets must outlive the manager, which
  // removes its panels as it goes, so they are made first and thus destroyed after it.
  UILocalization::Instance();
  SpriteSet::Instance();
  // The manager is passed as an argument because, for the process's manager, Instance() is still
  // initialising its static at this point; calling Instance() again from here would be undefined
  // behaviour.
  RegisterUIWidgetKinds(*this);
  if (role_ == Role::kPrivate) return;
  OverUIHost::Install(this);
  exists_ = true;
}

UIManager::~UIManager() {
  // The check keeps a dying private manager from uninstalling the process's manager.
  if (OverUIHost::Current() == this) OverUIHost::Install(nullptr);
  // Panels are deleted while all members are still alive, since widget destructors may call back
  // into the manager. exists_ drops only afterwards, so Exists() still answers true while they
  // run.
  RemoveAllPanels();
  if (role_ == Role::kProcess) exists_ = false;
}

// Panels go first, which already empties the weak references into their trees; the assignments
// below deal with widgets and texts that live elsewhere. tipWidget_ needs no line of its own
// because it lies in the tips panel's tree and dies with it. The cursor sprite, once loaded, is
// kept, and so are the subscribers of the notifiers.
void UIManager::Reset() {
  RemoveAllPanels();
  currentWidget_ = focusedWidget_ = popOutWidget_ = draggedWidget_ = captureWidget_ = nullptr;
  popOutList_ = nullptr;
  focusedText_ = nullptr;
  for (std::vector<WidgetRef>& list : pressed_) list.clear();
  tipName_.clear();
  tipCounter_ = math::Counter();
  registeredTexts_.clear();
  invalidPanels_.Clear();
  platformSuffixes_.clear();
  panelLoadCallback_ = nullptr;
  panelLoadUserData_ = nullptr;
  clickOnPress_ = true;
  uiActive_ = true;
  uiRenderActive_ = true;
  mouseOverRefresh_ = false;
  multiPointer_ = false;
  widgetCursors_ = false;
  cursorSpriteVisible_ = false;
  cursorSize_ = Vec2(0.02f, 0.02f);
  cursorOffset_ = mousePosition_ = dragStart_ = Vec2();
  defaultFont_ = "SmallFont";
  language_ = "English";
  imageFolder_.clear();
  camera_ = nullptr;
  ResetDrawnCounts();
  KeyboardListener::SetEnabled(true);
  MouseListener::SetEnabled(true);
}

// --- Widget factory ----------------------------------------------------------------------------

bool UIManager::RegisterWidgetKind(int kind, WidgetCreator creator) {
  if (kind < 0 || kind >= kWidgetKindCount || kind == UIWidget::kKindFlash ||
      kind == UIWidget::kKindPartSys) {
    return false;
  }
  creators_[kind] = creator;
  return true;
}

UIManager::WidgetCreator UIManager::GetWidgetCreator(int kind) const {
  return kind >= 0 && kind < kWidgetKindCount ? creators_[kind] : nullptr;
}

std::unique_ptr<UIWidget> UIManager::CreateWidget(UIWidget* parent, const std::string& type) {
  const std::string name = ToLower(type);
  for (int kind = 0; kind < kWidgetKindCount; ++kind) {
    // Only the requested type is lowered, so a kind can match only if GetKindName answers in lower
    // case. Kinds without a creator are passed over: "Flash" finds no creator, because
    // RegisterWidgetKind refuses that kind, and ends at the plain widget below.
    if (creators_[kind] && name == UIWidget::GetKindName(kind)) return creators_[kind](parent);
  }
  return std::make_unique<UIWidget>(parent);
}

std::unique_ptr<UIWidget> UIManager::CreateWidgetFromTable(const luaplus::LuaObject& table,
                                                           UIWidget* parent) {
  if (!table.IsTable()) return nullptr;
  std::unique_ptr<UIWidget> widget = CreateWidget(parent, script::GetString(table, "Type", "Widget"));
  if (!widget || !widget->Load(table)) return nullptr;
  return widget;
}

// --- Panel files -------------------------------------------------------------------------------

UIWidget* UIManager::LoadPanel(const std::string& file) {
  CallPanelLoadCallback();
  if (file.empty()) {
    LOG_ERROR("Unable to load empty UI file!");
    return nullptr;
  }
  // Checked before the platform variants, so a suffix added after a failure does not give the file
  // another try. The refusal is silent; the error was logged when the file first failed.
  if (invalidPanels_.HasEntry(file)) return nullptr;
  script::LuaState* state = script::CreateState(false);
  if (!state) {
    LOG_ERROR("Unable to load UI panel " << file << "!");
    return nullptr;
  }
  const FileParts parts = SplitPath(file);
  std::string variantFile;
  for (const std::string& suffix : platformSuffixes_) {
    const std::string candidate = VariantFile(parts, suffix);
    // A candidate that does not run leads on to the next suffix and at last to the plain file.
    // Once a candidate has run the choice is final: if it leaves no "Panel" table, the plain file
    // is not tried in its place.
    if (!script::DoFile(state, candidate)) continue;
    LOG_COMMENT("Loaded OS or platform-specific panel for " << file);
    variantFile = candidate;
    break;
  }
  const bool ran = !variantFile.empty() || script::DoFile(state, file);
  const script::LuaObject record = ran ? script::GetGlobal(state, "Panel") : script::LuaObject();
  UIWidget* panel = nullptr;
  // Only this branch puts the name in invalidPanels_. A script state that could not be created, or
  // a widget that refused its table, leaves the file open to another attempt.
  if (!record.IsTable()) {
    LOG_ERROR("Unable to load UI panel " << file << "!");
    invalidPanels_.Insert(file, std::make_unique<InvalidPanel>(InvalidPanel{file}));
  } else {
    const std::string name = script::GetString(record, "Name", "");
    if (SameName(name, kTipsPanelName)) {
      LoadTipsPanel(record, file);
    } else {
      // A plain file is looked up by the "Name" in its table, a variant by the base name of the
      // file asked for. With "ui/menu_hd.ui" loaded for "ui/menu.ui" the lookup name is "menu",
      // whatever the variant's table says, and LoadListedPanel renames the new panel to it so that
      // the next load finds it.
      panel = LoadListedPanel(record, variantFile.empty() ? name : parts.base, variantFile, file);
    }
  }
  script::DestroyState(state);
  return panel;
}

// The old tips panel is taken out of the member before it is deleted, so code run by its
// destruction finds no tips panel rather than a dying one. It goes before the new one is built: if
// the new table fails to load, there is no tips panel at all. The tips start hidden and are shown
// by PlaceTip.
void UIManager::LoadTipsPanel(const luaplus::LuaObject& record, const std::string& file) {
  UIWidget* previous = std::exchange(tipsPanel_, nullptr);
  delete previous;
  tipsPanel_ = CreateWidgetFromTable(record, nullptr).release();
  if (!tipsPanel_) return;
  tipsPanel_->SetSourceFile(file);
  LOG_LOAD("TIPS panel loaded from file " << file);
  for (UIWidget* tip : *tipsPanel_) tip->SetVisible(false);
}

UIWidget* UIManager::LoadListedPanel(const luaplus::LuaObject& record, const std::string& lookupName,
                                     const std::string& variantFile, const std::string& file) {
  // The name is known only after the script has run, so a repeated load still runs the file but
  // builds no second panel. The listed panel is returned as it is, without being renamed,
  // post-loaded or aligned again.
  if (UIWidget* loaded = FindPanel(lookupName)) return loaded;
  UIWidget* panel = AddPanel(CreateWidgetFromTable(record, nullptr));
  if (!panel) return nullptr;
  // Renamed before PostLoad, so that PostLoad and everything after it see the name under which
  // later lookups will search.
  if (!variantFile.empty()) panel->Rename(lookupName);
  panel->PostLoad();
  LOG_LOAD("UI panel " << panel->GetName() << " loaded from file " << file);
  panel->SetSourceFile(variantFile.empty() ? file : variantFile);
  // A widget is given, so the filter plays no part; this aligns the one new panel and fires the
  // aligned notifier.
  AlignPanels(panel, PanelFilter::kAll);
  if (UsesVersionReplacer()) UIVersionReplacer::Instance().Apply(panel);
  return panel;
}

void UIManager::SetPanelLoadCallback(PanelLoadCallback callback, void* userData) {
  panelLoadCallback_ = callback;
  panelLoadUserData_ = userData;
}

void UIManager::CallPanelLoadCallback() const {
  if (panelLoadCallback_) panelLoadCallback_(panelLoadUserData_);
}

// --- Panels ------------------------------------------------------------------------------------

UIWidget* UIManager::CreatePanel(const std::string& name) {
  return AddPanel(std::make_unique<UIWidget>(nullptr, name));
}

UIWidget* UIManager::AddPanel(std::unique_ptr<UIWidget> panel) {
  if (!panel) return nullptr;
  if (HasPanel(panel.get())) {
    LOG_ERROR("UI panel " << panel->GetName() << " was added again while listed");
    return panel.release();  // the list's ownership stands; deleting it here would leave it dangling
  }
  panels_.push_back(panel.release());
  return panels_.back();
}

bool UIManager::HasPanel(const UIWidget* panel) const {
  return std::find(panels_.begin(), panels_.end(), panel) != panels_.end();
}

// 0 is also the index of the first panel; use HasPanel to tell the two cases apart.
int UIManager::IndexOfPanel(const UIWidget* panel) const {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  return it == panels_.end() ? 0 : static_cast<int>(it - panels_.begin());
}

bool UIManager::RemovePanel(UIWidget* panel, PanelRemoval removal) {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it == panels_.end()) return false;
  // Taken out of the list before the delete, so that code run by the panel's destruction no longer
  // finds it there.
  panels_.erase(it);
  if (removal == PanelRemoval::kDelete) delete panel;
  return true;
}

void UIManager::RemoveAllPanels() {
  std::vector<WidgetRef> panels;
  // The list is emptied before the first delete: a destructor that calls back into the manager
  // sees no panels and cannot disturb this loop. The local copy holds weak references, so a panel
  // that dies along with an earlier one reads null, and deleting null does nothing.
  panels.swap(panels_);
  for (UIWidget* panel : panels) delete panel;
  UIWidget* tips = std::exchange(tipsPanel_, nullptr);
  delete tips;
}

std::vector<UIWidget*> UIManager::GetPanels() const { return LiveTargets(panels_); }

UIWidget* UIManager::FindPanel(const std::string& name) const {
  for (UIWidget* panel : panels_) {
    if (panel && SameName(panel->GetName(), name)) return panel;
  }
  return nullptr;
}

UIWidget* UIManager::FindWidget(const std::string& name) const {
  for (UIWidget* panel : panels_) {
    if (UIWidget* found = panel ? panel->FindWidget(name) : nullptr) return found;
  }
  return nullptr;
}

UIWidget* UIManager::GetTopPanel(PanelFilter filter, int* index) const {
  // The test compares i before lowering it: with 3 panels the body sees 2, 1 and 0, and with none
  // it is not entered, so the unsigned index is never used after wrapping. The other backward
  // loops use the same form.
  for (size_t i = panels_.size(); i-- > 0;) {
    if (!panels_[i] || (filter == PanelFilter::kVisibleOnly && !panels_[i]->IsVisible())) continue;
    if (index) *index = static_cast<int>(i);
    return panels_[i];
  }
  return nullptr;
}

void UIManager::BringToFront(UIWidget* panel) {
  // Released rather than deleted, because the same pointer is appended again below. An unlisted
  // panel is not added by this call.
  if (!RemovePanel(panel, PanelRemoval::kRelease)) return;
  panels_.push_back(panel);
}

void UIManager::MovePanelBefore(UIWidget* panel, UIWidget* other) {
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  if (it == panels_.end() || panel == other) return;
  if (it + 1 != panels_.end() && *(it + 1) == other) return;
  // The erase invalidates iterators and shifts positions, so other is searched for afterwards. In
  // A B C D, moving A before C first leaves B C D and then gives B A C D. If other is not listed,
  // the search answers the end and the result is B C D A.
  panels_.erase(it);
  panels_.insert(std::find(panels_.begin(), panels_.end(), other), panel);
}

void UIManager::AlignPanels(UIWidget* widget, PanelFilter filter) {
  Vec2 min, max;
  GetScreenArea(&min, &max);
  if (widget) {
    // The area becomes the overlap of the viewport and the parent's rectangle. With a viewport
    // from 0 to 1 and a parent at x 0.7 that is 0.5 wide, the parent ends at 1.2 and the widget is
    // aligned between 0.7 and 1.0.
    if (const UIWidget* parent = widget->GetParent()) {
      const Vec2 parentMax = parent->GetAbsolutePos() + parent->GetSize();
      min = Vec2(std::max(min.x, parent->GetAbsolutePos().x), std::max(min.y, parent->GetAbsolutePos().y));
      max = Vec2(std::min(max.x, parentMax.x), std::min(max.y, parentMax.y));
    }
    widget->Align(min, max);
  } else {
    for (UIWidget* panel : panels_) {
      if (panel && (filter == PanelFilter::kAll || panel->IsVisible())) panel->Align(min, max);
    }
  }
  alignedNotifier_.Notify(this);
}

// --- Queries -----------------------------------------------------------------------------------

UIWidget* UIManager::FindWidgetAt(Vec2 position, bool interactiveOnly, const UIWidget* exclude) {
  if (!uiActive_) return nullptr;
  // A capturing widget answers even for a point outside it, through the fallback to itself. When
  // it is the excluded widget, the search goes on through the panels as if nothing were captured.
  // exclude is compared with the capturing widget and the top-level panels only; it is not passed
  // down into their trees.
  if (UIWidget* capture = captureWidget_; capture && capture != exclude) {
    UIWidget* found = capture->FindWidgetAt(position, interactiveOnly);
    return found ? found : capture;
  }
  for (size_t i = panels_.size(); i-- > 0;) {
    UIWidget* panel = panels_[i];
    if (!panel || panel == exclude || !panel->IsEnabledInTree()) continue;
    if (UIWidget* found = panel->FindWidgetAt(position, interactiveOnly)) return found;
  }
  return nullptr;
}

bool UIManager::IsOverUI(const Vec2& position) {
  if (!uiActive_) return false;
  if (captureWidget_) return true;
  return std::any_of(panels_.rbegin(), panels_.rend(), [&](UIWidget* panel) {
    return panel && panel->IsEnabledInTree() && panel->IsOverInteractive(position);
  });
}

bool UIManager::IsOverUIImage(Vec2 position) {
  if (!uiActive_) return false;
  if (captureWidget_) return true;
  return std::any_of(panels_.rbegin(), panels_.rend(), [&](UIWidget* panel) {
    return panel && panel->IsEnabledInTree() && panel->IsOverImage(position);
  });
}

// --- Focus and input control -------------------------------------------------------------------

UIWidget* UIManager::GetFocusedTextWidget() const {
  if (!uiActive_ || !focusedText_) return nullptr;
  auto* owner = dynamic_cast<UIWidget*>(focusedText_->GetOwner());
  if (!owner || !owner->IsVisibleInTree() || owner->IsAnimating()) return nullptr;
  return owner;
}

void UIManager::SetTextFocus(UIWidget* widget) {
  draggedWidget_ = nullptr;
  if (!widget || !widget->GetTextBox().IsEditable()) {
    currentWidget_ = nullptr;
    focusedText_ = nullptr;
    return;
  }
  currentWidget_ = widget;
  focusedText_ = &widget->GetTextBox();
  focusedText_->SelectAll();
}

void UIManager::SetPopOutWidget(UIWidget* widget, PopOutList* list) {
  popOutWidget_ = widget;
  // A list is not stored without its widget, because popOutList_ is a plain pointer and the
  // widget's weak reference is what tells whether it may be read.
  popOutList_ = widget ? list : nullptr;
}

void UIManager::ReleaseCapture(UIWidget* widget) {
  if (widget) {
    if (captureWidget_ == widget) captureWidget_ = nullptr;
    return;
  }
  if (!captureWidget_ || releasingCapture_) return;
  // captureWidget_ stays set while the button-up handler runs, so the flag is what stops a nested
  // release with null from sending the event again. A nested release that names the widget still
  // works, since that branch returns earlier. The assignment after the call also drops any capture
  // the handler set.
  releasingCapture_ = true;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  captureWidget_->OnButtonUp(pointer ? pointer->position : Vec2(), 0);
  captureWidget_ = nullptr;
  releasingCapture_ = false;
}

void UIManager::SetInputEnabled(bool on) {
  // Released while the listeners are still on, so the capturing widget gets its button up instead
  // of waiting for one that the disabled mouse would not deliver.
  if (!on) ReleaseCapture(nullptr);
  KeyboardListener::SetEnabled(on);
  MouseListener::SetEnabled(on);
}

void UIManager::AddPressed(int pointer, UIWidget* widget) {
  const int slot = PointerSlot(pointer);
  if (slot < 0 || !widget || IsPressed(slot, widget)) return;
  // Dead references are dropped before each insertion, so the list does not keep growing with
  // widgets that were destroyed while pressed.
  EraseDead(pressed_[slot]);
  pressed_[slot].push_back(widget);
}

bool UIManager::IsPressed(int pointer, const UIWidget* widget) const {
  const int slot = PointerSlot(pointer);
  // A dead entry reads null: never a match.
  if (slot < 0 || !widget) return false;
  const std::vector<WidgetRef>& list = pressed_[slot];
  return std::find(list.begin(), list.end(), widget) != list.end();
}

void UIManager::ClearPressed(int pointer) {
  const int slot = PointerSlot(pointer);
  if (slot >= 0) pressed_[slot].clear();
}

void UIManager::RegisterText(UITextBox* text) {
  if (!text || std::find(registeredTexts_.begin(), registeredTexts_.end(), text) != registeredTexts_.end()) return;
  EraseDead(registeredTexts_);
  registeredTexts_.push_back(text);
}

void UIManager::UnregisterText(UITextBox* text) {
  if (!text) return;
  registeredTexts_.erase(std::remove(registeredTexts_.begin(), registeredTexts_.end(), text), registeredTexts_.end());
}

std::vector<UITextBox*> UIManager::GetRegisteredTexts() const { return LiveTargets(registeredTexts_); }

// --- Refreshes ---------------------------------------------------------------------------------

void UIManager::RefreshTexts() {
  for (UIWidget* panel : panels_) {
    if (panel) panel->RefreshText();
  }
  for (UITextBox* text : registeredTexts_) {
    if (text) text->Refresh();
  }
  if (tipsPanel_) tipsPanel_->RefreshText();
}

void UIManager::ApplyFonts() {
  for (UIWidget* panel : panels_) {
    if (panel) panel->ApplyFont();
  }
  // Refresh resolves the text's font name again.
  for (UITextBox* text : registeredTexts_) {
    if (text) text->Refresh();
  }
  if (tipsPanel_) tipsPanel_->ApplyFont();
}

void UIManager::ApplyLanguage() {
  // An empty language skips only the fonts and text scales; images are still reloaded and
  // localised sprites still released.
  if (!language_.empty()) UILocalization::Instance().ApplyLanguage(language_);
  for (size_t i = panels_.size(); i-- > 0;) {
    if (panels_[i]) panels_[i]->LoadImages();
  }
  if (tipsPanel_) tipsPanel_->LoadImages();
  SpriteSet& sprites = SpriteSet::Instance();
  for (int i = 0; i < static_cast<int>(sprites.Count()); ++i) sprites.ReleaseLocalised(sprites.GetByIndex(i));
}

// Works in two steps because one file may be used by several panels: the whole catalogue is
// gathered before anything is unloaded. A file with 2 hidden users and 1 visible one stays loaded;
// with 2 hidden and none visible it is unloaded.
void UIManager::BuildAssetCatalog() {
  UIWidget::AssetCatalog catalogue;
  for (const UIWidget* panel : panels_) {
    if (panel) panel->CollectAssets(catalogue, !panel->IsVisible());
  }
  for (const auto& [hash, record] : catalogue) {
    if (record->hidden > 0 && record->visible == 0) res::ResMan::Instance().UnloadResource(record->name);
  }
}

// --- Per frame ---------------------------------------------------------------------------------

void UIManager::Update(float dt) {
  util::ProfileScope profile("UI");
  EraseDead(panels_);
  UpdateFocusedWidget();
  // Null when widget cursors are off, the mouse listener is disabled or there is no request
  // object; then neither the search nor the request below takes place.
  CursorRequests* cursors =
      widgetCursors_ && MouseListener::IsEnabled() ? CursorRequests::Current() : nullptr;
  UIWidget* cursorWidget = nullptr;
  for (size_t i = panels_.size(); i-- > 0;) {
    // An update may remove panels (a handler runs when a mover ends).
    UIWidget* panel = i < panels_.size() ? panels_[i].Get() : nullptr;
    if (!panel) continue;
    panel->Update(dt);
    // The update may have deleted this very panel, so HasPanel compares the bare pointer with the
    // list before it is used again. The first answer is kept, which gives the cursor to the
    // topmost panel that has one.
    if (cursors && !cursorWidget && HasPanel(panel)) cursorWidget = panel->FindCursorWidget();
  }
  if (cursors) cursors->RequestCursorByName(cursorWidget ? cursorWidget->GetCursor() : "", false, false);
  UpdateTip(dt);
  if (draggedWidget_) {
    FontManager::Instance().Print(kDragReadoutPosition, "%.2f, %.2f", dragStart_.x, dragStart_.y);
  }
  if (mouseOverRefresh_) {
    bool blocked = false;
    for (size_t i = panels_.size(); i-- > 0;) {
      // The call stands to the left of the "or" on purpose: with the operands swapped, the first
      // blocking panel would short-circuit the expression and the panels below it would keep stale
      // mouse-over states.
      if (panels_[i]) blocked = panels_[i]->RefreshMouseOver(blocked) || blocked;
    }
    // Cleared after the pass, so a refresh requested during the pass counts as done by it.
    mouseOverRefresh_ = false;
  }
}

// Drops a target that is no longer enabled and looks for a new one from the topmost panel down,
// stopping at the first that has one. When none has, the focus stays null and the search is
// repeated on the next update.
void UIManager::UpdateFocusedWidget() {
  if (focusedWidget_ && !focusedWidget_->IsEnabledInTree()) focusedWidget_ = nullptr;
  for (size_t i = panels_.size(); !focusedWidget_ && i-- > 0;) {
    if (panels_[i]) focusedWidget_ = panels_[i]->FindFirstNavigable();
  }
}

void UIManager::Render() {
  if (!uiActive_ || !uiRenderActive_) return;
  // Comes after the early return, so a frame that draws nothing leaves the counts of the last
  // drawn frame in place.
  ResetDrawnCounts();
  util::ProfileScope profile("UI_Render");
  for (UIWidget* panel : panels_) {
    if (!panel || !panel->IsVisible()) continue;
    panel->Render(false);
    panel->RenderOverlay();
    ++drawnPanels_;
  }
  // Drawn after the listed panels, so tips cover them, and left out of drawnPanels_.
  if (tipsPanel_) {
    tipsPanel_->Render(false);
    tipsPanel_->RenderOverlay();
  }
  if (draggedWidget_) draggedWidget_->Render(true);
  if (cursorSpriteVisible_ && cursorSprite_) {
    cursorSprite_->SetTransform(mousePosition_ + cursorOffset_, cursorSize_, 0.0f, 0xFFFFFFFFu);
    cursorSprite_->Render();
  }
}

void UIManager::SetCursorSpriteVisible(bool on) {
  cursorSpriteVisible_ = on;
  // The sprite is made once and kept while hidden, so showing it again does not load the image a
  // second time.
  if (!on || cursorSprite_) return;
  cursorSprite_ = std::make_unique<UISprite>();
  cursorSprite_->Load(kCursorImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void UIManager::SetCursorSprite(Vec2 size, Vec2 offset) {
  cursorSize_ = size;
  cursorOffset_ = offset;
}

// --- Tips --------------------------------------------------------------------------------------

void UIManager::UpdateTipAfterMove(UIWidget* previousTip) {
  if (tipsPanel_ && !tipName_.empty()) tipWidget_ = tipsPanel_->FindWidget(tipName_);
  if (tipWidget_ && tipWidget_ == previousTip) {
    tipWidget_->SetVisible(true);
  } else if (tipWidget_) {
    // Duration and remaining 0: the tip shows on the next update.
    tipCounter_ = math::Counter(0.0f, 0.0f);
    LOG_COMMENT("TIP: new tip set. Name = " << tipWidget_->GetName());
    LOG_COMMENT("TIP: m_CurTipID = " << tipName_);
    LOG_COMMENT("TIP: tips panel children count = " << tipsPanel_->Count());
    LOG_COMMENT("TIP: tips panel name = " << tipsPanel_->GetName());
  }
  if (previousTip && previousTip != tipWidget_) previousTip->SetVisible(false);
}

void UIManager::UpdateTip(float dt) {
  if (tipWidget_) {
    tipCounter_.Update(dt);
    // Placed again on each update in which the counter reads done, so a visible tip keeps up with
    // the pointer and with changes of its text.
    if (tipCounter_.IsDone()) PlaceTip();
  }
  if (tipsPanel_) tipsPanel_->Update(dt);
}

void UIManager::PlaceTip() {
  tipWidget_->SetVisible(true);
  // Fitted before the size is read, because the edge tests below need the size the tip will be
  // shown at.
  tipWidget_->FitText(true);
  const Vec2 size = tipWidget_->GetSize();
  // Positions are fractions of the screen: 32 pixels on a width of 1280 are 0.025. With the
  // pointer at x 0.9 and a tip 0.2 wide, 0.925 + 0.2 passes 1, so the tip moves to 0.9 - 0.2 -
  // 0.025 = 0.675. A tip 0.6 wide at pointer 0.5 would land at -0.125 and is held at 0.
  const Vec2 offset(kTipOffsetPixels * g_screen.inverseWidth, kTipOffsetPixels * g_screen.inverseHeight);
  Vec2 position = mousePosition_ + offset;
  // Near the right or bottom edge the tip goes to the other side of the pointer.
  if (position.x + size.x > 1.0f) position.x = mousePosition_.x - size.x - offset.x;
  if (position.y + size.y > 1.0f) position.y = mousePosition_.y - size.y - offset.y;
  tipWidget_->SetPos(Vec2(std::max(position.x, 0.0f), std::max(position.y, 0.0f)));
}

void UIManager::HideTip() {
  if (!tipWidget_) return;
  tipWidget_->SetVisible(false);
  // With the reference gone UpdateTip no longer places the tip; it takes a later move to choose
  // one again.
  tipWidget_ = nullptr;
}

// --- Mouse -------------------------------------------------------------------------------------

template <typename Offer>
bool UIManager::OfferPanels(Offer offer) {
  // Walks by index because a handler that changes the list would invalidate iterators. The panels
  // below the one that takes the event are not asked.
  for (size_t i = panels_.size(); i-- > 0;) {
    // A handler may have removed panels.
    UIWidget* panel = i < panels_.size() ? panels_[i].Get() : nullptr;
    if (panel && offer(panel)) return true;
  }
  return false;
}

template <typename Visit>
void UIManager::VisitUnblockedPanels(Vec2 position, Visit visit) {
  for (size_t i = panels_.size(); i-- > 0;) {
    UIWidget* panel = i < panels_.size() ? panels_[i].Get() : nullptr;
    if (!panel || !panel->IsVisible()) continue;
    // The visitor may delete the panel, so its pointer is looked up in the list again before the
    // blocking test reads it.
    visit(panel);
    // What its children answer does not matter: a blocking panel under the pointer shields
    // the panels below.
    if (HasPanel(panel) && panel->GetBlockAll() && panel->HitTest(position)) return;
  }
}

template <typename Offer>
bool UIManager::OfferPopOut(Vec2 position, Offer offer) {
  // False both when the point misses the pop-out widget and when the widget declines, so the
  // caller goes on to its next target in either case.
  return popOutWidget_ && popOutWidget_->HitTest(position) && offer(popOutWidget_);
}

// focusedText_ can be read after the first test because GetFocusedTextWidget answers non-null only
// when there is a focused text.
bool UIManager::IsOnFocusedText(Vec2 position) const {
  // Only a field on screen: a hidden field keeps the focus but must not swallow presses.
  return GetFocusedTextWidget() && focusedText_->HitTest(position);
}

void UIManager::OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  // Done before any routing, so the pressed list holds only widgets reached by this press, whoever
  // ends up taking it.
  ClearPressed(0);
  if (captureWidget_) {
    captureWidget_->OnButtonDown(position, button.button);
    return;
  }
  if (popOutWidget_) {
    // A press on the pop-out widget ends here even if the widget does nothing with it, so the
    // panels beneath it do not react.
    if (popOutWidget_->HitTest(position)) {
      popOutWidget_->OnButtonDown(position, button.button);
      return;
    }
    if (popOutList_ && popOutList_->IsListOpen()) {
      // The pointer is copied because SetPopOutWidget clears the member. The pop-out is forgotten
      // before the list closes, so code run by CloseList no longer finds it registered. The press
      // is used up by the closing and reaches nothing else.
      PopOutList* list = popOutList_;
      SetPopOutWidget(nullptr, nullptr);
      list->CloseList();
      return;
    }
  }
  if (IsOnFocusedText(position)) {
    focusedText_->PlaceCaret(position);
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnButtonDown(position, button.button); });
}

void UIManager::OnButtonDownN(int index, const input::ButtonState& /*button*/,
                              const input::PointerState& pointer) {
  // Index 0 is left to OnButtonDown, which clears slot 0 itself. Other pointers go straight from
  // the capture test to the panels, without trying the pop-out widget or the focused text.
  if (!uiActive_ || !multiPointer_ || index == 0) return;
  ClearPressed(index);
  if (captureWidget_) {
    captureWidget_->OnButtonDownN(pointer.position, index);
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnButtonDownN(pointer.position, index); });
}

void UIManager::OnDoubleClick(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    captureWidget_->OnDoubleClick(position, button.button);
    return;
  }
  if (OfferPopOut(position, [&](UIWidget* popOut) { return popOut->OnDoubleClick(position, button.button); })) {
    return;
  }
  if (IsOnFocusedText(position)) {
    focusedText_->SelectAll();
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnDoubleClick(position, button.button); });
}

void UIManager::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    // The capture ends before the widget hears of the release, so its handler runs with none set
    // and may start a new capture that lasts. ReleaseCapture works the other way round.
    UIWidget* capture = std::exchange(captureWidget_, nullptr);
    capture->OnButtonUp(position, button.button);
    return;
  }
  if (OfferPopOut(position, [&](UIWidget* popOut) { return popOut->OnButtonUp(position, button.button); })) {
    return;
  }
  // When a panel takes the release, the pressed list stays as it is here and is cleared at the
  // latest by the next press; when none does, it is cleared at once.
  if (!OfferPanels([&](UIWidget* panel) { return panel->OnButtonUp(position, button.button); })) ClearPressed(0);
}

void UIManager::OnButtonUpN(int index, const input::ButtonState& /*button*/, const input::PointerState& pointer) {
  if (!uiActive_ || !multiPointer_ || index == 0) return;
  if (captureWidget_) {
    UIWidget* capture = std::exchange(captureWidget_, nullptr);
    capture->OnButtonUpN(pointer.position, index);
    return;
  }
  if (!OfferPanels([&](UIWidget* panel) { return panel->OnButtonUpN(pointer.position, index); })) {
    ClearPressed(index);
  }
}

void UIManager::OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    captureWidget_->OnButtonHeld(position, button.button);
    return;
  }
  // Reached only without a capture: holding a button puts the tip away before the event is offered
  // to anyone.
  HideTip();
  if (OfferPopOut(position, [&](UIWidget* popOut) { return popOut->OnButtonHeld(position, button.button); })) {
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnButtonHeld(position, button.button); });
}

void UIManager::OnButtonRepeat(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    captureWidget_->OnButtonRepeat(position, button.button);
    return;
  }
  if (OfferPopOut(position, [&](UIWidget* popOut) { return popOut->OnButtonRepeat(position, button.button); })) {
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnButtonRepeat(position, button.button); });
}

void UIManager::OnButtonHold(const input::ButtonState& button, const input::PointerState& pointer) {
  if (!uiActive_) return;
  if (captureWidget_) {
    captureWidget_->OnButtonHold(pointer.position, button.button);
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnButtonHold(pointer.position, button.button); });
}

void UIManager::OnWheel(int step, const input::PointerState& pointer) {
  if (!uiActive_) return;
  if (captureWidget_) {
    captureWidget_->OnWheel(step, pointer.position);
    return;
  }
  OfferPanels([&](UIWidget* panel) { return panel->OnWheel(step, pointer.position); });
}

void UIManager::OnHover(const input::PointerState& pointer) {
  if (!uiActive_) return;
  if (captureWidget_) {
    captureWidget_->OnHover(pointer.position);
    return;
  }
  // Answering false each time keeps the walk going, so hovering reaches all listed panels and not
  // just the topmost.
  OfferPanels([&](UIWidget* panel) {
    panel->OnHover(pointer.position);
    return false;
  });
}

void UIManager::OnMove(const Vec2& from, const Vec2& to) {
  if (!uiActive_) return;
  if (captureWidget_) {
    captureWidget_->OnMouseMove(from, to);
    return;
  }
  if (popOutWidget_ && popOutWidget_->HitTest(to)) {
    popOutWidget_->OnMouseMove(from, to);
    return;
  }
  mousePosition_ = to;
  // Three separate passes: the move, then all leaves, then all enters. Keeping leaves ahead of
  // enters lets a widget in a lower panel finish its leave before one in an upper panel is
  // entered.
  VisitUnblockedPanels(to, [&](UIWidget* panel) { panel->OnMouseMove(from, to); });
  VisitUnblockedPanels(to, [&](UIWidget* panel) { panel->ProcessMouseLeave(); });
  UIWidget* previousTip = nullptr;
  // Only a tip already on screen counts as the previous one; a tip chosen but not yet shown is
  // treated as new after this move. tipWidget_ is found in the tips panel's tree, so while it
  // lives the panel can be read too.
  if (tipWidget_ && tipWidget_->IsVisible()) {
    for (UIWidget* tip : *tipsPanel_) {
      if (tip != tipWidget_) tip->SetVisible(false);
    }
    previousTip = tipWidget_;
  }
  // Cleared just before the enter pass, so a name left over from the last move cannot bring back a
  // tip that no widget under the pointer asks for.
  tipName_.clear();
  tipWidget_ = nullptr;
  VisitUnblockedPanels(to, [&](UIWidget* panel) { panel->ProcessMouseEnter(); });
  UpdateTipAfterMove(previousTip);
}

void UIManager::OnDrag(const Vec2& dragStart, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    captureWidget_->OnDrag(dragStart, position);
    return;
  }
  // Tests where the drag began, not where the pointer is now, so a selection started in the field
  // goes on while the pointer is outside it.
  if (IsOnFocusedText(dragStart)) {
    focusedText_->SelectRange(dragStart, position);
    return;
  }
  // The carried widget has the first say; if there is none, or it declines, the drag is offered to
  // the panels.
  if (draggedWidget_ && draggedWidget_->OnDrag(dragStart, position)) return;
  OfferPanels([&](UIWidget* panel) { return panel->OnDrag(dragStart, position); });
}

void UIManager::OnDrop(const Vec2& dragStart, const input::PointerState& pointer) {
  if (!uiActive_) return;
  const Vec2 position = pointer.position;
  if (captureWidget_) {
    captureWidget_->OnDrop(dragStart, position, draggedWidget_);
    return;
  }
  if (OfferPanels([&](UIWidget* panel) { return panel->OnDrop(dragStart, position, draggedWidget_); })) return;
  UIWidget* dragged = draggedWidget_;
  if (!dragged) return;
  // No panel took the drop, so the widget's own drop event decides. If that is not handled the
  // widget returns to dragStart_, the position relative to its parent kept by SetDragStart, not to
  // the parameter dragStart, which is where the pointer began.
  const bool handled = dragged->FireEvent(UIWidget::kEventDrop);
  // The handler may have destroyed the widget, which clears the reference.
  if (!handled && draggedWidget_ == dragged) dragged->SetPos(dragStart_);
  draggedWidget_ = nullptr;
}

// --- Keyboard ----------------------------------------------------------------------------------

void UIManager::OnKeyDown(const input::KeyState& key) {
  if (GetFocusedTextWidget()) focusedText_->OnKey(key.code);
}

void UIManager::OnKeyHeld(const input::KeyState& key) {
  if (GetFocusedTextWidget()) focusedText_->OnKeyHeld(key.code);
}

void UIManager::OnChar(int code) {
  if (GetFocusedTextWidget()) focusedText_->OnChar(code);
}

void UIManager::OnKeyUp(const input::KeyState& key) {
  int event = -1;
  switch (key.code) {
    case kKeyTab: event = UIWidget::kEventTabKey; break;
    case kKeyUp: event = UIWidget::kEventUpKey; break;
    case kKeyDown: event = UIWidget::kEventDownKey; break;
    // Other keys leave here, so the initial -1 never reaches FireEvent.
    default: return;
  }
  if (UIWidget* widget = GetFocusedTextWidget()) widget->FireEvent(event);
}

// --- Widget notifiers --------------------------------------------------------------------------

num::NotifyEvent<UIWidget>* UIManager::GetWidgetNotifier(int index) {
  // Index 0 is the widget-destroyed notifier and index 1 + e belongs to event e: index 5 serves
  // event 4, index 33 serves event 32, and 34 answers null.
  return index >= 0 && index < kWidgetNotifierCount ? &widgetNotifiers_[index] : nullptr;
}

}  // namespace ui
