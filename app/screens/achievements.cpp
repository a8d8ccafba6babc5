/*
 * Turns changes of keywords, counters and timers into awards, and shows those as notices and in a
 * list. A change is stored first; then the triggers it concerns are collected and tried, and a
 * trigger whose conditions hold records its award, which can set off more triggers through its
 * actions and its dependents. Visible awards wait in pending_ until Update finds the notice free.
 * The levels live in the Keywords objects of stores_, per profile or global as IsLocal decides.
 * The list screen fills a scroll list through callbacks or, without one, numbered entries page by
 * page.
 */
#include "app/screens/achievements.h"

#include <algorithm>
#include <unordered_set>

#include "app/save/game_rms.h"
#include "audio/audio_manager.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/ui_widget.h"

namespace {

constexpr int kRuleWidth = 75;

// The Save chunk's stores, in file order.
constexpr int kSavedStores[] = {0, 1, 2, 4, 5};

int CurrentProfileIndex() {
  const GameRMS* rms = GameRMS::Instance();
  // Without a save store the index is -1, for which GetLocalSet answers null, so TickTimers does
  // nothing.
  return rms ? rms->GetCurrentProfileIndex() : -1;
}

// The record the set's walk reaches at that position, or null.
Keywords::KEYWORD_DATA* NthKeyword(Keywords::KeywordSet& set, size_t position) {
  for (const auto& [hash, keyword] : set) {
    // A position at or past the set's count runs out of the loop and gives null.
    if (position-- == 0) return keyword;
  }
  return nullptr;
}

// Whether the value passes the bound the lists hold for the name: the minimum (at least it, or
// beyond it when strict), or else the maximum.
bool MeetsBound(const num::HashedValueList& minimums, const num::HashedValueList& maximums,
                const num::HashedName& name, int value, bool strict) {
  // Passing either bound is enough, because this only preselects triggers and ConditionsHold tests
  // all their conditions afterwards. With a minimum of 5, a counter passes at 5, while a timer,
  // asked strictly, needs 6. A name in neither list does not pass.
  const num::HashedValue* minimum = minimums.Find(name);
  if (minimum && (strict ? value > minimum->value : value >= minimum->value)) return true;
  const num::HashedValue* maximum = maximums.Find(name);
  return maximum && (strict ? value < maximum->value : value <= maximum->value);
}

// A progress bar shows the fraction and the figures, or hides without a fraction; any other
// widget shows the figures.
void ShowProgress(ui::UIWidget& widget, const AchievementEntryContent& content) {
  auto* bar = dynamic_cast<ui::UIProgress*>(&widget);
  if (!bar) {
    widget.SetText(content.progress);
    return;
  }
  // GetProgress gives -1 when there is nothing to measure: no bound above 0 and no positive total.
  if (content.fraction < 0.0f) {
    bar->SetVisible(false);
    return;
  }
  // Undoes an earlier hide, since the same widget is refilled with other achievements as pages
  // turn or cells are reused.
  bar->SetVisible(true);
  bar->SetProgress(content.fraction, false);
  bar->SetText(content.progress);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

AchievementData::AchievementData() {
  Load("infos/achievements.lua", "Achievements", true);
  Close();
}

AchievementData& AchievementData::Instance() {
  static AchievementData data;
  return data;
}

void AchievementData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<AchievementInfo>();
  info->name = script::GetString(entry, "Name", "");
  info->levels = script::GetInt(entry, "Levels", 1);
  info->header = script::GetString(entry, "Header", "");
  info->body = script::GetString(entry, "Body", "");
  info->icon = script::GetString(entry, "Icon", "");
  info->sound = script::GetString(entry, "Sound", "");
  info->priority = script::GetInt(entry, "Priority", -1);
  info->hidden = script::GetBool(entry, "Hidden", false);
  // Read before the record is added, so the first entry gets 0. GetListed walks these indices to
  // list achievements in table order.
  info->index = Count();
  // Copied out beforehand: the order in which arguments are evaluated is unspecified, so reading
  // info->name in the call that moves info could go through an emptied pointer.
  const std::string key = info->name.GetName();
  AddRecord(key, std::move(info));
}

const AchievementInfo* AchievementData::FindByIndex(int index) const {
  // Searches the table for a single index, so GetListed, which asks for one index after another,
  // does work that grows with the square of the table's size.
  for (const auto& [hash, info] : Records()) {
    if (info->index == index) return info;
  }
  return nullptr;
}

AchievementTriggerData::AchievementTriggerData() {
  Load("infos/achievementtriggers.lua", "AchievementTriggers", true);
  Close();
}

AchievementTriggerData& AchievementTriggerData::Instance() {
  static AchievementTriggerData data;
  return data;
}

void AchievementTriggerData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<AchievementTriggerInfo>();
  const auto text = [&entry](const char* key) { return script::GetString(entry, key, ""); };
  const num::HashedValue name = num::HashedValueList::ParseItem(Trim(text("Name")));
  info->name = name.name;
  // A level of 0 would make the trigger count as done from the start, since IsAwarded compares an
  // unrecorded award's 0 with it; it could then not fire.
  info->level = std::max(name.value, 1);
  info->prerequisites.Parse(text("Achievement"));
  info->requiredKeywords.Parse(text("KeywordsInc"));
  info->excludedKeywords.Parse(text("KeywordsEx"));
  info->counterMinimums.Parse(text("CounterAbove"));
  info->counterMaximums.Parse(text("CounterBelow"));
  info->timerMinimums.Parse(text("TimerAbove"));
  info->timerMaximums.Parse(text("TimerBelow"));
  info->incCounters.Parse(text("TriggerIncCounter"));
  info->decCounters.Parse(text("TriggerDecCounter"));
  info->setKeywords.Parse(text("TriggerSetKeyword"));
  // Keyed by a running number, not by name, because several triggers may award the same
  // achievement, for example one for each of its levels.
  AddRecord(IntToString(static_cast<int>(Records().Count())), std::move(info));
}

