#include "app/lint/game_lint.h"

#include "app/lint/gallery_lint.h"
#include "app/lint/game_file_check.h"
#include "app/lint/script_lint.h"
#include "platform/core/fs/game_files.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

bool IsScriptEntry(const std::string& upperName) {
  return upperName.starts_with("SCP\\") && upperName.ends_with(".SCP");
}

}  // namespace

LintReport LintGame(const GamePackages& packages, const std::filesystem::path& root) {
  LintReport report;
  GameFileCheck files(packages, root);
  // The package keeps its names upper-cased, so scripts are reported under those names.
  for (const auto& [name, entry] : packages.system.Entries()) {
    if (!IsScriptEntry(name)) continue;
    std::vector<std::uint8_t> bytes;
    if (!packages.system.ReadEntry(name, bytes)) {
      report.Error(name, 0, "cannot be read from system.pkd");
      continue;
    }
    // The reader splits lines at CR LF only: a script saved with bare LF is one long line.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
        report.Error(name, 1, "lines end in LF alone; the game reads only CR LF as a line end");
        break;
      }
    }
    auto tokens = TokeniseScript(
        name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    ScriptLint(name, std::move(tokens), files, report).Run();
  }
  LintGalleryLists(packages.system, files, report);
  return report;
}

int RunLint(const std::filesystem::path& gameDir, std::FILE* out) {
  GamePackages packages;
  auto open = [&](CPackFile& package, const char* name) {
    const auto path = fs::ResolveGameFile(name, gameDir);
    return path && package.Open(path->string());
  };
  if (!open(packages.system, "system.pkd")) {
    std::fprintf(out, "%s: no readable system.pkd\n", gameDir.string().c_str());
    return 1;
  }
  // Without a picture package every picture is reported missing, which says what is wrong.
  open(packages.bg, "bg.pkd");
  open(packages.chr, "chr.pkd");
  open(packages.thumb, "thumb.pkd");
  const LintReport report = LintGame(packages, gameDir);
  std::fputs(report.Text().c_str(), out);
  return report.ErrorCount() > 0 ? 1 : 0;
}

}  // namespace advrun
