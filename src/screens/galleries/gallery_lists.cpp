/*
 * Reads the three gallery lists from token streams. ForEachEntry walks a CTextReader's tokens,
 * skipping line ends and stopping at EOF, and hands each entry to a per-list parser that splits it
 * on commas and fills a CgList, RecollectionList or SoundTrackList, logging what it drops or
 * clamps. GalleryConfig_Load runs those parsers over the system package, and the Parse functions
 * run them over bytes. CgList then maps picture names to CG numbers and recounts seen pictures
 * from the unlock flags.
 */
#include "screens/galleries/gallery_lists.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/base/log.h"
#include "app/base/text_reader.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

constexpr char kCgFile[] = "CONFIG\\CGMODE.TXT";
constexpr char kRecollectionFile[] = "CONFIG\\OMOIDEMODE.TXT";
constexpr char kSoundFile[] = "CONFIG\\SOUNDMODE.TXT";

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  // Only ASCII letters change: the second byte of a CP932 character may fall in 'a'-'z', and
  // those must be left alone, so lead bytes carry their trail byte along unchanged.
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const auto c = static_cast<unsigned char>(upper[i]);
    if (IsSjisLeadByte(c)) {
      // Together with the loop's own ++i this steps over the trail byte; a lead byte in the last
      // place just ends the loop.
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      upper[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return upper;
}

// Empty fields are kept: "A,,B" gives A, an empty part and B, "A," ends with an empty part, and a
// token with no comma comes back whole.
std::vector<std::string_view> SplitCommas(std::string_view token) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = token.find(',', start);
    parts.push_back(token.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// Runs `each` on every token that is not a line end, up to "EOF" or the end of the tokens.
template <typename Each>
void ForEachEntry(CTextReader& reader, Each each) {
  for (;;) {
    const std::string token = reader.ReadToken();
    if (token == "EOF") return;
    if (token.empty()) {
      // The reader's spare last entry: the file ended without "EOF".
      if (reader.Position() > reader.TokenCount()) return;
      continue;
    }
    if (token == "\n" || token == "\r") continue;
    each(token);
  }
}

// The whole text must be a decimal integer: from_chars takes no leading spaces or plus sign, and
// "12x" fails because its end is not reached.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

void LogFailedOpen(const char* file) {
  LogLine(kLogError, Sjis("コンフィグファイル ") + file + Sjis(" の読み込みに失敗しました"));
}

CTextReader ReaderOver(std::string_view name, std::string_view bytes) {
  CTextReader reader;
  reader.OpenBytes(name, bytes);
  return reader;
}

CgList ReadCgList(CTextReader& reader) {
  CgList list;
  bool namesDropped = false;
  bool thumbnailsDropped = false;
  ForEachEntry(reader, [&](const std::string& token) {
    // Once 60 thumbnails are kept, every later entry is dropped whole, even if flags remain.
    if (list.ThumbnailCount() >= CgList::kMaxThumbnails) {
      thumbnailsDropped = true;
      return;
    }
    CgList::Thumbnail thumbnail;
    for (std::string_view name : SplitCommas(token)) {
      if (name.empty()) continue;
      // The flag limit counts names over all thumbnails, so a thumbnail whose names all fall past
      // it is not kept at all.
      if (list.TotalCount() >= kCgFlagCount) {
        namesDropped = true;
        continue;
      }
      if (thumbnail.pictureCount == 0) thumbnail.firstPicture = UpperAscii(name);
      ++thumbnail.pictureCount;
      // The entry takes the index its thumbnail will get, ThumbnailCount before the push below.
      // Any entry makes pictureCount above zero, so that thumbnail is always pushed, which
      // CountSeen relies on.
      list.entries.push_back({UpperAscii(name), list.ThumbnailCount()});
    }
    if (thumbnail.pictureCount > 0) list.thumbnails.push_back(thumbnail);
  });
  if (namesDropped) {
    LogLine(kLogError, std::string(kCgFile) + ": more than 100 pictures; the rest have no flag "
                                              "and are left out");
  }
  if (thumbnailsDropped) {
    LogLine(kLogError, std::string(kCgFile) + ": more than 60 thumbnails; the rest are left out");
  }
  return list;
}

RecollectionList ReadRecollectionList(CTextReader& reader) {
  RecollectionList list;
  list.perPage = RecollectionList::kGridCells;
  ForEachEntry(reader, [&](const std::string& token) {
    const std::vector<std::string_view> parts = SplitCommas(token);
    int total = 0;
    int perPage = 0;
    // A bad pair is logged and skipped, leaving the last good pair or the defaults of 0 and 12.
    if (parts.size() != 2 || !ParseInt(parts[0], total) || !ParseInt(parts[1], perPage)) {
      LogLine(kLogError, std::string(kRecollectionFile) + ": not a \"total,perPage\" pair: " +
                             token);
      return;
    }
    // A page shows at least one and at most the grid's cells; scenes have flags 1-20 only.
    list.total = std::clamp(total, 0, kSceneFlagCount);
    list.perPage = std::clamp(perPage, 1, RecollectionList::kGridCells);
    // For example "30,0" keeps total at kSceneFlagCount and perPage at 1, and is logged.
    if (list.total != total || list.perPage != perPage) {
      LogLine(kLogError, std::string(kRecollectionFile) + ": " + token + " kept within 0-20 " +
                             "scenes and 1-12 per page");
    }
  });
  return list;
}

SoundTrackList ReadSoundTrackList(CTextReader& reader) {
  SoundTrackList list;
  bool dropped = false;
  ForEachEntry(reader, [&](const std::string& token) {
    const std::size_t comma = token.find(',');
    // Only the first comma splits, so the file part may hold commas; an empty file part is
    // refused, an empty title is not.
    if (comma == std::string::npos || comma + 1 == token.size()) {
      LogLine(kLogError, std::string(kSoundFile) + ": not a \"title,file\" track: " + token);
      return;
    }
    // Form is checked before the limit, so a malformed track past the twentieth is still logged as
    // malformed.
    if (static_cast<int>(list.tracks.size()) >= SoundTrackList::kMaxTracks) {
      dropped = true;
      return;
    }
    list.tracks.push_back({token.substr(0, comma), token.substr(comma + 1)});
  });
  if (dropped) {
    LogLine(kLogError, std::string(kSoundFile) + ": more than 20 tracks; the rest are left out");
  }
  return list;
}

}  // namespace

int CgList::Find(std::string_view pictureName) const {
  const std::string upper = UpperAscii(pictureName);
  if (upper == "BLACK") return -1;
  // A linear search; with duplicate names the first, lowest CG number wins.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name == upper) return static_cast<int>(i);
  }
  return -1;
}

