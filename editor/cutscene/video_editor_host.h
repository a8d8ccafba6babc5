#pragma once

#include <memory>

#include "core/vec.h"
#include "editor/cutscene/entry_editor_host.h"

namespace cutscene {

class Video;
class VideoEditor;
class VideoEditorPanel;

// A video's editor with its panel: the panel sees every key first, updates before the editor
// and draws after it; X toggles the timeline row under the editor's pointer. The panel goes
// before the editor, its brush dropped first so that a brush that ends still finds the panel.
class VideoEditorHost : public editor::EntryEditorHost {
 public:
  VideoEditorHost(Video& video, std::unique_ptr<VideoEditor> editor);
  ~VideoEditorHost() override;

  void Update(float dt) override;
  void Render() override;
  void OnPanelKeyDown(const input::KeyState& key) override;
  void ToggleObjectAnimation() override;
  void RefreshPanel() override;
  bool GetPointer(Vec2* point) const override;
  // The brush, the queue and the rows let go of the video's objects.
  void OnContentCleared() override;

  VideoEditor& GetVideoEditor() const { return *videoEditor_; }
  VideoEditorPanel& GetPanel() const { return *panel_; }

 private:
  VideoEditor* videoEditor_;
  std::unique_ptr<VideoEditorPanel> panel_;
};

}  // namespace cutscene
