#pragma once
// A test whose road runs in a fresh run of its program: registries that are
// one per process and only grow (the shaders) hold nothing yet there.
// gtest's "threadsafe" death-test style re-executes the program; the body
// ends with Exit(got), 0 when the road got there, else 1 after printing the
// run's errors, which the failure then shows:
//   EXPECT_EXIT({ ...; Exit(ok); }, ::testing::ExitedWithCode(0), "");

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class FreshRunTest : public EngineTest {
 protected:
  FreshRunTest() : style_(GTEST_FLAG_GET(death_test_style)) { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  ~FreshRunTest() override { GTEST_FLAG_SET(death_test_style, style_); }

  static bool Uses(const engine::Material* material, const char* shader) {
    return material && material->shader() && material->shader()->name() == shader;
  }

  [[noreturn]] void Exit(bool got) {
    if (!got)
      for (const std::string& error : log.Texts(engine::LogLevel::Error)) std::fprintf(stderr, "%s\n", error.c_str());
    std::fflush(stderr);
    std::_Exit(got ? 0 : 1);
  }

 private:
  std::string style_;
};

}  // namespace testsupport
