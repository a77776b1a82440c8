/*
 * Builds the table of named sprite recipes and looks them up. Helpers make single layers, the
 * recipe functions stack them from back to front, and Build registers the results, which Default
 * keeps for the life of the program. Resolve turns a name into a recipe and has a stand-by for
 * names it does not find. Lengths depend on the helper: layers from Fill use canvas units, those
 * from Icon use fractions of the square's side, so the same field may hold 44 in one and 0.08 in
 * the other.
 */
#include "app/render/SpriteRegistry.h"

#include <cstdint>

namespace mg {

namespace {

// Takes 0xRRGGBB and scales each byte to 0..1: 0xFF8A1F gives red 255/255 = 1, green 138/255 =
// 0.54 and blue 31/255 = 0.12. Alpha is separate and opaque by default.
constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

constexpr Color kShadow = Color(0.05f, 0.07f, 0.15f, 0.30f);

// A layer with a vertical gradient.
SpriteLayer Fill(Color top, Color bottom, float radius = 0) {
  SpriteLayer l;
  l.top = top;
  l.bottom = bottom;
  l.radius = radius;
  return l;
}

// Changes the layer in place. Recipes store copies, so it has to run before the layer is pushed.
SpriteLayer& Outline(SpriteLayer& l, float width, Color c) {
  l.border = width;
  l.borderColor = c;
  return l;
}

// A layer of an icon: square, lengths relative to its side.
SpriteLayer Icon(SpriteShape shape, Rect area, Color top, Color bottom) {
  // The area is in fractions with y up from the bottom: {0.07, 0.52, 0.86, 0.34} covers the height
  // from 0.52 to 0.86.
  SpriteLayer l = Fill(top, bottom);
  l.shape = shape;
  l.area = area;
  l.square = true;
  l.relative = true;
  return l;
}

// Works on a copy, so area, radius, rotation and param stay those of the source, and the shadow
// has the same outline. Call it once these are set, and push the result before the source or it
// would cover it. `drop` and `blur` are in the source layer's own unit: 12 and 22 for a button,
// 0.05 and 0.08 for the coin. A positive `drop` moves it down.
SpriteLayer ShadowOf(SpriteLayer l, float drop, float blur) {
  l.top = l.bottom = kShadow;
  l.border = 0;
  l.offset = {0, -drop};
  l.softness = blur;
  return l;
}

// Filled by position in Build, so the order of the fields matters.
struct Palette {
  Color top, bottom, lip, edge;
};

// A chunky button: a soft shadow, a darker lip under the face, and a gloss on top.
SpriteRecipe Button(Palette p) {
  constexpr float r = 44;
  SpriteRecipe s;
  SpriteLayer body = Fill(p.lip, p.lip, r);
  Outline(body, 5, p.edge);
  s.layers.push_back(ShadowOf(body, 12, 22));
  s.layers.push_back(body);
  SpriteLayer face = Fill(p.top, p.bottom, r - 4);
  // The face leaves more room at the bottom than on the other sides, and the lip colour shows
  // there. On a button of 200 by 100 units it is 190 wide and 100 - 5 - 16 = 79 high.
  face.insetLeft = face.insetRight = face.insetTop = 5;
  face.insetBottom = 16;
  s.layers.push_back(face);
  SpriteLayer gloss = Fill(Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0.06f), r * 0.6f);
  // Covers the top 48 percent. On a button 100 units high that is 48, less the inset of 11, so 37;
  // the painter then cuts the radius from 26.4 to 18.5, half of that height.
  gloss.area = {0, 0.52f, 1, 0.48f};
  gloss.insetLeft = gloss.insetRight = 22;
  gloss.insetTop = 11;
  s.layers.push_back(gloss);
  return s;
}

SpriteRecipe Bar(Color top, Color bottom) {
  SpriteRecipe s;
  // kRound takes half the shorter side as the radius, so the ends stay round at whatever length
  // the bar is drawn.
  SpriteLayer body = Fill(top, bottom, SpriteLayer::kRound);
  s.layers.push_back(body);
  SpriteLayer shine = Fill(Color(1, 1, 1, 0.40f), Color(1, 1, 1, 0.0f), SpriteLayer::kRound);
  // The shine fades to nothing at mid-height. A bar 4 units high or less gets none, because the
  // top inset of 2 uses up its half and the painter skips the layer.
  shine.area = {0, 0.5f, 1, 0.5f};
  shine.insetLeft = shine.insetRight = 6;
  shine.insetTop = 2;
  s.layers.push_back(shine);
  return s;
}

SpriteRecipe Coin() {
  SpriteRecipe s;
  SpriteLayer rim = Icon(SpriteShape::RoundBox, {0.04f, 0.04f, 0.92f, 0.92f}, Hex(0xFFDB5E), Hex(0xEE9A10));
  rim.radius = SpriteLayer::kRound;
  Outline(rim, 0.06f, Hex(0xB8660A));
  s.layers.push_back(ShadowOf(rim, 0.05f, 0.08f));
  s.layers.push_back(rim);
  // The gradient runs against the rim's, dark above and light below, which makes the middle look
  // sunken.
  SpriteLayer inner = Icon(SpriteShape::RoundBox, {0.2f, 0.2f, 0.6f, 0.6f}, Hex(0xF4A21C), Hex(0xFFE27A));
  inner.radius = SpriteLayer::kRound;
  s.layers.push_back(inner);
  SpriteLayer star = Icon(SpriteShape::Star, {0.29f, 0.27f, 0.42f, 0.42f}, Hex(0xFFF6C2), Hex(0xFFCB3C));
  star.param = 0.46f;
  star.radius = 0.02f;
  s.layers.push_back(star);
  SpriteLayer gloss = Icon(SpriteShape::RoundBox, {0.22f, 0.62f, 0.26f, 0.16f}, Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0.1f));
  gloss.radius = SpriteLayer::kRound;
  // The painter turns a layer about the middle of the sprite, not its own, so this also moves the
  // gloss: its centre goes from (0.35, 0.70) to about (0.26, 0.58).
  gloss.rotation = 35;
  s.layers.push_back(gloss);
  return s;
}

