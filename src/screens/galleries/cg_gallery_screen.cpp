/*
 * Runs the CG gallery, ten cells a page. Update hit-tests the back button, the unlocked cells of
 * the current page and the page tabs, keeping the last thing pointed at in action, cgCursor and
 * hoveredTab. Decide acts on that choice when the input reports a decision, and Draw paints the
 * backdrop, cells, tabs and back button from the same state.
 */
#include "screens/galleries/cg_gallery_screen.h"

#include <cstdio>

#include "graphics/graphics_context.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"
#include "storage/pack_file.h"

namespace advrun {

namespace layout = gallery_layout;

namespace {

constexpr int kPointerBox = 8;
constexpr char kBackdrop[] = "CONFIG\\CGMODE.png";
// The counter's pale halo: four copies a little off its place, then the black text over them.
constexpr std::uint32_t kHaloColour = 0x88FFFFFF;
constexpr std::uint32_t kCounterColour = 0xFF000000;
constexpr int kHalo[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};

}  // namespace

CgGalleryScreen::CgGalleryScreen(const Services& services, Exits exits)
    : services_(services), exits_(std::move(exits)), input_(services.frame, kPointerBox) {}

// Rounds up: 23 thumbnails give 22 / 10 + 1 = 3 tabs, 20 give 2, and an empty list gives 0 rather
// than 1.
int CgGalleryScreen::TabCount() const {
  const int thumbnails = services_.list.ThumbnailCount();
  return thumbnails > 0 ? (thumbnails - 1) / kCellsPerPage + 1 : 0;
}

bool CgGalleryScreen::IsUnlocked(int thumbnail) const {
  if (thumbnail < 0 || thumbnail >= services_.list.ThumbnailCount()) return false;
  const int first = services_.list.FirstPictureOf(thumbnail);
  // Only the first picture's flag decides; a thumbnail with no entry, or whose first picture lies
  // past the flag range, counts as locked.
  return first >= 0 && first < kCgFlagCount && services_.unlocks.cgFlags[first] != 0;
}

void CgGalleryScreen::EnterFromTitle() {
  cgPage = 0;
  Enter();
}

void CgGalleryScreen::Enter() {
  cgCursor = 0;
  action = layout::kActionNone;
  hoveredTab = -1;
  // On return from a script the page is kept, but it falls back to the first page when that page
  // no longer exists, as when there are no thumbnails at all.
  if (cgPage >= TabCount()) cgPage = 0;
  Init();
  // The counters are recounted on every entry, so pictures seen during a viewing script show in
  // them on return.
  services_.list.CountSeen(services_.unlocks);
}

void CgGalleryScreen::Init() {
  pictures_.Load(services_.graphics, services_.packages, kBackdrop, "THUMB\\CGMODE",
                 services_.list.ThumbnailCount());
}

void CgGalleryScreen::Release() { pictures_.Release(); }

void CgGalleryScreen::Update() {
  GameFrame& frame = services_.frame;
  if (frame.confirmOpen) {
    input_.ForgetHits();
    return;
  }
  // Hits are checked in the order back, cells, tabs, so when several register the last one sets
  // action. Action and cgCursor are not cleared between frames, so the last thing pointed at stays
  // chosen.
  if (input_.Hits(layout::kBackHit)) action = layout::kActionBack;
  for (int cell = 0; cell < kCellsPerPage; ++cell) {
    // Locked cells are never hit-tested, so pointing at one leaves the earlier choice in place.
    if (IsUnlocked(cgPage * kCellsPerPage + cell) && input_.Hits(layout::CellRect(cell))) {
      cgCursor = cell + 1;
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
  if (input_.Cancelled()) {
    input_.ForgetHits();
    Leave();
    return;
  }
  if (input_.Decided()) Decide();
}

void CgGalleryScreen::Decide() {
  switch (action) {
    case layout::kActionBack:
      Leave();
      break;
    case layout::kActionPage:
      cgPage = hoveredTab;
      services_.channels.PlaySystemSound(kSystemSoundOk);
      break;
    case layout::kActionView:
      // The cell is checked again, so a stale cursor never starts the script of a locked
      // thumbnail.
      if (cgCursor < 1 || !IsUnlocked(cgPage * kCellsPerPage + cgCursor - 1)) break;
      services_.channels.PlaySystemSound(kSystemSoundOk);
      // The number is 1-based: page 1 with cgCursor 4 (cell 3) gives 1 * 10 + 4 = 14, for
      // thumbnail index 13.
      if (exits_.view) exits_.view(cgPage * kCellsPerPage + cgCursor);
      break;
    default:
      break;
  }
}

void CgGalleryScreen::Leave() {
  services_.channels.PlaySystemSound(kSystemSoundCancel);
  if (exits_.leave) exits_.leave();
}

void CgGalleryScreen::Draw() {
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  graphics.SetBlendMode(0);
  pictures_.backdrop.Draw(graphics, 0, 0, 0);
  for (int cell = 0; cell < kCellsPerPage; ++cell) DrawCell(cell);
  const int tabs = TabCount();
  for (int i = 0; i < tabs; ++i) {
    std::uint32_t tint = 0xFFFFFF;
    if (i == cgPage) tint = layout::kTabPageTint;
    if (action == layout::kActionPage && i == hoveredTab) tint = layout::kTabHoverTint;
    services_.parts.DrawTab(graphics, tabs, i, tint);
  }
  services_.parts.DrawBack(graphics, action == layout::kActionBack);
}

void CgGalleryScreen::DrawCell(int cell) {
  const int thumbnail = cgPage * kCellsPerPage + cell;
  if (thumbnail >= services_.list.ThumbnailCount()) return;
  GraphicsContext& graphics = services_.graphics;
  const int x = layout::CellX(cell);
  const int y = layout::CellY(cell);
  const bool unlocked = IsUnlocked(thumbnail);
  pictures_.shadow.Draw(graphics, static_cast<float>(x + 7), static_cast<float>(y + 6),
                        layout::kThumbWidth, layout::kThumbHeight);
  // Frame 0 of the sheet is the locked picture, so thumbnail t is frame t + 1.
  pictures_.thumbnails.Draw(graphics, unlocked ? thumbnail + 1 : 0, static_cast<float>(x),
                            static_cast<float>(y));

  const CgList::Thumbnail& counts = services_.list.thumbnails[static_cast<std::size_t>(thumbnail)];
  char counter[32];
  std::snprintf(counter, sizeof(counter), "%d/%d", counts.seenCount, counts.pictureCount);
  CTextFont& font = services_.parts.Font();
  for (const auto& offset : kHalo) {
    // The counter is right-aligned in a box 156 wide, 4 pixels inside the 160-wide thumbnail. Each
    // halo copy shifts that box by 2 pixels before the black text is drawn over them.
    const Rect shifted{x + offset[0], y + offset[1], x + 156 + offset[0], y + 120 + offset[1]};
    font.DrawText(counter, shifted, DT_RIGHT | DT_TOP | DT_SINGLELINE, kHaloColour);
  }
  font.DrawText(counter, Rect{x, y, x + 156, y + 120}, DT_RIGHT | DT_TOP | DT_SINGLELINE,
                kCounterColour);

  if (unlocked && action == layout::kActionView && cgCursor == cell + 1) {
    // The selection frame sits one pixel outside the 160x120 thumbnail on each side.
    services_.parts.DrawSelection(graphics, static_cast<float>(x - 1), static_cast<float>(y - 1),
                                  static_cast<float>(x + 161), static_cast<float>(y + 121),
                                  layout::kSelectionColour, services_.frame.elapsedMs);
  }
}

}  // namespace advrun
