// Every script and configuration list goes through the tokeniser: any bytes must tokenise, read to
// the end and search labels without reading out of bounds or looping.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/base/text_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  advrun::CTextReader reader;
  if (!reader.OpenBytes("fuzz.scp", bytes)) return 0;

  std::string firstWord;
  int reads = 0;
  for (;;) {
    std::string token = reader.ReadToken();
    if (token == "EOF") break;
    if (firstWord.empty() && !token.empty() && token != "\n") firstWord = token;
    // Each read hands out at least one stored token, so the end comes within the token count.
    if (++reads > reader.TokenCount() + 1) __builtin_trap();
  }
  reader.GetLineNumber();

  // Labels searched from the end (backward pass) and from the start (forward pass).
  const std::string label = "*" + (firstWord.empty() ? std::string("START") : firstWord);
  reader.FindLabel(label, true);
  reader.Seek(0);
  reader.FindLabel(label, false);
  reader.Seek(reader.TokenCount() / 2);
  reader.FindLabel("*" + label, true);
  reader.ReadToken();
  return 0;
}