SpriteRecipe Star() {
  SpriteRecipe s;
  SpriteLayer star = Icon(SpriteShape::Star, {0.02f, 0.02f, 0.96f, 0.96f}, Hex(0xFFEC6E), Hex(0xFFAE1A));
  star.param = 0.48f;
  star.radius = 0.04f;
  Outline(star, 0.06f, Hex(0xD5800A));
  // Made after param and radius are set, so the shadow takes the star's exact shape.
  s.layers.push_back(ShadowOf(star, 0.04f, 0.05f));
  s.layers.push_back(star);
  return s;
}

SpriteRecipe Cards() {
  SpriteRecipe s;
  SpriteLayer back = Icon(SpriteShape::RoundBox, {0.34f, 0.14f, 0.5f, 0.72f}, Hex(0xB49BFF), Hex(0x7457E8));
  back.radius = 0.08f;
  back.rotation = -14;
  Outline(back, 0.05f, Color::White());
  SpriteLayer front = Icon(SpriteShape::RoundBox, {0.14f, 0.12f, 0.5f, 0.72f}, Hex(0x6AD2FF), Hex(0x2E8CF0));
  front.radius = 0.08f;
  front.rotation = 10;
  Outline(front, 0.05f, Color::White());
  s.layers.push_back(ShadowOf(back, 0.04f, 0.06f));
  s.layers.push_back(back);
  // Pushed after the back card, so that the front card's shadow falls on it.
  s.layers.push_back(ShadowOf(front, 0.03f, 0.05f));
  s.layers.push_back(front);
  SpriteLayer star = Icon(SpriteShape::Star, {0.22f, 0.32f, 0.32f, 0.32f}, Hex(0xFFF3A0), Hex(0xFFC62E));
  star.param = 0.48f;
  // The same angle as the front card. Both turn about the sprite's middle, so the star keeps its
  // place on the card; change the two together.
  star.rotation = 10;
  s.layers.push_back(star);
  return s;
}

SpriteRecipe Gear() {
  SpriteRecipe s;
  SpriteLayer gear = Icon(SpriteShape::Gear, {0.04f, 0.04f, 0.92f, 0.92f}, Hex(0xF2F5FA), Hex(0xAEB9C8));
  gear.param = 8;
  gear.radius = 0.15f;
  Outline(gear, 0.05f, Hex(0x5F6B7C));
  s.layers.push_back(ShadowOf(gear, 0.04f, 0.06f));
  s.layers.push_back(gear);
  return s;
}

