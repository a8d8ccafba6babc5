#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct lua_State;

namespace luaplus {

class LuaState;
struct StateLink;

// A handle to one Lua value. Numbers and booleans are held by value; other values are anchored
// in the state's registry for as long as the handle lives. An empty handle is nil, and a handle
// whose state is gone reads as nil.
class LuaObject {
 public:
  enum class Type { Nil, Boolean, Number, String, Table, Function, Other };

  LuaObject() = default;
  ~LuaObject();
  LuaObject(const LuaObject& other);
  LuaObject(LuaObject&& other) noexcept;
  LuaObject& operator=(const LuaObject& other);
  LuaObject& operator=(LuaObject&& other) noexcept;

  // Takes the value at the given stack index of the state (the stack is left as it was).
  static LuaObject FromStack(lua_State* state, const std::shared_ptr<StateLink>& link, int index);

  Type GetType() const;
  bool IsNil() const { return GetType() == Type::Nil; }
  bool IsBoolean() const { return type_ == Type::Boolean; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return GetType() == Type::String; }
  bool IsTable() const { return GetType() == Type::Table; }
  bool IsFunction() const { return GetType() == Type::Function; }

  bool GetBoolean() const { return type_ == Type::Boolean && boolean_; }
  double GetNumber() const { return type_ == Type::Number ? number_ : 0.0; }
  // The number's integer part, truncated toward zero (saturating outside the int range).
  int GetInteger() const;
  // The string's bytes (valid while this handle lives); "" for anything else.
  const char* GetString() const;
  size_t GetStringLength() const;
  // The text form of a string or a number ("%.14g"); "" for anything else.
  std::string ToText() const;

  // Every key/value pair of a table, not only its array part; 0 for anything else.
  int GetCount() const;
  // table[key] and table[index] without metamethods; nil when absent or not a table.
  LuaObject RawGet(const char* key) const;
  LuaObject RawGetAt(int index) const;
  // table[key] read in place, without a handle for the value (which would anchor it in the
  // registry): its bytes when it is a string; false, leaving *out alone, when absent, of
  // another kind or not a table.
  bool RawGetString(const char* key, std::string* out) const;
  // The same for a table of exactly `count` entries (every key counted): its numbers at 1..count
  // go to out[0..count-1], other kinds leaving their slot alone; false for any other value.
  bool RawGetNumbers(const char* key, double* out, int count) const;
  // This value read as RawGetNumbers reads a field.
  bool GetNumbers(double* out, int count) const;

  // Pushes the value onto its state's stack (nil when the state is gone). Returns the state.
  lua_State* Push() const;

 private:
  bool IsReference() const { return ref_ > 0; }
  lua_State* AliveState() const;
  void Release();
  void CopyFrom(const LuaObject& other);

  Type type_ = Type::Nil;
  bool boolean_ = false;
  double number_ = 0.0;
  int ref_ = 0;
  std::shared_ptr<StateLink> link_;
};

// The arguments of a bound function: 1-based like Lua.
class LuaStack {
 public:
  explicit LuaStack(LuaState* state);
  int Count() const;
  bool IsString(int index) const;
  bool IsNumber(int index) const;
  LuaObject Get(int index) const;

 private:
  LuaState* state_;
};

}  // namespace luaplus
