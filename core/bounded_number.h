#pragma once

#include <cstdint>
#include <string>

#include "core/vec.h"

// Every count, size, index, id and time a data file hands the game passes through here on its
// way in, held to a range that serves honest content generously: a hostile value costs one
// BADDATA line naming the file, the record and the key, never gigabytes, an endless loop or an
// overflow. The Lua data layer reads its keys through script/bounded_read.h, which calls these.
namespace num {

// Where a number was read: the file, and the record within it (an entry's name or its index).
struct DataPlace {
  std::string file;
  std::string record;
};

// What a value outside its range turns into.
enum class OutOfRange {
  kClamp,   // the nearest end of the range
  kRefuse,  // nothing: the caller keeps its default or leaves the record out
};

// The limits the readers share, so that one kind of number has one bound everywhere.
constexpr int kMaxParticles = 65536;          // a particle pool, as the particle file allows
constexpr float kMaxWarmUpSeconds = 300.0f;   // a warm-up or pre-run of simulated time
constexpr int kMaxDataId = 1 << 24;           // ids and numbered slots; far from the int's end
constexpr int kMaxFrame = 30 * 60 * 60;       // a keyframe's frame: an hour at 30 frames a second, which
                                              // a skip may walk frame by frame
constexpr int kMaxPages = 10000;              // a book's pages

// An integer read from data (as the double Lua or a text file holds it) in [low, high]. Outside
// it: one BADDATA line, then the nearest end with kClamp, false with kRefuse; a NaN is refused
// under either rule. *out is written only when the result is true.
bool BoundInt(double value, int low, int high, OutOfRange rule, const DataPlace& place, const char* key,
              int* out);
// The same for a real number; a value that is not finite is always refused.
bool BoundFloat(double value, float low, float high, OutOfRange rule, const DataPlace& place, const char* key,
                float* out);

// Clamping shorthands for readers holding a number already: the value within [low, high].
int ClampInt(double value, int low, int high, const DataPlace& place, const char* key);
// A value that is not finite gives fallback (logged).
float ClampFloat(double value, float low, float high, float fallback, const DataPlace& place, const char* key);

// A pair read from data (a random range) with both parts in [low, high], one line for the pair;
// a part that is not finite takes fallback's.
Vec2 ClampPair(const Vec2& value, float low, float high, const Vec2& fallback, const DataPlace& place,
               const char* key);

}  // namespace num
