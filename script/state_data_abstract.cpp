#include "script/state_data_abstract.h"

#include <algorithm>

namespace script {

StateDataRegistry& StateDataRegistry::Instance() {
  static StateDataRegistry registry;
  return registry;
}

void StateDataRegistry::Remove(StateDataBase* table) {
  const auto it = std::find(tables_.begin(), tables_.end(), table);
  if (it != tables_.end()) {
    tables_.erase(it);
  }
}

}  // namespace script
