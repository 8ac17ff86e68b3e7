/*
 * Draws a character bust by painting layers from back to front onto one 512 x 600 canvas: back
 * hair, body and outfit, neck and face, eyes, brows and mouth, then front hair. Every shape is a
 * point list built in picture coordinates from cubic and quadratic curve samples, then filled or
 * stroked with the Canvas primitives. Left and right halves come either from a loop over side = -1
 * and +1 around kCentre or from Mirrored, which reflects a path about that centre line. Each layer
 * blends over what is already there, so DrawBust's call order decides what covers what.
 */
#include "bust.h"

#include <cmath>
#include <vector>

namespace advrun::demo {
namespace {

// The vertical centre line of the 512-wide picture; every mirrored or side-by-side part is placed
// around it.
constexpr float kCentre = 256.0f;
constexpr float kEyeY = 252.0f;
// Each eye sits this far either side of kCentre, so the eye centres are at x = 210 and x = 302.
constexpr float kEyeSpread = 46.0f;
constexpr Rgba kSkin{253, 232, 216, 255};
constexpr Rgba kSkinShade{240, 200, 184, 255};
constexpr Rgba kLine{120, 72, 66, 255};
constexpr Rgba kWhite{250, 250, 252, 255};

// Mirrors a path around the picture's centre line.
std::vector<Point> Mirrored(const std::vector<Point>& path) {
  // Reflects x as 2 * 256 - x, so 160 becomes 352, and keeps y. Point order is kept, so the
  // winding flips, which does not matter because FillShape fills by pairing sorted crossings.
  std::vector<Point> out;
  out.reserve(path.size());
  for (const Point& p : path) out.push_back({2 * kCentre - p.x, p.y});
  return out;
}

// Repeats the first point so StrokePath also draws the closing edge, which the fills add on their
// own. The path must not be empty, because front() is read.
std::vector<Point> Closed(std::vector<Point> path) {
  path.push_back(path.front());
  return path;
}

// The path runs from the left temple down to the chin at (256, 342), up to the right temple, then
// arcs over the top back to the start, closing the head shape.
std::vector<Point> FaceOutline() {
  std::vector<Point> face{{160, 200}};
  AppendCubic(face, {162, 272}, {214, 330}, {kCentre, 342});
  AppendCubic(face, {298, 330}, {350, 272}, {352, 200});
  AppendCubic(face, {352, 78}, {160, 78}, {160, 200});
  return face;
}

// Runs from the left side of the neck base out over the shoulder down to the bottom edge, straight
// across at y = 600, then up the mirror-image right side.
std::vector<Point> BodyOutline() {
  std::vector<Point> body{{222, 370}};
  AppendCubic(body, {180, 392}, {120, 396}, {96, 430});
  AppendCubic(body, {70, 466}, {62, 540}, {56, 600});
  body.push_back({456, 600});
  AppendCubic(body, {450, 540}, {442, 466}, {416, 430});
  AppendCubic(body, {392, 396}, {332, 392}, {290, 370});
  return body;
}

// Fills only where the canvas already holds an opaque pixel (shading painted onto skin or cloth).
void ShadeOnto(Canvas& c, const std::vector<Point>& outline, Rgba color) {
  // Where the pixel below has alpha 250 or less, the callback returns fully transparent black;
  // Blend then leaves that pixel as it is. Transparent surroundings therefore stay untouched.
  c.FillPolygon(outline, [&c, color](int x, int y) {
    return c.Get(x, y).a > 250 ? color : Rgba{0, 0, 0, 0};
  });
}

// ---- Hair ------------------------------------------------------------------------------------

void PaintBackHair(Canvas& c, const CharacterLook& look) {
  // Each style is one closed outline from the crown down both sides. Only the long style reaches y
  // = 450, below the shoulder line at 370, so it shows behind the body painted next.
  std::vector<Point> back;
  switch (look.hair) {
    case HairStyle::kLongWithRibbon:
      back = {{kCentre, 86}};
      AppendCubic(back, {148, 86}, {110, 170}, {116, 290});
      AppendCubic(back, {120, 360}, {108, 410}, {98, 450});
      back.push_back({414, 450});
      AppendCubic(back, {404, 410}, {392, 360}, {396, 290});
      AppendCubic(back, {402, 170}, {364, 86}, {kCentre, 86});
      break;
    case HairStyle::kShortTousled:
      back = {{kCentre, 82}};
      AppendCubic(back, {160, 82}, {138, 150}, {146, 250});
      AppendCubic(back, {150, 270}, {160, 276}, {170, 272});
      back.push_back({342, 272});
      AppendCubic(back, {352, 276}, {362, 270}, {366, 250});
      AppendCubic(back, {374, 150}, {352, 82}, {kCentre, 82});
      break;
    case HairStyle::kSlickedBack:
      back = {{kCentre, 94}};
      AppendCubic(back, {168, 94}, {146, 160}, {152, 236});
      AppendCubic(back, {154, 250}, {160, 254}, {166, 250});
      back.push_back({346, 250});
      AppendCubic(back, {352, 254}, {358, 250}, {360, 236});
      AppendCubic(back, {366, 160}, {344, 94}, {kCentre, 94});
      break;
  }
  // The gradient range is the same for every style. The short styles end near y = 250 to 272, so
  // they only reach about the middle of the range: (272 - 86) / 364 is about 0.51.
  c.FillPolygonGradient(back, 86, Shade(look.hairColor, 0.8f), 450, Shade(look.hairColor, 0.6f));
  c.StrokePath(Closed(back), 2.0f, Shade(look.hairColor, 0.4f));
}

// The slicked-back outline returns early. It runs along the outer edge over the crown from the
// left temple to the right, then back right to left along an inner hairline that leaves the
// forehead bare.
std::vector<Point> FrontHair(HairStyle style) {
  std::vector<Point> front;
  if (style == HairStyle::kSlickedBack) {
    // Swept back from a receding hairline with a parting on the left and a little wave on top.
    front = {{150, 236}};
    AppendCubic(front, {138, 140}, {180, 92}, {236, 86});
    AppendCubic(front, {262, 76}, {286, 96}, {300, 88});
    AppendCubic(front, {344, 92}, {374, 140}, {362, 236});
    front.push_back({350, 238});
    AppendCubic(front, {352, 196}, {336, 160}, {306, 156});
    AppendCubic(front, {286, 154}, {276, 168}, {262, 164});
    AppendCubic(front, {240, 150}, {224, 146}, {206, 150});
    AppendCubic(front, {178, 158}, {160, 190}, {162, 238});
    return front;
  }
  const bool longHair = style == HairStyle::kLongWithRibbon;
  // Long hair stops its sides at y = 232 and the other style at 252. The outer arc passes the
  // crown at y = 74, and the fringe locks are then appended from right to left.
  front = {{150, longHair ? 232.0f : 252.0f}};
  AppendCubic(front, {134, 120}, {200, 74}, {kCentre, 74});
  AppendCubic(front, {312, 74}, {380, 120}, {362, longHair ? 232.0f : 252.0f});
  // The fringe, right to left: notches high, tips low; each lock slightly curved.
  const std::vector<Point> locks =
      longHair ? std::vector<Point>{{348, 190}, {334, 238}, {318, 164}, {300, 228}, {280, 158},
                                    {258, 224}, {238, 156}, {216, 230}, {198, 166}, {180, 238},
                                    {166, 196}}
               : std::vector<Point>{{350, 196}, {338, 236}, {320, 170}, {302, 224}, {284, 166},
                                    {264, 216}, {246, 160}, {224, 218}, {206, 170}, {188, 226},
                                    {172, 192}, {160, 246}};
  // Each lock is a quadratic from the previous end point to p. Its control point is their midpoint
  // moved 5 px right. For example, from (362, 232) to (348, 190) the control is (360, 211). The
  // fill closes from the last lock back to the left temple.
  for (const Point& p : locks) {
    const Point from = front.back();
    AppendQuadratic(front, {(from.x + p.x) / 2 + 5, (from.y + p.y) / 2}, p, 6);
  }
  return front;
}

std::vector<Point> SideLock() {
  // A narrow strip on the left that runs down from the temple to y = 486 and back up.
  // PaintFrontHair mirrors it for the right side.
  std::vector<Point> lock{{164, 168}};
  AppendCubic(lock, {134, 260}, {140, 380}, {118, 486});
  AppendCubic(lock, {152, 410}, {168, 300}, {182, 200});
  return lock;
}

void PaintFrontHair(Canvas& c, const CharacterLook& look) {
  const Rgba hair = look.hairColor;
  const Rgba edge = Shade(hair, 0.45f);
  const auto front = FrontHair(look.hair);
  // The hair's shadow on the forehead first, then the hair.
  std::vector<Point> shadow;
  // The shadow is the front-hair outline moved 9 px down. ShadeOnto limits it to opaque pixels, so
  // it lands only on the face and neck already painted. The hair fill then covers all of it except
  // a 9 px band along the hairline.
  for (const Point& p : front) shadow.push_back({p.x, p.y + 9});
  ShadeOnto(c, shadow, Translucent(kSkinShade, 230));
  // The crown at y = 74 is lightened by 12%, blending to the plain hair colour at the hairline, y
  // = 250.
  c.FillPolygonGradient(front, 74, Shade(hair, 1.12f), 250, hair);
  c.StrokePath(Closed(front), 2.0f, edge);
  if (look.hair == HairStyle::kLongWithRibbon) {
    // Both locks are filled and outlined the same way: the left one as built, and its mirror on
    // the right.
    for (const auto& lock : {SideLock(), Mirrored(SideLock())}) {
      c.FillPolygonGradient(lock, 170, hair, 480, Shade(hair, 0.85f));
      c.StrokePath(Closed(lock), 2.0f, edge);
    }
    // A ribbon tied on the right side.
    const Rgba ribbon = look.accentColor;
    // Two triangles meet at (346, 118), and a darker circle there forms the knot.
    c.FillPolygon({{346, 118}, {316, 96}, {320, 132}}, ribbon);
    c.FillPolygon({{346, 118}, {378, 100}, {370, 138}}, ribbon);
    c.FillCircle(346, 118, 7, Shade(ribbon, 0.8f));
  }
  if (look.hair == HairStyle::kSlickedBack) {
    // Comb lines swept back from the hairline, and the parting.
    for (int k = 0; k < 6; ++k) {
      const float x = 178.0f + k * 30;
      std::vector<Point> line{{x, 160.0f - 6 * std::sin(k * 0.6f)}};
      AppendQuadratic(line, {x + 6, 124}, {x + 22 - k * 4, 98}, 8);
      c.StrokePath(line, 1.5f, Shade(hair, 0.72f));
    }
    std::vector<Point> parting{{206, 150}};
    AppendQuadratic(parting, {214, 118}, {236, 92}, 8);
    c.StrokePath(parting, 2.0f, Shade(hair, 0.55f));
  }
  // Short strands of sheen along the crown.
  for (int k = 0; k < 5; ++k) {
    // The x positions step 28 px from 196. y = 122 - 12 sin((k + 0.5)π/5) peaks at k = 2 (y =
    // 110), following the arch of the crown, and the (k - 2) * 1.5 term tilts the outer strokes.
    const float x = 196.0f + k * 28;
    const float y = 122.0f - 12.0f * std::sin((k + 0.5f) * 3.14159265f / 5);
    c.DrawLine(x, y, x + 16, y - 2 + (k - 2) * 1.5f, 4.0f, Translucent(Shade(hair, 1.5f), 60));
  }
}

// ---- Body ------------------------------------------------------------------------------------

void PaintSailorUniform(Canvas& c, const CharacterLook& look) {
  const Rgba collar{40, 52, 104, 255};
  // A skin-shaded triangle for the V neckline. The collar's inner notch at (256, 456) leaves it
  // uncovered.
  c.FillPolygon({{224, 372}, {288, 372}, {kCentre, 446}}, kSkinShade);
  // Eight points run around the collar. The last two, (290, 370) and (256, 456), cut the V opening
  // back into the shape.
  c.FillPolygon({{222, 370}, {98, 430}, {150, 474}, {kCentre, 526}, {362, 474}, {414, 430},
                 {290, 370}, {kCentre, 456}},
                collar);
  std::vector<Point> stripe{{112, 438}, {156, 470}, {kCentre, 512}, {356, 470}, {400, 438}};
  c.StrokePath(stripe, 3.0f, kWhite);
  // The scarf: a bow and two tails.
  const Rgba scarf = look.accentColor;
  // The tails are drawn before the bow, so the bow covers their tops; the rounded rectangle last
  // is the knot.
  c.FillPolygon({{248, 476}, {232, 552}, {252, 540}}, Shade(scarf, 0.85f));
  c.FillPolygon({{264, 476}, {280, 552}, {260, 540}}, Shade(scarf, 0.85f));
  c.FillPolygon({{246, 466}, {204, 448}, {210, 492}, {246, 480}}, scarf);
  c.FillPolygon({{266, 466}, {308, 448}, {302, 492}, {266, 480}}, scarf);
  c.FillRoundedRect(244, 460, 24, 22, 6, Shade(scarf, 0.8f));
}

void PaintBlazer(Canvas& c, const CharacterLook& look) {
  // A white shirt triangle from the neck down to (256, 530). The lapels drawn later cover its
  // sides.
  c.FillPolygon({{222, 370}, {290, 370}, {kCentre, 530}}, kWhite);
  // Shirt collar points and the tie.
  c.FillPolygon({{224, 366}, {254, 394}, {236, 404}}, Rgba{236, 238, 244, 255});
  c.FillPolygon({{288, 366}, {258, 394}, {276, 404}}, Rgba{236, 238, 244, 255});
  const Rgba tie = look.accentColor;
  c.FillPolygon({{248, 384}, {264, 384}, {262, 402}, {250, 402}}, Shade(tie, 0.85f));
  c.FillPolygon({{250, 402}, {262, 402}, {270, 500}, {kCentre, 518}, {242, 500}}, tie);
  // Four diagonal stripes 22 px apart, lighter than the tie, run down its blade.
  for (int k = 0; k < 4; ++k) {
    c.DrawLine(248, 420.0f + k * 22, 266, 430.0f + k * 22, 3.0f, Shade(tie, 1.35f));
  }
  // Lapels.
  const Rgba lapel = Shade(look.clothColor, 0.82f);
  c.FillPolygon({{222, 370}, {196, 384}, {224, 440}, {kCentre, 532}}, lapel);
  c.FillPolygon({{290, 370}, {316, 384}, {288, 440}, {kCentre, 532}}, lapel);
  c.StrokePath({{196, 384}, {224, 440}, {kCentre, 532}, {288, 440}, {316, 384}}, 2.0f,
               Shade(look.clothColor, 0.5f));
}

void PaintWaistcoat(Canvas& c, const CharacterLook& look) {
  const Rgba vest = look.clothColor;
  // The left panel goes from the collar down to the bottom edge. The right panel is its mirror,
  // 10% darker.
  c.FillPolygon({{212, 384}, {kCentre, 500}, {kCentre, 600}, {104, 600}, {100, 470}, {150, 420}},
                vest);
  c.FillPolygon(Mirrored({{212, 384}, {kCentre, 500}, {kCentre, 600}, {104, 600}, {100, 470},
                          {150, 420}}),
                Shade(vest, 0.9f));
  c.StrokePath({{212, 384}, {kCentre, 500}, {300, 384}}, 2.0f, Shade(vest, 0.5f));
  // Three buttons at x = 266, just right of the centre seam, at y = 526, 556 and 586.
  for (int k = 0; k < 3; ++k) c.FillCircle(266, 526.0f + 30 * k, 4, {200, 170, 100, 255});
  // Collar points and the bow tie.
  c.FillPolygon({{224, 366}, {252, 390}, {232, 398}}, Rgba{236, 238, 244, 255});
  c.FillPolygon({{288, 366}, {260, 390}, {280, 398}}, Rgba{236, 238, 244, 255});
  const Rgba bow = look.accentColor;
  c.FillPolygon({{kCentre, 390}, {226, 376}, {226, 406}}, bow);
  c.FillPolygon({{kCentre, 390}, {286, 376}, {286, 406}}, bow);
  c.FillRoundedRect(248, 382, 16, 16, 4, Shade(bow, 0.8f));
}

void PaintBody(Canvas& c, const CharacterLook& look) {
  // With the waistcoat the body fill is a near-white shirt, so clothColor is used for the vest
  // panels instead.
  const Rgba cloth = look.outfit == Outfit::kWaistcoat ? Rgba{240, 240, 244, 255}
                                                       : look.clothColor;
  const auto body = BodyOutline();
  // The factor is 1 - 0.16 side² - 0.08 (y - 380)/220, which darkens toward the sides and toward
  // the bottom. At (456, 600) it is 1 - 0.16 - 0.08 = 0.76. Above y = 380 the factor goes slightly
  // over 1, and Shade clamps the result.
  c.FillPolygon(body, [cloth](int x, int y) {
    const float side = std::abs(x - kCentre) / 200.0f;
    return Shade(cloth, 1.0f - 0.16f * side * side - 0.08f * (y - 380) / 220.0f);
  });
  switch (look.outfit) {
    case Outfit::kSailorUniform: PaintSailorUniform(c, look); break;
    case Outfit::kBlazer: PaintBlazer(c, look); break;
    case Outfit::kWaistcoat: PaintWaistcoat(c, look); break;
  }
  // The sailor uniform's outline uses a fixed bluish grey; the other outfits use a darkened
  // clothColor.
  c.StrokePath(body, 2.5f, Shade(look.outfit == Outfit::kSailorUniform ? Rgba{120, 124, 150, 255}
                                                                        : look.clothColor,
                                 0.45f));
}

void PaintNeckAndFace(Canvas& c) {
  c.FillPolygon({{226, 290}, {286, 290}, {290, 384}, {kCentre, 396}, {222, 384}}, kSkin);
  // A shaded band under the chin, on top of the neck fill.
  c.FillPolygon({{226, 300}, {286, 300}, {288, 346}, {kCentre, 356}, {224, 346}}, kSkinShade);
  for (float side : {-1.0f, 1.0f}) {
    // Ears at x = 158 and 354, painted before the face so the face fill covers their inner halves.
    c.FillEllipse(kCentre + side * 98, 246, 12, 20, kSkinShade);
  }
  const auto face = FaceOutline();
  c.FillPolygon(face, kSkin);
  // Repeats only the first two cubics of FaceOutline, so the jaw and cheeks from temple to temple
  // are outlined but the top arc under the hair is not.
  std::vector<Point> jaw{{160, 200}};
  AppendCubic(jaw, {162, 272}, {214, 330}, {kCentre, 342});
  AppendCubic(jaw, {298, 330}, {350, 272}, {352, 200});
  c.StrokePath(jaw, 2.2f, kLine);
}

// ---- Features --------------------------------------------------------------------------------

void PaintOpenEye(Canvas& c, const CharacterLook& look, float cx, float side, bool wide) {
  const float cy = kEyeY;
  // s scales the whole eye: 0.68 for mature looks, 1.12 otherwise. open stretches the white and
  // the upper lash arch by 15% for the wide, surprised eye.
  const float s = look.mature ? 0.68f : 1.12f;
  const float open = wide ? 1.15f : 1.0f;
  c.FillEllipse(cx, cy, 19 * s + 2, 17 * s * open, kWhite);
  // The wide eye gets a smaller iris so more white shows. A normal young iris is 15.12 x 18.48 px
  // (13.5 and 16.5 times 1.12).
  const float irisRx = (wide ? 11.5f : 13.5f) * s, irisRy = (wide ? 14.5f : 16.5f) * s;
  // Across the iris height, the colour runs from a dark top to a lighter bottom mixed a quarter
  // toward white.
  c.FillPolygonGradient(EllipsePoints(cx, cy + 1, irisRx, irisRy, 40), cy - irisRy,
                        Shade(look.eyeColor, 0.4f), cy + irisRy,
                        MixRgba(look.eyeColor, kWhite, 0.25f));
  c.FillEllipse(cx, cy + 2, irisRx * 0.45f, irisRy * 0.55f, Shade(look.eyeColor, 0.2f));
  // A large highlight at the upper left and a smaller translucent one at the lower right of the
  // iris.
  c.FillCircle(cx - 5 * s, cy - 6 * s, 4.5f * s, kWhite);
  c.FillCircle(cx + 5 * s, cy + 8 * s, 2.0f * s, Translucent(kWhite, 210));
  // Upper lash line with a flick at the outer corner, and a light lower line.
  const Rgba lash{50, 34, 36, 255};
  std::vector<Point> upper{{cx - 22 * s, cy - 2 * s}};
  AppendQuadratic(upper, {cx, cy - 30 * s * open}, {cx + 22 * s, cy - 4 * s});
  c.StrokePath(upper, look.mature ? 2.5f : 4.5f, lash);
  // side is -1 for the left eye, so the outer corner and its flick point away from the nose on
  // both eyes.
  const float outer = cx + side * 22 * s;
  c.DrawLine(outer, cy - 3 * s, outer + side * 7 * s, cy - 9 * s, 3.0f, lash);
  std::vector<Point> lower{{cx - 13 * s, cy + 16 * s * open}};
  AppendQuadratic(lower, {cx, cy + 20 * s * open}, {cx + 13 * s, cy + 16 * s * open});
  c.StrokePath(lower, 1.5f, Translucent(lash, 140));
}

// Eyes shut: a soft arc, curving down when resting (a blink), up when laughing.
void PaintClosedEye(Canvas& c, const CharacterLook& look, float cx, float side, bool laughing) {
  const float s = look.mature ? 0.75f : 1.1f;
  const float cy = kEyeY + 2;
  std::vector<Point> arc{{cx - 20 * s, cy}};
  // The control point sits 12 s below the line for a resting arc, which sags downward, and 18 s
  // above it for a laughing one, which bows upward.
  AppendQuadratic(arc, {cx, cy + (laughing ? -18.0f : 12.0f) * s}, {cx + 20 * s, cy});
  const Rgba lash{50, 34, 36, 255};
  c.StrokePath(arc, look.mature ? 2.5f : 4.0f, lash);
  // Only the resting arc gets the short lash flick at its outer corner.
  if (!laughing) c.DrawLine(cx + side * 20 * s, cy, cx + side * 26 * s, cy - 4, 2.5f, lash);
}

void PaintBrows(Canvas& c, const CharacterLook& look, Expression expression) {
  // The brows rise by 10 px when surprised, 3 px for a smile and not at all otherwise. The control
  // point rises an extra 0.4 × lift, so the arch steepens too.
  const float lift = expression == Expression::kSurprised ? 10.0f
                     : expression == Expression::kSmile  ? 3.0f
                                                         : 0.0f;
  const Rgba brow = Shade(look.hairColor, 0.7f);
  for (float side : {-1.0f, 1.0f}) {
    const float cx = kCentre + side * kEyeSpread;
    // Young brows sit 36 px above the eye line (y = 216 at rest) and mature ones 26 px above it.
    // Mature brows are also drawn thicker.
    const float y = kEyeY - (look.mature ? 26.0f : 36.0f) - lift;
    std::vector<Point> path{{cx + side * 20, y + 3}};
    AppendQuadratic(path, {cx, y - 7 - lift * 0.4f}, {cx - side * 18, y + 1});
    c.StrokePath(path, look.mature ? 5.0f : 3.0f, brow);
  }
}

void PaintMouth(Canvas& c, const CharacterLook& look, Expression expression) {
  const float y = 310;
  const Rgba lip{176, 84, 84, 255};
  switch (expression) {
    case Expression::kSmile: {
      // The smiling mouth is a D shape: a straight top edge from x = 238 to 274 at y = 304, then a
      // curve dipping toward y = 338 and back to the start. A pink ellipse inside forms the
      // tongue.
      std::vector<Point> mouth{{238, y - 6}};
      mouth.push_back({274, y - 6});
      AppendQuadratic(mouth, {kCentre, y + 28}, {238, y - 6});
      c.FillPolygon(mouth, Rgba{170, 60, 70, 255});
      c.FillEllipse(kCentre, y + 6, 9, 4.5f, Rgba{240, 140, 150, 255});
      c.StrokePath(Closed(mouth), 1.8f, Shade(lip, 0.7f));
      break;
    }
    case Expression::kSurprised:
      c.FillEllipse(kCentre, y + 2, 8, 10, Rgba{150, 56, 64, 255});
      c.StrokePath(Closed(EllipsePoints(kCentre, y + 2, 8, 10, 32)), 1.6f, Shade(lip, 0.7f));
      break;
    // kNormal and kEyesClosed both get a short, slightly curved closed-mouth line.
    default: {
      std::vector<Point> mouth{{246, y}};
      AppendQuadratic(mouth, {kCentre, y + 5}, {266, y - 1});
      c.StrokePath(mouth, 2.2f, lip);
      break;
    }
  }
  if (look.mature) {
    // A neat grey moustache over the mouth.
    const Rgba m = Shade(look.hairColor, 0.9f);
    // The left half of the moustache sits just above the mouth; its mirror gives the right half.
    c.FillPolygon({{kCentre, 294}, {236, 292}, {218, 304}, {240, 302}, {kCentre, 299}}, m);
    c.FillPolygon(Mirrored({{kCentre, 294}, {236, 292}, {218, 304}, {240, 302}, {kCentre, 299}}),
                  m);
  }
}

void PaintFeatures(Canvas& c, const CharacterLook& look, Expression expression) {
  for (float side : {-1.0f, 1.0f}) {
    const float cx = kCentre + side * kEyeSpread;
    switch (expression) {
      // A smile pairs with upward laughing eyes and kEyesClosed with resting arcs; kNormal and
      // kSurprised keep open eyes, wide only for kSurprised.
      case Expression::kSmile: PaintClosedEye(c, look, cx, side, true); break;
      case Expression::kEyesClosed: PaintClosedEye(c, look, cx, side, false); break;
      default: PaintOpenEye(c, look, cx, side, expression == Expression::kSurprised); break;
    }
    // Cheeks: a faint blush, stronger when smiling.
    const bool girl = look.hair == HairStyle::kLongWithRibbon;
    // The blush alpha depends on the hair style: long-with-ribbon gets 90 when smiling and 40
    // otherwise, the others 50 and 0. Zero skips the ellipse.
    const std::uint8_t blush = expression == Expression::kSmile ? (girl ? 90 : 50) : (girl ? 40 : 0);
    if (blush) c.FillEllipse(cx + side * 6, 292, 20, 7, Rgba{255, 140, 150, blush});
  }
  PaintBrows(c, look, expression);
  // A short diagonal stroke for the nose.
  c.DrawLine(258, 280, 254, 288, 1.6f, Shade(kSkinShade, 0.8f));
  PaintMouth(c, look, expression);
  if (look.mature) {
    // Round glasses.
    const Rgba frame{70, 60, 60, 255};
    for (float side : {-1.0f, 1.0f}) {
      // Each frame is a 24 x 20 ellipse around an eye, with an arm out to x = 256 ± 98, the ear
      // positions. The bridge from x = 234 to 278 meets the inner edges of both frames.
      c.StrokePath(Closed(EllipsePoints(kCentre + side * kEyeSpread, kEyeY, 24, 20, 40)), 2.2f,
                   frame);
      c.DrawLine(kCentre + side * (kEyeSpread + 24), kEyeY - 2, kCentre + side * 98, kEyeY - 8,
                 2.0f, frame);
    }
    c.DrawLine(kCentre - 22, kEyeY - 4, kCentre + 22, kEyeY - 4, 2.0f, frame);
  }
}

}  // namespace

Canvas DrawBust(const CharacterLook& look, Expression expression) {
  // Front hair comes last: its forehead shadow needs the face already opaque below it, and the
  // fringe must cover the top of the face and the brows drawn before it.
  Canvas c(512, 600);
  PaintBackHair(c, look);
  PaintBody(c, look);
  PaintNeckAndFace(c);
  PaintFeatures(c, look, expression);
  PaintFrontHair(c, look);
  return c;
}

}  // namespace advrun::demo
