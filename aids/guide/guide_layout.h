#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"
#include "ui/widget_ref.h"

namespace ui {
class UIListWidget;
class UIScrollList;
class UIWidget;
}  // namespace ui

namespace guide {

struct GuideBodyItem;

// A field every layout may have: its widget is named layout + "_" + name.
struct GuideLayoutField {
  enum Kind : int { kText = 0, kImage = 1, kList = 2, kScrollList = 3 };

  std::string name;
  Kind kind = kText;
};

// A field's widget in one layout, with the field's kind when it was bound.
struct GuideFieldBinding {
  ui::WidgetRef widget;
  GuideLayoutField::Kind kind = GuideLayoutField::kText;
};

// One layout planted in a host: its panel belongs to the host's tree.
struct GuideLayout {
  std::string name;
  ui::WidgetRef host;
  ui::WidgetRef panel;
  // By field name.
  num::NamedSet<GuideFieldBinding> bindings;
};

// The guide's page layouts: every layout the entries use is planted hidden in the content page's
// panel (the host; in its child "layouts" when it has one), one is shown at a time, and its
// fields ("title", "image", "caption", and "body" as a list) are filled from an entry. A click on
// a piece of body text that carries a link fires the link event with that piece. The host, the
// layouts' panels and their field widgets are held weakly; the manager unbinds its callbacks from
// the widgets still alive when it goes. Log lines are written from "guide_layout". Main thread
// only.
class GuideLayoutManager {
 public:
  // The run's manager, made on first use.
  static GuideLayoutManager& Instance();
  // Deletes the run's manager (the run reset).
  static void DestroyInstance();

  // The four fields of every layout.
  GuideLayoutManager();
  ~GuideLayoutManager();
  GuideLayoutManager(const GuideLayoutManager&) = delete;
  GuideLayoutManager& operator=(const GuideLayoutManager&) = delete;

  void SetHost(ui::UIWidget* host) { host_ = host; }
  ui::UIWidget* GetHost() const { return host_; }

  // A known name keeps its kind unless replace is set; an empty name is ignored.
  void AddField(const std::string& name, GuideLayoutField::Kind kind, bool replace);
  const std::vector<const GuideLayoutField*>& GetFields() const { return orderedFields_; }

  void AddLayouts(const std::vector<std::string>& names);
  // Plants the layout "ui/" + name + ".ui" (or the loaded panel of that name) in the host and
  // binds its fields. Refused when the host holds a widget of that name already, and when the
  // panel is the host.
  void AddLayout(const std::string& name);
  // Binds the panel's field widgets under host name + name.
  void RegisterLayout(const std::string& name, ui::UIWidget* panel);
  // The host's layout of that name, shown with the host's others hidden; null for an unknown name
  // (nothing changes) and for "" (every layout of the host hidden).
  GuideLayout* SelectLayout(const std::string& name);
  // The host's layout of that name, or null.
  GuideLayout* FindLayout(const std::string& name) const;

  // Fills one field by its kind; nothing for a null layout or a field the layout has not bound.
  void SetFieldText(GuideLayout* layout, const std::string& field, const std::string& text);
  // Fills a list or scroll-list field with the items (not copied: they must outlive the widget's
  // rows, as an entry's body items do).
  void SetFieldItems(GuideLayout* layout, const std::string& field, const std::vector<GuideBodyItem>& items);

  // Fired with the clicked piece of body text.
  num::NotifyEvent<const GuideBodyItem>& GetLinkEvent() { return linkEvent_; }

  // The widgets' callbacks: a release over a list's linked row, and a scroll list's fill and
  // select of one of its items (the user data is the manager).
  void OnListEvent(int event, ui::UIWidget* list);
  static void OnScrollItemFill(ui::UIScrollList* list, ui::UIWidget* itemWidget, void* item, void* userData);
  static void OnScrollItemClicked(ui::UIScrollList* list, ui::UIWidget* itemWidget, void* item, void* userData);

 private:
  void SetImageField(ui::UIWidget& widget, const std::string& text);
  void FillListFromText(ui::UIWidget& widget, const std::string& text);
  void FillScrollListFromText(ui::UIWidget* widget, const std::string& text);
  void FillScrollListFromItems(ui::UIWidget& widget, const std::vector<GuideBodyItem>& items);
  void FillListFromItems(ui::UIWidget& widget, const std::vector<GuideBodyItem>& items);
  void BindCallbacks(ui::UIWidget& widget);
  void UnbindCallbacks(ui::UIWidget& widget);
  GuideFieldBinding* FindBinding(GuideLayout* layout, const std::string& field) const;
  std::string HostName() const;

  ui::WidgetRef host_;
  num::NamedSet<GuideLayout> layouts_;
  num::NamedSet<GuideLayoutField> fields_;
  std::vector<const GuideLayoutField*> orderedFields_;
  num::NotifyEvent<const GuideBodyItem> linkEvent_;
};

}  // namespace guide
