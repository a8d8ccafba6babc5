/*
 * Supplies C functions to Lua scripts in three groups: bitwise operators for translated chunks,
 * string and io library extras, and writers that turn values into Lua source text. The operators
 * go through one fold over 64-bit integers, since Lua's numbers here are doubles. Packing and
 * unpacking share one format reader and mirrored byte helpers, so a code added to one side needs
 * its counterpart on the other. The dump functions all build their text through one recursive
 * writer before it goes to a file. The functions keep no state between calls. OpenAdditions needs
 * the string and io tables to exist already, while PushBitOperators only leaves functions on the
 * stack for its caller.
 */
#include "platform/luaplus/lua_additions.h"

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/luaplus/lua_state.h"

namespace luaplus {
namespace {

// ---- dialect operators ----------------------------------------------------------------------

// Raises a runtime error that names the calling script line, as Lua's own operators do.
int OperandError(lua_State* state, int index) {
  // Level 1 is the script function that called the operator; level 0 would be the C function
  // itself, which has no source line.
  luaL_where(state, 1);
  lua_pushfstring(state, "attempt to perform bitwise operation on a %s value",
                  luaL_typename(state, index));
  lua_concat(state, 2);
  // lua_error does not return, so callers may treat the code after this call as reached by valid
  // operands only.
  return lua_error(state);
}

// A number as a 64-bit integer, the fraction dropped toward zero; out-of-range values and NaN
// are clamped rather than left to an undefined conversion.
int64_t ClampToInt64(double number) {
  // Truncation goes toward zero: 2.7 becomes 2 and -2.7 becomes -2.
  const double value = std::trunc(number);
  if (std::isnan(value)) {
    return 0;
  }
  // As a double this constant rounds up to 2^63, one more than INT64_MAX. The comparison must
  // therefore include equality, or 2^63 itself would reach the cast.
  if (value >= 9223372036854775807.0) {
    return INT64_MAX;
  }
  if (value <= -9223372036854775808.0) {
    return INT64_MIN;
  }
  return static_cast<int64_t>(value);
}

// The bit pattern packed for an integer code: negative numbers in two's complement, positive
// ones up to the full unsigned range.
uint64_t IntegerBits(double number) {
  const double value = std::trunc(number);
  // Values from 2^63 up do not fit a signed integer and are converted here; the rest, NaN
  // included, take the signed path. So -1 becomes all one bits, while 2^63 keeps only its top bit
  // set.
  if (value >= 9223372036854775808.0) {
    return value >= 18446744073709551616.0 ? UINT64_MAX : static_cast<uint64_t>(value);
  }
  return static_cast<uint64_t>(ClampToInt64(value));
}

// Operands are integers: a number's fractional part is dropped (toward zero).
int64_t Operand(lua_State* state, int index) {
  // lua_isnumber also accepts strings that convert to numbers, so "12" works as an operand, as it
  // does in Lua arithmetic.
  if (!lua_isnumber(state, index)) {
    OperandError(state, index);
  }
  return ClampToInt64(lua_tonumber(state, index));
}

// The result is read as signed, so 1 << 63 arrives in Lua as -2^63. Results beyond 2^53 in
// magnitude may be rounded, as a double cannot hold every such integer.
int PushInteger(lua_State* state, int64_t value) {
  lua_pushnumber(state, static_cast<lua_Number>(value));
  return 1;
}

// Lua 5.3 shifts: logical, a negative count shifts the other way, 64 or more gives 0.
int64_t ShiftLeft(int64_t value, int64_t count) {
  // C++ leaves a shift by the full width or more undefined, so those counts are settled before the
  // shift.
  if (count <= -64 || count >= 64) {
    return 0;
  }
  // The shift works on unsigned bits so that a right shift brings in zeros and not copies of the
  // sign. For example, -1 with a count of -60 gives 15.
  const auto bits = static_cast<uint64_t>(value);
  return static_cast<int64_t>(count >= 0 ? bits << count : bits >> -count);
}

// Reuses ShiftLeft with the count negated, so a right shift by -3 is a left shift by 3.
int64_t ShiftRight(int64_t value, int64_t count) {
  // Negating the lowest count would overflow; it shifts everything out either way.
  return count <= -64 ? 0 : ShiftLeft(value, -count);
}

// Named functions for the plain operators, so that FoldOperands can take them through the same
// pointer type as the shifts.
int64_t Or(int64_t a, int64_t b) { return a | b; }
int64_t Xor(int64_t a, int64_t b) { return a ^ b; }
int64_t And(int64_t a, int64_t b) { return a & b; }

// The translation turns a chain of one operator ("a | b | c") into one call with every operand,
// applied from the left as the operators associate.
int FoldOperands(lua_State* state, int64_t (*apply)(int64_t, int64_t)) {
  int64_t result = Operand(state, 1);
  // At least two operands are demanded, so a call with one argument fails in Operand at index 2
  // instead of returning its input.
  const int count = std::max(lua_gettop(state), 2);
  for (int index = 2; index <= count; ++index) {
    // The running result is the left operand each time: 1 << 2 << 3 goes 1, 4, 32.
    result = apply(result, Operand(state, index));
  }
  return PushInteger(state, result);
}

int BitOr(lua_State* s) { return FoldOperands(s, Or); }
int BitXor(lua_State* s) { return FoldOperands(s, Xor); }
int BitAnd(lua_State* s) { return FoldOperands(s, And); }
int ShiftLeftOp(lua_State* s) { return FoldOperands(s, ShiftLeft); }
int ShiftRightOp(lua_State* s) { return FoldOperands(s, ShiftRight); }

// ---- string.pack / string.unpack ------------------------------------------------------------
// Codes: z zero-ended string, p/P/a string after a 1/2/4-byte length, A plain string, f float,
// d and n double, c char, b byte, h/H 16-bit, i/I l/L 32-bit (the sizes of the 32-bit build our
// data was written by); < little, > big, = native (little) byte order; a count after a code
// repeats it (for A in unpack: the string's length).

struct PackFormat {
  // Points into the format string owned by Lua, which must stay on the stack while this reader is
  // in use.
  const char* cursor;
  bool bigEndian = false;

