#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/save/keywords.h"
#include "core/hashed_lists.h"
#include "core/hashed_name.h"
#include "core/notify_event.h"
#include "script/state_data_abstract.h"
#include "ui/widget_ref.h"

namespace audio {
class AudioManager;
}
namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}
namespace ui {
class UIScrollList;
class UIWidget;
}

// One achievement of the table "Achievements" in "infos/achievements.lua".
struct AchievementInfo {
  num::HashedName name;
  // Kept with the record; the rules do not use it.
  int32_t levels = 1;
  // Text keys of the title and the description; the award level's suffix is appended.
  std::string header;
  std::string body;
  // Image file name without suffixes.
  std::string icon;
  // Played when the notice shows; empty for none.
  std::string sound;
  // The highest pending notice shows first.
  int32_t priority = -1;
  // Listed only once awarded.
  bool hidden = false;
  // Position in the table (0, 1, 2 ...): the order of the list.
  int32_t index = 0;
};

// The achievements by name, ignoring case. An entry whose name is already present is dropped
// and takes no index.
class AchievementData : public script::StateDataAbstract<AchievementInfo> {
 public:
  // Reads "infos/achievements.lua" and closes its Lua state; a file or table that cannot be
  // read leaves the table empty.
  AchievementData();
  // The process's table, read on first use.
  static AchievementData& Instance();

  void ParseEntry(const script::LuaObject& entry) override;
  // The achievement at that position of the table, or null.
  const AchievementInfo* FindByIndex(int index) const;
  int Count() const { return static_cast<int>(Records().Count()); }
};

// One rule of the table "AchievementTriggers" in "infos/achievementtriggers.lua". Names are
// compared by their hash, ignoring case.
struct AchievementTriggerInfo {
  // The achievement, or hidden milestone, this trigger awards, and the level (at least 1).
  num::HashedName name;
  int32_t level = 1;
  // Achievements that must be awarded at the trigger's own level; the values are not used.
  num::HashedValueList prerequisites;
  num::HashedNameList requiredKeywords;
  num::HashedNameList excludedKeywords;
  // Counter ≥ value.
  num::HashedValueList counterMinimums;
  // Counter ≤ value.
  num::HashedValueList counterMaximums;
  // Timer seconds > value.
  num::HashedValueList timerMinimums;
  // Timer seconds < value.
  num::HashedValueList timerMaximums;
  // Actions when the trigger fires, in this order.
  num::HashedNameList incCounters;
  num::HashedNameList decCounters;
  num::HashedNameList setKeywords;
};

// The triggers keyed by their position in the table; the walk order is not defined.
class AchievementTriggerData : public script::StateDataAbstract<AchievementTriggerInfo> {
 public:
  // Reads "infos/achievementtriggers.lua" and closes its Lua state; a file or table that
  // cannot be read leaves the table empty.
  AchievementTriggerData();
  // The process's table, read on first use.
  static AchievementTriggerData& Instance();

  void ParseEntry(const script::LuaObject& entry) override;
};

// The notice popup of "ui/achievement.ui" as the achievements see it. The popup code
// implements it over the popup's panel; widget names are matched ignoring case and a missing
// widget is skipped.
class AchievementNoticeView {
 public:
  virtual ~AchievementNoticeView() = default;

  // The notice's panel is on screen, or asked for and about to show: a notice asked for holds
  // the next one back as one on screen does, or the second would take the first one's place.
  virtual bool IsPanelVisible() = 0;
  // Sets the widget's text exactly as given: a text key the widget translates, never a format.
  virtual void SetText(const std::string& widget, const std::string& text) = 0;
  // Loads the image file as the widget's image for state 0.
  virtual void SetImage(const std::string& widget, const std::string& file) = 0;
  // Shows the popup through the popup manager, with no callback.
  virtual void Show() = 0;
};

// The list popup of "ui/show_achievement.ui" as the achievements see it.
class AchievementListView {
 public:
  virtual ~AchievementListView() = default;

  // The popup's panel; null once it is gone.
  virtual ui::UIWidget* GetPanel() = 0;
  // Shows the popup through the popup manager, with no callback.
  virtual void Show() = 0;
};

// Makes the achievements' popups. The popup code implements it and installs it at start-up;
// while none is installed no popup can be made.
class AchievementScreenHost {
 public:
  virtual ~AchievementScreenHost() = default;

