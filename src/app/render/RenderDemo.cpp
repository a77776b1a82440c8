/*
 * Builds a sample scene of a board, monsters, a particle effect, a beam and an interface, then
 * renders 45 frames of it in a window and saves the last as a PNG. BuildRenderDemo fills a scene
 * given to it; RunRenderDemo supplies the window, renderer, clock and scene around it. The camera
 * and the hero are made before Hud, which projects the hero's position to the screen once to place
 * the health bar and coin text.
 */
#include "app/render/RenderDemo.h"

#include <cstdio>

#include "app/render/GlRenderer.h"
#include "platform/ModelDesc.h"
#include "app/window/Window.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace mg {

namespace {

// Reads 0xRRGGBB into channels from 0 to 1, opaque: 0x86CF5E gives 134, 207 and 94 over 255, or
// about 0.53, 0.81 and 0.37.
constexpr Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}


Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of the way to white and keeps alpha: 0.4 with k = 0.5 becomes
// 0.7.
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A round little monster; `melee` carries a sword, otherwise a staff with an orb.
GameObject* Monster(Scene& scene, Vec3 at, float yaw, float size, Color body, bool melee) {
  GameObject* go = scene.CreateObject("Monster");
  go->transform().localPosition = at;
  // The parts below put the face on the +z side, so a yaw of 180 turns a monster towards a viewer
  // at negative z, where the demo's camera stands.
  go->transform().SetLocalEulerAngles({0, yaw, 0});
  go->transform().localScale = Vec3::One() * size;
  ModelDesc* m = go->AddComponent<ModelDesc>();
  m->shadowRadius = 0.48f;
  Color white = Hex(0xFFFFFF), dark = Hex(0x1B1D2B);
  // Overlapping solids need a depth difference to show: taking sizes as full extents, the pupils'
  // fronts come out at z 0.40, just ahead of the whites' 0.38. Moving the eyes forward means
  // moving the pupils with them.
  m->parts = {
      ModelPart::Make("body", ShapeKind::Sphere, {0, 0.46f, 0}, {0.82f, 0.78f, 0.8f}, body),
      ModelPart::Make("belly", ShapeKind::Sphere, {0, 0.4f, 0.2f}, {0.55f, 0.5f, 0.42f}, Lighter(body, 0.5f)),
      ModelPart::Make("footL", ShapeKind::Sphere, {-0.2f, 0.08f, 0.08f}, {0.26f, 0.16f, 0.32f}, Darker(body, 0.7f)),
      ModelPart::Make("footR", ShapeKind::Sphere, {0.2f, 0.08f, 0.08f}, {0.26f, 0.16f, 0.32f}, Darker(body, 0.7f)),
      ModelPart::Make("eyeL", ShapeKind::Sphere, {-0.16f, 0.62f, 0.3f}, {0.22f, 0.24f, 0.16f}, white),
      ModelPart::Make("eyeR", ShapeKind::Sphere, {0.16f, 0.62f, 0.3f}, {0.22f, 0.24f, 0.16f}, white),
      ModelPart::Make("pupilL", ShapeKind::Sphere, {-0.15f, 0.62f, 0.37f}, {0.11f, 0.13f, 0.06f}, dark),
      ModelPart::Make("pupilR", ShapeKind::Sphere, {0.15f, 0.62f, 0.37f}, {0.11f, 0.13f, 0.06f}, dark),
      ModelPart::Make("hornL", ShapeKind::Cone, {-0.22f, 0.9f, 0}, {0.14f, 0.26f, 0.14f}, Hex(0xFFF3D6), {0, 0, 22}),
      ModelPart::Make("hornR", ShapeKind::Cone, {0.22f, 0.9f, 0}, {0.14f, 0.26f, 0.14f}, Hex(0xFFF3D6), {0, 0, -22}),
  };
  if (melee) {
    // The blade, guard and grip share one tilt of -18 degrees and step along it, so they read as a
    // single sword.
    m->parts.push_back(ModelPart::Make("blade", ShapeKind::Box, {0.52f, 0.7f, 0.12f}, {0.07f, 0.62f, 0.16f}, Hex(0xE8EEF6), {0, 0, -18}));
    m->parts.push_back(ModelPart::Make("guard", ShapeKind::Box, {0.45f, 0.42f, 0.12f}, {0.28f, 0.06f, 0.12f}, Hex(0xF2B531), {0, 0, -18}));
    m->parts.push_back(ModelPart::Make("grip", ShapeKind::Cylinder, {0.42f, 0.32f, 0.12f}, {0.07f, 0.18f, 0.07f}, Hex(0x7A4A25), {0, 0, -18}));
  } else {
    m->parts.push_back(ModelPart::Make("staff", ShapeKind::Cylinder, {0.5f, 0.55f, 0.1f}, {0.06f, 0.95f, 0.06f}, Hex(0x8B5A2B)));
    m->parts.push_back(ModelPart::Make("orb", ShapeKind::Sphere, {0.5f, 1.06f, 0.1f}, {0.2f, 0.2f, 0.2f}, Hex(0x7FE3FF)));
  }
  return go;
}

