#pragma once

#include <string>
#include <vector>

// The sprite panel's file ("framework/editor_panel.ui") with the widgets the panel looks for.
constexpr const char* kMinigameSpritePanelFile =
    "local children = { { Name = 'ArrowUp' }, { Name = 'ArrowDown' }, { Name = 'Exit' } }\n"
    "for i = 1, 36 do\n"
    "  children[#children + 1] = { Name = 'Entry' .. i, Pos = { 0.0, 0.02 * i }, Size = { 0.04, 0.02 } }\n"
    "  children[#children + 1] = { Name = 'Text' .. i, Pos = { 0.1, 0.02 * i }, Size = { 0.1, 0.02 } }\n"
    "end\n"
    "Panel = { Name = 'editor_panel', Pos = { 0.7, 0.0 }, Size = { 0.3, 1.0 }, Children = children }\n";

// The lines of a help text without their tab padding.
inline std::vector<std::string> HelpLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line.erase(line.find_last_not_of('\t') + 1);
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}
