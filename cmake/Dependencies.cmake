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
if(WOODPIECE_BENCH AND NOT WOODPIECE_SANITIZE AND NOT WOODPIECE_TSAN)
  find_package(benchmark REQUIRED)
endif()

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Text in the user interface: SDL2_ttf (with SDL2 for its surfaces). It needs no window.
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

# Sound in the window: SDL2_mixer. Tweens ease with tweeny's header-only easing functions.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)
add_library(woodpiece_tweeny INTERFACE)
target_include_directories(woodpiece_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# The window: SDL2 for the window, events and context; libepoxy loads OpenGL 3.3 core.
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
