# The page's libraries: SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, Box2D and SQLite built for WebAssembly by
# scripts/web_deps into CARROM_WEB_PREFIX, and the art and sounds of a native build (CARROM_WEB_ASSETS). They take
# the names of the native build's targets, so every layer links the same way in both.
set(CARROM_WEB_PREFIX "" CACHE PATH "the install prefix of scripts/web_deps")
set(CARROM_WEB_ASSETS "" CACHE PATH "a native build's generated assets folder (BUILD/assets)")
if(NOT IS_DIRECTORY "${CARROM_WEB_PREFIX}/lib" OR NOT EXISTS "${CARROM_WEB_ASSETS}/.generated")
  message(FATAL_ERROR "the page needs -DCARROM_WEB_PREFIX=(scripts/web_deps' prefix) and "
                      "-DCARROM_WEB_ASSETS=(a native build's assets folder); scripts/web passes both")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${CARROM_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${CARROM_WEB_PREFIX})

# Named outright: emscripten's own sysroot holds an SDL2 package for its download-only port.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d)
  set(${package}_DIR ${CARROM_WEB_PREFIX}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image decodes PNG with its built-in stb_image and saves it with miniz, yet its package still asks for
# libpng; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static SDL2_image::SDL2_image-static
                      SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static)
# Header-only: scripts/web_deps copies the native package's headers into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CARROM_WEB_PREFIX}/include/nlohmann_json)

set(CARROM_ASSET_DIR ${CARROM_WEB_ASSETS} CACHE INTERNAL "generated assets")
add_custom_target(carrom_assets)  # made by the native build

# Fills what the page's C++ library (libc++ 13) lacks of C++20. Its coroutines live in std::experimental, which
# clang 14 accepts with a warning that says so.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web_compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A frame routine that finishes resumes its caller by a tail call (symmetric transfer), which WebAssembly has as
# its tail-call feature (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
