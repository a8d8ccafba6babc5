#pragma once

// The probe family and the fixture the mini-game base tests share: a probe game that journals
// its hooks, a probe item animation and rule kind journaling into the same lines, a room with
// bounds the test sets, the presentation creators and a record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"

namespace minigame_probe {

// The journal lines that start with the prefix, in order.
inline PartJournal Only(const PartJournal& lines, const std::string& prefix) {
  PartJournal kept;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) kept.push_back(line);
  }
  return kept;
}

// A game of the probe family: it journals its own hooks as "game <call>" and answers item states
// from its map.
class ProbeMinigame : public hom::HOMMinigameBase {
 public:
  ProbeMinigame(hom::HOMRoom* room, PartJournal* journal) : HOMMinigameBase(room), journal_(journal) {}
  void InitUI() override { Note("init ui"); }
  void OnWin() override { Note("own win"); }
  void OnEndDelayStarted() override { Note("end delay started"); }
  void OnItemAnimFinished() override { Note("step finished"); }
  bool IsResettable() const override { return resettable; }
  bool GetItemState(hom::HOMItem* item, uint32_t* flags) const override {
    const auto it = states.find(item);
    if (it == states.end()) return false;
    *flags = it->second;
    return true;
  }

  std::map<const hom::HOMItem*, uint32_t> states;
  bool resettable = false;

 private:
  void Note(const std::string& call) { journal_->push_back("game " + call); }
  PartJournal* journal_;
};

// The item animation "probe": journals as "anim <call>"; busy while the test says so.
class ProbeGameAnim : public hom::HOMMinigameItemAnim {
 public:
  inline static PartJournal* journal = nullptr;
  inline static ProbeGameAnim* last = nullptr;

  explicit ProbeGameAnim(hom::HOMMinigameBase* minigame) : HOMMinigameItemAnim(minigame) { last = this; }
  ~ProbeGameAnim() override {
    Note("deleted");
    if (last == this) last = nullptr;
  }
  void Setup() override { Note("setup"); }
  void Clear() override { Note("clear"); }
  bool IsBusy() override { return busy; }
  void Update(float) override { Note("update"); }
  void Render(const Vec2&, float) override { Note("render"); }
  void RenderOver(const Vec2&, float) override { Note("render over"); }
  void SetAnimateMoves(uint8_t on) override {
    Note("animate moves " + std::to_string(on));
    HOMMinigameItemAnim::SetAnimateMoves(on);
  }
  void SetGameFlag(uint8_t on) override {
    Note("game flag " + std::to_string(on));
    HOMMinigameItemAnim::SetGameFlag(on);
  }
  void FinishAll() override { Note("finish all"); }
  bool NotifyItem(hom::HOMItem* item, int value) override {
    Note("notify " + item->GetName() + " " + std::to_string(value));
    return true;
  }
  bool OnItemWrong(hom::HOMItem* item, int) override {
    Note("wrong " + item->GetName());
    return true;
  }
  void MarkFinished() { SetFinished(); }

  bool busy = false;

 private:
  void Note(const std::string& call) {
    if (journal) journal->push_back("anim " + call);
  }
};

// The rule kind "probe": journals as "rule <name> <call>".
class ProbeRule : public hom::HOMMinigameRule {
 public:
  ProbeRule(const std::string& name, const std::string& parameters, hom::HOMMinigameBase* minigame,
            PartJournal* journal)
      : HOMMinigameRule(name, parameters, minigame), journal_(journal) {}
  void OnStart() override { Note("start"); }
  void End() override {
    Note("end");
    HOMMinigameRule::End();
  }
  void Tick(float) override { Note("tick"); }
  void OnItemCorrect(hom::HOMItem* item) override { Note("correct " + item->GetName()); }
  void OnItemWrong(hom::HOMItem* item) override { Note("wrong " + item->GetName()); }
  void OnWin() override { Note("win"); }
  void OnFinish() override { Note("finish"); }
  void OnRestore() override { Note("restore"); }
  void OnRoundOver() override { Note("round over"); }

 private:
  void Note(const std::string& call) { journal_->push_back("rule " + GetName() + " " + call); }
  PartJournal* journal_;
};

// Options that show debug menus and add the default rule "first" when asked.
class ProbeOptions : public hom::HOMSysOpt {
 public:
  bool ShowsDebugMenus() override { return debugMenus; }
  void OnMinigameRoom(hom::HOMMinigameBase*, bool shown) override {
    roomHook.push_back(shown ? "shown" : "gone");
  }
  void AddDefaultRules(hom::HOMMinigameBase*, std::vector<std::string>& rules) override {
    if (defaultRule) rules.push_back("first");
  }
  bool debugMenus = false;
  bool defaultRule = false;
  std::vector<std::string> roomHook;
};

// A holder whose round the test sets; it journals the background items it is asked to show.
class RoundHolder : public hom::HOMMinigameHolder {
 public:
  explicit RoundHolder(PartJournal* journal) : journal_(journal) {}
  bool Open(const std::string&) override { return false; }
  void OnClick(const Vec2&) override {}
  void OnClickPointer(int, const Vec2&) override {}
  hom::HOMMinigameBase* GetMinigame() const override { return minigame; }
  void ShowRoomItems(int round, bool immediate) override {
    journal_->push_back("holder show round " + std::to_string(round) + (immediate ? " now" : ""));
  }
  hom::HOMMinigameBase* minigame = nullptr;

 private:
  PartJournal* journal_;
};

class MinigameBaseTest : public ::testing::Test {
 protected:
  MinigameBaseTest() {
    ProbeGameAnim::journal = &journal_;
    hom::HOMMinigameItemAnimFactory::Instance().Register(&MakeProbeAnim, "probe", true);
    for (const char* kind : {"probe", "first"}) {
      hom::HOMMinigameRuleFactory::Instance().Register(
          kind,
          [this](const std::string& name, const std::string& parameters, hom::HOMMinigameBase* minigame) {
            return std::make_unique<ProbeRule>(name, parameters, minigame, &journal_);
          },
          hom::HOMMinigameRuleFactory::Present::kReplace);
    }
    record_.Name = "lockbox";
    record_.Type = "probe";
  }
  ~MinigameBaseTest() override {
    game_.reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    hom::HOMMinigameRuleFactory::Instance().Reset();
    hom::HOMMinigameManager::Instance().Reset();
    ProbeGameAnim::journal = nullptr;
  }

  static hom::HOMMinigameItemAnim* MakeProbeAnim(hom::HOMMinigameBase* minigame) { return new ProbeGameAnim(minigame); }

  // An item of the room at the layer, placed over the rectangle.
  FakeItem* AddItem(const std::string& name, int layer = 0) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, layer, std::string());
    FakeItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  // The game made over the room and set up with the record.
  ProbeMinigame& MakeGame() {
    game_ = std::make_unique<ProbeMinigame>(&room_, &journal_);
    game_->Setup(&record_);
    return *game_;
  }
  PartJournal Take() {
    PartJournal taken;
    taken.swap(journal_);
    return taken;
  }

  LogCapture log_;
  PartJournal journal_;
  ScopedPresentation presentation_{&journal_};
  BoundedRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<ProbeMinigame> game_;
};

}  // namespace minigame_probe
