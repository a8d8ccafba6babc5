#pragma once

#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

// A room that writes each message it is asked to show as "<text>|<seconds>|<priority>".
class MessageRoom : public hom::HOMRoom {
 public:
  void ShowMessage(const std::string& text, float seconds, int priority) override {
    messages.push_back(text + FormatString("|%g|%d", seconds, priority));
  }

  std::vector<std::string> messages;
};

// System options answering a message time of 3 s and counting how often they were asked. The
// end delays' kept message time is forgotten when they come and go, as a run's reset does.
class MessageTimeOptions : public hom::HOMSysOpt {
 public:
  MessageTimeOptions() { hom::HOMMinigameEndDelay::ForgetMessageTime(); }
  ~MessageTimeOptions() override { hom::HOMMinigameEndDelay::ForgetMessageTime(); }
  float GetMessageDuration() override {
    ++messageTimeAsks;
    return 3.0f;
  }

  int messageTimeAsks = 0;
};

// The end-delay events of the mini-game registry while it lives, as "started" and "finished"
// lines; each checks that the extra is null and the sender the expected game.
class EndDelayEventLog {
 public:
  explicit EndDelayEventLog(const hom::HOMMinigameBase* game) : game_(game) {
    Events(hom::HOMMinigameManager::kEndDelayStarted).SetListenerEx(this, &Note, const_cast<char*>("started"));
    Events(hom::HOMMinigameManager::kEndDelayFinished).SetListenerEx(this, &Note, const_cast<char*>("finished"));
  }
  ~EndDelayEventLog() {
    Events(hom::HOMMinigameManager::kEndDelayStarted).RemoveListener(this);
    Events(hom::HOMMinigameManager::kEndDelayFinished).RemoveListener(this);
  }
  EndDelayEventLog(const EndDelayEventLog&) = delete;
  EndDelayEventLog& operator=(const EndDelayEventLog&) = delete;

  // The lines so far, then none.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
  }

 private:
  static hom::HOMMinigameManager::Notify& Events(hom::HOMMinigameManager::MinigameEvent event) {
    return hom::HOMMinigameManager::Instance().GetEvent(event);
  }
  static void Note(hom::HOMMinigameBase* sender, hom::HOMMinigameBase* extra, void* listener, void* userData) {
    auto* log = static_cast<EndDelayEventLog*>(listener);
    const bool asExpected = sender == log->game_ && extra == nullptr;
    log->lines_.push_back(std::string(static_cast<const char*>(userData)) + (asExpected ? "" : " (wrong sender)"));
  }

  const hom::HOMMinigameBase* game_;
  std::vector<std::string> lines_;
};
