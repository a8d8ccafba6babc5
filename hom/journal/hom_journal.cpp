/*
 * Keeps a journal: which entries it holds, which of their pages are locked, new or read, and which
 * page is open. HOMJournal owns the entries, and each entry points at its record in the journal
 * table, which supplies the texts and pictures. AddEntry creates or extends an entry, unlocks
 * pages and tells the listeners; Display binds the screen's widgets and shows the current page.
 * Leafing walks the unlocked pages of an entry, then moves to a neighbouring entry that passes the
 * group filter. Write and Read must agree on the field order. The table in use, the listeners and
 * the entry factory are shared by the whole process.
 */
#include "hom/journal/hom_journal.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/chunk.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "hom/data/reading_data.h"
#include "hom/journal/hom_journal_layouts.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/save_fields.h"
#include "ui/ui_widget.h"

namespace {

using hom::JournalInfo;
using hom::JournalPageInfo;

// The characters a record's Group is split at.
constexpr const char* kGroupDelimiters = ",;|/";

// The userData pointer is only stored and handed back to the callback; nothing here frees it.
struct ListenerRecord {
  std::string name;
  HOMJournal::Listener callback;
  void* userData;
};

// A static inside the function is built on first use, so a listener can be added even while other
// global objects are still being constructed.
std::vector<ListenerRecord>& Listeners() {
  static std::vector<ListenerRecord> listeners;
  return listeners;
}

// Null stands for the shared JournalData instance (see GetTable). The table is borrowed, not
// owned.
const hom::JournalData* tableInUse = nullptr;

// Writes the value's bytes as they lie in memory, so the type fixes the width in the record. That
// is why callers cast their counts to int32_t.
template <typename T>
bool WriteValue(util::AbstractFile& file, T value) {
  return file.Write(&value, sizeof(value));
}

template <typename T>
bool ReadValue(vfs::FileData& data, T* value) {
  return data.Read(value, sizeof(*value));
}

// A record starts with its tag; fewer than four bytes left moves to the end.
bool ReadTag(vfs::FileData& data, uint32_t expected) {
  uint32_t tag = 0;
  if (data.Remaining() < sizeof(tag)) {
    data.position = data.size;
    return false;
  }
  ReadValue(data, &tag);
  // A tag that differs has been consumed all the same; the callers give up reading then.
  return tag == expected;
}

bool ReadField(vfs::FileData& data, std::string* text) {
  // A field without its zero is read up to its last byte, which stands for the zero.
  return hom::save_fields::ReadField(data, HOMJournal::kFieldSize, text);
}

bool WriteField(util::AbstractFile& file, const std::string& text, const char* what) {
  return hom::save_fields::WriteField(file, text, HOMJournal::kFieldSize, std::string("Journal ") + what);
}

// The index put back inside 0..count-1, and 0 when count is 0.
int32_t ClampIndex(int32_t index, int32_t count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

// The widget may be null, as BindWidgets leaves it without a panel; the text is then dropped.
void SetWidgetText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

void SetWidgetImage(ui::UIWidget* widget, const std::string& image) {
  if (widget) widget->SetStateImageForState(0, image);
}

// The ranges of an add-entry text that start on a page of the entry (pages count from 1); one
// starting below 1 or past the last page is refused with a log line, as the lowest int would
// overflow on its way to a page index. A range running past the last page unlocks up to it.
std::vector<std::pair<int, int>> JournalPageRanges(const std::vector<std::pair<int, int>>& parsed,
                                                   const JournalInfo& info) {
  const int pageCount = static_cast<int>(info.pages.size());
  std::vector<std::pair<int, int>> ranges;
  for (const auto& [low, high] : parsed) {
    // Only the start of a range is tested. With 3 pages, 2-9 passes and UnlockPages later stops at
    // page 3, while 0-2 and 4-5 are refused.
    if (low < 1 || low > pageCount) {
      LOG_BADDATA("Journal entry " << info.id << ": page range " << low << "-" << high
                                   << " lies outside its pages 1-" << pageCount << "; refused");
      continue;
    }
    ranges.emplace_back(low, high);
  }
  return ranges;
}

}  // namespace

// ---- HOMJournalEntry ----------------------------------------------------------------------

HOMJournalEntry::HOMJournalEntry(HOMJournal* journal, const JournalInfo* info)
    : journal_(journal),
      info_(info),
      groups_(Tokenize(info->group, kGroupDelimiters, true)),
      pageStates_(info->pages.size(), kPageLocked) {}

HOMJournalEntry::~HOMJournalEntry() = default;

const std::string& HOMJournalEntry::GetId() const { return info_->id; }

// Takes the fields in the order Write puts them: tag, current page, number of states, states.
// chunkEnd is the data position just behind this entry's chunk.
bool HOMJournalEntry::Read(vfs::FileData& data, uint32_t chunkEnd) {
  if (!ReadTag(data, GetChunkTag())) return false;
  int32_t current = 0;
  int32_t saved = 0;
  if (!ReadValue(data, &current) || !ReadValue(data, &saved)) return false;
  // The count comes from the file: it must fit the chunk before a single state is read.
  const uint32_t left = chunkEnd > data.position ? chunkEnd - data.position : 0;
  // The product is taken in 64 bits: a count of 1073741824 times 4 bytes would wrap to 0 in 32
  // bits and pass. The bytes left count as 0 once the position has reached the chunk's end,
  // because the unsigned subtraction would wrap.
  if (saved < 0 || static_cast<uint64_t>(saved) * sizeof(int32_t) > left) {
    LOG_ERROR("Journal entry " << GetId() << " claims " << saved << " page states; its chunk holds " << left
                               << " bytes");
    return false;
  }
  const int32_t total = PageTotal();
  // Everything is locked first, so pages the table has gained since the save stay locked.
  std::fill(pageStates_.begin(), pageStates_.end(), kPageLocked);
  for (int32_t i = 0; i < saved; ++i) {
    int32_t state = kPageLocked;
    if (!ReadValue(data, &state)) return false;
    // States beyond the table's pages are still read, to move past them, but not kept. With 5
    // saved and 3 in the table the last two are dropped; with 3 saved and 5 in the table the last
    // two pages stay locked.
    if (i < total) pageStates_[i] = state;
  }
  if (saved != total) {
    LOG_WARNING("Warning: Number of journal entries for entry " << GetId() << " has changed since last load!");
  }
  // An entry saved on page index 6 that now has 4 pages opens on index 3; one without pages gets
  // 0.
  currentPage_ = ClampIndex(current, total);
  if (currentPage_ != current) {
    LOG_WARNING("Journal entry " << GetId() << " was saved on page " << current << " of " << total
                                 << "; it opens on page " << currentPage_);
  }
  return true;
}

// Any change to the order or the types here has to be made in Read as well.
bool HOMJournalEntry::Write(util::AbstractFile& file) const {
  if (!WriteValue(file, GetChunkTag()) || !WriteValue(file, currentPage_) ||
      !WriteValue(file, static_cast<int32_t>(PageTotal()))) {
    return false;
  }
  for (int32_t state : pageStates_) {
    if (!WriteValue(file, state)) return false;
  }
  return true;
}

// The widgets are borrowed from the panel, so the pointers hold only as long as it does. A null
// panel clears them all.
void HOMJournalEntry::BindWidgets(ui::UIWidget* panel) {
  panel_ = panel;
  title_ = panel ? panel->FindWidget("title") : nullptr;
  body_ = panel ? panel->FindWidget("body") : nullptr;
  image_ = panel ? panel->FindWidget("image") : nullptr;
  caption_ = panel ? panel->FindWidget("caption") : nullptr;
}

void HOMJournalEntry::ShowPage() {
  // An entry without pages ends here, as its index 0 is already past the end.
  if (currentPage_ < 0 || currentPage_ >= PageTotal()) return;
  const JournalPageInfo& page = info_->pages[currentPage_];
  hom::HOMJournalLayouts* layouts = hom::HOMJournalLayouts::Installed();
  // A layout is used only if layouts are installed, the page names one and it is found; otherwise
  // the page goes into the plain widgets.
  layout_ = layouts && !page.layout.empty() ? layouts->Find(page.layout) : nullptr;
  if (!layout_) BindWidgets(panel_);
  if (layouts) layouts->ShowOnly(layout_);
  if (layout_) {
    ShowInLayout(page);
  } else {
    ShowInWidgets(page);
  }
}

// Called only with layout_ set, which takes installed layouts, so the pointer needs no test here.
void HOMJournalEntry::ShowInLayout(const JournalPageInfo& page) {
  hom::HOMJournalLayouts* layouts = hom::HOMJournalLayouts::Installed();
  layouts->Fill(layout_, hom::JournalSlot::kTitle, page.title);
  layouts->Fill(layout_, hom::JournalSlot::kBody, page.body);
  layouts->Fill(layout_, hom::JournalSlot::kImage, page.image);
  layouts->Fill(layout_, hom::JournalSlot::kCaption, page.caption);
  // The plain page lies under the layout: it must not show through.
  ShowInWidgets(JournalPageInfo());
}

// Empty texts are written as well, which clears what the previous page left behind.
void HOMJournalEntry::ShowInWidgets(const JournalPageInfo& page) {
  SetWidgetText(title_, page.title);
  SetWidgetText(body_, page.body);
  SetWidgetText(caption_, page.caption);
  SetWidgetImage(image_, page.image);
}

// Takes page indices from 0, both ends included, and cuts them to the entry's pages. The result
// counts only pages that were locked until now; AddEntry uses it to tell whether anything changed.
int HOMJournalEntry::UnlockPages(int first, int last) {
  int changed = 0;
  for (int i = std::max(first, 0); i <= last && i < PageTotal(); ++i) {
    // Leaves a page that was read from turning new again. The comparison needs kPageLocked to be
    // lower than the other states.
    if (pageStates_[i] > kPageLocked) continue;
    pageStates_[i] = kPageNew;
    ++changed;
  }
  return changed;
}

// Without pages the last index is -1, the loop does not run and the result is 0.
int HOMJournalEntry::UnlockAllPages() { return UnlockPages(0, PageTotal() - 1); }

void HOMJournalEntry::SetPagesRead() {
  for (int32_t& state : pageStates_) {
    if (state == kPageNew) state = kPageRead;
  }
}

bool HOMJournalEntry::IsPageUnlocked(int index) const {
  return index >= 0 && index < PageTotal() && pageStates_[index] > kPageLocked;
}

int HOMJournalEntry::CountNewPages() const {
  return static_cast<int>(std::count(pageStates_.begin(), pageStates_.end(), kPageNew));
}

int HOMJournalEntry::CountPages(PageCount which) const {
  if (which == PageCount::kAll) return PageTotal();
  return static_cast<int>(
      std::count_if(pageStates_.begin(), pageStates_.end(), [](int32_t state) { return state > kPageLocked; }));
}

// The second form counts the unlocked pages before the current one: with index 0 locked, index 1
// read and index 2 current, it gives 1.
int HOMJournalEntry::GetPageNumber(PageNumber which) const {
  if (which == PageNumber::kIndex) return currentPage_;
  int before = 0;
  for (int i = 0; i < std::min(currentPage_, PageTotal()); ++i) before += IsPageUnlocked(i) ? 1 : 0;
  return before;
}

// The page must be a valid index, as it is used unchecked; the callers here test it with
// IsPageUnlocked first. Marking it read takes it out of CountNewPages.
void HOMJournalEntry::MakeCurrentAndRead(int page) {
  currentPage_ = page;
  pageStates_[page] = kPageRead;
}

void HOMJournalEntry::GoToFirstPage() {
  // Index 0 remains if no page is unlocked, and no page is marked read then.
  currentPage_ = 0;
  for (int i = 0; i < PageTotal(); ++i) {
    if (IsPageUnlocked(i)) return MakeCurrentAndRead(i);
  }
}

void HOMJournalEntry::GoToLastPage() {
  currentPage_ = 0;
  for (int i = PageTotal() - 1; i >= 0; --i) {
    if (IsPageUnlocked(i)) return MakeCurrentAndRead(i);
  }
}

// Both walks start inside the record, whatever the current page holds.
bool HOMJournalEntry::PreviousPage() {
  // A current page of 9 in an entry of 3 pages starts the walk at index 2. When no page is found
  // the current page stays and false sends the journal on to an earlier entry.
  for (int i = std::min(currentPage_, PageTotal()) - 1; i >= 0; --i) {
    if (!IsPageUnlocked(i)) continue;
    MakeCurrentAndRead(i);
    return true;
  }
  return false;
}

bool HOMJournalEntry::NextPage() {
  // A current page of -5 starts the walk at index 0, since the larger of -5 and -1 plus 1 is 0.
  for (int i = std::max(currentPage_, -1) + 1; i < PageTotal(); ++i) {
    if (!IsPageUnlocked(i)) continue;
    MakeCurrentAndRead(i);
    return true;
  }
  return false;
}

// Compares with the first unlocked page, not with index 0: if page 0 is locked and page 1 is not,
// standing on page 1 is the first page. With nothing unlocked the answer is false.
bool HOMJournalEntry::IsAtFirstPage() const {
  for (int i = 0; i < PageTotal(); ++i) {
    if (IsPageUnlocked(i)) return i == currentPage_;
  }
  return false;
}

bool HOMJournalEntry::IsAtLastPage() const {
  // An entry without pages counts as being at its end.
  if (PageTotal() == 0) return true;
  for (int i = PageTotal() - 1; i >= 0; --i) {
    if (IsPageUnlocked(i)) return i == currentPage_;
  }
  return false;
}

// An empty filter lets every entry through, and an entry without groups belongs to every group.
// Names are compared without regard to case.
bool HOMJournalEntry::IsInGroup(const std::string& group) const {
  return group.empty() || groups_.empty() || StringVectorContainsNoCase(groups_, group.c_str());
}

// ---- HOMJournal: process state --------------------------------------------------------------

HOMJournal::~HOMJournal() = default;

// Null while the journal is disabled, without a current profile or without a current mode, so
// callers must test the result.
HOMJournal* HOMJournal::GetCurrent() {
  if (!enabled_) return nullptr;
  HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  HOMProfileData::ProfileMode* mode = profile ? profile->GetCurrentMode() : nullptr;
  return mode ? mode->GetJournal() : nullptr;
}

HOMJournal::EntryFactory& HOMJournal::GetEntryFactory() {
  static EntryFactory factory;
  return factory;
}

void HOMJournal::AddListener(const std::string& name, Listener callback, void* userData, ListenerReplace replace) {
  if (name.empty()) return;
  std::vector<ListenerRecord>& listeners = Listeners();
  // Names match without regard to case, so "Hud" and "hud" are one listener. A second one is
  // ignored unless kReplace is given, and a replaced one keeps its place in the calling order.
  auto found = std::find_if(listeners.begin(), listeners.end(), [&](const ListenerRecord& record) {
    return strcasecmp(record.name.c_str(), name.c_str()) == 0;
  });
  if (found == listeners.end()) {
    listeners.push_back(ListenerRecord{name, callback, userData});
  } else if (replace == ListenerReplace::kReplace) {
    found->callback = callback;
    found->userData = userData;
  }
}

const hom::JournalData& HOMJournal::GetTable() { return tableInUse ? *tableInUse : hom::JournalData::Instance(); }

// The table must outlive its use, since entries keep pointers to its records. Entries made from
// another table are no longer found by FindEntry, which compares those pointers.
void HOMJournal::UseTable(const hom::JournalData* table) { tableInUse = table; }

void HOMJournal::ResetProcessState() {
  enabled_ = false;
  GetEntryFactory().Clear();
  Listeners().clear();
  tableInUse = nullptr;
}

// ---- HOMJournal: entries --------------------------------------------------------------------

void HOMJournal::Clear() {
  // The current index and the group filter stay as they were; GetCurrentEntry copes with an index
  // that no longer fits.
  entries_.clear();
  updated_ = false;
}

// A type the factory cannot make falls back to a plain entry, so the journal does not lose it. The
// entry made by the factory is owned by the returned pointer.
std::unique_ptr<HOMJournalEntry> HOMJournal::CreateEntry(const JournalInfo& info) {
  if (!info.type.empty()) {
    if (HOMJournalEntry* made = GetEntryFactory().Create(info.type, this, &info)) {
      return std::unique_ptr<HOMJournalEntry>(made);
    }
    LOG_WARNING("Warning: Invalid journal entry type " << info.type << " !!!");
  }
  return std::make_unique<HOMJournalEntry>(this, &info);
}

HOMJournalEntry* HOMJournal::FindEntry(const JournalInfo* info) const {
  for (const auto& entry : entries_) {
    if (entry->GetInfo() == info) return entry.get();
  }
  return nullptr;
}

// The bounds test makes any stored index harmless, including those left over after Clear; callers
// get null instead.
HOMJournalEntry* HOMJournal::GetCurrentEntry() const {
  return currentEntry_ >= 0 && currentEntry_ < static_cast<int32_t>(entries_.size()) ? entries_[currentEntry_].get()
                                                                                     : nullptr;
}

HOMJournalEntry* HOMJournal::AddEntry(const std::string& id, const std::string& pages, Select select) {
  hom::HOMJournalUI* screen = hom::HOMJournalUI::Instance();
  // Cleared at the start, so it stays false when the entry is unknown or nothing new was unlocked.
  updated_ = false;
  const JournalInfo* info = GetTable().Find(id);
  if (!info) {
    LOG_BADDATA("Could not find journal entry " << id << " to add!!!");
    return nullptr;
  }
  const std::vector<std::pair<int, int>> parsed = ParseNumberRanges(pages);
  const std::vector<std::pair<int, int>> ranges = JournalPageRanges(parsed, *info);
  int changed = 0;
  int lowest = -1;
  auto unlockRanges = [&](HOMJournalEntry& entry) {
    for (const auto& [low, high] : ranges) {
      changed += entry.UnlockPages(low - 1, high - 1);
      // Tracks the lowest page index named, even if that page was unlocked already. Ranges 3-4 and
      // 2-2 give index 1; -1 means no range was used.
      lowest = lowest < 0 ? low - 1 : std::min(lowest, low - 1);
    }
  };
  HOMJournalEntry* entry = FindEntry(info);
  if (entry) {
    unlockRanges(*entry);
    // Nothing new: the selection and the screen stay as they are and no listener is told.
    if (changed == 0) return entry;
  } else {
    entries_.push_back(CreateEntry(*info));
    // The pointer stays good when the vector grows, because the vector holds owning pointers and
    // the entries themselves do not move.
    entry = entries_.back().get();
    // Only a text naming no pages at all unlocks every page; refused ranges unlock none.
    if (parsed.empty()) {
      entry->UnlockAllPages();
    } else {
      unlockRanges(*entry);
    }
    entry->BindWidgets(screen ? screen->GetRoot() : nullptr);
  }
  updated_ = true;
  if (select == Select::kYes) {
    const auto position =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.get() == entry; });
    currentEntry_ = static_cast<int32_t>(position - entries_.begin());
    // Without a usable range lowest is still -1, and the entry opens on index 0.
    entry->SetCurrentPage(std::max(lowest, 0));
  }
  if (screen && screen->IsPanelVisible()) ShowEntry(entry);
  // Told after the pages, the selection and the screen are up to date, so listeners see the
  // finished change.
  NotifyListeners(*info);
  return entry;
}

