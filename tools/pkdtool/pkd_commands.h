#pragma once
// The commands of pkdtool. Each returns the process exit code: 0 done, 1 failed (a message on
// `err`), so main only parses the command line.
#include <cstdio>
#include <filesystem>
#include <string>

namespace advrun::pkdtool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Packs every regular file below `dir` (names relative, backslashes, CP932, sorted).
int Pack(const std::filesystem::path& dir, const std::filesystem::path& out, std::FILE* err);
// Prints "size  name" (UTF-8) for every index record in stored order.
int List(const std::filesystem::path& package, std::FILE* out, std::FILE* err);
// Writes every entry below `dir`; names that would leave `dir` are refused.
int Extract(const std::filesystem::path& package, const std::filesystem::path& dir,
            std::FILE* err);
// Checks that the header is sound, every record lies inside the file and every name is
// terminated; prints "ok" or one line per fault.
int Verify(const std::filesystem::path& package, std::FILE* out, std::FILE* err);
// Undoes the byte transform of a log dump and prints the text as UTF-8.
int DecodeLog(const std::filesystem::path& file, std::FILE* out, std::FILE* err);

// The bytes a source text file is packed as: UTF-8 without a byte-order mark converted to CP932,
// line ends made CR LF. `lossy` is set when a character has no CP932 form (it becomes "?").
std::string SourceTextToGameText(std::string_view utf8, bool* lossy = nullptr);
// True for the entries packed as game text: names ending in .scp or .txt, any case.
bool IsGameTextName(std::string_view name);

}  // namespace advrun::pkdtool
