/*
 * Plugs plain functions into a character's events and counts what arrives, then checks a character
 * that has a file name but no data behind it. Each event hands its listener back as an untyped
 * pointer, which the functions cast to the shared tally, so the object registered must be a Heard.
 */
#include "cutscene/character.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reaches the action event the animation playing fires.
class ActingCharacter : public cutscene::Character {
 public:
  using Character::FireAction;
};

struct Heard {
  std::vector<std::string> actions;
  int finished = 0;
  int clicked = 0;
};

void OnAction(cutscene::Character*, const std::string* text, void* listener, void*) {
  static_cast<Heard*>(listener)->actions.push_back(*text);
}
void OnFinished(cutscene::Character*, void* listener, void*) { ++static_cast<Heard*>(listener)->finished; }
void OnClicked(cutscene::Character*, void* listener, void*) { ++static_cast<Heard*>(listener)->clicked; }

TEST(CharacterTest, EventsReachTheirListenersByIndex) {
  ActingCharacter character;
  Heard heard;
  character.GetEvent(cutscene::Character::kAnimationFinished).SetListener(&heard, &OnFinished, nullptr);
  character.GetEvent(cutscene::Character::kClicked).SetListener(&heard, &OnClicked, nullptr);
  character.GetActionEvent().SetListenerEx(&heard, &OnAction, nullptr);

  character.OnAnimationFinished();
  character.Click(Vec2(0.5f, 0.5f));
  // The empty text must not reach the listener: of the two calls, only the second is in the list
  // compared below.
  character.FireAction("");
  character.FireAction("SHOW_ITEM[door]");

  EXPECT_EQ(heard.finished, 1);
  EXPECT_EQ(heard.clicked, 1);
  EXPECT_EQ(heard.actions, std::vector<std::string>{"SHOW_ITEM[door]"});
  // Any other index is the animation-finished event.
  EXPECT_EQ(&character.GetEvent(7), &character.GetEvent(cutscene::Character::kAnimationFinished));
}

TEST(CharacterTest, BuiltWithNoDataDrawsAndHitsNothing) {
  cutscene::Character character;
  EXPECT_FALSE(character.Load(""));
  // A non-empty name is enough for Load to succeed and be kept, even without data; the character
  // then has zero size and no point hits it.
  EXPECT_TRUE(character.Load("character/guide.lua"));
  EXPECT_EQ(character.GetFile(), "character/guide.lua");
  EXPECT_FALSE(character.HitTest(Vec2(0.0f, 0.0f)));
  EXPECT_EQ(character.GetSize(), Vec2(0.0f, 0.0f));
}

}  // namespace
