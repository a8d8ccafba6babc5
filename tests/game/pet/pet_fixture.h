#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/pet/pet.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

// A pet that notes the keywords its actions hand it and answers the keyword test from a list.
class NotingPet : public pet::Pet {
 public:
  explicit NotingPet(const pet::PetInfo* type) : Pet(type) {}

  void AddKeyword(const std::string& keyword) override { added.push_back(keyword); }
  bool HasKeyword(const std::string& keyword) override;

  std::vector<std::string> added;
  std::vector<std::string> keywords;
};

// The pet's world as the tests write it, in a game folder of its own:
// - parts "body" and "head" of category "Fur", "tail" of the empty category;
// - pet types "pella" (class "pella", suffix "_brown.png" for Fur and ".png" for the empty
//   category, stats 2, 3, 4, 5) and "plain" (class "pella", nothing else);
// - animations "default" (two variants), "wave" (its NextAnim a missing group, with a sound),
//   "jump", and "land" (two variants that follow "jump"), each on a biped animation of its own
//   with the three bones, four frames long, written with the biped writer;
// - actions "default", "idle" (plays "land", then "wear_hat"; Happy 0.5, Food −2; menu "Play")
//   and "wear_hat" (kind "wear" of "hat", plays "jump"; menu "play" if the pet is "tired");
// - clothes "hat" and "crown" (head, category "headwear" in two cases), "scarf" (body) and "bow"
//   (tail), both of no category;
// - the images of every part and clothing with its suffixes, a recording renderer and a sound
//   bank noting what plays, NotingPet registered as "pella", the C-style random source seeded.
// Each test may write a table again before its first use. Everything is reset afterwards.
class PetTest : public ::testing::Test {
 protected:
  // Two and a half frames: the first update from the start reaches frame 2, the second runs the
  // four-frame animation round past its start.
  static constexpr float kUpdateStep = 2.5f / 30.0f;

  PetTest();
  ~PetTest() override;

  void Write(const std::string& file, const std::string& text) const { data_.Write(file, text); }
  // A pet of that type made by CreatePet and set to mode 0; fails the test without one.
  std::unique_ptr<NotingPet> MakePet(const std::string& type = "pella");
  // Updates twice by kUpdateStep: the second update is the one in which the animation wraps.
  static void RunToWrap(pet::Pet& pet);
  // The image the biped's part of that name shows; "" without part or image.
  static std::string PartImage(const pet::Pet& pet, const std::string& part);
  const std::vector<std::string>& Sounds() const { return bank_->Played(); }

  RecordingGraphics graphics_;
  DataFolder data_;
  LogCapture log_;

 private:
  FakeAudioSet* bank_ = nullptr;
};
