/*
 * Turns a text such as "follow_cursor[x]" into a behaviour object and supplies the built-in
 * behaviour that makes eyes look at the mouse pointer. The factory keeps creators by name; Create
 * splits the text, runs the creator and hands over the parameters, and the eyes then call Init
 * before the first Update.
 */
#include "vfx/effects/vfx_eye_behavior.h"

#include <utility>

#include "core/string_utils.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_eyes.h"

namespace vfx {

namespace {

constexpr const char* kFollowCursorName = "follow_cursor";

std::unique_ptr<VFXEyeBehavior> MakeFollowCursor() { return std::make_unique<VFXEyeFollowCursor>(); }

}  // namespace

VFXEyes* VFXEyeBehavior::Init(VFXEyes* eyes) {
  eyes_ = eyes;
  return eyes;
}

void VFXEyeFollowCursor::Update(float dt) {
  VFXEyes* eyes = GetEyes();
  if (!eyes) return;
  math::Counter& counter = GetCounter();
  counter.Update(dt);
  // The interval restarts only once both tests pass, so one that runs out during a look is not
  // started anew.
  if (counter.remaining >= 0.0f || !eyes->IsIdle()) return;
  counter.remaining = counter.duration;
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  eyes->LookAt(pointer->position, VFXEyes::LookMode::kEased);
}

VFXEyeBehaviorFactory& VFXEyeBehaviorFactory::Instance() {
  static VFXEyeBehaviorFactory factory;
  return factory;
}

VFXEyeBehaviorFactory::VFXEyeBehaviorFactory() { Reset(); }

void VFXEyeBehaviorFactory::Reset() {
  creators_.Clear();
  Register(kFollowCursorName, &MakeFollowCursor);
}

void VFXEyeBehaviorFactory::Register(const std::string& name, Creator creator) {
  if (name.empty()) return;
  // Removal comes before the creator test, so that registering an empty creator takes the name
  // out.
  creators_.Remove(name);
  if (!creator) return;
  auto info = std::make_unique<EyeCreatorInfo>();
  info->creator = std::move(creator);
  creators_.Insert(name, std::move(info));
}

std::unique_ptr<VFXEyeBehavior> VFXEyeBehaviorFactory::Create(const std::string& text) const {
  if (text.empty()) return nullptr;
  const auto [name, params] = SplitBrackets(text, '[', ']');
  const EyeCreatorInfo* info = creators_.Find(name);
  if (!info || !info->creator) return nullptr;
  std::unique_ptr<VFXEyeBehavior> behavior = info->creator();
  if (behavior) behavior->SetParams(params);
  return behavior;
}

}  // namespace vfx
