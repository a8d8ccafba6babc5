#pragma once

#include <string>

#include "core/named_set.h"

namespace num {

// One registered product: its name and the function that builds it.
struct MetaData {
  using RawCreator = void (*)();
  std::string name;
  RawCreator creator;
};

// The untyped part of the factories: an owning, case-insensitive set of MetaData.
class MetaFactoryBase : public NamedSet<MetaData> {
 protected:
  MetaFactoryBase() = default;
  // The first registration of a name stays unless replace is set.
  void RegisterRaw(MetaData::RawCreator creator, const char* name, bool replace);
  MetaData::RawCreator FindCreator(const char* name) const;
};

// Builds a Base by registered name without arguments. Unknown names give null, silently:
// callers report them.
template <typename Base>
class MetaFactory0 : public MetaFactoryBase {
 public:
  using Creator = Base* (*)();
  void Register(Creator creator, const char* name, bool replace = false) {
    RegisterRaw(reinterpret_cast<MetaData::RawCreator>(creator), name, replace);
  }
  Base* Create(const char* name) const {
    MetaData::RawCreator raw = FindCreator(name);
    return raw ? reinterpret_cast<Creator>(raw)() : nullptr;
  }
  Base* Create(const std::string& name) const { return Create(name.c_str()); }
  template <typename Derived>
  static Base* Make() {
    return new Derived();
  }
};

// Builds a Base by registered name from one constructor argument.
template <typename Base, typename Arg>
class MetaFactory1 : public MetaFactoryBase {
 public:
  using Creator = Base* (*)(Arg);
  void Register(Creator creator, const char* name, bool replace = false) {
    RegisterRaw(reinterpret_cast<MetaData::RawCreator>(creator), name, replace);
  }
  Base* Create(const char* name, Arg arg) const {
    MetaData::RawCreator raw = FindCreator(name);
    return raw ? reinterpret_cast<Creator>(raw)(arg) : nullptr;
  }
  Base* Create(const std::string& name, Arg arg) const { return Create(name.c_str(), arg); }
  template <typename Derived>
  static Base* Make(Arg arg) {
    return new Derived(arg);
  }
};

// Builds a Base by registered name from two constructor arguments.
template <typename Base, typename Arg1, typename Arg2>
class MetaFactory2 : public MetaFactoryBase {
 public:
  using Creator = Base* (*)(Arg1, Arg2);
  void Register(Creator creator, const char* name, bool replace = false) {
    RegisterRaw(reinterpret_cast<MetaData::RawCreator>(creator), name, replace);
  }
  Base* Create(const char* name, Arg1 first, Arg2 second) const {
    MetaData::RawCreator raw = FindCreator(name);
    return raw ? reinterpret_cast<Creator>(raw)(first, second) : nullptr;
  }
  Base* Create(const std::string& name, Arg1 first, Arg2 second) const {
    return Create(name.c_str(), first, second);
  }
  template <typename Derived>
  static Base* Make(Arg1 first, Arg2 second) {
    return new Derived(first, second);
  }
};

}  // namespace num
