#pragma once

#include <string>
#include <vector>

namespace ui {
class UIWidget;
}

namespace hom {

struct ChapterInfo;
class HOMStrategyGuide;

// One page of the strategy guide: an entry of "GuideEntries" in "infos/guide_entries.lua".
struct GuideEntryInfo {
  std::string name;
  // The chapter the page belongs to; a page of an empty chapter is never offered.
  std::string chapter;
  // Where the page applies: rooms, "%" and chapters, or chapters[rooms]; or, with
  // checkpoints, the chapter it belongs to.
  std::string locationInfo;
  // The condition under which it applies, or the checkpoint it leads to.
  std::string locationData;
};

// What the guide engine of the player aids offers the framework's page choice: its entries,
// image sets, panels and the steps it runs when a panel shows or hides. The player aids
// implement it and install it at start-up (not owned); the system options' shutdown takes it
// out. With none installed the guide opens nothing. Main thread only.
class HOMGuideEngine {
 public:
  // Null takes the installed one out.
  static void Install(HOMGuideEngine* engine);
  // Null while none is installed.
  static HOMGuideEngine* Instance();

  virtual ~HOMGuideEngine() = default;
  // The entries in file order.
  virtual const std::vector<GuideEntryInfo>& GetEntries() const = 0;
  // The popup page text for the image (an index text) of the set of "infos/guide_images.lua";
  // false when there is no set of that name.
  virtual bool BuildImagePage(const std::string& set, const std::string& image, std::string& page) = 0;
  // Shows the text in the named panel.
  virtual void ShowText(const std::string& panel, const std::string& text) = 0;
  // Finds or loads "ui/" + name + ".ui"; null when it cannot.
  virtual ui::UIWidget* OpenPanel(const std::string& name) = 0;
  virtual void PanelShown(ui::UIWidget& panel) = 0;
  virtual void PanelHidden(ui::UIWidget& panel) = 0;
  // The page text the panel shows.
  virtual std::string GetPanelPage(const ui::UIWidget& panel) const = 0;
  // How many of the guide's pages show now.
  virtual int GetOpenPageCount() const = 0;
  // Advances the pages that show.
  virtual void Update(float dt) = 0;
  // Starts the pages for the guide, which the engine keeps (not owned) until Shutdown.
  virtual void Init(HOMStrategyGuide* guide) = 0;
  // Closes and deletes the pages and forgets the guide.
  virtual void Shutdown() = 0;
};

// The framework's strategy guide: shows the guide's panels as popups of the popup manager,
// opens the guide on the page that fits where the player is (the current chapter and room and
// the entries' conditions, or the next checkpoint), answers the panels' page and image-set
// commands and remembers the last page read ("LastAccess" in the string data of the save
// store). The game derives its own guide from it and may change the answers of the virtual
// switches. Main thread only.
class HOMStrategyGuide {
 public:
  HOMStrategyGuide() = default;
  virtual ~HOMStrategyGuide() = default;
  HOMStrategyGuide(const HOMStrategyGuide&) = delete;
  HOMStrategyGuide& operator=(const HOMStrategyGuide&) = delete;

  virtual std::string GetTocPanelName() const { return "guide_toc"; }
  virtual std::string GetPagePanelName() const { return "guide_page"; }
  virtual std::string GetPopupPanelName() const { return "guide_popup"; }

  // Shows the text in the named panel, remembering a page of the page panel; with an empty
  // panel name, opens the guide on the page that fits (the table of contents when none does).
  virtual void ShowPage(const std::string& panel, const std::string& text);
  // Opens or closes the panel as a popup; the engine hears of it when that worked.
  virtual void SetPanelVisible(ui::UIWidget* panel, bool visible);
  // The panels' buttons: "set" shows an image of a set in the popup panel, "page" a page.
  virtual void OnCommand(const std::string& command, const std::string& argument);
  virtual bool IsChapterOpen(const std::string& chapter) const { return !chapter.empty(); }
  virtual bool IsEntryOpen(const GuideEntryInfo& entry) const { return IsChapterOpen(entry.chapter); }
  virtual bool IsChapterNameOpen(const std::string* chapter) const { return chapter && IsChapterOpen(*chapter); }
  // Remembers the page the page panel shows.
  virtual void OnPanelShown(ui::UIWidget* panel);
  // The engine's open; the popup manager learns of the panel too.
  virtual ui::UIWidget* OpenPanel(const std::string& name);

  // The shown room's name, or with top that of its top-most parent; empty without a room.
  virtual std::string GetRoomName(bool top) const;
  // The string-data section holding "LastAccess"; empty switches remembering off.
  virtual std::string GetSaveSection() const { return "_HOMSGuide"; }
  virtual bool AllowsUnmetFallback() const { return true; }
  virtual bool UsesLastAccessWithoutRoom() const { return false; }
  virtual bool UsesLinearOrder() const { return false; }
  virtual bool LinearFromEnd() const { return true; }
  virtual bool MatchesEmptyLocation() const { return UsesLinearOrder(); }

  // Starts the guide engine's pages for this guide; nothing without a guide engine.
  virtual void Init();
  // Stops them; nothing without a guide engine.
  virtual void Shutdown();

  // Whether the guide shows a page; never without a guide engine.
  bool HasOpenPage() const;
  // Advances the open pages; nothing without a guide engine.
  void Update(float dt);

  // The page the guide opens on now; null for the table of contents.
  const GuideEntryInfo* ChoosePage();
  // Takes "LastAccess" out of the save and answers its entry while it is open.
  const GuideEntryInfo* TakeLastPage();
  // Whether the entry's location text fits the chapter (may be null) and the room name.
  bool MatchesLocation(const std::string& locationInfo, const ChapterInfo* chapter, const std::string& room) const;

 private:
  const std::vector<GuideEntryInfo>& Entries() const;
  const GuideEntryInfo* SearchRoom(const std::string& room, bool fallback);
  const GuideEntryInfo* SearchCheckpoints() const;
  const GuideEntryInfo* SearchLinear() const;
  void Remember(const std::string& page) const;
};

}  // namespace hom
