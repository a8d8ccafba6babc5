// Builds a ".bin" string table from a UTF-8 text file of "KEY=text" lines.
// Blank lines and lines starting with '#' are skipped; "\n" in a text stands for a line break.
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/strman.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_string_table <input.txt> <output.bin>\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream source;
  source << input.rdbuf();
  std::vector<std::pair<std::string, std::wstring>> entries;
  std::string error;
  if (!lang::ParseStringTableText(source.str(), &entries, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  return lang::WriteStringTable(argv[2], entries) ? 0 : 1;
}
