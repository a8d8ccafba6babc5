#pragma once

namespace hom {

// The process-wide light-loading switch: while it is on, item kinds skip loading their visual
// data (background scenes, models, characters, water), so that developer tools can build many
// rooms quickly. On for the life of a Scope. Main thread only.
class LightLoading {
 public:
  static bool IsOn() { return depth_ > 0; }

  class Scope {
   public:
    Scope() { ++depth_; }
    ~Scope() { --depth_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  static inline int depth_ = 0;
};

}  // namespace hom
