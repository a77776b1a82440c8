#include "app/render/WorldPass.h"

#include <algorithm>

#include "app/render/GlShaders.h"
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
    if (auto* r = dynamic_cast<const Renderer*>(c.get())) {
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

}  // namespace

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
  litU_ = {glGetUniformLocation(lit_, "u_viewProj"),      glGetUniformLocation(lit_, "u_model"),
           glGetUniformLocation(lit_, "u_normalMat"),     glGetUniformLocation(lit_, "u_color"),
           glGetUniformLocation(lit_, "u_lightDir"),      glGetUniformLocation(lit_, "u_lightColor"),
           glGetUniformLocation(lit_, "u_skyAmbient"),    glGetUniformLocation(lit_, "u_groundAmbient"),
           glGetUniformLocation(lit_, "u_cameraPos"),     glGetUniformLocation(lit_, "u_fogColor"),
           glGetUniformLocation(lit_, "u_fog")};
  blobU_ = {glGetUniformLocation(blob_, "u_viewProj"), glGetUniformLocation(blob_, "u_center"),
            glGetUniformLocation(blob_, "u_radius"), glGetUniformLocation(blob_, "u_strength")};
  skyTop_ = glGetUniformLocation(sky_, "u_top");
  skyBottom_ = glGetUniformLocation(sky_, "u_bottom");

  // Every shape in one vertex and one index buffer.
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  std::vector<GLuint> wide;
  for (int k = 0; k < kShapeKindCount; ++k) {
    ShapeMesh m = ShapeMesh::Build(static_cast<ShapeKind>(k), 20);
    auto base = static_cast<GLuint>(vertices.size());
    ranges_[k] = {static_cast<GLsizei>(wide.size()), static_cast<GLsizei>(m.indices.size())};
    vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
    for (uint16_t i : m.indices) wide.push_back(base + i);
  }
  glGenVertexArrays(1, &meshVao_);
  glBindVertexArray(meshVao_);
  glGenBuffers(1, &meshVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &meshIbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(wide.size() * sizeof(GLuint)), wide.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(3 * sizeof(float)));

  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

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

void WorldPass::DrawPart(const Mat4& model, Color color, int shape) {
  bool ok = true;
  Mat4 inv = model.Inverse(&ok);
  // The normal matrix: the inverse transpose of the upper 3 × 3.
  float n[9];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv(c, r);
  glUniformMatrix4fv(litU_.model, 1, GL_FALSE, model.data());
  glUniformMatrix3fv(litU_.normalMat, 1, GL_FALSE, n);
  glUniform4f(litU_.color, color.r, color.g, color.b, color.a);
  // A mirroring scale turns the triangles round.
  glFrontFace(Determinant3(model) < 0 ? GL_CW : GL_CCW);
  const Range& r = ranges_[shape];
  glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<size_t>(r.first) * sizeof(GLuint)));
}

void WorldPass::DrawShadows(const SceneContents& contents, const Mat4& viewProj, const RenderStyle& style) {
  glEnable(GL_BLEND);
  glUseProgram(blob_);
  glUniformMatrix4fv(blobU_.viewProj, 1, GL_FALSE, viewProj.data());
  glBindVertexArray(quadVao_);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  for (const ModelDesc* m : contents.models) {
    if (!(m->shadowRadius > 0)) continue;
    const Transform& t = m->transform();
    float opacity = 1;
    for (const auto& c : m->gameObject->components())
      if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->mesh.empty()) {
        opacity = r->enabled() ? r->color.a : 0;
        break;
      }
    if (!(opacity > 0)) continue;
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    glUniform3f(blobU_.center, p.x, p.y + 0.02f, p.z);
    glUniform1f(blobU_.radius, m->shadowRadius * std::max(std::abs(s.x), std::abs(s.z)));
    glUniform1f(blobU_.strength, style.shadowStrength * opacity);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

int WorldPass::Draw(const SceneContents& contents, const Camera& camera, const RenderStyle& style) {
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

  int drawn = 0;
  pending_.clear();
  solid_.clear();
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
      int shape = static_cast<int>(part.shape);
      Vec3 at{matrices_[i](0, 3), matrices_[i](1, 3), matrices_[i](2, 3)};
      (color.a < 0.999f ? pending_ : solid_).push_back({Dot(at - eye, forward), matrices_[i], color, shape});
    }
  }
  // Solid parts front to back, so hidden pixels fail the depth test before they are shaded.
  std::sort(solid_.begin(), solid_.end(), [](const Pending& a, const Pending& b) { return a.distance < b.distance; });
  for (const Pending& p : solid_) {
    DrawPart(p.model, p.color, p.shape);
    ++drawn;
  }

  DrawSky(style);
  DrawShadows(contents, viewProj, style);

  if (!pending_.empty()) {
    glEnable(GL_CULL_FACE);
    std::sort(pending_.begin(), pending_.end(),
              [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    glUseProgram(lit_);
    glBindVertexArray(meshVao_);
    for (const Pending& p : pending_) {
      DrawPart(p.model, p.color, p.shape);
      ++drawn;
    }
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  return drawn;
}

}  // namespace mg
