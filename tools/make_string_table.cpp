// Builds a ".bin" string table from a UTF-8 text file of "KEY=text" lines.
// Blank lines and lines starting with '#' are skipped; "\n" in a text stands for a line break.
#include <fstream>
#include <iostream>

#include "core/string_utils.h"
#include "core/strman.h"

namespace {

std::string Unescape(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_string_table <input.txt> <output.bin>\n";
    return 2;
  }
  std::ifstream input(argv[1]);
  if (!input) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::pair<std::string, std::wstring>> entries;
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      std::cerr << argv[1] << ":" << number << ": expected KEY=text\n";
      return 1;
    }
    entries.emplace_back(Trim(line.substr(0, equals)), Utf8ToWide(Unescape(line.substr(equals + 1))));
  }
  return lang::WriteStringTable(argv[2], entries) ? 0 : 1;
}
