/*
 * Reads the three gallery lists from the system package, splits each into its entries and checks
 * the count limits and the files each entry names through GameFileCheck. Missing files become
 * errors and names that match only in another letter case become warnings. The CG and sound lists
 * are checked entry by entry, while the scene list is read only for its last entry as a
 * 'total,perPage' pair. A list absent from the package yields no entries and so no findings.
 */
#include "app/lint/gallery_lint.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/lint/script_lint.h"
#include "script/script_args.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

constexpr char kCgList[] = "CONFIG\\CGMODE.TXT";
constexpr char kSceneList[] = "CONFIG\\OMOIDEMODE.TXT";
constexpr char kSoundList[] = "CONFIG\\SOUNDMODE.TXT";
// Limits the gallery screens hold: 30 CG entries, 100 pictures across all of them, 20 scene flags,
// 12 scenes per page and 20 tracks.
constexpr int kCgThumbnails = 30;
constexpr int kCgNames = 100;
constexpr int kSceneFlags = 20;
constexpr int kScenesPerPage = 12;
constexpr int kTracks = 20;

// The entries of a list: its tokens other than line ends, with their lines. Empty when absent.
std::vector<ScriptToken> ListEntries(const CPackFile& package, const char* name, bool* present) {
  std::vector<std::uint8_t> bytes;
  *present = package.ReadEntry(name, bytes);
  std::vector<ScriptToken> entries;
  if (!*present) return entries;
  for (ScriptToken& token : TokeniseScript(
           name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    // Line-end and empty tokens are dropped, so each remaining token is one entry, still carrying
    // the line the tokeniser gave it.
    if (token.text != "\n" && !token.text.empty()) entries.push_back(std::move(token));
  }
  return entries;
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof(text), "%02d", number);
  return text;
}

// A missing file is an error naming the place it was looked for, a name found only in another
// letter case is a warning, and a present file adds nothing.
void Expect(GameFileCheck& files, LintReport& report, const char* list, int line,
            const std::string& gameName, const char* what) {
  const FileLookup found = files.Find(gameName);
  if (found.presence == FilePresence::kMissing) {
    report.Error(list, line,
                 std::string(what) + " '" + ShownName(gameName) + "' is not in " + found.where);
  } else if (found.presence == FilePresence::kOnlyOtherCase) {
    report.Warning(list, line,
                   std::string(what) + " '" + ShownName(gameName) + "' exists only as '" +
                       found.diskName + "' (letter case differs)");
  }
}

void LintCgList(const CPackFile& system, GameFileCheck& files, LintReport& report) {
  bool present = false;
  const auto entries = ListEntries(system, kCgList, &present);
  int names = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries are numbered from 1, so the first entry's thumbnail is THUMB\CGMODE\01.png and its
    // viewing script is SCP\CG\01.scp.
    const int number = static_cast<int>(i) + 1;
    const ScriptToken& entry = entries[i];
    // The 31st entry is reported once and ends the check, so later entries are not looked at.
    if (number > kCgThumbnails) {
      report.Error(kCgList, entry.line,
                   "more than " + std::to_string(kCgThumbnails) +
                       " thumbnails; the gallery shows " + std::to_string(kCgThumbnails));
      break;
    }
    // An entry is a comma-separated list of picture names, and each one is looked for as
    // BG\name.png.
    for (std::string_view picture : SplitCommas(entry.text)) {
      // The counter runs over all entries together, so the error fires once, at the 101st picture;
      // that picture and later ones are still checked for their files.
      if (++names == kCgNames + 1) {
        report.Error(kCgList, entry.line, "more than " + std::to_string(kCgNames) + " pictures");
      }
      Expect(files, report, kCgList, entry.line, "BG\\" + std::string(picture) + ".png", "picture");
    }
    Expect(files, report, kCgList, entry.line, "THUMB\\CGMODE\\" + TwoDigits(number) + ".png",
           "thumbnail");
    Expect(files, report, kCgList, entry.line, "SCP\\CG\\" + TwoDigits(number) + ".scp",
           "viewing script");
  }
}

void LintSceneList(const CPackFile& system, GameFileCheck& files, LintReport& report) {
  bool present = false;
  const auto entries = ListEntries(system, kSceneList, &present);
  if (entries.empty()) {
    if (present) report.Error(kSceneList, 1, "no 'total,perPage' pair");
    return;
  }
  // The last pair counts, as the screen reads the list.
  const ScriptToken& pair = entries.back();
  const auto values = SplitCommas(pair.text);
  // Both values must be plain digits, so a pair such as '12,3,4' or '12,x' stops the check after
  // one error.
  if (values.size() != 2 || !IsAllDigits(values[0]) || !IsAllDigits(values[1])) {
    report.Error(kSceneList, pair.line, "expected 'total,perPage', not '" + pair.text + "'");
    return;
  }
  const int total = PlainDecimal(values[0]);
  const int perPage = PlainDecimal(values[1]);
  if (total > kSceneFlags) {
    report.Error(kSceneList, pair.line,
                 "total " + std::to_string(total) + " is above the " + std::to_string(kSceneFlags) +
                     " scene flags");
  }
  if (perPage < 1 || perPage > kScenesPerPage) {
    report.Error(kSceneList, pair.line, "perPage must be 1-" + std::to_string(kScenesPerPage));
  }
  // The loop bound is min(total, 20): a total of 25 is reported above and then scenes 01-20 are
  // checked, and a total of 0 checks none.
  for (int scene = 1; scene <= std::min(total, kSceneFlags); ++scene) {
    Expect(files, report, kSceneList, pair.line, "THUMB\\OMOIDEMODE\\" + TwoDigits(scene) + ".png",
           "thumbnail");
    Expect(files, report, kSceneList, pair.line, "SCP\\OMOIDE\\" + TwoDigits(scene) + ".scp",
           "scene script");
  }
}

void LintSoundList(const CPackFile& system, GameFileCheck& files, LintReport& report) {
  bool present = false;
  const auto entries = ListEntries(system, kSoundList, &present);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ScriptToken& entry = entries[i];
    // The index is zero-based, so the error fires at the 21st entry and the entries after it are
    // skipped.
    if (static_cast<int>(i) == kTracks) {
      report.Error(kSoundList, entry.line,
                   "more than " + std::to_string(kTracks) + " tracks; the room lists " +
                       std::to_string(kTracks));
      break;
    }
    // Only the text after the first comma is the file: 'Theme,title.ogg' is checked as
    // SOUND\BGM\title.ogg.
    const std::size_t comma = entry.text.find(',');
    if (comma == std::string::npos) {
      report.Error(kSoundList, entry.line, "a track is 'title,file'");
      continue;
    }
    Expect(files, report, kSoundList, entry.line, "SOUND\\BGM\\" + entry.text.substr(comma + 1),
           "music");
  }
}

}  // namespace

// The checks run in a fixed order, so the report lists CG findings first, then scene findings,
// then sound findings.
void LintGalleryLists(const CPackFile& systemPackage, GameFileCheck& files, LintReport& report) {
  LintCgList(systemPackage, files, report);
  LintSceneList(systemPackage, files, report);
  LintSoundList(systemPackage, files, report);
}

}  // namespace advrun
