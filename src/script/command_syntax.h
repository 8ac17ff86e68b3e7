#pragma once
// What each command reads after its name, kept beside the name in the command table so that the
// interpreter and the script lint know the same commands with the same arguments. The argument
// token is described by its shape and, for comma-separated values, one letter per value after
// the slot or channel:
//   d slide direction   w scroll direction   p standing position   s speed (above 0)
//   n number            v number (0 or more) o "on"/"off"           q "ver"/"hor"
//   a animation frame (0-31)                 f a file of `folder`
#include <cstdint>
#include <string_view>

namespace advrun {

enum class ArgumentShape : std::uint8_t {
  kNone,        // no argument token
  kToken,       // one token, any text
  kShowHide,    // "show" or "hide"
  kNumber,      // one number between `minimum` and `maximum`
  kFile,        // the token is a file of `folder`
  kScriptName,  // @load: a script name
  kLabel,       // @jump: a label reference
  kSlot,        // "A".."C", then the values of `fields`
  kSlotSet,     // "A".."ABC", then the values of `fields`
  kSwapSlot,    // a slot letter or its number 0-2
  kChannel,     // a sound-effect channel 0-7, then the values of `fields`
  kFields,      // the values of `fields`
  kTextBlock,   // "@text,N[,voices]" then { lines }
  kDefTextBlock,
  kSelectBlock,
  kBattleSelectBlock,
  kPictureCondition,  // #if picture ... #endif
};

struct CommandSyntax {
  ArgumentShape shape = ArgumentShape::kNone;
  std::string_view fields = {};
  std::string_view folder = {};  // where the named file lives ("BG\", "SOUND\SE\", ...)
  int minimum = 0;
  int maximum = 0;
};

inline constexpr int kAnimeFrameCount = 32;

}  // namespace advrun
