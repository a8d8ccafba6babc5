#pragma once

#include <string>
#include <vector>

// Replaces listed words in text the player types, such as profile names. The list is game data
// ("scripts/swear.lua"), loaded once at start-up.
class ProfanityFilter {
 public:
  struct Rule {
    std::vector<std::wstring> words;
    std::wstring replacement;
  };

  static ProfanityFilter& Instance();
  ProfanityFilter() = default;
  ProfanityFilter(const ProfanityFilter&) = delete;
  ProfanityFilter& operator=(const ProfanityFilter&) = delete;

  // Appends the rules of a file whose global table "Swear" lists {From = word or words,
  // To = replacement}. False, with the list unchanged, when the file cannot be run.
  bool Load(const std::string& file);
  // Appends a rule; empty words are dropped and a rule left without words is not added.
  void AddRule(std::vector<std::wstring> words, std::wstring replacement);
  // Drops every rule; Load appends to the rules held.
  void Clear() { rules_.clear(); }

  // Every occurrence of every listed word, also inside longer words, replaced. Words match
  // ignoring the case of A-Z, and a "?" in a word matches any character.
  std::wstring Apply(const std::wstring& text) const;
  std::string ApplyUtf8(const std::string& text) const;

  const std::vector<Rule>& Rules() const { return rules_; }

 private:
  std::vector<Rule> rules_;
};
