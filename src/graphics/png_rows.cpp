#include "graphics/png_rows.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "graphics/png_chunk_reader.h"
#include "graphics/png_decode.h"
#include "graphics/png_unfilter.h"

namespace advrun {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// libpng hands zlib an IDAT chunk this many bytes at a time. Feeding it the same pieces makes
// zlib meet the stream's end, and so check its checksum, at the same moment as under libpng.
constexpr std::size_t kInflatePiece = 8192;
// Scanlines inflated at once: a tile's height. Larger requests keep zlib in its fast loop.
constexpr int kBandRows = 16;

constexpr std::uint32_t kPngTrns = PngChunkType("tRNS");

class IgnoredRows : public PngRowSink {
 public:
  bool Begin(int, int) override { return true; }
  void Row(const PngRowSpan&) override {}
};

// Where the pixels of each Adam7 pass lie.
struct Pass {
  int xStart, yStart, xStep, yStep;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWholePicture = {0, 0, 1, 1};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// File order R, G, B[, A] -> 0xAARRGGBB. Each pixel is read as one little-endian word and turned
// around with a byte swap; `in` must have a byte to spare after the last RGB pixel.
void ToArgb(const std::uint8_t* in, int count, int channels, std::uint32_t* out) {
  if (channels == 4) {
    for (int i = 0; i < count; ++i, in += 4) {
      std::uint32_t rgba;  // bytes R, G, B, A
      std::memcpy(&rgba, in, 4);
      out[i] = (rgba & 0xFF000000u) | (__builtin_bswap32(rgba << 8) & 0x00FFFFFFu);
    }
  } else {
    for (int i = 0; i < count; ++i, in += 3) {
      std::uint32_t rgbx;  // bytes R, G, B and the next pixel's first
      std::memcpy(&rgbx, in, 4);
      out[i] = 0xFF000000u | __builtin_bswap32(rgbx << 8);
    }
  }
}

// zlib's message for a failed inflate, or libpng's words for the code when zlib gave none.
const char* ZlibReason(const z_stream& zlib, int status) {
  if (zlib.msg) return zlib.msg;
  switch (status) {
    case Z_NEED_DICT: return "missing LZ dictionary";
    case Z_STREAM_END: return "unexpected end of LZ stream";
    case Z_ERRNO: return "zlib IO error";
    case Z_STREAM_ERROR: return "bad parameters to zlib";
    case Z_DATA_ERROR: return "damaged LZ stream";
    case Z_MEM_ERROR: return "insufficient memory";
    case Z_BUF_ERROR: return "truncated";
    case Z_VERSION_ERROR: return "unsupported zlib version";
    default: return "unexpected zlib return code";
  }
}

// One decode. Every method returns false with `error` (and `result`) set when the file is
// refused; the rules about which chunk faults are fatal are libpng's, so both decoders take and
// refuse the same files.
class RowDecoder {
 public:
  RowDecoder(const std::uint8_t* data, std::size_t size, PngRowSink& sink, int bandRows)
      : reader_(data, size), sink_(sink), bandRows_(bandRows) {}
  ~RowDecoder() {
    if (zlibReady_) inflateEnd(&zlib_);
  }
  RowDecoder(const RowDecoder&) = delete;
  RowDecoder& operator=(const RowDecoder&) = delete;

  int Run(std::string& error) {
    const bool done = ReadHeader() && ReadUpToPixels() && StartInflate() && ReadPixels() &&
                      FinishPixelStream() && ReadUpToEnd();
    if (!done) error = error_;
    return done ? 0 : result_;
  }

  // True when the decode failed while inflating a band of several scanlines. libpng inflates one
  // scanline at a time and checks each as soon as it is whole, so of two faults in one band it
  // may name another first; a decode one scanline a band finds the one it names.
  bool FailedInsideABand() const { return failedInBand_; }

 private:
  bool Fail(std::string reason, int result = -1) {
    error_ = std::move(reason);
    result_ = result;
    return false;
  }

  bool NextChunk(PngChunk& chunk) {
    if (!reader_.Next(chunk, error_)) {
      result_ = -1;
      return false;
    }
    return true;
  }

  // The chunk read through to its CRC, as libpng reads every chunk it does not refuse on sight.
  bool ReadWhole(const PngChunk& chunk) {
    return chunk.Whole() || Fail("unexpected end of data");
  }

