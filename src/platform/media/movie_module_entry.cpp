// The entry point of the decoding module.
#include "platform/media/libav_movie_decoder.h"

namespace advrun::media {

extern "C" __attribute__((visibility("default"))) MovieDecoder* advrun_open_movie_decoder(
    ByteSource* source, std::string* error, int threading) {
  return OpenLibavMovieDecoder(std::unique_ptr<ByteSource>(source), error,
                               static_cast<MovieDecoder::Threading>(threading))
      .release();
}

}  // namespace advrun::media
