/*
 * Loads the hint texts, the ordered global hints, the goals by group and the chapters, and works
 * out from the save store which of them apply now. Global hints lean on the chapters and on the
 * checkpoint and keyword hooks to find the active step, and keep a cursor so that a search resumes
 * where the last one got to. The current chapter comes from the store's recorded name or, failing
 * that, from the keywords reached. Without a store there is no current chapter, and keyword
 * conditions are skipped.
 */
#include "hom/data/hint_data.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/checkpoint_hooks.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"
#include "ui/ui_version_replacer.h"

namespace hom {

namespace {

constexpr const char* kListSeparators = ",;|";
constexpr const char* kBrokenInvariant = "--- PROGRAMMER ASSERT!!! ---";
constexpr const char* kChapterInfoSet = "chapter_info";
constexpr const char* kCurrentChapterKey = "current";
// GenStringData::GetString's mode that keeps the set and the entry.
constexpr int kKeepString = 2;

std::vector<std::string> ReadList(const script::LuaObject& entry, const char* key) {
  return Tokenize(script::GetString(entry, key, ""), kListSeparators, true);
}

// Reads the pairs "<first>1"/"<second>1" .. "<first>3"/"<second>3" up to the first empty first
// key; answers how many were read.
int32_t ReadChoices(const script::LuaObject& entry, const char* first, const char* second,
                    std::string (&firsts)[HintTextInfo::kChoices],
                    std::string (&seconds)[HintTextInfo::kChoices]) {
  int32_t count = 0;
  while (count < HintTextInfo::kChoices) {
    const std::string number = std::to_string(count + 1);
    firsts[count] = script::GetString(entry, (first + number).c_str(), "");
    // A gap ends the list: with Keyword1 and Keyword3 but no Keyword2, the count is 1 and Keyword3
    // is never read.
    if (firsts[count].empty()) break;
    seconds[count] = script::GetString(entry, (second + number).c_str(), "");
    ++count;
  }
  return count;
}

bool Holds(HOMGameRMS& store, const std::string& condition) {
  return store.TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr);
}

int32_t ReadDifficulty(const std::string& word) {
  if (word.empty()) return GoalInfo::kNoDifficulty;
  static const char* const kLevels[] = {"easy", "medium", "hard", "insane"};
  for (int32_t level = 0; level < 4; ++level) {
    if (strcasecmp(word.c_str(), kLevels[level]) == 0) return level;
  }
  // An unknown word counts as easy, while an empty one above means no difficulty at all.
  return 0;
}

// Each keyword needs at least level 1, even where the data gives 0, so an untouched keyword at
// level 0 does not count as reached. A chapter without keywords is always reached.
bool KeywordsReached(HOMGameRMS& store, const ChapterInfo& chapter) {
  return std::all_of(chapter.keywords.begin(), chapter.keywords.end(),
                     [&store](const num::HashedValue& keyword) {
                       return store.GetKeywordLevel(keyword.name.GetName()) >=
                              std::max(keyword.value, 1);
                     });
}

}  // namespace

HintTextData::HintTextData() : HOMDataTable(tables::kHints) {}

void HintTextData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<HintTextInfo>();
  info->name = script::GetString(entry, "Name", "");
  info->defaultText = script::GetString(entry, "DefaultDesc", "");
  info->activeText = script::GetString(entry, "ActiveHint", "");
  info->keywordCount = ReadChoices(entry, "Keyword", "Desc", info->keywords, info->texts);
  info->roomCount = ReadChoices(entry, "Room", "RoomDesc", info->rooms, info->roomTexts);
  const std::string key = info->name;
  AddRecord(key, std::move(info));
}

