/*
 * Picks the guide page that fits the player's place in the game and hands it to the installed
 * guide engine to show. ChoosePage uses one of three searches: by checkpoint when there are
 * trigger events, linear when the guide asks for it, otherwise by room. The searches answer
 * pointers into the engine's own entry list, so nothing here owns a page. The last page read is
 * kept in the save store, where showing a page writes it and the room search may take it out again
 * as a fallback.
 */
#include "hom/hom_strategyguide.h"

#include <strings.h>

#include <algorithm>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/hint_data.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

HOMGuideEngine* installedEngine = nullptr;

constexpr const char* kLastAccess = "LastAccess";
// Any of the three characters separates names, so "a,b;c" lists three.
constexpr const char* kListDelimiters = ",;|";

bool SameText(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A condition of the data holds; without a save store every condition does.
bool ConditionHolds(const std::string& condition) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !store || store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr);
}

const ChapterInfo* CurrentChapter() { return ChapterData::Instance().GetCurrentChapter(); }

// Compares addresses, which means something only for a non-null chapter; both callers test that
// first.
bool NamesChapter(const std::string& name, const ChapterInfo* chapter) {
  return ChapterData::Instance().Find(name) == chapter;
}

}  // namespace

void HOMGuideEngine::Install(HOMGuideEngine* engine) { installedEngine = engine; }

HOMGuideEngine* HOMGuideEngine::Instance() { return installedEngine; }

const std::vector<GuideEntryInfo>& HOMStrategyGuide::Entries() const {
  // Static, so that the returned reference stays valid when there is no engine.
  static const std::vector<GuideEntryInfo> none;
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  return engine ? engine->GetEntries() : none;
}

void HOMStrategyGuide::ShowPage(const std::string& panel, const std::string& text) {
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  if (!engine) return;
  if (!panel.empty()) {
    // Texts for other panels, such as the contents or an image popup, leave the remembered page as
    // it was.
    if (!text.empty() && SameText(panel, GetPagePanelName())) Remember(text);
    engine->ShowText(panel, text);
    return;
  }
  if (const GuideEntryInfo* page = ChoosePage()) {
    engine->ShowText(GetPagePanelName(), page->name);
    // ChoosePage may have taken this very name out of the save through TakeLastPage; this puts it
    // back.
    Remember(page->name);
  } else {
    engine->ShowText(GetTocPanelName(), std::string());
  }
}

void HOMStrategyGuide::SetPanelVisible(ui::UIWidget* panel, bool visible) {
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  if (!engine || !panel) return;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  if (visible) {
    if (popups.OpenPopup(panel->GetName(), gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kAnimated)) {
      engine->PanelShown(*panel);
    }
  } else if (popups.ClosePopup(panel->GetName(), gameflow::PopupTiming::kAnimated)) {
    engine->PanelHidden(*panel);
  }
}

ui::UIWidget* HOMStrategyGuide::OpenPanel(const std::string& name) {
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  ui::UIWidget* panel = engine ? engine->OpenPanel(name) : nullptr;
  if (panel) HOMPopupManager::Instance().SetPopupHandlers(panel->GetName(), nullptr, nullptr, nullptr, nullptr);
  return panel;
}

void HOMStrategyGuide::OnCommand(const std::string& command, const std::string& argument) {
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  if (!engine || argument.empty()) return;
  if (command == "set") {
    const auto [set, image] = SplitBrackets(argument, '[', ']');
    std::string page;
    if (engine->BuildImagePage(set, image, page)) {
      // Goes to the popup panel, whose default name differs from the page panel's, so ShowPage
      // does not remember it.
      ShowPage(GetPopupPanelName(), page);
    } else {
      LOG_WARNING("Could not find image set " << set << " !!");
    }
  } else if (command == "page") {
    ShowPage(GetPagePanelName(), argument);
  }
}

void HOMStrategyGuide::Init() {
  if (HOMGuideEngine* engine = HOMGuideEngine::Instance()) engine->Init(this);
}

void HOMStrategyGuide::Shutdown() {
  if (HOMGuideEngine* engine = HOMGuideEngine::Instance()) engine->Shutdown();
}