// ---------------------------------------------------------------------------------------------
// Stores

Achievements::Achievements()
    : Achievements(AchievementData::Instance(), AchievementTriggerData::Instance(),
                   audio::AudioManager::Instance()) {}

// Both tables and the audio manager are held by reference and must outlive this object; pending_
// and the scroll list also point at the tables' records.
Achievements::Achievements(AchievementData& data, AchievementTriggerData& triggers,
                           audio::AudioManager& audio)
    : data_(data), triggers_(triggers), audio_(audio) {}

// Button callbacks hold copies of self_ and may outlive this object; clearing the pointer they
// share makes them do nothing. The scroll list has the plain address instead, so it is detached
// separately.
Achievements::~Achievements() {
  *self_ = nullptr;
  DetachScrollList();
}

// Decides for Level, SetLevel and RemoveName whether a name lives in the current profile's set or
// the global one. With perProfile_ off everything is global; with it on, hidden awards are local
// if either award flag is set. Changing a flag moves no stored levels: those in the other set are
// just not read.
bool Achievements::IsLocal(Store store) const {
  switch (store) {
    case kAwarded:
      return perProfile_ && awardsPerProfile_;
    case kHidden:
      return perProfile_ && (awardsPerProfile_ || hiddenPerProfile_);
    default:
      return perProfile_;
  }
}

int Achievements::Level(Store store, const std::string& name) {
  const bool local = IsLocal(store);
  // Exactly one of the two sets is consulted, so a global level does not stand in for a missing
  // local one.
  return stores_[store].GetLevel(name, local, !local);
}

int Achievements::SetLevel(Store store, const std::string& name, int value, bool add) {
  return stores_[store].SetKeyword(name, IsLocal(store), value, add);
}

void Achievements::RemoveName(Store store, const std::string& name) {
  const bool local = IsLocal(store);
  stores_[store].Remove(name, local, !local, false);
}

void Achievements::SetPerProfile(bool on) {
  perProfile_ = on;
  // Overwrites the award setting, so awards shared between profiles with separate progress need
  // SetAwardsPerProfile(false) after this call, not before it.
  SetAwardsPerProfile(on);
}

void Achievements::SetAwardsPerProfile(bool on) { awardsPerProfile_ = on; }

void Achievements::SetHiddenAwardsPerProfile(bool on) { hiddenPerProfile_ = on; }

// ---------------------------------------------------------------------------------------------
// Progress

void Achievements::SetKeyword(const std::string& name) {
  if (suspended_) return;
  // Stored before the triggers are tried, because ConditionsHold reads the keyword back from the
  // store.
  SetLevel(kKeywords, name, 1, false);
  TryAll(CollectKeyword(name));
}

void Achievements::DropKeyword(const std::string& name) {
  if (suspended_) return;
  RemoveName(kKeywords, name);
  TryAll(CollectKeyword(name));
}

bool Achievements::TestKeyword(const std::string& name) {
  if (suspended_) return false;
  const bool local = IsLocal(kKeywords);
  return stores_[kKeywords].TestLevel(name, 1, local, !local);
}

void Achievements::SetCounter(const std::string& name, int value) {
  if (suspended_) return;
  SetLevel(kCounters, name, value, false);
  TryAll(CollectCounter(name, value));
}

void Achievements::IncCounter(const std::string& name) {
  if (suspended_) return;
  // The inner SetLevel stores the new value and returns it, and that value selects the triggers.
  // If a local counter has no current profile, nothing is stored and the value is 0.
  TryAll(CollectCounter(name, SetLevel(kCounters, name, 1, true)));
}

void Achievements::DecCounter(const std::string& name) {
  if (suspended_) return;
  TryAll(CollectCounter(name, SetLevel(kCounters, name, -1, true)));
}

int Achievements::GetCounter(const std::string& name) {
  return suspended_ ? 0 : Level(kCounters, name);
}

void Achievements::StartTimer(const std::string& name, bool restart) {
  if (suspended_) return;
  // Starting and stopping move a timer between the stopped and running stores. One stopped at 40
  // goes on from 40, or from 1 with restart; one already running is left alone unless restart is
  // set. Counting begins at 1 because level 0 reads the same as an absent name.
  const int stopped = Level(kStopped, name);
  if (stopped >= 1) {
    RemoveName(kStopped, name);
    SetLevel(kRunning, name, restart ? 1 : stopped, false);
  } else if (restart || !stores_[kRunning].Find(name, IsLocal(kRunning))) {
    SetLevel(kRunning, name, 1, false);
  }
}