GameObject* Widget(Scene& scene, Transform* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* go = scene.CreateObject(name, parent);
  RectTransform* rt = go->AddComponent<RectTransform>();
  // Both anchors at one point make sizeDelta the widget's own size; with anchors apart it would be
  // added to the span between them.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return go;
}

Image* AddImage(GameObject* go, const char* sprite, Color color = Color::White()) {
  Image* image = go->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Text* AddText(GameObject* go, const std::string& s, float size, bool bold, bool outline, Color color = Color::White(),
              TextAlignment align = TextAlignment::MiddleCenter) {
  Text* text = go->AddComponent<Text>();
  text->text = s;
  text->fontSize = size;
  text->bold = bold;
  text->outline = outline;
  text->color = color;
  text->alignment = align;
  return text;
}

GameObject* Label(Scene& scene, Transform* parent, const std::string& s, Vec2 at, Vec2 size, float fontSize, bool bold,
                  bool outline, Color color = Color::White()) {
  GameObject* go = Widget(scene, parent, "Label", {0.5f, 0.5f}, at, size);
  AddText(go, s, fontSize, bold, outline, color);
  return go;
}

void Board(Scene& scene) {
  GameObject* ground = scene.CreateObject("Ground");
  ModelDesc* g = ground->AddComponent<ModelDesc>();
  g->shadowRadius = 0;
  g->isStatic = true;
  // The deck's edge is 0.3 wider and its centre 0.06 lower, which leaves a darker rim of 0.15 on
  // each side. The grass has its top at y = 0.
  g->parts = {ModelPart::Make("grass", ShapeKind::Box, {0, -0.25f, 1}, {400, 0.5f, 400}, Hex(0x86CF5E)),
              ModelPart::Make("deck", ShapeKind::Box, {0, -0.02f, 0.75f}, {6.2f, 0.12f, 9.4f}, Hex(0xC99A62)),
              ModelPart::Make("deckEdge", ShapeKind::Box, {0, -0.08f, 0.75f}, {6.5f, 0.12f, 9.7f}, Hex(0x8E6238))};
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col) {
      bool enemy = row >= 4;
      // Rows lie 1.08 apart, with 0.4 more before the enemy half: row 3 is at z 0.34 and row 4 at
      // 1.82.
      float z = -2.9f + static_cast<float>(row) * 1.08f + (enemy ? 0.4f : 0);
      float x = -2.2f + static_cast<float>(col) * 1.1f;
      bool lit = row == 1 && col == 3;  // a tile under a drag
      // The sum of row and column is odd and even in turn between neighbours, giving a chequered
      // pattern of two shades in each half.
      Color c = enemy ? ((row + col) % 2 ? Hex(0xF3A0A0) : Hex(0xF7B7AE))
                      : ((row + col) % 2 ? Hex(0xA9D8F5) : Hex(0xC2E4F8));
      if (lit) c = Hex(0xFFE45C);
      GameObject* tile = scene.CreateObject("Tile");
      // A tile 0.08 high centred at y 0.06 has its top at 0.10, the height the monsters are placed
      // at.
      tile->transform().localPosition = {x, 0.06f, z};
      ModelDesc* m = tile->AddComponent<ModelDesc>();
      m->shadowRadius = 0;
      m->isStatic = true;
      m->parts = {ModelPart::Make("tile", ShapeKind::Box, {0, 0, 0}, {0.98f, 0.08f, 0.98f}, c)};
    }
  // A few trees around the board, so the ground reads as a place.
  const Vec3 trees[] = {{-4.4f, 0, -1.5f}, {4.5f, 0, 0.5f}, {-4.6f, 0, 3.8f}, {4.3f, 0, 5.2f}, {-3.8f, 0, 7.5f}, {3.9f, 0, -2.6f}};
  for (Vec3 at : trees) {
    GameObject* tree = scene.CreateObject("Tree");
    tree->transform().localPosition = at;
    ModelDesc* m = tree->AddComponent<ModelDesc>();
    m->shadowRadius = 0.7f;
    m->isStatic = true;
    m->parts = {ModelPart::Make("trunk", ShapeKind::Cylinder, {0, 0.4f, 0}, {0.25f, 0.8f, 0.25f}, Hex(0x8A5A33)),
                ModelPart::Make("crownLow", ShapeKind::Cone, {0, 1.15f, 0}, {1.3f, 1.1f, 1.3f}, Hex(0x3FAF55)),
                ModelPart::Make("crownHigh", ShapeKind::Cone, {0, 1.75f, 0}, {0.95f, 0.9f, 0.95f}, Hex(0x55C766))};
  }
}

