/*
 * Owns at most one Lua state, which a successful load leaves open for the lookups that follow.
 * Load and LoadText share one sequence: close the old state, create a new one, run the script, and
 * close again on failure. The typed getters go through FindObject and pass the default on to the
 * script helpers.
 */
#include "script/state_holder.h"

#include "core/log.h"

namespace script {

StateHolder::~StateHolder() { Close(); }

bool StateHolder::Load(const std::string& name, Source source) {
  // One state at a time: a holder loaded again lets go of the old state first.
  Close();
  state_ = CreateState(false);
  // The lambda reads state_ when it is called, not here, so both ways of running use the state
  // just created.
  const auto run = [this, &name] { return DoFile(state_, name); };
  const bool bounded = source == Source::kPlayerEditable;
  // The null test comes first, so nothing runs without a state.
  const bool ran = state_ != nullptr && (bounded ? RunWithinBounds(state_, name.c_str(), RunBounds(), run) : run());
  if (ran) return true;
  LOG_ERROR("Unable to load Script from " << name << "!");
  Close();
  return false;
}

// The name serves only the error message; the text runs without bounds.
bool StateHolder::LoadText(const std::string& text, const std::string& name) {
  Close();
  state_ = CreateState(false);
  if (state_ != nullptr && state_->DoBuffer(text.data(), text.size())) return true;
  LOG_ERROR("Unable to load Script from " << name << "!");
  Close();
  return false;
}

// Clearing the pointer makes a repeated Close harmless, as when the destructor follows a failed
// load.
void StateHolder::Close() {
  if (state_ != nullptr) {
    DestroyState(state_);
    state_ = nullptr;
  }
}

LuaObject StateHolder::FindObject(const std::string& name) const {
  if (state_ == nullptr) {
    LOG_WARNING("Unable to find Object " << name << " : Invalid script file");
    return LuaObject();
  }
  return GetGlobal(state_, name.c_str());
}

std::string StateHolder::GetObjectString(const std::string& defaultValue,
                                         const std::string& tableName, const char* key) const {
  return GetString(FindObject(tableName), key, defaultValue);
}

int StateHolder::GetObjectInt(int defaultValue, const std::string& tableName,
                              const char* key) const {
  return GetInt(FindObject(tableName), key, defaultValue);
}

bool StateHolder::GetObjectBool(bool defaultValue, const std::string& tableName,
                                const char* key) const {
  return GetBool(FindObject(tableName), key, defaultValue);
}

}  // namespace script
