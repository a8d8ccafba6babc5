#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/over_ui_host.h"
#include "ui/widget_ref.h"

namespace camera {
class AbstractCamera;
}
namespace luaplus {
class LuaObject;
}

namespace ui {

class PopOutList;
class UISprite;
class UITextBox;
class UIWidget;

// What RemovePanel does with the panel it takes out of the list: deletes it, or releases it to
// the caller, who owns it from then on.
enum class PanelRemoval { kDelete, kRelease };
// Which panels a panel query or alignment looks at.
enum class PanelFilter { kAll, kVisibleOnly };

// The process-wide owner of the loaded panels (top-level widgets, read from ".ui" panel files by
// LoadPanel through the widget factory). It draws the panels in list order and offers mouse
// input to them from the last (topmost) to the first; it keeps the keyboard text focus and the
// focus of keyboard navigation, shows tool tips from the tips panel, carries a dragged widget
// and drops it, lets an open pop-out list close on outside presses, lets one widget capture the
// mouse, picks the window cursor from the widget under the pointer and announces widget events
// through its notifiers. It is itself a mouse and keyboard listener and answers the touch
// scrollers' over-UI question (installed as the OverUIHost while it lives).
//
// It owns the panels and the tips panel; it holds them, and every other widget and text it keeps
// (current, focused, pop-out, dragged, capturing, tip, pressed lists, the focused and the
// registered texts), through weak references, so a widget destroyed by anyone (or with an
// ancestor) and a text element that dies are forgotten.
//
// Main thread, except that a loading unit on the loading worker reads the language and calls the
// panel-load callback while the main thread draws the loading screen.
class UIManager : public input::KeyboardListener, public input::MouseListener, public OverUIHost {
 public:
  using PanelLoadCallback = void (*)(void* userData);
  // Builds a new, unloaded widget of one kind with that parent and an empty name.
  using WidgetCreator = std::unique_ptr<UIWidget> (*)(UIWidget* parent);

  // Notifier 0 fires with a widget being destroyed; notifier 1 + e with a widget after its
  // bound callback for event e ran.
  static constexpr int kWidgetNotifierCount = 34;
  static constexpr int kWidgetDestroyedNotifier = 0;
  // Pointers 0 (the mouse) to 10.
  static constexpr int kPointerCount = 11;
  // Tips show this many pixels right of and below the pointer.
  static constexpr float kTipOffsetPixels = 32.0f;

  // A panel file that failed to load, by the name LoadPanel was given.
  struct InvalidPanel {
    std::string name;
  };

  static UIManager& Instance();
  // A manager of its own for a caller that loads and draws panels away from the screen's (the
  // page-turn captures): it builds the kinds the process's manager builds, takes no input, is
  // not the over-UI host and leaves Exists alone. Made after the process's manager.
  static std::unique_ptr<UIManager> CreatePrivate();
  // False before the manager is first built and once it has been destroyed at exit; objects
  // that may outlive it check this before they reach it.
  static bool Exists() { return exists_; }
  ~UIManager() override;
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // Deletes every panel and forgets every reference, failed file, suffix and registered text;
  // every setting goes back to its value at construction. The widget kinds stay registered. For
  // tests and tools that start over in one process.
  void Reset();

  // --- Widget factory --------------------------------------------------------------------------

  // Registers the creator of a widget kind under the kind's name (UIWidget::GetKindName); null
  // removes it. False for "flash", "partsys" and ids outside the kinds: they always build a
  // plain widget. The UI library registers its own kinds here; the effects library registers
  // the biped, particle and banner widgets at start-up.
  bool RegisterWidgetKind(int kind, WidgetCreator creator);
  // The kind's creator; null when none is registered.
  WidgetCreator GetWidgetCreator(int kind) const;
  // The creator of a kind class with a (parent, name) constructor.
  template <typename Kind>
  static std::unique_ptr<UIWidget> MakeWidget(UIWidget* parent) {
    return std::make_unique<Kind>(parent);
  }

  // A new unloaded widget of the kind named by type (any letter case) with that parent and an
  // empty name; a plain widget for any type without a registered kind.
  std::unique_ptr<UIWidget> CreateWidget(UIWidget* parent, const std::string& type);
  // Null unless the value is a table; builds the kind of its "Type" (default "Widget") and loads
  // it from the table; null (the widget deleted) when its Load answers false.
  std::unique_ptr<UIWidget> CreateWidgetFromTable(const luaplus::LuaObject& table, UIWidget* parent);

  // --- Panels ----------------------------------------------------------------------------------

