/*
 * Keeps Lua values usable in C++ after they have left the Lua stack. Nil, booleans and numbers are
 * copied into the object itself, while strings, tables, functions and the remaining types are held
 * through a registry slot. Objects share a StateLink, which hands out and takes back those slots
 * and tells whether the Lua state still exists. Reads of held values push the value, inspect it
 * and pop it, so the stack stays balanced; once the link's state is null, such values read as nil.
 */
#include "platform/luaplus/lua_object.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/luaplus/lua_state.h"

namespace luaplus {
namespace {

// The key/value pairs of the table on top of the stack, which is left as it was.
int CountEntries(lua_State* state) {
  int count = 0;
  lua_pushnil(state);
  // lua_next takes the key off the stack and pushes the next key and value. Popping just the value
  // leaves the key for the next step; the last call pops the key and pushes nothing.
  while (lua_next(state, -2) != 0) {
    ++count;
    lua_pop(state, 1);
  }
  return count;
}

// Moves the value on top of the stack into a registry slot of its own; returns the slot.
int Anchor(lua_State* state, StateLink& link) {
  int slot;
  // Freed slots are used first, the latest one before the others. With none free and anchors at 7,
  // the value goes into slot 8.
  if (link.freeAnchors.empty()) {
    slot = ++link.anchors;
  } else {
    slot = link.freeAnchors.back();
    link.freeAnchors.pop_back();
  }
  lua_rawseti(state, LUA_REGISTRYINDEX, slot);
  return slot;
}

// Lets go of the value in the slot and gives the slot back.
void Unanchor(lua_State* state, StateLink& link, int slot) {
  // Storing nil removes the registry's hold, so the value can be collected before Anchor hands the
  // slot out again.
  lua_pushnil(state);
  lua_rawseti(state, LUA_REGISTRYINDEX, slot);
  link.freeAnchors.push_back(slot);
}

// The numbers at 1..count of the value on top of the stack when it is a table of exactly count
// entries (see RawGetNumbers); the stack is left as it was.
bool ReadNumbers(lua_State* state, double* out, int count) {
  // Keys of every kind count, so {1, 2, x = 3} fails for a count of 2.
  if (lua_type(state, -1) != LUA_TTABLE || CountEntries(state) != count) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    lua_rawgeti(state, -1, i + 1);
    // An entry that is not a number leaves out[i] as the caller set it, and the result is still
    // true: {5, "a"} with count 2 writes out[0] alone.
    if (lua_type(state, -1) == LUA_TNUMBER) {
      out[i] = lua_tonumber(state, -1);
    }
    lua_pop(state, 1);
  }
  return true;
}

}  // namespace

LuaObject::~LuaObject() { Release(); }

LuaObject::LuaObject(const LuaObject& other) { CopyFrom(other); }

LuaObject::LuaObject(LuaObject&& other) noexcept
    : type_(other.type_),
      boolean_(other.boolean_),
      number_(other.number_),
      ref_(other.ref_),
      link_(std::move(other.link_)) {
  // The slot now belongs to this object; the source must become nil or its destructor would
  // release it too.
  other.type_ = Type::Nil;
  other.ref_ = 0;
}

LuaObject& LuaObject::operator=(const LuaObject& other) {
  // On self-assignment Release would drop the value before CopyFrom could read it.
  if (this != &other) {
    Release();
    CopyFrom(other);
  }
  return *this;
}

LuaObject& LuaObject::operator=(LuaObject&& other) noexcept {
  if (this != &other) {
    Release();
    type_ = other.type_;
    boolean_ = other.boolean_;
    number_ = other.number_;
    ref_ = other.ref_;
    link_ = std::move(other.link_);
    other.type_ = Type::Nil;
    other.ref_ = 0;
  }
  return *this;
}