  // Chunks that are neither IHDR nor IDAT nor IEND, before or after the pixels.
  bool OtherChunk(const PngChunk& chunk) {
    if (chunk.type == kPngPlte) {
      // Only a suggested palette in an RGB picture: ignored, but it must be intact and single.
      if (seenPalette_) return Fail("PLTE: duplicate");
      if (!ReadWhole(chunk)) return false;
      if (!chunk.crcMatches) return Fail("PLTE: CRC error");
      seenPalette_ = true;
      return true;
    }
    if (chunk.Critical()) return UnknownCritical(chunk);
    // Ancillary: nothing in it changes the pixels. A damaged or oversized one is dropped, as
    // libpng drops it with a warning; nothing is allocated for it here.
    return ReadWhole(chunk);
  }

  // libpng reads an unknown critical chunk (checking its CRC) before refusing it.
  bool UnknownCritical(const PngChunk& chunk) {
    if (!ReadWhole(chunk)) return false;
    const std::string name = PngChunkName(chunk.type);
    return Fail(name + (chunk.crcMatches ? ": unhandled critical chunk" : ": CRC error"));
  }

  // Up to and including IHDR, judged as libpng's png_handle_IHDR and png_check_IHDR judge it.
  bool ReadHeader() {
    PngChunk chunk;
    for (;;) {
      if (!NextChunk(chunk)) return false;
      if (chunk.type == kPngIhdr) break;
      const std::string name = PngChunkName(chunk.type);
      if (chunk.type == kPngIdat) return Fail("IDAT: Missing IHDR before IDAT");
      if (chunk.type == kPngIend) return Fail("IEND: out of place");
      // The ancillary chunks are skipped unread by CImage's libpng decode, all but tRNS.
      if (chunk.type == kPngPlte || chunk.type == kPngTrns) return Fail(name + ": missing IHDR");
      if (chunk.Critical()) return UnknownCritical(chunk);
      if (!ReadWhole(chunk)) return false;
    }
    if (chunk.length != 13) return Fail("IHDR: invalid");
    if (!ReadWhole(chunk)) return false;
    if (!chunk.crcMatches) return Fail("IHDR: CRC error");
    const std::uint8_t* h = chunk.data;
    const std::uint32_t width = BigEndian32(h);
    const std::uint32_t height = BigEndian32(h + 4);
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
      return Fail("PNG unsigned integer out of range");
    }
    bitDepth_ = h[8];
    colorType_ = h[9];
    const int compression = h[10], filter = h[11], interlace = h[12];
    const bool depthFits = (colorType_ == 0 && (bitDepth_ == 1 || bitDepth_ == 2 || bitDepth_ == 4 ||
                                                bitDepth_ == 8 || bitDepth_ == 16)) ||
                           (colorType_ == 3 && (bitDepth_ == 1 || bitDepth_ == 2 ||
                                                bitDepth_ == 4 || bitDepth_ == 8)) ||
                           ((colorType_ == 2 || colorType_ == 4 || colorType_ == 6) &&
                            (bitDepth_ == 8 || bitDepth_ == 16));
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide || !depthFits ||
        compression != 0 || filter != 0 || interlace > 1) {
      return Fail("Invalid IHDR data");
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    channels_ = colorType_ == 6 ? 4 : 3;
    interlaced_ = interlace == 1;
    return true;
  }

  // What CImage takes, checked where its decode checks it: once libpng has read up to the pixels.
  bool TakesThisKindOfPicture() {
    if (bitDepth_ != 8 || (colorType_ != 2 && colorType_ != 6)) {
      return Fail("not an 8-bit RGB or RGBA picture");
    }
    if (static_cast<std::int64_t>(width_) * height_ > kMaxPngPixels) {
      return Fail("picture size beyond the limits");
    }
    return true;
  }

  // Chunks between IHDR and the first IDAT, which becomes the current chunk.
  bool ReadUpToPixels() {
    PngChunk chunk;
    for (;;) {
      if (!NextChunk(chunk)) return false;
      if (chunk.type == kPngIdat) {
        if (!TakesThisKindOfPicture()) return false;
        EnterIdat(chunk);
        return true;
      }
      if (chunk.type == kPngIhdr) return Fail("IHDR: out of place");
      if (chunk.type == kPngIend) return Fail("IEND: out of place");
      if (!OtherChunk(chunk)) return false;
    }
  }

