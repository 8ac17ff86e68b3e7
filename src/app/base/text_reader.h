#pragma once
// The tokenising reader of every game text file (scripts and configuration lists), always taken
// from system.pkd. Comments are stripped, blanks collapsed, quoted text kept together, every line
// end becomes a "\n" token followed by a hidden "@LINE" marker that ReadToken consumes to track
// line numbers.
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

class CPackFile;

class CTextReader {
 public:
  explicit CTextReader(const CPackFile* package = nullptr) : package_(package) {}

  void SetPackage(const CPackFile* package) { package_ = package; }
  // Loads and tokenises the entry `name` of the package.
  bool Open(std::string_view name);
  // Tokenises bytes directly, exactly as Open does for an entry holding them (so no bytes, like
  // an entry of size 0, give false and an empty reader).
  bool OpenBytes(std::string_view name, std::string_view bytes);
  std::string ReadToken();
  void Seek(int index);
  // -1 not found (position unchanged), 1 found after crossing a block boundary (with
  // trackBlocks), 0 found.
  int FindLabel(std::string_view name, bool trackBlocks);
  int GetLineNumber() const { return lineNumber; }
  std::string GetFileName() const { return fileName; }
  // The same name without a copy; valid until the next Open.
  std::string_view GetFileNameView() const { return fileName; }

  int Position() const { return position; }
  int TokenCount() const { return tokenCount; }
  bool IsOpened() const { return opened; }
  // The raw token array (the spare empty entry included), for tests and label indexes.
  const std::vector<std::string>& Tokens() const { return tokens; }

 private:
  void Tokenise(std::string_view bytes);

  const CPackFile* package_;
  bool opened = false;
  int position = 0;
  std::vector<std::string> tokens;
  std::string fileName;
  int tokenCount = -1;
  int lineNumber = 0;
};

}  // namespace advrun