LuaObject LuaObject::FromStack(lua_State* state, const std::shared_ptr<StateLink>& link, int index) {
  LuaObject object;
  switch (lua_type(state, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return object;
    case LUA_TBOOLEAN:
      object.type_ = Type::Boolean;
      object.boolean_ = lua_toboolean(state, index) != 0;
      return object;
    case LUA_TNUMBER:
      object.type_ = Type::Number;
      object.number_ = lua_tonumber(state, index);
      return object;
    case LUA_TSTRING:
      object.type_ = Type::String;
      break;
    case LUA_TTABLE:
      object.type_ = Type::Table;
      break;
    case LUA_TFUNCTION:
      object.type_ = Type::Function;
      break;
    default:
      object.type_ = Type::Other;
      break;
  }
  // The index may be negative, which works because nothing has been pushed before this. Anchor
  // pops the copy again.
  lua_pushvalue(state, index);
  object.ref_ = Anchor(state, *link);
  object.link_ = link;
  return object;
}

LuaObject::Type LuaObject::GetType() const {
  if (IsReference() && AliveState() == nullptr) {
    return Type::Nil;
  }
  return type_;
}

// Fractions are cut towards zero (-2.9 gives -2) and values out of range are clamped (1e10 gives
// INT_MAX), since converting them directly would be undefined. NaN and non-numbers give 0.
int LuaObject::GetInteger() const {
  if (type_ != Type::Number || std::isnan(number_)) {
    return 0;
  }
  const double truncated = std::trunc(number_);
  if (truncated >= static_cast<double>(INT_MAX)) {
    return INT_MAX;
  }
  if (truncated <= static_cast<double>(INT_MIN)) {
    return INT_MIN;
  }
  return static_cast<int>(truncated);
}

const char* LuaObject::GetString() const {
  if (GetType() != Type::String) {
    return "";
  }
  lua_State* state = Push();
  // The registry reference keeps the string alive, so the pointer outlives the pop.
  const char* text = lua_tostring(state, -1);
  lua_pop(state, 1);
  return text;
}

size_t LuaObject::GetStringLength() const {
  if (GetType() != Type::String) {
    return 0;
  }
  lua_State* state = Push();
  const size_t length = lua_objlen(state, -1);
  lua_pop(state, 1);
  return length;
}

std::string LuaObject::ToText() const {
  if (type_ == Type::Number) {
    char buffer[64];
    // Numbers need no Lua state, so this works even after it has closed.
    std::snprintf(buffer, sizeof buffer, LUA_NUMBER_FMT, number_);
    return buffer;
  }
  if (GetType() == Type::String) {
    // The explicit length keeps zero bytes inside the string.
    return std::string(GetString(), GetStringLength());
  }
  return std::string();
}

// Walks the whole table and counts named keys too: {10, 20, x = 1} gives 3.
int LuaObject::GetCount() const {
  if (GetType() != Type::Table) {
    return 0;
  }
  lua_State* state = Push();
  const int count = CountEntries(state);
  lua_pop(state, 1);
  return count;
}

LuaObject LuaObject::RawGet(const char* key) const {
  if (GetType() != Type::Table) {
    return LuaObject();
  }
  lua_State* state = Push();
  lua_pushstring(state, key);
  lua_rawget(state, -2);
  // The result gets a slot of its own, so it outlives both the pop and this object. Metamethods
  // are not consulted.
  LuaObject result = FromStack(state, link_, -1);
  lua_pop(state, 2);
  return result;
}

bool LuaObject::RawGetString(const char* key, std::string* out) const {
  if (GetType() != Type::Table) {
    return false;
  }
  lua_State* state = Push();
  lua_pushstring(state, key);
  lua_rawget(state, -2);
  // Numbers are refused, not converted, and out stays untouched on failure.
  const bool found = lua_type(state, -1) == LUA_TSTRING;
  if (found) {
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    out->assign(text, length);
  }
  lua_pop(state, 2);
  return found;
}

bool LuaObject::RawGetNumbers(const char* key, double* out, int count) const {
  if (GetType() != Type::Table) {
    return false;
  }
  lua_State* state = Push();
  lua_pushstring(state, key);
  lua_rawget(state, -2);
  const bool found = ReadNumbers(state, out, count);
  lua_pop(state, 2);
  return found;
}

bool LuaObject::GetNumbers(double* out, int count) const {
  if (GetType() != Type::Table) {
    return false;
  }
  lua_State* state = Push();
  const bool found = ReadNumbers(state, out, count);
  lua_pop(state, 1);
  return found;
}

LuaObject LuaObject::RawGetAt(int index) const {
  if (GetType() != Type::Table) {
    return LuaObject();
  }
  lua_State* state = Push();
  lua_rawgeti(state, -1, index);
  LuaObject result = FromStack(state, link_, -1);
  lua_pop(state, 2);
  return result;
}

// After a non-null result the caller must pop one value; after null the stack is unchanged.
lua_State* LuaObject::Push() const {
  lua_State* state = AliveState();
  if (state == nullptr) {
    return nullptr;
  }
  lua_rawgeti(state, LUA_REGISTRYINDEX, ref_);
  return state;
}

lua_State* LuaObject::AliveState() const { return link_ ? link_->state : nullptr; }

void LuaObject::Release() {
  // The slot must be given back before link_ is reset. If the state is gone there is nothing to
  // give back.
  if (IsReference()) {
    if (lua_State* state = AliveState()) {
      Unanchor(state, *link_, ref_);
    }
  }
  ref_ = 0;
  link_.reset();
  type_ = Type::Nil;
}

// Expects an object that holds no slot, as after Release. The copy refers to the same Lua value
// through a second slot, so either object can be released alone, and a change to a table shows
// through both.
void LuaObject::CopyFrom(const LuaObject& other) {
  type_ = other.type_;
  boolean_ = other.boolean_;
  number_ = other.number_;
  if (!other.IsReference()) {
    return;
  }
  lua_State* state = other.Push();
  if (state == nullptr) {
    type_ = Type::Nil;
    return;
  }
  ref_ = Anchor(state, *other.link_);
  link_ = other.link_;
}

LuaStack::LuaStack(LuaState* state) : state_(state) {}

int LuaStack::Count() const { return lua_gettop(state_->GetCState()); }

// Tests the actual type, unlike lua_isstring, which also accepts numbers.
bool LuaStack::IsString(int index) const {
  return lua_type(state_->GetCState(), index) == LUA_TSTRING;
}

bool LuaStack::IsNumber(int index) const {
  return lua_type(state_->GetCState(), index) == LUA_TNUMBER;
}

LuaObject LuaStack::Get(int index) const {
  return LuaObject::FromStack(state_->GetCState(), state_->GetLink(), index);
}

}  // namespace luaplus