SpriteRecipe Wheel() {
  SpriteRecipe s;
  SpriteLayer rim = Icon(SpriteShape::RoundBox, {0.02f, 0.02f, 0.96f, 0.96f}, Hex(0xFFDB5E), Hex(0xE8940F));
  rim.radius = SpriteLayer::kRound;
  Outline(rim, 0.04f, Hex(0xA85C08));
  s.layers.push_back(ShadowOf(rim, 0.04f, 0.07f));
  s.layers.push_back(rim);
  SpriteLayer wheel = Icon(SpriteShape::Wheel, {0.11f, 0.11f, 0.78f, 0.78f}, Hex(0xFF6B7E), Hex(0xFF6B7E));
  // Set directly and not through Outline, so the border width keeps its default. The painter
  // passes the tinted colour on either way.
  wheel.borderColor = Hex(0xFFF1C9);
  wheel.param = 8;
  s.layers.push_back(wheel);
  SpriteLayer hub = Icon(SpriteShape::RoundBox, {0.38f, 0.38f, 0.24f, 0.24f}, Color::White(), Hex(0xD9DEE8));
  hub.radius = SpriteLayer::kRound;
  Outline(hub, 0.03f, Hex(0xA85C08));
  s.layers.push_back(hub);
  SpriteLayer pointer = Icon(SpriteShape::Triangle, {0.4f, 0.78f, 0.2f, 0.2f}, Hex(0xFF4F5E), Hex(0xC9303E));
  pointer.rotation = -90;
  s.layers.push_back(pointer);
  return s;
}

SpriteRecipe Video() {
  SpriteRecipe s;
  SpriteLayer body = Icon(SpriteShape::RoundBox, {0.04f, 0.14f, 0.92f, 0.72f}, Hex(0xFF7A9A), Hex(0xE23A62));
  body.radius = 0.18f;
  Outline(body, 0.05f, Color::White());
  s.layers.push_back(ShadowOf(body, 0.04f, 0.06f));
  s.layers.push_back(body);
  // Its centre is at 0.54 across, slightly right of the middle of the body.
  SpriteLayer play = Icon(SpriteShape::Triangle, {0.39f, 0.31f, 0.3f, 0.38f}, Color::White(), Hex(0xFFE3EA));
  play.radius = 0.03f;
  s.layers.push_back(play);
  return s;
}

SpriteRecipe Play() {
  SpriteRecipe s;
  SpriteLayer play = Icon(SpriteShape::Triangle, {0.2f, 0.12f, 0.7f, 0.76f}, Color::White(), Hex(0xE8ECF4));
  play.radius = 0.05f;
  s.layers.push_back(ShadowOf(play, 0.04f, 0.05f));
  s.layers.push_back(play);
  return s;
}

SpriteRecipe Plus() {
  SpriteRecipe s;
  // The shadows of both bars go in before either bar, since a shadow pushed between them would
  // darken the first bar where they cross. The rectangles here must equal those in the second
  // loop.
  for (Rect r : {Rect{0.12f, 0.38f, 0.76f, 0.24f}, Rect{0.38f, 0.12f, 0.24f, 0.76f}}) {
    SpriteLayer bar = Icon(SpriteShape::RoundBox, r, Color::White(), Hex(0xE6EAF2));
    bar.radius = 0.08f;
    s.layers.push_back(ShadowOf(bar, 0.04f, 0.04f));
  }
  for (Rect r : {Rect{0.12f, 0.38f, 0.76f, 0.24f}, Rect{0.38f, 0.12f, 0.24f, 0.76f}}) {
    SpriteLayer bar = Icon(SpriteShape::RoundBox, r, Color::White(), Hex(0xE6EAF2));
    bar.radius = 0.08f;
    s.layers.push_back(bar);
  }
  return s;
}

SpriteRecipe Close() {
  SpriteRecipe s;
  SpriteLayer disc = Icon(SpriteShape::RoundBox, {0.04f, 0.04f, 0.92f, 0.92f}, Hex(0xFF7A6B), Hex(0xE23B3B));
  disc.radius = SpriteLayer::kRound;
  Outline(disc, 0.07f, Color::White());
  s.layers.push_back(ShadowOf(disc, 0.04f, 0.06f));
  s.layers.push_back(disc);
  // The bar is centred on the sprite at (0.5, 0.5), so turning it does not move it and the two
  // copies cross in the middle of the disc.
  for (float angle : {45.0f, -45.0f}) {
    SpriteLayer bar = Icon(SpriteShape::RoundBox, {0.24f, 0.42f, 0.52f, 0.16f}, Color::White(), Color::White());
    bar.radius = 0.08f;
    bar.rotation = angle;
    s.layers.push_back(bar);
  }
  return s;
}

