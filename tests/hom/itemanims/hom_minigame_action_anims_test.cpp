// The kinds that show and hide items through item action strings: the strings they compose from
// their parameter text, their answers, and a hide that "fade_correct" declines to carry out.
#include "hom/itemanims/hom_minigame_action_anims.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/hom/itemanims/item_action_anim_fixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(ItemActionAnimTest, ShowAndHideRunTheKindsActionStringsWithTheParameterText) {
  const struct {
    const char* name;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {"fade", "SHOW_ITEM[1.0|1]", "HIDE_ITEM[1.0|1]"},
      {"fade[0.5]", "SHOW_ITEM[0.5|1]", "HIDE_ITEM[0.5|1]"},
      {"scale", "GROW_ITEM", "SHRINK_ITEM"},
      {"scale[0.3]", "GROW_ITEM[0.3]", "SHRINK_ITEM[0.3]"},
      {"fade_correct", "SHOW_ITEM[1.0|1]", "HIDE_ITEM[1.0|1]"},
      {"fade_correct[2]", "SHOW_ITEM[2|1]", "HIDE_ITEM[2|1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make(c.name);
    ASSERT_NE(anim, nullptr);
    const std::string shown = std::string(c.shown) + " on lamp";
    const std::string hidden = std::string(c.hidden) + " on bell";
    EXPECT_TRUE(anim->ShowItem(lamp_, 0, 0));
    EXPECT_EQ(TakeRunActions(), Lines{shown});
    const Vec2 place(0.5f, 0.5f);
    EXPECT_TRUE(anim->ShowItemAt(lamp_, &place));
    EXPECT_EQ(TakeRunActions(), Lines{shown});
    // At a place, every kind hides as its plain hide of a departing item does.
    EXPECT_TRUE(anim->HideItemAt(bell_, &place));
    EXPECT_EQ(TakeRunActions(), Lines{hidden});
    EXPECT_FALSE(anim->IsBusy());
    EXPECT_FALSE(anim->IsItemBusy(lamp_, true));
    EXPECT_FALSE(anim->IsItemBusy(bell_, false));
  }
}

TEST_F(ItemActionAnimTest, APlainHideRunsTheHideStringExceptWhenFadeCorrectIsToldToKeepTheItem) {
  const struct {
    const char* name;
    int value;
    const char* hidden;  // null: nothing runs
  } cases[] = {
      {"fade", 0, "HIDE_ITEM[1.0|1]"},      {"scale", 0, "SHRINK_ITEM"},
      {"fade_correct", 1, "HIDE_ITEM"},     {"fade_correct[0.5]", 1, "HIDE_ITEM[0.5]"},
      {"fade_correct", 0, nullptr},         {"fade_correct[0.5]", 0, nullptr},
      {"fade_correct", 7, "HIDE_ITEM"},
      // The value travels as a byte, so 256 keeps the item as 0 does.
      {"fade_correct", 256, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make(c.name);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->HideItem(bell_, c.value, 0));
    EXPECT_EQ(TakeRunActions(), c.hidden ? Lines{std::string(c.hidden) + " on bell"} : Lines{});
    EXPECT_TRUE(bell_->IsVisible());
  }
}

TEST_F(ItemActionAnimTest, ANullItemRunsNothingYetEveryRequestAnswersTrue) {
  const Vec2 place(0.2f, 0.2f);
  for (const char* name : {"fade", "scale", "fade_correct"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = Make(name);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->ShowItem(nullptr, 0, 0));
    EXPECT_TRUE(anim->ShowItemAt(nullptr, &place));
    EXPECT_TRUE(anim->HideItem(nullptr, 1, 0));
    EXPECT_TRUE(anim->HideItemAt(nullptr, nullptr));
    EXPECT_TRUE(TakeRunActions().empty());
  }
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
