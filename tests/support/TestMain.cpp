#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

// Tests keep the console quiet (captures still see every line);
// WOODPIECE_TEST_LOG=1 shows the log.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* show = std::getenv("WOODPIECE_TEST_LOG");
  engine::Debug::SetConsoleEnabled(show && *show == '1');
  return RUN_ALL_TESTS();
}