void Hud(Scene& scene, Camera* camera, GameObject* barUnit) {
  GameObject* root = scene.CreateObject("HUD");
  root->AddComponent<Canvas>();
  Transform* hud = &root->transform();

  // Coin counter at the top.
  GameObject* coins = Widget(scene, hud, "CoinPill", {0.5f, 1}, {0, -110}, {420, 110});
  AddImage(coins, "pill_dark");
  AddImage(Widget(scene, &coins->transform(), "CoinIcon", {0, 0.5f}, {40, 0}, {130, 130}), "icon_coin");
  GameObject* amount = Widget(scene, &coins->transform(), "_myCoin", {0.5f, 0.5f}, {40, 0}, {300, 100});
  AddText(amount, "12.5K", 64, true, true);
  GameObject* plus = Widget(scene, &coins->transform(), "Plus", {1, 0.5f}, {-10, 0}, {80, 80});
  AddImage(plus, "button_green");
  AddImage(Widget(scene, &plus->transform(), "PlusIcon", {0.5f, 0.5f}, {0, 4}, {44, 44}), "plus");

  // Side buttons.
  GameObject* settings = Widget(scene, hud, "settingsButton", {1, 1}, {-100, -110}, {150, 150});
  AddImage(settings, "button_blue");
  settings->AddComponent<Button>();
  AddImage(Widget(scene, &settings->transform(), "Icon", {0.5f, 0.5f}, {0, 6}, {100, 100}), "icon_settings");
  GameObject* collection = Widget(scene, hud, "_cardCollectionButton", {0, 1}, {100, -290}, {150, 150});
  AddImage(collection, "button_purple");
  AddImage(Widget(scene, &collection->transform(), "Icon", {0.5f, 0.5f}, {0, 6}, {110, 110}), "icon_collection");
  GameObject* wheel = Widget(scene, hud, "_spinButton", {0, 1}, {100, -460}, {150, 150});
  AddImage(wheel, "button_yellow");
  AddImage(Widget(scene, &wheel->transform(), "Icon", {0.5f, 0.5f}, {0, 6}, {112, 112}), "icon_wheel");
  GameObject* video = Widget(scene, hud, "videoButton", {1, 1}, {-100, -290}, {150, 150});
  AddImage(video, "button_red");
  AddImage(Widget(scene, &video->transform(), "Icon", {0.5f, 0.5f}, {0, 6}, {104, 104}), "icon_video");

  GameObject* level = Widget(scene, hud, "LevelPill", {0.5f, 1}, {0, -250}, {330, 86});
  AddImage(level, "pill_light");
  AddText(Widget(scene, &level->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {330, 86}), "LEVEL 7", 50, true, false,
          Hex(0x2B3566));
  // Stars at x -70, 0 and 70 along the pill's lower edge; the first two keep the sprite's colours
  // and the third is dimmed by its tint.
  for (int i = 0; i < 3; ++i)
    AddImage(Widget(scene, &level->transform(), "Star", {0.5f, 0}, {-70.0f + 70.0f * static_cast<float>(i), -40}, {66, 66}),
             i < 2 ? "icon_star" : "icon_star", i < 2 ? Color::White() : Color(0.45f, 0.5f, 0.6f, 0.9f));

  // Buy buttons and the fight button along the bottom.
  struct Buy {
    const char* name;
    const char* sprite;
    const char* icon;
    // Sideways from the bottom centre: at -350, a 300 wide button ends at -200, clear of the fight
    // button, whose left edge is at -165.
    float x;
    const char* price;
  };
  for (const Buy& b : {Buy{"_buyMeleeButton", "button_green", "icon_sword", -350, "1.2K"},
                       Buy{"_buyRangeButton", "button_blue", "icon_arrow", 350, "980"}}) {
    GameObject* button = Widget(scene, hud, b.name, {0.5f, 0}, {b.x, 170}, {300, 200});
    AddImage(button, b.sprite);
    button->AddComponent<Button>();
    AddImage(Widget(scene, &button->transform(), "Icon", {0.5f, 1}, {0, -62}, {104, 104}), b.icon);
    GameObject* price = Widget(scene, &button->transform(), "Price", {0.5f, 0}, {18, 52}, {220, 70});
    AddText(price, b.price, 54, true, true);
    AddImage(Widget(scene, &button->transform(), "Coin", {0.5f, 0}, {-74, 52}, {56, 56}), "icon_coin");
  }
  GameObject* fight = Widget(scene, hud, "_fightButton", {0.5f, 0}, {0, 190}, {330, 240});
  AddImage(fight, "button_orange");
  Button* pressed = fight->AddComponent<Button>();
  (void)pressed;
  AddText(Widget(scene, &fight->transform(), "Text", {0.5f, 0.5f}, {0, 14}, {320, 200}), "FIGHT\n<size=60%>LEVEL 7</size>",
          84, true, true);

  // A health bar and a floating coin text over a unit, through the camera.
  Vec3 screen = camera->WorldToScreenPoint(barUnit->transform().position() + Vec3{0, 1.35f, 0});
  GameObject* bar = Widget(scene, hud, "HpBar", {0, 0}, {0, 0}, {150, 26});
  AddImage(bar, "bar_back");
  GameObject* fill = Widget(scene, &bar->transform(), "Fill", {0, 0}, {0, 0}, {0, 0});
  // Widget pins a child to one point; spreading the anchors to the parent's corners makes the fill
  // follow the bar's size, and the -8 below leaves 4 units on each side: 142 by 18 inside 150 by
  // 26.
  fill->GetComponent<RectTransform>()->anchorMax = {1, 1};
  fill->GetComponent<RectTransform>()->sizeDelta = {-8, -8};
  Image* fillImage = AddImage(fill, "bar_green");
  fillImage->filled = true;
  fillImage->fillAmount = 0.7f;
  bar->GetComponent<RectTransform>()->SetScreenPosition({screen.x, screen.y});
  GameObject* gold = Label(scene, hud, "+25", {0, 0}, {200, 80}, 58, true, true, Hex(0xFFE04A));
  gold->GetComponent<RectTransform>()->SetScreenPosition({screen.x + 60, screen.y - 50});

  // A tip bubble in the middle: panels, wrapping and size tags in one place.
  GameObject* tip = Widget(scene, hud, "Tip", {0.5f, 0.5f}, {0, 520}, {720, 170});
  AddImage(tip, "panel_round");
  AddText(Widget(scene, &tip->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {660, 150}),
          "Drag two <size=52>same</size> monsters together to merge them!", 40, false, false, Hex(0x3A4470));
}

}  // namespace

