/*
 * Holds the renderer's shader sources and turns a source into a linked OpenGL program. Build puts
 * the shared version line and the caller's defines ahead of each body, compiles both stages
 * through Compile, links them and hands back a program the caller owns, or 0 with a one-line
 * error. SetVersionLine affects programs built after it, so it has to run before the passes build
 * theirs. The shadow, effect and interface shaders, like the lit one, output colour already
 * multiplied by alpha, and so rely on a blend mode that does not multiply it again.
 */
#include "app/render/GlShaders.h"

#include <vector>

namespace mg {

namespace {

// Returned by reference because SetVersionLine assigns through it; being static inside a function,
// it is ready whenever it is first asked for.
std::string& Version() {
  // One source for both: the bodies keep to what GLSL ES 3.00 also has.
#if MERGELING_WEB
  static std::string line = "#version 300 es\n";
#else
  static std::string line = "#version 330 core\n";
#endif
  return line;
}

GLuint Compile(GLenum type, const char* body, const std::string& defines, const std::string& name,
               std::string* error) {
  std::string text = Version() + defines + "#line 1\n" + body;
  const char* src = text.c_str();
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // A driver may report a log length of 0; one zero byte still gives a valid empty string to
    // build `first` from.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), 0);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    std::string first(log.data());
    if (auto nl = first.find('\n'); nl != std::string::npos) first.resize(nl);
    *error = "shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " + first;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

const std::string& GlShaders::VersionLine() { return Version(); }

void GlShaders::SetVersionLine(std::string line) {
  // Without the newline, the define or #line added next would run on in the version line. Testing
  // empty() first keeps back() off an empty string.
  if (line.empty() || line.back() != '\n') line += '\n';
  Version() = std::move(line);
}

GLuint GlShaders::Build(const ShaderSource& source, std::string* error, const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, source.vertex, defines, source.name, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, source.fragment, defines, source.name, error);
  if (!fs) {
    // The vertex stage has already compiled, so it has to be freed before leaving.
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away with the program, so both the
  // success and the failure path below are covered.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[512] = {0};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    std::string first(log);
    if (auto nl = first.find('\n'); nl != std::string::npos) first.resize(nl);
    *error = std::string("shader ") + source.name + " does not link: " + first;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Lit per vertex (the parts are small, simple shapes), fogged per pixel:
// software renderers draw the board several times faster so.
const ShaderSource GlShaders::kLit = {"lit", R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;  // each part's vertices are placed in the world and coloured
uniform mat4 u_viewProj;
uniform vec3 u_lightDir;     // towards the sun
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fog;          // start and end distance
out vec4 v_color;
void main() {
  vec3 n = normalize(a_normal);
  vec3 toEye = u_cameraPos - a_pos;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 0.0001);
  // Wrapped diffuse: the dark side stays soft and friendly.
  float diffuse = clamp((dot(n, u_lightDir) + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
  vec3 color = a_color.rgb * (ambient + u_lightColor * diffuse);
  float rim = 1.0 - max(dot(n, v), 0.0);
  color += rim * rim * rim * 0.22 * vec3(1.0, 0.97, 0.9);
  vec3 h = normalize(u_lightDir + v);
  // A tight highlight by squaring (the power 32), cheaper than pow in software GL.
  float spec = max(dot(n, h), 0.0);
  spec *= spec; spec *= spec; spec *= spec; spec *= spec; spec *= spec;
  color += spec * 0.16;
  // Fog per vertex: it changes slowly over any one triangle.
  float fog = clamp((dist - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
  color = mix(color, u_fogColor, fog * 0.6);
  v_color = vec4(color * a_color.a, a_color.a);
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)",
                                      R"(
precision highp float;
in vec4 v_color;
out vec4 o_color;
void main() {
  o_color = v_color;
}
)"};

const ShaderSource GlShaders::kBlob = {"blob", R"(
layout(location = 0) in vec3 a_pos;     // a corner of a shadow's square, on the ground
layout(location = 1) in vec3 a_corner;  // where in the square (-1 to 1), and the shadow's strength
uniform mat4 u_viewProj;
out vec3 v_uv;
void main() {
  v_uv = a_corner;
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)",
                                       R"(
precision highp float;
in vec3 v_uv;
out vec4 o_color;
void main() {
  float d = length(v_uv.xy);
  float a = (1.0 - smoothstep(0.15, 1.0, d)) * v_uv.z;
  o_color = vec4(vec3(0.05, 0.07, 0.16) * a, a);
}
)"};

// Needs no vertex attributes: vertex numbers 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a
// triangle whose clipped part covers the screen, with v_t running from 0 at the bottom to 1 at the
// top. Its depth equals the cleared value of 1, so a depth test has to let equal depths pass or
// the sky vanishes.
const ShaderSource GlShaders::kBackground = {"background", R"(
out float v_t;
void main() {
  // One triangle over the whole screen, from the vertex number alone.
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_t = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only what nothing covers is shaded
}
)",
                                             R"(
precision highp float;
in float v_t;
uniform vec3 u_top;
uniform vec3 u_bottom;
out vec4 o_color;
void main() { o_color = vec4(mix(u_bottom, u_top, smoothstep(0.0, 1.0, v_t)), 1.0); }
)"};

// a_kind travels as a float and is rounded by adding 0.5 before the cut to int; a number above 3
// is drawn as a trail. Kind 3 takes fract of u, so u may run past 1 to repeat the wave, whose
// brightness swings between 0.4 and 1. The ring's term 1 - d turns negative in the quad's corners,
// which the clamp removes. At a = 1 the output alpha is 0.85, so 15 percent of the background
// stays under the full colour.
const ShaderSource GlShaders::kEffect = {"effect", R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_kind;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out float v_kind;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_kind = a_kind;
  gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)",
                                         R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in float v_kind;
out vec4 o_color;
void main() {
  int kind = int(v_kind + 0.5);
  vec2 p = v_uv * 2.0 - 1.0;
  float a;
  if (kind == 0) {          // soft glow
    float d = length(p);
    a = 1.0 - smoothstep(0.0, 1.0, d);
    a = a * a * 1.4;
  } else if (kind == 1) {   // ring
    float d = length(p);
    a = smoothstep(0.5, 0.72, d) * (1.0 - smoothstep(0.82, 1.0, d)) + (1.0 - d) * 0.15;
  } else if (kind == 2) {   // four-pointed spark
    vec2 q = abs(p);
    a = max((1.0 - q.x) * (1.0 - smoothstep(0.0, 0.18, q.y)), (1.0 - q.y) * (1.0 - smoothstep(0.0, 0.18, q.x)));
    a = max(a, 1.0 - smoothstep(0.0, 0.4, length(p)));
  } else if (kind == 3) {   // line: a bright core, waves sliding along u
    float across = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    a = pow(across, 1.5) * (0.7 + 0.3 * sin(fract(v_uv.x) * 6.2831853));
  } else {                  // trail: fades towards its old end
    float across = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    a = across * (1.0 - v_uv.x);
  }
  a = clamp(a, 0.0, 1.0) * v_color.a;
  // Mostly over, a little added: effects glow yet still show over a bright board.
  o_color = vec4(v_color.rgb * a, a * 0.85);
}
)"};

// Positions are pixels from the top left; on a 1000 wide screen x = 500 lands at 0. Each shape
// gives a distance d in pixels, negative inside, and coverage fades over v_extra.y pixels, at
// least 1, around d = 0. With a border of 3 and a softness of 1, d = -2 shows the line colour and
// d = -4 the fill. Glyphs subtract the border from d, so their outline grows outwards. The radius
// rounds stars and triangles but is the hole of a gear. Programs built with UI_GLYPHS or UI_BOXES
// ignore kind, so they must be given matching quads.
const ShaderSource GlShaders::kUi = {"ui", R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_shape;   // half width, half height, radius, border
layout(location = 3) in vec4 a_fill;
layout(location = 4) in vec4 a_line;
layout(location = 5) in vec4 a_extra;   // kind, softness, parameter, unused
uniform vec2 u_screen;
out vec2 v_local;
out vec4 v_shape;
out vec4 v_fill;
out vec4 v_line;
out vec4 v_extra;
void main() {
  v_local = a_local;
  v_shape = a_shape;
  v_fill = a_fill;
  v_line = a_line;
  v_extra = a_extra;
  gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)",
                                     R"(
precision highp float;
in vec2 v_local;
in vec4 v_shape;
in vec4 v_fill;
in vec4 v_line;
in vec4 v_extra;
uniform sampler2D u_atlas;
out vec4 o_color;

float Box(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Five points of outer radius r; f is the inner radius over the outer.
float Star(vec2 p, float r, float f) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = f * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}

// A triangle pointing right, filling the box of half size h.
float Triangle(vec2 p, vec2 h) {
  vec2 a = vec2(-h.x, -h.y), b = vec2(h.x, 0.0), c = vec2(-h.x, h.y);
  float d = min(min(Segment(p, a, b), Segment(p, b, c)), Segment(p, c, a));
  bool inside = p.x >= -h.x && abs(p.y) <= h.y * (h.x - p.x) / (2.0 * h.x);
  return inside ? -d : d;
}

float Gear(vec2 p, float r, float teeth, float hole) {
  float angle = atan(p.y, p.x);
  float depth = 0.11 * r;
  float wave = clamp(cos(angle * teeth) * 2.2, -1.0, 1.0);
  float d = length(p) - (r - depth + depth * wave);
  return max(d, hole - length(p));
}

void main() {
  int kind = int(v_extra.x + 0.5);
  vec2 p = v_local;
  vec2 h = v_shape.xy;
  float radius = v_shape.z;
  float border = v_shape.w;
  vec4 fill = clamp(v_fill, 0.0, 1.0);
  vec4 line = v_line;
  float d;
  // Software GL runs every branch of a pixel block, so the common kinds have
  // programs of their own (UiPass draws each run of quads with the one it needs).
#if defined(UI_GLYPHS)
  float level = texture(u_atlas, p).r * 255.0 - 128.0;
  d = -level * v_extra.z - border;
#elif defined(UI_BOXES)
  d = Box(p, h, min(radius, min(h.x, h.y)));
#else
  if (kind == 1) {
    // Glyph: field levels to pixels; the outline lies outside the glyph's own edge.
    float level = texture(u_atlas, p).r * 255.0 - 128.0;
    d = -level * v_extra.z - border;
  } else if (kind == 2) {
    d = Star(p, min(h.x, h.y), v_extra.z) - radius;
  } else if (kind == 3) {
    d = Triangle(p, max(h - vec2(radius), vec2(0.5))) - radius;
  } else if (kind == 4) {
    d = Gear(p, min(h.x, h.y), v_extra.z, radius);
  } else if (kind == 5) {
    d = length(p) - min(h.x, h.y);
    float n = max(v_extra.z, 2.0);
    float a = atan(p.y, p.x) + 1.5707963;
    float part = floor(a / (6.2831853 / n));
    if (mod(part, 2.0) > 0.5) fill = line;
    border = 0.0;
  } else {
    d = Box(p, h, min(radius, min(h.x, h.y)));
  }
#endif
  float w = max(v_extra.y, 1.0);
  float outer = 1.0 - smoothstep(-0.5 * w, 0.5 * w, d);
  vec4 f = vec4(fill.rgb * fill.a, fill.a);
  vec4 c;
  if (border > 0.0) {
    float inner = 1.0 - smoothstep(-0.5 * w, 0.5 * w, d + border);
    vec4 b = vec4(line.rgb * line.a, line.a);
    c = mix(b, f, inner) * outer;
  } else {
    c = f * outer;
  }
  o_color = c;
}
)"};

}  // namespace mg
