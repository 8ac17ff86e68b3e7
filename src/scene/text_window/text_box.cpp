/*
 * Builds and draws the text window. Two window pictures become ARGB8888 textures, a table picture
 * becomes an ARGB4444 texture, and a blank ARGB4444 glyph texture is added. Sprites then map
 * window tiles, effect tiles, glyph slots, name cells, marker frames and the name panel onto these
 * textures. Each character is rasterised into scratch_ and uploaded into its 32x32 cell, so the
 * slot-to-cell mapping in SetupSprites and WriteTextGlyph must agree. Create must come first: Draw
 * returns at once while context_ is null, and Release sets it back to null.
 */
#include "scene/text_window/text_box.h"

#include <algorithm>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// Every texture is 256x256 and holds 8 cells of 32 pixels per row; kCell is one cell's width in
// texture coordinates.
constexpr int kTextureSide = 256;
constexpr int kCellsPerRow = 8;
// Table row that holds the name glyphs, written by WriteNameGlyph.
constexpr int kTableNameRow = 5;
constexpr float kCell = 1.0f / 8.0f;

// Where column x (0-799) and row y (0-127) of the window picture sit in the two background
// textures: four 256x128 strips, the last one 32 pixels wide.
struct StripSpot {
  bool second = false;  // bg2 rather than bg1
  int u = 0;
  int v = 0;
};

// For example, x = 600, y = 40 gives bg2 at u 88, v 40, and x = 780, y = 10 gives bg2 at u 12, v
// 138.
StripSpot WindowPixelSpot(int x, int y) {
  if (x < 256) return {false, x, y};
  if (x < 512) return {false, x - 256, y + 128};
  if (x < 768) return {true, x - 512, y};
  return {true, x - 768, y + 128};
}

// Keeps the top 4 bits of each channel: 0xFF80C010 becomes 0xF8C1.
std::uint16_t ToArgb4444(std::uint32_t argb) {
  return static_cast<std::uint16_t>(((argb >> 28) & 0xF) << 12 | ((argb >> 20) & 0xF) << 8 |
                                    ((argb >> 12) & 0xF) << 4 | ((argb >> 4) & 0xF));
}

// Reads a picture of textbox\ into a 256x256 canvas (a larger picture is cut, a smaller one sits
// in the top-left corner). False, with a log line, when the picture cannot be had.
bool LoadWindowPicture(const CPackFile* package, const char* fileName, CImage& out) {
  // The canvas is made before the load, so even after a failure the caller uploads a 256x256
  // buffer.
  out.Create(kTextureSide, kTextureSide);
  CImage picture;
  if (package == nullptr ||
      picture.LoadPngFromPackage(CTEXTBOX::PictureEntry(fileName), *package) != 0) {
    LogAt(kLogError, std::string(fileName) + " Load failed.", "CTEXTBOX::Create", 0);
    return false;
  }
  // A picture wider or taller than 256 is clipped to 256 pixels.
  const int w = std::min(picture.width, kTextureSide);
  const int h = std::min(picture.height, kTextureSide);
  out.Blit(picture, 0, 0, w, h, 0, 0);
  return true;
}

}  // namespace

CTEXTBOX::CTEXTBOX() : page_(this) {}

std::string CTEXTBOX::PictureEntry(std::string_view fileName) {
  return "textbox\\" + std::string(fileName);
}

CTEXTBOX::~CTEXTBOX() = default;

void CTEXTBOX::LoadPictures(const CPackFile* package) {
  CImage bg1;
  CImage bg2;
  CImage table;
  // Results of the two window pictures are ignored; their canvases are uploaded either way.
  LoadWindowPicture(package, kPictureFiles[0], bg1);
  LoadWindowPicture(package, kPictureFiles[1], bg2);
  const bool tableLoaded = LoadWindowPicture(package, kPictureFiles[2], table);

  bg1_.Create(*context_, kTextureSide, kTextureSide, render::TextureFormat::kArgb8888);
  bg2_.Create(*context_, kTextureSide, kTextureSide, render::TextureFormat::kArgb8888);
  bg1_.Upload(bg1.GetPixels());
  bg2_.Upload(bg2.GetPixels());

  glyphTexture_.Create(*context_, kTextureSide, kTextureSide, render::TextureFormat::kArgb4444);
  tableTexture_.Create(*context_, kTextureSide, kTextureSide, render::TextureFormat::kArgb4444);
  std::vector<std::uint16_t> cells(static_cast<std::size_t>(kTextureSide) * kTextureSide, 0);
  // The glyph texture is uploaded from the zeroed buffer before that buffer is reused for the
  // table.
  glyphTexture_.Upload(cells.data());
  // When the table fails to load, the buffer stays zero and the table texture is uploaded blank.
  if (tableLoaded) {
    const std::uint32_t* pixels = table.GetPixels();
    // Relies on the canvas being exactly 256x256, the same count as cells.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = ToArgb4444(pixels[i]);
  }
  tableTexture_.Upload(cells.data());
}