  // Next code and its count; false at the end.
  bool Next(char* code, int* count, bool* counted) {
    // Separators are skipped only before a code. In "h 3" the 3 is therefore taken as a code of
    // its own, not as the count of h.
    while (*cursor == ' ' || *cursor == ',') {
      ++cursor;
    }
    if (*cursor == '\0') {
      return false;
    }
    *code = *cursor++;
    *counted = std::isdigit(static_cast<unsigned char>(*cursor)) != 0;
    *count = 1;
    if (*counted) {
      *count = 0;
      // The cap applies after each digit, so the next multiplication by ten still fits an int
      // however long the digit run is. An explicit 0 is kept and makes the repeat loops do
      // nothing.
      while (std::isdigit(static_cast<unsigned char>(*cursor))) {
        *count = std::min(*count * 10 + (*cursor++ - '0'), 1 << 24);
      }
    }
    return true;
  }
};

// Widths are spelled out rather than taken from sizeof, because long has 8 bytes on some
// platforms. Zero means the code is no integer code, which both pack and unpack use to detect an
// unknown letter.
int IntegerSize(char code) {
  switch (code) {
    case 'c':
    case 'b':
      return 1;
    case 'h':
    case 'H':
      return 2;
    case 'i':
    case 'I':
    case 'l':
    case 'L':
      return 4;
    default:
      return 0;
  }
}

// Matters only when reading: the byte FF unpacks as -1 with c and as 255 with b. Writing stores
// the same low bytes either way.
bool IsSignedCode(char code) { return code == 'c' || code == 'h' || code == 'i' || code == 'l'; }

// Copies a value's memory as it lies, or reversed for big-endian. This relies on a little-endian
// host, unlike AppendUnsigned, which works by shifts.
void AppendBytes(std::string* out, const void* data, size_t size, bool bigEndian) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    out->push_back(static_cast<char>(bigEndian ? bytes[size - 1 - i] : bytes[i]));
  }
}

