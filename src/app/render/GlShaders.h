#pragma once
// Every shader of the renderer, in one place. Sources start without a version
// line; Build puts VersionLine() in front, "#version 330 core" on the desktop.
// The sources keep to what OpenGL ES 3.0 also has (explicit attribute
// locations, in/out, one colour output, highp floats), so a port sets
// "#version 300 es\nprecision highp float;" and builds them unchanged.
#include <string>

#include "app/render/Gl.h"

namespace mg {

struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

class GlShaders {
 public:
  static const ShaderSource kLit;         // model parts: sun, sky and ground ambient, rim, fog
  static const ShaderSource kBlob;        // the soft round shadow under a model
  static const ShaderSource kBackground;  // the sky gradient behind everything
  static const ShaderSource kEffect;      // particles, lines and trails
  static const ShaderSource kUi;          // boxes, icons and glyphs from distance functions;
                                          // UI_GLYPHS or UI_BOXES builds a program for one kind

  static const std::string& VersionLine();
  static void SetVersionLine(std::string line);

  // Compiles and links; 0 and one line in `error` naming the shader on failure.
  // `defines` ("#define NAME 1\n" lines) go after the version line, for variants.
  static GLuint Build(const ShaderSource& source, std::string* error, const std::string& defines = "");
};

}  // namespace mg