void HOMJournal::NotifyListeners(const JournalInfo& info) const {
  // A copy: a listener may add others while it is told.
  const std::vector<ListenerRecord> listeners = Listeners();
  for (const ListenerRecord& listener : listeners) {
    // AddListener also accepts a null callback, which is passed over here.
    if (listener.callback) listener.callback(info, listener.userData);
  }
}

void HOMJournal::Display(const std::string& id, int page) {
  hom::HOMJournalUI* screen = hom::HOMJournalUI::Instance();
  if (!screen) return;
  // Entries read from a save, or added while there was no screen, have no widgets yet, so all are
  // bound before one is shown.
  for (const auto& entry : entries_) entry->BindWidgets(screen->GetRoot());
  if (!id.empty()) {
    const JournalInfo* info = GetTable().Find(id);
    // An id the table does not know ends the loop at once and leaves the current entry as it was.
    for (size_t i = 0; info && i < entries_.size(); ++i) {
      if (entries_[i]->GetInfo() != info) continue;
      currentEntry_ = static_cast<int32_t>(i);
      // The page is an index from 0. A negative or locked one leaves the entry on the page it had.
      if (page >= 0 && entries_[i]->IsPageUnlocked(page)) entries_[i]->SetCurrentPage(page);
      break;
    }
  }
  if (HOMJournalEntry* current = GetCurrentEntry()) current->ShowPage();
}

