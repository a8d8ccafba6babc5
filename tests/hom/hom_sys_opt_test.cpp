/*
 * Checks that shutting the options down clears hooks held by two singletons, whose readers then
 * fall back to defaults.
 */
#include "hom/hom_sys_opt.h"

#include <gtest/gtest.h>

#include "hom/data/checkpoint_hooks.h"
#include "hom/save/keyword_hooks.h"

namespace {

TEST(HOMSysOptTest, ShutdownEmptiesTheSlotsFilledAtStartUp) {
  hom::HOMSysOpt options;
  // 5 differs from the fallback 1 expected below.
  hom::KeywordHooks::Instance().autosaveLevel = [] { return 5; };
  hom::CheckpointHooks::Instance().testWithoutChapter = [](const std::string&) { return true; };
  options.OnShutdown();
  EXPECT_EQ(hom::KeywordHooks::Instance().AutosaveLevel(), 1);
  EXPECT_FALSE(hom::CheckpointHooks::Instance().TestWithoutChapter("cp"));
}

}  // namespace