// Tries the sources from most to least specific: the text for a running hint, then keywords, then
// the room, then the default text. The first match is returned even if its text is empty.
std::string HintTextData::GetHintText(const std::string& name, HintRequest request,
                                      const std::string& roomName) const {
  const HintTextInfo* info = Find(name);
  // An unknown name comes back unchanged, so the caller gets the name itself as the text.
  if (!info) return name;
  if (request == HintRequest::Running && !info->activeText.empty()) return info->activeText;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    // Walks backwards so that later progress wins: if Keyword1 and Keyword2 both hold, Desc2 is
    // returned.
    for (int32_t i = info->keywordCount - 1; i >= 0; --i) {
      if (Holds(*store, info->keywords[i])) return info->texts[i];
    }
  }
  if (!roomName.empty()) {
    // Rooms go forwards instead, so the first entry naming the room wins.
    for (int32_t i = 0; i < info->roomCount; ++i) {
      if (strcasecmp(info->rooms[i].c_str(), roomName.c_str()) == 0) return info->roomTexts[i];
    }
  }
  return info->defaultText;
}

GlobalHintData::GlobalHintData() : FileOrderedTable(tables::kGlobalHints) {}

GlobalHintData::GlobalHintData(const ChapterData& chapters) : GlobalHintData() {
  // Only the address is kept, so the chapter table must outlive this one.
  chapters_ = &chapters;
}

const ChapterData& GlobalHintData::Chapters() const {
  return chapters_ ? *chapters_ : ChapterData::Instance();
}

void GlobalHintData::LoadData() {
  ClearFileOrder();
  // Cleared before reading, so that a reload with no chapter hints does not keep the old answer.
  usesChapters_ = false;
  ForEachIndexedEntry([this](int position, const script::LuaObject& entry) {
    auto hint = std::make_unique<GlobalHintInfo>();
    hint->hint = script::GetString(entry, "Hint", "");
    if (hint->hint.empty()) return;
    hint->item = script::GetString(entry, "Item", "");
    hint->actions = script::GetString(entry, "Actions", "");
    hint->chapter = script::GetString(entry, "Chapter", "");
    hint->version = script::GetString(entry, "Version", "");
    hint->condition = script::GetString(entry, "Condition", "");
    hint->checkpoint = script::GetString(entry, "Checkpoint", "");
    hint->index = position - 1;
    hint->includeKeywords = ReadList(entry, "IncludeKeywords");
    hint->excludeKeywords = ReadList(entry, "ExcludeKeywords");
    hint->actionRooms = ReadList(entry, "ActionRooms");
    if (!hint->chapter.empty()) usesChapters_ = true;

    const std::string name = hint->hint;
    Append(name, std::move(hint));
  });
}

const GlobalHintInfo* GlobalHintData::GetByIndex(int i) const {
  return i >= 0 && i < ListCount() ? InFileOrder()[i] : nullptr;
}

int GlobalHintData::SetCursor(int i) {
  // An index outside the list leaves the cursor alone, so SetCursor(-1) merely asks for the number
  // of hints.
  if (i >= 0 && i < ListCount()) cursor_ = i;
  return ListCount();
}

const GlobalHintInfo* GlobalHintData::FindActive() {
  // IsActive calls out to hooks and may move cursor_, so a search started from within a search is
  // refused.
  if (walking_) {
    LOG_FATAL(kBrokenInvariant);
    return nullptr;
  }
  // Puts the flag back on every way out of the function, including the early return from the loop.
  ScopedRestore<bool> walking(&walking_, true);
  // The whole list: a hint whose name repeats an earlier one's is a step of its own (and the
  // steps after it are reached too).
  for (int i = cursor_; i < ListCount(); ++i) {
    const GlobalHintInfo* hint = InFileOrder()[i];
    if (!IsActive(*hint)) continue;
    if (hint->index < ListCount()) cursor_ = hint->index;
    return hint;
  }
  return nullptr;
}

