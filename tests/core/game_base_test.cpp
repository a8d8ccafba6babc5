#include "core/game_base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An editor object that answers its own kind and remembers what it was asked to do.
class NotedObject : public editor::GameBase {
 public:
  bool Save(const std::string& path) override {
    saved = path;
    return true;
  }
  std::string GetTypeName() const override { return "noted"; }
  std::string saved;
};

TEST(GameBaseTest, ABareBaseDoesNothingAndSaysSo) {
  editor::GameBase base;
  EXPECT_FALSE(base.Save("x.lua"));
  EXPECT_FALSE(base.Load("x.lua"));
  EXPECT_FALSE(base.Clear());
  EXPECT_EQ(base.GetTypeName(), "gamebase");
}

TEST(GameBaseTest, DerivedObjectsAnswerThroughTheBase) {
  NotedObject object;
  editor::GameBase& base = object;
  EXPECT_TRUE(base.Save("layouts/a.lua"));
  EXPECT_EQ(object.saved, "layouts/a.lua");
  EXPECT_EQ(base.GetTypeName(), "noted");
  // What the derived object leaves alone keeps the base's answer.
  EXPECT_FALSE(base.Load("layouts/a.lua"));
}

}  // namespace
