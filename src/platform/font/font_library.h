#pragma once
// Finds and opens the faces the game asks for by their Windows names. The Japanese gothic faces
// are served by their metric twins (IPAGothic for "ＭＳ ゴシック", IPAPGothic for "ＭＳ
// Ｐゴシック") and Arial by Liberation Sans, so text measures as the game expects. Opened faces are
// cached.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/font/font_face.h"

namespace advrun::font {

struct FaceRequest {
  std::string familyUtf8;  // the face name the game gives, converted to UTF-8
  int height = 24;         // cell height in pixels (ascent + descent)
  bool bold = false;
  bool italic = false;
};

class FontLibrary {
 public:
  // The process-wide library.
  static FontLibrary& Instance();

  // The faces to try for a game face name, in order (the twin first, then the name itself).
  static std::vector<std::string> CandidateFamilies(std::string_view familyUtf8);

  // Locates a font file through fontconfig: the first candidate family that fontconfig has;
  // failing all of them, a Japanese gothic face, so that text is never silently blank.
  std::optional<FaceSource> Locate(std::string_view familyUtf8, bool bold, bool italic);

  // The face for a request, opened once and shared; null when no usable font exists.
  std::shared_ptr<FontFace> Open(const FaceRequest& request);
  // A face for code points the requested one lacks (game text drawn in a Latin face may hold
  // Japanese characters, which Windows font linking would have supplied).
  std::shared_ptr<FontFace> OpenFallback(const FaceRequest& request);

 private:
  FontLibrary();
  ~FontLibrary();
  std::mutex mutex_;
  bool fontconfigReady_ = false;
  std::map<std::tuple<std::string, int, bool, bool>, std::shared_ptr<FontFace>> faces_;
  std::map<std::tuple<std::string, bool, bool>, std::optional<FaceSource>> located_;
};

}  // namespace advrun::font
