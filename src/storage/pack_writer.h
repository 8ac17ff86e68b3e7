#pragma once
// Builds package files: the packer of pkdtool, the demo build and the tests all use this.
#include <cstdint>
#include <string>
#include <vector>

namespace advrun {

struct PackSource {
  std::string name;  // entry name with backslashes, at most 127 bytes
  std::vector<std::uint8_t> data;
};

// Serialises the entries (index then data, all scrambled) into package bytes. Names of 128 bytes
// or more are refused (false, `error` set).
bool BuildPackage(const std::vector<PackSource>& entries, std::vector<std::uint8_t>& out,
                  std::string* error = nullptr);

// BuildPackage and an atomic write to `path`.
bool WritePackage(const std::string& path, const std::vector<PackSource>& entries,
                  std::string* error = nullptr);

}  // namespace advrun