// The tests run in a fixed order and the first that fails decides. Some failures mean "not yet"
// and leave the cursor alone; others mean "finished" and may move it on through PassFinished.
bool GlobalHintData::IsActive(const GlobalHintInfo& hint) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!hint.version.empty() && store && !UIVersionReplacer::Instance().MatchVersion(hint.version)) {
    return false;
  }
  // A checkpoint settles the matter alone: the hint's chapter, condition and keyword lists are not
  // looked at.
  if (!hint.checkpoint.empty()) return CheckpointActive(hint);
  if (!hint.chapter.empty() && store &&
      !Chapters().IsCurrentChapter(hint.chapter, ChapterMatch::Exact)) {
    return false;
  }
  const KeywordHooks& logic = KeywordHooks::Instance();
  if (!hint.condition.empty() &&
      !logic.EvaluateComplexLogic(hint.condition, logic.CurrentRoom())) {
    return false;
  }
  // The keyword lists cannot be tested without a store, so a hint that got this far counts as
  // active.
  if (!store) return true;
  const auto holds = [store](const std::string& condition) { return Holds(*store, condition); };
  if (!std::all_of(hint.includeKeywords.begin(), hint.includeKeywords.end(), holds)) return false;
  // Reached only when all include keywords hold. One exclude entry that holds is enough to mark
  // the hint as finished; a missing include keyword merely leaves it waiting.
  if (std::any_of(hint.excludeKeywords.begin(), hint.excludeKeywords.end(), holds)) {
    PassFinished(hint);
    return false;
  }
  return true;
}

bool GlobalHintData::CheckpointActive(const GlobalHintInfo& hint) {
  const CheckpointHooks& checkpoints = CheckpointHooks::Instance();
  const ChapterInfo* chapter = Chapters().GetCurrentChapter();
  // A checkpoint of another chapter says nothing about being finished, so the cursor must not pass
  // this hint here.
  if (chapter && !checkpoints.IsInChapter(hint.checkpoint, *chapter)) return false;
  const bool active = chapter ? checkpoints.TestInChapter(hint.checkpoint)
                              : checkpoints.TestWithoutChapter(hint.checkpoint);
  if (!active) PassFinished(hint);
  return active;
}

void GlobalHintData::PassFinished(const GlobalHintInfo& hint) {
  // Moves only when the cursor stands on this very hint. With the cursor at 4, finishing 4 moves
  // it to 5; if 4 is still waiting, a finished 5 leaves it at 4, so hint 4 is tested again next
  // time. Passing the last hint puts the cursor at the end, where searches find nothing until
  // SetCursor moves it back.
  if (cursor_ == hint.index) cursor_ = hint.index + 1;
}

GoalData::GoalData() : HOMDataTable(tables::kGoals) {}

void GoalData::LoadData() {
  goals_.Clear();
  nextGroupId_ = 0;
  usesCheckpoints_ = false;
  ForEachEntry([this](const script::LuaObject& entry) { ReadGoal(entry); });
}

void GoalData::ReadGoal(const script::LuaObject& entry) {
  auto goal = std::make_unique<GoalInfo>();
  goal->name = script::GetString(entry, "Name", "");
  goal->group = script::GetString(entry, "GroupName", "");
  // Both names are required: the goal is looked up by one and owned through the other.
  if (goal->name.empty() || goal->group.empty()) return;
  goal->image = script::GetString(entry, "Image", "");
  goal->difficulty = ReadDifficulty(script::GetString(entry, "Difficulty", ""));
  goal->subgame = script::GetString(entry, "Subgame", "");
  goal->chapter = script::GetString(entry, "Chapter", "");
  goal->startCheckpoints = ReadList(entry, "CheckpointStart");
  goal->doneCheckpoints = ReadList(entry, "CheckpointDone");
  goal->includeKeywords = ReadList(entry, "IncludeKeywords");
  goal->excludeKeywords = ReadList(entry, "ExcludeKeywords");
  goal->usesCheckpoints = !goal->startCheckpoints.empty() || !goal->doneCheckpoints.empty();
  if (goal->usesCheckpoints) usesCheckpoints_ = true;

  GoalGroupInfo* group = records_.Find(goal->group);
  if (!group) {
    group = &FindOrAddRecord(goal->group, &GoalGroupInfo::name);
    // Ids follow the first appearance of a group: goals in groups A, B, A give A the id 0 and B
    // the id 1.
    group->id = nextGroupId_++;
  }
  // The lookup table only borrows the goal, while the group owns it. The pointer must be taken
  // before the move below, which empties goal; the record itself stays at its address when the
  // vector grows.
  goals_.InsertBorrowed(goal->name, goal.get());
  group->goals.push_back(std::move(goal));
}

