#pragma once
// The demo generator writes every generated asset of the demo game. Each topic (user-interface
// pictures, backgrounds, characters, sounds, ...) lives in its own file and registers itself with
// ADVRUN_DEMO_GENERATOR; main() runs them all in name order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace advrun::demo {

// Where generated files go. Package trees are packed by pkdtool into the package of the same
// name; the game folder receives loose files (SOUND\..., DATA\...).
struct AssetOutput {
  std::filesystem::path systemTree;
  std::filesystem::path bgTree;
  std::filesystem::path chrTree;
  std::filesystem::path thumbTree;
  std::filesystem::path gameDir;

  // Writes bytes under a tree using the game's backslash name ("SYSTEM\\systex1.png").
  // Parent folders are created. False (and a message on stderr) on failure.
  static bool Write(const std::filesystem::path& tree, std::string_view gameName,
                    const std::vector<std::uint8_t>& bytes);
};

using AssetGenerator = bool (*)(const AssetOutput& out);

struct AssetGeneratorRegistration {
  AssetGeneratorRegistration(const char* name, AssetGenerator generator);
};

#define ADVRUN_DEMO_GENERATOR(name, function)                                 \
  static const ::advrun::demo::AssetGeneratorRegistration kDemoGenerator_##function( \
      name, function)

}  // namespace advrun::demo