SpriteRecipe Chest() {
  SpriteRecipe s;
  SpriteLayer body = Icon(SpriteShape::RoundBox, {0.1f, 0.08f, 0.8f, 0.5f}, Hex(0xC8843E), Hex(0x94561F));
  body.radius = 0.06f;
  Outline(body, 0.045f, Hex(0x5A3210));
  SpriteLayer lid = Icon(SpriteShape::RoundBox, {0.07f, 0.52f, 0.86f, 0.34f}, Hex(0xE2A55A), Hex(0xB36E2D));
  lid.radius = 0.13f;
  Outline(lid, 0.045f, Hex(0x5A3210));
  // Runs from the bottom of the body at 0.08 to the top of the lid at 0.86, so it has to be pushed
  // after both.
  SpriteLayer band = Icon(SpriteShape::RoundBox, {0.43f, 0.08f, 0.14f, 0.78f}, Hex(0xFFE27A), Hex(0xE6A21E));
  SpriteLayer lock = Icon(SpriteShape::RoundBox, {0.39f, 0.42f, 0.22f, 0.2f}, Hex(0xFFF0A8), Hex(0xF0B02A));
  lock.radius = 0.05f;
  Outline(lock, 0.03f, Hex(0x8A5A0A));
  // Only the body casts a shadow; the order that follows puts the lock over the band.
  s.layers.push_back(ShadowOf(body, 0.04f, 0.06f));
  for (const SpriteLayer& l : {body, lid, band, lock}) s.layers.push_back(l);
  return s;
}

SpriteRecipe Sword() {
  SpriteRecipe s;
  SpriteLayer blade = Icon(SpriteShape::RoundBox, {0.44f, 0.34f, 0.12f, 0.6f}, Color::White(), Hex(0xAFC0D6));
  blade.radius = 0.05f;
  Outline(blade, 0.03f, Hex(0x4E5D72));
  SpriteLayer guard = Icon(SpriteShape::RoundBox, {0.26f, 0.28f, 0.48f, 0.09f}, Hex(0xFFE27A), Hex(0xE0A020));
  guard.radius = 0.04f;
  Outline(guard, 0.025f, Hex(0x8A5A0A));
  SpriteLayer grip = Icon(SpriteShape::RoundBox, {0.45f, 0.08f, 0.1f, 0.21f}, Hex(0xA0643A), Hex(0x6B3E1E));
  grip.radius = 0.04f;
  // The sword is laid out upright and turned as a whole. Each part is a copy given the same angle,
  // and the shared pivot keeps them joined; -40 leans the blade to the right. The parts overlap a
  // little, the blade starting at 0.34 and the guard ending at 0.37, so no gap shows.
  for (SpriteLayer l : {blade, guard, grip}) {
    l.rotation = -40;
    s.layers.push_back(l);
  }
  return s;
}

SpriteRecipe Arrow() {
  SpriteRecipe s;
  SpriteLayer shaft = Icon(SpriteShape::RoundBox, {0.12f, 0.46f, 0.62f, 0.08f}, Hex(0xD9A066), Hex(0x9C6534));
  shaft.radius = 0.03f;
  SpriteLayer head = Icon(SpriteShape::Triangle, {0.68f, 0.36f, 0.24f, 0.28f}, Color::White(), Hex(0xAFC0D6));
  Outline(head, 0.025f, Hex(0x4E5D72));
  SpriteLayer feather = Icon(SpriteShape::RoundBox, {0.06f, 0.38f, 0.18f, 0.24f}, Hex(0xFF7A8C), Hex(0xD9405A));
  feather.radius = 0.04f;
  // Laid out flat with the head on the right, then turned together: the head's centre goes from
  // (0.80, 0.50) to about (0.73, 0.69), so the arrow points up and to the right.
  for (SpriteLayer l : {shaft, head, feather}) {
    l.rotation = 40;
    s.layers.push_back(l);
  }
  return s;
}

