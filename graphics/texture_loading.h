#pragma once

// The texture loader's process-wide pause switches, set by bulk data loading and by data checks
// that read every table without needing any picture. While either is on, UI sprites and sprite
// sets keep their names and entries but load no textures. Main thread only.
struct TextureLoadingSuspended {
  bool bulkLoading = false;
  bool dataCheck = false;

  bool IsOn() const { return bulkLoading || dataCheck; }
};

inline TextureLoadingSuspended g_textureLoadingSuspended;
