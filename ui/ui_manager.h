#pragma once

#include <memory>
#include <string>

#include "core/notify_event.h"

namespace luaplus {
class LuaObject;
}

namespace ui {

class UITextBox;
class UIWidget;

// The owner of the loaded panels. So far it holds what the sprite sets, the text elements and
// the widget base ask of it: the UI language (the folder of localised images) and the hook that
// moves the loading screen on, the text element that has the keyboard text focus, the default
// font, the widget being dragged, the count of drawn widgets, the pending mouse-over refresh,
// the widget notifiers and the widget factory. It keeps plain references to widgets, which a
// dying widget clears (ForgetWidget). Main thread, except that a loading unit on the
// loading worker reads the language and the hook while the main thread draws.
class UIManager {
 public:
  using PanelLoadCallback = void (*)(void* userData);
  // Notifier 0 fires with a widget being destroyed; notifier 1 + e with a widget after its
  // bound callback for event e ran.
  static constexpr int kWidgetNotifierCount = 34;
  static constexpr int kWidgetDestroyedNotifier = 0;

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

  // The widget carried by a drag (drawn last, above the panels), or null; not owned.
  UIWidget* GetDraggedWidget() const { return draggedWidget_; }
  void SetDraggedWidget(UIWidget* widget) { draggedWidget_ = widget; }
  // Widgets drawn since the count was last reset (each Render resets it).
  int GetDrawnWidgetCount() const { return drawnWidgets_; }
  void CountDrawnWidget() { ++drawnWidgets_; }
  void ResetDrawnCounts() { drawnWidgets_ = 0; }

  // Set when the panels changed under the pointer (a mover left its queue); the update refreshes
  // the mouse-over states and clears it.
  bool IsMouseOverRefreshPending() const { return mouseOverRefresh_; }
  void SetMouseOverRefreshPending(bool on) { mouseOverRefresh_ = on; }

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
  UIWidget* draggedWidget_ = nullptr;
  int drawnWidgets_ = 0;
  bool mouseOverRefresh_ = false;
  num::NotifyEvent<UIWidget> widgetNotifiers_[kWidgetNotifierCount];
};

}  // namespace ui