  // Registers the notice popup ("ui/achievement.ui" with the close button "achievement_close")
  // with its blocking and back-key flags set; null when it cannot be loaded. The popup manager
  // owns the popup; the view only refers to it.
  virtual std::unique_ptr<AchievementNoticeView> OpenNotice() = 0;
  // Registers the list popup ("ui/show_achievement.ui" with the close button
  // "achievement_close") with its blocking and back-key flags set; null when it has no panel.
  virtual std::unique_ptr<AchievementListView> OpenList() = 0;

  // The installed host, or null.
  static AchievementScreenHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(AchievementScreenHost* host) { current_ = host; }

 private:
  inline static AchievementScreenHost* current_ = nullptr;
};

// The widgets that show one achievement on the list screen; any may be missing.
struct AchievementEntry {
  ui::WidgetRef header;
  ui::WidgetRef body;
  ui::WidgetRef progress;
  ui::WidgetRef icon;
  ui::WidgetRef fbButton;
  ui::WidgetRef tweetButton;
  // The achievement shown, or null.
  const AchievementInfo* achievement = nullptr;
};

// What the list screen's page entries show from the page start on.
struct AchievementPage {
  // One per entry: the achievement it shows, or null for an empty entry.
  std::vector<const AchievementInfo*> entries;
  bool nextVisible = false;
  bool previousVisible = false;
};

// What one entry of the list screen shows of an achievement.
struct AchievementEntryContent {
  std::string header;
  std::string body;
  std::string progress;
  // Below 0 a progress bar is hidden and its text left alone.
  float fraction = 0.0f;
  std::string icon;
  // The share buttons are visible exactly when awarded.
  bool awarded = false;
};

// Awards achievements when the rules of the trigger table are met by the progress the game
// reports: achievement keywords, counters, timers ticking once a second, and other awards. All
// progress lives in six keyword stores, per profile by default, saved as one chunk of the
// save file. Awards are queued as notices, the highest priority shown first, one at a time.
//
// While suspended, every progress operation does nothing and answers 0, 0.0 or false, and
// Update and PopPending do nothing. Main thread only: trying a trigger runs progress operations
// of its own, which try further triggers at once on the same call stack.
class Achievements {
 public:
  using Event = num::NotifyEvent<const AchievementInfo>;

  // The Save chunk: the tag, the keyword, counter, running-timer, awarded and hidden-awarded
  // stores as keyword chunks, the end tag. The stopped timers are not saved.
  static constexpr uint32_t kTag = 0x61636800;
  static constexpr uint32_t kEndTag = 0x0156773C;
  // Trigger evaluation nested deeper than this is data feeding itself: it is stopped.
  static constexpr int kMaxTriggerDepth = 32;

  // Uses the process's tables and audio manager.
  Achievements();
  // The tables and the audio manager must outlive the object.
  Achievements(AchievementData& data, AchievementTriggerData& triggers, audio::AudioManager& audio);
  virtual ~Achievements();
  Achievements(const Achievements&) = delete;
  Achievements& operator=(const Achievements&) = delete;

  // Progress. Names are compared ignoring case.
  void SetKeyword(const std::string& name);
  void DropKeyword(const std::string& name);
  // Level at least 1; "!name" asks for a level below 1.
  bool TestKeyword(const std::string& name);
  void SetCounter(const std::string& name, int value);
  void IncCounter(const std::string& name);
  void DecCounter(const std::string& name);
  int GetCounter(const std::string& name);
  // A stopped timer resumes at its level (at 1 with restart); a running one keeps its level
  // unless restart is set; otherwise the timer runs from 1.
  void StartTimer(const std::string& name, bool restart);
  // A running timer stops and keeps its level as a stopped timer, unless discard is set.
  void StopTimer(const std::string& name, bool discard);
  // The seconds of the running timer, else of the stopped one, else 0.
  float GetTimer(const std::string& name);
  // Awarded (or recorded as a hidden milestone) at that level or above.
  bool IsAwarded(const std::string& name, int level);
  // Debug: drives every trigger's conditions.
  void CompleteAll();
  // Opens the list screen at its first page: the popup's scroll list, else its page entries.
  // Nothing when the popup or its panel cannot be had.
  void ShowList();

