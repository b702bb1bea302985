// A fresh world per test with fixed 1/60 s frames and quiet diagnostic lines kept for asserts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace zv::test {

class WorldTest : public ::testing::Test {
  protected:
    WorldTest() {
        Time::Reset();
        Random::InitState(1234);
        SetLogToStderr(false);
        SetLogSink([this](std::string_view l) { logs.emplace_back(l); });
    }
    ~WorldTest() override {
        SetLogSink(nullptr);
        SetLogToStderr(true);
    }
    // Objects die before the test's own members, which their callbacks may still touch.
    void TearDown() override { world.Clear(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.RunFrame(1.f / 60.f);
    }
    void StepSeconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }
    bool Logged(std::string_view text) const {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logs;
    World world;
};

}  // namespace zv::test
