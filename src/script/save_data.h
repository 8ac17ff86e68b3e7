#pragma once
// SAVEDATA: the record of the current story position. A save file is exactly these 6640 bytes and
// every rollback point is a copy of them, so the layout is fixed byte for byte (little-endian,
// every int32 on a 4-byte boundary, reserved bytes kept zero). The offsets are checked below at
// compile time because the save files of every version of the game must stay readable.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace advrun {

constexpr std::int32_t kSaveDataVersion = 1000;
constexpr int kCharNameCount = 128;
constexpr int kLocalVarCount = 101;  // $[0] .. $[100]
constexpr int kFavVarCount = 6;      // $FAV[0] .. $FAV[5]
constexpr int kSoundEffectChannels = 8;
constexpr int kClickableRegions = 7;
constexpr int kClickableEntries = 32;

// One speaker of the @def_text table: name (17 bytes and a zero), A4R4G4B4 text colour,
// name-window flag and a spare byte. 22 bytes, as stored in the record.
struct CharNameEntry {
  char name[18];
  std::uint16_t color;
  std::uint8_t nameWindow;
  std::uint8_t spare;
};
static_assert(sizeof(CharNameEntry) == 22);

// One entry of a clickable region's list: the target entry index and its jump flag.
struct ClickableEntry {
  std::int32_t value;
  std::uint8_t flag;
  std::uint8_t pad[3];
};
static_assert(sizeof(ClickableEntry) == 8);

struct SAVEDATA {
  std::int32_t version;                                           // 0
  char scriptName[64];                                            // 4
  std::int32_t readPosition;                                      // 68
  char chrNames[3][2][64];                                        // 72
  std::int32_t chrFrontBuffer[3];                                 // 456
  std::int32_t chrAlpha[3][2];                                    // 468
  std::int32_t chrPosition[3];                                    // 492
  std::uint8_t chrVisible[3];                                     // 504
  std::uint8_t animeActive;                                       // 507
  std::uint8_t chrRaster;                                         // 508
  char bgNames[2][64];                                            // 509
  std::uint8_t reserved637[67];                                   // 637
  std::int32_t bgShown;                                           // 704
  std::uint8_t reserved708;                                       // 708
  std::uint8_t bgRaster;                                          // 709
  std::uint8_t reserved710[2];                                    // 710
  ClickableEntry clickMap[kClickableRegions][kClickableEntries];  // 712
  std::int32_t clickParams[kClickableRegions];                    // 2504: current entry per region
  std::int32_t clickRegion;                                       // 2532: current region
  std::int32_t clickPosition;                    // 2536: read position of the block
  std::uint8_t clickActive;                      // 2540
  char clickPicture[64];                         // 2541
  char seNames[kSoundEffectChannels][64];        // 2605
  std::uint8_t sePlaying[kSoundEffectChannels];  // 3117
  std::uint8_t seLooping[kSoundEffectChannels];  // 3125
  std::uint8_t reserved3133[35];                 // 3133
  char bgmName[64];                              // 3168
  std::uint8_t bgmPlaying;                       // 3232
  std::uint8_t bgmLoop;                          // 3233
  std::uint8_t reserved3234[6];                  // 3234
  CharNameEntry charNames[kCharNameCount];       // 3240
  std::uint8_t nameWindow;                       // 6056
  std::uint8_t reserved6057;                     // 6057
  char movieName[78];                            // 6058
  std::uint8_t rollbackEnabled;                  // 6136
  char saveComment[63];                          // 6137
  std::int32_t favVar[kFavVarCount];             // 6200
  std::uint8_t reserved6224[12];                 // 6224
  std::int32_t localVar[kLocalVarCount];         // 6236
};

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");
static_assert(sizeof(SAVEDATA) == 6640);
static_assert(offsetof(SAVEDATA, scriptName) == 4);
static_assert(offsetof(SAVEDATA, readPosition) == 68);
static_assert(offsetof(SAVEDATA, chrNames) == 72);
static_assert(offsetof(SAVEDATA, chrFrontBuffer) == 456);
static_assert(offsetof(SAVEDATA, chrAlpha) == 468);
static_assert(offsetof(SAVEDATA, chrPosition) == 492);
static_assert(offsetof(SAVEDATA, chrVisible) == 504);
static_assert(offsetof(SAVEDATA, animeActive) == 507);
static_assert(offsetof(SAVEDATA, chrRaster) == 508);
static_assert(offsetof(SAVEDATA, bgNames) == 509);
static_assert(offsetof(SAVEDATA, bgShown) == 704);
static_assert(offsetof(SAVEDATA, bgRaster) == 709);
static_assert(offsetof(SAVEDATA, clickMap) == 712);
static_assert(offsetof(SAVEDATA, clickParams) == 2504);
static_assert(offsetof(SAVEDATA, clickRegion) == 2532);
static_assert(offsetof(SAVEDATA, clickPosition) == 2536);
static_assert(offsetof(SAVEDATA, clickActive) == 2540);
static_assert(offsetof(SAVEDATA, clickPicture) == 2541);
static_assert(offsetof(SAVEDATA, seNames) == 2605);
static_assert(offsetof(SAVEDATA, sePlaying) == 3117);
static_assert(offsetof(SAVEDATA, seLooping) == 3125);
static_assert(offsetof(SAVEDATA, bgmName) == 3168);
static_assert(offsetof(SAVEDATA, bgmPlaying) == 3232);
static_assert(offsetof(SAVEDATA, bgmLoop) == 3233);
static_assert(offsetof(SAVEDATA, charNames) == 3240);
static_assert(offsetof(SAVEDATA, nameWindow) == 6056);
static_assert(offsetof(SAVEDATA, movieName) == 6058);
static_assert(offsetof(SAVEDATA, rollbackEnabled) == 6136);
static_assert(offsetof(SAVEDATA, saveComment) == 6137);
static_assert(offsetof(SAVEDATA, favVar) == 6200);
static_assert(offsetof(SAVEDATA, localVar) == 6236);

// A zero-filled record carrying the current version, as created at start-up.
SAVEDATA MakeSaveData();

// Copies text into a fixed zero-terminated field: zero-fills the field and keeps at most
// size - 1 bytes, never cutting a Shift-JIS double-byte character in half.
void StoreFixedText(char* field, std::size_t size, std::string_view text);
template <std::size_t N>
void StoreFixedText(char (&field)[N], std::string_view text) {
  StoreFixedText(field, N, text);
}

// The text of a fixed field up to its terminator (or the whole field when it has none).
std::string_view FixedText(const char* field, std::size_t size);
template <std::size_t N>
std::string_view FixedText(const char (&field)[N]) {
  return FixedText(field, N);
}

// The byte count of the longest prefix of `text` of at most `maxBytes` bytes that ends on a
// character boundary (a double-byte Shift-JIS character is never split).
std::size_t SjisPrefixLength(std::string_view text, std::size_t maxBytes);

}  // namespace advrun