  // The achievements the list shows, in table order.
  std::vector<const AchievementInfo*> GetListed();
  // The list screen's pages of entryCount entries, from the page start.
  AchievementPage GetPage(int entryCount);
  int GetPageStart() const { return pageStart_; }
  // The list screen's page entries, as found when the list last opened.
  const std::vector<AchievementEntry>& GetPageEntries() const { return pageEntries_; }
  // Back to the first page; every opening of the list starts there.
  void RestartPages() { pageStart_ = 0; }
  // Moves by GetPageStep; false, moving nothing, at the end or at the start.
  bool NextPage(int entryCount);
  bool PreviousPage();
  // What a list entry shows of the achievement (or of none).
  AchievementEntryContent DescribeEntry(const AchievementInfo* achievement);

  bool IsSuspended() const { return suspended_; }
  void SetSuspended(bool on) { suspended_ = on; }
  // Awards are queued for the notice popup only while on; off once the popup cannot be made.
  // While held, Update shows none of the pending notices: they stay pending until released.
  bool IsHeld() const { return held_; }
  void SetHeld(bool on) { held_ = on; }
  bool GetNotifications() const { return notifications_; }
  void SetNotifications(bool on) { notifications_ = on; }
  size_t GetPendingCount() const { return pending_.size(); }
  // Notified with the achievement once its level is recorded.
  Event& GetAwardEvent() { return awardEvent_; }
  // Notified with the achievement when its notice shows.
  Event& GetNoticeEvent() { return noticeEvent_; }

  // True: the owner's game state pops the notices instead of Update.
  virtual bool IsPopupDrivenByState() { return false; }
  virtual bool CanShowPopup() { return true; }
  // Called by the owner every frame: opens the notice popup, ticks the running timers once a
  // second and pops a notice.
  virtual void Update(float dt);
  // Shows the highest pending notice unless the notice panel is on screen; answers it.
  virtual const AchievementInfo* PopPending();
  virtual void RecordAward(const AchievementInfo* achievement, int level);
  // A milestone without an achievement of its name, recorded at the trigger's level.
  virtual void RecordHiddenAward(const std::string& name, int level);
  // Reads the chunk at the read position; false at a wrong tag or a failing store, keeping what
  // was read. The stopped timers stay as they were.
  virtual bool Load(vfs::FileData& data);
  virtual bool Save(util::AbstractFile& file);
  virtual void ClearProfile(int index);
  // Drops the profile's sets; the later profiles' sets move down.
  virtual void RemoveProfile(int index);
  // The pending notices stay.
  virtual void ClearAll();
  virtual void Dump();
  // Per-profile tracking; also sets per-profile awards to the same value.
  virtual void SetPerProfile(bool on);
  virtual void SetAwardsPerProfile(bool on);
  virtual void SetHiddenAwardsPerProfile(bool on);
  // Makes the notice popup; notifications switch off when it cannot be made.
  virtual void OpenScreen();
  // The list screen's widget names: the page entries' formats take the entry's number (from 1);
  // the plain names are looked up in a scroll-list cell.
  virtual std::string GetHeaderFormat() { return "achievement_header%.2d"; }
  virtual std::string GetBodyFormat() { return "achievement_body%.2d"; }
  virtual std::string GetProgressFormat() { return "achievement_progress%.2d"; }
  virtual std::string GetIconFormat() { return "achievement_icon%.2d"; }
  virtual std::string GetHeaderName() { return "achievement_header"; }
  virtual std::string GetBodyName() { return "achievement_body"; }
  virtual std::string GetProgressName() { return "achievement_progress"; }
  virtual std::string GetIconName() { return "achievement_icon"; }
  virtual std::string GetFbButtonName() { return "achievement_fb"; }
  virtual std::string GetTweetButtonName() { return "achievement_tweet"; }
  virtual int GetPageStep() { return 1; }
  // Page entries are found by their icon widgets instead of their header widgets.
  virtual bool ProbesIcons() { return false; }
  // One progress figure for all counters instead of one per counter.
  virtual bool CombinesProgress() { return false; }
  // Locked icons and descriptions for achievements not yet awarded.
  virtual bool LocksIcons() { return false; }
  virtual bool LocksBodies() { return false; }
  virtual std::string GetScrollListName() { return "scrolllist"; }
  // Fills the page entries from the page start and shows the page buttons that lead somewhere.
  virtual void RefreshPage();
  // A counter in a progress figure is clamped to 0 ... target.
  virtual bool ClampsProgress() { return true; }
  // The progress figures ("current/target ", one per counter); the fraction done goes to
  // fraction when given: -1 without counter conditions.
  virtual std::string GetProgress(const AchievementInfo* achievement, float* fraction);
  virtual std::string GetProgressText(const AchievementInfo* achievement);
  // Empty when target <= 0; trigger is null for a combined figure.
  virtual std::string FormatProgress(const AchievementInfo* achievement,
                                     const AchievementTriggerInfo* trigger, int current,
                                     int target, bool above);
  // The awarded level; the suffix is "_<level>" from level 2 on, else empty.
  virtual int GetAwardLevel(const AchievementInfo* achievement, std::string* suffix);
  // Fills the notice popup with the achievement.
  virtual void Award(const AchievementInfo* achievement);
  virtual void ShowAchievementPopup();
  // Hidden achievements are listed once awarded; null is not.
  virtual bool IsListed(const AchievementInfo* achievement);
  // The share buttons of a scroll-list cell were released.
  virtual void OnFbClicked(const AchievementInfo* /*achievement*/) {}
  virtual void OnTweetClicked(const AchievementInfo* /*achievement*/) {}
  // Shows the achievement (or nothing) in the entry's widgets and remembers it there.
  virtual void FillEntry(AchievementEntry& entry, const AchievementInfo* achievement);

