# Shared compile settings and the helper that defines one layer library.

add_library(woodpiece_options INTERFACE)
target_compile_options(woodpiece_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=compatible-local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-missing-field-initializers)
if(WOODPIECE_WERROR)
  target_compile_options(woodpiece_options INTERFACE -Werror)
endif()
if(WOODPIECE_SANITIZE)
  target_compile_options(woodpiece_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(woodpiece_options INTERFACE -fsanitize=address,undefined)
endif()
if(WOODPIECE_TSAN)
  target_compile_options(woodpiece_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(woodpiece_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(woodpiece_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(woodpiece_options INTERFACE
  WOODPIECE_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets"
  WOODPIECE_BUILD_ASSETS="${PROJECT_BINARY_DIR}/assets")

# woodpiece_layer(NAME DIR DEPS...): a static library of every .cpp under DIR.
function(woodpiece_layer name)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC woodpiece_options ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE woodpiece_options ${L_DEPS})
  endif()
endfunction()

# woodpiece_test(NAME DIR DEPS...): one GoogleTest program of every .cpp under DIR.
function(woodpiece_test name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} woodpiece_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