void HOMJournal::ShowEntry(HOMJournalEntry* entry) {
  if (entry) entry->ShowPage();
}

void HOMJournal::OnHidden() {
  if (ReadsAllWhenHidden()) SetAllRead();
}

void HOMJournal::SetAllRead() {
  for (const auto& entry : entries_) entry->SetPagesRead();
  updated_ = false;
}

// ---- HOMJournal: leafing --------------------------------------------------------------------

int HOMJournal::FirstInGroup() const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->IsInGroup(groupFilter_)) return static_cast<int>(i);
  }
  return -1;
}

int HOMJournal::LastInGroup() const {
  // The test comes before the decrement, so the unsigned index never wraps: with 3 entries it
  // visits 2, 1 and 0, and with none the body does not run.
  for (size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i]->IsInGroup(groupFilter_)) return static_cast<int>(i);
  }
  return -1;
}

void HOMJournal::PreviousPage() {
  HOMJournalEntry* current = GetCurrentEntry();
  if (!current) return;
  // Pages within the entry come first. Only when none is left does the walk go to earlier entries
  // of the group, opening them at their last unlocked page so that leafing back reads on without a
  // gap.
  if (current->PreviousPage()) return ShowEntry(current);
  for (int i = currentEntry_ - 1; i >= 0; --i) {
    if (!entries_[i]->IsInGroup(groupFilter_)) continue;
    currentEntry_ = i;
    entries_[i]->GoToLastPage();
    return ShowEntry(entries_[i].get());
  }
}

