#pragma once
// The libav side of movie decoding, built into the decoding module (advrun_media.so) that the
// game loads when it first needs it: the libav libraries and the hundred-odd libraries they bring
// are then not mapped and initialised at every start of the program.
#include <memory>
#include <string>

#include "platform/media/byte_source.h"
#include "platform/media/movie_decoder.h"

namespace advrun::media {

// What MovieDecoder::Open does once the module is loaded.
std::unique_ptr<MovieDecoder> OpenLibavMovieDecoder(std::unique_ptr<ByteSource> source,
                                                    std::string* error,
                                                    MovieDecoder::Threading threading);

// The module's one entry point, found by name: takes the source, returns a decoder the caller
// owns, or null with the reason in `error`.
extern "C" MovieDecoder* advrun_open_movie_decoder(ByteSource* source, std::string* error,
                                                   int threading);
inline constexpr const char* kMovieModuleEntry = "advrun_open_movie_decoder";
inline constexpr const char* kMovieModuleName = "advrun_media.so";

}  // namespace advrun::media
