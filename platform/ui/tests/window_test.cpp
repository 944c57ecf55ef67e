#include <gtest/gtest.h>

#include "platform/ui/testing/gtest_failures.h"
#include "platform/ui/ui.h"

TEST(Smoke, Builds) { EXPECT_TRUE(true); }
