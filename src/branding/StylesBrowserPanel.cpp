/*
 * Opening the panel takes the sample pictures, builds the tabs, the tray and the scrollbar, and
 * then fills the tray with preview tiles. Personal looks are loaded first, and the default list
 * replaces them when there are none. Both listings go through AddStylePreview, which gives a tile
 * the panel's samples, stacks it under the previous one and stretches the scroll range. A tab
 * press, a pin event or a deleted tile closes the tiles and lists again from the source, so no
 * tile is updated in place. Scrolling runs one way: wheel or bar changes the scrollbar's value,
 * whose event moves the tray.
 */
#include "branding/StylesBrowserPanel.h"

#include <algorithm>

#include "branding/DefaultStyles.h"
#include "branding/SaveStyleEvent.h"
#include "branding/Stampra.h"
#include "branding/StylePreview.h"
#include "database/SettingsManager.h"
#include "foundation/Math.h"
#include "foundation/Theme.h"
#include "projects/ProjectManager.h"
#include "shell/AppTexts.h"
#include "toolkit/FlatUIScrollbar.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/WidgetEventBus.h"

namespace {

using GlobalDefs::EnumSubProjects;

// The top byte is transparency, as in the pin colours of StylePreview: 0x00 is solid and 0xFF
// invisible. At 0x80 about half of the panel's background shows through the tray.
constexpr plat::Color kTrayColor{0x80DDDDDDu};
constexpr plat::Color kScrollBarColor{0x60FFFFFFu};

// A handler that calls the panel's method while the panel lives.
template <typename... Args>
auto Weakly(StylesBrowserPanel* panel, void (StylesBrowserPanel::*method)()) {
  // The panel must already be owned by a shared_ptr here. In the constructor weak_from_this would
  // be empty and the handler would do nothing, so the binding belongs to the opening steps.
  std::weak_ptr<FlatUIObject> weak = panel->weak_from_this();
  return [weak, panel, method](Args...) {
    if (weak.lock()) (panel->*method)();
  };
}

}  // namespace

// ---- construction

// The panel counts in the bar's hit area while it is open.
StylesBrowserPanel::StylesBrowserPanel(EnumSubProjects projectType)
    : NavPanelBase(true), ProjectType(projectType) {}

std::string StylesBrowserPanel::kDefaultTabCaption() {
  return AppTexts::Localized("StylesBrowserPanel.kDefaultTabCaption", "Default Styles", {});
}

std::string StylesBrowserPanel::kPersonalTabCaption() {
  return AppTexts::Localized("StylesBrowserPanel.kPersonalTabCaption", "Personal Styles", {});
}

// Gives an empty list before AddTray has run, and skips children of the tray that are not style
// tiles.
std::vector<std::shared_ptr<StylePreview>> StylesBrowserPanel::Tiles() const {
  std::vector<std::shared_ptr<StylePreview>> tiles;
  if (!mTray) return tiles;
  for (const auto& child : mTray->Children)
    if (auto tile = std::dynamic_pointer_cast<StylePreview>(child)) tiles.push_back(tile);
  return tiles;
}

// ---- opening

void StylesBrowserPanel::HandlePanelOpen() {
  // Wider than the base makes it: the bar announces the new hit area.
  SetWidth(kPanelWidth);
  AnnounceHitArea();
  // The samples must be there before the first listing, because a tile receives them when it is
  // made and is not handed later ones.
  PullSampleImages();
  ActiveTabColor = GlobalDefs::Theme::NavProjBg;
  InactiveTabColor =
      Math::ColorLerp(GlobalDefs::Theme::NavProjBg, GlobalDefs::Theme::NavMainBg, 0.5);
  // AddTabs reads both tab colours, so they are set above. It paints the personal tab as active,
  // which matches the listing tried first below.
  AddTabs();
  auto self = std::static_pointer_cast<StylesBrowserPanel>(shared_from_this());
  AddEventListener(*this, SaveStyleEvent::kPinKey,
                   EventDelegate::Of<&StylesBrowserPanel::StylePinned>(self), false);
  // Tray and scrollbar both have to exist before a list is loaded: AddStylePreview uses them
  // without a null test.
  AddTray();
  AddScrollbar();
  LoadPersonalStyles();
  // Without a personal look the panel opens on the default list.
  if (Tiles().empty()) {
    LoadDefaultStyles();
    mPersonalTab->BackgroundColor = InactiveTabColor;
    mDefaultTab->BackgroundColor = ActiveTabColor;
  }
  NavPanelBase::HandlePanelOpen();
}

