#include "tests/support/font_fixtures.h"

#include "tests/support/temp_dir.h"
#include "ui/fonts/freetype_font.h"

std::string DejaVuFontBytes(const std::string& fileName) {
  return ReadFileBytes(std::string(kDejaVuFolder) + "/" + fileName);
}

FreetypeFontScope::FreetypeFontScope(const std::vector<std::string>& systemFolders)
    : timer_(clock_) {
  FreetypeFont::SetSystemFontFolders(systemFolders);
  FreetypeFont::SetFrameTimer(&timer_);
}

FreetypeFontScope::~FreetypeFontScope() {
  FreetypeFont::SetFrameTimer(nullptr);
  FreetypeFont::SetSystemFontFolders({});
}

void FreetypeFontScope::NextFrame() {
  clock_.now += 0.05;
  timer_.Update();
}
