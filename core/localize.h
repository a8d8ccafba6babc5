#pragma once

#include <string>
#include <vector>

// Localised texts with parameters. Each looks the key up in the string table and falls back to
// the key itself when the table has no text for it.

// Fills the first "%PARAM%" with the parameter.
std::wstring LocalizeParam(const std::string& key, const std::string& parameter);
// Fills "%PARAM%" placeholders front to back; an empty parameter stops the filling.
std::wstring LocalizeParams(const std::string& key, const std::vector<std::string>& parameters);
// Fills "%PARAM1%", "%PARAM2%" … wherever they stand; parameters are themselves looked up as
// keys. An empty parameter stops the filling.
std::wstring LocalizeNumberedParams(const std::string& key,
                                    const std::vector<std::string>& parameters);