  // Loads a ".ui" file (its global "Panel" table) into a panel, or answers the panel already
  // loaded under the same name. Null for the tips panel ("_TipsPanel") and on failure; a file
  // that failed is never tried again.
  UIWidget* LoadPanel(const std::string& file);
  // A new plain widget of that name, appended to the panels.
  UIWidget* CreatePanel(const std::string& name);
  // Adopts a top-level widget and appends it to the list; the listed panel, or null for a null
  // panel. A panel already listed (a caller holding a second owner of it) stays listed once.
  UIWidget* AddPanel(std::unique_ptr<UIWidget> panel);
  bool HasPanel(const UIWidget* panel) const;
  // Its index in drawing order; 0 when absent.
  int IndexOfPanel(const UIWidget* panel) const;
  // Takes it out of the list, then deletes or releases it; false (nothing done) when it was not
  // listed.
  bool RemovePanel(UIWidget* panel, PanelRemoval removal);
  // Deletes every panel and the tips panel.
  void RemoveAllPanels();
  // The first panel of that name (ignoring case), in list order.
  UIWidget* FindPanel(const std::string& name) const;
  // The first widget of that name in the panels' trees, in list order.
  UIWidget* FindWidget(const std::string& name) const;
  // The last panel the filter lets through, or null; its index when asked.
  UIWidget* GetTopPanel(PanelFilter filter, int* index = nullptr) const;
  // Moves a listed panel to the end of the list: drawn last, offered input first.
  void BringToFront(UIWidget* panel);
  // Moves a listed panel to just before other, or to the end when other is not listed.
  void MovePanelBefore(UIWidget* panel, UIWidget* other);
  // Snaps the widget inside the viewport (and its parent's rectangle), or, with null, every panel
  // the filter lets through inside the viewport; then fires the aligned notifier.
  void AlignPanels(UIWidget* widget, PanelFilter filter);
  num::NotifyEvent<UIManager>& GetAlignedNotifier() { return alignedNotifier_; }
  // In drawing order (a panel deleted by someone else has left the list).
  std::vector<UIWidget*> GetPanels() const;
  UIWidget* GetTipsPanel() const { return tipsPanel_; }

  // The panel files that failed, by the name given to LoadPanel.
  const num::NamedSet<InvalidPanel>& GetInvalidPanels() const { return invalidPanels_; }
  // A platform variant "dir/name_suffix.ext" is tried before each panel file, in suffix order.
  // Nothing in the engine adds one.
  void AddPlatformSuffix(const std::string& suffix) { platformSuffixes_.push_back(suffix); }

  // Called at the start of every LoadPanel (the loading screen moves on); null removes it.
  void SetPanelLoadCallback(PanelLoadCallback callback, void* userData);
  void CallPanelLoadCallback() const;

  // --- Queries ---------------------------------------------------------------------------------

  // The capturing widget's hit (or the capturing widget), else the topmost hit of the enabled
  // panels, skipping exclude; null while the UI is inactive.
  UIWidget* FindWidgetAt(Vec2 position, bool interactiveOnly, const UIWidget* exclude);
  // Whether the point is over an interactive widget of an enabled panel (always while a widget
  // captures the mouse); false while the UI is inactive. Game states ask it before taking a click.
  bool IsOverUI(const Vec2& position) override;
  // The same for widgets with an image.
  bool IsOverUIImage(Vec2 position);

  // --- Focus and input control -----------------------------------------------------------------

  // The text element that takes typed characters and editing keys, or null; not owned.
  UITextBox* GetFocusedText() const { return focusedText_; }
  void SetFocusedText(UITextBox* text) { focusedText_ = text; }
  // The owner of the focused text while the UI is active, it is visible in its tree and no mover
  // runs on it; null otherwise.
  UIWidget* GetFocusedTextWidget() const;
  // An editable widget becomes the current widget and its text the focused text, with all of
  // it selected, and nothing is dragged; any other widget (or null) clears all three.
  void SetTextFocus(UIWidget* widget);

  // The widget last pressed, released or dragged.
  UIWidget* GetCurrentWidget() const { return currentWidget_; }
  void SetCurrentWidget(UIWidget* widget) { currentWidget_ = widget; }
  // The target of keyboard navigation; the update picks one when there is none.
  UIWidget* GetFocusedWidget() const { return focusedWidget_; }
  void SetFocusedWidget(UIWidget* widget) { focusedWidget_ = widget; }
  // The widget carried by a drag (drawn last, above the panels), or null.
  UIWidget* GetDraggedWidget() const { return draggedWidget_; }
  void SetDraggedWidget(UIWidget* widget) { draggedWidget_ = widget; }
  // Where a dropped widget that nothing took goes back to, relative to its parent.
  Vec2 GetDragStart() const { return dragStart_; }
  void SetDragStart(Vec2 position) { dragStart_ = position; }
  // The widget whose open list closes on a press outside it, with its list; null forgets it.
  void SetPopOutWidget(UIWidget* widget, PopOutList* list);
  UIWidget* GetPopOutWidget() const { return popOutWidget_; }
  // While set, every mouse event goes to this widget alone.
  void SetCapture(UIWidget* widget) { captureWidget_ = widget; }
  UIWidget* GetCapture() const { return captureWidget_; }
  // Null: the capturing widget gets the release of button 0 at pointer 0 and the capture ends.
  // A widget: the capture ends, without an event, only when it is that widget's.
  void ReleaseCapture(UIWidget* widget);
  // Both listener parts; switching off releases the capture first.
  void SetInputEnabled(bool on);