int CgList::FirstPictureOf(int thumbnail) const {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].thumbnail == thumbnail) return static_cast<int>(i);
  }
  return -1;
}

void CgList::CountSeen(const UNLOCKDATA& unlocks) {
  for (Thumbnail& thumbnail : thumbnails) thumbnail.seenCount = 0;
  // Only entries below the flag count have a flag, and each one set adds to the thumbnail it
  // belongs to.
  for (std::size_t i = 0; i < entries.size() && i < kCgFlagCount; ++i) {
    if (unlocks.cgFlags[i] != 0) ++thumbnails[static_cast<std::size_t>(entries[i].thumbnail)].seenCount;
  }
}

CgList ParseCgList(std::string_view bytes) {
  CTextReader reader = ReaderOver(kCgFile, bytes);
  return ReadCgList(reader);
}

RecollectionList ParseRecollectionList(std::string_view bytes) {
  CTextReader reader = ReaderOver(kRecollectionFile, bytes);
  return ReadRecollectionList(reader);
}

SoundTrackList ParseSoundTrackList(std::string_view bytes) {
  CTextReader reader = ReaderOver(kSoundFile, bytes);
  return ReadSoundTrackList(reader);
}

void GalleryConfig_Load(const CPackFile& systemPackage, GalleryLists& lists) {
  char buffer[256];
  // One reader serves all three files in turn.
  CTextReader reader(&systemPackage);
  // Each list is reset before its file is opened, so a failed open leaves the defaults: no CG
  // entries, recollection 0 scenes with 12 per page, and no tracks.
  lists.cg = {};
  if (reader.Open(kCgFile)) {
    lists.cg = ReadCgList(reader);
    std::snprintf(buffer, sizeof(buffer), Sjis("CGモード 全CG数 %d枚/サムネイル枚数 %d枚").c_str(),
                  lists.cg.TotalCount(), lists.cg.ThumbnailCount());
    LogLine(kLogInfo, buffer);
  } else {
    LogFailedOpen(kCgFile);
  }

  lists.recollection = {0, RecollectionList::kGridCells};
  if (reader.Open(kRecollectionFile)) {
    lists.recollection = ReadRecollectionList(reader);
    std::snprintf(buffer, sizeof(buffer),
                  Sjis("思いでモード 全サムネイル枚数 %d枚/1ページの表示サムネイル数 %d枚").c_str(),
                  lists.recollection.total, lists.recollection.perPage);
    LogLine(kLogInfo, buffer);
  } else {
    LogFailedOpen(kRecollectionFile);
  }

  lists.sound = {};
  if (reader.Open(kSoundFile)) {
    lists.sound = ReadSoundTrackList(reader);
    std::snprintf(buffer, sizeof(buffer), Sjis("サウンドモード 全BGM数 %d曲").c_str(),
                  static_cast<int>(lists.sound.tracks.size()));
    LogLine(kLogInfo, buffer);
  } else {
    LogFailedOpen(kSoundFile);
  }
}

}  // namespace advrun
