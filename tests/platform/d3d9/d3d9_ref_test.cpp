#include "platform/d3d9/d3d9_ref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

// A COM-style object that counts its references and notes its own end.
class Counted {
 public:
  explicit Counted(bool* gone) : gone_(gone) {}
  uint32_t AddRef() { return ++references; }
  uint32_t Release() {
    const uint32_t left = --references;
    if (left == 0) *gone_ = true;
    return left;
  }
  uint32_t references = 1;

 private:
  bool* gone_;
};

TEST(D3DRefTest, AdoptedReferencesAreGivenBackOnce) {
  bool gone = false;
  Counted object(&gone);
  {
    D3DRef<Counted> held(D3DRef<Counted>::kAdopt, &object);
    EXPECT_EQ(object.references, 1u);
    EXPECT_EQ(held.Get(), &object);
  }
  EXPECT_TRUE(gone);
  EXPECT_EQ(object.references, 0u);
}

TEST(D3DRefTest, RetainCopyAndMoveKeepTheCountExact) {
  bool gone = false;
  Counted object(&gone);
  {
    D3DRef<Counted> first(D3DRef<Counted>::kRetain, &object);
    EXPECT_EQ(object.references, 2u);
    D3DRef<Counted> copy = first;
    EXPECT_EQ(object.references, 3u);
    D3DRef<Counted> moved = std::move(copy);
    EXPECT_EQ(object.references, 3u);
    EXPECT_FALSE(copy);
    copy = moved;  // assignment over an empty handle
    EXPECT_EQ(object.references, 4u);
    moved = moved;  // self-assignment keeps the reference
    EXPECT_EQ(object.references, 4u);
  }
  EXPECT_EQ(object.references, 1u);  // the caller's own reference is left
  EXPECT_FALSE(gone);
  object.Release();
  EXPECT_TRUE(gone);
}

TEST(D3DRefTest, ReceiveGivesBackTheOldReferenceAndDetachHandsItOn) {
  bool firstGone = false;
  bool secondGone = false;
  Counted first(&firstGone);
  Counted second(&secondGone);
  D3DRef<Counted> held(D3DRef<Counted>::kAdopt, &first);
  Counted** slot = held.Receive();
  EXPECT_TRUE(firstGone);
  EXPECT_EQ(*slot, nullptr);
  *slot = &second;  // what a Create call does with its out-parameter
  EXPECT_EQ(held.Get(), &second);
  Counted* handed = held.Detach();
  EXPECT_FALSE(held);
  EXPECT_EQ(handed, &second);
  EXPECT_EQ(second.references, 1u);
  held.Reset();  // empty: nothing to give back
  EXPECT_FALSE(secondGone);
}

}  // namespace
