#pragma once

// A video stream drawn as a texture, as the renderer keeps it around a device re-creation. The
// video module completes it.
class TheoraStream {
 public:
  virtual ~TheoraStream() = default;
  virtual bool HasClip() const = 0;
  virtual void Close() = 0;
  virtual bool CreateClip() = 0;
};
