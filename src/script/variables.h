#pragma once
// Script variable references: $[n] (local, 0-100), $FAV[n] (favour, 0-5) and $SYS[n] (system,
// 0-32). The class is decided by how the token starts; the index is the decimal text between the
// first "[" after the first character and the next "]" (empty means 0).
#include <optional>
#include <string_view>

namespace advrun {

enum class VarClass { kLocal, kFavour, kSystem };

struct VarRef {
  VarClass varClass = VarClass::kLocal;
  int index = 0;
};

enum class VarRefError { kNone, kNoOpenBracket, kNoCloseBracket, kNotDigits, kIndexTooLarge };

struct VarRefResult {
  VarRef ref;
  VarRefError error = VarRefError::kNone;
};

// Parses the reference without logging.
VarRefResult ParseVarRef(std::string_view token);
int MaxVarIndex(VarClass varClass);

}  // namespace advrun
