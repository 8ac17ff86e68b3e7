/*
 * Tables of click targets and keys that the random input draws from, each entry with a relative
 * weight. A spot is given as name, left, top, right and bottom, with right and bottom exclusive,
 * followed by its weight. Small constexpr helpers compute the rectangles of repeated layouts from
 * an index. SoakSpots and SoakKeys expose the tables as spans.
 */
#include "soak_input/soak_targets.h"

#include <array>

namespace advrun::soak {
namespace {

// Title rows sit at y = 224 + 36 row, 32 high, x 32 .. 288. Row 6 (quit) is left out: its question
// is the one way a random run ends before its budget. Rows 7 and 8 are hit but do nothing.
constexpr SoakSpot TitleRow(const char* name, int row, int weight) {
  // Row 0 spans y 224 .. 256; row 5 spans 404 .. 436.
  return {name, 32, 224 + 36 * row, 288, 256 + 36 * row, weight};
}
// Two columns 354 wide, rows 135 apart and 120 high: cell 3 is column 1, row 1, x 407 .. 761, y
// 279 .. 399.
constexpr SoakSpot SaveCell(const char* name, int cell) {
  return {name,
          53 + 354 * (cell % 2),
          144 + 135 * (cell / 2),
          53 + 354 * (cell % 2) + 354,
          144 + 135 * (cell / 2) + 120,
          3};
}
constexpr SoakSpot SaveTab(const char* name, int tab) {
  // 32 by 32 squares from x 576: tab 4 spans x 704 .. 736.
  return {name, 576 + 32 * tab, 512, 608 + 32 * tab, 544, 1};
}
constexpr SoakSpot SettingsRow(const char* name, int row) {
  // Rows 64 apart and 16 high: row 0 spans y 64 .. 80, row 7 spans y 512 .. 528.
  return {name, 48, 64 * (row + 1), 688, 64 * (row + 1) + 16, 2};
}
constexpr SoakSpot SettingsTab(const char* name, int tab) {
  // Tab 2 spans y 310 .. 406.
  return {name, 720, 54 + 128 * tab, 768, 150 + 128 * tab, 1};
}
constexpr SoakSpot MenuItem(const char* name, int item) {
  // Item 3 spans x 625 .. 752.
  return {name, 241 + 128 * item, 413, 368 + 128 * item, 443, 3};
}

// The spots of every screen share one table and a click draws from all of them whatever is
// showing, so a weight sets how often an area is hit over the whole run.
constexpr std::array kSpots = {
    TitleRow("title new game", 0, 8),
    TitleRow("title load", 1, 3),
    TitleRow("title cg gallery", 2, 2),
    TitleRow("title recollection", 3, 2),
    TitleRow("title sound room", 4, 2),
    TitleRow("title settings", 5, 3),
    TitleRow("title row 7", 7, 1),
    TitleRow("title row 8", 8, 1),
    SoakSpot{"question yes", 256, 332, 384, 364, 2},
    SoakSpot{"question no", 416, 332, 544, 364, 3},
    SoakSpot{"text window", 40, 440, 760, 590, 14},
    SoakSpot{"scene", 0, 0, 800, 420, 6},
    SoakSpot{"story menu button", 752, 412, 784, 444, 5},
    SoakSpot{"auto button", 688, 428, 752, 444, 3},
    SoakSpot{"skip button", 624, 428, 688, 444, 3},
    MenuItem("menu save", 0),
    MenuItem("menu load", 1),
    MenuItem("menu settings", 2),
    MenuItem("menu title", 3),
    SaveCell("slot 1", 0),
    SaveCell("slot 2", 1),
    SaveCell("slot 3", 2),
    SaveCell("slot 4", 3),
    SaveCell("slot 5", 4),
    SaveTab("page 1", 0),
    SaveTab("page 2", 1),
    SaveTab("page 3", 2),
    SaveTab("page 4", 3),
    SaveTab("page 5", 4),
    SoakSpot{"overwrite toggle", 53, 560, 85, 592, 1},
    SoakSpot{"back button", 728, 528, 792, 592, 4},
    SettingsRow("settings row 1", 0),
    SettingsRow("settings row 2", 1),
    SettingsRow("settings row 3", 2),
    SettingsRow("settings row 4", 3),
    SettingsRow("settings row 5", 4),
    SettingsRow("settings row 6", 5),
    SettingsRow("settings row 7", 6),
    SettingsRow("settings row 8", 7),
    SettingsTab("settings page 1", 0),
    SettingsTab("settings page 2", 1),
    SettingsTab("settings page 3", 2),
    SoakSpot{"history up arrow", 760, 446, 776, 462, 2},
    SoakSpot{"history down arrow", 760, 533, 776, 549, 2},
    SoakSpot{"history scroll bar", 760, 464, 776, 531, 1},
    SoakSpot{"history voice", 506, 558, 566, 600, 1},
    SoakSpot{"history rollback", 578, 558, 702, 600, 2},
    SoakSpot{"history return", 706, 558, 766, 600, 2},
};

// Escape is kept rare: it leaves screens, so too much of it keeps the run on the title.
constexpr std::array kKeys = {
    SoakKey{"enter", 8},  SoakKey{"space", 5}, SoakKey{"up", 4},      SoakKey{"down", 4},
    SoakKey{"left", 3},   SoakKey{"right", 4}, SoakKey{"pgup", 4},    SoakKey{"pgdn", 3},
    SoakKey{"kp9", 1},    SoakKey{"kp3", 1},   SoakKey{"kpenter", 1}, SoakKey{"backspace", 4},
    SoakKey{"1", 2},      SoakKey{"2", 2},     SoakKey{"3", 2},       SoakKey{"4", 2},
    SoakKey{"v", 2},      SoakKey{"tab", 1},   SoakKey{"esc", 2},     SoakKey{"lshift", 1},
    SoakKey{"rshift", 1}, SoakKey{"rctrl", 1}, SoakKey{"lalt", 1},
};

}  // namespace

// Both spans view static constexpr arrays, so they stay valid for the whole program.
std::span<const SoakSpot> SoakSpots() { return kSpots; }
std::span<const SoakKey> SoakKeys() { return kKeys; }

}  // namespace advrun::soak