void CTEXTBOX::SetupSprites() {
  // Places a sprite at window position (x, y) and samples the same spot of the strip picture.
  // Panel tiles of 32 pixels, 25 by 4, cover the 800x128 window.
  auto setupStripTile = [this](CSprite& sprite, int x, int y, int size) {
    const StripSpot spot = WindowPixelSpot(x, y);
    const float side = static_cast<float>(kTextureSide);
    sprite.Setup(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                 static_cast<float>(size), spot.u / side, spot.v / side, (spot.u + size) / side,
                 (spot.v + size) / side, spot.second ? &bg2_ : &bg1_);
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 25; ++column) {
      setupStripTile(backgroundTiles_[row * 25 + column], 32 * column, 32 * row, 32);
    }
  }
  for (int row = 0; row < WindowEffect::kRows; ++row) {
    for (int column = 0; column < WindowEffect::kColumns; ++column) {
      setupStripTile(effectTiles_[row * WindowEffect::kColumns + column], 16 * column, 16 * row,
                     16);
    }
  }
  auto setupCell = [](CSprite& sprite, const CTexture* texture, int column, int row) {
    sprite.Setup(0, 0, 32, 32, column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell,
                 texture);
  };
  // Slots 0-63 fill the glyph texture's 8x8 cells. From 64 on, the table texture is used from its
  // top-left corner: slot 70 is table column 6, row 0.
  for (int slot = 0; slot < TextWindowPage::kSlotCount; ++slot) {
    if (slot < 64) {
      setupCell(glyphSprites_[slot], &glyphTexture_, slot % kCellsPerRow, slot / kCellsPerRow);
    } else {
      setupCell(glyphSprites_[slot], &tableTexture_, (slot - 64) % kCellsPerRow,
                (slot - 64) / kCellsPerRow);
    }
  }
  for (int cell = 0; cell < TextWindowPage::kNameCells; ++cell) {
    setupCell(nameSprites_[cell], &tableTexture_, cell, kTableNameRow);
  }
  // The marker's 14 frames: row 3 columns 2-7, then row 4 columns 0-7 of the table.
  for (int frame = 0; frame < kMarkerFrames; ++frame) {
    const int index = 3 * kCellsPerRow + 2 + frame;
    setupCell(markerSprites_[frame], &tableTexture_, index % kCellsPerRow, index / kCellsPerRow);
  }
  // u 32-256, v 128-176 of bg2 lies beside the 32-pixel strip at u 0-31, so the name panel does
  // not overlap the window picture.
  nameBackground_.Setup(0, 0, 224, 48, 32.0f / kTextureSide, 128.0f / kTextureSide,
                        256.0f / kTextureSide, 176.0f / kTextureSide, &bg2_);
}

void CTEXTBOX::Create(GraphicsContext& context, const CPackFile* systemPackage) {
  // context_ is set before LoadPictures, which creates textures through it.
  context_ = &context;
  package_ = systemPackage;
  LoadPictures(systemPackage);
  SetupSprites();
  // A missing font is only logged. Glyph cells then stay empty unless special glyphs are loaded.
  if (!face_.CreateDefault()) {
    LogAt(kLogError, "font not found: the text window shows no glyphs", "CTEXTBOX::Create", 0);
  }
  alpha_ = 255;
  // Style 1 draws each glyph with one shadow offset by 2 pixels.
  textStyle_ = 1;
  page_.SetWindowY(windowY_);
}

void CTEXTBOX::Release() {
  bg1_.Release();
  bg2_.Release();
  glyphTexture_.Release();
  tableTexture_.Release();
  face_.Release();
  special_.Clear();
  // With context_ null, Draw does nothing until Create runs again.
  context_ = nullptr;
}