void HOMJournal::NextPage() {
  HOMJournalEntry* current = GetCurrentEntry();
  if (!current) return;
  if (current->NextPage()) return ShowEntry(current);
  for (int i = currentEntry_ + 1; i < static_cast<int>(entries_.size()); ++i) {
    if (!entries_[i]->IsInGroup(groupFilter_)) continue;
    currentEntry_ = i;
    entries_[i]->GoToFirstPage();
    return ShowEntry(entries_[i].get());
  }
}

// With 3, 2 and 4 unlocked pages in the group's entries and the second entry on its second
// unlocked page, the page is 3 + 1 + 1 = 5 and the total 9. If the filter leaves out the current
// entry, the page is just the number of unlocked pages before it. Either pointer may be null.
void HOMJournal::GetPageNumbers(int* page, int* total) const {
  int pages = 0;
  int number = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const HOMJournalEntry& entry = *entries_[i];
    if (!entry.IsInGroup(groupFilter_)) continue;
    const int unlocked = entry.CountPages(HOMJournalEntry::PageCount::kUnlocked);
    pages += unlocked;
    if (static_cast<int32_t>(i) < currentEntry_) number += unlocked;
    if (static_cast<int32_t>(i) == currentEntry_) {
      number += entry.GetPageNumber(HOMJournalEntry::PageNumber::kUnlockedBefore) + 1;
    }
  }
  if (page) *page = number;
  if (total) *total = pages;
}

