#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lang {

// A line-break rule: where a line that has grown too wide may end. Indices count characters of
// the text; "a break at index i" means the line ends before text[i].
class RuleData {
 public:
  virtual ~RuleData();
  // The highest index from candidate down to lineStart + 1 at which a break is allowed; the
  // candidate itself when there is none, so that layout keeps its own forced break.
  virtual int FindBreak(const std::wstring& text, int lineStart, int candidate) const;
  virtual bool CanBreakAt(const std::wstring& text, int index) const = 0;
};

// Every language but Japanese: keep words, numbers and the text before a dash together.
class Rule_GenericLatin : public RuleData {
 public:
  bool CanBreakAt(const std::wstring& text, int index) const override;
};

// Japanese line-breaking rules (kinsoku shori).
class Rule_KinsokuShori : public RuleData {
 public:
  Rule_KinsokuShori();
  bool CanBreakAt(const std::wstring& text, int index) const override;

 private:
  bool StartsWithWord(const std::wstring& text, int index) const;
  // Kana endings that stay with the ideograph before them.
  std::vector<std::wstring> words_;
};

// The rule of the current language; none until a language is set.
class Rules {
 public:
  static Rules& Instance();
  Rules() = default;
  Rules(const Rules&) = delete;
  Rules& operator=(const Rules&) = delete;

  // Replaces the rule: Kinsoku for "japanese" (any case), the Latin rule for any other name.
  void SetLanguage(const std::string& name);
  const RuleData* GetRule() const { return rule_.get(); }
  const std::string& GetLanguage() const { return language_; }

 private:
  std::unique_ptr<RuleData> rule_;
  std::string language_;
};

}  // namespace lang
