#pragma once
// The user interface over the 3D view: every top-level canvas in draw order,
// each tree depth-first in sibling order. Images become sprite recipes,
// texts become glyphs from the distance-field atlas, groups fade their
// subtree, a pressed button shrinks a little, and a focused text field shows
// a blinking caret. One draw call for all of it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/Gl.h"

#include "app/render/Font.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/TextLayout.h"
#include "app/render/UiBatch.h"

namespace mg {

class Canvas;
class SceneContents;
class Scene;
class Text;
class Transform;

class UiPass {
 public:
  static constexpr float kPressScale = 0.93f;

  UiPass();
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Loads DejaVu Sans and Sans Bold from `fontDir`.
  bool Init(const std::string& fontDir, std::string* error);
  // Returns the number of quads drawn.
  int Draw(const SceneContents& contents, Scene& scene);

 private:
  // p -> offset + p × scale: how the subtree of a pressed button is drawn.
  struct Press {
    Vec2 offset;
    float scale = 1;
    Rect Apply(Rect r) const;
  };
  struct Node {
    float alpha = 1;   // product of the groups above
    float scale = 1;   // canvas units to pixels, with the local scales
    Color tint = Color::White();
    Press press;
  };
  struct CachedText {
    std::string text;
    float fontSize = 0;
    float boxWidth = 0, boxHeight = 0;
    TextAlignment alignment{};
    bool bold = false;
    bool shrinkToFit = false;
    TextLayoutResult layout;
    uint64_t seenFrame = 0;
    // Where the caret goes after the text, screen pixels, for a focused field.
    Vec2 caret;
    float caretHeight = 0;
  };

  void DrawTree(const Transform& t, Node node, bool root, double time);
  void DrawText(const Text& text, Rect screen, const Node& node);
  CachedText& LayoutOf(const Text& text, Vec2 box);
  void Upload(int width, int height);

  std::unique_ptr<Font> regular_, bold_;
  GlyphAtlas atlas_;
  UiBatch batch_;
  std::unordered_map<const Text*, CachedText> texts_;
  std::vector<Text::Run> runs_;  // the runs of the text being laid out
  uint64_t frame_ = 0;
  // The programs by what they draw: anything, glyphs only, boxes only.
  enum Program { kAnyShape = 0, kGlyphs = 1, kBoxes = 2, kProgramCount = 3 };
  struct Run {
    Program program;
    int firstQuad, quads;
  };
  static Program ProgramFor(float kind);

  GLuint programs_[kProgramCount] = {};
  GLint screen_[kProgramCount] = {-1, -1, -1}, atlasSampler_[kProgramCount] = {-1, -1, -1};
  std::vector<Run> drawRuns_;  // consecutive quads one program draws, in painting order
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, atlasTexture_ = 0;
  size_t vboBytes_ = 0;
  int indexQuads_ = 0;
};

}  // namespace mg
