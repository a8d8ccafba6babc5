/*
 * Joins a video editor with its panel: the editor is handed to the base class and fetched back
 * through GetEditor(), the panel is owned here, and each gets a pointer to the other. Updates and
 * drawing run through both, while panel keys go to the panel alone.
 */
#include "editor/cutscene/video_editor_host.h"

#include <utility>

#include "cutscene/video/video.h"
#include "editor/cutscene/video_editor.h"
#include "editor/cutscene/video_editor_panel.h"
#include "ui/input/keyboard_manager.h"

namespace cutscene {

VideoEditorHost::VideoEditorHost(Video& video, std::unique_ptr<VideoEditor> editor)
    : EntryEditorHost(video, std::move(editor)) {
  // The cast holds because the constructor accepts nothing but a VideoEditor.
  videoEditor_ = static_cast<VideoEditor*>(&GetEditor());
  panel_ = std::make_unique<VideoEditorPanel>(&video, videoEditor_);
  videoEditor_->SetVideoPanel(panel_.get());
}

VideoEditorHost::~VideoEditorHost() {
  videoEditor_->SetBrush(nullptr);
  // The editor outlives the panel, so its pointer is cleared before the panel is destroyed.
  videoEditor_->SetVideoPanel(nullptr);
  panel_.reset();
}

void VideoEditorHost::Update(float dt) {
  panel_->Update(dt);
  EntryEditorHost::Update(dt);
}

void VideoEditorHost::Render() {
  EntryEditorHost::Render();
  panel_->Render(videoEditor_->GetRenderOrigin(), videoEditor_->GetRenderScale());
}

void VideoEditorHost::OnPanelKeyDown(const input::KeyState& key) { panel_->OnKeyDown(key.code); }

void VideoEditorHost::ToggleObjectAnimation() { panel_->ToggleRowUnderPointer(videoEditor_->GetRawMousePosition()); }

void VideoEditorHost::RefreshPanel() { panel_->RefreshFrame(); }

void VideoEditorHost::OnContentCleared() {
  videoEditor_->ForgetObjects();
  panel_->ForgetObjects();
}

bool VideoEditorHost::GetPointer(Vec2* point) const {
  *point = videoEditor_->GetMousePosition();
  return true;
}

}  // namespace cutscene
