#pragma once

#include <string>
#include <vector>

#include "graphics/theora_stream.h"
#include "hom/states/hom_video_state.h"

// The video state as the video action sees it: it takes or refuses videos as the test says and
// keeps the requests; entering and leaving it only count.
class FakeVideoState : public HOMVideoState {
 public:
  FakeVideoState() : HOMVideoState(nullptr, std::string(), std::string(), std::string()) {}

  bool LoadRoom(const std::string& request) override {
    requests.push_back(request);
    return accepts;
  }
  bool OnEnter() override {
    ++entered;
    return true;
  }
  bool OnExit() override { return true; }

  bool accepts = true;
  std::vector<std::string> requests;
  int entered = 0;
};