bool HOMJournal::HasNewPages(InGroup which) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
    return (which == InGroup::kAny || entry->IsInGroup(groupFilter_)) && entry->CountNewPages() > 0;
  });
}

bool HOMJournal::IsAtFirstPage() const {
  // An empty journal is at its first and at its last page at once.
  if (entries_.empty()) return true;
  const int first = FirstInGroup();
  return first >= 0 && first == currentEntry_ && entries_[first]->IsAtFirstPage();
}

bool HOMJournal::IsAtLastPage() const {
  if (entries_.empty()) return true;
  const int last = LastInGroup();
  return last >= 0 && last == currentEntry_ && entries_[last]->IsAtLastPage();
}

bool HOMJournal::CanGoBack() const {
  const int first = FirstInGroup();
  if (first < 0) return false;
  // The comparison also covers a current entry lying before the group's first one, which is
  // possible because the filter does not move the current index.
  return !(first >= currentEntry_ && entries_[first]->IsAtFirstPage());
}

bool HOMJournal::CanGoForward() const {
  const int last = LastInGroup();
  if (last < 0) return false;
  return !(currentEntry_ >= last && entries_[last]->IsAtLastPage());
}

// ---- HOMJournal: per-frame calls --------------------------------------------------------------

void HOMJournal::UpdateEntry(float dt) {
  if (HOMJournalEntry* current = GetCurrentEntry()) current->Update(dt);
}