void CTEXTBOX::SetPosition(int x, int y) {
  windowX_ = x;
  windowY_ = y;
  page_.SetWindowY(y);
}

void CTEXTBOX::SetAlpha(int alpha) { alpha_ = std::clamp(alpha, 0, 255); }

void CTEXTBOX::SetTextColorWord(std::uint32_t word) {
  // A zero low half becomes 1: word 0x12340000 gives colour 1; the high 16 bits are always
  // dropped.
  textColor_ = (word & 0xFFFF) == 0 ? 1 : static_cast<std::uint16_t>(word & 0xFFFF);
}

void CTEXTBOX::SetTextColor(std::uint16_t argb4444) { SetTextColorWord(argb4444); }

int CTEXTBOX::SetTextStyle(int style) {
  const int previous = textStyle_;
  textStyle_ = style;
  return previous;
}

void CTEXTBOX::ShowWaitMarker(bool show) {
  markerShown_ = show;
  // The first frame step comes after 3 ms of Draw time, later steps after kMarkerFrameMs.
  if (show) markerTimer_ = 3;
}

void CTEXTBOX::StartWindowEffect(int mode) {
  effect_.Start(mode, random_);
  // Starting an effect also restores full window alpha.
  alpha_ = 255;
}

bool CTEXTBOX::LoadSpecialGlyphs(std::string_view path) {
  return package_ != nullptr && special_.LoadFromPackage(*package_, path);
}

bool CTEXTBOX::RasteriseIntoScratch(std::string_view character) {
  // Cleared first, so a character with neither a face nor special glyphs uploads an empty cell.
  // The counter still counts it.
  scratch_.fill(0);
  bool special = false;
  if (face_.IsValid() || special_.IsLoaded()) {
    RasterGlyph(GlyphCellBuffer{scratch_.data(), kGlyphCellSide, kGlyphCellSide}, character, 0, 0,
                textColor_, face_, special_.IsLoaded() ? &special_ : nullptr, &special);
  }
  ++glyphsRasterised_;
  return special;
}

bool CTEXTBOX::WriteTextGlyph(int slot, std::string_view character) {
  const bool special = RasteriseIntoScratch(character);
  // Same slot-to-cell mapping as SetupSprites: slot 70 goes to table pixels (192, 0).
  if (slot < 64) {
    glyphTexture_.UploadRect(scratch_.data(), (slot % kCellsPerRow) * 32,
                             (slot / kCellsPerRow) * 32, 32, 32);
  } else {
    tableTexture_.UploadRect(scratch_.data(), ((slot - 64) % kCellsPerRow) * 32,
                             ((slot - 64) / kCellsPerRow) * 32, 32, 32);
  }
  return special;
}

bool CTEXTBOX::WriteNameGlyph(int cell, std::string_view character) {
  const bool special = RasteriseIntoScratch(character);
  // Name cell n lands at table pixels (32n, 160).
  tableTexture_.UploadRect(scratch_.data(), cell * 32, kTableNameRow * 32, 32, 32);
  return special;
}

void CTEXTBOX::SaveState() {
  saved_.name = page_.Name();
  for (int i = 0; i < 3; ++i) saved_.lines[i] = page_.Line(i);
  saved_.nameWindow = nameWindow_;
  saved_.marker = markerShown_;
  saved_.color = textColor_;
  saved_.slotCount = page_.SlotCount();
  saved_.pauseCount = page_.PauseCount();
}

void CTEXTBOX::RestoreState() {
  markerShown_ = saved_.marker;
  nameWindow_ = saved_.nameWindow;
  // Goes through SetTextColorWord, so a saved colour of 0 comes back as 1.
  SetTextColorWord(saved_.color);
  page_.SetName(saved_.name);
  page_.Advance(-1);
  for (int i = 0; i < 3; ++i) page_.SetLine(i, saved_.lines[i]);
  // The page is typed again as far as it had been read: once per pause passed, at least once.
  const int passes = std::max(1, saved_.pauseCount);
  for (int i = 0; i < passes; ++i) page_.Advance(1);
}

