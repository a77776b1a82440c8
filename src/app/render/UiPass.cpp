/*
 * Draws all canvases of a scene each frame. Draw walks every canvas tree, and DrawTree hands
 * scale, tint, alpha and button presses down to the children while images, texts and the caret add
 * quads to one batch. Texts go through a layout cache and the glyph atlas, which may bake new
 * glyphs on the way, so Upload sends the atlas and the vertices only after the walk. The quads are
 * then drawn in batch order, split into runs by shader program. Init must have succeeded before
 * the first Draw, with the GL context current throughout.
 */
#include "app/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/render/GlShaders.h"
#include "app/render/SceneContents.h"
#include "app/render/SpritePainter.h"
#include "app/render/SpriteRegistry.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mg {

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A dark edge in the text's own hue reads better over a bright board than black.
Color OutlineFor(Color c) { return {c.r * 0.16f + 0.03f, c.g * 0.16f + 0.04f, c.b * 0.2f + 0.10f, c.a * 0.95f}; }

}  // namespace

// Maps a point p to offset + p * scale, so nested presses fold into one such pair.
Rect UiPass::Press::Apply(Rect r) const {
  return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale};
}

UiPass::UiPass() : atlas_(2048, 2048) {}

UiPass::~UiPass() {
  for (GLuint p : programs_) glDeleteProgram(p);
  GLuint buffers[] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &atlasTexture_);
}

bool UiPass::Init(const std::string& fontDir, std::string* error) {
  if (!(regular_ = Font::Load(fontDir + "/DejaVuSans.ttf", error))) return false;
  if (!(bold_ = Font::Load(fontDir + "/DejaVuSans-Bold.ttf", error))) return false;
  // Three builds of the same shader source. Their order must match the Program values, which index
  // programs_ in Draw.
  const char* defines[kProgramCount] = {"", "#define UI_GLYPHS 1\n", "#define UI_BOXES 1\n"};
  for (int i = 0; i < kProgramCount; ++i) {
    if (!(programs_[i] = GlShaders::Build(GlShaders::kUi, error, defines[i]))) return false;
    screen_[i] = glGetUniformLocation(programs_[i], "u_screen");
    atlasSampler_[i] = glGetUniformLocation(programs_[i], "u_atlas");
  }

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array remembers this binding, so Draw and Upload get the index buffer back by
  // binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  auto at = [](size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
  // Floats per attribute, in the order of UiVertex: position, shape coordinates, sizes, fill,
  // line, and the last four values. They add up to 20, the whole struct; a field added there has
  // to be added here and in the shader.
  const int sizes[] = {2, 2, 4, 4, 4, 4};
  size_t offset = 0;
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(UiVertex), at(offset));
    offset += static_cast<size_t>(sizes[i]);
  }
  glBindVertexArray(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows hold one byte per texel with no padding, so the upload must not assume rows aligned to
  // four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.pixels());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  // Bake the printable ASCII range of both faces now, so the first frames do not stall.
  for (uint32_t c = 32; c < 127; ++c) {
    // The texture was created before this, so these glyphs reach it through the dirty rows of the
    // first Upload.
    atlas_.Find(*regular_, 0, c);
    atlas_.Find(*bold_, 1, c);
  }
  return true;
}

