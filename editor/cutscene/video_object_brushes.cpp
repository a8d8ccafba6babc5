/*
 * Implements the brushes that create video objects and edit them with the pointer, the keyboard
 * and selection panels. The creation brush lists the object kinds; a choice arrives in
 * SetSelection, which builds the object, hands it to the video and queues the keyframe brush on
 * it. The keyframe brush changes the object's live fields, and F records them as a keyframe at the
 * current frame. The shared base draws the object and makes it the video's selection, which is how
 * the editor's panel comes to show the same object.
 */
#include "editor/cutscene/video_object_brushes.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/directory_list.h"
#include "core/vfs.h"
#include "cutscene/video/object_timeline.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "cutscene/video/video_vis.h"
#include "editor/cutscene/video_editor.h"
#include "editor/cutscene/video_editor_panel.h"
#include "editor/editor_panel.h"
#include "ui/input/keyboard_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "vfx/bones/biped_anim.h"
#include "vfx/bones/vertex_anim.h"

namespace cutscene {

namespace {

constexpr const char* kVisSprite = "sprite";
constexpr const char* kVisBiped = "biped";
constexpr const char* kVisAlphaBiped = "alpha_biped";
constexpr const char* kVisP2D = "p2d";
constexpr const char* kVisVAnim = "vanim";
constexpr const char* kVisSoftbody = "softbody";
constexpr const char* kP2DPattern = "effects/*.p2d";
constexpr const char* kSoftbodyPattern = "effects/*.sbd";
constexpr const char* kSoundExtensions = "*.ogg, *.wav, *.mp3";
constexpr const char* kSoundDialogTitle = "Sound File";
// A shorter dialog answer is no path.
constexpr size_t kShortestSoundPath = 4;
constexpr int kKeyframeBrushKeyA = 'A';
constexpr int kKeyframeBrushKeyC = 'C';
constexpr int kKeyframeBrushKeyF = 'F';
constexpr int kKeyframeBrushKeyI = 'I';
constexpr int kKeyframeBrushKeyL = 'L';
constexpr int kKeyframeBrushKeyM = 'M';
constexpr int kKeyframeBrushKeyQ = 'Q';

// Visual kinds are compared without regard to case, so "Sprite" matches "sprite".
bool SameKind(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool TextFieldHasFocus() { return ui::UIManager::Instance().GetFocusedTextWidget() != nullptr; }

std::vector<std::string> SpriteSetNames() {
  std::vector<std::string> names;
  const ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  for (int i = 0; i < static_cast<int>(sprites.Count()); ++i) {
    if (const ui::SpriteInstance* sprite = sprites.GetByIndex(i)) names.push_back(sprite->GetName());
  }
  return names;
}

std::string FirstLoadedSpriteSet() {
  const ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  for (int i = 0; i < static_cast<int>(sprites.Count()); ++i) {
    const ui::SpriteInstance* sprite = sprites.GetByIndex(i);
    // Unlike SpriteSetNames, this takes only a sprite whose image is present, so the default can
    // be shown at once.
    if (sprite && sprite->GetImage()) return sprite->GetName();
  }
  return "";
}

std::vector<std::string> BipedNames() {
  std::vector<std::string> names;
  for (const auto& slot : bones::BipedAnimationSet::Instance()) {
    names.push_back(slot.second->name);
  }
  return names;
}

std::vector<std::string> VAnimNames() {
  std::vector<std::string> names;
  for (const auto& slot : bones::VAnimSet::Instance()) {
    names.push_back(slot.second->name.GetName());
  }
  return names;
}

std::string FirstOf(const std::vector<std::string>& names) { return names.empty() ? std::string() : names.front(); }

// The first path the scan yields, or an empty string when no file matches the pattern.
std::string FirstFile(const char* pattern) {
  util::DirectoryList list;
  list.Scan(pattern);
  return list.GetCount() > 0 ? list.GetPath(0) : std::string();
}

// The defaults of the process, by visual kind; an empty one is looked up again when needed.
struct DefaultImages {
  std::string sprite;
  std::string biped;
  std::string p2d;
  std::string vanim;
  std::string softbody;
};

DefaultImages& TheDefaultImages() {
  static DefaultImages images;
  return images;
}

// Only a found name is kept. An empty answer leaves the slot empty, so a lookup made before
// anything was loaded is repeated on the next call.
const std::string& LookUpOnce(std::string& slot, std::string (*lookUp)()) {
  if (slot.empty()) slot = lookUp();
  return slot;
}

}  // namespace

// ---- the object brush ------------------------------------------------------------------------

VideoObjectBrush::VideoObjectBrush(VideoEditor* editor, VideoObject* object)
    : EditorBrush(editor), videoEditor_(editor), object_(object) {}

void VideoObjectBrush::Render(const Vec2& origin, float scale) {
  if (!object_) return;
  object_->RenderDebug(origin, scale);
  // Set on each draw, so while the brush holds an object any other selection is overwritten. A
  // brush without an object leaves the selection alone.
  object_->GetVideo().selectedObject = object_;
}

// Where objects overlap, the first in list order wins. Unlike the editor's PickObject, this does
// not ask whether the object's timeline row is enabled.
VideoObject* VideoObjectBrush::ObjectUnderPointer() const {
  Video* video = videoEditor_ ? videoEditor_->GetVideo() : nullptr;
  if (!video) return nullptr;
  const Vec2 pointer = GetMousePosition();
  for (VideoObject* object : video->GetObjects()) {
    if (object->Contains(pointer)) return object;
  }
  return nullptr;
}

void VideoObjectBrush::OnRelease() {
  // A release over empty space keeps the object the brush already has.
  if (VideoObject* object = ObjectUnderPointer()) object_ = object;
}

void VideoObjectBrush::RefreshPanel() const {
  if (videoEditor_ && videoEditor_->GetVideoPanel()) videoEditor_->GetVideoPanel()->Refresh();
}

// ---- the creation brush ----------------------------------------------------------------------

VidCreateObjectBrush::VidCreateObjectBrush(VideoEditor* editor) : VideoObjectBrush(editor, nullptr) {
  // The brush starts without an object and waits for a choice in the panel, which comes back
  // through SetSelection. The editor must not be null here.
  std::vector<std::string> kinds;
  VideoObjectFactory::Instance().ListKinds(kinds);
  if (editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, kPanelTitle)) panel->SetList(kinds);
}

void VidCreateObjectBrush::Render(const Vec2& origin, float scale) {
  // Moved before the base draws, so the object appears at the pointer's present position and not
  // at the last one.
  if (VideoObject* object = GetObject()) object->position = GetMousePosition();
  VideoObjectBrush::Render(origin, scale);
}

void VidCreateObjectBrush::OnRelease() {
  // Until a kind has been chosen a release does nothing and the brush stays open.
  if (!GetObject()) return;
  VideoObjectBrush::OnRelease();
  SetFinished();
}

std::string VidCreateObjectBrush::DefaultImage(const std::string& visualKind) {
  DefaultImages& images = TheDefaultImages();
  if (SameKind(visualKind, kVisSprite)) return LookUpOnce(images.sprite, &FirstLoadedSpriteSet);
  // Both biped kinds draw on the same animation set and therefore share one remembered default.
  if (SameKind(visualKind, kVisBiped) || SameKind(visualKind, kVisAlphaBiped)) {
    return LookUpOnce(images.biped, [] { return FirstOf(BipedNames()); });
  }
  if (SameKind(visualKind, kVisP2D)) return LookUpOnce(images.p2d, [] { return FirstFile(kP2DPattern); });
  if (SameKind(visualKind, kVisVAnim)) return LookUpOnce(images.vanim, [] { return FirstOf(VAnimNames()); });
  if (SameKind(visualKind, kVisSoftbody)) return LookUpOnce(images.softbody, [] { return FirstFile(kSoftbodyPattern); });
  return "";
}

void VidCreateObjectBrush::ForgetDefaultImages() { TheDefaultImages() = DefaultImages(); }

// Builds an object of the chosen kind at the pointer and adds it to the video. An unknown kind,
// for which nothing is made, leaves the video and the brush unchanged.
void VidCreateObjectBrush::SetSelection(const std::string& kind) {
  VideoEditor* editor = GetVideoEditor();
  Video* video = editor ? editor->GetVideo() : nullptr;
  if (!video) return;
  std::unique_ptr<VideoObject> made = CreateVideoObject(kind, *video);
  if (!made) return;
  made->position = GetMousePosition();
  // An object made without a visual is given a sprite. The visual is fetched again below because
  // it may still be null, in which case the image is left out and the name starts with ITEM.
  if (!made->GetVisual()) made->SetVisual(kVisSprite);
  char name[64];
  if (VideoVis* visual = made->GetVisual()) {
    made->SetImage(DefaultImage(visual->GetKind()));
  }
  // The id has to exist before the name is formed from it: a sprite with id 7 is called
  // sprite_007.
  made->AssignFreeId();
  if (VideoVis* visual = made->GetVisual()) {
    std::snprintf(name, sizeof(name), "%s_%03i", visual->GetKind().c_str(), made->id);
  } else {
    std::snprintf(name, sizeof(name), "ITEM_%03i", made->id);
  }
  made->name = name;
  // Taken before the object is added: with three objects in the video the new one gets index 3.
  made->index = static_cast<int>(video->GetObjects().size());
  // The plain pointer is kept because the move below empties made; from then on the object belongs
  // to the video.
  VideoObject* object = made.get();
  video->AddObject(std::move(made));
  SetObject(object);
  object->visible = true;
  // Comes last because it ends this brush; the object must be complete when the keyframe brush
  // opens on it.
  editor->QueueBrush(VideoEditor::QueuedBrush::kKeyframe, object);
}

// ---- the keyframe brush ----------------------------------------------------------------------

VideoKeyframeBrush::VideoKeyframeBrush(VideoEditor* editor, VideoObject* object) : VideoObjectBrush(editor, object) {
  SetHelpText(object && object->GetVisual() ? kHelpWithVisual : kHelpWithoutVisual);
  // With a text field in focus, OnKeyDown would refuse the brush's keys.
  ui::UIManager::Instance().SetTextFocus(nullptr);
}

// Gives an object that has no keyframe yet one at the current frame, so that a newly placed object
// keeps its state even if F was never pressed. The object must still exist when the brush is
// dropped, so the brush has to go before the video's objects do.
VideoKeyframeBrush::~VideoKeyframeBrush() {
  VideoObject* object = GetObject();
  if (object && object->GetTimeline().GetKeyframes().empty()) {
    object->RecordKeyframe(object->GetVideo().GetCurrentFrame());
  }
}

void VideoKeyframeBrush::Render(const Vec2& origin, float scale) {
  VideoObjectBrush::Render(origin, scale);
  const bool aDown = input::KeyboardManager::Instance().IsKeyDown(kKeyframeBrushKeyA);
  // Letting go of A ends the move, so the next press stores fresh positions and a fresh reference
  // point.
  if (!aDown) movingAll_ = false;
  VideoObject* object = GetObject();
  if (!object || !IsCtrlDown() || TextFieldHasFocus()) return;
  const Vec2 pointer = GetMousePosition();
  if (aDown) {
    ObjectTimeline& timeline = object->GetTimeline();
    const auto& keyframes = timeline.GetKeyframes();
    // The first draw with Ctrl and A held stores where all keyframes and the pointer are. Later
    // draws add the whole pointer offset to those stored positions instead of summing small steps:
    // a pointer moved from x 0.4 to 0.5 puts each keyframe 0.1 to the right of its start.
    if (!movingAll_) {
      storedPositions_.clear();
      for (const auto& keyframe : keyframes) storedPositions_.push_back(keyframe->pos);
      reference_ = pointer;
      movingAll_ = true;
    }
    // Keyframes may be added while the keys are held, so the loop stays within the shorter of the
    // two lists.
    const size_t count = std::min(storedPositions_.size(), keyframes.size());
    for (size_t i = 0; i < count; ++i) keyframes[i]->pos = storedPositions_[i] + (pointer - reference_);
    timeline.Rebuild();
  } else {
    // Ctrl alone moves the live object; its keyframes stay untouched until F records the position.
    object->position = pointer;
  }
  RefreshPanel();
}

void VideoKeyframeBrush::MoveY(int step) {
  if (VideoObject* object = GetObject()) {
    // Scaling by the frame time makes the turn depend on elapsed time and not on the frame rate.
    // Without an editor the step is 0.
    const float dt = GetEditor() ? GetEditor()->GetFrameTime() : 0.0f;
    object->rotation += static_cast<float>(step) * dt * kRotationPerSecond;
  }
  RefreshPanel();
}

void VideoKeyframeBrush::OnMouseMove(const Vec2& delta) {
  VideoObject* object = GetObject();
  // Both axes add up, so movement along x and an equal, opposite movement along y cancel out.
  if (object && !TextFieldHasFocus()) object->keyframeScale += (delta.x + delta.y) * kScalePerPointerUnit;
  RefreshPanel();
}

void VideoKeyframeBrush::SetSelection(const std::string& name) {
  if (VideoObject* object = GetObject()) object->SetImage(name);
  RefreshPanel();
}

// Keys outside the list answer false and are left to others. Those in the list answer true even
// when the brush has no object.
bool VideoKeyframeBrush::OnKeyDown(int key) {
  if (TextFieldHasFocus()) return false;
  static constexpr int kTakenKeys[] = {kKeyframeBrushKeyA, kKeyframeBrushKeyC, kKeyframeBrushKeyF, kKeyframeBrushKeyI,
                                       kKeyframeBrushKeyL, kKeyframeBrushKeyM, kKeyframeBrushKeyQ};
  if (std::find(std::begin(kTakenKeys), std::end(kTakenKeys), key) == std::end(kTakenKeys)) return false;
  VideoObject* object = GetObject();
  if (!object) return true;
  switch (key) {
    case kKeyframeBrushKeyA:
      object->additive = !object->additive;
      RefreshPanel();
      break;
    case kKeyframeBrushKeyC:
      // Ends this brush; the keyframe brush returns once the colour brush reports its change to
      // the editor.
      GetVideoEditor()->QueueBrush(VideoEditor::QueuedBrush::kColor, object);
      break;
    case kKeyframeBrushKeyF:
      object->RecordKeyframe(object->GetVideo().GetCurrentFrame());
      RefreshPanel();
      break;
    case kKeyframeBrushKeyI:
      OpenImageChoice();
      break;
    case kKeyframeBrushKeyL:
      object->GetTimeline().useSpline = !object->GetTimeline().useSpline;
      // No panel refresh here, because the object panel has no field for the spline flag.
      break;
    case kKeyframeBrushKeyM:
      if (VideoVis* visual = object->GetVisual()) visual->isMask = !visual->isMask;
      RefreshPanel();
      break;
    // Only Q is left for this branch. A key added to kTakenKeys needs its own case, or it opens
    // the sound dialog.
    default:
      PickSound();
      break;
  }
  return true;
}

// Offers the images that fit the kind of the visual; the pick comes back through SetSelection.
// Other kinds open no panel. The object must not be null, which OnKeyDown has tested.
void VideoKeyframeBrush::OpenImageChoice() {
  VideoVis* visual = GetObject()->GetVisual();
  editor::EditorMain* editor = GetEditor();
  if (!visual || !editor) return;
  const std::string& kind = visual->GetKind();
  if (SameKind(kind, kVisSprite)) {
    if (editor::SpriteSetPanel* panel = editor->OpenSpritePanel(this, "Sprite")) panel->AddNames(SpriteSetNames(), true);
  } else if (SameKind(kind, kVisBiped) || SameKind(kind, kVisAlphaBiped)) {
    if (editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, "Bipeds")) panel->SetList(BipedNames());
  } else if (SameKind(kind, kVisVAnim)) {
    if (editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, "vanim")) panel->SetList(VAnimNames());
  } else if (SameKind(kind, kVisP2D)) {
    if (editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, "P2D")) {
      panel->AddFiles(kP2DPattern, editor::SelectionPanel::FileNames::kPaths);
    }
  } else if (SameKind(kind, kVisSoftbody)) {
    if (editor::SelectionPanel* panel = editor->OpenSelectionPanel(this, "softbody")) {
      panel->AddFiles(kSoftbodyPattern, editor::SelectionPanel::FileNames::kPaths);
    }
  }
}

void VideoKeyframeBrush::PickSound() {
  VideoObject* object = GetObject();
  ObjectKeyframe* keyframe = object->GetTimeline().FindKeyframe(object->GetVideo().GetCurrentFrame());
  // Tested before the dialog opens, so that no file is asked for when there is no keyframe to take
  // it.
  if (!keyframe || !GetEditor()) return;
  const std::string path = GetEditor()->ShowLoadDialog(kSoundDialogTitle, "", kSoundExtensions);
  if (path.size() < kShortestSoundPath) return;
  keyframe->triggerSound = MakeSiblingPath(path);
  RefreshPanel();
}

}  // namespace cutscene
