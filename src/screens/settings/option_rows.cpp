/*
 * Builds the rows of all three settings pages once, on the first OptionRowsOfPage call, and
 * converts between an option index and a value in the settings record. CurrentOption reads the
 * record and StoreOption writes it. Each handles the window mode, effect speed and movie
 * resolution rows itself and hands every other row to PlainValue or StorePlain, where option j
 * means the value j.
 */
#include "screens/settings/option_rows.h"

#include <array>
#include <cstdint>

namespace advrun {
namespace {

// Effect speed: the row reads "なし", "通常", "高速" while the record keeps 0 normal, 1 fast, 2
// none.
constexpr std::array<std::int32_t, 3> kEffectSpeedOfOption = {2, 0, 1};
// Movie resolution: "高解像度" plays DATA\1\ (1), "低解像度" DATA\2\ (0).
constexpr std::array<std::uint8_t, 2> kMovieResolutionOfOption = {1, 0};

// Captions "1" to "8". On a speed row option j stores j, so a record value of 0 shows as "1".
std::vector<std::string> Digits() {
  std::vector<std::string> captions;
  for (int n = 1; n <= 8; ++n) captions.push_back(std::to_string(n));
  return captions;
}

// Nine captions, full-width OFF and then 1 to 8, so option 0 is level 0 and option 8 is level 8.
std::vector<std::string> Levels() {
  std::vector<std::string> captions = {"ＯＦＦ"};
  for (const std::string& digit : Digits()) captions.push_back(digit);
  return captions;
}

// Options are 128 wide and 160 apart. From x0 376 the second option ends at 536 + 128 = 664, and
// from 216 the third option ends there too.
OptionRow Wide(std::string label, std::vector<std::string> captions, int x0, OptionField field) {
  return {std::move(label), std::move(captions), x0, 160, 128, field, 0};
}

// Eight options, 48 wide and 80 apart from 56, so option 7 spans 616 to 664, the right edge the
// wide rows share.
OptionRow Speed(std::string label, OptionField field) {
  return {std::move(label), Digits(), 56, 80, 48, field, 0};
}

// Nine options, 40 wide and 71 apart, so option 8 spans 624 to 664. `speaker` matters only to
// per-speaker voice rows.
OptionRow Level(std::string label, OptionField field, int speaker = 0) {
  return {std::move(label), Levels(), 56, 71, 40, field, speaker};
}

// Page 0 fills all eight row slots; page 1 has five rows and page 2 has seven.
std::array<std::vector<OptionRow>, kOptionPageCount> MakePages() {
  std::array<std::vector<OptionRow>, kOptionPageCount> pages;
  pages[0] = {
      Wide("ウィンドウモード/フルスクリーンの切り替え", {"ウィンドウモード", "フルスクリーン"}, 376,
           OptionField::kWindowMode),
      Speed("テキスト表示スピード", OptionField::kTextSpeed),
      Wide("テキストスタイル", {"装飾なし", "ドロップシャドウ", "縁取り"}, 216,
           OptionField::kTextStyle),
      Speed("オートクリックスピード", OptionField::kAutoSpeed),
      Wide("未読テキストのスキップ", {"スキップ解除", "未読でもスキップ"}, 376,
           OptionField::kSkipUnread),
      Wide("選択肢が来たときのオートクリックの設定", {"解除", "継続"}, 376,
           OptionField::kAutoAtChoice),
      Wide("選択肢が来たときのスキップの設定", {"解除", "継続"}, 376, OptionField::kSkipAtChoice),
      Wide("エフェクトスピード", {"なし", "通常", "高速"}, 216, OptionField::kEffectSpeed),
  };
  pages[1] = {
      Level("ＢＧＭ音量", OptionField::kMusicLevel),
      Level("ＳＥ音量", OptionField::kEffectLevel),
      Level("ボイス音量", OptionField::kVoiceLevel),
      Level("ムービー音量", OptionField::kMovieLevel),
      Wide("ムービーの解像度", {"高解像度", "低解像度"}, 376, OptionField::kMovieResolution),
  };
  // The game's five main voiced speakers, then everyone else by voice.
  const char* const speakers[] = {"話者１", "話者２",     "話者３",    "話者４",
                                  "話者５", "その他男性", "その他女性"};
  // Row i of page 2 binds speaker level i, from 0 to 6.
  for (int i = 0; i < 7; ++i) {
    pages[2].push_back(Level(speakers[i], OptionField::kSpeakerVoiceLevel, i));
  }
  return pages;
}

// Index of `value` in `table`, or -1.
template <typename T, std::size_t N>
int IndexOf(const std::array<T, N>& table, std::int32_t value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i] == value) return static_cast<int>(i);
  }
  return -1;
}