// Layouts are cached by the address of the Text. Every input that is compared here must also be
// stored below, or a change to it would leave the old layout standing. The frame number is set on
// a hit as well, since both the clean-up in Draw and the caret in DrawTree depend on it.
UiPass::CachedText& UiPass::LayoutOf(const Text& text, Vec2 box) {
  CachedText& c = texts_[&text];
  c.seenFrame = frame_;
  // The box comes back from screen pixels over a scale, so it wobbles in the last
  // bits while a text moves or scales: a hundredth of a canvas unit is no change.
  auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  // An entry just created has no lines, while Layout always makes at least one, so the last test
  // forces the first layout.
  if (c.text == text.text && c.fontSize == text.fontSize && same(c.boxWidth, box.x) && same(c.boxHeight, box.y) &&
      c.alignment == text.alignment && c.bold == text.bold && c.shrinkToFit == text.shrinkToFit &&
      !c.layout.lines.empty())
    return c;
  c.text = text.text;
  c.fontSize = text.fontSize;
  c.boxWidth = box.x;
  c.boxHeight = box.y;
  c.alignment = text.alignment;
  c.bold = text.bold;
  c.shrinkToFit = text.shrinkToFit;
  // A text without tags is one run: built in place, so a counter that changes
  // every frame allocates nothing.
  if (text.text.find('<') == std::string::npos) {
    runs_.resize(1);
    runs_[0].text = text.text;
    runs_[0].fontSize = text.fontSize;
  } else {
    runs_ = text.Runs();
  }
  const FontMetrics& font = text.bold ? *bold_ : *regular_;
  TextLayout::Layout(runs_, box.x, box.y, text.alignment, font, text.fontSize, &c.layout);
  // Wrapping has already run, so this is for content that cannot be broken any further. A box of
  // 100 and a width of 125 give 0.8, and a size of 40 becomes 32. Only the width is fitted, not
  // the height. The cache keeps the unscaled size, so the next frame still hits.
  if (text.shrinkToFit && box.x > 0 && c.layout.width > box.x) {
    // Glyph widths scale with the size, so one pass at the ratio fits.
    const float k = box.x / c.layout.width;
    for (Text::Run& run : runs_) run.fontSize *= k;
    TextLayout::Layout(runs_, box.x, box.y, text.alignment, font, text.fontSize * k, &c.layout);
  }
  return c;
}

void UiPass::DrawText(const Text& text, Rect screen, const Node& node) {
  if (node.scale <= 0) return;
  // Lay out in canvas units, so the layout holds whatever the window size.
  Vec2 box{screen.width / node.scale, screen.height / node.scale};
  CachedText& cached = LayoutOf(text, box);
  const TextLayoutResult& layout = cached.layout;
  const Font& font = text.bold ? *bold_ : *regular_;
  int face = text.bold ? 1 : 0;
  Color fill = Mul(text.color, node.tint);
  fill.a *= node.alpha;

  const TextLine* last = layout.lines.empty() ? nullptr : &layout.lines.back();
  // Stored before the check for invisible text, so a field whose text is fully transparent still
  // has a caret position.
  cached.caret = {screen.x + layout.caretX() * node.scale, screen.y + layout.caretBaseline() * node.scale};
  cached.caretHeight = last ? last->height * node.scale : text.fontSize * node.scale;
  if (!(fill.a > 0)) return;

  // Outlined text (numbers over the board) gets a soft drop shadow too.
  for (int pass = text.outline ? 0 : 1; pass < 2; ++pass) {
    for (const PlacedGlyph& g : layout.glyphs) {
      // Spaces and newlines where a line was broken belong to no line and were never given a
      // position, so they must not be drawn.
      if (g.codepoint == ' ' || g.codepoint == '\n') continue;
      const GlyphAtlas::Glyph* glyph = atlas_.Find(font, face, g.codepoint);
      // A character beyond ASCII that the font lacks becomes a question mark, still spaced by the
      // advance of the original. One that the font has but that is blank stays blank.
      if ((!glyph || (!glyph->visible && !font.HasGlyph(g.codepoint))) && g.codepoint > 127)
        glyph = atlas_.Find(font, face, '?');
      if (!glyph || !glyph->visible) continue;
      float em = g.size * node.scale;
      float k = em / GlyphAtlas::kBakeSize;
      // An em of 40 pixels gets an outline of 4.4; below about 14 pixels the minimum of 1.5 holds.
      float outline = text.outline ? std::max(1.5f, em * 0.11f) : 0;
      Vec2 pen{screen.x + g.x * node.scale, screen.y + g.baseline * node.scale};
      Rect quad{pen.x + glyph->x0 * k, pen.y + glyph->y0 * k, (glyph->x1 - glyph->x0) * k, (glyph->y1 - glyph->y0) * k};
      Rect uv{glyph->u0, glyph->v0, glyph->u1 - glyph->u0, glyph->v1 - glyph->v0};
      // The scale k turns baked pixels into screen pixels; dividing by the field's levels per
      // baked pixel gives screen pixels per level.
      float pxPerLevel = k / GlyphAtlas::kDistScale;
      // All shadows go in before any letter, so no shadow falls across a neighbouring letter.
      if (pass == 0) {
        quad.y += em * 0.07f;
        Color shadow{0.02f, 0.03f, 0.10f, fill.a * 0.45f};
        batch_.AddGlyph(quad, uv, shadow, shadow, pxPerLevel, outline, em * 0.06f);
      } else {
        batch_.AddGlyph(quad, uv, fill, OutlineFor(fill), pxPerLevel, outline);
      }
    }
  }
}

