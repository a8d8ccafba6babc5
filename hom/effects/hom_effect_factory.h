#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/named_set.h"

namespace hom {

class HOMEffect;
struct EffectInfo;

// Makes room effects by kind name (the record's "Type"), compared without case. It holds the
// built-in kinds from construction on; a game may add its own or replace a built-in one. Reset
// goes back to the built-in kinds. Main thread only.
class HOMEffectFactory {
 public:
  // Takes the record (borrowed) and answers a new, unstarted effect.
  using Creator = std::function<std::unique_ptr<HOMEffect>(const EffectInfo* record)>;
  enum class Present { kKeep, kReplace };

  // Built on first use, destroyed at exit.
  static HOMEffectFactory& Instance();

  HOMEffectFactory();
  ~HOMEffectFactory();
  HOMEffectFactory(const HOMEffectFactory&) = delete;
  HOMEffectFactory& operator=(const HOMEffectFactory&) = delete;

  // Nothing for an empty name or creator, or for a present name with kKeep.
  void Register(const std::string& kind, Creator creator, Present present);
  bool HasKind(const std::string& kind) const { return creators_.HasEntry(kind); }
  // Null for a kind not registered.
  std::unique_ptr<HOMEffect> Create(const std::string& kind, const EffectInfo* record) const;
  // Forgets what a run added or replaced.
  void Reset();

 private:
  void RegisterBuiltInKinds();

  num::NamedSet<Creator> creators_;
};

}  // namespace hom