// The record's value of a row whose option j stores j.
std::int32_t PlainValue(const OptionRow& row, const SYSTEMDATA& data) {
  // The window mode, effect speed and movie resolution fields reach the default and give -1, which
  // CurrentOption rejects.
  switch (row.field) {
    case OptionField::kTextSpeed:
      return data.textSpeed;
    case OptionField::kTextStyle:
      return data.textStyle;
    case OptionField::kAutoSpeed:
      return data.autoSpeed;
    case OptionField::kSkipUnread:
      return data.skipUnread;
    case OptionField::kAutoAtChoice:
      return data.autoAtChoice;
    case OptionField::kSkipAtChoice:
      return data.skipAtChoice;
    case OptionField::kMusicLevel:
      return data.bgmLevel;
    case OptionField::kEffectLevel:
      return data.seLevel;
    case OptionField::kVoiceLevel:
      return data.voiceLevel;
    case OptionField::kMovieLevel:
      return data.movieLevel;
    case OptionField::kSpeakerVoiceLevel:
      return data.speakerVoiceLevel[row.speaker];
    default:
      return -1;
  }
}

void StorePlain(const OptionRow& row, int option, SYSTEMDATA& data) {
  // Used by the three one-byte switch fields, whose two captions let StoreOption pass only 0 or 1.
  const auto flag = static_cast<std::uint8_t>(option);
  switch (row.field) {
    case OptionField::kTextSpeed:
      data.textSpeed = option;
      break;
    case OptionField::kTextStyle:
      data.textStyle = option;
      break;
    case OptionField::kAutoSpeed:
      data.autoSpeed = option;
      break;
    case OptionField::kSkipUnread:
      data.skipUnread = flag;
      break;
    case OptionField::kAutoAtChoice:
      data.autoAtChoice = flag;
      break;
    case OptionField::kSkipAtChoice:
      data.skipAtChoice = flag;
      break;
    case OptionField::kMusicLevel:
      data.bgmLevel = option;
      break;
    case OptionField::kEffectLevel:
      data.seLevel = option;
      break;
    case OptionField::kVoiceLevel:
      data.voiceLevel = option;
      break;
    case OptionField::kMovieLevel:
      data.movieLevel = option;
      break;
    case OptionField::kSpeakerVoiceLevel:
      data.speakerVoiceLevel[row.speaker] = option;
      break;
    default:
      break;
  }
}

}  // namespace

const std::vector<OptionRow>& OptionRowsOfPage(int page) {
  static const std::array<std::vector<OptionRow>, kOptionPageCount> kPages = MakePages();
  static const std::vector<OptionRow> kNone;
  // Any other page gets an empty list, so loops over its rows draw and hit nothing.
  return page >= 0 && page < kOptionPageCount ? kPages[static_cast<std::size_t>(page)] : kNone;
}

Rect OptionHitRect(const OptionRow& row, int rowIndex, int option) {
  // For example, option 1 of a wide row at x0 376 in row 2 is hit in (536, 192)-(664, 208).
  const int left = row.x0 + row.step * option;
  const int top = OptionRowY(rowIndex);
  return {left, top, left + row.width, top + kOptionHitHeight};
}

int CurrentOption(const OptionRow& row, const SYSTEMDATA& data) {
  const int options = static_cast<int>(row.captions.size());
  int option = -1;
  switch (row.field) {
    case OptionField::kWindowMode:
      // A non-zero record value means windowed, which is option 0.
      option = data.windowMode != 0 ? 0 : 1;
      break;
    case OptionField::kEffectSpeed:
      // A record effect speed of 0 (normal) sits at table index 1, so option 1 is lit.
      option = IndexOf(kEffectSpeedOfOption, data.effectSpeed);
      break;
    case OptionField::kMovieResolution:
      // Any non-zero resolution counts as 1, which the table puts at option 0.
      option = IndexOf(kMovieResolutionOfOption, data.movieResolution != 0 ? 1 : 0);
      break;
    default:
      option = PlainValue(row, data);
      break;
  }
  // A record value outside the captions, such as a text speed of 9, leaves every option unlit.
  return option >= 0 && option < options ? option : -1;
}

bool StoreOption(const OptionRow& row, int option, SYSTEMDATA& data) {
  // Checking the range first keeps the table lookups below within their two or three entries.
  if (option < 0 || option >= static_cast<int>(row.captions.size())) return false;
  switch (row.field) {
    case OptionField::kWindowMode:
      // The window mode changes only by switching the window, never by writing the record here.
      return false;
    case OptionField::kEffectSpeed:
      data.effectSpeed = kEffectSpeedOfOption[static_cast<std::size_t>(option)];
      return true;
    case OptionField::kMovieResolution:
      data.movieResolution = kMovieResolutionOfOption[static_cast<std::size_t>(option)];
      return true;
    default:
      StorePlain(row, option, data);
      return true;
  }
}

}  // namespace advrun