// Emits only the lowest size bytes, so larger values wrap: 300 packed as b gives 44. With size 2,
// 0x1234 becomes 34 12 in little-endian order and 12 34 in big-endian.
void AppendUnsigned(std::string* out, uint64_t value, int size, bool bigEndian) {
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (bigEndian ? size - 1 - i : i);
    out->push_back(static_cast<char>((value >> shift) & 0xFF));
  }
}

void PackString(lua_State* state, int argument, char code, bool bigEndian, std::string* out) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, argument, &length);
  // Zero covers z and A, which carry no length in front.
  const int prefix = code == 'p' ? 1 : code == 'P' ? 2 : code == 'a' ? 4 : 0;
  if (prefix > 0) {
    // A 1-byte prefix allows up to 255 characters and a 2-byte one up to 65535. The 4-byte case is
    // tested first because shifting a 32-bit 1 by 32 places would be undefined.
    luaL_argcheck(state, prefix == 4 || length < (1u << (8 * prefix)), argument,
                  "string too long for its length prefix");
    AppendUnsigned(out, length, prefix, bigEndian);
  }
  out->append(text, length);
  if (code == 'z') {
    out->push_back('\0');
  }
}

// Each repeat of a code consumes one argument, while byte order marks consume none and hold until
// the next mark. For example, the format ">hb" with 258 and 7 gives the bytes 01 02 07.
int StringPack(lua_State* state) {
  PackFormat format{luaL_checkstring(state, 1)};
  std::string out;
  int argument = 2;
  char code;
  int count;
  bool counted;
  while (format.Next(&code, &count, &counted)) {
    if (code == '<' || code == '=' || code == '>') {
      format.bigEndian = code == '>';
      continue;
    }
    // The count repeats A here as well, so "A3" takes three whole strings, whereas in unpack it
    // reads one string of three bytes.
    for (int n = 0; n < count; ++n, ++argument) {
      // strchr would also match a zero character, but Next reports the end of the format before
      // handing one out.
      if (std::strchr("zpPaA", code) != nullptr) {
        PackString(state, argument, code, format.bigEndian, &out);
      } else if (code == 'f') {
        const float value = static_cast<float>(luaL_checknumber(state, argument));
        AppendBytes(&out, &value, sizeof value, format.bigEndian);
      } else if (code == 'd' || code == 'n') {
        const double value = luaL_checknumber(state, argument);
        AppendBytes(&out, &value, sizeof value, format.bigEndian);
      } else if (const int size = IntegerSize(code)) {
        AppendUnsigned(&out, IntegerBits(luaL_checknumber(state, argument)), size, format.bigEndian);
      } else {
        return luaL_error(state, "bad code `%c' in pack format", code);
      }
    }
  }
  // The explicit length keeps zero bytes, which packed data often contains.
  lua_pushlstring(state, out.data(), out.size());
  return 1;
}

uint64_t ReadUnsigned(const unsigned char* data, int size, bool bigEndian) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) {
    const int shift = 8 * (bigEndian ? size - 1 - i : i);
    // The byte is widened before the shift; as a plain int, a high byte moved by 24 places could
    // run into the sign bit.
    value |= static_cast<uint64_t>(data[i]) << shift;
  }
  return value;
}

void ReadBytes(const unsigned char* data, void* value, size_t size, bool bigEndian) {
  auto* bytes = static_cast<unsigned char*>(value);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = bigEndian ? data[size - 1 - i] : data[i];
  }
}