// The tabs touch, as 15 + 140 = 155, and end at 20 + 46 = 66, which is kHeaderHeight. The active
// tab has the colour painted below the header, so it seems to run into the body; keep these
// numbers in step.
void StylesBrowserPanel::AddTabs() {
  mDefaultTab = KorvoPushButton::Create(kDefaultTabCaption());
  mDefaultTab->Reposition(15, 20, 140, 46);
  mDefaultTab->BackgroundColor = InactiveTabColor;
  mDefaultTab->StrokeWidth = 0;
  mDefaultTab->OnAction.Bind(Weakly(this, &StylesBrowserPanel::DefaultTabClicked));
  AddChild(mDefaultTab);
  mPersonalTab = KorvoPushButton::Create(kPersonalTabCaption());
  mPersonalTab->Reposition(155, 20, 140, 46);
  mPersonalTab->BackgroundColor = ActiveTabColor;
  mPersonalTab->StrokeWidth = 0;
  mPersonalTab->OnAction.Bind(Weakly(this, &StylesBrowserPanel::PersonalTabClicked));
  AddChild(mPersonalTab);
}

void StylesBrowserPanel::AddTray() {
  mTray = std::make_shared<FlatUIObject>();
  // At the panel width of 325 the tray is 312 wide, which leaves the last 13 pixels to the
  // scrollbar. The two locks keep its right and bottom edges with the panel's when that is
  // resized.
  mTray->Reposition(0, kTrayTop, Width() - kScrollbarWidth, Height() - kTrayTop);
  mTray->LockRight = true;
  mTray->LockBottom = true;
  mTray->BackColor = kTrayColor;
  mTray->ConstrainChildren = true;
  AddChild(mTray);
}

void StylesBrowserPanel::AddScrollbar() {
  mScrollbar = std::make_shared<FlatUIScrollbar>();
  mScrollbar->Reposition(Width() - kScrollbarWidth, kTrayTop, kScrollbarWidth, Height() - kTrayTop);
  mScrollbar->LockBottom = true;
  mScrollbar->ScrollBarColor = kScrollBarColor;
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  mScrollbar->OnValueChanged.Bind([this, weak](int value) {
    if (weak.lock()) ScrollValueChanged(value);
  });
  AddChild(mScrollbar);
}

void StylesBrowserPanel::PullSampleImages() {
  if (ProjectType == EnumSubProjects::Collage) {
    // Until the collage layer has installed itself the function is empty and must not be called.
    if (const auto& sample = StylePreview::Collage().mSample) SampleVertical = sample();
    return;
  }
  if (ProjectType != EnumSubProjects::Branding) return;
  auto batch = std::dynamic_pointer_cast<Stampra>(ProjectManager::Instance()->CurrentStampra());
  if (!batch) return;
  for (const StampraPagePtr& page : batch->Pages) {
    // A page whose image has left the project gives no sample.
    ImagePtr image = page ? page->Img() : nullptr;
    if (!image) continue;
    // Takes the first landscape and the first portrait image in page order. A square one counts as
    // portrait: 300 x 200 goes to SampleHorizontal, 200 x 200 to SampleVertical. A second
    // landscape image also fails the other test and is passed over.
    if (!SampleHorizontal && image->Height() < image->Width())
      SampleHorizontal = image;
    else if (!SampleVertical && image->Height() >= image->Width())
      SampleVertical = image;
    if (SampleHorizontal && SampleVertical) break;
  }
}

// ---- tabs

void StylesBrowserPanel::DefaultTabClicked() {
  mDefaultTab->BackgroundColor = ActiveTabColor;
  mPersonalTab->BackgroundColor = InactiveTabColor;
  ClearTray();
  LoadDefaultStyles();
  Invalidate();
}

void StylesBrowserPanel::PersonalTabClicked() {
  mDefaultTab->BackgroundColor = InactiveTabColor;
  mPersonalTab->BackgroundColor = ActiveTabColor;
  ClearTray();
  LoadPersonalStyles();
  Invalidate();
}

// ---- listings

void StylesBrowserPanel::LoadDefaultStyles() {
  for (const StampraLookPtr& look : DefaultStyles::Looks()) AddStylePreview(look, false);
  RecalibrateScrollbar();
}

