#pragma once

#include <memory>

#include "editor/editor_dev_tools.h"

namespace hom {
class HOMLayoutEditor;
}  // namespace hom

namespace editor {

// The game state's host of a layout editor: it draws the layout's room and the layout's debug
// drawing, over which the layout has the editor drawn, and tells the layout whether the links
// want arrow heads. The layout that owns the host outlives it.
class LayoutEditorHost : public DevEditorHost {
 public:
  explicit LayoutEditorHost(std::unique_ptr<hom::HOMLayoutEditor> editor);

  void Render() override;
  void RenderOverLayout(const Vec2& origin, float scale) override;
  bool ShowsLinkArrows() const override;

 private:
  hom::HOMLayoutEditor& layoutEditor_;
};

}  // namespace editor