SpriteRecipe MusicNote(bool off) {
  SpriteRecipe s;
  Color top = Color::White(), bottom = Hex(0xDDE3EE);
  SpriteLayer head = Icon(SpriteShape::RoundBox, {0.2f, 0.12f, 0.3f, 0.24f}, top, bottom);
  head.radius = SpriteLayer::kRound;
  head.rotation = 20;
  SpriteLayer stem = Icon(SpriteShape::RoundBox, {0.42f, 0.22f, 0.08f, 0.62f}, top, bottom);
  stem.radius = 0.03f;
  SpriteLayer flag = Icon(SpriteShape::RoundBox, {0.44f, 0.66f, 0.32f, 0.16f}, top, bottom);
  flag.radius = 0.06f;
  flag.rotation = -25;
  // Shadows first for all three parts, so none falls on a neighbouring part of the same note.
  for (const SpriteLayer& l : {head, stem, flag}) s.layers.push_back(ShadowOf(l, 0.03f, 0.04f));
  for (const SpriteLayer& l : {head, stem, flag}) s.layers.push_back(l);
  if (off) {
    // Pushed last to lie over the note. At -45 it runs from upper left to lower right.
    SpriteLayer slash = Icon(SpriteShape::RoundBox, {0.08f, 0.45f, 0.84f, 0.1f}, Hex(0xFF5A5A), Hex(0xD93636));
    slash.radius = 0.05f;
    slash.rotation = -45;
    Outline(slash, 0.02f, Color::White());
    s.layers.push_back(slash);
  }
  return s;
}

SpriteRecipe Single(SpriteLayer l) {
  SpriteRecipe s;
  s.layers.push_back(l);
  return s;
}

// Registering a name twice keeps the later recipe, so the names must differ.
SpriteRegistry Build() {
  SpriteRegistry r;
  r.Register("button_green", Button({Hex(0x8BE45E), Hex(0x3DB43A), Hex(0x2B8A2F), Hex(0x1D6524)}));
  r.Register("button_blue", Button({Hex(0x66CFFF), Hex(0x2E8BEB), Hex(0x1F60B5), Hex(0x17478A)}));
  r.Register("button_orange", Button({Hex(0xFFC452), Hex(0xFF8A1F), Hex(0xCF5E17), Hex(0x9A4210)}));
  r.Register("button_red", Button({Hex(0xFF8270), Hex(0xE8413A), Hex(0xB02A2A), Hex(0x821D1D)}));
  r.Register("button_purple", Button({Hex(0xC794FF), Hex(0x8A55F0), Hex(0x6236B8), Hex(0x48258C)}));
  r.Register("button_yellow", Button({Hex(0xFFE866), Hex(0xFFC21F), Hex(0xD49A10), Hex(0x9C6F08)}));
  r.Register("button_grey", Button({Hex(0xDCE1E8), Hex(0xA6AFBB), Hex(0x7B838E), Hex(0x5A616B)}));
  // The light face of the HUD's round icon buttons.
  r.Register("button_round", Button({Hex(0xFFFFFF), Hex(0xE4EAF3), Hex(0xB8C2D3), Hex(0x8F9BB0)}));

  SpriteLayer panel = Fill(Color::White(), Hex(0xEEF2F9), 48);
  Outline(panel, 6, Hex(0xCBD4E3));
  // The outer braces are the recipe and the inner ones its list of layers, with the shadow first.
  r.Register("panel_round", {{ShadowOf(panel, 14, 34), panel}});
  SpriteLayer dark = Fill(Hex(0x27305A, 0.92f), Hex(0x1A2040, 0.92f), 40);
  Outline(dark, 4, Color(1, 1, 1, 0.16f));
  r.Register("panel_dark", {{ShadowOf(dark, 10, 26), dark}});
  SpriteLayer pill = Fill(Hex(0x1C2443, 0.78f), Hex(0x111733, 0.84f), SpriteLayer::kRound);
  Outline(pill, 3, Color(1, 1, 1, 0.18f));
  r.Register("pill_dark", Single(pill));
  SpriteLayer light = Fill(Color(1, 1, 1, 0.95f), Hex(0xE9EEF6, 0.95f), SpriteLayer::kRound);
  Outline(light, 3, Hex(0xC5CFDF));
  r.Register("pill_light", Single(light));
  // Plain white, because the tint multiplies the colours and so white takes on the tint itself.
  r.Register("circle", Single(Fill(Color::White(), Color::White(), SpriteLayer::kRound)));
  // The area stops 0.2 short of the square on each side, which leaves room for the wide soft edge.
  SpriteLayer glow = Icon(SpriteShape::RoundBox, {0.2f, 0.2f, 0.6f, 0.6f}, Color(1, 1, 1, 0.85f), Color(1, 1, 1, 0.85f));
  glow.radius = SpriteLayer::kRound;
  glow.softness = 0.45f;
  r.Register("glow", Single(glow));
  // No radius is given, so the corners stay square; the lower end is slightly more opaque than the
  // upper.
  r.Register("dim", Single(Fill(Color(0.02f, 0.03f, 0.08f, 0.62f), Color(0.02f, 0.03f, 0.08f, 0.72f))));

  SpriteLayer back = Fill(Hex(0x252B45, 0.9f), Hex(0x161A2E, 0.9f), SpriteLayer::kRound);
  Outline(back, 3, Hex(0x0D1020));
  r.Register("bar_back", Single(back));
  r.Register("bar_green", Bar(Hex(0x9BF06A), Hex(0x3DBE3A)));
  r.Register("bar_red", Bar(Hex(0xFF8A7A), Hex(0xE43A3A)));
  r.Register("bar_blue", Bar(Hex(0x7FD8FF), Hex(0x2F8CEB)));
  r.Register("bar_yellow", Bar(Hex(0xFFEE7A), Hex(0xFFB81F)));

  r.Register("coin", Coin());
  r.Register("star", Star());
  r.Register("cards", Cards());
  // A second name gets its own copy of the recipe, so registering one of them anew leaves the
  // other as it was.
  r.Register("collection", Cards());
  r.Register("gear", Gear());
  r.Register("settings", Gear());
  r.Register("wheel", Wheel());
  r.Register("video", Video());
  r.Register("play", Play());
  r.Register("plus", Plus());
  r.Register("close", Close());
  r.Register("chest", Chest());
  r.Register("sword", Sword());
  r.Register("melee", Sword());
  r.Register("arrow", Arrow());
  r.Register("ranged", Arrow());
  r.Register("range", Arrow());
  r.Register("merge", Plus());   // the auto-merge control
  r.Register("wrench", Gear());  // the developer panel's toggle
  r.Register("music_on", MusicNote(false));
  r.Register("music_off", MusicNote(true));
  return r;
}

}  // namespace