void Achievements::StopTimer(const std::string& name, bool discard) {
  if (suspended_) return;
  const Keywords::KEYWORD_DATA* running = stores_[kRunning].Find(name, IsLocal(kRunning));
  if (!running) return;
  // Read before RemoveName, which drops the record that running points to.
  const int level = running->level;
  RemoveName(kRunning, name);
  if (!discard) SetLevel(kStopped, name, level, false);
}

int Achievements::TimerSeconds(const std::string& name) {
  // The running store wins over the stopped one. -1 means the timer is in neither, which
  // ConditionsHold must tell apart from a low count.
  const int running = Level(kRunning, name);
  if (running >= 1) return running;
  const int stopped = Level(kStopped, name);
  return stopped >= 1 ? stopped : -1;
}

float Achievements::GetTimer(const std::string& name) {
  if (suspended_) return 0.0f;
  // The -1 of an unknown timer becomes 0 here, so callers cannot tell it from one without any
  // time.
  return static_cast<float>(std::max(TimerSeconds(name), 0));
}

bool Achievements::IsAwarded(const std::string& name, int level) {
  if (suspended_) return false;
  // Both award stores are asked, so a prerequisite may name a hidden award as well as a visible
  // one. A higher level includes the lower ones: recorded at 3, level 2 is met.
  return Level(kAwarded, name) >= level || Level(kHidden, name) >= level;
}

