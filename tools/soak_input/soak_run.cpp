/*
 * Drives the soak. It copies the game into a temporary workspace, then loops over segments. Each
 * segment writes its input file and plays advrun for the frames still left of the budget, adding
 * the frames advrun reports. When the memory check applies, a second advrun replays the same input
 * on a snapshot of the folder up to memoryFromFrame at the same time, and the two peaks are
 * compared. Any fault ends the loop with a message naming seed and segment, and Workspace removes
 * the temporary tree on every return.
 */
#include "soak_input/soak_run.h"

#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>

#include "soak_input/soak_input.h"
#include "soak_input/soak_process.h"

namespace advrun::soak {
namespace {

namespace fs = std::filesystem;

// The game's files without what earlier plays wrote (saves, settings, records, log dumps), so a
// seed replays the same way whatever was played in the folder before.
bool CopyGameFiles(const fs::path& from, const fs::path& to) {
  // If `from` cannot be opened, the iterator is empty, ec stays set and the final check returns
  // false.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compared in lower case, so a "SAVE" folder or "x.DAT" is skipped as well.
    if (lower == "save" || lower.ends_with(".dat") || lower.ends_with(".log")) continue;
    // ec is overwritten by each copy, so it is checked right after.
    fs::copy(entry.path(), to / name, fs::copy_options::recursive, ec);
    if (ec) return false;
  }
  return !ec;
}

bool SnapshotFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Clearing first drops the previous segment's baseline; only the error of the last copy decides
  // the result.
  fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  fs::copy(from, to, fs::copy_options::recursive, ec);
  return !ec;
}

// Takes the last marker in the output: "frames run: 1234" gives 1234. A missing marker gives -1,
// which RunFault reports as a fault.
std::int64_t FramesReported(const std::string& out) {
  const std::string marker = "frames run: ";
  const std::size_t at = out.rfind(marker);
  if (at == std::string::npos) return -1;
  return std::strtoll(out.c_str() + at + marker.size(), nullptr, 10);
}

bool HasSanitizerReport(const std::string& err) {
  return err.find("AddressSanitizer") != std::string::npos ||
         err.find("LeakSanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos;
}

// Keeps the last `bytes` bytes, marked with "..." when anything was cut.
std::string Tail(const std::string& text, std::size_t bytes) {
  return text.size() <= bytes ? text : "..." + text.substr(text.size() - bytes);
}

// Owns the temporary tree; set right after mkdtemp, so every later return removes it.
struct Workspace {
  fs::path root;
  ~Workspace() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
};

ChildRun Play(const SoakOptions& options, const fs::path& game, const fs::path& input,
              std::int64_t frames, const fs::path& scratch) {
  // Each call gets its own scratch folder, so the run and the baseline write separate child.out
  // and child.err files.
  return RunChild({options.advrun, "--game", game.string(), "--headless", "--frames",
                   std::to_string(frames), "--input", input.string(), "--report-frames"},
                  scratch.string(), options.timeoutSeconds);
}

// Why a run failed, or empty when it ended well.
std::string RunFault(const ChildRun& run, std::int64_t framesRun, std::int64_t planned) {
  // The first matching cause wins; a sanitizer report is tested before the exit code, since it
  // names the cause more precisely.
  if (!run.started) return "advrun could not be started";
  if (run.timedOut) return "advrun hung (killed after the time limit)";
  if (run.signal != 0) return "advrun was killed by signal " + std::to_string(run.signal);
  if (HasSanitizerReport(run.err)) return "a sanitizer reported a fault";
  if (run.exitCode != 0) return "advrun exited with code " + std::to_string(run.exitCode);
  if (framesRun <= 0 || framesRun > planned) {
    return "advrun reported " + std::to_string(framesRun) + " frames of " + std::to_string(planned);
  }
  return {};
}

}  // namespace