const SpriteRegistry& SpriteRegistry::Default() {
  // Built on the first call, and only once even when several threads make it together. The
  // reference stays good until the program ends.
  static const SpriteRegistry registry = Build();
  return registry;
}

// Replaces a recipe already held under this name; a pointer that Find gave out for it then shows
// the new one.
void SpriteRegistry::Register(const std::string& name, SpriteRecipe recipe) { recipes_[name] = std::move(recipe); }

const SpriteRecipe* SpriteRegistry::Find(const std::string& name) const {
  // The exact name wins, so an entry registered with the prefix takes precedence over the bare
  // one. Otherwise "icon_coin" finds "coin". The prefix comes off once only, and a name shorter
  // than it simply does not match.
  if (auto it = recipes_.find(name); it != recipes_.end()) return &it->second;
  constexpr std::string_view kIconPrefix = "icon_";
  std::string_view view = name;
  if (view.substr(0, kIconPrefix.size()) == kIconPrefix)
    if (auto it = recipes_.find(view.substr(kIconPrefix.size())); it != recipes_.end()) return &it->second;
  return nullptr;
}

const SpriteRecipe& SpriteRegistry::PlainRect() {
  // White with square corners, so an image without a sprite name shows as a rectangle in its tint.
  static const SpriteRecipe plain = Single(Fill(Color::White(), Color::White()));
  return plain;
}

const SpriteRecipe& SpriteRegistry::UnknownSprite() {
  // A misspelt name still draws something, with corners of 24 units that set it apart from the
  // plain rectangle.
  static const SpriteRecipe rounded = Single(Fill(Color::White(), Color::White(), 24));
  return rounded;
}

const SpriteRecipe& SpriteRegistry::Resolve(const std::string& name) const {
  // The empty name is settled before the lookup. "icon_gear" goes on to the recipe of "gear", and
  // a name found neither way gets UnknownSprite, so callers need no null check.
  if (name.empty()) return PlainRect();
  if (const SpriteRecipe* r = Find(name)) return *r;
  return UnknownSprite();
}

std::vector<std::string> SpriteRegistry::Names() const {
  std::vector<std::string> names;
  // Lists registered names only: second names such as "collection" appear, forms that Find accepts
  // through the prefix do not.
  for (const auto& [name, recipe] : recipes_) names.push_back(name);
  return names;
}

}  // namespace mg