  void EnterIdat(const PngChunk& chunk) {
    idat_ = chunk;
    idatUsed_ = 0;
  }

  // An IDAT chunk's CRC is read and judged when its data has been used up, as libpng judges it,
  // so a damaged chunk fails with whatever was found in its data first.
  bool LeaveIdat() {
    if (idatUsed_ < idat_.length && idat_.dataPresent < idat_.length) {
      return Fail("unexpected end of data");
    }
    if (!idat_.crcPresent) return Fail("unexpected end of data");
    if (!idat_.crcMatches) return Fail("IDAT: CRC error");
    return true;
  }

  // Gives zlib the next piece of pixel data. While pixels are still due, the data must go on in
  // further IDAT chunks.
  bool FeedZlib() {
    while (idatUsed_ == idat_.length) {
      if (!LeaveIdat()) return false;
      PngChunk chunk;
      if (!NextChunk(chunk)) return false;
      if (chunk.type != kPngIdat) return Fail("Not enough image data");
      EnterIdat(chunk);
    }
    const std::size_t piece = std::min<std::size_t>(idat_.length - idatUsed_, kInflatePiece);
    if (idatUsed_ + piece > idat_.dataPresent) return Fail("unexpected end of data");
    zlib_.next_in = const_cast<Bytef*>(idat_.data + idatUsed_);
    zlib_.avail_in = static_cast<uInt>(piece);
    idatUsed_ += piece;
    // libpng's own look at the zlib header, before zlib's: a window over 32 KiB.
    if (!sawStreamStart_ && piece > 0) {
      sawStreamStart_ = true;
      if ((zlib_.next_in[0] >> 4) > 7) return Fail("IDAT: invalid window size (libpng)");
    }
    return true;
  }

  bool StartInflate() {
    // Window size from the stream's own header, as libpng asks zlib for it.
    const int status = inflateInit2(&zlib_, 0);
    if (status == Z_MEM_ERROR) return Fail("out of memory", -2);
    if (status != Z_OK) return Fail("zlib failed to start");
    zlibReady_ = true;
    return true;
  }

  // Exactly `bytes` bytes of the filtered scanlines.
  bool Inflate(std::uint8_t* out, std::size_t bytes) {
    zlib_.next_out = out;
    zlib_.avail_out = static_cast<uInt>(bytes);
    if (streamEnded_) return Fail("Not enough image data");
    while (zlib_.avail_out > 0) {
      if (zlib_.avail_in == 0 && !FeedZlib()) return false;
      const int status = inflate(&zlib_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        streamEnded_ = true;
        if (zlib_.avail_out > 0) return Fail("Not enough image data");
        break;
      }
      if (status == Z_MEM_ERROR) return Fail("out of memory", -2);
      if (status == Z_BUF_ERROR && zlib_.avail_in == 0) continue;  // wants the next piece
      if (status != Z_OK) return Fail(std::string("IDAT: ") + ZlibReason(zlib_, status));
    }
    return true;
  }

  bool ReadPixels() {
    const std::size_t widestRow = static_cast<std::size_t>(width_) * channels_;
    try {
      band_.resize((widestRow + 1) * bandRows_ + 1);  // + 1: ToArgb reads a byte past a row
      prior_.resize(widestRow);
      argb_.resize(static_cast<std::size_t>(width_));
    } catch (const std::bad_alloc&) {
      return Fail("out of memory", -2);
    }
    if (!sink_.Begin(width_, height_)) return Fail("out of memory", -2);
    if (!interlaced_) return ReadPass(kWholePicture);
    for (const Pass& pass : kAdam7) {
      if (!ReadPass(pass)) return false;
    }
    return true;
  }

