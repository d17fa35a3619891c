/*
 * Builds an engine with one object and runs three frames; it passes if nothing throws.
 */
#include <gtest/gtest.h>
#include "platform/core/Engine.h"
TEST(Smoke, Runs) { platform::Engine e; e.CreateObject("a"); e.RunFrames(3); }
