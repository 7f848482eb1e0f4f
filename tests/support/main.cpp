#include <gtest/gtest.h>

#include "engine/system/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A Driver collects errors while it lives; this catches those of tests that have none.
  Log::SetSink([](Log::Level level, const std::string& message) {
    if (level == Log::Level::Error) ADD_FAILURE() << message;
  });
  return RUN_ALL_TESTS();
}