// The node is passed by value, so what an object changes in it reaches its children but not its
// siblings. An object paints its own components first, then its children over them, and a blinking
// caret on top.
void UiPass::DrawTree(const Transform& t, Node node, bool root, double time) {
  const GameObject& go = *t.gameObject;
  if (!go.activeSelf()) return;
  for (const auto& c : go.components())
    if (auto* g = DrawableAs<const CanvasGroup>(c.get())) node.alpha *= Clamp01(g->alpha);
  if (!(node.alpha > 0.001f)) return;
  if (!root) {  // the canvas root's own scale is no part of its layout
    // A single factor stands for both axes: a scale of (2, 1) counts as 1.5. The absolute values
    // keep a mirrored (-1, 1) at 1 instead of 0.
    Vec3 s = t.localScale;
    node.scale *= (std::abs(s.x) + std::abs(s.y)) * 0.5f;
  }
  if (!(node.scale > 0)) return;

  Rect screen = node.press.Apply(RectTransform::ScreenRectOf(t));
  const InputField* field = nullptr;
  // Buttons are looked at before anything is painted, so their tint and press also reach an image
  // that comes earlier in the component list.
  for (const auto& c : go.components()) {
    if (auto* b = DrawableAs<const Button>(c.get()); b && b->isActiveAndEnabled()) {
      if (!b->interactable) node.tint = Mul(node.tint, Color(0.72f, 0.72f, 0.76f, 1));
      if (b->isPressed()) {
        // Shrink about the button's centre as drawn: q + (p' - q) k after the presses above.
        Vec2 q = screen.center();
        // Multiplied out, the new offset is q (1 - k) + offset k. With no press above, q = 100 and
        // k = 0.9 it is 10, so 100 stays put and 50 moves to 55. `screen` was computed with the
        // old press, so it is shrunk by hand.
        float k = kPressScale;
        node.press = {{q.x * (1 - k) + node.press.offset.x * k, q.y * (1 - k) + node.press.offset.y * k},
                      node.press.scale * k};
        node.scale *= k;
        screen = {q.x + (screen.x - q.x) * k, q.y + (screen.y - q.y) * k, screen.width * k, screen.height * k};
      }
    }
    if (auto* f = DrawableAs<const InputField>(c.get()); f && f->isActiveAndEnabled() && f->isFocused())
      field = f;
  }

  for (const auto& c : go.components()) {
    if (auto* image = DrawableAs<const Image>(c.get())) {
      if (!image->enabled()) continue;
      Color tint = Mul(image->color, node.tint);
      tint.a *= node.alpha;
      Rect r = screen;
      // The left edge stays and the sprite is laid out afresh in the shorter rectangle, not
      // clipped: 200 pixels at 0.25 become 50.
      if (image->filled) r.width *= Clamp01(image->fillAmount);
      SpritePainter::Paint(SpriteRegistry::Default().Resolve(image->sprite), r, node.scale, tint, batch_);
    } else if (auto* text = DrawableAs<const Text>(c.get())) {
      if (text->enabled()) DrawText(*text, screen, node);
    }
  }
  for (const Transform* child : t.children()) DrawTree(*child, node, false, time);

  if (field && std::fmod(time, 1.0) < 0.55) {
    const Text* shown = field->textComponent.Get();
    auto it = shown ? texts_.find(shown) : texts_.end();
    // The text must have been laid out in this same frame, normally as a child drawn just above;
    // otherwise its stored caret is out of date and none is drawn.
    if (it != texts_.end() && it->second.seenFrame == frame_) {
      const CachedText& ct = it->second;
      UiShape caret;
      float h = ct.caretHeight * 0.8f;
      // The caret reaches 0.85 h above the baseline and 0.15 h below it: a line height of 50 gives
      // h = 40, so 34 up and 6 down.
      caret.centre = {ct.caret.x + 2, ct.caret.y - h * 0.35f};
      caret.half = {std::max(1.0f, node.scale * 2.5f), h * 0.5f};
      caret.radius = caret.half.x;
      Color c = shown->color;
      c.a *= node.alpha;
      caret.top = caret.bottom = c;
      batch_.AddShape(caret);
    }
  }
}