// Reads one value at *position; false when the data ends first.
bool UnpackOne(lua_State* state, const unsigned char* data, size_t size, size_t* position,
               char code, size_t stringLength, bool bigEndian) {
  // Needs *position to be at most size, or the subtraction would wrap. StringUnpack clamps the
  // start, and each branch below checks the remaining bytes before advancing.
  const size_t left = size - *position;
  const unsigned char* at = data + *position;
  if (code == 'z') {
    const void* end = std::memchr(at, '\0', left);
    if (end == nullptr) {
      return false;
    }
    const size_t length = static_cast<const unsigned char*>(end) - at;
    // A successful read pushes exactly one value, and StringUnpack's result count depends on that.
    // A false return pushes nothing and leaves the position alone.
    lua_pushlstring(state, reinterpret_cast<const char*>(at), length);
    *position += length + 1;
    return true;
  }
  if (code == 'A' || code == 'p' || code == 'P' || code == 'a') {
    const size_t prefix = code == 'p' ? 1 : code == 'P' ? 2 : code == 'a' ? 4 : 0;
    if (left < prefix) {
      return false;
    }
    const size_t length =
        prefix > 0 ? ReadUnsigned(at, static_cast<int>(prefix), bigEndian) : stringLength;
    // Compares by subtraction, as the prefix is already known to fit; adding a huge length read
    // from the data to the prefix could wrap.
    if (left - prefix < length) {
      return false;
    }
    lua_pushlstring(state, reinterpret_cast<const char*>(at + prefix), length);
    *position += prefix + length;
    return true;
  }
  if (code == 'f' || code == 'd' || code == 'n') {
    const size_t width = code == 'f' ? sizeof(float) : sizeof(double);
    if (left < width) {
      return false;
    }
    if (code == 'f') {
      float value;
      ReadBytes(at, &value, sizeof value, bigEndian);
      lua_pushnumber(state, value);
    } else {
      double value;
      ReadBytes(at, &value, sizeof value, bigEndian);
      lua_pushnumber(state, value);
    }
    *position += width;
    return true;
  }
  const int width = IntegerSize(code);
  // luaL_error does not return, so the width is at least 1 from here on.
  if (width == 0) {
    luaL_error(state, "bad code `%c' in unpack format", code);
  }
  if (left < static_cast<size_t>(width)) {
    return false;
  }
  const uint64_t bits = ReadUnsigned(at, width, bigEndian);
  double value = static_cast<double>(bits);
  // When the top bit is set, 2 to the power of the width in bits is taken off. The bytes FE FF
  // read as h give 65534, then 65534 - 65536 = -2.
  if (IsSignedCode(code) && (bits >> (8 * width - 1)) != 0) {
    value -= std::ldexp(1.0, 8 * width);
  }
  lua_pushnumber(state, value);
  *position += width;
  return true;
}

// Returns the position after the last value read, then the values.
int StringUnpack(lua_State* state) {
  size_t size = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(luaL_checklstring(state, 1, &size));
  PackFormat format{luaL_checkstring(state, 2)};
  const int64_t init = ClampToInt64(luaL_optnumber(state, 3, 1));
  // The Lua position counts from 1. Anything below 1 starts at the first byte, and anything past
  // the end starts at the end, where codes that need bytes find none.
  size_t position = init > 1 ? static_cast<size_t>(std::min<uint64_t>(init - 1, size)) : 0;
  lua_pushnil(state);  // replaced by the position at the end
  int results = 1;
  char code;
  int count;
  bool counted;
  bool done = false;
  while (!done && format.Next(&code, &count, &counted)) {
    if (code == '<' || code == '=' || code == '>') {
      format.bigEndian = code == '>';
      continue;
    }
    const bool lengthCount = code == 'A';
    // For A the count is a length, so it is read once; without a count the length is 1.
    const int repeats = lengthCount ? 1 : count;
    for (int n = 0; n < repeats; ++n) {
      // Two slots leave room for this value and for the position pushed after the loops.
      luaL_checkstack(state, 2, "too many results to unpack");
      if (!UnpackOne(state, data, size, &position, code,
                     lengthCount ? static_cast<size_t>(count) : 0, format.bigEndian)) {
        // Data that runs out is not an error: reading stops for the whole format, and the values
        // read so far are returned.
        done = true;
        break;
      }
      ++results;
    }
  }
  lua_pushnumber(state, static_cast<lua_Number>(position + 1));
  // The placeholder lies below the values and the position just pushed. After two values results
  // is 3 and the stack ends in nil, a, b, position, so index -4 is the nil.
  lua_replace(state, -results - 1);
  return results;
}

// ---- io.readall / io.writeall ---------------------------------------------------------------

int PushFailure(lua_State* state, const char* path) {
  lua_pushnil(state);
  lua_pushfstring(state, "%s: %s", path, std::strerror(errno));
  return 2;
}

