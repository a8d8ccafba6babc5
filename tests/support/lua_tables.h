#pragma once

#include <gtest/gtest.h>

#include <string>

#include "script/scripthelper.h"

// A Lua state in which the test runs table text and reads the globals it made. Objects read from
// it must go before it does.
class LuaTables {
 public:
  LuaTables() : state_(script::CreateState(false)) {}
  ~LuaTables() { script::DestroyState(state_); }
  LuaTables(const LuaTables&) = delete;
  LuaTables& operator=(const LuaTables&) = delete;

  // Runs the text, then answers the global of that name.
  script::LuaObject Run(const std::string& text, const char* global) {
    EXPECT_TRUE(state_->DoString(text.c_str())) << text;
    return script::GetGlobal(state_, global);
  }

 private:
  script::LuaState* state_;
};
