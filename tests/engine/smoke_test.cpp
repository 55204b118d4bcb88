/*
 * Passes once the test program links and starts; nothing else is checked.
 */
#include <gtest/gtest.h>

TEST(Build, LinksAndRuns) {
    SUCCEED();
}