int IoReadAll(lua_State* state) {
  const char* path = luaL_checkstring(state, 1);
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return PushFailure(state, path);
  }
  luaL_Buffer buffer;
  luaL_buffinit(state, &buffer);
  char chunk[LUAL_BUFFERSIZE];
  size_t read;
  // fread returns 0 both at the end and on an error, and ferror tells them apart afterwards. The
  // buffer may keep pieces on the Lua stack, so other values must not be left there during the
  // loop.
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    luaL_addlstring(&buffer, chunk, read);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    return PushFailure(state, path);
  }
  luaL_pushresult(&buffer);
  return 1;
}

int IoWriteAll(lua_State* state) {
  const char* path = luaL_checkstring(state, 1);
  size_t size = 0;
  const char* data = luaL_checklstring(state, 2, &size);
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return PushFailure(state, path);
  }
  const bool written = std::fwrite(data, 1, size, file) == size;
  // fclose comes first in the condition so the file is closed even after a short write. It also
  // flushes buffered data, so its failure counts as a failed write.
  if (std::fclose(file) != 0 || !written) {
    return PushFailure(state, path);
  }
  lua_pushboolean(state, 1);
  return 1;
}

// ---- LuaDumpObject / LuaDumpFile / LuaDumpGlobals -------------------------------------------
// Values are written as Lua text that rebuilds them; functions, userdata and threads are left
// out, and a table met again inside itself is left out too.

bool IsIdentifier(const char* text, size_t length) {
  // Decides whether a key can stand bare before "=". An empty string, a leading digit or a
  // reserved word needs the bracketed form, such as ["end"].
  if (length == 0 || std::isdigit(static_cast<unsigned char>(text[0]))) {
    return false;
  }
  for (size_t i = 0; i < length; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(text[i])) && text[i] != '_') {
      return false;
    }
  }
  static const char* const kReserved[] = {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in",
      "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  for (const char* word : kReserved) {
    if (std::strlen(word) == length && std::memcmp(word, text, length) == 0) {
      return false;
    }
  }
  return true;
}

void AppendQuoted(std::string* out, const char* text, size_t length) {
  out->push_back('"');
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out->push_back('\\');
      out->push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out->append("\\n");
    } else if (c == '\r') {
      out->append("\\r");
    } else if (c < 32 || c == 127) {
      char escape[8];
      // Always three digits, so that a digit following in the string is not read as part of the
      // escape: byte 1 before the character 2 becomes \0012, whereas \12 would mean a newline.
      std::snprintf(escape, sizeof escape, "\\%03u", c);
      out->append(escape);
    } else {
      out->push_back(static_cast<char>(c));
    }
  }
  out->push_back('"');
}

bool IsDumpable(int type) {
  return type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER ||
         type == LUA_TSTRING || type == LUA_TTABLE;
}

void AppendScalar(lua_State* state, int index, std::string* out) {
  switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
      out->append(lua_toboolean(state, index) ? "true" : "false");
      break;
    case LUA_TNUMBER: {
      const double value = lua_tonumber(state, index);
      // Printed as numbers, these values would come out as words that Lua reads as variable names,
      // so they are written as divisions that yield them.
      if (std::isnan(value)) {
        out->append("0/0");
      } else if (std::isinf(value)) {
        out->append(value > 0 ? "1/0" : "-1/0");
      } else {
        char text[64];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, value);
        out->append(text);
      }
      break;
    }
    case LUA_TSTRING: {
      size_t length = 0;
      const char* text = lua_tolstring(state, index, &length);
      AppendQuoted(out, text, length);
      break;
    }
    // Also reached for an absent argument or a function passed as the top-level value, which
    // therefore dumps as nil.
    default:
      out->append("nil");
      break;
  }
}

// A table key copied out of Lua so that keys can be sorted; type selects whether number or text
// holds it.
struct DumpKey {
  int type;
  std::string text;
  double number;
};

// Gives repeated dumps of the same table the same order, which lua_next does not promise. NaN
// cannot be a table key, so comparing numbers with < is a valid sort order.
bool KeyLess(const DumpKey& a, const DumpKey& b) {
  if (a.type != b.type) {
    return a.type == LUA_TNUMBER;  // array part first
  }
  return a.type == LUA_TNUMBER ? a.number < b.number : a.text < b.text;
}

void AppendValue(lua_State* state, int index, int depth, std::vector<const void*>* path,
                 std::string* out);

