#pragma once
// The raw index of a package file, as stored: names with their original case, in stored order.
// CPackFile builds its lookup from it; pkdtool lists, extracts and verifies with it. Every check
// is made before anything is allocated for the index, so a damaged header can never ask for a huge
// buffer and no record can point outside the file.
#include <cstdint>
#include <string>
#include <vector>

namespace advrun {

struct PackIndexRecord {
  std::string name;  // bytes before the terminator (CP932, backslashes)
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

enum class PackIndexStatus {
  kOk,
  kCannotOpen,  // the file is missing or unreadable (not reported here: the caller knows why)
  kDamaged,     // not a package or an unsound index; `problems` says why
};

struct PackIndex {
  std::int32_t count = 0;      // the count of the header
  std::uint64_t fileSize = 0;  // bytes in the file
  std::vector<PackIndexRecord> records;
  // One text per fault found, in index order. Record faults are all gathered (up to a limit) so
  // that a report names every bad record; header faults end the reading.
  std::vector<std::string> problems;
};

PackIndexStatus ReadPackIndex(const std::string& path, PackIndex& out);

}  // namespace advrun
