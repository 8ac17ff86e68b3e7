// pkdtool: builds, lists, extracts and verifies the game's package files and decodes log dumps.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "pkd_commands.h"

namespace {

constexpr char kUsage[] =
    "usage:\n"
    "  pkdtool pack DIR OUT.pkd     pack every file below DIR (.scp/.TXT text in UTF-8 is\n"
    "                               stored as CP932 with CR LF line ends)\n"
    "  pkdtool list PKD             print the size and name of every entry\n"
    "  pkdtool extract PKD DIR      write every entry below DIR\n"
    "  pkdtool verify PKD           check the header and every index record\n"
    "  pkdtool decode-log FILE      print a scrambled log dump as UTF-8 text\n"
    "exit codes: 0 done, 1 failed, 2 bad arguments\n";

int Usage(std::FILE* to, int code) {
  std::fputs(kUsage, to);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace advrun::pkdtool;
  // With no command, the usage goes to stderr and the exit code is kExitUsage.
  if (argc < 2) return Usage(stderr, kExitUsage);
  const std::string_view command = argv[1];
  // Counts the arguments after the command: "pkdtool pack DIR OUT.pkd" has argc 4, which gives 2
  // operands.
  const int operands = argc - 2;
  // Help is the only path that prints the usage to stdout and returns success.
  if (command == "help" || command == "--help" || command == "-h") return Usage(stdout, kExitOk);
  if (command == "pack" && operands == 2) return Pack(argv[2], argv[3], stderr);
  if (command == "list" && operands == 1) return List(argv[2], stdout, stderr);
  if (command == "extract" && operands == 2) return Extract(argv[2], argv[3], stderr);
  if (command == "verify" && operands == 1) return Verify(argv[2], stdout, stderr);
  if (command == "decode-log" && operands == 1) return DecodeLog(argv[2], stdout, stderr);
  // Unknown commands and known commands with the wrong operand count both end here.
  std::fprintf(stderr, "pkdtool: bad arguments for \"%s\"\n", argv[1]);
  return Usage(stderr, kExitUsage);
}
