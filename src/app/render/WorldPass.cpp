#include "app/render/WorldPass.h"

#include <algorithm>

#include "app/render/GlShaders.h"
#include "app/render/RenderTarget.h"
#include "platform/ModelBuilder.h"
#include "platform/ModelDesc.h"
#include "app/render/SceneContents.h"
#include "app/render/ShapeMesh.h"
#include "platform/Camera.h"
#include "platform/Renderer.h"

namespace mg {

namespace {

// The renderer that tints a part: one naming the part, else one naming no
// part (the whole model). A disabled one hides what it covers.
const Renderer* RendererFor(const ModelDesc& model, const ModelPart& part) {
  const Renderer* whole = nullptr;
  for (const auto& c : model.gameObject->components())
    if (auto* r = DrawableAs<const Renderer>(c.get())) {
      if (!r->mesh.empty() && r->mesh == part.name) return r;
      if (r->mesh.empty() && !whole) whole = r;
    }
  return whole;
}

float Determinant3(const Mat4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

void SetColor3(GLint at, Color c) { glUniform3f(at, c.r, c.g, c.b); }

// Low-poly on purpose: software GL pays for every triangle on one thread (it
// is most of the world pass), and at phone sizes ten sides read as round.
// Parts take a cut by their radius on screen, as a share of the screen's half
// height: nobody sees the facets of a 6-pixel eye.
constexpr int kSegments[WorldPass::kCuts] = {10, 6, 4};
constexpr float kCutBelow[WorldPass::kCuts] = {1e30f, 0.06f, 0.016f};  // about 29 and 8 pixels at 960 high

// Which mesh a part takes: its cut and its shape.
int MeshOf(int shape, int cut) { return cut * kShapeKindCount + shape; }

// FNV-1a over raw bytes: the scenery's key needs only to change when any of it does.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
};

}  // namespace

uint64_t WorldPass::SceneryKey(const Mat4& viewProj, const FrameTarget& target, const RenderStyle& style) const {
  Fnv f;
  f.Add(viewProj.data(), 16 * sizeof(float));
  const int size[3] = {target.width, target.height, static_cast<int>(target.depthFormat)};
  f.Add(size, sizeof size);
  f.Add(&style, sizeof style);
  for (const Pending& p : scenery_) {
    f.Add(&p.mesh, sizeof p.mesh);
    f.Add(p.model.data(), 16 * sizeof(float));
    f.Add(&p.color, sizeof p.color);
  }
  if (!sceneryShadows_.empty()) f.Add(sceneryShadows_.data(), sceneryShadows_.size() * sizeof(ShadowVertex));
  return f.h | 1;  // never 0, which stands for "nothing kept"
}

void WorldPass::DrawSolids(const std::vector<Pending>& parts) {
  glUseProgram(lit_);
  glBindVertexArray(meshVao_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  DrawParts(parts);
}

WorldPass::~WorldPass() {
  glDeleteProgram(lit_);
  glDeleteProgram(blob_);
  glDeleteProgram(sky_);
  GLuint buffers[] = {meshVbo_, meshIbo_, quadVbo_};
  glDeleteBuffers(3, buffers);
  GLuint arrays[] = {meshVao_, quadVao_, emptyVao_};
  glDeleteVertexArrays(3, arrays);
}

bool WorldPass::Init(std::string* error) {
  if (!(lit_ = GlShaders::Build(GlShaders::kLit, error))) return false;
  if (!(blob_ = GlShaders::Build(GlShaders::kBlob, error))) return false;
  if (!(sky_ = GlShaders::Build(GlShaders::kBackground, error))) return false;
  litU_ = {glGetUniformLocation(lit_, "u_viewProj"),
           glGetUniformLocation(lit_, "u_lightDir"),      glGetUniformLocation(lit_, "u_lightColor"),
           glGetUniformLocation(lit_, "u_skyAmbient"),    glGetUniformLocation(lit_, "u_groundAmbient"),
           glGetUniformLocation(lit_, "u_cameraPos"),     glGetUniformLocation(lit_, "u_fogColor"),
           glGetUniformLocation(lit_, "u_fog")};
  blobViewProj_ = glGetUniformLocation(blob_, "u_viewProj");
  skyTop_ = glGetUniformLocation(sky_, "u_top");
  skyBottom_ = glGetUniformLocation(sky_, "u_bottom");

  // Every shape in every cut, kept on the CPU: the frame places them itself.
  for (int cut = 0; cut < kCuts; ++cut)
    for (int k = 0; k < kShapeKindCount; ++k) {
      ShapeMesh m = ShapeMesh::Build(static_cast<ShapeKind>(k), kSegments[cut]);
      const int at = cut * kShapeKindCount + k;
      if (cut == 0) shapeRadius_[k] = m.Radius();
      shapeVertexRanges_[at] = {static_cast<uint32_t>(shapeVertices_.size()), static_cast<uint32_t>(m.vertices.size())};
      ranges_[at] = {static_cast<uint32_t>(shapeIndices_.size()), static_cast<uint32_t>(m.indices.size())};
      shapeVertices_.insert(shapeVertices_.end(), m.vertices.begin(), m.vertices.end());
      shapeIndices_.insert(shapeIndices_.end(), m.indices.begin(), m.indices.end());
    }
  glGenVertexArrays(1, &meshVao_);
  glBindVertexArray(meshVao_);
  glGenBuffers(1, &meshVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glGenBuffers(1, &meshIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));

  // The shadows of a frame, one square each, in one buffer.
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const auto shadowStride = static_cast<GLsizei>(sizeof(ShadowVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, shadowStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, shadowStride, reinterpret_cast<const void*>(3 * sizeof(float)));

  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  return true;
}

void WorldPass::DrawSky(const RenderStyle& style) {
  // Drawn on the far plane after the solid parts, so covered pixels are never shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(sky_);
  SetColor3(skyTop_, style.skyTop);
  SetColor3(skyBottom_, style.skyBottom);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void WorldPass::DrawParts(const std::vector<Pending>& parts) {
  vertices_.clear();
  indices_.clear();
  for (const Pending& p : parts) {
    const Mat4& m = p.model;
    bool ok = true;
    Mat4 inv = m.Inverse(&ok);  // its transpose turns the normals
    const auto base = static_cast<GLuint>(vertices_.size());
    const Range& vr = shapeVertexRanges_[p.mesh];
    for (uint32_t i = vr.first; i < vr.first + vr.count; ++i) {
      const MeshVertex& v = shapeVertices_[i];
      WorldVertex w;
      w.px = m(0, 0) * v.px + m(0, 1) * v.py + m(0, 2) * v.pz + m(0, 3);
      w.py = m(1, 0) * v.px + m(1, 1) * v.py + m(1, 2) * v.pz + m(1, 3);
      w.pz = m(2, 0) * v.px + m(2, 1) * v.py + m(2, 2) * v.pz + m(2, 3);
      w.nx = inv(0, 0) * v.nx + inv(1, 0) * v.ny + inv(2, 0) * v.nz;
      w.ny = inv(0, 1) * v.nx + inv(1, 1) * v.ny + inv(2, 1) * v.nz;
      w.nz = inv(0, 2) * v.nx + inv(1, 2) * v.ny + inv(2, 2) * v.nz;
      w.r = p.color.r, w.g = p.color.g, w.b = p.color.b, w.a = p.color.a;
      vertices_.push_back(w);
    }
    // A mirroring scale turns the triangles round: wind them back.
    const bool mirrored = Determinant3(m) < 0;
    const Range& ir = ranges_[p.mesh];
    for (uint32_t i = ir.first; i < ir.first + ir.count; i += 3) {
      indices_.push_back(base + shapeIndices_[i]);
      indices_.push_back(base + shapeIndices_[i + (mirrored ? 2u : 1u)]);
      indices_.push_back(base + shapeIndices_[i + (mirrored ? 1u : 2u)]);
    }
  }
  if (indices_.empty()) return;
  // A fresh store each pass, so the GL never waits on what it still draws from.
  auto upload = [](GLenum target, GLsizeiptr bytes, const void* data, GLsizeiptr* capacity) {
    if (bytes > *capacity) *capacity = std::max(bytes, *capacity * 2);
    glBufferData(target, *capacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, bytes, data);
  };
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  upload(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(WorldVertex)), vertices_.data(),
         &vertexCapacity_);
  upload(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(GLuint)), indices_.data(),
         &indexCapacity_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
}

void WorldPass::CollectShadows(const SceneContents& contents, const RenderStyle& style, bool scenery,
                               std::vector<ShadowVertex>* out) {
  out->clear();
  for (const ModelDesc* m : contents.models) {
    if (!(m->shadowRadius > 0) || m->isStatic != scenery) continue;
    const Transform& t = m->transform();
    float opacity = 1;
    for (const auto& c : m->gameObject->components())
      if (auto* r = DrawableAs<const Renderer>(c.get()); r && r->mesh.empty()) {
        opacity = r->enabled() ? r->color.a : 0;
        break;
      }
    if (!(opacity > 0)) continue;
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    const float radius = m->shadowRadius * std::max(std::abs(s.x), std::abs(s.z));
    const float strength = style.shadowStrength * opacity;
    for (auto [u, v] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
      out->push_back({p.x + u * radius, p.y + 0.02f, p.z + v * radius, u, v, strength});
  }
}

void WorldPass::DrawShadows(const std::vector<ShadowVertex>& shadows, const Mat4& viewProj) {
  if (shadows.empty()) return;
  glEnable(GL_BLEND);
  glUseProgram(blob_);
  glUniformMatrix4fv(blobViewProj_, 1, GL_FALSE, viewProj.data());
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const auto bytes = static_cast<GLsizeiptr>(shadows.size() * sizeof(ShadowVertex));
  if (bytes > shadowCapacity_) shadowCapacity_ = std::max(bytes, shadowCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, shadowCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, shadows.data());
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

int WorldPass::Draw(const SceneContents& contents, const Camera& camera, const RenderStyle& style,
                    const FrameTarget& target) {
  Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
  Vec3 eye = camera.transform().position();
  Vec3 forward = camera.transform().forward();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // colours are premultiplied

  glUseProgram(lit_);
  glUniformMatrix4fv(litU_.viewProj, 1, GL_FALSE, viewProj.data());
  glUniform3f(litU_.lightDir, style.towardsSun.x, style.towardsSun.y, style.towardsSun.z);
  SetColor3(litU_.lightColor, style.sun);
  SetColor3(litU_.skyAmbient, style.skyAmbient);
  SetColor3(litU_.groundAmbient, style.groundAmbient);
  glUniform3f(litU_.cameraPos, eye.x, eye.y, eye.z);
  SetColor3(litU_.fogColor, style.skyBottom);
  glUniform2f(litU_.fog, style.fogStart, style.fogEnd);
  glBindVertexArray(meshVao_);

  const float focal = camera.ProjectionMatrix()(1, 1);
  // The six sides of the view, each as a plane facing inwards (a, b, c, d), from
  // the rows of the view-projection; a part wholly outside one is not drawn.
  float sides[6][4];
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 ? -1.0f : 1.0f;
    for (int c = 0; c < 4; ++c) sides[i][c] = viewProj(3, c) + sign * viewProj(row, c);
    const float len = std::sqrt(sides[i][0] * sides[i][0] + sides[i][1] * sides[i][1] + sides[i][2] * sides[i][2]);
    for (float& v : sides[i]) v /= len > 0 ? len : 1;
  }
  pending_.clear();
  solid_.clear();
  scenery_.clear();
  for (const ModelDesc* m : contents.models) {
    ModelBuilder::PartMatrices(*m, &matrices_);
    for (size_t i = 0; i < m->parts.size(); ++i) {
      const ModelPart& part = m->parts[i];
      if (!part.visible) continue;
      Color color = part.color;
      if (const Renderer* r = RendererFor(*m, part)) {
        if (!r->enabled()) continue;
        color = {color.r * r->color.r, color.g * r->color.g, color.b * r->color.b, color.a * r->color.a};
      }
      if (!(color.a > 0.002f)) continue;
      const Mat4& mm = matrices_[i];
      Vec3 at{mm(0, 3), mm(1, 3), mm(2, 3)};
      float depth = Dot(at - eye, forward);
      float reach = 0;  // the longest half axis of the part
      for (int c = 0; c < 3; ++c)
        reach = std::max(reach, 0.5f * Length(Vec3{mm(0, c), mm(1, c), mm(2, c)}));
      const float radius = 2 * reach * shapeRadius_[static_cast<int>(part.shape)];
      bool outside = false;
      for (const auto& side : sides)
        outside = outside || side[0] * at.x + side[1] * at.y + side[2] * at.z + side[3] < -radius;
      if (outside) continue;
      int cut = 0;
      while (cut + 1 < kCuts && depth > 0 && reach * focal < kCutBelow[cut + 1] * depth) ++cut;
      int mesh = MeshOf(static_cast<int>(part.shape), cut);
      // See-through scenery goes with the rest: the kept picture holds solid parts only.
      (color.a < 0.999f ? pending_ : m->isStatic ? scenery_ : solid_).push_back({depth, mesh, mm, color});
    }
  }
  // Solid parts front to back, so hidden pixels fail the depth test before they are shaded.
  auto nearFirst = [](const Pending& a, const Pending& b) { return a.distance < b.distance; };
  std::sort(solid_.begin(), solid_.end(), nearFirst);
  std::sort(scenery_.begin(), scenery_.end(), nearFirst);
  CollectShadows(contents, style, true, &sceneryShadows_);
  CollectShadows(contents, style, false, &shadows_);

  // The scenery's picture is kept while nothing in it and no view changes. It
  // is made once the view has held still for a frame: during a camera move it
  // would be made every frame for nothing.
  const uint64_t key = SceneryKey(viewProj, target, style);
  bool kept = keepScenery_ && key == keptKey_ && kept_.Fits(target);
  if (!kept && keepScenery_ && key == lastKey_ && kept_.Ensure(target.width, target.height, target.depthFormat)) {
    kept_.Bind();
    glClearColor(style.skyBottom.r, style.skyBottom.g, style.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSolids(scenery_);
    DrawSky(style);
    DrawShadows(sceneryShadows_, viewProj);
    keptKey_ = key;
    kept = true;
  }
  lastKey_ = key;
  if (kept && !kept_.CopyTo(target)) {
    // The GL will not copy depth into this frame: draw everything from now on.
    keepScenery_ = false;
    kept = false;
  }
  keptThisFrame_ = kept;
  if (kept) {
    DrawSolids(solid_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    keptKey_ = 0;
    solid_.insert(solid_.end(), scenery_.begin(), scenery_.end());
    std::inplace_merge(solid_.begin(), solid_.end() - static_cast<std::ptrdiff_t>(scenery_.size()), solid_.end(),
                       nearFirst);
    DrawSolids(solid_);
    DrawSky(style);
    DrawShadows(sceneryShadows_, viewProj);
  }
  DrawShadows(shadows_, viewProj);

  if (!pending_.empty()) {
    glEnable(GL_CULL_FACE);
    std::sort(pending_.begin(), pending_.end(),
              [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    glUseProgram(lit_);
    glBindVertexArray(meshVao_);
    DrawParts(pending_);
  }
  const int drawn = static_cast<int>(solid_.size() + pending_.size() + (kept ? scenery_.size() : 0));
  glDisable(GL_CULL_FACE);
  return drawn;
}

}  // namespace mg
