#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/hash_name.h"
#include "vfx/bones/biped_anim.h"

// Builders of biped animations for tests: bones with their frames, added to the process-wide set.

inline bones::BipedFrame Pose(float x, float y, float rotation, bool visible = true) {
  bones::BipedFrame frame;
  frame.x = x;
  frame.y = y;
  frame.rotation = rotation;
  frame.flags = visible ? bones::BipedFrame::kVisible : 0;
  return frame;
}

struct BoneRecord {
  std::string name;
  std::string image;
  int16_t sortLeft = 0;
  int16_t sortRight = 0;
  std::vector<bones::BipedFrame> frames;
  float height = 0.0f;
};

// n frames of one pose.
inline std::vector<bones::BipedFrame> Hold(int n, bones::BipedFrame pose) {
  return std::vector<bones::BipedFrame>(n, pose);
}

// Adds an animation to the process-wide set; its frame count is the longest track's and its
// pixel bounds are (−200, −200) to (200, 200).
inline const bones::BipedAnimation* AddBipedAnimation(const std::string& name,
                                                      const std::vector<BoneRecord>& records) {
  auto animation = std::make_unique<bones::BipedAnimation>();
  bones::CopyName64(animation->name, name);
  for (const BoneRecord& record : records) {
    bones::BipedBone bone;
    bones::CopyName64(bone.name, record.name);
    bone.hash = HashName(record.name, true);
    bones::CopyName64(bone.defaultImage, record.image);
    bone.sortLeft = record.sortLeft;
    bone.sortRight = record.sortRight;
    bone.height = record.height;
    bone.frames = record.frames;
    animation->frameCount = std::max(animation->frameCount, bone.GetFrameCount());
    animation->bones.push_back(bone);
  }
  animation->duration = static_cast<float>(animation->frameCount) * bones::kFrameSeconds;
  animation->boundsMin = Vec2(-200.0f, -200.0f);
  animation->boundsMax = Vec2(200.0f, 200.0f);
  const bones::BipedAnimation* added = animation.get();
  EXPECT_TRUE(bones::BipedAnimationSet::Instance().Add(name, std::move(animation)));
  return added;
}
