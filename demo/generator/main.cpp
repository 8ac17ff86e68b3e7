// demo_assets SYSTEM_TREE BG_TREE CHR_TREE THUMB_TREE GAME_DIR
// Runs every registered generator of the demo game's assets.
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "asset_registry.h"

namespace advrun::demo {
namespace {
// A function-local static is built on first use, so registration objects constructed during other
// files' static initialisation never insert into an unconstructed map.
std::map<std::string, AssetGenerator>& Registry() {
  static std::map<std::string, AssetGenerator> registry;
  return registry;
}
}  // namespace

AssetGeneratorRegistration::AssetGeneratorRegistration(const char* name, AssetGenerator generator) {
  // A second registration under the same name replaces the first.
  Registry()[name] = generator;
}

bool AssetOutput::Write(const std::filesystem::path& tree, std::string_view gameName,
                        const std::vector<std::uint8_t>& bytes) {
  std::string relative(gameName);
  // Game names use backslashes; turning them into '/' splits them into directories, e.g.
  // "CHR\akari.png" becomes tree/CHR/akari.png.
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::filesystem::path path = tree / relative;
  // Directory creation errors are ignored here; they surface as the write failure below.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "demo_assets: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace advrun::demo

int main(int argc, char** argv) {
  using advrun::demo::AssetOutput;
  // Exit code 2 is bad usage, 1 is one or more failed generators.
  if (argc != 6) {
    std::fprintf(stderr, "usage: demo_assets SYSTEM_TREE BG_TREE CHR_TREE THUMB_TREE GAME_DIR\n");
    return 2;
  }
  AssetOutput out{argv[1], argv[2], argv[3], argv[4], argv[5]};
  for (const auto& dir : {out.systemTree, out.bgTree, out.chrTree, out.thumbTree, out.gameDir}) {
    std::filesystem::create_directories(dir);
  }
  int failures = 0;
  // std::map iterates in name order, so generators run alphabetically; a failure is counted and
  // the rest still run.
  for (const auto& [name, generator] : advrun::demo::Registry()) {
    if (!generator(out)) {
      std::fprintf(stderr, "demo_assets: generator %s failed\n", name.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
