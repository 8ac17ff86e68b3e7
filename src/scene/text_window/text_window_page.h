#pragma once
// The page model of the story text window: three lines of CP932 text typed glyph by glyph, the
// speaker name, the typing cursor, the glyph slots in use and the click-wait marker position. It
// knows nothing about textures: each glyph it types is handed to a GlyphCellWriter, which
// rasterises it once into its cell, so the model can be tested without a renderer.
#include <array>
#include <string>
#include <string_view>

namespace advrun {

// Receives the characters the page types, one cell at a time.
class GlyphCellWriter {
 public:
  virtual ~GlyphCellWriter() = default;
  // Rasterises one character (1 or 2 CP932 bytes) into text glyph slot `slot` (0-95). Returns
  // true when the glyph came from the special-glyph bitmap (drawn 8 pixels higher).
  virtual bool WriteTextGlyph(int slot, std::string_view character) = 0;
  // The same for name cell `cell` (0-7); the result is recorded, but name glyphs are never
  // raised.
  virtual bool WriteNameGlyph(int cell, std::string_view character) = 0;
  // The page was cleared: every text glyph image may be dropped.
  virtual void ClearTextGlyphs() = 0;
};

// Results of TextWindowPage::Advance.
enum AdvanceResult : int {
  kAdvanceMore = 0,      // a glyph was typed (or the slots are full), more remain
  kAdvancePageDone = 1,  // the page is complete
  kAdvancePaused = 2,    // typing stopped at a pause mark
};

class TextWindowPage {
 public:
  static constexpr int kLineCount = 3;
  static constexpr int kMaxLineChars = 30;
  static constexpr int kSlotCount = 96;
  static constexpr int kMaxNameChars = 7;
  static constexpr int kNameCells = 8;
  static constexpr int kColumnWidth = 24;
  static constexpr int kLineHeight = 32;
  static constexpr int kSpecialGlyphRaise = 8;  // text glyphs only, not the name's

  struct Slot {
    int x = 0;  // relative to the text origin
    int y = 0;
  };

  explicit TextWindowPage(GlyphCellWriter* writer = nullptr) : writer_(writer) {}

  void SetWriter(GlyphCellWriter* writer) { writer_ = writer; }
  // The window's y position; the marker position is taken from it when a glyph is typed.
  void SetWindowY(int y) { windowY_ = y; }
  int WindowY() const { return windowY_; }

  // Stores line `index` (0-2); a line of more than 30 characters is replaced by the over-length
  // message. Returns 0, or -1 for an index outside 0-2 (nothing changes).
  int SetLine(int index, std::string_view text);
  // -1 clears the page; 0 types one glyph; 1 types until the page ends or a pause mark.
  // Other modes are treated as 0.
  int Advance(int mode);
  // Sets the speaker name and rasterises its glyphs at once; names of 8 or more characters are
  // replaced by the over-length message. The name length is counted as for lines: each counted
  // character takes the next name cell, half-width katakana take none.
  void SetName(std::string_view name);

  const std::string& Line(int index) const { return lines_[index]; }
  int LineLength(int index) const { return lineLengths_[index]; }
  const std::string& Name() const { return name_; }
  // Characters by the line rule; the name window is centred by it.
  int NameLength() const { return nameLength_; }
  // Whether name cell `cell` came from the special-glyph bitmap (kept as the page records it; the
  // name window draws every glyph at the same height).
  bool NameGlyphSpecial(int cell) const { return nameSpecial_[cell]; }

  int CurrentLine() const { return currentLine_; }  // -1 once the page is complete
  int CharIndex() const { return charIndex_; }
  int Column() const { return column_; }
  int SlotCount() const { return slotCount_; }
  int PauseCount() const { return pauseCount_; }
  const Slot& SlotAt(int slot) const { return slots_[slot]; }

  int MarkerX() const { return markerX_; }
  int MarkerY() const { return markerY_; }

 private:
  void Clear();

  GlyphCellWriter* writer_;
  int windowY_ = 444;

  std::array<std::string, kLineCount> lines_;
  std::array<int, kLineCount> lineLengths_{};
  std::string name_;
  int nameLength_ = 0;
  std::array<bool, kNameCells> nameSpecial_{};

  int currentLine_ = 0;
  int charIndex_ = 0;
  std::size_t bytePos_ = 0;  // byte offset of character charIndex_ in the current line
  int column_ = 0;
  int slotCount_ = 0;
  int pauseCount_ = 0;
  std::array<Slot, kSlotCount> slots_{};

  int markerX_ = 40;
  int markerY_ = 444 + 10;
};

// Number of characters of a CP932 text as the text window counts them: a lead byte with its trail
// byte and a byte below 0x80 count one; 0x80 and half-width katakana (0xA0-0xDF) count nothing.
int CountWindowChars(std::string_view text);

// Byte length of the character at `pos` as the typing walk takes it: 2 for a lead byte followed
// by a trail byte, 0 for a lone 0x80 (not a character), else 1.
int WindowCharBytes(std::string_view text, std::size_t pos);

}  // namespace advrun
