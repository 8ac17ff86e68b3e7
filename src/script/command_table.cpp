#include "script/command_table.h"

#include <array>
#include <unordered_map>

namespace advrun {
namespace {

using E = ScriptEngine;

constexpr std::array kCommands = {
    CommandEntry{"@rollback_off", &E::CmdRollbackOff},
    CommandEntry{"@rollback_on", &E::CmdRollbackOn},
    CommandEntry{"@ending_start", &E::CmdEndingStart},
    CommandEntry{"]", &E::CmdClickableEnd},
    CommandEntry{"@exit", &E::CmdExit},
    CommandEntry{"@textwindow_fast", &E::CmdTextWindowFast},
    CommandEntry{"@textwindow_fx1", &E::CmdTextWindowFx1},
    CommandEntry{"@textwindow_fx2", &E::CmdTextWindowFx2},
    CommandEntry{"@textwindow", &E::CmdTextWindow},
    CommandEntry{"@text_cls", &E::CmdTextCls},
    CommandEntry{"@def_text", &E::CmdDefText},
    CommandEntry{"@font_load", &E::CmdFontLoad},
    CommandEntry{"@text,", &E::CmdText},
    CommandEntry{"@charname_window", &E::CmdCharNameWindow},
    CommandEntry{"@text_clear", &E::CmdTextClear},
    CommandEntry{"@OMOIDE_FLAG_SET", &E::CmdOmoideFlagSet},
    CommandEntry{"@keywait", &E::CmdKeyWait},
    CommandEntry{"@wait", &E::CmdWait},
    CommandEntry{"@select", &E::CmdSelect},
    CommandEntry{"@battle_select", &E::CmdBattleSelect},
    CommandEntry{"@bg_load", &E::CmdBgLoad},
    CommandEntry{"@bg_change", &E::CmdBgChange},
    CommandEntry{"@bg_scroll", &E::CmdBgScroll},
    CommandEntry{"@bg_sync", &E::CmdBgSync},
    CommandEntry{"@bg_wipe3", &E::CmdBgWipe3},
    CommandEntry{"@bg_raster", &E::CmdRaster},
    CommandEntry{"@chr_raster", &E::CmdRaster},
    CommandEntry{"@all_raster", &E::CmdRaster},
    CommandEntry{"@chr_load", &E::CmdChrLoad},
    CommandEntry{"@chr_change", &E::CmdChrChange},
    CommandEntry{"@chr_slide_in", &E::CmdChrSlideIn},
    CommandEntry{"@chr_slide_out", &E::CmdChrSlideOut},
    CommandEntry{"@chr_turn", &E::CmdChrTurn},
    CommandEntry{"@chr_move", &E::CmdChrMove},
    CommandEntry{"@chr_setpos", &E::CmdChrSetPos},
    CommandEntry{"@chr_show", &E::CmdChrShow},
    CommandEntry{"@chr_hide", &E::CmdChrHide},
    CommandEntry{"@chr_fade_in", &E::CmdChrFade},
    CommandEntry{"@chr_fade_out", &E::CmdChrFade},
    CommandEntry{"@chr_swap_screen", &E::CmdChrSwapScreen},
    CommandEntry{"@chr_shadow", &E::CmdChrShadow},
    CommandEntry{"@shadow", &E::CmdShadow},
    CommandEntry{"@anime_init", &E::CmdAnimeInit},
    CommandEntry{"@anime_set", &E::CmdAnimeSet},
    CommandEntry{"@anime_start", &E::CmdAnimeStart},
    CommandEntry{"@anime_pause", &E::CmdAnimePause},
    CommandEntry{"@anime_play", &E::CmdAnimePlay},
    CommandEntry{"@anime_stop", &E::CmdAnimeStop},
    CommandEntry{"@anime_load", &E::CmdAnimeLoad},
    CommandEntry{"@effect_quake", &E::CmdEffectQuake},
    CommandEntry{"@effect_white_out", &E::CmdScreenEffect},
    CommandEntry{"@effect_white_in", &E::CmdScreenEffect},
    CommandEntry{"@effect_black_out", &E::CmdScreenEffect},
    CommandEntry{"@effect_black_in", &E::CmdScreenEffect},
    CommandEntry{"@effect_wipe3_out", &E::CmdScreenEffect},
    CommandEntry{"@effect_wipe3_in", &E::CmdScreenEffect},
    CommandEntry{"@effect_page_out", &E::CmdScreenEffect},
    CommandEntry{"@effect_page_in", &E::CmdScreenEffect},
    CommandEntry{"@se_load", &E::CmdSeLoad},
    CommandEntry{"@se_play", &E::CmdSePlay},
    CommandEntry{"@se_loop", &E::CmdSePlay},
    CommandEntry{"@se_stop", &E::CmdSeStop},
    CommandEntry{"@se_volume", &E::CmdSeVolume},
    CommandEntry{"@se_fade_out", &E::CmdSeFadeOut},
    CommandEntry{"@bgm_play", &E::CmdBgmPlay},
    CommandEntry{"@bgm_stop", &E::CmdBgmStop},
    CommandEntry{"@load", &E::CmdLoad},
    CommandEntry{"@jump", &E::CmdJump},
    CommandEntry{"@QUIT_TO_OP", &E::CmdQuitToOp},
    CommandEntry{"@SET_COMMENT", &E::CmdSetComment},
    CommandEntry{"@movie_load", &E::CmdMovieLoad},
    CommandEntry{"@movie_play", &E::CmdMoviePlay},
    CommandEntry{"@movie_stop", &E::CmdMovieStop},
    CommandEntry{"#if", &E::CmdIf},
    CommandEntry{"#endif", &E::CmdEndif},
    CommandEntry{"#cg_quit", &E::CmdCgQuit},
    CommandEntry{"@clickable", &E::CmdClickable},
};

constexpr int kTextCommandIndex = 12;
static_assert(kCommands[kTextCommandIndex].name == "@text,");
static_assert(kCommands[kCommandsBeforeClickableEnd].name == "]");

// Names are distinct, so whole-token equality can be looked up directly; only the containment
// match of "@text," needs the order: a name listed before it still wins over it.
const std::unordered_map<std::string_view, int>& NameIndex() {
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
  if (exact >= 0 && exact < kTextCommandIndex) return exact;
  if (token.find("@text,") != std::string_view::npos) return kTextCommandIndex;
  return exact;
}

const CommandEntry& CommandAt(int index) { return kCommands[static_cast<size_t>(index)]; }

int CommandCount() { return static_cast<int>(kCommands.size()); }

}  // namespace advrun
