/*
 * Builds the small pet world the tests run in and takes it down again. The constructor resets the
 * global state, writes the Lua tables and binary animations into the fixture's data folder, then
 * registers NotingPet and hands a fake sound bank to the audio singleton; the destructor clears
 * these again. MakePet and PartImage give the tests a pet of that world and the image names it
 * shows. Tables, bone names, frame count and image list depend on one another: a new bone needs a
 * part entry and images for the suffixes the tests use.
 */
#include "tests/game/pet/pet_fixture.h"

#include <algorithm>

#include "audio/bass_audio.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/random.h"
#include "core/vfs.h"
#include "game/pet/pet_data.h"
#include "game/run_state.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/run_state.h"

namespace {

constexpr const char* kPetParts = R"(pet_parts = {
  { Name = "body", PostCat = "Fur" },
  { Name = "head", PostCat = "Fur" },
  { Name = "tail", PostCat = "" },
})";

// The body is of category "Fur", so on "pella" it takes PostCatFur and shows "body_brown.png"; the
// tail's empty category takes PostCat and gives "tail.png". "plain" has neither and falls back to
// the suffix set on its biped.
constexpr const char* kPetTypes = R"(pets = {
  { Name = "pella", Class = "pella", PostCatFur = "_brown.png", PostCat = ".png",
    Happy = 2, Food = 3, Loyal = 4, Smart = 5 },
  { Name = "plain", Class = "pella" },
})";

// Entries of one name form a group of variants. "land" follows "jump" through its own PrevAnim,
// although "jump" names no NextAnim.
constexpr const char* kPetAnimations = R"(pet_animation = {
  { Name = "default", Anim = "anim/pet_sit.sbp" },
  { Name = "wave", Anim = "anim/pet_wave.sbp", NextAnim = "missing", PlaySound = "pet_wave" },
  { Name = "default", Anim = "anim/pet_sit2.sbp" },
  { Name = "jump", Anim = "anim/pet_jump.sbp" },
  { Name = "land", Anim = "anim/pet_land.sbp", PrevAnim = "JUMP" },
  { Name = "land", Anim = "anim/pet_land2.sbp", PrevAnim = "jump" },
})";

constexpr const char* kPetActions = R"(pet_actions = {
  { Name = "default", PlayAnimation = "default" },
  { Name = "idle", PlayAnimation = "land", NextAction = "wear_hat", Happy = 0.5, Food = -2, Menu = "Play" },
  { Name = "wear_hat", Type = "WeAr", CustomInfo = "hat", PlayAnimation = "jump", Menu = "play",
    HasKeyword = "tired" },
})";

constexpr const char* kPetClothes = R"(pet_clothing = {
  { Name = "hat", Bone = "head", Sprite = "hat", Category = "headwear" },
  { Name = "crown", Bone = "head", Sprite = "crown", Category = "HEADWEAR" },
  { Name = "scarf", Bone = "body", Sprite = "scarf" },
  { Name = "bow", Bone = "tail", Sprite = "bow", Category = "" },
})";

constexpr const char* kPetBones[] = {"body", "head", "tail"};
// Tied to kUpdateStep, which is 2.5 frames: position 2.5 still lies inside four frames and 5 is
// past them. With 2 frames the first update would already wrap, with 6 the second would not.
constexpr int kPetFrames = 4;

