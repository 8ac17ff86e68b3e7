/*
 * Holds the command table and the name lookup behind MatchCommand.
 */
#include "script/command_table.h"

#include <array>
#include <unordered_map>

namespace advrun {
namespace {

using E = ScriptEngine;
using S = ArgumentShape;
// Upper bound for numeric arguments with no real limit, the largest int.
constexpr int kMax = 0x7FFFFFFF;

// The order matters only up to "@text,", and only for the containment match. The two asserts below
// also pin the positions of "@text," and "]".
constexpr std::array kCommands = {
    CommandEntry{"@rollback_off", &E::CmdRollbackOff},
    CommandEntry{"@rollback_on", &E::CmdRollbackOn},
    CommandEntry{"@ending_start", &E::CmdEndingStart},
    CommandEntry{"]", &E::CmdClickableEnd},
    CommandEntry{"@exit", &E::CmdExit},
    CommandEntry{"@textwindow_fast", &E::CmdTextWindowFast, {S::kShowHide}},
    CommandEntry{"@textwindow_fx1", &E::CmdTextWindowFx1, {S::kShowHide}},
    CommandEntry{"@textwindow_fx2", &E::CmdTextWindowFx2, {S::kShowHide}},
    CommandEntry{"@textwindow", &E::CmdTextWindow, {S::kShowHide}},
    CommandEntry{"@text_cls", &E::CmdTextCls},
    CommandEntry{"@def_text", &E::CmdDefText, {S::kDefTextBlock}},
    CommandEntry{"@font_load", &E::CmdFontLoad, {S::kFile, {}, "textbox\\"}},
    CommandEntry{"@text,", &E::CmdText, {S::kTextBlock, {}, "SOUND\\VOICE\\"}},
    CommandEntry{"@charname_window", &E::CmdCharNameWindow, {S::kShowHide}},
    CommandEntry{"@text_clear", &E::CmdTextClear},
    CommandEntry{"@OMOIDE_FLAG_SET", &E::CmdOmoideFlagSet, {S::kNumber, {}, {}, 1, 20}},
    CommandEntry{"@keywait", &E::CmdKeyWait},
    CommandEntry{"@wait", &E::CmdWait, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@select", &E::CmdSelect, {S::kSelectBlock}},
    CommandEntry{"@battle_select", &E::CmdBattleSelect, {S::kBattleSelectBlock}},
    CommandEntry{"@bg_load", &E::CmdBgLoad, {S::kFile, {}, "BG\\"}},
    CommandEntry{"@bg_change", &E::CmdBgChange, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@bg_scroll", &E::CmdBgScroll, {S::kFields, "wn"}},
    CommandEntry{"@bg_sync", &E::CmdBgSync},
    CommandEntry{"@bg_wipe3", &E::CmdBgWipe3, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@bg_raster", &E::CmdRaster, {S::kFields, "nnnn"}},
    CommandEntry{"@chr_raster", &E::CmdRaster, {S::kFields, "nnnn"}},
    CommandEntry{"@all_raster", &E::CmdRaster, {S::kFields, "nnnn"}},
    CommandEntry{"@chr_load", &E::CmdChrLoad, {S::kSlot, "f", "CHR\\"}},
    CommandEntry{"@chr_change", &E::CmdChrChange, {S::kSlotSet, "v"}},
    CommandEntry{"@chr_slide_in", &E::CmdChrSlideIn, {S::kSlot, "dps"}},
    CommandEntry{"@chr_slide_out", &E::CmdChrSlideOut, {S::kSlot, "ds"}},
    CommandEntry{"@chr_turn", &E::CmdChrTurn, {S::kSlotSet, "n"}},
    CommandEntry{"@chr_move", &E::CmdChrMove, {S::kSlot, "ps"}},
    CommandEntry{"@chr_setpos", &E::CmdChrSetPos, {S::kSlot, "p"}},
    CommandEntry{"@chr_show", &E::CmdChrShow, {S::kSlot}},
    CommandEntry{"@chr_hide", &E::CmdChrHide, {S::kSlot}},
    CommandEntry{"@chr_fade_in", &E::CmdChrFade, {S::kSlotSet, "n"}},
    CommandEntry{"@chr_fade_out", &E::CmdChrFade, {S::kSlotSet, "n"}},
    CommandEntry{"@chr_swap_screen", &E::CmdChrSwapScreen, {S::kSwapSlot}},
    CommandEntry{"@chr_shadow", &E::CmdChrShadow, {S::kSlot, "o"}},
    CommandEntry{"@shadow", &E::CmdShadow, {S::kToken}},
    CommandEntry{"@anime_init", &E::CmdAnimeInit},
    CommandEntry{"@anime_set", &E::CmdAnimeSet, {S::kFields, "ann"}},
    CommandEntry{"@anime_start", &E::CmdAnimeStart},
    CommandEntry{"@anime_pause", &E::CmdAnimePause},
    CommandEntry{"@anime_play", &E::CmdAnimePlay},
    CommandEntry{"@anime_stop", &E::CmdAnimeStop},
    CommandEntry{"@anime_load", &E::CmdAnimeLoad, {S::kFields, "nf", "CHR\\"}},
    CommandEntry{"@effect_quake", &E::CmdEffectQuake, {S::kFields, "qn"}},
    CommandEntry{"@effect_white_out", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_white_in", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_black_out", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_black_in", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_wipe3_out", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_wipe3_in", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_page_out", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@effect_page_in", &E::CmdScreenEffect, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@se_load", &E::CmdSeLoad, {S::kChannel, "f", "SOUND\\SE\\"}},
    CommandEntry{"@se_play", &E::CmdSePlay, {S::kChannel}},
    CommandEntry{"@se_loop", &E::CmdSePlay, {S::kChannel}},
    CommandEntry{"@se_stop", &E::CmdSeStop, {S::kChannel}},
    CommandEntry{"@se_volume", &E::CmdSeVolume, {S::kChannel, "n"}},
    CommandEntry{"@se_fade_out", &E::CmdSeFadeOut, {S::kChannel, "n"}},
    CommandEntry{"@bgm_play", &E::CmdBgmPlay, {S::kFile, {}, "SOUND\\BGM\\"}},
    CommandEntry{"@bgm_stop", &E::CmdBgmStop, {S::kNumber, {}, {}, 0, kMax}},
    CommandEntry{"@load", &E::CmdLoad, {S::kScriptName}},
    CommandEntry{"@jump", &E::CmdJump, {S::kLabel}},
    CommandEntry{"@QUIT_TO_OP", &E::CmdQuitToOp},
    CommandEntry{"@SET_COMMENT", &E::CmdSetComment, {S::kToken}},
    CommandEntry{"@movie_load", &E::CmdMovieLoad, {S::kFile, {}, "DATA\\1\\"}},
    CommandEntry{"@movie_play", &E::CmdMoviePlay},
    CommandEntry{"@movie_stop", &E::CmdMovieStop},
    CommandEntry{"#if", &E::CmdIf, {S::kPictureCondition}},
    CommandEntry{"#endif", &E::CmdEndif},
    CommandEntry{"#cg_quit", &E::CmdCgQuit},
    CommandEntry{"@clickable", &E::CmdClickable, {S::kToken}},
};

// Index of "@text,", counting from 0. The static_assert breaks the build if an entry is inserted
// before it.
constexpr int kTextCommandIndex = 12;
static_assert(kCommands[kTextCommandIndex].name == "@text,");
// kCommandsBeforeClickableEnd in the header must keep pointing at "]".
static_assert(kCommands[kCommandsBeforeClickableEnd].name == "]");

// Names are distinct, so whole-token equality can be looked up directly; only the containment
// match of "@text," needs the order: a name listed before it still wins over it.
const std::unordered_map<std::string_view, int>& NameIndex() {
  // The map is built once on first use and never deleted, so it stays usable during static
  // destruction. Its keys are views of the table's literal names, which live for the whole
  // program.
  static const auto* index = [] {
    auto* map = new std::unordered_map<std::string_view, int>();
    for (int i = 0; i < static_cast<int>(kCommands.size()); ++i) map->emplace(kCommands[i].name, i);
    return map;
  }();
  return *index;
}

}  // namespace

int MatchCommand(std::string_view token) {
  const auto& index = NameIndex();
  auto found = index.find(token);
  const int exact = found == index.end() ? -1 : found->second;
  // An exact name listed before "@text," wins outright, so "@def_text" returns 10.
  if (exact >= 0 && exact < kTextCommandIndex) return exact;
  // Any token containing "@text," selects the text command, for example "@text,3,v01", which is
  // not a table name.
  if (token.find("@text,") != std::string_view::npos) return kTextCommandIndex;
  // Exact names after "@text,", such as "@text_clear" or "@wait", come back here, or -1 when the
  // token matches nothing.
  return exact;
}

// Expects 0 <= index < CommandCount(), as returned by MatchCommand when it is not -1.
const CommandEntry& CommandAt(int index) { return kCommands[static_cast<size_t>(index)]; }

int CommandCount() { return static_cast<int>(kCommands.size()); }

}  // namespace advrun
