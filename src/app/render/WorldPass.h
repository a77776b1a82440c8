#pragma once
// The 3D view: the sky, the model parts lit by the sun and the sky, the soft
// shadows under models, then the see-through parts back to front. The shape
// meshes are built once, in three cuts (fine, coarse, tiny: small parts on
// screen take the coarser ones); each frame the parts are placed into world space on the CPU
// and go up as one vertex and one index buffer, so the solid parts are one draw
// and the see-through ones another: software GL pays dearly for every draw and
// every instance, little for a few thousand vertices. A warm frame allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "app/render/Gl.h"

#include "app/render/RenderStyle.h"
#include "app/render/RenderTarget.h"
#include "app/render/ShapeMesh.h"
#include "platform/Matrix.h"
#include "platform/ModelDesc.h"
#include "platform/ui/Color.h"

namespace mg {

class Camera;
class ModelDesc;
class SceneContents;

class WorldPass {
 public:
  static constexpr int kCuts = 3;  // mesh cuts: fine, coarse, tiny

  WorldPass() = default;
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  bool Init(std::string* error);
  // The sky where nothing has been drawn yet (Draw draws it too).
  void DrawSky(const RenderStyle& style);
  // Solid parts, the sky, shadows, then see-through parts, into `target` (bound
  // on return). Returns the number of parts drawn.
  int Draw(const SceneContents& contents, const Camera& camera, const RenderStyle& style, const FrameTarget& target);
  // Whether the last Draw copied the kept scenery in instead of drawing it.
  bool keptScenery() const { return keptThisFrame_; }

 private:
  struct Range {
    uint32_t first = 0, count = 0;
  };
  struct Pending {  // a part waiting for its turn in the drawing order
    float distance;
    int mesh;       // cut × shape
    Mat4 model;
    Color color;
  };
  struct WorldVertex {  // a part's vertex placed in the world, with its colour
    float px, py, pz;
    float nx, ny, nz;
    float r, g, b, a;
  };

  struct ShadowVertex {
    float px, py, pz;
    float u, v, strength;
  };

  // Places the parts' vertices in the world, uploads them and draws them in order.
  void DrawParts(const std::vector<Pending>& parts);
  void DrawSolids(const std::vector<Pending>& parts);
  // The shadows of the static models (`scenery`) or of the others.
  static void CollectShadows(const SceneContents& contents, const RenderStyle& style, bool scenery,
                             std::vector<ShadowVertex>* out);
  void DrawShadows(const std::vector<ShadowVertex>& shadows, const Mat4& viewProj);
  // Changes whenever the kept picture of the scenery would look different.
  uint64_t SceneryKey(const Mat4& viewProj, const FrameTarget& target, const RenderStyle& style) const;

  GLuint lit_ = 0, blob_ = 0, sky_ = 0;
  GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0;
  GLsizeiptr vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes the GL buffers hold
  GLuint quadVao_ = 0, quadVbo_ = 0, emptyVao_ = 0;
  Range ranges_[kCuts * kShapeKindCount];  // per cut, per shape
  struct {
    GLint viewProj, lightDir, lightColor, skyAmbient, groundAmbient, cameraPos, fogColor, fog;
  } litU_{};
  GLint blobViewProj_ = -1;
  GLint skyTop_ = -1, skyBottom_ = -1;
  std::vector<Mat4> matrices_;
  std::vector<Pending> solid_;
  std::vector<Pending> pending_;  // see-through parts, drawn back to front after the rest
  std::vector<MeshVertex> shapeVertices_;  // every shape of every cut, in model space
  std::vector<uint16_t> shapeIndices_;      // per shape, counted from its first vertex
  Range shapeVertexRanges_[kCuts * kShapeKindCount];
  float shapeRadius_[kShapeKindCount] = {};  // how far each unit shape reaches from its centre
  std::vector<WorldVertex> vertices_;
  std::vector<ShadowVertex> shadows_;
  std::vector<Pending> scenery_;  // solid parts of static models
  std::vector<ShadowVertex> sceneryShadows_;
  RenderTarget kept_;  // the scenery's picture, with its depth
  uint64_t keptKey_ = 0, lastKey_ = 0;
  bool keepScenery_ = true;  // false once the GL refused a depth copy
  bool keptThisFrame_ = false;
  GLsizeiptr shadowCapacity_ = 0;
  std::vector<GLuint> indices_;
};

}  // namespace mg
