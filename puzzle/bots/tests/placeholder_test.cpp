/*
 * An empty test that passes whenever the test program runs.
 */
#include <gtest/gtest.h>
TEST(Bots, Placeholder) {}
