# The page: index.html, the program (.js + .wasm) and the asset package (.data), which
# holds the assets, the emoji the game uses and the font at the paths the engine reads.
set(WEB_FRONT_DIR ${CMAKE_SOURCE_DIR}/src/platform/app/web)
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS src/platform/*/web/*.cpp)
add_library(platform_web STATIC ${WEB_SOURCES})
metro_target(platform_web)
target_link_libraries(platform_web PUBLIC platform_sdl)

set(WEB_PACKAGE ${CMAKE_BINARY_DIR}/package)
file(GLOB_RECURSE WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/package.made
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/web/pack_assets.py ${CMAKE_SOURCE_DIR} ${WEB_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/package.made
  DEPENDS assets ${CMAKE_BINARY_DIR}/sounds.encoded ${WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/tools/web/pack_assets.py
   
  COMMENT "Packing the assets for the page")
add_custom_target(web_package DEPENDS ${CMAKE_BINARY_DIR}/package.made)

file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$dynCall\"]\n")

add_executable(little_metro src/main_web.cpp)
metro_target(little_metro)
add_dependencies(little_metro web_package)
set_target_properties(little_metro PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_libraries(little_metro PRIVATE game platform_web)
target_link_options(little_metro PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  # SDL's audio calls back through it; a file keeps the $ away from the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json
  -sMINIFY_HTML=0
  --shell-file ${WEB_FRONT_DIR}/shell.html
  --pre-js ${WEB_FRONT_DIR}/page.js
  --preload-file ${WEB_PACKAGE}@/)
set_property(TARGET little_metro APPEND PROPERTY LINK_DEPENDS
  ${WEB_FRONT_DIR}/shell.html ${WEB_FRONT_DIR}/page.js ${CMAKE_BINARY_DIR}/package.made)
