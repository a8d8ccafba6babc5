#include "app/shell/auto_reload.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/resman.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace {

std::vector<int>& Calls() {
  static std::vector<int> calls;
  return calls;
}
void Note(int value) { Calls().push_back(value); }

// A registered font that counts its rebuilds.
class CountingFont : public Font {
 public:
  explicit CountingFont(int* rebuilds) : Font("counting"), rebuilds_(rebuilds) {}
  void BindTexture(bool) override {}
  bool Rebuild() override {
    ++*rebuilds_;
    return true;
  }

 private:
  int* rebuilds_;
};

// A registry of its own on a keyboard of its own, switched on; the modifier state is the test's.
class AutoReloadTest : public ::testing::Test {
 protected:
  AutoReloadTest() {
    FontManager::Instance().Insert("counting", std::make_unique<CountingFont>(&rebuilds_));
    reload_.SetEnabled(true);
    Calls().clear();
  }
  ~AutoReloadTest() override {
    SDL_SetModState(KMOD_NONE);
    FontManager::Instance().RemoveFont("counting");
  }

  // A press and release of the key with the modifiers held.
  void Press(int key, uint16_t modifiers) {
    SDL_SetModState(static_cast<SDL_Keymod>(modifiers));
    keyboard_.KeyDown(key);
    keyboard_.KeyUp(key);
  }

  input::KeyboardManager keyboard_;
  AutoReload reload_{keyboard_};
  int rebuilds_ = 0;
};

TEST_F(AutoReloadTest, CtrlAltFRebuildsTheFontsAndNothingElseDoes) {
  Press('F', KMOD_LALT);
  Press('F', KMOD_LCTRL);
  Press('G', KMOD_LCTRL | KMOD_LALT);
  EXPECT_EQ(rebuilds_, 0);
  Press('F', KMOD_RCTRL | KMOD_LALT);
  EXPECT_EQ(rebuilds_, 1);
  reload_.SetEnabled(false);
  Press('F', KMOD_LCTRL | KMOD_LALT);
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_FALSE(AutoReload::Instance().IsEnabled());
}

TEST_F(AutoReloadTest, AKeyKeepsItsFirstCallbackAndNewKeysGetTheirUserValue) {
  reload_.Register('F', &Note, 5);
  reload_.Register('G', &Note, 7);
  reload_.Register('G', &Note, 8);
  Press('F', KMOD_LCTRL | KMOD_LALT);
  Press('G', KMOD_LCTRL | KMOD_LALT);
  EXPECT_EQ(rebuilds_, 1);
  EXPECT_EQ(Calls(), (std::vector<int>{7}));
}

TEST_F(AutoReloadTest, CtrlAltIUnloadsTheReleasableResourcesUsedOrNot) {
  {
    RecordingGraphics graphics;
    FakeSurface* surface = graphics.AddManagedImage("reload_test.png");
    res::ResMan::Instance().Acquire("reload_test.png");
    Press('I', KMOD_LCTRL | KMOD_LALT);
    EXPECT_EQ(surface->unloads, 1);
  }
  res::ResMan::Instance().Reset();
}

}  // namespace
