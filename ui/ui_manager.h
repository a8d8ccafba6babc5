#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"

namespace camera {
class AbstractCamera;
}
namespace luaplus {
class LuaObject;
}

namespace ui {

class UITextBox;
class UIWidget;

// The owner of the loaded panels. So far it holds what the sprite sets, the text elements and
// the widget base ask of it: the UI language (the folder of localised images) and the hook that
// moves the loading screen on, the text element that has the keyboard text focus, the default
// font, when clicks fire, the widgets pressed per pointer, the current, focused and dragged
// widgets with the drag start, the tip name, the count of drawn widgets, the pending mouse-over
// refresh, the widget notifiers and the widget factory. It keeps plain references to widgets,
// which a dying widget clears (ForgetWidget). Main thread, except that a loading unit on the
// loading worker reads the language and the hook while the main thread draws.
class UIManager {
 public:
  using PanelLoadCallback = void (*)(void* userData);
  // Notifier 0 fires with a widget being destroyed; notifier 1 + e with a widget after its
  // bound callback for event e ran.
  static constexpr int kWidgetNotifierCount = 34;
  static constexpr int kWidgetDestroyedNotifier = 0;
  // Pointers 0 (the mouse) to 10.
  static constexpr int kPointerCount = 11;

  static UIManager& Instance();
  UIManager(const UIManager&) = delete;
  UIManager& operator=(const UIManager&) = delete;

  // "English" until the game's language setting replaces it.
  const std::string& GetLanguage() const { return language_; }
  void SetLanguage(const std::string& language) { language_ = language; }

  // Installed by the application; null removes it.
  void SetPanelLoadCallback(PanelLoadCallback callback, void* userData);
  // Calls the panel-load callback with its user data, when one is installed.
  void CallPanelLoadCallback() const;

  // The text element that takes typed characters and editing keys, or null; not owned (a text
  // element gives the focus up when it is destroyed).
  UITextBox* GetFocusedText() const { return focusedText_; }
  void SetFocusedText(UITextBox* text) { focusedText_ = text; }

  // The font name of every widget that names none: "SmallFont".
  const std::string& GetDefaultFont() const { return defaultFont_; }
  void SetDefaultFont(const std::string& name) { defaultFont_ = name; }

  // On: "lmb_click" fires at the press and "lmb_release" at the release; off: both at the
  // press. Nothing in the system switches it off.
  bool GetClickOnPress() const { return clickOnPress_; }
  void SetClickOnPress(bool on) { clickOnPress_ = on; }

  // The widgets a press of the pointer reached since its last press. Pointers above 10 count as
  // 10; negative ones are ignored.
  void AddPressed(int pointer, UIWidget* widget);
  bool IsPressed(int pointer, const UIWidget* widget) const;
  void ClearPressed(int pointer);

  // The widget last pressed, released or dragged; it owns the text focus.
  UIWidget* GetCurrentWidget() const { return currentWidget_; }
  void SetCurrentWidget(UIWidget* widget) { currentWidget_ = widget; }
  // The target of keyboard navigation.
  UIWidget* GetFocusedWidget() const { return focusedWidget_; }
  void SetFocusedWidget(UIWidget* widget) { focusedWidget_ = widget; }
  // The widget carried by a drag (drawn last, above the panels), or null; not owned.
  UIWidget* GetDraggedWidget() const { return draggedWidget_; }
  void SetDraggedWidget(UIWidget* widget) { draggedWidget_ = widget; }
  // Where a dropped widget that nothing took goes back to, relative to its parent.
  Vec2 GetDragStart() const { return dragStart_; }
  void SetDragStart(Vec2 position) { dragStart_ = position; }
  // The tip the widgets under the pointer name (a widget of the tips panel).
  const std::string& GetTipName() const { return tipName_; }
  void SetTipName(const std::string& name) { tipName_ = name; }

  // An editable widget becomes the current widget and its text the focused text, with all of
  // it selected, and nothing is dragged; any other widget (or null) clears all three.
  void SetTextFocus(UIWidget* widget);

  // Widgets drawn since the count was last reset (each Render resets it).
  int GetDrawnWidgetCount() const { return drawnWidgets_; }
  void CountDrawnWidget() { ++drawnWidgets_; }
  void ResetDrawnCounts() { drawnWidgets_ = 0; }

  // Set when the panels changed under the pointer (a mover left its queue); the update refreshes
  // the mouse-over states and clears it.
  bool IsMouseOverRefreshPending() const { return mouseOverRefresh_; }
  void SetMouseOverRefreshPending(bool on) { mouseOverRefresh_ = on; }

  // The camera of the UI state entered last, or null; not owned. The particle and banner
  // widgets draw their overlay effects only while it is set.
  camera::AbstractCamera* GetCamera() const { return camera_; }
  void SetCamera(camera::AbstractCamera* camera) { camera_ = camera; }

  // Null outside 0 to 33.
  num::NotifyEvent<UIWidget>* GetWidgetNotifier(int index);

  // Drops every reference the manager holds to a widget that is being destroyed.
  void ForgetWidget(const UIWidget* widget);

  // The widget factory: a new unloaded widget of the kind named by type (any letter case) with
  // that parent and an empty name. So far every type builds a plain widget.
  std::unique_ptr<UIWidget> CreateWidget(UIWidget* parent, const std::string& type);
  // Null unless the value is a table; builds the kind of its "Type" (default "Widget") and loads
  // it from the table; null (the widget deleted) when its Load answers false.
  std::unique_ptr<UIWidget> CreateWidgetFromTable(const luaplus::LuaObject& table, UIWidget* parent);

 private:
  UIManager();

  std::string language_ = "English";
  PanelLoadCallback panelLoadCallback_ = nullptr;
  void* panelLoadUserData_ = nullptr;
  UITextBox* focusedText_ = nullptr;
  std::string defaultFont_ = "SmallFont";
  bool clickOnPress_ = true;
  std::vector<UIWidget*> pressed_[kPointerCount];
  UIWidget* currentWidget_ = nullptr;
  UIWidget* focusedWidget_ = nullptr;
  UIWidget* draggedWidget_ = nullptr;
  Vec2 dragStart_;
  std::string tipName_;
  int drawnWidgets_ = 0;
  bool mouseOverRefresh_ = false;
  camera::AbstractCamera* camera_ = nullptr;
  num::NotifyEvent<UIWidget> widgetNotifiers_[kWidgetNotifierCount];
};

}  // namespace ui
