/*
 * Looks up a text by its key and puts the given parameters in place of its placeholders. The
 * single-parameter version fills whatever ShownTextOf returns, even the key itself. The two list
 * versions ask TextOf first and, when that comes back empty, return the shown text without filling
 * anything.
 */
#include "core/localize.h"

#include "core/string_utils.h"
#include "core/strman.h"

namespace {

const std::wstring kParam = L"%PARAM%";

std::wstring TextOf(const std::string& key) {
  return lang::StrMan::Instance().GetText(key, std::wstring());
}

// The key's text, else the key itself (logged once as missing).
std::wstring ShownTextOf(const std::string& key) { return lang::StrMan::Instance().GetShownText(key); }

// Replaces the first occurrence of the placeholder; false when there is none.
bool ReplaceFirst(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
  const size_t at = text.find(placeholder);
  if (at == std::wstring::npos) return false;
  text.replace(at, placeholder.size(), value);
  return true;
}

}  // namespace

std::wstring LocalizeParam(const std::string& key, const std::string& parameter) {
  std::wstring text = ShownTextOf(key);
  ReplaceFirst(text, kParam, Utf8ToWide(parameter));
  return text;
}

std::wstring LocalizeParams(const std::string& key, const std::vector<std::string>& parameters) {
  std::wstring text = TextOf(key);
  if (text.empty()) return ShownTextOf(key);
  for (const std::string& parameter : parameters) {
    const std::wstring value = Utf8ToWide(parameter);
    // Each pass uses up one placeholder, so parameters beyond the last placeholder are ignored.
    if (value.empty() || !ReplaceFirst(text, kParam, value)) break;
  }
  return text;
}

std::wstring LocalizeNumberedParams(const std::string& key,
                                    const std::vector<std::string>& parameters) {
  std::wstring text = TextOf(key);
  if (text.empty()) return ShownTextOf(key);
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].empty()) break;
    std::wstring value = TextOf(parameters[i]);
    // A parameter that has no text under its own name is inserted as it stands.
    if (value.empty()) value = Utf8ToWide(parameters[i]);
    // Numbers start at 1, so index 0 fills "%PARAM1%". The closing percent sign keeps "%PARAM1%"
    // from matching inside "%PARAM10%".
    const std::wstring placeholder = L"%PARAM" + Utf8ToWide(IntToString(static_cast<int>(i + 1))) + L"%";
    ReplaceFirst(text, placeholder, value);
  }
  return text;
}