 private:
  // The six stores, in this order.
  enum Store { kKeywords, kCounters, kRunning, kStopped, kAwarded, kHidden, kStoreCount };
  using Triggers = std::vector<const AchievementTriggerInfo*>;

  // Whether the store uses the current profile's set or the global set.
  bool IsLocal(Store store) const;
  int Level(Store store, const std::string& name);
  int SetLevel(Store store, const std::string& name, int value, bool add);
  void RemoveName(Store store, const std::string& name);
  // The timer's seconds, or -1 when it is neither running nor stopped.
  int TimerSeconds(const std::string& name);
  void TickTimers();

  // The list screen.
  bool OpenList();
  void FindPageEntries(ui::UIWidget& panel);
  void FillList();
  static void OnFillCell(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);
  // The share button's cell's achievement, or null.
  const AchievementInfo* FindSharedAchievement(const ui::UIWidget* button) const;
  // Binds the button's release to the action, for as long as this object lives.
  void BindRelease(ui::UIWidget* button, void (*action)(Achievements& self, ui::UIWidget* button));
  // A widget of the list screen has died since it was found.
  bool ListWidgetDied() const;
  // Drops the list popup and its widgets (a widget of it died); the next ShowList looks for them
  // again.
  void ForgetList();
  // Stops the scroll list from calling back and empties it.
  void DetachScrollList();

  bool IsDone(const AchievementTriggerInfo& trigger);
  // The triggers the change concerns that are not done (or all of them, with takeDone).
  Triggers Collect(const std::function<bool(const AchievementTriggerInfo&)>& concerns, bool takeDone);
  Triggers CollectKeyword(const std::string& name);
  Triggers CollectCounter(const std::string& name, int value);
  Triggers CollectTimer(const std::string& name, int seconds);
  Triggers CollectDependent(const std::string& name);
  // Tries each trigger in turn, stopping everything once nesting exceeds kMaxTriggerDepth.
  void TryAll(const Triggers& triggers);
  void Try(const AchievementTriggerInfo& trigger);
  bool ConditionsHold(const AchievementTriggerInfo& trigger);

  AchievementData& data_;
  AchievementTriggerData& triggers_;
  audio::AudioManager& audio_;
  Keywords stores_[kStoreCount];
  bool perProfile_ = true;
  bool awardsPerProfile_ = true;
  bool hiddenPerProfile_ = false;
  bool suspended_ = false;
  bool notifications_ = true;
  bool held_ = false;
  // Sorted by priority, ascending; the last shows next.
  std::vector<const AchievementInfo*> pending_;
  std::unique_ptr<AchievementNoticeView> notice_;
  int pageStart_ = 0;
  std::unique_ptr<AchievementListView> list_;
  ui::WeakRef<ui::UIScrollList> scrollList_;
  std::vector<AchievementEntry> pageEntries_;
  ui::WidgetRef previousButton_;
  ui::WidgetRef nextButton_;
  // Shared with the widget callbacks, which outlive this object: null once it is gone.
  std::shared_ptr<Achievements*> self_ = std::make_shared<Achievements*>(this);
  Event awardEvent_;
  Event noticeEvent_;
  float tickAccumulator_ = 0.0f;
  int triggerDepth_ = 0;
  // Set when nesting ran too deep; every trigger evaluation stops until the outermost returns.
  bool runaway_ = false;
};