void HOMJournal::RenderEntry(const Vec2& origin, float scale) {
  if (HOMJournalEntry* current = GetCurrentEntry()) current->Render(origin, scale);
}

void HOMJournal::RenderEntryOver(const Vec2& origin, float scale) {
  if (HOMJournalEntry* current = GetCurrentEntry()) current->RenderOver(origin, scale);
}

// ---- HOMJournal: the record -----------------------------------------------------------------

bool HOMJournal::Write(util::AbstractFile& file) const {
  if (!WriteValue(file, GetChunkTag()) || !WriteValue(file, currentEntry_) ||
      !WriteField(file, groupFilter_, "group filter") || !WriteValue(file, static_cast<int32_t>(entries_.size()))) {
    return false;
  }
  for (const auto& entry : entries_) {
    ChunkWriter chunk(file);
    // The ID stands before the chunk, not inside it, so a reader knows which entry follows before
    // it opens the chunk.
    if (!WriteField(file, entry->GetId(), "entry ID") || !chunk.Begin() || !entry->Write(file) || !chunk.End()) {
      return false;
    }
  }
  return true;
}

bool HOMJournal::Read(vfs::FileData& data) {
  // The old entries go before anything is read, so a failed read does not bring them back; entries
  // read up to the failure stay.
  Clear();
  if (!ReadTag(data, GetChunkTag())) return false;
  int32_t count = 0;
  if (!ReadValue(data, &currentEntry_) || !ReadField(data, &groupFilter_) || !ReadValue(data, &count)) return false;
  if (count < 0) {
    LOG_ERROR("Journal record holds a negative entry count: " << count);
    return false;
  }
  // Entries are read one by one until the count is reached or the data ends: the count is
  // never trusted with an allocation.
  for (int32_t i = 0; i < count; ++i) {
    if (!ReadEntry(data)) return false;
  }
  // Must follow the entries, since unknown ones are dropped and the list can be shorter than the
  // saved count: with index 4 saved and 3 entries left, the index becomes 2.
  ClampCurrentEntry();
  return true;
}

bool HOMJournal::ReadEntry(vfs::FileData& data) {
  std::string id;
  if (!ReadField(data, &id)) return false;
  ChunkReader chunk(data);
  if (chunk.Begin() != 1) {
    LOG_ERROR("Journal entry " << id << " has no readable chunk");
    return false;
  }
  const JournalInfo* info = GetTable().Find(id);
  // An entry whose record has left the table is dropped without failing the whole journal; its
  // chunk is closed and reading goes on behind it.
  if (!info) return chunk.End();
  std::unique_ptr<HOMJournalEntry> entry = CreateEntry(*info);
  // The entry joins the list only after it was read in full, so a broken one is never kept.
  if (!entry->Read(data, chunk.GetStart() + chunk.GetSize())) return false;
  entries_.push_back(std::move(entry));
  return chunk.End();
}

void HOMJournal::ClampCurrentEntry() {
  const int32_t clamped = ClampIndex(currentEntry_, static_cast<int32_t>(entries_.size()));
  if (clamped == currentEntry_) return;
  LOG_WARNING("Warning: Current and total page mismatch after loading Journal data!!!");
  currentEntry_ = clamped;
}