SoakResult RunSoak(const SoakOptions& options,
                   const std::function<void(const SoakSegment&)>& progress) {
  SoakResult result;
  Workspace work;
  // mkdtemp fills in the XXXXXX in place, so `pattern` becomes the created path.
  std::string pattern = (fs::temp_directory_path() / "advrun-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    result.failure = "no scratch folder";
    return result;
  }
  work.root = pattern;
  const fs::path game = work.root / "game";
  fs::create_directories(game);
  if (!CopyGameFiles(options.gameDir, game)) {
    result.failure = "the game folder " + options.gameDir + " could not be copied";
    return result;
  }

  // Each segment plans what is left: with a budget of 20000 where segment 0 quits at frame 7000,
  // segment 1 plans 13000.
  for (std::uint64_t segment = 0; result.framesRun < options.frames; ++segment) {
    SoakSegment done;
    done.segment = segment;
    done.framesPlanned = options.frames - result.framesRun;
    const fs::path input = work.root / ("input-" + std::to_string(segment) + ".txt");
    std::ofstream(input, std::ios::binary) << FormatSoakInput(
        options.seed, segment, GenerateSoakInput(options.seed, segment, done.framesPlanned));
    // The folder as this run finds it, kept for the memory baseline that replays the run.
    const bool measureMemory =
        options.memoryLimitKb > 0 &&
        done.framesPlanned >= options.memoryFromFrame + options.memoryMinSpan;
    // The snapshot is taken before the run changes the folder, so the baseline starts from the
    // same files.
    if (measureMemory && !SnapshotFolder(game, work.root / "baseline" / "game")) {
      result.failure = "the game folder could not be copied for the memory baseline";
      return result;
    }
    // The baseline replays beside the run (two cores do both in the time of one); it is used only
    // when the run lasts long enough.
    std::future<ChildRun> baselineRun;
    if (measureMemory) {
      // The lambda holds references to locals; get() below is reached before any return, so they
      // outlive it.
      baselineRun = std::async(std::launch::async, [&options, &work, &input] {
        return Play(options, work.root / "baseline" / "game", input, options.memoryFromFrame,
                    work.root / "baseline");
      });
    }
    const ChildRun run = Play(options, game, input, done.framesPlanned, work.root);
    // Waits for the baseline even when the main run failed.
    const ChildRun baseline = measureMemory ? baselineRun.get() : ChildRun{};
    done.framesRun = FramesReported(run.out);
    done.maxRssKb = run.maxRssKb;
    done.seconds = run.seconds;
    const std::string fault = RunFault(run, done.framesRun, done.framesPlanned);
    if (!fault.empty()) {
      result.failure = fault + " in segment " + std::to_string(segment) + " of seed " +
                       std::to_string(options.seed) + "\n" + Tail(run.err, 6000);
      result.segments.push_back(done);
      return result;
    }
    result.framesRun += done.framesRun;
    const bool ranLongEnough = done.framesRun >= options.memoryFromFrame + options.memoryMinSpan;

    if (measureMemory && ranLongEnough) {
      // The same folder and input give the same frames, so the baseline is the first part of the
      // run above: the difference of the two peaks is what the later frames added.
      const std::int64_t baselineFrames = FramesReported(baseline.out);
      const std::string baselineFault = RunFault(baseline, baselineFrames, options.memoryFromFrame);
      done.baselineRssKb = baseline.maxRssKb;
      result.memoryChecked = true;
      // The baseline must report exactly memoryFromFrame frames, otherwise the two runs cannot be
      // compared.
      if (!baselineFault.empty() || baselineFrames != options.memoryFromFrame) {
        result.failure = "the memory baseline of segment " + std::to_string(segment) + " of seed " +
                         std::to_string(options.seed) + " did not replay its first " +
                         std::to_string(options.memoryFromFrame) + " frames: " + baselineFault;
      } else if (done.maxRssKb - done.baselineRssKb > options.memoryLimitKb) {
        result.failure = "memory grew from " + std::to_string(done.baselineRssKb) +
                         " kB at frame " + std::to_string(options.memoryFromFrame) + " to " +
                         std::to_string(done.maxRssKb) + " kB at frame " +
                         std::to_string(done.framesRun) + " in segment " + std::to_string(segment) +
                         " of seed " + std::to_string(options.seed);
      }
    }
    // A memory failure is still recorded and reported to progress before the loop returns.
    result.segments.push_back(done);
    if (progress) progress(done);
    if (!result.failure.empty()) return result;
  }
  result.passed = true;
  return result;
}

}  // namespace advrun::soak