void Achievements::CompleteAll() {
  for (const auto& [key, trigger] : triggers_.Records()) {
    // SetKeyword and DropKeyword try triggers at once, so awards are recorded, queued and
    // announced in the middle of this walk.
    for (const num::HashedName& keyword : trigger->requiredKeywords) SetKeyword(keyword.GetName());
    for (const num::HashedName& keyword : trigger->excludedKeywords) DropKeyword(keyword.GetName());
    for (const auto* counters : {&trigger->counterMinimums, &trigger->counterMaximums}) {
      for (const num::HashedValue& counter : *counters) {
        SetCounter(counter.name.GetName(), counter.value + 1);
      }
    }
    for (const auto* timers : {&trigger->timerMinimums, &trigger->timerMaximums}) {
      for (const num::HashedValue& timer : *timers) {
        // Brings a stopped timer back into the running store first, so that the level written next
        // is the one TimerSeconds reads.
        StartTimer(timer.name.GetName(), false);
        // Straight into the store: the next tick tries the timer's triggers.
        if (!suspended_) SetLevel(kRunning, timer.name.GetName(), timer.value + 1, false);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Triggers

bool Achievements::IsDone(const AchievementTriggerInfo& trigger) {
  return IsAwarded(trigger.name.GetName(), trigger.level);
}

Achievements::Triggers Achievements::Collect(const std::function<bool(const AchievementTriggerInfo&)>& concerns,
                                             bool takeDone) {
  Triggers found;
  for (const auto& [key, trigger] : triggers_.Records()) {
    // Leaving out done triggers keeps one from being collected again through its own actions once
    // its award is stored.
    if (concerns(*trigger) && (takeDone || !IsDone(*trigger))) found.push_back(trigger);
  }
  return found;
}

Achievements::Triggers Achievements::CollectKeyword(const std::string& name) {
  const num::HashedName keyword(name);
  return Collect(
      [&keyword](const AchievementTriggerInfo& trigger) {
        // Both lists are searched for either kind of change: setting a name can satisfy a required
        // keyword, and dropping it can satisfy an excluded one.
        return trigger.excludedKeywords.Contains(keyword) || trigger.requiredKeywords.Contains(keyword);
      },
      false);
}

Achievements::Triggers Achievements::CollectCounter(const std::string& name, int value) {
  const num::HashedName counter(name);
  return Collect(
      [&](const AchievementTriggerInfo& trigger) {
        return MeetsBound(trigger.counterMinimums, trigger.counterMaximums, counter, value, false);
      },
      false);
}

Achievements::Triggers Achievements::CollectTimer(const std::string& name, int seconds) {
  const num::HashedName timer(name);
  return Collect(
      [&](const AchievementTriggerInfo& trigger) {
        // Strict, like the timer tests in ConditionsHold: a minimum of 60 first selects the
        // trigger at 61 seconds.
        return MeetsBound(trigger.timerMinimums, trigger.timerMaximums, timer, seconds, true);
      },
      false);
}

Achievements::Triggers Achievements::CollectDependent(const std::string& name) {
  const num::HashedName achievement(name);
  // Done ones too: trying skips them.
  return Collect(
      [&achievement](const AchievementTriggerInfo& trigger) {
        return trigger.prerequisites.Find(achievement) != nullptr;
      },
      true);
}

void Achievements::TryAll(const Triggers& triggers) {
  // The actions of a trigger come back here through the setters, so calls nest. Once runaway_ is
  // set, nested calls return at once and the loops around them break off.
  if (runaway_ || triggers.empty()) return;
  // Trigger data can feed itself (a trigger's own actions meeting its conditions again, for
  // one while no profile stores the award that would mark it done). Past the limit every
  // evaluation stops, so that branching actions cannot multiply the work either.
  if (triggerDepth_ >= kMaxTriggerDepth) {
    LOG_ERROR("Achievement triggers nested deeper than " << kMaxTriggerDepth
              << " levels: the trigger data feeds itself; stopped at \""
              << triggers.front()->name.GetName() << "\"");
    runaway_ = true;
    return;
  }
  ++triggerDepth_;
  // The list was collected beforehand, so an earlier trigger in it may have changed what a later
  // one depends on; Try tests the conditions afresh.
  for (const AchievementTriggerInfo* trigger : triggers) {
    if (runaway_) break;
    Try(*trigger);
  }
  // Only the outermost call lifts the stop, after the whole chain has unwound, so the next change
  // is evaluated normally. Levels stored before the stop remain.
  if (--triggerDepth_ == 0) runaway_ = false;
}

bool Achievements::ConditionsHold(const AchievementTriggerInfo& trigger) {
  // Tested again although Collect filters: CollectDependent hands over done triggers, and an
  // earlier trigger of the same list may just have recorded this award.
  if (IsDone(trigger)) return false;
  // Each prerequisite must have reached this trigger's own level: a level 2 trigger waits until
  // the named award stands at 2 or more.
  for (const num::HashedValue& prerequisite : trigger.prerequisites) {
    if (!IsAwarded(prerequisite.name.GetName(), trigger.level)) return false;
  }
  // Counter bounds are inclusive: at 10, both a minimum of 10 and a maximum of 10 hold. An unset
  // counter reads as 0 and so meets a maximum of 0 or more.
  for (const num::HashedValue& counter : trigger.counterMinimums) {
    if (GetCounter(counter.name.GetName()) < counter.value) return false;
  }
  for (const num::HashedValue& counter : trigger.counterMaximums) {
    if (GetCounter(counter.name.GetName()) > counter.value) return false;
  }
  for (const num::HashedValue& timer : trigger.timerMinimums) {
    const int seconds = TimerSeconds(timer.name.GetName());
    // A timer that does not exist fails whatever the bound; without the first test, -1 would
    // exceed a minimum of -5.
    if (seconds < 0 || seconds <= timer.value) return false;
  }
  for (const num::HashedValue& timer : trigger.timerMaximums) {
    const int seconds = TimerSeconds(timer.name.GetName());
    // Without the first test, a timer that was not started would pass as being below the maximum,
    // since its -1 is less than, say, 60.
    if (seconds < 0 || seconds >= timer.value) return false;
  }
  for (const num::HashedName& keyword : trigger.excludedKeywords) {
    if (TestKeyword(keyword.GetName())) return false;
  }
  for (const num::HashedName& keyword : trigger.requiredKeywords) {
    if (!TestKeyword(keyword.GetName())) return false;
  }
  return true;
}

void Achievements::Try(const AchievementTriggerInfo& trigger) {
  if (!ConditionsHold(trigger)) return;
  const std::string& name = trigger.name.GetName();
  // A name found in the achievement table is a visible award. Any other name is recorded as
  // hidden, without notice or event, and can still serve as a prerequisite for further triggers.
  if (const AchievementInfo* achievement = data_.Find(name)) {
    RecordAward(achievement, trigger.level);
  } else {
    RecordHiddenAward(name, trigger.level);
  }
  // The actions run after the award is stored, so a trigger whose award could be stored is already
  // done when they change something it watches. Its dependents have been tried by now, before
  // these changes.
  for (const num::HashedName& counter : trigger.incCounters) IncCounter(counter.GetName());
  for (const num::HashedName& counter : trigger.decCounters) DecCounter(counter.GetName());
  for (const num::HashedName& keyword : trigger.setKeywords) SetKeyword(keyword.GetName());
}

void Achievements::RecordAward(const AchievementInfo* achievement, int level) {
  if (!achievement) return;
  if (notifications_) {
    // Before the equal priorities already waiting, so that those show first.
    const auto at = std::lower_bound(pending_.begin(), pending_.end(), achievement->priority,
                                     [](const AchievementInfo* queued, int priority) {
                                       return queued->priority < priority;
                                     });
    // The queue runs from lowest to highest priority and PopPending takes from the back. With
    // priorities 1 and 5 waiting, a new 5 goes between them, so the older 5 is shown before it.
    pending_.insert(at, achievement);
  }
  // Stored before the event and the dependents: a listener that asks IsAwarded gets the new
  // answer, and the dependents' conditions need it to hold.
  SetLevel(kAwarded, achievement->name.GetName(), level, false);
  awardEvent_.Notify(achievement);
  TryAll(CollectDependent(achievement->name.GetName()));
}

void Achievements::RecordHiddenAward(const std::string& name, int level) {
  // At the trigger's level: recorded at 1, a trigger of level 2 or more would never be done and
  // would fire again on every change of its conditions.
  SetLevel(kHidden, name, level, false);
  TryAll(CollectDependent(name));
}

// ---------------------------------------------------------------------------------------------
// Frame and notices

void Achievements::Update(float dt) {
  if (suspended_) return;
  // The notice is opened on the first update that is neither suspended nor without notifications,
  // so the screen host has to be installed by then.
  if (!notice_ && notifications_) OpenScreen();
  tickAccumulator_ += dt;
  // At most one tick per call: a frame of 3.5 seconds ticks once and leaves 2.5, which the
  // following frames work off one second at a time. Timers therefore lag after a long frame but
  // lose no time.
  if (tickAccumulator_ > 1.0f) {
    tickAccumulator_ -= 1.0f;
    TickTimers();
  }
  if (!held_ && !IsPopupDrivenByState() && CanShowPopup()) PopPending();
}

void Achievements::TickTimers() {
  Keywords& running = stores_[kRunning];
  const Keywords::KeywordSet* set = running.GetLocalSet(CurrentProfileIndex());
  if (!set) return;
  // Fixed before any trigger runs, so timers added meanwhile do not prolong the walk; a position
  // that no longer exists is skipped below.
  const size_t count = set->Count();
  for (size_t i = 0; i < count; ++i) {
    // Trying triggers may change the set: each timer is found afresh.
    Keywords::KeywordSet* now = running.GetLocalSet(CurrentProfileIndex());
    const Keywords::KEYWORD_DATA* timer = now ? NthKeyword(*now, i) : nullptr;
    if (!timer) continue;
    const std::string name = timer->name;
    // Adds one second and returns the new count, which stops at the largest 32-bit value instead
    // of wrapping.
    const int seconds = running.SetKeyword(name, true, 1, true);
    TryAll(CollectTimer(name, seconds));
  }
}

void Achievements::OpenScreen() {
  AchievementScreenHost* host = AchievementScreenHost::Current();
  notice_ = host ? host->OpenNotice() : nullptr;
  // Without a host or a notice, notifications go off, so Update does not ask again each frame and
  // RecordAward queues nothing. Awards are still recorded and announced through awardEvent_.
  if (!notice_) notifications_ = false;
}

const AchievementInfo* Achievements::PopPending() {
  // One notice at a time: while the panel is visible the rest of the queue waits, and Update asks
  // again on a later frame.
  if (suspended_ || pending_.empty() || !notice_ || notice_->IsPanelVisible()) return nullptr;
  const AchievementInfo* achievement = pending_.back();
  // Removed before the event is sent, so a listener that records another award finds the queue
  // without this one.
  pending_.pop_back();
  if (!achievement->sound.empty()) audio_.PlaySound(achievement->sound, false);
  // The texts are filled in before the popup is shown, so it does not appear with those of the
  // previous award.
  Award(achievement);
  ShowAchievementPopup();
  noticeEvent_.Notify(achievement);
  return achievement;
}

void Achievements::Award(const AchievementInfo* achievement) {
  if (!achievement || !notice_) return;
  std::string suffix;
  // Reads the level as it is now, not as it was when the award was queued: an achievement raised
  // from 1 to 2 while waiting is shown with "_2".
  GetAwardLevel(achievement, &suffix);
  // Plain text: a header or body holding '%' is shown as it stands, never used as a format.
  notice_->SetText("achievement_header", achievement->header + suffix);
  notice_->SetText("Achievement_body", achievement->body + suffix);
  notice_->SetImage("Achievement_icon", achievement->icon + suffix);
}

void Achievements::ShowAchievementPopup() {
  if (notice_) notice_->Show();
}

int Achievements::GetAwardLevel(const AchievementInfo* achievement, std::string* suffix) {
  const int level = achievement ? Level(kAwarded, achievement->name.GetName()) : 0;
  // Level 0 or 1 gives no suffix, level 3 gives "_3". Callers append it to the header, body and
  // icon names, so each higher level needs texts and an icon under such a name.
  if (suffix) *suffix = level >= 2 ? "_" + IntToString(level) : std::string();
  return level;
}

// ---------------------------------------------------------------------------------------------
// Progress figures and the list

std::string Achievements::GetProgress(const AchievementInfo* achievement, float* fraction) {
  const bool combined = CombinesProgress();
  std::string text;
  int total = 0;
  int maximum = 0;
  std::unordered_set<int32_t> counted;
  for (const auto& [key, trigger] : triggers_.Records()) {
    if (!achievement || trigger->name != achievement->name.GetName()) continue;
    for (const auto* counters : {&trigger->counterMinimums, &trigger->counterMaximums}) {
      const bool above = counters == &trigger->counterMinimums;
      for (const num::HashedValue& counter : *counters) {
        const int current = GetCounter(counter.name.GetName());
        // A counter used by several triggers is added once, while maximum is the largest single
        // bound, not a sum. With one counter at 20 and triggers at 10 and 50, total is 20, maximum
        // 50 and the fraction 0.4; unless combined, both pairs of figures go into the text.
        if (counted.insert(counter.name.GetHash()).second) total += current;
        maximum = std::max(maximum, counter.value);
        if (!combined && counter.value > 0) {
          text += FormatProgress(achievement, trigger, current, counter.value, above);
        }
      }
    }
  }
  if (combined) text = FormatProgress(achievement, nullptr, total, maximum, false);
  if (fraction) {
    // Also full when the total is positive and no bound lies above 0, which avoids a division by
    // zero.
    if (total > 0 && total >= maximum) {
      *fraction = 1.0f;
    } else {
      *fraction = maximum > 0 ? static_cast<float>(total) / static_cast<float>(maximum) : -1.0f;
    }
  }
  return text;
}

std::string Achievements::GetProgressText(const AchievementInfo* achievement) {
  return GetProgress(achievement, nullptr);
}

std::string Achievements::FormatProgress(const AchievementInfo* /*achievement*/,
                                         const AchievementTriggerInfo* /*trigger*/, int current,
                                         int target, bool /*above*/) {
  // Leaving here for a target of 0 or less also keeps std::clamp valid, which needs its lower end
  // not above the upper one.
  if (target <= 0) return std::string();
  if (ClampsProgress()) current = std::clamp(current, 0, target);
  // The trailing space separates the figures that GetProgress strings together, as in "10/10 20/50
  // ".
  return IntToString(current) + "/" + IntToString(target) + " ";
}

bool Achievements::IsListed(const AchievementInfo* achievement) {
  if (!achievement) return false;
  // A hidden achievement appears once it is awarded. While suspended_ is set IsAwarded answers
  // false, so hidden ones are then left out.
  return !achievement->hidden || IsAwarded(achievement->name.GetName(), 1);
}

std::vector<const AchievementInfo*> Achievements::GetListed() {
  std::vector<const AchievementInfo*> listed;
  for (int i = 0; i < data_.Count(); ++i) {
    const AchievementInfo* achievement = data_.FindByIndex(i);
    if (IsListed(achievement)) listed.push_back(achievement);
  }
  return listed;
}

AchievementPage Achievements::GetPage(int entryCount) {
  const std::vector<const AchievementInfo*> listed = GetListed();
  const int listedCount = static_cast<int>(listed.size());
  AchievementPage page;
  for (int j = 0; j < entryCount; ++j) {
    // The page has entryCount places, with null past the end. With 8 listed, pageStart_ 5 and 5
    // places, it holds items 5, 6 and 7 and two nulls; 10 is not below 8, so there is no next
    // page.
    const int at = pageStart_ + j;
    page.entries.push_back(at < listedCount ? listed[at] : nullptr);
  }
  page.nextVisible = entryCount + pageStart_ < listedCount;
  page.previousVisible = pageStart_ > 0;
  return page;
}

bool Achievements::NextPage(int entryCount) {
  const int count = data_.Count();
  if (entryCount + pageStart_ >= count) return false;
  // The step comes from GetPageStep, not from entryCount, so a smaller step makes neighbouring
  // pages overlap. The clamp keeps the start inside the table.
  pageStart_ = std::clamp(pageStart_ + GetPageStep(), 0, count - 1);
  return true;
}

bool Achievements::PreviousPage() {
  if (pageStart_ < 1) return false;
  // A start of 3 with a step of 5 goes to 0, not below it, since GetPage uses the start as an
  // index.
  pageStart_ = std::max(pageStart_ - GetPageStep(), 0);
  return true;
}

AchievementEntryContent Achievements::DescribeEntry(const AchievementInfo* achievement) {
  AchievementEntryContent content;
  // Null yields default content, which FillEntry writes into the places after the last achievement
  // so that they do not keep the previous page's texts.
  if (!achievement) return content;
  std::string suffix;
  GetAwardLevel(achievement, &suffix);
  content.awarded = IsAwarded(achievement->name.GetName(), 1);
  const bool locked = !content.awarded;
  content.header = achievement->header + suffix;
  // A locked body takes "_locked" in place of the level suffix; without LocksBodies it uses the
  // same name as level 1.
  content.body = LocksBodies() && locked ? achievement->body + "_locked" : achievement->body + suffix;
  content.progress = GetProgress(achievement, &content.fraction);
  // The empty-suffix test matters while suspended_ is set: IsAwarded then answers false, but
  // GetAwardLevel still reads the store, so a level 2 achievement keeps its "_2" icon.
  content.icon = LocksIcons() && suffix.empty() && locked ? achievement->icon + "_locked"
                                                         : achievement->icon + suffix;
  return content;
}

// ---------------------------------------------------------------------------------------------
// The list screen

void Achievements::ShowList() {
  // The popup's widgets can be destroyed while the view is still held; the list is then dropped
  // and opened anew instead of being filled through dead widgets.
  if (list_ && ListWidgetDied()) ForgetList();
  if (!list_ && !OpenList()) return;
  FillList();
  if (list_) list_->Show();
}

bool Achievements::OpenList() {
  AchievementScreenHost* host = AchievementScreenHost::Current();
  std::unique_ptr<AchievementListView> list = host ? host->OpenList() : nullptr;
  ui::UIWidget* panel = list ? list->GetPanel() : nullptr;
  // Leaves list_ empty on failure, so the next ShowList tries again.
  if (!panel) return false;
  list_ = std::move(list);
  scrollList_ = dynamic_cast<ui::UIScrollList*>(panel->FindScrollList(GetScrollListName()));
  // The panel decides the mode: with a scroll list the cells are filled by OnFillCell, and the
  // paging buttons and numbered entries are not looked up at all.
  if (scrollList_) {
    scrollList_->SetCallback(ui::UIScrollList::kCallbackFill, &OnFillCell, this);
    // Selecting an achievement does nothing.
    scrollList_->SetCallback(ui::UIScrollList::kCallbackSelect, nullptr, nullptr);
    return true;
  }
  previousButton_ = panel->FindWidget("achievement_scrollup");
  nextButton_ = panel->FindWidget("achievement_scrolldown");
  BindRelease(previousButton_, [](Achievements& self, ui::UIWidget*) {
    if (self.PreviousPage()) self.RefreshPage();
  });
  BindRelease(nextButton_, [](Achievements& self, ui::UIWidget*) {
    // The page size is the number of entries FindPageEntries found, read at the time of the click.
    if (self.NextPage(static_cast<int>(self.pageEntries_.size()))) self.RefreshPage();
  });
  FindPageEntries(*panel);
  return true;
}

void Achievements::FindPageEntries(ui::UIWidget& panel) {
  const std::string probeFormat = ProbesIcons() ? GetIconFormat() : GetHeaderFormat();
  const ui::UIWidget* previousProbe = nullptr;
  // Widget numbers start at 1 and the first missing one ends the search: with 1, 2 and 4 present,
  // two entries are found. Only the probed widget has to exist; other parts may be null, which
  // FillEntry allows for.
  for (int i = 1;; ++i) {
    const ui::UIWidget* probe = panel.FindWidgetF(probeFormat.c_str(), i);
    // A format without the number would find the same widget for ever.
    if (!probe || probe == previousProbe) break;
    previousProbe = probe;
    AchievementEntry entry;
    entry.header = panel.FindWidgetF(GetHeaderFormat().c_str(), i);
    entry.body = panel.FindWidgetF(GetBodyFormat().c_str(), i);
    entry.progress = panel.FindWidgetF(GetProgressFormat().c_str(), i);
    entry.icon = panel.FindWidgetF(GetIconFormat().c_str(), i);
    pageEntries_.push_back(entry);
  }
}

void Achievements::FillList() {
  if (!scrollList_) {
    RestartPages();
    RefreshPage();
    return;
  }
  // Emptied first, because the list is refilled on each ShowList and would otherwise hold the
  // achievements twice.
  scrollList_->ClearItems();
  for (const AchievementInfo* achievement : GetListed()) {
    // Not owned; the list only hands the item back to the fill callback, which reads it.
    scrollList_->AddItem(const_cast<AchievementInfo*>(achievement));
  }
}

void Achievements::RefreshPage() {
  const AchievementPage page = GetPage(static_cast<int>(pageEntries_.size()));
  // GetPage returns as many entries as it is asked for, nulls included, so both lists can share
  // one index.
  for (size_t j = 0; j < pageEntries_.size(); ++j) FillEntry(pageEntries_[j], page.entries[j]);
  if (nextButton_) nextButton_->SetVisible(page.nextVisible);
  if (previousButton_) previousButton_->SetVisible(page.previousVisible);
}

void Achievements::OnFillCell(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* self) {
  if (!cell) return;
  // self is the address given to SetCallback in OpenList, and data is the record FillList added as
  // an item. DetachScrollList must cut both before either goes away.
  auto& achievements = *static_cast<Achievements*>(self);
  AchievementEntry entry;
  entry.header = cell->FindWidget(achievements.GetHeaderName());
  entry.body = cell->FindWidget(achievements.GetBodyName());
  entry.progress = cell->FindWidget(achievements.GetProgressName());
  entry.icon = cell->FindWidget(achievements.GetIconName());
  entry.fbButton = cell->FindWidget(achievements.GetFbButtonName());
  entry.tweetButton = cell->FindWidget(achievements.GetTweetButtonName());
  achievements.FillEntry(entry, static_cast<const AchievementInfo*>(data));
}

void Achievements::FillEntry(AchievementEntry& entry, const AchievementInfo* achievement) {
  entry.achievement = achievement;
  const AchievementEntryContent content = DescribeEntry(achievement);
  if (entry.header) entry.header->SetText(content.header);
  if (entry.body) entry.body->SetText(content.body);
  if (entry.progress) ShowProgress(*entry.progress, content);
  if (entry.icon) entry.icon->SetStateImageForState(0, content.icon);
  for (ui::UIWidget* button : {entry.fbButton, entry.tweetButton}) {
    // Sharing is offered for awarded achievements only; a place without an achievement is
    // described by default content.
    if (button) button->SetVisible(content.awarded);
  }
  // The callback keeps no achievement but looks it up from the button when clicked, so a cell
  // refilled with another item does not share the old one. For page entries both buttons are null,
  // and BindRelease passes over them.
  BindRelease(entry.fbButton, [](Achievements& self, ui::UIWidget* button) {
    if (const AchievementInfo* shared = self.FindSharedAchievement(button)) self.OnFbClicked(shared);
  });
  BindRelease(entry.tweetButton, [](Achievements& self, ui::UIWidget* button) {
    if (const AchievementInfo* shared = self.FindSharedAchievement(button)) self.OnTweetClicked(shared);
  });
}

const AchievementInfo* Achievements::FindSharedAchievement(const ui::UIWidget* button) const {
  if (!scrollList_ || !button) return nullptr;
  // The button must be a direct child of the cell; one nested deeper matches no item and its click
  // does nothing.
  const ui::UIWidget* cell = button->GetParent();
  for (int i = 0; i < scrollList_->GetItemCount(); ++i) {
    if (scrollList_->GetItemCellWidget(i) == cell) {
      return static_cast<const AchievementInfo*>(scrollList_->GetItemData(i));
    }
  }
  return nullptr;
}

void Achievements::BindRelease(ui::UIWidget* button, void (*action)(Achievements& self, ui::UIWidget* button)) {
  if (!button) return;
  // Captures the shared self_, not this, so a click arriving after this object is destroyed finds
  // a null pointer and is ignored.
  button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [self = self_, action](int, ui::UIWidget* widget) {
    if (*self) action(**self, widget);
  });
}

bool Achievements::ListWidgetDied() const {
  if (scrollList_.IsExpired() || previousButton_.IsExpired() || nextButton_.IsExpired()) return true;
  // The share buttons are not asked about, because FindPageEntries leaves them unset in the page
  // entries.
  return std::any_of(pageEntries_.begin(), pageEntries_.end(), [](const AchievementEntry& entry) {
    return entry.header.IsExpired() || entry.body.IsExpired() || entry.progress.IsExpired() || entry.icon.IsExpired();
  });
}

void Achievements::ForgetList() {
  // A scroll list that outlives the rest calls back no more.
  DetachScrollList();
  // Comes after DetachScrollList, which needs the scroll list still alive and scrollList_ still
  // set.
  list_.reset();
  scrollList_.Reset();
  pageEntries_.clear();
  previousButton_.Reset();
  nextButton_.Reset();
}

void Achievements::DetachScrollList() {
  // Null in page mode or when no list is open, where there is nothing to undo.
  if (!scrollList_) return;
  // The list calls back with this object's address and holds the table's records.
  scrollList_->SetCallback(ui::UIScrollList::kCallbackFill, nullptr, nullptr);
  scrollList_->ClearItems();
}

// ---------------------------------------------------------------------------------------------
// Profiles, saving and the dump

void Achievements::ClearProfile(int index) {
  // Passes true, so keywords flagged to survive a partial clear go as well.
  for (Keywords& store : stores_) store.ClearProfile(index, true);
  // Queued notices do not record their profile, so the whole queue is dropped whichever index is
  // cleared.
  pending_.clear();
}

void Achievements::RemoveProfile(int index) {
  for (Keywords& store : stores_) store.RemoveProfile(index);
  pending_.clear();
}

void Achievements::ClearAll() {
  for (Keywords& store : stores_) store.ClearAll(true);
}

bool Achievements::Load(vfs::FileData& data) {
  uint32_t tag;
  if (!data.Read(&tag, sizeof(tag)) || tag != kTag) return false;
  bool loaded = true;
  // Load stands left of && so that each store is read even after one has failed; swapping the
  // operands would skip the rest. A store that meets a wrong tag keeps its levels. Save walks the
  // same list, so reordering kSavedStores changes the chunk's layout.
  for (const int store : kSavedStores) loaded = stores_[store].Load(data) && loaded;
  uint32_t endTag;
  return data.Read(&endTag, sizeof(endTag)) && endTag == kEndTag && loaded;
}

bool Achievements::Save(util::AbstractFile& file) {
  if (!file.Write(&kTag, sizeof(kTag))) return false;
  bool saved = true;
  // As in Load, a failed store does not keep the later ones from being written; the result just
  // remembers the failure.
  for (const int store : kSavedStores) saved = stores_[store].Save(file) && saved;
  return file.Write(&kEndTag, sizeof(kEndTag)) && saved;
}

void Achievements::Dump() {
  // Indexed by store number, so the order must follow the stores; a store added without a banner
  // would leave a null pointer in its place.
  static const char* const kBanners[kStoreCount] = {
      "========================== ACHIEVEMENT KEYWORDS ===========================",
      "========================== ACHIEVEMENT COUNTERS ===========================",
      "=========================== ACHIEVEMENT TIMERS ============================",
      "======================= ACHIEVEMENT INACTIVE TIMERS =======================",
      "========================== ACHIEVEMENTS TRIGGERED =========================",
      "======================= HIDDEN ACHIEVEMENTS TRIGGERED =====================",
  };
  const std::string closing(kRuleWidth, '=');
  for (int store = 0; store < kStoreCount; ++store) {
    LOG_COMMENT(kBanners[store]);
    stores_[store].Dump();
    LOG_COMMENT(closing);
  }
}
