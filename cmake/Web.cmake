# The browser build, configured through emcmake: the same game code with the
# browser backends of src/app/web. Emits mergeling.js + mergeling.wasm +
# mergeling.data (assets and fonts) and our own page into the build folder.
# Only the header-only libraries' own folders go on the include path: the
# system include folder's glibc headers would break the build.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
if(NOT EXISTS ${WEB_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${WEB_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_INCLUDE} /usr/include/stb)
# The standard coroutines come through the experimental header (platform/Coroutine.h).
target_compile_options(web_headers INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(web_headers INTERFACE -fexceptions)

# SQLite and child processes are the desktop's; the browser has its own backends.
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/(SqliteStore|CheckpointKill|ProcessUrlOpener)\\.cpp$")
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC src)
target_link_libraries(platform PUBLIC web_headers)
target_compile_definitions(platform PUBLIC MERGELING_WEB=1)

add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC platform)
target_compile_definitions(game PUBLIC MERGELING_VERSION="${PROJECT_VERSION}")

file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/web/*.cpp)
list(REMOVE_ITEM APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/app/main.cpp)
add_library(app STATIC ${APP_SOURCES} ${RENDER_CORE_SOURCES} ${RENDER_GL_SOURCES})
target_link_libraries(app PUBLIC game)
# The page's file system holds the content and the fonts where the desktop build has them.
target_compile_definitions(app PUBLIC MERGELING_ASSETS_DIR="/assets" MERGELING_FONT_DIR="/fonts" MERGELING_WINDOW=1)

add_executable(mergeling src/app/main.cpp)
target_link_libraries(mergeling PRIVATE app)
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(mergeling PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sINVOKE_RUN=0
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_target_properties(mergeling PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html")

# Our page, its manifest and icons beside the build's output (tools/webbuild
# writes the offline worker, sw.js, with the build's id).
set(WEB_PAGE_FILES index.html page.js manifest.webmanifest icon-192.png icon-512.png)
list(TRANSFORM WEB_PAGE_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/web/)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_FILES} $<TARGET_FILE_DIR:mergeling>)
