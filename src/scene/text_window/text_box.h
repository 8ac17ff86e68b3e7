#pragma once
// CTEXTBOX: the story text window. An 800x128 translucent strip near the bottom of the frame with
// up to three lines typed glyph by glyph, a small name window above its left end and an animated
// click-wait marker. Every character is rasterised once, when it is typed, into a 32x32 cell of a
// 16-bit texture; each frame only draws the cells as sprites.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/glyph_label_raster.h"
#include "graphics/special_glyphs.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"
#include "scene/text_window/text_window_page.h"
#include "scene/text_window/window_effect.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class CTEXTBOX : private GlyphCellWriter {
 public:
  static constexpr int kWindowWidth = 800;
  static constexpr int kWindowHeight = 128;
  static constexpr int kMarkerFrames = 14;
  static constexpr int kMarkerFrameMs = 33;
  // The window's pictures in textbox\: its two backgrounds and the table of its marks.
  static constexpr std::array<const char*, 3> kPictureFiles = {"textbox_bg1.png", "textbox_bg2.png",
                                                               "text_table1.png"};
  // The package entry of a picture of textbox\.
  static std::string PictureEntry(std::string_view fileName);

  CTEXTBOX();
  ~CTEXTBOX() override;
  CTEXTBOX(const CTEXTBOX&) = delete;
  CTEXTBOX& operator=(const CTEXTBOX&) = delete;

  // Loads the three pictures of textbox\ from the package, builds the textures, the sprites and
  // the font. Missing pictures are logged and leave the window without those pixels.
  void Create(GraphicsContext& context, const CPackFile* systemPackage);
  void Release();

  void SetPosition(int x, int y);
  int PositionY() const { return windowY_; }

  void SetAlpha(int alpha);
  // -1 clears the page, 0 types one more glyph, 1 types to the next pause or the end. Returns 0
  // (more to type), 1 (page complete) or 2 (stopped at a pause mark).
  int Advance(int mode) { return page_.Advance(mode); }
  void ShowNameWindow(bool show) { nameWindow_ = show; }
  bool IsNameWindowShown() const { return nameWindow_; }
  void SetName(std::string_view name) { page_.SetName(name); }
  void SetLine(int line, std::string_view text) { page_.SetLine(line, text); }
  void SetTextColor(std::uint16_t argb4444);
  // Tile effects: 0 hide, 1 show, 2 hide (second style), 3 show (second style).
  void StartWindowEffect(int mode);
  // Ends a running tile effect where it stands (the window is drawn plainly again).
  void EndWindowEffect() { effect_.End(); }
  void ShowWaitMarker(bool show);
  // `path` is the whole entry name ("textbox\" + the script's file name).
  bool LoadSpecialGlyphs(std::string_view path);

  int Alpha() const { return alpha_; }
  // A 32-bit colour whose low 16 bits are zero is stored as 1.
  void SetTextColorWord(std::uint32_t word);
  std::uint16_t TextColor() const { return textColor_; }
  // 0 none, 1 drop shadow, 2 outline; returns the previous style.
  int SetTextStyle(int style);
  int TextStyle() const { return textStyle_; }
  bool IsWaitMarkerShown() const { return markerShown_; }
  bool IsWindowEffectActive() const { return effect_.Active(); }
  const TextWindowPage& Page() const { return page_; }
  int MarkerFrame() const { return markerFrame_; }
  // Seeds the tile effect's random delays (the game seeds once at start-up).
  void SeedEffect(std::uint32_t seed) { random_.Seed(seed); }

  // The backlog's copy of the page.
  void SaveState();
  void RestoreState();

  // Draws the window for this frame; `dt` is the frame time in ms.
  void Draw(int dt);

  // How many glyphs were rasterised so far (each typed character once).
  std::uint64_t GlyphsRasterised() const { return glyphsRasterised_; }

 private:
  struct SavedState {
    std::string name;
    std::array<std::string, 3> lines;
    bool nameWindow = false;
    bool marker = false;
    std::uint16_t color = 0xFFFF;
    int slotCount = 0;
    int pauseCount = 0;
  };

  // GlyphCellWriter.
  bool WriteTextGlyph(int slot, std::string_view character) override;
  bool WriteNameGlyph(int cell, std::string_view character) override;
  void ClearTextGlyphs() override {}

  bool RasteriseIntoScratch(std::string_view character);
  void LoadPictures(const CPackFile* package);
  void SetupSprites();
  void DrawEffectTiles(int dt);
  void DrawGlyph(CSprite& sprite, float x, float y);

  GraphicsContext* context_ = nullptr;
  const CPackFile* package_ = nullptr;

  CTexture bg1_;
  CTexture bg2_;
  CTexture glyphTexture_;
  CTexture tableTexture_;
  std::array<std::uint16_t, kGlyphCellSide * kGlyphCellSide> scratch_{};
  GlyphFace face_;
  SpecialGlyphs special_;

  std::array<CSprite, 25 * 4> backgroundTiles_;
  std::array<CSprite, WindowEffect::kTiles> effectTiles_;
  std::array<CSprite, TextWindowPage::kSlotCount> glyphSprites_;
  std::array<CSprite, TextWindowPage::kNameCells> nameSprites_;
  CSprite nameBackground_;
  std::array<CSprite, kMarkerFrames> markerSprites_;

  TextWindowPage page_;
  int windowX_ = 0;
  int windowY_ = 444;
  int alpha_ = 255;
  bool nameWindow_ = false;
  std::uint16_t textColor_ = 0xFFFF;
  int textStyle_ = 1;

  bool markerShown_ = false;
  int markerFrame_ = 0;
  int markerTimer_ = 0;

  WindowEffect effect_;
  GameRandom random_;
  SavedState saved_;
  std::uint64_t glyphsRasterised_ = 0;
};

}  // namespace advrun
