/*
 * Converts between UTF-8 and wide text, and trims, formats, checks and splits strings. No state is
 * kept between calls. The conversions put a replacement character in place of bad input instead of
 * failing, so callers get no error to test. Tokenize does the splitting for ParseNumberRanges, and
 * the printf-style helpers all end in FormatStringV, which measures the result before writing it.
 */
#include "core/string_utils.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
const char* const kBlanks = " \t";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one sequence at text[i]; returns its length, or 0 when it is malformed.
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& out) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length;
  // The smallest code point that needs this length. The bytes C0 80 would decode to 0, which is
  // below 0x80, so the overlong form is refused.
  char32_t minimum;
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, out = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, out = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, out = lead & 0x07;
  } else {
    return 0;
  }
  // Callers keep i below the size, so the subtraction cannot wrap; a sequence cut off by the end
  // of the text counts as malformed.
  if (text.size() - i < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char byte = static_cast<unsigned char>(text[i + k]);
    if (!IsContinuation(byte)) return 0;
    // Six payload bits come in per byte: for E2 82 AC the value goes from 2 to 0x82 and then to
    // 0x20AC.
    out = (out << 6) | (byte & 0x3F);
  }
  const bool surrogate = out >= 0xD800 && out <= 0xDFFF;
  if (out < minimum || out > 0x10FFFF || surrogate) return 0;
  return length;
}

void AppendUtf8(std::string& out, char32_t c) {
  // The replacement is made before the length is chosen, so a bad value is written as the three
  // bytes of U+FFFD.
  if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
  if (c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t EndOfToken(const std::string& text, const std::string& delimiters, size_t from) {
  const size_t end = text.find_first_of(delimiters, from);
  return end == std::string::npos ? text.size() : end;
}

}  // namespace

int ReadInt(const std::string& text) {
  // strtol stops at the ends of long by itself; the two tests below matter where long is wider
  // than int, as the cast would otherwise drop the high bits.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t c;
    const size_t length = DecodeUtf8(text, i, c);
    if (length == 0) {
      result += kReplacement;
      // Stepping a single byte lets decoding resume at the next possible lead byte: E2 82 41 gives
      // two replacements and then 'A'.
      ++i;
    } else {
      result += static_cast<wchar_t>(c);
      i += length;
    }
  }
  return result;
}

std::string WideToUtf8(const std::wstring& text) {
  std::string result;
  result.reserve(text.size());
  for (wchar_t c : text) AppendUtf8(result, static_cast<char32_t>(c));
  return result;
}

std::string TrimLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string& text) {
  const size_t last = text.find_last_not_of(kBlanks);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string ToLower(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string IntToString(int value, bool grouped) {
  return grouped ? FormatGroupedInt(value, ',', 3) : std::to_string(value);
}

std::string FormatGroupedInt(int value, char separator, int groupSize) {
  // The magnitude in 64 bits so that the most negative value has one too.
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value))
                : static_cast<unsigned long long>(value);
  std::string reversed;
  int count = 0;
  // The body runs at least once so that 0 gives "0". Digits come out lowest first and are reversed
  // at the end.
  do {
    reversed += static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++count;
    // The test for remaining digits prevents a leading separator: with groups of three, 123 stays
    // "123", while 1234567 is built as "765,432,1" and returned as "1,234,567".
    if (separator != 0 && groupSize > 0 && count >= groupSize && magnitude != 0) {
      reversed += separator;
      count = 0;
    }
  } while (magnitude != 0);
  if (value < 0) reversed += '-';
  return std::string(reversed.rbegin(), reversed.rend());
}

// Checks the characters and not the value, so a number too large for an int passes. Commas need
// not fall on thousands: "1,,2" passes when they are allowed.
bool IsNumber(const std::string& text, bool trim, bool allowComma) {
  const std::string checked = trim ? Trim(text) : text;
  int digits = 0;
  int points = 0;
  for (size_t i = 0; i < checked.size(); ++i) {
    const char c = checked[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '-') {
      if (i != 0) return false;
    } else if (c == ',') {
      if (!allowComma || i == 0) return false;
    } else if (c == '.') {
      if (++points > 1) return false;
    } else {
      return false;
    }
  }
  // Rejects the empty text, "-" and ".", which get through the loop without a digit.
  return digits > 0;
}

