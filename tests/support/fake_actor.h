#pragma once

#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/actor.h"
#include "cutscene/actor_factory.h"

// A cutscene actor that loads every source but "missing", stands for something living elsewhere
// (externally owned) when its source is "external", and writes what its cutscene does to it into
// the log of the registration that made it.
class FakeActor : public cutscene::Actor {
 public:
  struct Log {
    std::vector<std::string> loaded;
    float updated = 0.0f;
    int rendered = 0;
    int deleted = 0;
  };

  FakeActor(cutscene::ActorCutscene* owner, Log* log) : Actor(owner), log_(log) {}
  ~FakeActor() override { ++log_->deleted; }

  void Update(float dt) override { log_->updated += dt; }
  void Render(const Vec2& /*offset*/, float /*scale*/) override { ++log_->rendered; }
  bool Load(const std::string& fromData) override {
    log_->loaded.push_back(fromData);
    external_ = fromData == "external";
    return fromData != "missing";
  }
  bool IsExternallyOwned() const override { return external_; }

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
