#pragma once
// A fresh folder under /tmp, the working folder while it lives, removed with all it holds
// afterwards: benchmarks generate their pictures and tables into it, and the relative names
// they load then resolve there.
#include <filesystem>
#include <string>

class BenchFolder {
 public:
  // ready() is false when no folder could be made; the working folder is then left alone.
  explicit BenchFolder(const std::string& prefix);
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  bool ready() const { return !folder_.empty(); }
  // The absolute path of a relative name inside the folder; its parent folders are created.
  std::filesystem::path File(const std::string& relative) const;
  void WriteText(const std::string& relative, const std::string& text) const;
  // A white square picture whose opacity falls from full at the centre to none at the rim.
  void WriteFadingDisc(const std::string& relative, int side) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path saved_;
};
