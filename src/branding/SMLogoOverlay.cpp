/*
 * Covers its parent with a shaded grid of logo tiles and puts the chosen logo on the look. Opening
 * builds the menus, the import tile and one tile per stored logo, then lays them out; a resize
 * lays them out again. Moving the mouse picks HoveredBox, which the floating menu sits beside and
 * its button deletes. Choosing a tile changes the look and closes the overlay.
 */
#include "branding/SMLogoOverlay.h"

#include <algorithm>

#include "branding/SMLogoBox.h"
#include "canvas/MiniMenu.h"
#include "database/SettingsManager.h"
#include "platform/Graphics.h"
#include "projects/History.h"
#include "toolkit/FlatUILabel.h"

namespace {

// A delegate that reaches the overlay only while it lives.
template <auto Method, typename... Args>
auto WeakCall(const std::shared_ptr<SMLogoOverlay>& overlay) {
  // The children hold these delegates and the overlay holds the children, so a strong pointer here
  // would keep the overlay alive for ever. The locked pointer also keeps it alive during a call
  // that closes it.
  return [weak = std::weak_ptr<SMLogoOverlay>(overlay)](Args... args) {
    if (auto strong = weak.lock()) ((*strong).*Method)(args...);
  };
}

}  // namespace

SMLogoOverlay::SMLogoOverlay(StampraLookPtr look) : Look(std::move(look)) {}

std::shared_ptr<SMLogoOverlay> SMLogoOverlay::self() {
  return std::static_pointer_cast<SMLogoOverlay>(shared_from_this());
}

// ---------------------------------------------------------------- opening

void SMLogoOverlay::HandleOpen() {
  // The size comes first because BuildContent places the close menu and the tiles by Width().
  if (auto parent = Parent()) {
    mWidth = parent->Width();
    mHeight = parent->Height();
  }
  LockRight = true;
  LockBottom = true;
  BuildContent();
  FlatUIObject::HandleOpen();
}

void SMLogoOverlay::BuildContent() {
  auto closeMenu = std::make_shared<MiniMenu>(Width() - 50, 5);
  closeMenu->LockLeft = false;
  closeMenu->LockRight = true;
  AddChild(closeMenu);
  closeMenu->AddCloseButton(WeakCall<&SMLogoOverlay::OnCloseButton, MiniMenuButton&>(self()), "");
  closeMenu->ArrangeChildren();

  FloatingMenu = std::make_shared<MiniMenu>(0, 0);
  FloatingMenu->Horizontal = false;
  AddChild(FloatingMenu);
  FloatingMenu->AddCloseButton(WeakCall<&SMLogoOverlay::OnKillHovered, MiniMenuButton&>(self()),
                               "");
  FloatingMenu->ArrangeChildren();

  auto header = std::make_shared<FlatUILabel>(kHeaderText, 24, "Open Sans");
  header->TextColor = plat::Color(0xFFFFFFu);
  header->SetLeft(50);
  header->SetTop(12);
  AddChild(header);

  // The null logo makes the import tile, added first so that it takes the top left cell.
  AddLogo(nullptr);
  for (const auto& logo : SettingsManager::Instance()->GetLogos()) AddLogo(logo);
  ArrangeLogos();
}

// ---------------------------------------------------------------- tiles

void SMLogoOverlay::AddLogo(const StampraLogoPtr& logo) {
  auto box = std::make_shared<SMLogoBox>(logo);
  AddChild(box);
  box->LogoSelected.Bind(
      WeakCall<&SMLogoOverlay::OnLogoSelected, SMLogoBox&, const plat::PicturePtr&>(self()));
  LogoBoxes.push_back(box);
}

void SMLogoOverlay::ArrangeLogos() {
  const int available = Width() - kMarginLeft - kMarginRight;
  // Narrower than one column of the smallest tiles: still one column, its tiles shrunk to
  // what is left after the gap (never below one pixel), rather than a division by zero.
  const int columns = std::max(1, available / (kMinTile + kGap));
  // A cell is a tile plus its gap, and widening cells shares out the leftover width. With 5
  // columns, tile 7 lands in column 2 of row 1, both counted from 0.
  const int cell = std::max(kGap + 1, available / columns);
  for (size_t i = 0; i < LogoBoxes.size(); ++i) {
    const int column = static_cast<int>(i % columns);
    const int row = static_cast<int>(i / columns);
    LogoBoxes[i]->Reposition(kMarginLeft + column * cell, kMarginTop + row * cell, cell - kGap,
                             cell - kGap);
  }
  // The tiles may have moved away from the menu, so it stays hidden until the next mouse move
  // places it.
  if (FloatingMenu) FloatingMenu->SetVisible(false);
}

// ---------------------------------------------------------------- handlers

void SMLogoOverlay::OnCloseButton(MiniMenuButton&) { Close(); }

void SMLogoOverlay::OnKillHovered(MiniMenuButton&) {
  // This copy keeps the tile alive while the member is cleared and the list drops it.
  const std::shared_ptr<SMLogoBox> box = HoveredBox;
  if (!box) return;
  if (box->Logo) box->Logo->Delete();
  HoveredBox = nullptr;
  box->Close();
  LogoBoxes.erase(std::remove(LogoBoxes.begin(), LogoBoxes.end(), box), LogoBoxes.end());
  ArrangeLogos();
}

void SMLogoOverlay::OnLogoSelected(SMLogoBox&, const plat::PicturePtr& pic) {
  // Taken before the look changes, so that undo brings back the previous logo.
  History::Instance().TakeSnapshot("");
  if (Look) {
    Look->SetLogo(pic);
    Look->LogoCache = nullptr;
    Look->ShowLogo = true;
    // A fully transparent logo would stay unseen after being chosen; any other opacity is kept.
    if (Look->LogoOpacity == 0.0) Look->LogoOpacity = 1.0;
  }
  Close();
}

// ---------------------------------------------------------------- events

bool SMLogoOverlay::HandleMouseDown(int, int) { return true; }

void SMLogoOverlay::HandleMouseMove(int x, int y) {
  HoveredBox = nullptr;
  const int menuWidth = FloatingMenu ? FloatingMenu->Width() : 0;
  for (const auto& box : LogoBoxes) {
    if (box->Blank) continue;
    // The zone reaches right over the gap and the menu, so the pointer can get to the button
    // without losing the tile. Where it overlaps the next tile, the earlier tile wins.
    if (x >= box->Left() && x < box->Left() + box->Width() + menuWidth + kMenuGap &&
        y >= box->Top() && y < box->Bottom()) {
      HoveredBox = box;
      break;
    }
  }
  if (!FloatingMenu) return;
  if (!HoveredBox) {
    FloatingMenu->SetVisible(false);
    return;
  }
  FloatingMenu->SetLeft(HoveredBox->Right() + kMenuGap);
  FloatingMenu->SetTop(HoveredBox->Top());
  FloatingMenu->SetVisible(true);
}

void SMLogoOverlay::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  g.SetForeColor(kShade);
  g.FillRect(0, 0, Width(), Height());
}

void SMLogoOverlay::HandleResized() { ArrangeLogos(); }
