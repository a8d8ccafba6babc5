#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Text helpers shared by the whole program. Text is UTF-8 in std::string; wide text is a
// std::wstring of Unicode code points.

// Invalid UTF-8 sequences become U+FFFD, one per offending byte.
std::wstring Utf8ToWide(const std::string& text);
// Surrogates and values beyond U+10FFFF become U+FFFD.
std::string WideToUtf8(const std::wstring& text);

// Blanks are the space and the tab character only.
std::string Trim(const std::string& text);
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
// Only 'A' to 'Z' change.
std::string ToLower(const std::string& text);

// A decimal integer read as atoi reads it ("12abc" is 12, "x" is 0), but holding the int range's
// nearest end beyond it instead of overflowing.
int ReadInt(const std::string& text);
std::string IntToString(int value, bool grouped = false);
// A decimal integer read the way atoi does, saturating at the int range instead of overflowing.
int ReadInt(const std::string& text);
std::string FormatGroupedInt(int value, char separator, int groupSize);
// Digits with an optional leading '-', at most one '.', and ',' (not first) when allowed;
// at least one digit.
bool IsNumber(const std::string& text, bool trim, bool allowComma);
// "h:mm:ss"; hours are not limited to 24.
std::string FormatTime(int seconds);
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// Splits at any of the delimiter characters and drops empty tokens. pairs holds open/close
// characters two at a time ("[]()"); the first bracketed section of a token keeps the
// delimiters inside it.
std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters,
                                  bool trim, const std::string& pairs = "");
// "Name[inner]" → {"Name", "inner"}, the inner text running to the last close character; an
// open character at the start does not count, and without a pair the name is the whole text.
std::pair<std::string, std::string> SplitBrackets(const std::string& text, char open, char close);
// "1,3-5, 9-7" → (1,1), (3,5), (7,9).
std::vector<std::pair<int, int>> ParseNumberRanges(const std::string& text);
// Puts the folder in front of a name without '/' and the extension after a name without '.'.
std::string MakeDataPath(const std::string& name, const std::string& folder,
                         const std::string& extension);
// True when one of the first length bytes is zero; otherwise optionally empties the buffer.
bool IsTerminated(char* buffer, uint32_t length, bool clear);
