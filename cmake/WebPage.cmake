# The page: index.html, the program (.js + .wasm) and the asset package (.data), which
# holds the assets, the emoji the game uses and the font at the paths the engine reads;
# beside them what makes it installable and offline, and compressed copies.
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
  --js-library ${WEB_FRONT_DIR}/pixel_ratio.js
  --preload-file ${WEB_PACKAGE}@/)
# The loading bar weighs the two downloads by their sizes.
add_custom_command(TARGET little_metro POST_BUILD
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/web/stamp_sizes.py ${CMAKE_BINARY_DIR}/index.html
    index.wasm index.data)
set_property(TARGET little_metro APPEND PROPERTY LINK_DEPENDS
  ${WEB_FRONT_DIR}/shell.html ${WEB_FRONT_DIR}/page.js ${WEB_FRONT_DIR}/pixel_ratio.js ${CMAKE_BINARY_DIR}/package.made)

# Installable and offline: the manifest, the icons drawn from our art, the service
# worker that keeps every file of the build; then brotli and gzip copies of the files
# a server sends compressed.
set(WEB_ICON_SIZES 180 192 512)
set(WEB_ICONS "")
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICONS icon-${size}.png)
endforeach()
list(TRANSFORM WEB_ICONS PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE WEB_ICON_FILES)
add_custom_command(OUTPUT ${WEB_ICON_FILES}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web/make_icons.sh ${WEB_FRONT_DIR}/icon.svg ${CMAKE_BINARY_DIR} ${WEB_ICON_SIZES}
  DEPENDS ${WEB_FRONT_DIR}/icon.svg ${CMAKE_SOURCE_DIR}/tools/web/make_icons.sh
  COMMENT "Drawing the page's icons")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_FRONT_DIR}/index.webmanifest ${CMAKE_BINARY_DIR}/index.webmanifest
  DEPENDS ${WEB_FRONT_DIR}/index.webmanifest)
set(WEB_PAGE_FILES index.html index.js index.wasm index.data)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/web/offline_worker.py ${WEB_FRONT_DIR}/sw.js
    ${CMAKE_BINARY_DIR} ${WEB_PAGE_FILES} index.webmanifest ${WEB_ICONS}
  DEPENDS little_metro ${CMAKE_BINARY_DIR}/index.webmanifest ${WEB_ICON_FILES} ${WEB_FRONT_DIR}/sw.js
    ${CMAKE_SOURCE_DIR}/tools/web/offline_worker.py
  COMMENT "Writing the service worker")
set(WEB_COMPRESSED ${WEB_PAGE_FILES} index.webmanifest sw.js)
list(TRANSFORM WEB_COMPRESSED PREPEND ${CMAKE_BINARY_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/precompressed.made
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web/precompress.sh ${WEB_COMPRESSED}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/precompressed.made
  DEPENDS ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_SOURCE_DIR}/tools/web/precompress.sh
  COMMENT "Compressing the page's files")
add_custom_target(web_offline ALL DEPENDS ${CMAKE_BINARY_DIR}/precompressed.made)
