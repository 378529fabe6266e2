# Every dependency comes from a Debian package that scripts/setup installs.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)

if(WOODPIECE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(WOODPIECE_BENCH AND NOT WOODPIECE_SANITIZE)
  find_package(benchmark REQUIRED)
endif()

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
