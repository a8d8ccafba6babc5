#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/vec.h"
#include "hom/journal/hom_journal_layouts.h"
#include "ui/widget_ref.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}
namespace hom {
struct JournalInfo;
struct JournalPageInfo;
class JournalData;
}  // namespace hom

class HOMJournal;

// What the player has of one page of an entry.
enum JournalPageState : int32_t { kPageLocked = 0, kPageNew = 1, kPageRead = 2 };

// One entry of the journal: a record of the journal table, which of its pages the player has
// been given (and read), the page being shown and the widgets of the journal panel it shows it
// in. Owned by its journal. Main thread only.
class HOMJournalEntry {
 public:
  static constexpr uint32_t kChunkTag = 0x484A4500;

  // Whether a count of pages takes every page of the record or only the unlocked ones.
  enum class PageCount { kUnlocked, kAll };
  // Whether a page number is the current page's index, or counts the unlocked pages before it.
  enum class PageNumber { kIndex, kUnlockedBefore };

  // Every page locked; the groups split from the record's.
  HOMJournalEntry(HOMJournal* journal, const hom::JournalInfo* info);
  virtual ~HOMJournalEntry();
  HOMJournalEntry(const HOMJournalEntry&) = delete;
  HOMJournalEntry& operator=(const HOMJournalEntry&) = delete;

  // Loads the entry record, which ends where its chunk does (chunkEnd, a position of the data).
  // A page count that is negative or runs past the chunk fails with an error; a count other
  // than the record's keeps what both have (warned); a current page outside the record is put
  // back inside it (warned).
  virtual bool Read(vfs::FileData& data, uint32_t chunkEnd);
  // False at the first failed write.
  virtual bool Write(util::AbstractFile& file) const;
  // Remembers the panel and finds "title", "body", "image" and "caption" in it; null forgets.
  virtual void BindWidgets(ui::UIWidget* panel);
  // Puts the current page into its layout, or into the plain widgets when it names none that
  // the layout registry knows. Nothing for a current page outside the record.
  virtual void ShowPage();
  virtual void Update(float /*dt*/) {}
  virtual void Render(const Vec2& /*origin*/, float /*scale*/) {}
  virtual void RenderOver(const Vec2& /*origin*/, float /*scale*/) {}
  virtual uint32_t GetChunkTag() const { return kChunkTag; }

  // Every locked page from first to last (0-based, inclusive, inside the record) becomes new;
  // how many did.
  int UnlockPages(int first, int last);
  int UnlockAllPages();
  // Every new page becomes read.
  void SetPagesRead();
  bool IsPageUnlocked(int index) const;
  int CountNewPages() const;
  int CountPages(PageCount which) const;
  int GetPageNumber(PageNumber which) const;
  // The first (last) unlocked page becomes current and read; page 0 stays current when none is.
  void GoToFirstPage();
  void GoToLastPage();
  // The nearest unlocked page before (after) the current one becomes current and read; false,
  // changing nothing, when there is none.
  bool PreviousPage();
  bool NextPage();
  // The current page is the first (last) unlocked one; false when none is unlocked, except that
  // a record without pages is always at its last page.
  bool IsAtFirstPage() const;
  bool IsAtLastPage() const;
  // An empty group, an entry without groups, or one of its groups ignoring case.
  bool IsInGroup(const std::string& group) const;

  HOMJournal* GetJournal() const { return journal_; }
  const hom::JournalInfo* GetInfo() const { return info_; }
  const std::string& GetId() const;
  const std::vector<std::string>& GetGroups() const { return groups_; }
  int GetCurrentPage() const { return currentPage_; }
  void SetCurrentPage(int page) { currentPage_ = page; }
  // One state per page of the record.
  const std::vector<int32_t>& GetPageStates() const { return pageStates_; }
  // The layout the current page was last shown in, or null.
  hom::HOMJournalLayouts::Layout* GetLayout() const { return layout_; }
  ui::UIWidget* GetPanel() const { return panel_; }

 private:
  int PageTotal() const { return static_cast<int>(pageStates_.size()); }
  void MakeCurrentAndRead(int page);
  void ShowInLayout(const hom::JournalPageInfo& page);
  void ShowInWidgets(const hom::JournalPageInfo& page);

  HOMJournal* journal_;
  const hom::JournalInfo* info_;
  hom::HOMJournalLayouts::Layout* layout_ = nullptr;
  std::vector<std::string> groups_;
  ui::WidgetRef panel_;
  ui::WidgetRef title_;
  ui::WidgetRef body_;
  ui::WidgetRef image_;
  ui::WidgetRef caption_;
  int32_t currentPage_ = 0;
  std::vector<int32_t> pageStates_;
};

// The journal of one profile mode: the entries the player has been given, in reading order, the
// current entry, and a group filter that limits leafing to the entries of one group. The
// journal is a feature a game switches on (SetEnabled, in its options' first start-up phase);
// while it is off, profile modes get no journal, none is saved or loaded, GetCurrent answers
// null and the journal screen does not exist.
//
// The process keeps, beside the journals: the switch, the entry kinds by record Type, the add
// listeners in registration order, and the journal table in use. The system options' shutdown
// empties them (ResetProcessState). Main thread only; listeners added or replaced while the
// listeners are being told are told from the next addition on.
class HOMJournal {
 public:
  static constexpr uint32_t kChunkTag = 0x484A5200;
  // Texts in the journal record fill fields of this size with their terminating zero.
  static constexpr uint32_t kFieldSize = 250;