  // On: "lmb_click" fires at the press and "lmb_release" at the release; off: both at the
  // press. Nothing in the engine switches it off.
  bool GetClickOnPress() const { return clickOnPress_; }
  void SetClickOnPress(bool on) { clickOnPress_ = on; }
  // Only while on do the presses and releases of pointers 1 to 10 reach the panels.
  bool GetMultiPointerInput() const { return multiPointer_; }
  void SetMultiPointerInput(bool on) { multiPointer_ = on; }

  // The widgets a press of the pointer reached since its last press. Pointers above 10 count as
  // 10; negative ones are ignored.
  void AddPressed(int pointer, UIWidget* widget);
  bool IsPressed(int pointer, const UIWidget* widget) const;
  void ClearPressed(int pointer);

  // The tip the widgets under the pointer name (a widget of the tips panel) during a move.
  const std::string& GetTipName() const { return tipName_; }
  void SetTipName(const std::string& name) { tipName_ = name; }
  // The tips panel's widget shown for the pointer, or null.
  UIWidget* GetTipWidget() const { return tipWidget_; }

  // Texts outside the panels (scene texts) that follow font and language changes; no duplicates.
  // A text element that dies leaves the list.
  void RegisterText(UITextBox* text);
  void UnregisterText(UITextBox* text);
  // The registered texts that live, in order.
  std::vector<UITextBox*> GetRegisteredTexts() const;

  // --- Refreshes -------------------------------------------------------------------------------

  // Lays out again the texts of the panels, the registered texts and the tips panel.
  void RefreshTexts();
  // Resolves the font names again in the same places.
  void ApplyFonts();
  // Gives the localised widgets the language's fonts and text scales (when a language is set),
  // reloads the images of the panels (last to first) and the tips panel, then lets every
  // localised sprite-set entry load the current language's file on its next use.
  void ApplyLanguage();
  // Unloads through the resource manager every image file that only hidden widgets use.
  void BuildAssetCatalog();

  // --- Per frame -------------------------------------------------------------------------------

  // Keyboard focus, the panels' updates, the cursor request, tips, the drag readout and the
  // pending mouse-over refresh.
  void Update(float dt);
  // The visible panels in list order, the tips panel, the dragged widget and the cursor sprite;
  // nothing while the UI is inactive or its drawing is switched off.
  void Render();

  // --- Settings and state ----------------------------------------------------------------------

  // While inactive nothing is drawn and no input is handled.
  bool IsUIActive() const { return uiActive_; }
  void SetUIActive(bool on) { uiActive_ = on; }
  // While off, Render draws nothing and input goes on (a screen fade shows a captured UI meanwhile).
  bool IsUIRenderActive() const { return uiRenderActive_; }
  void SetUIRenderActive(bool on) { uiRenderActive_ = on; }
  // While on (and the mouse listener is enabled) the update requests the cursor named by the
  // widget under the pointer.
  bool GetWidgetCursors() const { return widgetCursors_; }
  void SetWidgetCursors(bool on) { widgetCursors_ = on; }
  // The image "Cursor" drawn at the pointer; loaded when first shown.
  void SetCursorSpriteVisible(bool on);
  bool IsCursorSpriteVisible() const { return cursorSpriteVisible_; }
  void SetCursorSprite(Vec2 size, Vec2 offset);
  // The camera of the UI state entered last, or null; not owned.
  camera::AbstractCamera* GetCamera() const { return camera_; }
  void SetCamera(camera::AbstractCamera* camera) { camera_ = camera; }
  // The pointer position of the last move.
  Vec2 GetMousePosition() const { return mousePosition_; }

  // "English" until the game's language setting replaces it.
  const std::string& GetLanguage() const { return language_; }
  void SetLanguage(const std::string& language) { language_ = language; }
  // The folder of the user interface's images; scene items flagged for it take theirs from here.
  const std::string& GetImageFolder() const { return imageFolder_; }
  void SetImageFolder(const std::string& folder) { imageFolder_ = folder; }
  // The font name of every widget that names none: "SmallFont".
  const std::string& GetDefaultFont() const { return defaultFont_; }
  void SetDefaultFont(const std::string& name) { defaultFont_ = name; }

  // Panels and widgets drawn by the last Render.
  int GetDrawnPanelCount() const { return drawnPanels_; }
  int GetDrawnWidgetCount() const { return drawnWidgets_; }
  void CountDrawnWidget() { ++drawnWidgets_; }
  void ResetDrawnCounts() { drawnPanels_ = drawnWidgets_ = 0; }

