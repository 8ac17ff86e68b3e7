#include "scene/text_window/text_window_page.h"

#include "graphics/sjis_text.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

const std::string& LineTooLongText() {
  static const std::string text = Sjis("◆文字数制限オーバー◆");
  return text;
}
const std::string& NameTooLongText() {
  static const std::string text = Sjis("◆文字数オーバー");
  return text;
}
const std::string& PauseMark() {
  static const std::string text = Sjis("▽");
  return text;
}
const std::string& FullWidthSpace() {
  static const std::string text = Sjis("　");
  return text;
}

}  // namespace

int CountWindowChars(std::string_view text) { return CountChars(text); }

int WindowCharBytes(std::string_view text, std::size_t pos) {
  const auto c = static_cast<unsigned char>(text[pos]);
  if (IsSjisLeadByte(c)) return pos + 1 < text.size() ? 2 : 1;
  if (c == 0x80) return 0;
  return 1;
}

int TextWindowPage::SetLine(int index, std::string_view text) {
  if (index < 0 || index >= kLineCount) return -1;
  int length = CountWindowChars(text);
  if (length > kMaxLineChars) {
    text = LineTooLongText();
    length = CountWindowChars(text);
  }
  lines_[index] = std::string(text);
  lineLengths_[index] = length;
  return 0;
}

void TextWindowPage::Clear() {
  for (int i = 0; i < kLineCount; ++i) {
    lines_[i].clear();
    lineLengths_[i] = 0;
  }
  currentLine_ = 0;
  charIndex_ = 0;
  bytePos_ = 0;
  column_ = 0;
  slotCount_ = 0;
  pauseCount_ = 0;
  if (writer_ != nullptr) writer_->ClearTextGlyphs();
  markerX_ = 40;
  markerY_ = windowY_ + 10;
}

int TextWindowPage::Advance(int mode) {
  if (mode == -1) {
    Clear();
    return kAdvanceMore;
  }
  if (currentLine_ < 0) return kAdvancePageDone;
  for (;;) {
    // The walk ends at the end of the line's bytes rather than after LineLength characters, so
    // that full-width characters after half-width katakana (which the length does not count) are
    // still typed.
    const std::string& line = lines_[currentLine_];
    if (bytePos_ >= line.size()) {
      const bool leftNonEmpty = lineLengths_[currentLine_] > 0;
      charIndex_ = 0;
      bytePos_ = 0;
      if (leftNonEmpty) column_ = 0;
      if (++currentLine_ >= kLineCount) {
        currentLine_ = -1;
        ++pauseCount_;
        return kAdvancePageDone;
      }
      continue;
    }
    const int bytes = WindowCharBytes(line, bytePos_);
    if (bytes == 0) {  // a lone 0x80 is no character at all
      ++bytePos_;
      continue;
    }
    std::string_view character(line.data() + bytePos_, static_cast<std::size_t>(bytes));
    bool pause = false;
    if (character == PauseMark()) {
      character = FullWidthSpace();
      pause = true;
    }
    if (slotCount_ >= kSlotCount) return kAdvanceMore;
    if (bytes == 1) {  // the window shows full-width characters only
      ++charIndex_;
      bytePos_ += 1;
      continue;
    }
    const bool special = writer_ != nullptr && writer_->WriteTextGlyph(slotCount_, character);
    Slot& slot = slots_[slotCount_];
    slot.x = column_ * kColumnWidth;
    slot.y = currentLine_ * kLineHeight - (special ? kSpecialGlyphRaise : 0);
    ++column_;
    ++charIndex_;
    bytePos_ += static_cast<std::size_t>(bytes);
    ++slotCount_;
    markerX_ = 40 + kColumnWidth * (pause ? column_ - 1 : column_);
    markerY_ = windowY_ + kLineHeight * currentLine_ + 10;
    if (pause) {
      // Counted so that a restored page can be typed again up to the pause it was read to.
      ++pauseCount_;
      return kAdvancePaused;
    }
    if (mode != 1) return kAdvanceMore;
  }
}

void TextWindowPage::SetName(std::string_view name) {
  if (CountWindowChars(name) > kMaxNameChars) name = NameTooLongText();
  name_ = std::string(name);
  nameSpecial_.fill(false);
  // The length is counted as for lines, and it is what the name is centred by. Each
  // character it counts goes into the next cell in order; half-width katakana (and a lone 0x80)
  // count nothing, so they take no cell, as a line shows no gap for them.
  nameLength_ = 0;
  std::size_t pos = 0;
  while (nameLength_ < kNameCells && pos < name_.size()) {
    const auto first = static_cast<unsigned char>(name_[pos]);
    if (!IsSjisLeadByte(first) && first >= 0x80) {
      ++pos;
      continue;
    }
    const int bytes = WindowCharBytes(name_, pos);
    std::string_view character(name_.data() + pos, static_cast<std::size_t>(bytes));
    if (character == PauseMark()) character = FullWidthSpace();
    if (writer_ != nullptr)
      nameSpecial_[nameLength_] = writer_->WriteNameGlyph(nameLength_, character);
    pos += static_cast<std::size_t>(bytes);
    ++nameLength_;
  }
}

}  // namespace advrun
