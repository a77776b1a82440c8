#pragma once
// The 3D view: the sky, the model parts lit by the sun and the sky, the soft
// shadows under models, then the see-through parts back to front. The shape
// meshes are uploaded once; drawing a warm frame allocates nothing.
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/render/RenderStyle.h"
#include "platform/Matrix.h"
#include "platform/ui/Color.h"

namespace mg {

class Camera;
class ModelDesc;
class SceneContents;

class WorldPass {
 public:
  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  bool Init(std::string* error);
  // The sky where nothing has been drawn yet (Draw draws it too).
  void DrawSky(const RenderStyle& style);
  // Solid parts, the sky, shadows, then see-through parts. Returns the number of parts drawn.
  int Draw(const SceneContents& contents, const Camera& camera, const RenderStyle& style);

 private:
  struct Range {
    GLsizei first = 0, count = 0;
  };
  struct Pending {  // a part waiting for its turn in the drawing order
    float distance;
    Mat4 model;
    Color color;
    int shape;
  };

  void DrawPart(const Mat4& model, Color color, int shape);
  void DrawShadows(const SceneContents& contents, const Mat4& viewProj, const RenderStyle& style);

  GLuint lit_ = 0, blob_ = 0, sky_ = 0;
  GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
  GLuint quadVao_ = 0, quadVbo_ = 0, emptyVao_ = 0;
  Range ranges_[5];
  struct {
    GLint viewProj, model, normalMat, color, lightDir, lightColor, skyAmbient, groundAmbient, cameraPos, fogColor, fog;
  } litU_{};
  struct {
    GLint viewProj, center, radius, strength;
  } blobU_{};
  GLint skyTop_ = -1, skyBottom_ = -1;
  std::vector<Mat4> matrices_;
  std::vector<Pending> solid_;
  std::vector<Pending> pending_;  // see-through parts, drawn back to front after the rest
};

}  // namespace mg
