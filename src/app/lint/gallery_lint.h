#pragma once
// Checks the gallery lists of CONFIG\ against the packages: every CG thumbnail needs its
// thumbnail picture and viewing script, every scene of the recollection list its thumbnail and
// script, every sound-room track its music file. A list the game folder lacks is skipped (a game
// may have no galleries).
#include "app/lint/game_file_check.h"
#include "app/lint/lint_report.h"

namespace advrun {

class CPackFile;

void LintGalleryLists(const CPackFile& systemPackage, GameFileCheck& files, LintReport& report);

}  // namespace advrun