// Expects a scene whose services already hold the screen size, since Hud converts a world point to
// a screen position while building.
void BuildRenderDemo(Scene& scene) {
  GameObject* camObject = scene.CreateObject("Main Camera");
  Camera* camera = camObject->AddComponent<Camera>();
  camera->fieldOfView = 52;
  camObject->transform().localPosition = {0, 10.5f, -9.6f};
  // Uses the position set just before, so the two steps cannot be swapped. From (0, 10.5, -9.6) to
  // the target the view drops 10.2 over 11.2, about 42 degrees down.
  camObject->transform().localRotation = Quat::LookRotation(Vec3{0, 0.3f, 1.6f} - camObject->transform().localPosition);
  scene.SetMainCamera(camera);

  Board(scene);
  GameObject* hero = Monster(scene, {-1.1f, 0.1f, -1.82f}, 180, 1.0f, Hex(0x6FD0FF), true);
  Monster(scene, {1.1f, 0.1f, -1.82f}, 180, 1.0f, Hex(0xFF9A5C), false);
  Monster(scene, {0.0f, 0.1f, -2.9f}, 180, 0.85f, Hex(0x9BE36B), true);
  Monster(scene, {-1.1f, 0.1f, 2.82f}, 180, 1.1f, Hex(0xC58BFF), false);
  Monster(scene, {1.1f, 0.1f, 3.9f}, 180, 1.5f, Hex(0xFF6B7E), true);  // a boss: bigger

  GameObject* fx = scene.CreateObject("FX_MagicYellowCircle");
  fx->transform().localPosition = {1.1f, 0.25f, -1.82f};
  ParticleEffect* sparks = fx->AddComponent<ParticleEffect>();
  sparks->texture = "spark";
  // At 40 a second, each living 0.9 seconds, the steady stream settles at about 36 particles,
  // besides the burst of 20.
  sparks->emissionRate = 40;
  sparks->burstCount = 20;
  sparks->startSpeed = 1.6f;
  sparks->startSize = 0.35f;
  sparks->startLifetime = 0.9f;
  sparks->gravity = {0, -1.5f, 0};
  // Alpha runs down to 0 at the end of life, so a spark fades out instead of popping.
  sparks->colorOverLifetime = {{0, Color(1, 0.92f, 0.3f, 1)}, {0.6f, Color(1, 0.7f, 0.1f, 0.9f)}, {1, Color(1, 0.45f, 0.1f, 0)}};
  sparks->sizeOverLifetime = {{0, 1}, {1, 0.3f}};

  GameObject* beam = scene.CreateObject("Beam");
  LineRenderer* line = beam->AddComponent<LineRenderer>();
  // Runs from the staff bearer at x 1.1 in the near half to the one at x -1.1 in the far half.
  line->SetPosition(0, {1.1f, 1.15f, -1.72f});
  line->SetPosition(1, {-1.1f, 0.9f, 2.82f});
  line->width = 0.22f;
  line->color = Color(0.5f, 0.9f, 1, 1);
  line->SetScrollSpeed({2, 0});
  line->textureScale = {4, 1};

  Hud(scene, camera, hero);
}

