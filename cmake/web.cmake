# The browser build: emscripten's toolchain (emcmake cmake -S . -B build-web).
# Header-only libraries come from Debian's /usr/include through a folder that
# holds only them, so no desktop system header leaks into the wasm build.
# SQLite, libepoxy and SDL stay on the desktop: the web backend brings its own
# preference store, WebGL 2 and input (engine/platform/web).

set(DARTS_WITH_SDL OFF)
set(DARTS_BUILD_TESTS OFF)
set(DARTS_BUILD_BENCH OFF)

# Exceptions are native wasm ones: the configuration loader reports a broken asset by throwing.
set(DARTS_WEB_FLAGS -fwasm-exceptions)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine ${DARTS_WEB_FLAGS})
add_link_options(${DARTS_WEB_FLAGS})

set(header_dir ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${header_dir})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS ${header_dir}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${header_dir}/${lib} SYMBOLIC)
  endif()
endforeach()
foreach(target glm::glm nlohmann_json::nlohmann_json PkgConfig::STB)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_dir})
endforeach()
# Debian's stb headers are included as <stb/...> but include each other by their bare names.
set_property(TARGET PkgConfig::STB APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${header_dir}/stb)

# Paths inside the page's file system, where the packaged data lands.
set(DARTS_FONT_PATH /fonts/DejaVuSans.ttf)
set(DARTS_CONTENT_PATH /content)

# The in-memory half of engine/prefs and the browser's storage half.
function(darts_web_prefs_layer)
  add_library(engine_prefs STATIC ${CMAKE_SOURCE_DIR}/engine/prefs/preference_values.cpp
              ${CMAKE_SOURCE_DIR}/engine/platform/web/browser_preference_store.cpp)
  target_include_directories(engine_prefs PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_prefs PUBLIC engine_core nlohmann_json::nlohmann_json)
endfunction()

function(darts_web_layer)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "browser_preference_store\\.cpp$")
  add_library(engine_web STATIC ${srcs})
  target_include_directories(engine_web PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_web PUBLIC engine_core engine_input engine_audio engine_render)
endfunction()
