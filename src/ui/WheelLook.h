#pragma once
// How a prize wheel looks: its size and where it sits on the panel, the sizes
// of its rim, lights, segment faces, hub and pointer. The daily wheel and the
// result wheel share one builder and differ only in this record.
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/PrizeWheel.h"

struct WheelLook {
  float size;           // the rim's diameter
  float centreY;        // the centre, below the panel's top edge
  float rimInset;       // the shadow's drop and the lights' inset from the rim
  float shadowPad;      // the shadow's reach beyond the rim
  float discInset;      // the rim's width, both sides
  float segmentRadius;  // the faces' circle; the pointer's glow sits on it
  float glowSize;
  float bulbSize;
  float faceSize;  // a segment's face, and the hub
  float iconY;     // icon and label anchors inside a face
  float iconSize;
  float labelY;
  float labelWidth;
  int labelFont;
  float hubStarSize;
  float pointerY;
  float pointerSize;
};

// Builds the wheel "_luckyWheel" under `panel` with one face per segment
// (labels "_luckyWheel.label.<i>") and draws it once.
mg::PrizeWheel* BuildPrizeWheel(mg::Scene& scene, mg::Transform* panel, const WheelLook& look,
                                std::vector<mg::PrizeWheelSegment> segments);
