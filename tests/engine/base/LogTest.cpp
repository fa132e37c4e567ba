/*
 * Checks that log captures nest: the inner one takes the lines while it lives, then the outer one
 * receives them again.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureCollectsLinesAndRestoresPreviousSink) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::LogLine(engine::LogLevel::Warning) << "missing " << 3 << " sounds";
        EXPECT_TRUE(inner.Contains("missing 3 sounds"));
    }
    engine::Log::Info("after");
    // Just one line: the inner warning never reached the outer capture.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0], "after");
}
