/*
 * Builds a prize wheel as a tree of UI nodes under a panel, taking its measurements from a
 * WheelLook record while colours and the number of rim lights are fixed here. The parts are
 * created from the shadow up to the pointer, all as children of one root, so the order of the
 * calls is the intended layering. The PrizeWheel component on that root receives the segments,
 * radii, lights and faces, and is drawn once at the end.
 */
#include "ui/WheelLook.h"

#include <string>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/WidgetFactory.h"

namespace {

// Unpacks 0xRRGGBB into 0..1 channels: 0xF2A516 gives 242, 165 and 22, about 0.95, 0.65 and 0.09.
// Bits above the low 24 are masked off, so alpha comes only from `a`.
mg::Color Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

constexpr int kRimLights = 16;

}  // namespace

mg::PrizeWheel* BuildPrizeWheel(mg::Scene& scene, mg::Transform* panel, const WheelLook& look,
                                std::vector<mg::PrizeWheelSegment> segments) {
  using W = WidgetFactory;
  const float size = look.size;
  mg::RectTransform* root =
      W::Node(scene, "_luckyWheel", panel, Place::Centred({0.5f, 1}, {0, look.centreY}, {size, size}));
  mg::Transform* t = &root->transform();
  const float shadow = size + look.shadowPad;
  W::Image(scene, "shadow", t, Place::Centred({0.5f, 0.5f}, {0, -look.rimInset}, {shadow, shadow}), "circle",
           mg::Color{0, 0, 0, 0.35f});
  W::Image(scene, "rim", t, Place::Stretch(), "circle", Hex(0xF2A516));
  // The inset comes off the diameter, so the visible rim is half of it wide: 600 less 40 leaves a
  // 560 disc and a 20 rim.
  const float disc = size - look.discInset;
  W::Image(scene, "disc", t, Place::Centred({0.5f, 0.5f}, {0, 0}, {disc, disc}), "circle", Hex(0x2B2F5C));
  // The pointer's window: whichever segment passes under it is lit.
  W::Image(scene, "pointerGlow", t,
           Place::Centred({0.5f, 0.5f}, {0, look.segmentRadius}, {look.glowSize, look.glowSize}), "glow",
           Hex(0xFFF1A8, 0.95f));
  auto* wheel = root->gameObject->AddComponent<mg::PrizeWheel>();
  // The parameter is moved from here, so the loop below must read wheel->segments.
  wheel->segments = std::move(segments);
  wheel->segmentRadius = look.segmentRadius;
  wheel->rimRadius = size * 0.5f - look.rimInset;
  for (int i = 0; i < kRimLights; ++i) {
    auto* bulb = W::Image(scene, "bulb", t, Place::Centred({0.5f, 0.5f}, {0, 0}, {look.bulbSize, look.bulbSize}),
                          "circle", Hex(0xFFF6D5));
    wheel->rimLights.push_back(bulb->gameObject->GetComponent<mg::RectTransform>());
  }
  const float face = look.faceSize;
  // Views are pushed in segment order, so views[i] belongs to segments[i]; an empty list makes no
  // faces.
  for (size_t i = 0; i < wheel->segments.size(); ++i) {
    mg::PrizeWheel::View v;
    const std::string k = std::to_string(i);
    v.face = W::Image(scene, "segment." + k, t, Place::Centred({0.5f, 0.5f}, {0, 0}, {face, face}), "circle");
    v.node = v.face->gameObject->GetComponent<mg::RectTransform>();
    mg::Transform* s = &v.face->transform();
    v.icon = W::Image(scene, "icon", s, Place::Centred({0.5f, look.iconY}, {0, 0}, {look.iconSize, look.iconSize}),
                      W::kIconCoin);
    v.label = W::Label(scene, "_luckyWheel.label." + k, s,
                       Place::Centred({0.5f, look.labelY}, {0, 0}, {look.labelWidth, 64}), "", look.labelFont);
    v.label->shrinkToFit = true;
    wheel->views.push_back(v);
  }
  W::Image(scene, "hub", t, Place::Centred({0.5f, 0.5f}, {0, 0}, {face, face}), "circle", Hex(0xFFD45C));
  W::Image(scene, "hubStar", t, Place::Centred({0.5f, 0.5f}, {0, 0}, {look.hubStarSize, look.hubStarSize}), "icon_star",
           Hex(0xFFFFFF));
  W::Image(scene, "pointer", t, Place::Centred({0.5f, 1}, {0, look.pointerY}, {look.pointerSize, look.pointerSize}),
           "circle", Hex(0xE8364A));
  // Comes last, once the radii, lights and views are all filled in.
  wheel->Redraw();
  return wheel;
}
