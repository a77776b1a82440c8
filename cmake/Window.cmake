# The window backend: SDL2 window and audio, the OpenGL renderer, text and
# procedural models. The pieces that need no display (text layout, fonts,
# sprites, models, generated sounds) build either way; with
# MERGELING_WINDOW off the SDL and GL parts are left out.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

target_sources(app PRIVATE ${RENDER_CORE_SOURCES})
target_link_libraries(app PUBLIC PkgConfig::STB)
target_compile_definitions(app PUBLIC
  MERGELING_FONT_DIR="/usr/share/fonts/truetype/dejavu")

if(MERGELING_WINDOW)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  target_sources(app PRIVATE src/app/window/Window.cpp src/app/render/RenderDemo.cpp ${RENDER_GL_SOURCES})
  target_link_libraries(app PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY)
  target_compile_definitions(app PUBLIC MERGELING_WINDOW=1)
  # tools/webicons DIR: the web page's icons, drawn by the renderer.
  add_executable(webicons tools/webicons.cpp)
  target_link_libraries(webicons PRIVATE app)
endif()