void AppendTable(lua_State* state, int index, int depth, std::vector<const void*>* path,
                 std::string* out) {
  // Pushes below would shift what a relative index refers to, so it is made absolute first. This
  // works for ordinary stack positions, not for pseudo-indices.
  index = index < 0 ? lua_gettop(state) + index + 1 : index;
  std::vector<DumpKey> keys;
  lua_pushnil(state);
  while (lua_next(state, index) != 0) {
    const int keyType = lua_type(state, -2);
    // Only real strings reach lua_tolstring below. It would turn a number key into a string in
    // place and confuse the next lua_next call.
    if ((keyType == LUA_TSTRING || keyType == LUA_TNUMBER) && IsDumpable(lua_type(state, -1))) {
      DumpKey key{keyType, {}, 0};
      if (keyType == LUA_TNUMBER) {
        key.number = lua_tonumber(state, -2);
      } else {
        size_t length = 0;
        const char* text = lua_tolstring(state, -2, &length);
        key.text.assign(text, length);
      }
      keys.push_back(std::move(key));
    }
    // Drops the value but leaves the key, from which lua_next continues.
    lua_pop(state, 1);
  }
  std::sort(keys.begin(), keys.end(), KeyLess);
  const std::string indent(3 * (depth + 1), ' ');
  out->append("{\n");
  for (const DumpKey& key : keys) {
    if (key.type == LUA_TNUMBER) {
      lua_pushnumber(state, key.number);
    } else {
      lua_pushlstring(state, key.text.data(), key.text.size());
    }
    // rawget replaces this copy with the value, leaving the key at -2 for AppendScalar and the
    // value at -1.
    lua_pushvalue(state, -1);
    lua_rawget(state, index);
    // The path holds the tables now being written, from the outermost down to this one, so an
    // entry t.self = t is dropped. A table reached twice side by side is not on the path and is
    // written out both times.
    if (lua_istable(state, -1) &&
        std::find(path->begin(), path->end(), lua_topointer(state, -1)) != path->end()) {
      lua_pop(state, 2);
      continue;
    }
    out->append(indent);
    if (key.type == LUA_TSTRING && IsIdentifier(key.text.data(), key.text.size())) {
      out->append(key.text);
    } else {
      out->push_back('[');
      AppendScalar(state, -2, out);
      out->push_back(']');
    }
    out->append(" = ");
    AppendValue(state, -1, depth + 1, path, out);
    // A comma after the last entry is valid in a Lua table constructor, so no entry needs special
    // handling.
    out->append(",\n");
    lua_pop(state, 2);
  }
  out->append(std::string(3 * depth, ' '));
  out->push_back('}');
}

void AppendValue(lua_State* state, int index, int depth, std::vector<const void*>* path,
                 std::string* out) {
  if (!lua_istable(state, index)) {
    AppendScalar(state, index, out);
    return;
  }
  // Each nesting level keeps a key and a value on the stack while it recurses, so room is reserved
  // per level. Exceeding Lua's stack limit raises an error.
  luaL_checkstack(state, 4, "table too deep to dump");
  path->push_back(lua_topointer(state, index));
  AppendTable(state, index, depth, path, out);
  // Removing the table once it is finished lets a later sibling refer to it again.
  path->pop_back();
}

// The name is written as given on the left-hand side, so a path such as config.video works too.
// For name t and a table holding 10 at index 1, the lines are "t = {", "   [1] = 10," and "}".
std::string DumpAssignment(lua_State* state, const char* name, int valueIndex) {
  std::vector<const void*> path;
  std::string text = std::string(name) + " = ";
  AppendValue(state, valueIndex, 0, &path, &text);
  text += "\n";
  return text;
}

bool WriteText(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closes before looking at the write result, so the file is closed in both cases and a failed
  // flush is reported.
  return std::fclose(file) == 0 && written;
}

// LuaDumpObject(fileName, name, value): writes "name = value" to the file.
int DumpObject(lua_State* state) {
  const char* path = luaL_checkstring(state, 1);
  const char* name = luaL_checkstring(state, 2);
  lua_pushboolean(state, WriteText(path, DumpAssignment(state, name, 3)));
  return 1;
}

