#pragma once
// The three gallery lists read from system.pkd at start-up: CONFIG\CGMODE.TXT (the CG gallery's
// thumbnails and the pictures behind each), CONFIG\OMOIDEMODE.TXT (how many scenes the
// recollection shows, and how many to a page) and CONFIG\SOUNDMODE.TXT (the sound room's tracks).
// Each file is a stream of tokens ending at "EOF"; line ends carry no meaning.
#include <string>
#include <string_view>
#include <vector>

#include "storage/unlock_data.h"

namespace advrun {

class CPackFile;

// The CG list: every picture name of every thumbnail, flattened in file order. A name's position
// is its CG number, the index of its flag in data.dat, so only the first 100 names can count.
struct CgList {
  static constexpr int kMaxThumbnails = 60;  // the per-thumbnail counters the gallery keeps

  struct Entry {
    std::string name;  // upper-cased (ASCII) picture name
    int thumbnail = 0;
  };
  struct Thumbnail {
    std::string firstPicture;
    int pictureCount = 0;
    int seenCount = 0;
  };

  std::vector<Entry> entries;
  std::vector<Thumbnail> thumbnails;

  int TotalCount() const { return static_cast<int>(entries.size()); }
  int ThumbnailCount() const { return static_cast<int>(thumbnails.size()); }
  // CgList_Find: the CG number of a picture name (ASCII case ignored), or -1. "BLACK", the
  // story's plain black screen, is never a CG.
  int Find(std::string_view pictureName) const;
  // CG number of the first picture of thumbnail t, or -1.
  int FirstPictureOf(int thumbnail) const;
  // Recounts every thumbnail's seen pictures from the flags.
  void CountSeen(const UNLOCKDATA& unlocks);
};

// Scene recollection: the last "total,perPage" pair of the file counts.
struct RecollectionList {
  static constexpr int kGridCells = 12;
  int total = 0;
  int perPage = 0;
};

struct SoundTrack {
  std::string title;  // CP932, shown in the list
  std::string file;   // under SOUND\BGM\ .
};

struct SoundTrackList {
  static constexpr int kMaxTracks = 20;
  std::vector<SoundTrack> tracks;
};

struct GalleryLists {
  CgList cg;
  RecollectionList recollection;
  SoundTrackList sound;
};

// GalleryConfig_Load: reads the three files, each with its log line. A file that cannot be
// opened is logged and leaves its list empty.
void GalleryConfig_Load(const CPackFile& systemPackage, GalleryLists& lists);

// The parsers on their own, over bytes as stored in the package (CP932, CRLF).
CgList ParseCgList(std::string_view bytes);
RecollectionList ParseRecollectionList(std::string_view bytes);
SoundTrackList ParseSoundTrackList(std::string_view bytes);

}  // namespace advrun
