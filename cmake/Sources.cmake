# The source lists the desktop and the browser builds share, written once.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/data/*.cpp src/board/*.cpp src/battle/*.cpp src/monsters/*.cpp
  src/rewards/*.cpp src/ui/*.cpp src/services/*.cpp)
# Text, fonts, sprites, models and generated sounds: they need no display.
set(RENDER_CORE_SOURCES
  src/app/render/Font.cpp
  src/app/render/GlyphAtlas.cpp
  src/app/render/SceneContents.cpp
  src/app/render/ShapeMesh.cpp
  src/app/render/SpritePainter.cpp
  src/app/render/SpriteRegistry.cpp
  src/app/render/TextLayout.cpp
  src/app/render/UiBatch.cpp
  src/app/audio/SoundSynth.cpp)
# The GL renderer and the audio device, the same code on both.
set(RENDER_GL_SOURCES
  src/app/render/EffectsPass.cpp
  src/app/render/GlRenderer.cpp
  src/app/render/GlShaders.cpp
  src/app/render/RenderTarget.cpp
  src/app/render/UiPass.cpp
  src/app/render/WorldPass.cpp
  src/app/audio/SdlAudio.cpp)
