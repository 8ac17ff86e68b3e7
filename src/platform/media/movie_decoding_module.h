#pragma once
// The decoding module (advrun_media.so: libav and what it brings) is loaded once, by the first
// MovieDecoder::Open, which waits for it. A caller that must not wait (the opening, in a window)
// starts the load on a worker and opens its movie once the module is there.
namespace advrun::media {

// Starts loading the module on a worker thread, unless it is loaded or loading already.
void LoadMovieDecodingInBackground();
// The module is loaded (or known to be missing): MovieDecoder::Open no longer waits for it.
bool MovieDecodingReady();
// Some caller has asked for the module (it may still be loading).
bool MovieDecodingLoadStarted();

}  // namespace advrun::media