  // The scanlines of one pass (or of the whole picture), a band at a time: inflate, unfilter each
  // scanline against the one above, hand it out.
  bool ReadPass(const Pass& pass) {
    const int columns = width_ > pass.xStart ? (width_ - pass.xStart + pass.xStep - 1) / pass.xStep
                                             : 0;
    const int rows = height_ > pass.yStart ? (height_ - pass.yStart + pass.yStep - 1) / pass.yStep
                                           : 0;
    if (columns == 0 || rows == 0) return true;  // an empty pass has no scanlines at all
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * channels_;
    const std::size_t stride = rowBytes + 1;  // the filter type byte, then the samples
    std::fill_n(prior_.begin(), rowBytes, 0);
    for (int first = 0; first < rows; first += bandRows_) {
      const int count = std::min(bandRows_, rows - first);
      if (!Inflate(band_.data(), stride * count)) {
        failedInBand_ = count > 1;
        return false;
      }
      const std::uint8_t* above = prior_.data();
      for (int k = 0; k < count; ++k) {
        std::uint8_t* scanline = band_.data() + stride * k;
        if (!UnfilterScanline(scanline[0], scanline + 1, above, rowBytes, channels_)) {
          // A damaged stream inflates differently in larger requests: libpng, one scanline at a
          // time, may stop earlier at a chunk's bad CRC.
          failedInBand_ = count > 1;
          return Fail("bad adaptive filter value");
        }
        ToArgb(scanline + 1, columns, channels_, argb_.data());
        sink_.Row({pass.yStart + (first + k) * pass.yStep, pass.xStart, pass.xStep, columns,
                   argb_.data()});
        above = scanline + 1;
      }
      std::memcpy(prior_.data(), above, rowBytes);
    }
    return true;
  }

  // After the last scanline the zlib stream must still end inside the IDAT chunks; what it holds
  // beyond the pixels, or a fault zlib finds there (its checksum), libpng only warns about.
  bool FinishPixelStream() {
    std::uint8_t sink[1024];
    while (!streamEnded_) {
      if (zlib_.avail_in == 0 && !FeedZlib()) return false;
      zlib_.next_out = sink;
      zlib_.avail_out = sizeof(sink);
      const int status = inflate(&zlib_, Z_NO_FLUSH);
      if (status == Z_STREAM_END) break;
      if (status == Z_BUF_ERROR && zlib_.avail_in == 0) continue;
      if (status != Z_OK) break;
    }
    streamEnded_ = true;
    return LeaveIdat();
  }

  // The chunks after the pixels, up to IEND; further IDAT chunks are checked and skipped.
  bool ReadUpToEnd() {
    PngChunk chunk;
    for (;;) {
      if (!NextChunk(chunk)) return false;
      if (chunk.type == kPngIend) {
        if (!ReadWhole(chunk)) return false;
        if (!chunk.crcMatches) return Fail("IEND: CRC error");
        return true;
      }
      if (chunk.type == kPngIdat) {
        if (!ReadWhole(chunk)) return false;
        if (!chunk.crcMatches) return Fail("IDAT: CRC error");
        continue;
      }
      if (chunk.type == kPngIhdr) return Fail("IHDR: out of place");
      if (!OtherChunk(chunk)) return false;
    }
  }

  PngChunkReader reader_;
  PngRowSink& sink_;
  int bandRows_;
  bool failedInBand_ = false;
  std::string error_;
  int result_ = -1;

  int bitDepth_ = 0;
  int colorType_ = 0;
  int width_ = 0;
  int height_ = 0;
  int channels_ = 0;
  bool interlaced_ = false;
  bool seenPalette_ = false;

  z_stream zlib_{};
  bool zlibReady_ = false;
  bool streamEnded_ = false;
  bool sawStreamStart_ = false;
  PngChunk idat_;               // the IDAT chunk being inflated
  std::size_t idatUsed_ = 0;    // its bytes handed to zlib so far

  std::vector<std::uint8_t> band_;   // kBandRows filtered scanlines
  std::vector<std::uint8_t> prior_;  // the unfiltered scanline above the band
  std::vector<std::uint32_t> argb_;  // one scanline handed out
};

}  // namespace

int DecodePngRows(const std::uint8_t* data, std::size_t size, PngRowSink& sink,
                  std::string& error) {
  if (!data || size < sizeof(kSignature) || std::memcmp(data, kSignature, 8) != 0) {
    error = "not a PNG file";
    return -1;
  }
  RowDecoder decoder(data, size, sink, kBandRows);
  const int result = decoder.Run(error);
  if (result == -1 && decoder.FailedInsideABand()) {
    // A refused file only: decoded again the slow way, for the reason libpng would give.
    IgnoredRows ignored;
    RowDecoder oneScanlineABand(data, size, ignored, 1);
    std::string libpngReason;
    if (oneScanlineABand.Run(libpngReason) != 0) error = libpngReason;
  }
  return result;
}

}  // namespace advrun
