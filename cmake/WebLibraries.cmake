# The web build's libraries, built by tools/web/build_libs.sh into METRO_WEB_LIBS, as
# the targets the native build gets from pkg-config.
set(METRO_WEB_LIBS "" CACHE PATH "Prefix of the web libraries (tools/web/build_libs.sh)")
if(NOT EXISTS "${METRO_WEB_LIBS}/.complete")
  message(FATAL_ERROR "METRO_WEB_LIBS='${METRO_WEB_LIBS}' holds no web libraries; run tools/web/build_libs.sh")
endif()

# The engine's C++ reports bad files by exceptions, so the whole program catches them.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(PkgConfig::YAML INTERFACE IMPORTED)
target_include_directories(PkgConfig::YAML INTERFACE "${METRO_WEB_LIBS}/include")
target_link_libraries(PkgConfig::YAML INTERFACE "${METRO_WEB_LIBS}/lib/libyaml.a")

# HTTP is the browser's fetch (net/web, in the page's target).
add_library(PkgConfig::CURL INTERFACE IMPORTED)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${METRO_WEB_LIBS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${METRO_WEB_LIBS}/lib/libSDL2_ttf.a" "${METRO_WEB_LIBS}/lib/libfreetype.a"
  "${METRO_WEB_LIBS}/lib/libSDL2_image.a" "${METRO_WEB_LIBS}/lib/libSDL2_mixer.a"
  "${METRO_WEB_LIBS}/lib/libSDL2.a")

# Files as the page sees them: the package is mounted at the root.
set(METRO_ASSET_DIR "/assets" CACHE PATH "Asset folder" FORCE)
set(METRO_NPM_DIR "/npm" CACHE PATH "npm packages (emoji art)" FORCE)
