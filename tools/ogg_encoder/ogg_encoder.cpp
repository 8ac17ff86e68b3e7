/*
 * Encodes PCM to Ogg Vorbis in memory. EncodeOggVorbis sets up a VBR encoder and writes the three
 * header packets on pages of their own. It then feeds samples as floats in chunks, and after each
 * chunk Drain turns finished blocks into packets and full pages. Encoder holds the library state
 * and clears only the parts that were initialised.
 */
#include "tools/ogg_encoder/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace advrun {
namespace {

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the encoder state so every exit path frees it.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set once analysis and block are initialised; before that the destructor must not clear them.
  bool dspReady = false;
  bool streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

// Moves every finished packet into pages of `out`.
void Drain(Encoder& enc, std::vector<std::uint8_t>& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
    vorbis_analysis(&enc.block, nullptr);
    vorbis_bitrate_addblock(&enc.block);
    while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
      // pageout yields only full pages, so a partial page waits for the final flush.
      ogg_stream_packetin(&enc.stream, &packet);
      while (ogg_stream_pageout(&enc.stream, &page)) AppendPage(out, page);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(std::span<const std::int16_t> interleaved, int channels,
                                          int sampleRate, float quality, int serialNumber) {
  std::vector<std::uint8_t> out;
  // Only mono and stereo with a positive rate are accepted; anything else gives an empty result.
  if (channels < 1 || channels > 2 || sampleRate <= 0) return out;
  Encoder enc;
  if (vorbis_encode_init_vbr(&enc.info, channels, sampleRate, quality) != 0) return out;
  vorbis_comment_add_tag(&enc.comment, "ENCODER", "advrun");
  if (vorbis_analysis_init(&enc.dsp, &enc.info) != 0) return out;
  vorbis_block_init(&enc.dsp, &enc.block);
  enc.dspReady = true;
  ogg_stream_init(&enc.stream, serialNumber);
  enc.streamReady = true;

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&enc.stream, &header);
  ogg_stream_packetin(&enc.stream, &headerComment);
  ogg_stream_packetin(&enc.stream, &headerCode);
  ogg_page page;
  while (ogg_stream_flush(&enc.stream, &page)) AppendPage(out, page);

  // A trailing sample that does not complete a frame is ignored.
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 4096;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kChunk, frames - done);
    float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) {
        // The library takes one float array per channel. Dividing by 32768 maps -32768 to -1.0 and
        // 32767 to just under 1.0.
        buffer[c][i] = interleaved[(done + i) * static_cast<std::size_t>(channels) +
                                   static_cast<std::size_t>(c)] /
                       32768.0f;
      }
    }
    vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
    Drain(enc, out);
    done += n;
  }
  vorbis_analysis_wrote(&enc.dsp, 0);  // end of stream
  // This drain releases the last blocks held back until the end of the stream, and the flush after
  // it writes the final partial page.
  Drain(enc, out);
  while (ogg_stream_flush(&enc.stream, &page)) AppendPage(out, page);
  return out;
}

}  // namespace advrun