  // Set when the panels changed under the pointer (a mover left its queue); the update refreshes
  // the mouse-over states and clears it.
  bool IsMouseOverRefreshPending() const { return mouseOverRefresh_; }
  void SetMouseOverRefreshPending(bool on) { mouseOverRefresh_ = on; }

  // Null outside 0 to 33. Holders of widgets use a WidgetRef rather than the widget-destroyed
  // notifier.
  num::NotifyEvent<UIWidget>* GetWidgetNotifier(int index);

  // --- Listener events -------------------------------------------------------------------------

  void OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonDownN(int index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnDoubleClick(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonUpN(int index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonHeld(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonRepeat(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnButtonHold(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnWheel(int step, const input::PointerState& pointer) override;
  void OnHover(const input::PointerState& pointer) override;
  void OnMove(const Vec2& from, const Vec2& to) override;
  void OnDrag(const Vec2& dragStart, const input::PointerState& pointer) override;
  void OnDrop(const Vec2& dragStart, const input::PointerState& pointer) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override { OnKeyDown(key); }
  void OnKeyUp(const input::KeyState& key) override;
  void OnChar(int code) override;
  void OnKeyHeld(const input::KeyState& key) override;

 private:
  static constexpr int kWidgetKindCount = 27;

  // The process's manager, or a private one (CreatePrivate).
  enum class Role { kProcess, kPrivate };

  explicit UIManager(Role role);

  // LoadPanel's steps: the tips panel, or a listed panel under lookupName.
  void LoadTipsPanel(const luaplus::LuaObject& record, const std::string& file);
  UIWidget* LoadListedPanel(const luaplus::LuaObject& record, const std::string& lookupName,
                            const std::string& variantFile, const std::string& file);
  // Offers the event to the panels from the last to the first until one takes it.
  template <typename Offer>
  bool OfferPanels(Offer offer);
  // One move pass over the visible panels from the last to the first, stopping below a blocking
  // panel hit at the position.
  template <typename Visit>
  void VisitUnblockedPanels(Vec2 position, Visit visit);
  // The pop-out widget takes the event when hit; whether it took it.
  template <typename Offer>
  bool OfferPopOut(Vec2 position, Offer offer);
  void UpdateTipAfterMove(UIWidget* previousTip);
  void UpdateTip(float dt);
  void PlaceTip();
  void HideTip();
  void UpdateFocusedWidget();
  // Whether text focus is active and the point lies on the focused text.
  bool IsOnFocusedText(Vec2 position) const;


  WidgetCreator creators_[kWidgetKindCount] = {};

  PanelLoadCallback panelLoadCallback_ = nullptr;
  void* panelLoadUserData_ = nullptr;
  bool clickOnPress_ = true;
  WidgetRef currentWidget_;
  WidgetRef focusedWidget_;
  WidgetRef popOutWidget_;
  // Belongs to the pop-out widget: read only while that reference lives.
  PopOutList* popOutList_ = nullptr;
  WidgetRef draggedWidget_;
  WidgetRef captureWidget_;
  // Set while ReleaseCapture hands the release over, which may release the capture again.
  bool releasingCapture_ = false;
  std::vector<WidgetRef> pressed_[kPointerCount];
  num::NotifyEvent<UIManager> alignedNotifier_;
  // Owned; a dead entry is a panel someone else deleted, skipped and dropped.
  std::vector<WidgetRef> panels_;
  bool uiActive_ = true;
  bool uiRenderActive_ = true;
  bool mouseOverRefresh_ = false;
  // Owned.
  WidgetRef tipsPanel_;
  WidgetRef tipWidget_;
  std::string tipName_;
  math::Counter tipCounter_;
  std::vector<TextBoxRef> registeredTexts_;
  bool cursorSpriteVisible_ = false;
  std::unique_ptr<UISprite> cursorSprite_;
  Vec2 cursorSize_{0.02f, 0.02f};
  Vec2 cursorOffset_;
  Vec2 mousePosition_;
  Vec2 dragStart_;
  std::string defaultFont_ = "SmallFont";
  std::string language_ = "English";
  std::string imageFolder_;
  TextBoxRef focusedText_;
  int drawnPanels_ = 0;
  int drawnWidgets_ = 0;
  camera::AbstractCamera* camera_ = nullptr;
  bool multiPointer_ = false;
  bool widgetCursors_ = false;
  num::NotifyEvent<UIWidget> widgetNotifiers_[kWidgetNotifierCount];
  num::NamedSet<InvalidPanel> invalidPanels_;
  std::vector<std::string> platformSuffixes_;

  Role role_;

  inline static bool exists_ = false;
};

}  // namespace ui