bool HOMStrategyGuide::HasOpenPage() const {
  const HOMGuideEngine* engine = HOMGuideEngine::Instance();
  return engine && engine->GetOpenPageCount() > 0;
}

void HOMStrategyGuide::Update(float dt) {
  if (HOMGuideEngine* engine = HOMGuideEngine::Instance()) engine->Update(dt);
}

void HOMStrategyGuide::OnPanelShown(ui::UIWidget* panel) {
  HOMGuideEngine* engine = HOMGuideEngine::Instance();
  if (!engine || !panel || !SameText(panel->GetName(), GetPagePanelName())) return;
  Remember(engine->GetPanelPage(*panel));
}

std::string HOMStrategyGuide::GetRoomName(bool top) const {
  const HOMRoom* room = HOMRoomManager::Instance().GetRoom(nullptr);
  if (!room) return std::string();
  // Climbs until a room has no parent: from a drawer in a desk in the study, the answer is the
  // study.
  if (top) {
    while (room->GetParentRoom()) room = room->GetParentRoom();
  }
  return room->GetName();
}

const GuideEntryInfo* HOMStrategyGuide::ChoosePage() {
  const std::string room = GetRoomName(false);
  if (room.empty()) return UsesLastAccessWithoutRoom() ? TakeLastPage() : nullptr;
  // Checkpoints outrank the linear order. A single trigger entry sends the choice here, and a null
  // answer opens the table of contents without trying the other searches.
  if (HOMActionTriggerEvents::Instance().GetEntryCount() > 0) return SearchCheckpoints();
  if (UsesLinearOrder()) return SearchLinear();
  // A sub-room is searched without fallbacks first, then its top room with them.
  const std::string top = GetRoomName(true);
  // With "desk" inside "study", the desk is searched without fallbacks and then the study with
  // them. In the study itself, one search with fallbacks is enough.
  const bool same = !top.empty() && top == room;
  const GuideEntryInfo* page = SearchRoom(room, same);
  if (!page && !same) page = SearchRoom(top, true);
  return page;
}

// Order of preference: the first matching entry whose condition holds, the first without a
// condition, then, with fallback only, the last page read and the first entry with an unmet
// condition. If A has no condition, B's fails and C's holds, the answer is C; without C it is A.
const GuideEntryInfo* HOMStrategyGuide::SearchRoom(const std::string& room, bool fallback) {
  const ChapterInfo* chapter = CurrentChapter();
  const GuideEntryInfo* unmet = nullptr;
  const GuideEntryInfo* plain = nullptr;
  for (const GuideEntryInfo& entry : Entries()) {
    if (!IsEntryOpen(entry) || !MatchesLocation(entry.locationInfo, chapter, room)) continue;
    if (entry.locationData.empty()) {
      // Held back rather than returned, because a later entry with a met condition goes first.
      if (!plain) plain = &entry;
    } else if (ConditionHolds(entry.locationData)) {
      return &entry;
    } else if (fallback && AllowsUnmetFallback() && !unmet) {
      unmet = &entry;
    }
  }
  if (plain || !fallback) return plain;
  // Asked only once nothing better was found, since the call erases the saved name.
  if (const GuideEntryInfo* last = TakeLastPage()) return last;
  return unmet;
}

const GuideEntryInfo* HOMStrategyGuide::SearchCheckpoints() const {
  const ChapterInfo* chapter = CurrentChapter();
  const GuideEntryInfo* first = nullptr;
  for (const GuideEntryInfo& entry : Entries()) {
    if (!IsEntryOpen(entry) || entry.locationInfo.empty()) continue;
    // With checkpoints the location text is one plain chapter name, not the list forms
    // MatchesLocation reads. Without a current chapter, entries of every chapter stay in the
    // running.
    if (chapter && !NamesChapter(entry.locationInfo, chapter)) continue;
    if (entry.locationData.empty()) {
      if (!first) first = &entry;
    } else if (HOMActionTriggerEvents::Instance().IsNextInGroupByName(entry.locationData, NextRule::kLenient)) {
      return &entry;
    }
  }
  return first;
}