// One animation of the three bones, each holding one visible pose, written as the binary record
// file "anim/<title>.bpp" of the game folder and read from there into the process's set.
void AddPetBipedAnimation(const DataFolder& folder, const std::string& title) {
  bones::BipedAnimation animation;
  bones::CopyName64(animation.name, title);
  for (const char* name : kPetBones) {
    bones::BipedBone bone;
    bones::CopyName64(bone.name, name);
    // PartImage looks parts up by this same hash, flag included.
    bone.hash = HashName(name, true);
    bones::CopyName64(bone.defaultImage, name);
    bone.height = 64.0f;
    bones::BipedFrame pose;
    pose.flags = bones::BipedFrame::kVisible;
    bone.frames.assign(kPetFrames, pose);
    animation.bones.push_back(bone);
  }
  animation.frameCount = kPetFrames;
  animation.duration = kPetFrames * bones::kFrameSeconds;
  animation.boundsMin = Vec2(-100.0f, -100.0f);
  animation.boundsMax = Vec2(100.0f, 100.0f);
  util::MemoryFile file;
  // A failed assertion leaves only this helper, but as a fatal failure during the fixture's
  // construction it keeps the test body from running.
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(bones::BipedAnimationSet::WriteBinary(animation, file));
  const std::string path = "anim/" + title + ".bpp";
  // The length is passed because a binary record may hold zero bytes, which would end a C string.
  folder.Write(path, std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize()));
  vfs::FileData data;
  ASSERT_TRUE(vfs::VFS::Instance().ReadFile(path, data));
  bones::BipedAnimationSet& set = bones::BipedAnimationSet::Instance();
  set.ReadBinary(path, data);
  ASSERT_NE(nullptr, set.Find(title));
}

}  // namespace

bool NotingPet::HasKeyword(const std::string& keyword) {
  return std::any_of(keywords.begin(), keywords.end(),
                     [&keyword](const std::string& held) { return HashName(held, true) == HashName(keyword, true); });
}

PetTest::PetTest() {
  game::ResetGameState();
  vfx::ResetVfxState();
  CRandSeed(1);
  Write(pet::PetPartData::kFile, kPetParts);
  Write(pet::PetData::kFile, kPetTypes);
  Write(pet::PetAnimationData::kFile, kPetAnimations);
  Write(pet::PetActionData::kFile, kPetActions);
  Write(pet::PetClothingData::kFile, kPetClothes);
  for (const char* title : {"pet_sit", "pet_sit2", "pet_wave", "pet_jump", "pet_land", "pet_land2"}) {
    AddPetBipedAnimation(data_, title);
  }
  for (const char* image : {"body_brown.png", "head_brown.png", "tail.png", "body.png", "head.png", "hat.png",
                            "hat_brown.png", "crown_brown.png", "scarf_brown.png", "bow.png",
                            "pets/hat_brown.png", "pets/head_brown.png"}) {
    graphics_.AddImage(image, 32, 64);
  }
  pet::PetFactory::Instance().Register(&pet::PetFactory::Make<NotingPet>, "pella");
  audio::BassAudio& audio = audio::BassAudio::Instance();
  audio.available = true;
  // From the next line on audio.soundBank owns the bank. bank_ is a plain pointer kept for
  // Sounds() and stays valid until the destructor resets soundBank.
  bank_ = new FakeAudioSet(audio, {{"pet_wave", 7}});
  audio.soundBank.reset(bank_);
}

PetTest::~PetTest() {
  audio::BassAudio& audio = audio::BassAudio::Instance();
  audio.soundBank.reset();
  audio.available = false;
  game::ResetGameState();
  vfx::ResetVfxState();
}

std::unique_ptr<NotingPet> PetTest::MakePet(const std::string& type) {
  std::unique_ptr<pet::Pet> made = pet::CreatePet(type);
  auto* noting = dynamic_cast<NotingPet*>(made.get());
  EXPECT_NE(nullptr, noting) << type;
  // Here "made" still owns the object, so a pet of another class is freed on this return;
  // ownership moves over after the check.
  if (!noting) return nullptr;
  made.release();
  std::unique_ptr<NotingPet> pet(noting);
  pet->SetMode(0);
  return pet;
}

void PetTest::RunToWrap(pet::Pet& pet) {
  // The animation must stand at its start. Begun at position 2, the first update would reach 4.5,
  // wrap and fail the check below.
  pet.Update(kUpdateStep);
  EXPECT_FALSE(pet.IsAnimationFinished());
  pet.Update(kUpdateStep);
}

std::string PetTest::PartImage(const pet::Pet& pet, const std::string& part) {
  const BipedPart* found = pet.GetBiped().FindPart(HashName(part, true));
  return found && found->HasPicture() ? found->sprite.GetFileName() : std::string();
}
