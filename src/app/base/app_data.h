#pragma once
// CONFIG\APPDATA.TXT: the application title (window caption and single-instance key) and the
// prefix of the log file name.
#include <string>

namespace advrun {

class CPackFile;

struct AppData {
  std::string appTitle;   // at most 99 bytes
  std::string logPrefix;  // at most 103 bytes
};

// True when the file was found in the package (whether or not the keys were present); false and a
// log line when it is absent.
bool LoadAppData(const CPackFile& systemPackage, AppData& out);

}  // namespace advrun