const GuideEntryInfo* HOMStrategyGuide::SearchLinear() const {
  const std::vector<GuideEntryInfo>& entries = Entries();
  if (entries.empty()) return nullptr;
  // Without a store ConditionHolds is true for everything, which would carry the search to the far
  // end of the guide; the first page is given instead.
  if (!HOMGameRMS::Instance()) return &entries.front();
  const ChapterInfo* chapter = CurrentChapter();
  // Whether the entry applies; an entry without a condition is a data fault here.
  const auto applies = [&](const GuideEntryInfo& entry, bool* holds) {
    // The empty room name leaves only the chapters to be compared.
    if (!MatchesLocation(entry.locationInfo, chapter, std::string())) return false;
    if (entry.locationData.empty()) {
      LOG_BADDATA("Linear algorithm requires valid strategy guide LocationData for entry '" << entry.name << "' !!");
      return false;
    }
    *holds = ConditionHolds(entry.locationData);
    // True with holds left false is an answer of its own: the forward search stops there, but
    // steps over an entry that gives false.
    return true;
  };
  if (LinearFromEnd()) {
    // Ends at index 1, so the unsigned index never wraps; entry 0 needs no condition and is the
    // answer when no other fits.
    for (size_t i = entries.size() - 1; i >= 1; --i) {
      bool holds = false;
      if (IsEntryOpen(entries[i]) && applies(entries[i], &holds) && holds) return &entries[i];
    }
    return &entries.front();
  }
  // Advances to the last page before the first unmet condition. If entries 1 to 4 are met, met,
  // unmet, met, this gives entry 2, where the search from the end gives entry 4. A closed entry
  // also ends this walk, while the other one skips it.
  const GuideEntryInfo* answer = &entries.front();
  for (size_t i = 1; i < entries.size() && IsEntryOpen(entries[i]); ++i) {
    bool holds = false;
    if (!applies(entries[i], &holds)) continue;
    if (!holds) break;
    answer = &entries[i];
  }
  return answer;
}

bool HOMStrategyGuide::MatchesLocation(const std::string& locationInfo, const ChapterInfo* chapter,
                                       const std::string& room) const {
  if (locationInfo.empty()) return MatchesEmptyLocation();
  std::vector<std::string> chapters;
  std::string rooms;
  // Three forms are read: "%c1,c2" means chapters in any room, "c1[hall,attic]" those rooms in
  // that chapter, and "hall,attic" the rooms in any chapter. A lone "%" counts as a room name.
  if (locationInfo.size() > 1 && locationInfo[0] == '%') {
    chapters = Tokenize(locationInfo.substr(1), kListDelimiters, false);
  } else {
    const auto [outer, inner] = SplitBrackets(locationInfo, '[', ']');
    if (!inner.empty()) {
      chapters = Tokenize(outer, kListDelimiters, false);
      rooms = inner;
    } else {
      rooms = locationInfo;
    }
  }
  // The chapter test is skipped without a current chapter or a chapter list, and an empty name in
  // the list fits every chapter.
  if (chapter && !chapters.empty() &&
      std::none_of(chapters.begin(), chapters.end(),
                   [chapter](const std::string& name) { return name.empty() || NamesChapter(name, chapter); })) {
    return false;
  }
  if (room.empty() || rooms.empty()) return true;
  const std::vector<std::string> names = Tokenize(rooms, kListDelimiters, false);
  return std::any_of(names.begin(), names.end(), [&room](const std::string& name) { return SameText(name, room); });
}

const GuideEntryInfo* HOMStrategyGuide::TakeLastPage() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string section = GetSaveSection();
  if (!store || section.empty()) return nullptr;
  std::string name;
  // Taken out as it is read: a page that is shown again is remembered again.
  if (!store->GetStringData().GetString(section, kLastAccess, name, nullptr, nullptr, 1)) return nullptr;
  const std::vector<GuideEntryInfo>& entries = Entries();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&name](const GuideEntryInfo& entry) { return SameText(entry.name, name); });
  // A name without an entry, or with a closed one, gives null, although it has already left the
  // save.
  return found != entries.end() && IsEntryOpen(*found) ? &*found : nullptr;
}

void HOMStrategyGuide::Remember(const std::string& page) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::string section = GetSaveSection();
  if (store && !section.empty()) store->GetStringData().SetString(section, kLastAccess, page);
}

}  // namespace hom
