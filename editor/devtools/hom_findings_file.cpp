/*
 * Turns each finding into one line of a text file; while the file is not open, findings are
 * dropped and not counted.
 */
#include "editor/devtools/hom_findings_file.h"

#include <algorithm>

namespace hom {

FindingsFile::FindingsFile(const std::string& path) : file_(path, std::ios::out | std::ios::trunc) {}

void FindingsFile::AddFinding(const std::string& line) {
  if (!file_.is_open()) return;
  std::string oneLine = line;
  std::replace_if(oneLine.begin(), oneLine.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  file_ << oneLine << '\n';
  file_.flush();
  ++count_;
}

}  // namespace hom
