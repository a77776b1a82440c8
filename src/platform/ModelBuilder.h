#pragma once
// Reads a model description from template content and works out where each
// part is drawn. The content form:
//
//   { "shadow": 0.45,
//     "parts": [ { "name": "body", "shape": "sphere", "bone": "Body",
//                  "position": [0, 0.6, 0], "rotation": [0, 45, 0],
//                  "scale": [0.8, 0.9, 0.8], "color": "#6BCB77" }, ... ] }
//
// "shape" is one of box, sphere, cone, capsule, cylinder and is required;
// every other member may be left out ("scale" also takes one number). A
// colour is "#RRGGBB", "#RRGGBBAA" or an array of 3 or 4 numbers 0..1.
#include <string>
#include <vector>

#include "platform/ModelDesc.h"
#include "platform/Json.h"
#include "platform/Matrix.h"

namespace mg {

class ModelBuilder {
 public:
  // Fills `out` from the description; on a fault returns false with one line
  // in `error` naming `source` and the member that is wrong, `out` untouched.
  static bool FromJson(const Json& desc, const std::string& source, ModelDesc* out, std::string* error);
  // The same from text.
  static bool FromText(const std::string& text, const std::string& source, ModelDesc* out, std::string* error);

  // Adds a ModelDesc built from the description to the object; nullptr (and
  // the error line) on a fault.
  static ModelDesc* Attach(GameObject& object, const Json& desc, const std::string& source, std::string* error);

  // World matrices of the parts, in order (one per part, hidden ones too): the
  // bone's world placement (the object's when the part has none, or when the
  // bone is missing) times the part's own placement.
  static void PartMatrices(const ModelDesc& model, std::vector<Mat4>* out);
};

// The placement of a transform in world space, scale included.
Mat4 WorldMatrix(const Transform& t);

}  // namespace mg
