#pragma once

#include <string>

namespace ui {
class UIWidget;
}

namespace hom {

// The parts of a page that a layout shows, numbered as the layouts number their widgets.
enum class JournalSlot { kTitle = 0, kBody = 1, kCaption = 2, kImage = 3 };

// The journal's page layouts: panels planted in the journal panel that show a page in place of
// its plain widgets. The journal and its screen reach it through the one registry installed at
// start-up (not owned); with none installed, every page shows in the plain widgets. Main thread
// only.
class HOMJournalLayouts {
 public:
  // One custom page layout planted in the journal panel; each registry derives its own record.
  class Layout {
   public:
    virtual ~Layout() = default;
  };

  HOMJournalLayouts() = default;
  virtual ~HOMJournalLayouts() = default;
  HOMJournalLayouts(const HOMJournalLayouts&) = delete;
  HOMJournalLayouts& operator=(const HOMJournalLayouts&) = delete;

  // Plants the layouts in the journal panel, so that pages can be placed in them.
  virtual void Build(ui::UIWidget* journalPanel) = 0;
  // The layout of that name (ignoring case), or null.
  virtual Layout* Find(const std::string& name) = 0;
  // Shows that layout and hides the others; null hides them all.
  virtual void ShowOnly(Layout* layout) = 0;
  // Puts a page's text into the layout's widgets of one slot.
  virtual void Fill(Layout* layout, JournalSlot slot, const std::string& text) = 0;

  // The installed registry, or null.
  static HOMJournalLayouts* Installed() { return installed_; }
  // Null uninstalls; the system options' shutdown does.
  static void Install(HOMJournalLayouts* layouts) { installed_ = layouts; }

 private:
  inline static HOMJournalLayouts* installed_ = nullptr;
};

}  // namespace hom
