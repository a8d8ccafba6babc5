#pragma once

#include <string>

namespace lang {

// The line-break rules of the current language, told of every change of the save store's
// language. The text layout adds the rules themselves.
class Rules {
 public:
  static Rules& Instance();

  void SetLanguage(const std::string& name) { language_ = name; }
  const std::string& GetLanguage() const { return language_; }

 private:
  Rules() = default;
  std::string language_;
};

}  // namespace lang
