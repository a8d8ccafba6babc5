#include "hom/story/hom_chapter.h"

#include <utility>

#include "core/log.h"

namespace hom {

namespace {

HOMChapter::Starter& InstalledStarter() {
  static HOMChapter::Starter starter;
  return starter;
}

}  // namespace

void HOMChapter::SetStarter(Starter starter) { InstalledStarter() = std::move(starter); }

bool HOMChapter::StartChapter(const std::string& name, Reached reached, RoomLoad load) {
  if (name.empty() || !InstalledStarter()) {
    LOG_ERROR("Chapter '" << name << "' cannot start: no chapter manager");
    return false;
  }
  return InstalledStarter()(name, reached, load);
}

}  // namespace hom