void CTEXTBOX::DrawEffectTiles(int dt) {
  // Step returns the tiles to draw this frame. Top and bottom corner alphas give each tile a
  // vertical alpha ramp; deformed tiles use blend mode 2.
  for (const WindowEffect::TileDraw& tile : effect_.Step(dt, windowY_, alpha_)) {
    CSprite& sprite = effectTiles_[tile.row * WindowEffect::kColumns + tile.column];
    sprite.SetCornerAlpha(0, tile.topAlpha);
    sprite.SetCornerAlpha(1, tile.topAlpha);
    sprite.SetCornerAlpha(2, tile.bottomAlpha);
    sprite.SetCornerAlpha(3, tile.bottomAlpha);
    sprite.SetBlendMode(tile.deformed ? 2 : 0);
    sprite.Draw(*context_, tile.x, tile.y, tile.w, tile.h);
  }
}

void CTEXTBOX::DrawGlyph(CSprite& sprite, float x, float y) {
  // About 0.6 of the window alpha, with integer truncation: alpha 255 gives 153, 128 gives 77, 0
  // gives 0.
  const int shadowAlpha = (6 * alpha_ - 1530) / 10 + 153;
  // Style 1 draws one shadow at +2,+2; style 2 draws four at the diagonal ±1 offsets; any other
  // style draws no shadow.
  if (textStyle_ == 1 || textStyle_ == 2) {
    sprite.SetBlendMode(1);
    sprite.SetAlpha(shadowAlpha);
    if (textStyle_ == 1) {
      sprite.Draw(*context_, x + 2, y + 2, 32, 32);
    } else {
      sprite.Draw(*context_, x - 1, y - 1, 32, 32);
      sprite.Draw(*context_, x + 1, y - 1, 32, 32);
      sprite.Draw(*context_, x - 1, y + 1, 32, 32);
      sprite.Draw(*context_, x + 1, y + 1, 32, 32);
    }
  }
  // Mode and alpha are reset because the shadow passes changed them on this same sprite.
  sprite.SetBlendMode(0);
  sprite.SetAlpha(alpha_);
  sprite.Draw(*context_, x, y, 32, 32);
}

void CTEXTBOX::Draw(int dt) {
  if (context_ == nullptr) return;
  // While the effect runs, only its tiles draw: no text, name or marker, and the marker timer
  // stands still.
  if (effect_.Active()) {
    DrawEffectTiles(dt);
    return;
  }
  // Divided before multiplying: alpha 255 gives 204, alpha 4 gives 0.
  const int panelAlpha = (alpha_ / 5) * 4;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 25; ++column) {
      CSprite& tile = backgroundTiles_[row * 25 + column];
      tile.SetAlpha(panelAlpha);
      tile.Draw(*context_, static_cast<float>(32 * column), static_cast<float>(windowY_ + 32 * row),
                32, 32);
    }
  }
  for (int slot = 0; slot < page_.SlotCount(); ++slot) {
    const TextWindowPage::Slot& place = page_.SlotAt(slot);
    // Slot positions come from the page; they are offset 28 pixels right and 12 down inside the
    // window.
    DrawGlyph(glyphSprites_[slot], static_cast<float>(place.x + 28),
              static_cast<float>(windowY_ + place.y + 12));
  }
  if (nameWindow_) {
    nameBackground_.SetAlpha(panelAlpha);
    nameBackground_.Draw(*context_, 0, static_cast<float>(windowY_ - 48), 224, 48);
    // Centred by the name length counted as for lines; unlike text glyphs, special glyphs of the
    // name are not raised: every name glyph sits at window y - 37.
    const int length = page_.NameLength();
    const int y = windowY_ - 37;
    for (int i = 0; i < length; ++i) {
      // With a length of 3, glyphs sit at x 64, 92, 120; a length of 7 starts at 16, and a length
      // of 8 at 4.
      const int x = (7 - length) * 24 / 2 + 28 * i + 16;
      DrawGlyph(nameSprites_[i], static_cast<float>(x), static_cast<float>(y));
    }
  }
  if (markerShown_) {
    CSprite& frame = markerSprites_[markerFrame_];
    frame.SetBlendMode(0);
    frame.SetAlpha(alpha_);
    frame.Draw(*context_, static_cast<float>(page_.MarkerX()), static_cast<float>(page_.MarkerY()),
               32, 32);
    // Only counts down while the marker shows; frames wrap after kMarkerFrames.
    markerTimer_ -= dt;
    if (markerTimer_ <= 0) {
      markerTimer_ = kMarkerFrameMs;
      markerFrame_ = (markerFrame_ + 1) % kMarkerFrames;
    }
  }
}

}  // namespace advrun
