/*
 * Registers three small fade kinds with the shared FadeFactory and checks random and named
 * creation. Since the factory is a single instance that outlives a test, the fixture adds its
 * kinds on construction and removes them on destruction.
 */
#include "vfx/fade.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"

namespace {

// Fades that say which kind they are.
class NamedFade : public vfx::Fade {
 public:
  // Keeps the pointer without copying the text, so the text must outlive the fade; the static
  // table in MakeNamed does.
  NamedFade(int columns, int rows, const char* kind) : Fade(columns, rows), kind(kind) {}
  void Render(float, Vec2, Vec2, Vec2, Vec2) override {}
  const char* kind;
};

// Each N yields a separate plain function, which is what Register takes. N indexes kKinds, so it
// must be 0 to 2, and the caller owns the returned fade.
template <int N>
vfx::Fade* MakeNamed(int columns, int rows) {
  static const char* const kKinds[] = {"Alpha", "Zoom", "CurtainUp"};
  return new NamedFade(columns, rows, kKinds[N]);
}

class FadeFactoryTest : public ::testing::Test {
 protected:
  FadeFactoryTest() {
    factory_.Register(&MakeNamed<0>, "Alpha");
    factory_.Register(&MakeNamed<1>, "Zoom");
    factory_.Register(&MakeNamed<2>, "CurtainUp");
  }
  ~FadeFactoryTest() override {
    for (const char* name : {"Alpha", "Zoom", "CurtainUp"}) factory_.Remove(name);
  }

  // The kinds of n random fades after seeding the random source.
  std::vector<std::string> Picks(uint32_t seed, int n) {
    CRandSeed(seed);
    std::vector<std::string> kinds;
    for (int i = 0; i < n; ++i) {
      std::unique_ptr<vfx::Fade> fade = factory_.CreateRandom(8, 6);
      EXPECT_EQ(fade->GetColumns(), 8);
      EXPECT_EQ(fade->GetRows(), 6);
      // The cast is valid only for fades built by MakeNamed.
      kinds.push_back(static_cast<NamedFade*>(fade.get())->kind);
    }
    return kinds;
  }

  vfx::FadeFactory& factory_ = vfx::FadeFactory::Instance();
};

TEST_F(FadeFactoryTest, RandomFadesComeFromEveryKindAndRepeatWithTheSameSeed) {
  const std::vector<std::string> picks = Picks(11, 30);
  EXPECT_EQ(std::set<std::string>(picks.begin(), picks.end()),
            (std::set<std::string>{"Alpha", "Zoom", "CurtainUp"}));
  // Seeding again with 11 must replay all 30 picks in order, not just the same set.
  EXPECT_EQ(Picks(11, 30), picks);

  // The lower-case name finds "Zoom", so lookup ignores case.
  std::unique_ptr<vfx::Fade> named(factory_.Create("zoom", 2, 3));
  EXPECT_STREQ(static_cast<NamedFade*>(named.get())->kind, "Zoom");
}

TEST_F(FadeFactoryTest, WithoutKindsThereIsNoRandomFade) {
  // The fixture's destructor removes these names a second time, so Remove has to accept a name
  // that is already gone.
  for (const char* name : {"Alpha", "Zoom", "CurtainUp"}) factory_.Remove(name);
  EXPECT_EQ(factory_.CreateRandom(8, 6), nullptr);
}

}  // namespace
