/*
 * Turns a JSON model description into a ModelDesc and computes world matrices for its parts.
 * FromText parses and hands over to FromJson, which checks each member through the small readers
 * and stops at the first fault with one error line. Attach runs FromJson on a temporary before it
 * touches the object. PartMatrices works on the finished parts, placing each through WorldMatrix.
 */
#include "platform/ModelBuilder.h"

#include <cstdlib>

namespace mg {

namespace {

bool HexColor(const std::string& s, Color* out) {
  // The length is checked first, so s[0] exists and the loop reads whole pairs; without a fourth
  // pair alpha stays 1.
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    char buf[3] = {s[i], s[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(buf, &end, 16);
    // strtol stops at the first character it cannot use, so "1G" leaves end one short.
    if (end != buf + 2) return false;
    ch[k] = static_cast<float>(v) / 255.0f;
  }
  *out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool ReadColor(const Json& v, Color* out) {
  if (v.is_string()) return HexColor(v.get<std::string>(), out);
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    ch[i] = v[i].get<float>();
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(ch[i] >= 0 && ch[i] <= 1)) return false;
  }
  *out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool ReadVec3(const Json& v, Vec3* out, bool allowScalar) {
  // Only scale allows this form: 2 becomes (2, 2, 2).
  if (allowScalar && v.is_number()) {
    float s = v.get<float>();
    *out = {s, s, s};
    return true;
  }
  if (!v.is_array() || v.size() != 3) return false;
  for (const Json& e : v)
    if (!e.is_number()) return false;
  *out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

}  // namespace

bool ModelBuilder::FromJson(const Json& desc, const std::string& source, ModelDesc* out, std::string* error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    *error = source + ": " + where + ": " + what;
    return false;
  };
  if (!desc.is_object()) return fail("model", "not an object");
  // Without a "shadow" member the value already in out is kept.
  float shadow = out->shadowRadius;
  if (desc.contains("shadow")) {
    if (!desc["shadow"].is_number() || !(desc["shadow"].get<float>() >= 0))
      return fail("shadow", "not a number of 0 or more");
    shadow = desc["shadow"].get<float>();
  }
  if (!desc.contains("parts") || !desc["parts"].is_array()) return fail("parts", "missing or not an array");

  // Parts gather here and reach out only after the last one passes, so a fault in parts[3] cannot
  // leave three new parts behind.
  std::vector<ModelPart> parts;
  const Json& list = desc["parts"];
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& p = list[i];
    std::string at = "parts[" + std::to_string(i) + "]";
    if (!p.is_object()) return fail(at, "not an object");
    ModelPart part;
    if (!p.contains("shape") || !p["shape"].is_string()) return fail(at + ".shape", "missing");
    std::string shape = p["shape"].get<std::string>();
    if (!ShapeKindFromName(shape, &part.shape))
      return fail(at + ".shape", "unknown shape \"" + PrintableText(shape) + "\" (box, sphere, cone, capsule, cylinder)");
    if (p.contains("name")) {
      if (!p["name"].is_string()) return fail(at + ".name", "not a string");
      part.name = p["name"].get<std::string>();
    }
    if (p.contains("bone")) {
      if (!p["bone"].is_string()) return fail(at + ".bone", "not a string");
      part.bone = p["bone"].get<std::string>();
    }
    // An absent member skips the reader, so the part keeps its default; rotation, scale and color
    // work the same way.
    if (p.contains("position") && !ReadVec3(p["position"], &part.position, false))
      return fail(at + ".position", "not three numbers");
    if (p.contains("rotation") && !ReadVec3(p["rotation"], &part.rotation, false))
      return fail(at + ".rotation", "not three numbers");
    if (p.contains("scale") && !ReadVec3(p["scale"], &part.scale, true))
      return fail(at + ".scale", "not a number or three numbers");
    if (p.contains("color") && !ReadColor(p["color"], &part.color))
      return fail(at + ".color", "not \"#RRGGBB\", \"#RRGGBBAA\" or 3 to 4 numbers 0..1");
    if (p.contains("visible")) {
      if (!p["visible"].is_boolean()) return fail(at + ".visible", "not true or false");
      part.visible = p["visible"].get<bool>();
    }
    parts.push_back(std::move(part));
  }
  // An empty list is accepted and leaves the model with no parts. The visible and isStatic flags
  // of out are not changed.
  out->parts = std::move(parts);
  out->shadowRadius = shadow;
  return true;
}

bool ModelBuilder::FromText(const std::string& text, const std::string& source, ModelDesc* out, std::string* error) {
  std::string why;
  auto json = ParseJson(text, &why);
  if (!json) {
    *error = source + ": not valid JSON: " + why;
    return false;
  }
  return FromJson(*json, source, out, error);
}

ModelDesc* ModelBuilder::Attach(GameObject& object, const Json& desc, const std::string& source, std::string* error) {
  ModelDesc built;
  if (!FromJson(desc, source, &built, error)) return nullptr;
  // Added only once the description has passed, so a fault leaves no half-built component. Any
  // further field that FromJson fills must be carried over here as well.
  ModelDesc* model = object.AddComponent<ModelDesc>();
  model->parts = std::move(built.parts);
  model->shadowRadius = built.shadowRadius;
  return model;
}

// Climbs to the root by recursion, with the parent's matrix on the left: a child at x = 1 under an
// unrotated root at x = 10 with scale 2 lands at 10 + 2 * 1 = 12. Nothing is cached, so each call
// repeats the climb.
Mat4 WorldMatrix(const Transform& t) {
  Mat4 local = Mat4::TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

void ModelBuilder::PartMatrices(const ModelDesc& model, std::vector<Mat4>* out) {
  // Old entries must go first, so that entry i belongs to parts[i].
  out->clear();
  const Transform& root = model.transform();
  Mat4 rootWorld = WorldMatrix(root);
  for (const ModelPart& part : model.parts) {
    Mat4 base = rootWorld;
    if (!part.bone.empty())
      if (const Transform* bone = root.Find(part.bone)) base = WorldMatrix(*bone);
    out->push_back(base * Mat4::TRS(part.position, Quat::Euler(part.rotation), part.scale));
  }
}

}  // namespace mg