std::string FormatTime(int seconds) {
  // 3725 seconds gives 1, 62 % 60 = 2 and 5, shown as "1:02:05".
  return FormatString("%d:%.2d:%.2d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

std::string FormatStringV(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the real
  // formatting.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string result;
  // A negative length means a formatting error; it gives the same empty string as an empty result.
  if (length > 0) {
    // One byte extra for the terminator that vsnprintf writes; the second resize takes it off
    // again.
    result.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(&result[0], result.size(), format, args);
    result.resize(static_cast<size_t>(length));
  }
  return result;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = FormatStringV(format, args);
  va_end(args);
  return result;
}

std::vector<std::string> Tokenize(const std::string& text, const std::string& delimiters,
                                  bool trim, const std::string& pairs) {
  std::vector<std::string> tokens;
  size_t start = text.find_first_not_of(delimiters);
  while (start != std::string::npos) {
    const size_t delimiter = text.find_first_of(delimiters, start);
    size_t end = delimiter == std::string::npos ? text.size() : delimiter;
    if (!pairs.empty() && delimiter != std::string::npos) {
      for (size_t p = 0; p + 1 < pairs.size(); p += 2) {
        // A section counts only when it opens before the token's delimiter. In "a[1,2],b" split at
        // "," with pairs "[]", the delimiter at 3 lies inside the section closing at 5, so the end
        // moves to the comma at 6 and the tokens are "a[1,2]" and "b".
        const size_t open = text.find(pairs[p], start);
        if (open == std::string::npos || open >= end || open + 1 >= text.size()) continue;
        // An unclosed section protects nothing: the token ends at its delimiter.
        const size_t close = text.find(pairs[p + 1], open + 1);
        if (close != std::string::npos && close > end) end = EndOfToken(text, delimiters, close);
        // The first pair, in the order of pairs, that opens inside the token settles its end;
        // later pairs are not tried.
        break;
      }
    }
    std::string token = text.substr(start, end - start);
    if (trim) token = TrimRight(TrimLeft(token));
    // Tested after trimming, so a token of blanks alone is dropped too.
    if (!token.empty()) tokens.push_back(token);
    start = end < text.size() ? text.find_first_not_of(delimiters, end) : std::string::npos;
  }
  return tokens;
}

std::pair<std::string, std::string> SplitBrackets(const std::string& text, char open,
                                                  char close) {
  const size_t a = text.find(open);
  const size_t b = text.rfind(close);
  // Text after the last close character is lost: "a[b]c" gives {"a", "b"}. "Name[]" gives {"Name",
  // ""}, so callers cannot tell it from a plain "Name".
  if (a != std::string::npos && a >= 1 && b != std::string::npos && b > a) {
    return {text.substr(0, a), text.substr(a + 1, b - a - 1)};
  }
  return {text, std::string()};
}

std::vector<std::pair<int, int>> ParseNumberRanges(const std::string& text) {
  std::vector<std::pair<int, int>> ranges;
  for (const std::string& token : Tokenize(text, ",;|/ ", true)) {
    const size_t dash = token.find('-');
    // A dash in front is a minus sign, so "-5" becomes the single value (-5, -5).
    if (dash == std::string::npos || dash == 0) {
      const int n = ReadInt(token);
      ranges.emplace_back(n, n);
      continue;
    }
    // Tokens with a second dash, such as "1-2-3", and those with nothing after the dash, such as
    // "4-", are skipped and add no range.
    if (token.find('-', dash + 1) != std::string::npos) continue;
    const std::string high = token.substr(dash + 1);
    if (high.empty()) continue;
    const int a = ReadInt(token.substr(0, dash));
    const int b = ReadInt(high);
    ranges.emplace_back(a < b ? a : b, a < b ? b : a);
  }
  return ranges;
}

std::string MakeDataPath(const std::string& name, const std::string& folder,
                         const std::string& extension) {
  if (name.empty()) return std::string();
  std::string path = name;
  if (name.find('/') == std::string::npos) {
    // "icon" with folder "ui" and extension "png" gives "ui/icon.png". A folder containing any
    // slash is joined as it stands, so it has to bring its own trailing one, as in "data/ui/".
    path = folder.find('/') != std::string::npos ? folder + name : folder + "/" + name;
  }
  // A dot anywhere in the name counts as an extension, even one in a directory part.
  if (name.find('.') == std::string::npos) {
    path += extension.find('.') != std::string::npos ? extension : "." + extension;
  }
  return path;
}

bool IsTerminated(char* buffer, uint32_t length, bool clear) {
  for (uint32_t i = 0; i < length; ++i) {
    if (buffer[i] == 0) return true;
  }
  // Clearing writes the first byte alone; the others keep their old contents. A zero length
  // touches nothing and returns false.
  if (clear && length > 0) buffer[0] = 0;
  return false;
}