// The kind travels as a float in the vertex, so it is rounded to the nearest integer before the
// cast.
UiPass::Program UiPass::ProgramFor(float kind) {
  switch (static_cast<UiKind>(static_cast<int>(kind + 0.5f))) {
    case UiKind::Glyph: return kGlyphs;
    case UiKind::Box: return kBoxes;
    default: return kAnyShape;
  }
}

void UiPass::Upload(int width, int height) {
  // Uniforms belong to a program, so each one needs its own copy of the screen size.
  for (int i = 0; i < kProgramCount; ++i) {
    glUseProgram(programs_[i]);
    glUniform2f(screen_[i], static_cast<float>(width), static_cast<float>(height));
    glUniform1i(atlasSampler_[i], 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  if (atlas_.dirty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int top = atlas_.dirtyTop();
    // Sends whole rows from dirtyTop up to but not including dirtyBottom; rows 100 to 140 are 40
    // rows, starting 100 widths into the pixels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas_.width(), atlas_.dirtyBottom() - top, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels() + static_cast<size_t>(top) * static_cast<size_t>(atlas_.width()));
    atlas_.MarkUploaded();
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto& v = batch_.vertices();
  size_t bytes = v.size() * sizeof(UiVertex);
  // Doubling leaves room to grow: 100 quads take 32,000 bytes and reserve 64,000, so up to 200
  // quads need no new storage.
  if (bytes > vboBytes_) {
    vboBytes_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
  int quads = batch_.quadCount();
  if (quads > indexQuads_) {
    // Two triangles a quad, for as many quads as have ever been needed (and twice that).
    indexQuads_ = quads * 2;
    std::vector<GLuint> idx(static_cast<size_t>(indexQuads_) * 6);
    for (int q = 0; q < indexQuads_; ++q) {
      auto b = static_cast<GLuint>(q * 4);
      // Quad 1 gets 4, 5, 6 and 4, 6, 7. The pattern does not depend on what is drawn, so the
      // buffer is rewritten only when it has to grow.
      const GLuint quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, idx.begin() + q * 6);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
  }
}

int UiPass::Draw(const SceneContents& contents, Scene& scene) {
  // Counted up before the walk, so that a text seen in this frame can be told from one last seen
  // earlier.
  ++frame_;
  batch_.Clear();
  double time = scene.time();
  for (const Canvas* canvas : contents.canvases) {
    Node root;
    root.scale = canvas->mapping().scale;
    DrawTree(canvas->transform(), root, true, time);
  }
  // Forget texts not drawn for a while (destroyed, or hidden for long).
  if (frame_ % 600 == 0)
    for (auto it = texts_.begin(); it != texts_.end();)
      it = frame_ - it->second.seenFrame > 600 ? texts_.erase(it) : std::next(it);

  if (batch_.quadCount() == 0) return 0;
  const Screen& s = scene.services().screen;
  Upload(s.width, s.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // This blend takes colours already multiplied by their alpha, while the vertices hold straight
  // alpha, so the multiplication is left to the shader.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  drawRuns_.clear();
  const auto& v = batch_.vertices();
  // Only neighbouring quads are joined, never sorted, because the paint order decides what covers
  // what. Two boxes, two glyphs and a box make three runs. The first vertex speaks for its quad,
  // as all four share the kind.
  for (int q = 0; q < batch_.quadCount(); ++q) {
    Program p = ProgramFor(v[static_cast<size_t>(q) * 4].kind);
    if (drawRuns_.empty() || drawRuns_.back().program != p)
      drawRuns_.push_back({p, q, 1});
    else
      ++drawRuns_.back().quads;
  }
  for (const Run& run : drawRuns_) {
    glUseProgram(programs_[run.program]);
    // The last argument is a byte offset into the index buffer: a run starting at quad 2 begins at
    // 2 * 6 * 4 = 48.
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(run.firstQuad) * 6 * sizeof(GLuint)));
  }
  glEnable(GL_DEPTH_TEST);
  return batch_.quadCount();
}

}  // namespace mg
