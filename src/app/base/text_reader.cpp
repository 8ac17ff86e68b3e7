#include "app/base/text_reader.h"

#include <algorithm>

#include "storage/pack_file.h"

namespace advrun {
namespace {

constexpr size_t kTokenBufferSize = 4096;  // a token holds at most 4095 bytes; longer ones are cut
constexpr int kMaxMarkerNesting = 256;     // only reachable with "@LINE" words in the source

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

int LeadingDecimal(const std::string& text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(value);
}

}  // namespace

bool CTextReader::Open(std::string_view name) {
  opened = true;
  tokens.clear();
  fileName = std::string(name);
  tokenCount = -1;
  position = 0;
  if (name.empty() || !package_) return false;
  int size = package_->GetEntrySize(name);
  if (size < 1) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (package_->ReadEntry(name, bytes.data()) != size) return false;
  Tokenise(bytes);
  return true;
}

bool CTextReader::OpenBytes(std::string_view name, std::string_view bytes) {
  opened = true;
  tokens.clear();
  fileName = std::string(name);
  tokenCount = -1;
  position = 0;
  if (name.empty() || bytes.empty()) return false;
  Tokenise(bytes);
  return true;
}

void CTextReader::Tokenise(std::string_view source) {
  // The last line always ends with CR LF.
  std::string bytes(source);
  bytes += "\r\n";
  const size_t size = bytes.size();

  // Every token ends at a blank or a line end, and a line end adds at most six tokens, so this
  // bound lets the array grow once instead of copying itself over and over on large scripts.
  size_t bound = 1;
  for (char b : bytes) bound += (b == ' ' || b == '\t') ? 1 : (b == '\n') ? 6 : 0;
  std::vector<std::string>& collected = tokens;  // Open emptied it; its capacity is reused
  collected.clear();
  collected.reserve(bound + 1);
  std::string token;
  token.reserve(64);
  bool inQuote = false;
  bool inComment = false;
  bool afterBlank = false;
  int line = 1;

  auto store = [&](char c) {
    if (token.size() < kTokenBufferSize - 1) token.push_back(c);
    afterBlank = false;
  };
  auto flushToken = [&]() {
    collected.push_back(token);
    token.clear();
  };

  size_t i = 0;
  while (i < size) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const unsigned char n = i + 1 < size ? static_cast<unsigned char>(bytes[i + 1]) : 0;

    if (!inComment) {
      bool blankAndCommentTests = true;
      if (c == '"') {
        if (inQuote) {
          inQuote = false;  // the closing quote goes on through the blank and comment tests
        } else {
          inQuote = true;   // the opening quote is stored like any byte
          blankAndCommentTests = false;
        }
      } else if (inQuote) {
        blankAndCommentTests = false;
      }
      if (blankAndCommentTests) {
        if (IsBlank(c) && IsBlank(n)) {
          ++i;  // only the last blank of a run is acted on
          continue;
        }
        if (c == '/' && n == '/') {
          inComment = true;
          i += 2;
          continue;
        }
      }
    }

    if (c == '\r' && n == '\n') {
      ++line;
      if (!inQuote && (!token.empty() || afterBlank)) {
        flushToken();
        collected.emplace_back("\n");
        collected.emplace_back("@LINE");
        collected.emplace_back("\n");
        collected.push_back(std::to_string(line));
        collected.emplace_back("\n");
      }
      inComment = false;
      i += 2;
      continue;
    }

    if (!inComment) {
      if (c == '\t') {
        if (!inQuote && !token.empty()) flushToken();
      } else if (c == ' ' && !inQuote) {
        if (!token.empty()) flushToken();
        afterBlank = true;
      } else {
        store(static_cast<char>(c));
      }
    }
    ++i;
  }

  tokenCount = static_cast<int>(tokens.size());
  tokens.emplace_back();  // the spare last entry is always empty
  position = 0;
}

std::string CTextReader::ReadToken() {
  int depth = 0;
  // The marker "@LINE" "\n" N "\n" is consumed here; nested markers (only possible when the
  // source itself holds "@LINE") are followed to a fixed depth.
  std::string token;
  auto next = [&](auto& self) -> std::string {
    if (position > tokenCount || position < 0) return "EOF";
    std::string t = tokens[static_cast<size_t>(position)];
    ++position;
    if (t != "@LINE" || depth >= kMaxMarkerNesting) return t;
    ++depth;
    std::string number;
    do {
      number = self(self);
    } while (number == "\n");
    lineNumber = LeadingDecimal(number);
    std::string closing = self(self);
    --depth;
    return closing;
  };
  return next(next);
}

void CTextReader::Seek(int index) { position = std::min(index, tokenCount); }

int CTextReader::FindLabel(std::string_view name, bool trackBlocks) {
  std::string label(name.empty() ? std::string_view() : name.substr(1));
  label += ':';

  bool crossed = false;
  for (int i = std::max(position, 0); i < tokenCount; ++i) {
    const std::string& t = tokens[static_cast<size_t>(i)];
    if (trackBlocks && t == "]") crossed = true;
    if (t == label) {
      position = i + 1;
      return crossed ? 1 : 0;
    }
  }

  crossed = false;
  const int last = static_cast<int>(tokens.size()) - 1;
  for (int i = std::min(position - 1, last); i >= 0; --i) {
    const std::string& t = tokens[static_cast<size_t>(i)];
    if (trackBlocks && t.find('[', 1) != std::string::npos) crossed = true;
    if (t == label) {
      position = i + 1;
      return crossed ? 1 : 0;
    }
  }
  return -1;
}

}  // namespace advrun
