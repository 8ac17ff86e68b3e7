// MovieDecoder::Open through the decoding module. libav and the libraries it brings take longer to
// map and initialise than everything else the program links together, and only movies need them:
// the module is loaded when the first movie opens, or on a worker when the opening asks. (Loading
// it at the very start was tried: the loader takes one library at a time, and the main thread's
// own first calls into the window system and GL waited behind it.)
#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/media/libav_movie_decoder.h"
#include "platform/media/movie_decoding_module.h"

namespace advrun::media {
namespace {

using Entry = decltype(&advrun_open_movie_decoder);

struct Module {
  Entry entry = nullptr;
  std::string error;  // why there is no entry
};

// The module sits next to the program. A program run from the build tree (the tests) finds it
// where the build put it.
std::vector<std::filesystem::path> ModuleCandidates() {
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(program.parent_path() / kMovieModuleName);
#ifdef ADVRUN_MEDIA_MODULE_BUILD_PATH
  candidates.emplace_back(ADVRUN_MEDIA_MODULE_BUILD_PATH);
#endif
  return candidates;
}

Module Load() {
  Module module;
  for (const std::filesystem::path& candidate : ModuleCandidates()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      module.error = why ? why : candidate.string() + " cannot be loaded";
      continue;
    }
    // The module stays loaded to the end: decoders made by it may live that long.
    if (void* entry = dlsym(handle, kMovieModuleEntry)) {
      module.entry = reinterpret_cast<Entry>(entry);
      module.error.clear();
      return module;
    }
    module.error = candidate.string() + " has no entry point";
    dlclose(handle);
  }
  if (module.error.empty()) module.error = std::string(kMovieModuleName) + " not found";
  return module;
}

std::atomic<bool> loaded{false};
std::atomic<bool> loadStarted{false};

// Loaded once; a second thread asking meanwhile waits for the first.
const Module& LoadedModule() {
  loadStarted.store(true);
  static const Module module = Load();
  loaded.store(true);
  return module;
}

// The worker of a background load, joined when the program ends.
struct BackgroundLoad {
  std::once_flag started;
  std::thread worker;
  ~BackgroundLoad() {
    if (worker.joinable()) worker.join();
  }
};

BackgroundLoad& Background() {
  static BackgroundLoad background;
  return background;
}

}  // namespace

void LoadMovieDecodingInBackground() {
  BackgroundLoad& background = Background();
  std::call_once(background.started,
                 [&background] { background.worker = std::thread([] { LoadedModule(); }); });
}

bool MovieDecodingReady() { return loaded.load(); }

bool MovieDecodingLoadStarted() { return loadStarted.load(); }

std::unique_ptr<MovieDecoder> MovieDecoder::Open(std::unique_ptr<ByteSource> source,
                                                 std::string* error, Threading threading) {
  const Module& module = LoadedModule();
  if (!module.entry) {
    if (error) *error = "movie decoding is not available (" + module.error + ")";
    return nullptr;
  }
  return std::unique_ptr<MovieDecoder>(
      module.entry(source.release(), error, static_cast<int>(threading)));
}

}  // namespace advrun::media