  // (the record that was added to, user pointer).
  using Listener = void (*)(const hom::JournalInfo& info, void* userData);
  // Entry kinds by a record's Type, ignoring case; each made with (journal, record).
  using EntryFactory = num::MetaFactory2<HOMJournalEntry, HOMJournal*, const hom::JournalInfo*>;

  // Whether AddEntry makes the entry it adds to current, on the first page it unlocks.
  enum class Select { kNo, kYes };
  // Whether a question covers every entry or only those of the group filter.
  enum class InGroup { kAny, kFiltered };
  // What AddListener does with a name already registered.
  enum class ListenerReplace { kKeep, kReplace };

  HOMJournal() = default;
  virtual ~HOMJournal();
  HOMJournal(const HOMJournal&) = delete;
  HOMJournal& operator=(const HOMJournal&) = delete;

  // ---- the process's journal state ----

  static bool IsEnabled() { return enabled_; }
  static void SetEnabled(bool on) { enabled_ = on; }
  // The journal of the current profile's current mode; null while the journal is off, or
  // without a current profile or mode.
  static HOMJournal* GetCurrent();
  static EntryFactory& GetEntryFactory();
  // Registers the callback under a non-empty name (an empty one registers nothing); a name
  // registered already (ignoring case) keeps its place and takes the new callback and user
  // pointer only when replacing.
  static void AddListener(const std::string& name, Listener callback, void* userData, ListenerReplace replace);
  // The table entries are looked up in: JournalData::Instance unless a table is put in its place
  // (tools and tests; not owned); null puts it back.
  static const hom::JournalData& GetTable();
  static void UseTable(const hom::JournalData* table);
  // Switch off, no entry kinds, no listeners, the process's table.
  static void ResetProcessState();

  // ---- operations ----

  // Deletes every entry and clears the updated flag; the current entry and the filter stay.
  virtual void Clear();
  // Loads the journal record (after Clear). False for a record cut short, a foreign tag, a
  // negative entry count, an entry ID without its chunk or an entry that fails to load; an entry
  // whose record left the table is skipped. A current entry outside the entries is put back
  // inside them (0 without entries) with a warning.
  virtual bool Read(vfs::FileData& data);
  // False at the first failed write.
  virtual bool Write(util::AbstractFile& file) const;
  // Shows a page on the journal screen: the entry of that ID (when not empty) becomes current,
  // on that page when it is unlocked; then the current entry shows its page. Nothing without
  // the screen.
  virtual void Display(const std::string& id, int page);
  // Adds the entry of that ID, or pages of an entry already added. pages lists page numbers from
  // 1 and ranges ("1-3, 5"); empty means every page of a new entry and none of an existing one.
  // Null (logged) for an ID the table lacks; the entry otherwise, even when nothing changed, in
  // which case nothing is selected, shown or told.
  virtual HOMJournalEntry* AddEntry(const std::string& id, const std::string& pages, Select select);
  // The screen's story tab was hidden: every new page is read when ReadsAllWhenHidden.
  virtual void OnHidden();
  // One unlocked page back (forward) over the entries of the group filter.
  virtual void PreviousPage();
  virtual void NextPage();
  // Handed to the current entry; nothing while the current index is outside the entries.
  virtual void UpdateEntry(float dt);
  virtual void RenderEntry(const Vec2& origin, float scale);
  virtual void RenderEntryOver(const Vec2& origin, float scale);
  virtual void ShowEntry(HOMJournalEntry* entry);
  virtual uint32_t GetChunkTag() const { return kChunkTag; }
  virtual bool ReadsAllWhenHidden() const { return true; }

  // ---- questions, over the entries of the group filter ----

  // The current page's number and the number of pages, counting unlocked pages over the whole
  // book; either may be null.
  void GetPageNumbers(int* page, int* total) const;
  bool HasNewPages(InGroup which) const;
  bool IsAtFirstPage() const;
  bool IsAtLastPage() const;
  bool CanGoBack() const;
  bool CanGoForward() const;
  // Every new page becomes read; clears the updated flag.
  void SetAllRead();
  // The entry of that record, or null.
  HOMJournalEntry* FindEntry(const hom::JournalInfo* info) const;

  const std::vector<std::unique_ptr<HOMJournalEntry>>& GetEntries() const { return entries_; }
  int GetCurrentEntryIndex() const { return currentEntry_; }
  // The current entry, or null while the index is outside the entries.
  HOMJournalEntry* GetCurrentEntry() const;
  // The last AddEntry created an entry or unlocked a page.
  bool IsUpdated() const { return updated_; }
  const std::string& GetGroupFilter() const { return groupFilter_; }
  void SetGroupFilter(const std::string& group) { groupFilter_ = group; }

 private:
  // Made by the entry kind of the record's Type; a plain entry for an empty Type, and for an
  // unknown one (warned).
  std::unique_ptr<HOMJournalEntry> CreateEntry(const hom::JournalInfo& info);
  // Reads one entry's ID and chunk; false fails the load.
  bool ReadEntry(vfs::FileData& data);
  void ClampCurrentEntry();
  void NotifyListeners(const hom::JournalInfo& info) const;
  // The first (last) entry of the group filter, as an index; -1 when none.
  int FirstInGroup() const;
  int LastInGroup() const;

  std::vector<std::unique_ptr<HOMJournalEntry>> entries_;
  int32_t currentEntry_ = 0;
  std::string groupFilter_;
  bool updated_ = false;

  inline static bool enabled_ = false;
};