ChapterData::ChapterData() : FileOrderedTable(tables::kChapters) {}

void ChapterData::ParseEntry(const script::LuaObject& entry) {
  auto chapter = std::make_unique<ChapterInfo>();
  chapter->name = script::GetString(entry, "Name", "");
  // A later chapter of a name already stored is dropped whole: in the file-order list it would
  // be a chapter that no lookup by name finds.
  if (chapter->name.empty() || records_.HasEntry(chapter->name)) return;
  chapter->description = script::GetString(entry, "Desc", "");
  chapter->image = script::GetString(entry, "Image", "");
  chapter->video = script::GetString(entry, "Video", "");
  chapter->sound = script::GetString(entry, "Sound", "");
  chapter->cutscene = script::GetString(entry, "Cutscene", "");
  chapter->room = script::GetString(entry, "Room", "");
  chapter->globalHint = script::GetString(entry, "GlobalHint", "");
  chapter->goal = script::GetString(entry, "Goal", "");
  chapter->actions = script::GetString(entry, "Actions", "");
  chapter->endActions = script::GetString(entry, "OnEndActions", "");
  chapter->cheatActions = script::GetString(entry, "CheatActions", "");
  chapter->group = script::GetString(entry, "Group", "");
  chapter->gainItems.Parse(script::GetString(entry, "GainItems", ""));
  chapter->usedItems.Parse(script::GetString(entry, "UsedItems", ""));
  chapter->keywords.Parse(script::GetString(entry, "Keywords", ""));
  chapter->collectorsEdition = script::GetBool(entry, "IsCE", false);
  // Zero marks a chapter without a group, and IsCurrentChapter relies on that.
  chapter->groupHash = chapter->group.empty() ? 0 : HashName(chapter->group, true);
  // Taken before Append, so it equals the chapter's place in the file order: the third chapter
  // kept gets 2, and dropped entries leave no gap.
  chapter->index = static_cast<int32_t>(InFileOrder().size());
  const std::string name = chapter->name;
  Append(name, std::move(chapter));
}

const ChapterInfo* ChapterData::GetCurrentChapter() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const std::vector<const ChapterInfo*>& chapters = InFileOrder();
  if (!store || chapters.empty()) return nullptr;
  // A recorded chapter overrides whatever the keywords say.
  if (const ChapterInfo* recorded = GetRecordedChapter()) return recorded;
  for (size_t i = 0; i < chapters.size(); ++i) {
    // The chapter before the first unreached one is current: if chapters 0 and 1 are reached and 2
    // is not, the answer is 1, even if 3 is reached too. When chapter 0 itself is unreached it is
    // still the answer, and when all are reached the last one is.
    if (!KeywordsReached(*store, *chapters[i])) return chapters[i == 0 ? 0 : i - 1];
  }
  return chapters.back();
}

const ChapterInfo* ChapterData::GetRecordedChapter() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  std::string current;
  if (!store || !store->GetStringData().GetString(kChapterInfoSet, kCurrentChapterKey, current, nullptr, nullptr,
                                                  kKeepString)) {
    return nullptr;
  }
  // A recorded name the table does not hold gives null, and GetCurrentChapter then falls back to
  // the keywords.
  return Find(current);
}

bool ChapterData::IsCurrentChapter(const std::string& name, ChapterMatch match) const {
  const ChapterInfo* chapter = Find(name);
  // An unknown name skips the search for the current chapter and answers false below.
  const ChapterInfo* current = chapter ? GetCurrentChapter() : nullptr;
  if (!current) return false;
  if (chapter == current) return true;
  // Without the test for zero, two different chapters that both lack a group would match.
  return match == ChapterMatch::SameGroup && chapter->groupHash != 0 &&
         chapter->groupHash == current->groupHash;
}

bool ChapterData::SameGroup(const std::string& nameA, const std::string& nameB) const {
  const ChapterInfo* a = Find(nameA);
  const ChapterInfo* b = Find(nameB);
  // An unknown name on either side gives false.
  return a && b && a->groupHash == b->groupHash;
}

}  // namespace hom
