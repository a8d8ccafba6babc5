#pragma once

#include <fstream>
#include <string>

namespace hom {

// Where the data tests' findings go besides the log: each check hands over every finding, one
// line of text, as it reports it.
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void AddFinding(const std::string& line) = 0;
};

// The findings as a text file, one line each, in the order reported: made anew when opened, each
// line on disk once written, so that a run that dies later still leaves what it found.
class FindingsFile : public FindingSink {
 public:
  explicit FindingsFile(const std::string& path);

  bool IsOpen() const { return file_.is_open(); }
  // A line break inside a finding would read as two findings: it is written as a blank.
  void AddFinding(const std::string& line) override;
  // The lines written.
  int GetCount() const { return count_; }

 private:
  std::ofstream file_;
  int count_ = 0;
};

}  // namespace hom
