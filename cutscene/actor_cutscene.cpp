/*
 * Runs the cutscene's Lua file in a short-lived script state, turns each usable table entry into
 * an owned actor, then passes updates and drawing on to those actors in the order they were made.
 * Externally owned actors stay in the same list, so they are found by name and deleted like the
 * rest.
 */
#include "cutscene/actor_cutscene.h"

#include "core/hash_name.h"
#include "core/log.h"
#include "cutscene/actor.h"
#include "cutscene/actor_factory.h"
#include "script/scripthelper.h"

namespace cutscene {

ActorCutscene::ActorCutscene() = default;

// Defined here because deleting the actors needs the full Actor type, which the header only
// declares.
ActorCutscene::~ActorCutscene() = default;

bool ActorCutscene::Load(const std::string& name) {
  // The old actors go first, so a Load that fails leaves the cutscene empty.
  actors_.clear();
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, "cutscenes/" + name + ".lua")) {
    script::DestroyState(state);
    return false;
  }
  const script::LuaObject entries = script::GetGlobal(state, "Actors");
  const int count = entries.IsTable() ? entries.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = entries.RawGetAt(i);
    if (!entry.IsTable()) continue;
    const std::string actorName = script::GetString(entry, "Name", "");
    std::unique_ptr<Actor> actor(ActorFactory::Instance().Create(script::GetString(entry, "Type", ""), this));
    if (actor) actor->SetName(actorName);
    if (!actor || !actor->Load(script::GetString(entry, "FromData", ""))) {
      LOG_ERROR("Invalid Type/FromData: Unable to load actor " << actorName);
      continue;
    }
    // Numbers only the actors kept: when the second of three entries fails, the others get 0 and
    // 1.
    actor->SetSortKey(static_cast<int>(actors_.size()));
    actors_.push_back(std::move(actor));
  }
  script::DestroyState(state);
  return true;
}

void ActorCutscene::Update(float dt) {
  for (const std::unique_ptr<Actor>& actor : actors_) {
    if (!actor->IsExternallyOwned()) actor->Update(dt);
  }
}

void ActorCutscene::Render(const Vec2& offset, float scale) {
  for (const std::unique_ptr<Actor>& actor : actors_) {
    if (!actor->IsExternallyOwned()) actor->Render(offset, scale);
  }
}

void ActorCutscene::RequestActions(const std::string& actions, const std::string& target) {
  if (actionCallback_) actionCallback_(actions, target, actionUserData_);
}

Actor* ActorCutscene::FindActor(const std::string& name) const {
  const uint32_t hash = HashName(name, true);
  for (const std::unique_ptr<Actor>& actor : actors_) {
    if (HashName(actor->GetName(), true) == hash) return actor.get();
  }
  return nullptr;
}

}  // namespace cutscene
