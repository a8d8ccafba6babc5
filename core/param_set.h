#pragma once

#include <string>

#include "core/named_set.h"
#include "core/vec.h"

namespace num {

// Typed options parsed from one text field: "sync, speed[1.5], pos[(0.5, 0.25)], label['Hi, x']".
// The first occurrence of a name wins; getters answer only for a parameter of the asked type.
class ParamSet {
 public:
  enum Type { TYPE_STRING = 0, TYPE_NUMBER = 1, TYPE_VEC2 = 2, TYPE_FLAG = 3 };
  enum Rounding { ROUND_TRUNCATE = 0, ROUND_NEAREST = 1, ROUND_CEILING = 2 };

  struct ParamSetData {
    std::string name;
    int type = TYPE_FLAG;
    std::string text;
    float f = 0.0f;
    int i = 0;
    float x = 0.0f;
    float y = 0.0f;
  };

  explicit ParamSet(const std::string& text = "", int rounding = ROUND_TRUNCATE);
  ParamSet(const ParamSet& other);
  ParamSet& operator=(const ParamSet& other);

  void Parse(const std::string& text, bool clearFirst);
  void ParseStrings(const std::string& text, bool clearFirst);

  void SetString(const std::string& name, const std::string& text, bool overwrite);
  void SetFloat(const std::string& name, float value, bool overwrite);
  void SetInt(const std::string& name, int value, bool overwrite);
  void SetVec2(const std::string& name, float x, float y, bool overwrite);
  void SetFlag(const std::string& name);

  std::string GetString(const std::string& name, const std::string& fallback) const;
  float GetFloat(const std::string& name, float fallback) const;
  int GetInt(const std::string& name, int fallback) const;
  Vec2 GetVec2(const std::string& name, const Vec2& fallback) const;
  bool GetBool(const std::string& name, bool fallback) const;

  const ParamSetData* FindTyped(const std::string& name, int type) const;
  int RoundValue(float value) const;
  void CopyFrom(const ParamSet& other);

  size_t Count() const { return params_.Count(); }
  void SetDelimiters(const std::string& delimiters) { delimiters_ = delimiters; }
  void SetQuotePairs(const std::string& pairs) { quotePairs_ = pairs; }

 private:
  void ParseItem(const std::string& item);
  void ParseValue(const std::string& name, const std::string& value);
  // The record to write: a new one when the name is absent, the present one when overwrite
  // applies to its type, else null.
  ParamSetData* Slot(const std::string& name, int type, bool overwrite);

  int rounding_;
  std::string delimiters_ = ",:|";
  std::string quotePairs_ = "''[]()";
  bool stringsOnly_ = false;
  NamedSet<ParamSetData> params_;
};

}  // namespace num