// LuaDumpFile(file, name, value): as LuaDumpObject, into a file opened with io.open.
int DumpFile(lua_State* state) {
  // Lua 5.1's io library stores a FILE pointer in its userdata and sets it to null on close, hence
  // the separate check below.
  auto** file = static_cast<std::FILE**>(luaL_checkudata(state, 1, LUA_FILEHANDLE));
  const char* name = luaL_checkstring(state, 2);
  luaL_argcheck(state, *file != nullptr, 1, "file is closed");
  const std::string text = DumpAssignment(state, name, 3);
  // Writes at the file's current position and leaves it open, so several dumps can follow one
  // another. True means that the stream accepted the text, which may still be buffered.
  lua_pushboolean(state, std::fwrite(text.data(), 1, text.size(), *file) == text.size());
  return 1;
}

// LuaDumpGlobals(fileName): every dumpable global, one assignment each, in name order.
int DumpGlobals(lua_State* state) {
  const char* path = luaL_checkstring(state, 1);
  std::vector<std::string> names;
  lua_pushnil(state);
  while (lua_next(state, LUA_GLOBALSINDEX) != 0) {
    // The globals table usually contains itself as _G. It is skipped here because the path starts
    // empty for each assignment, so the whole table would be written a second time. For scalars
    // lua_topointer gives null, which does not match.
    if (lua_type(state, -2) == LUA_TSTRING && IsDumpable(lua_type(state, -1)) &&
        lua_topointer(state, -1) != lua_topointer(state, LUA_GLOBALSINDEX)) {
      names.emplace_back(lua_tostring(state, -2));
    }
    lua_pop(state, 1);
  }
  // Names are gathered and sorted before any value is dumped, because the traversal order is
  // arbitrary.
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) {
    lua_getfield(state, LUA_GLOBALSINDEX, name.c_str());
    text += DumpAssignment(state, name.c_str(), lua_gettop(state));
    lua_pop(state, 1);
  }
  lua_pushboolean(state, WriteText(path, text));
  return 1;
}

int GetTickCount(lua_State* state) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // The cast to 32 bits makes the count wrap to 0 after 2^32 milliseconds, about 49.7 days. The
  // clock is monotonic with an unspecified start, so only differences between two readings have a
  // meaning.
  lua_pushnumber(state, static_cast<lua_Number>(static_cast<uint32_t>(milliseconds)));
  return 1;
}

void SetLibraryField(lua_State* state, const char* library, const char* name,
                     lua_CFunction function) {
  lua_getfield(state, LUA_GLOBALSINDEX, library);
  // A library that is not loaded is skipped silently. Either way the pop leaves the stack as it
  // was.
  if (lua_istable(state, -1)) {
    lua_pushcfunction(state, function);
    lua_setfield(state, -2, name);
  }
  lua_pop(state, 1);
}

}  // namespace

// Call this after the standard libraries are opened: the string and io entries are dropped when
// their table is absent, while the four globals are registered regardless.
void OpenAdditions(LuaState* wrapper) {
  lua_State* state = wrapper->GetCState();
  SetLibraryField(state, "string", "pack", StringPack);
  SetLibraryField(state, "string", "unpack", StringUnpack);
  SetLibraryField(state, "io", "readall", IoReadAll);
  SetLibraryField(state, "io", "writeall", IoWriteAll);
  lua_register(state, "LuaDumpObject", DumpObject);
  lua_register(state, "LuaDumpFile", DumpFile);
  lua_register(state, "LuaDumpGlobals", DumpGlobals);
  lua_register(state, "GetTickCount", GetTickCount);
}

// The array order must match the names in the first line that the dialect translator writes, which
// receives these functions as chunk arguments by position. The caller must have stack room for all
// of them, as pushing does not grow the stack.
int PushBitOperators(lua_State* state) {
  static const lua_CFunction kOperators[] = {BitOr, BitXor, BitAnd, ShiftLeftOp, ShiftRightOp};
  for (lua_CFunction function : kOperators) {
    lua_pushcfunction(state, function);
  }
  return static_cast<int>(sizeof kOperators / sizeof kOperators[0]);
}

}  // namespace luaplus