int RunRenderDemo(const std::string& pngPath) {
  std::string error;
  WindowOptions options;
  // Opened first because the renderer needs its current OpenGL context. Locals are destroyed in
  // reverse order, so the renderer goes while the window still exists.
  auto window = Window::Open(options, &error);
  if (!window) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto renderer = GlRenderer::Create(&error);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // A fixed step of 1/60 second makes the 45 frames 0.75 seconds of scene time however fast the
  // machine is, so the picture catches the particles mid-life.
  SteppedClock clock(1.0f / 60.0f);
  Services services;
  services.clock = &clock;
  // Has to be set before the scene is made from these services and the demo lays out its health
  // bar.
  services.screen = window->drawableSize();
  Scene scene(services);
  Scene::MakeCurrent current(scene);
  BuildRenderDemo(scene);
  for (int frame = 0; frame < 45; ++frame) {
    // Input comes first, so that the tick can use this frame's events, and drawing follows the
    // tick, so the picture shows the updated state.
    window->Poll(scene.input());
    scene.Tick();
    renderer->Render(scene);
    // Taken before Present, since the back buffer's contents are undefined after a swap. Frame 44
    // is the last of the 45.
    if (frame == 44 && !renderer->Screenshot(pngPath, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    window->Present();
  }
  return 0;
}

}  // namespace mg
