/*
 * Runs the scene recollection gallery: a grid of thumbnails for the current page, page tabs and a
 * back button, with locked scenes shown as the locked picture and not selectable. Update turns
 * pointer hits into a pending action (view a cell, change page, go back) that stays set across
 * frames until a decision key carries it out in Decide. Draw reads the same action to highlight
 * what is pointed at. Entering resets the cursor and action, keeps the page unless it no longer
 * exists, and loads the pictures, which stay until Release.
 */
#include "screens/galleries/recollection_screen.h"

#include <cstdio>

#include "graphics/graphics_context.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"
#include "storage/pack_file.h"

namespace advrun {

namespace layout = gallery_layout;

namespace {

constexpr int kPointerBox = 8;
constexpr char kBackdrop[] = "CONFIG\\OMOIDEMODE.png";

}  // namespace

RecollectionScreen::RecollectionScreen(const Services& services, Exits exits)
    : services_(services), exits_(std::move(exits)), input_(services.frame, kPointerBox) {}

int RecollectionScreen::TabCount() const {
  const int total = services_.list.total;
  const int perPage = services_.list.perPage;
  // No perPage, or every scene fitting on one page, means no tabs; otherwise 25 scenes at 12 per
  // page give 3 tabs and 24 give 2.
  if (perPage <= 0 || perPage >= total) return 0;
  // One tab per page that holds a scene: an exact multiple gets no tab to an empty page.
  return (total + perPage - 1) / perPage;
}

int RecollectionScreen::SceneInCell(int cell) const {
  const int perPage = services_.list.perPage;
  // Cells past perPage or past the grid show nothing, even when perPage is larger than the grid.
  if (cell < 0 || cell >= perPage || cell >= RecollectionList::kGridCells) return 0;
  // Scenes are numbered from 1 across pages: page 1 at 12 per page with cell 3 gives scene 16; a
  // number past the total means an empty cell.
  const int scene = omoidePage * perPage + cell + 1;
  return scene <= services_.list.total ? scene : 0;
}

bool RecollectionScreen::IsUnlocked(int scene) const {
  // Scene 0 (an empty cell) and numbers past the flag table are never unlocked.
  return scene >= 1 && scene <= kSceneFlagCount && services_.unlocks.sceneFlags[scene - 1] != 0;
}

void RecollectionScreen::EnterFromTitle() {
  omoidePage = 0;
  Enter();
}

void RecollectionScreen::Enter() {
  omoideCursor = 0;
  action = layout::kActionNone;
  hoveredTab = -1;
  // A page that no longer exists among the tabs falls back to the first.
  if (omoidePage > 0 && omoidePage >= TabCount()) omoidePage = 0;
  pictures_.Load(services_.graphics, services_.packages, kBackdrop, "THUMB\\OMOIDEMODE",
                 services_.list.total);
}

void RecollectionScreen::Release() { pictures_.Release(); }

void RecollectionScreen::Update() {
  // While a confirmation dialog is open the screen ignores the pointer and drops any pending hits.
  if (services_.frame.confirmOpen) {
    input_.ForgetHits();
    return;
  }
  // The checks run in order and the last hit wins; a pointer away from everything leaves action
  // and cursor as they were, so the last pointed control stays selected.
  for (int cell = 0; cell < RecollectionList::kGridCells; ++cell) {
    const int scene = SceneInCell(cell);
    if (IsUnlocked(scene) && input_.Hits(layout::CellRect(cell))) {
      omoideCursor = cell + 1;
      action = layout::kActionView;
    }
  }
  const int tabs = TabCount();
  for (int i = 0; i < tabs; ++i) {
    if (input_.Hits(layout::TabRect(tabs, i))) {
      hoveredTab = i;
      action = layout::kActionPage;
    }
  }
  if (input_.Hits(layout::kBackHit)) action = layout::kActionBack;
  // Cancel leaves at once, ahead of any pending decision.
  if (input_.Cancelled()) {
    input_.ForgetHits();
    Leave();
    return;
  }
  if (input_.Decided()) Decide();
}

void RecollectionScreen::Decide() {
  switch (action) {
    case layout::kActionBack:
      Leave();
      break;
    case layout::kActionPage:
      omoidePage = hoveredTab;
      services_.channels.PlaySystemSound(kSystemSoundOk);
      break;
    case layout::kActionView: {
      // The scene is looked up and checked again at decision time; a locked or empty cell does
      // nothing.
      const int scene = SceneInCell(omoideCursor - 1);
      if (!IsUnlocked(scene)) break;
      services_.channels.PlaySystemSound(kSystemSoundOk);
      if (exits_.replay) exits_.replay(scene);
      break;
    }
    default:
      break;
  }
}

void RecollectionScreen::Leave() {
  services_.channels.PlaySystemSound(kSystemSoundCancel);
  if (exits_.leave) exits_.leave();
}

void RecollectionScreen::Draw() {
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  graphics.SetBlendMode(0);
  pictures_.backdrop.Draw(graphics, 0, 0, 0);
  for (int cell = 0; cell < RecollectionList::kGridCells; ++cell) {
    const int scene = SceneInCell(cell);
    if (scene == 0) continue;
    const int x = layout::CellX(cell);
    const int y = layout::CellY(cell);
    const bool unlocked = IsUnlocked(scene);
    // Each thumbnail gets the shadow beneath it, offset 7 right and 6 down.
    pictures_.shadow.Draw(graphics, static_cast<float>(x + 7), static_cast<float>(y + 6),
                          layout::kThumbWidth, layout::kThumbHeight);
    // Sheet cell 0 is the locked picture, so a locked scene shows it in place of its thumbnail.
    pictures_.thumbnails.Draw(graphics, unlocked ? scene : 0, static_cast<float>(x),
                              static_cast<float>(y));
    // Only the cell that the pending view action points at gets the moving dashed frame, running
    // from (x - 1, y - 1) to (x + 161, y + 121).
    if (unlocked && action == layout::kActionView && omoideCursor == cell + 1) {
      services_.parts.DrawSelection(graphics, static_cast<float>(x - 1), static_cast<float>(y - 1),
                                    static_cast<float>(x + 161), static_cast<float>(y + 121),
                                    layout::kSelectionColour, services_.frame.elapsedMs);
    }
  }
  const int tabs = TabCount();
  for (int i = 0; i < tabs; ++i) {
    // The hover tint overrides the page tint when the pointed tab is also the current page.
    std::uint32_t tint = i == omoidePage ? layout::kTabPageTint : 0xFFFFFF;
    if (action == layout::kActionPage && i == hoveredTab) tint = layout::kTabHoverTint;
    services_.parts.DrawTab(graphics, tabs, i, tint);
  }
  // The back button shows lit while going back is the pending action.
  services_.parts.DrawBack(graphics, action == layout::kActionBack);
}

}  // namespace advrun
