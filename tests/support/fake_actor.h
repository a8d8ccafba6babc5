#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/actors/cutscene.h"

// A cutscene actor that updates itself when it shows "external", lets the test set its animation
// frames, and writes what its cutscene does to it into the log of the registration that made it.
class FakeActor : public cutscene::Actor {
 public:
  struct Log {
    std::vector<std::string> shown;       // SetCharacter's names
    std::vector<std::string> animations;  // PlayAnimation's names
    std::vector<std::string> rendered;    // the names of the actors drawn, in order
    float updated = 0.0f;
    int deleted = 0;
  };

  FakeActor(cutscene::ActorCutscene* owner, Log* log) : Actor(owner), log_(log) {}
  ~FakeActor() override { ++log_->deleted; }

  void Update(float dt) override { log_->updated += dt; }
  void Render(const Vec2& /*origin*/, float /*scale*/) override { log_->rendered.push_back(GetName()); }
  void SetCharacter(const std::string& name) override {
    log_->shown.push_back(name);
    external_ = name == "external";
  }
  bool UpdatesItself() const override { return external_; }
  void PlayAnimation(const std::string& name) override { log_->animations.push_back(name); }

  void SetFrames(int current, int count) {
    SetCurrentFrame(current);
    SetFrameCount(count);
  }

 private:
  Log* log_;
  bool external_ = false;
};

// Registers the fake actor under a kind name for as long as it lives; one registration at a time.
class ScopedFakeActorKind {
 public:
  explicit ScopedFakeActorKind(const std::string& kind) : kind_(kind) {
    current_ = this;
    cutscene::ActorFactory::Instance().Register(&Make, kind.c_str(), true);
  }
  ~ScopedFakeActorKind() {
    cutscene::ActorFactory::Instance().Remove(kind_);
    current_ = nullptr;
  }
  ScopedFakeActorKind(const ScopedFakeActorKind&) = delete;
  ScopedFakeActorKind& operator=(const ScopedFakeActorKind&) = delete;

  FakeActor::Log log;

 private:
  static cutscene::Actor* Make(cutscene::ActorCutscene* owner) { return new FakeActor(owner, &current_->log); }
  static inline ScopedFakeActorKind* current_ = nullptr;
  std::string kind_;
};
