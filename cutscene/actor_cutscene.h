#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace cutscene {

class Actor;

// An in-engine cutscene played by actors, read from "cutscenes/" + name + ".lua". Its "Actors"
// table lists the actors: each entry's "Name", its kind in "Type" (made by the actor factory with
// the cutscene as owner) and its source in "FromData". The host ticks and draws it with the room
// and receives, through the action callback, the actions its frames ask for.
//
// Ownership: the cutscene owns every actor it made. It updates and draws only those that are not
// externally owned; the externally owned ones stand for objects that live elsewhere and are only
// deleted with the cutscene (or its next Load), so that none outlives it. This much is what the
// hosts use; the cutscene's own issue fills in its frames. Main thread only.
class ActorCutscene {
 public:
  // Actions for the named target: empty the host itself.
  using ActionCallback = void (*)(const std::string& actions, const std::string& target, void* userData);

  ActorCutscene();
  ~ActorCutscene();
  ActorCutscene(const ActorCutscene&) = delete;
  ActorCutscene& operator=(const ActorCutscene&) = delete;

  // Drops the actors it had and reads the file. False, with the file layer's line, when the file
  // does not run; an actor entry whose kind is unknown or whose source does not load is left out
  // with an ERROR line "Invalid Type/FromData: Unable to load actor " + its name.
  bool Load(const std::string& name);
  void Update(float dt);
  void Render(const Vec2& offset, float scale);

  // Null stops the requests.
  void SetActionCallback(ActionCallback callback, void* userData) {
    actionCallback_ = callback;
    actionUserData_ = userData;
  }
  // Hands the actions to the host; the frames call it. Nothing without a callback.
  void RequestActions(const std::string& actions, const std::string& target);

  // The actors in the order they were made.
  const std::vector<std::unique_ptr<Actor>>& GetActors() const { return actors_; }
  // The first actor of that name (case ignored), or null.
  Actor* FindActor(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<Actor>> actors_;
  ActionCallback actionCallback_ = nullptr;
  void* actionUserData_ = nullptr;
};

}  // namespace cutscene
