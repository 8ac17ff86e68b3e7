#pragma once
// What a loader tells the command that asked for a file: whether it worked, where it went and the
// milliseconds spent reading the file and creating the texture (the commands log them).
namespace advrun {

struct LoadResult {
  bool ok = false;
  int channel = 0;  // the background channel, character buffer or animation buffer that was filled
  int slot = 0;     // the character slot (animation pictures)
  int diskMs = 0;
  int vramMs = 0;
};

}  // namespace advrun
