// A test in a scratch folder of its own, with a 64 x 64 headless GL context and the
// engine's log emptied.
#pragma once

#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

struct HeadlessContextTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        dir.enter();
        ASSERT_TRUE(VXT_Open(64, 64));
        VXT_ClearLog();
    }
    void TearDown() override { VXT_Close(); }
};