void StylesBrowserPanel::LoadPersonalStyles() {
  // Least pinned and least recently used first; listed from the other end.
  const std::vector<StampraLookPtr> looks = SettingsManager::Instance()->GetCustomLooks();
  // Counts unpinned looks only, so pinned ones use up no places. With 5 pinned and 24 unpinned
  // looks, 26 tiles appear and the 3 least recently used unpinned looks are deleted. The walk must
  // stay in this order, or recent looks would be the ones lost.
  int kept = 0;
  for (auto it = looks.rbegin(); it != looks.rend(); ++it) {
    const StampraLookPtr& look = *it;
    if (!look) continue;
    if (!look->Pinned) {
      if (kept >= kKeptRecentLooks) {
        // No tile: renaming or pinning it would store the deleted row again.
        look->Delete();
        continue;
      }
      ++kept;
    }
    AddStylePreview(look, true);
  }
  // Each added tile has already adjusted the range, but an empty listing adds none. Without this
  // call the bar would keep the range of the list shown before.
  RecalibrateScrollbar();
}

void StylesBrowserPanel::AddStylePreview(const StampraLookPtr& look, bool personal) {
  // Back to the top before placing the tile, because its position below makes no allowance for a
  // scrolled tray.
  mScrollbar->SetValue(0);
  auto tile = std::make_shared<StylePreview>(look, personal);
  tile->ProjectType = ProjectType;
  tile->SampleVertical = SampleVertical;
  tile->SampleHorizontal = SampleHorizontal;
  mTray->AddChild(tile);
  // The tile is already among the children, hence the minus one: the third tile of 210 pixels gets
  // top 420. This relies on all tiles having the same height.
  tile->SetTop(tile->Height() * (static_cast<int>(mTray->Children.size()) - 1));
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  tile->OnDeleted.Bind([this, weak](StylePreview&) {
    if (weak.lock()) OnStyleDeleted();
  });
  RecalibrateScrollbar();
}

void StylesBrowserPanel::ClearTray() {
  // Works on a copy, so the loop and the tiles in it stay valid whatever Close does to the tray's
  // own list.
  const std::vector<FlatUIObjectPtr> tiles = mTray->Children;
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) (*it)->Close();
  mScrollbar->SetValue(0);
}

void StylesBrowserPanel::OnStyleDeleted() { PersonalTabClicked(); }

void StylesBrowserPanel::StylePinned(const EventObjectPtr&) { PersonalTabClicked(); }

// ---- scrolling

void StylesBrowserPanel::RecalibrateScrollbar() {
  // A resize can come before the tray and the scrollbar are made, for instance from setting the
  // width at opening.
  if (!mTray || !mScrollbar) return;
  // The tray in view is measured by the panel: while the panel is being resized, the tray
  // below it still has its old height.
  const int inView = Height() - kTrayTop;
  if (mTray->Children.empty()) {
    mScrollbar->SetMaximum(0);
  } else {
    const int tileHeight = mTray->Children.back()->Height();
    const int count = static_cast<int>(mTray->Children.size());
    // The range is the part of the stack that does not fit. Ten tiles of 210 in a panel 800 high
    // give 2100 - 728 = 1372; a stack shorter than the view gives 0 rather than a negative range.
    mScrollbar->SetMaximum(std::max(0, tileHeight * count - inView));
  }
  mScrollbar->PageSize = inView;
}

void StylesBrowserPanel::ScrollValueChanged(int value) { mTray->ScrollTo(0, value); }

bool StylesBrowserPanel::HandleMouseWheel(int, int y, int, int deltaY) {
  // The wheel scrolls below the tabs only, and is never claimed.
  if (y > kTrayTop && mScrollbar) mScrollbar->ScrollByWheel(deltaY);
  return false;
}

// ---- painting and resizing

void StylesBrowserPanel::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  // The two backgrounds go first, so that whatever the base class paints lies on top of them.
  g.SetForeColor(GlobalDefs::Theme::NavMainBg);
  g.FillRect(0, 0, Width(), kHeaderHeight);
  g.SetForeColor(GlobalDefs::Theme::NavProjBg);
  g.FillRect(0, kHeaderHeight, Width(), Height() - kHeaderHeight);
  NavPanelBase::HandlePaint(g, areas);
}

void StylesBrowserPanel::HandleResized() {
  RecalibrateScrollbar();
  NavPanelBase::HandleResized();
}
