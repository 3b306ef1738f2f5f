/*
 * Draws one tile for a look: its name, a pin when the look is personal, and samples of the look
 * rendered into a cached picture. HandleOpen builds the child widgets, whose handlers write name
 * and pin straight into the shared look and save it. HandlePaint renders the samples when the
 * cache is missing or has another size, draws the picture and then lets the base class paint.
 * Choosing and deleting leave the tile as events.
 */
#include "branding/StylePreview.h"

#include <utility>

#include "branding/StampraCanvas.h"
#include "branding/StampraPage.h"
#include "branding/StyleSelectedEvent.h"
#include "shell/AppTexts.h"
#include "shell/Pictures.h"
#include "shell/UserSave.h"
#include "toolkit/FlatUIImageButton.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/WidgetEventBus.h"

namespace {

constexpr plat::Color kWhite{0x00FFFFFFu};
constexpr plat::Color kDivider{0x00000000u};
constexpr plat::Color kStandInGrey{0x00808080u};

// The boxes the two samples are fitted into and the points they are centred on.
constexpr plat::Point kPortraitBox{110, 165};
constexpr plat::Point kPortraitCentre{68, 115};
constexpr plat::Point kLandscapeBox{165, 165};
// Boxes filled in full lie side by side: the portrait one runs from 68 - 55 = 13 to 123, the
// landscape one from 217 - 82.5 = 134.5, cut to 134, to 299.
constexpr plat::Point kLandscapeCentre{217, 115};

// Where a box of the size is placed so that its centre falls on the point, in whole pixels.
int CentredAt(int centre, int size) { return static_cast<int>(centre - size / 2.0); }

}  // namespace

// The static is made at the first call, so a renderer can be set whatever the order of static
// initialisation. It is handed out by reference: what a caller sets is what RenderCollageView
// reads.
StylePreview::CollageBranch& StylePreview::Collage() {
  static CollageBranch branch;
  return branch;
}

ImagePtr StylePreview::StandIn(int width, int height) {
  auto image = std::make_shared<Image>();
  auto proxy = plat::Picture::Create(width, height);
  proxy->Fill(kStandInGrey);
  image->SetProxy(proxy);
  image->SetOriginalWidth(width);
  image->SetOriginalHeight(height);
  return image;
}

// ---- construction

StylePreview::StylePreview(StampraLookPtr look, bool personal)
    : Personal(personal), mLook(std::move(look)) {
  mHeight = kHeight;
}

std::string StylePreview::kUnnamedStyle() {
  return AppTexts::Localized("StylePreview.kUnnamedStyle", "Unnamed Style", {});
}

std::string StylePreview::kDeleteItem() {
  return AppTexts::Localized("StylePreview.kDeleteItem", "Delete", {});
}

// ---- opening

void StylePreview::HandleOpen() {
  // The width comes first because AddPinButton places the pin from the right edge.
  if (auto parent = Parent()) SetWidth(parent->Width());
  if (Personal) {
    AddNameField();
    AddPinButton();
  } else {
    AddNameLabel();
  }
  FlatUIObject::HandleOpen();
}

void StylePreview::AddNameField() {
  mNameField = std::make_shared<FlatUITextField>();
  mNameField->Reposition(5, 5, 190, 20);
  mNameField->DrawBackground = false;
  mNameField->TextSize = 12;
  mNameField->TextColor = kWhite;
  mNameField->LiveUpdate = true;
  // The look keeps its empty name until the user types one.
  mNameField->Text = mLook->Name.empty() ? kUnnamedStyle() : mLook->Name;
  // Bound after Text is filled, so showing the placeholder cannot reach LookRenamed and be saved
  // as a name. The weak reference keeps the field's handler from owning the tile that owns the
  // field.
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  mNameField->OnTextChanged.Bind([this, weak](const std::string& text) {
    if (weak.lock()) LookRenamed(text);
  });
  AddChild(mNameField);
}

void StylePreview::AddPinButton() {
  mPinButton = std::make_shared<FlatUIImageButton>(Pictures::pin());
  mPinButton->Reposition(Width() - 27, 3, 24, 24);
  mPinButton->OverlayColor = PinColor();
  std::weak_ptr<FlatUIObject> weak = weak_from_this();
  mPinButton->OnMouseEnter.Bind([this, weak](int, int) {
    if (weak.lock()) MouseOverPin();
  });
  mPinButton->OnMouseExit.Bind([this, weak] {
    if (weak.lock()) MouseOutPin();
  });
  mPinButton->OnMouseDown.Bind([this, weak](int, int) {
    if (weak.lock()) MouseDownPin();
    return true;
  });
  AddChild(mPinButton);
}

void StylePreview::AddNameLabel() {
  mNameLabel = std::make_shared<FlatUILabel>(mLook->Name, 12, "System");
  mNameLabel->Reposition(6, 6, 0, 0);
  mNameLabel->TextColor = kWhite;
  AddChild(mNameLabel);
}

// ---- renaming and pinning

void StylePreview::LookRenamed(const std::string& text) {
  mLook->Name = text;
  // Stored at every keystroke: a failure is told once, not at each key.
  UserSave::Run(
      "The look's name", [this] { mLook->Save(); }, UserSave::Telling::OnceUntilSaved);
}

plat::Color StylePreview::PinColor() const { return mLook->Pinned ? kPinned : kUnpinned; }

void StylePreview::MouseDownPin() {
  mLook->Pinned = !mLook->Pinned;
  UserSave::Run("The look's pin", [this] { mLook->Save(); });
  // The new state shows at once, although the pointer is still over the button; the hover colour
  // returns at the next enter.
  mPinButton->OverlayColor = PinColor();
  mPinButton->Invalidate();
}

void StylePreview::MouseOverPin() {
  mPinButton->OverlayColor = kPinHover;
  mPinButton->Invalidate();
}

void StylePreview::MouseOutPin() {
  mPinButton->OverlayColor = PinColor();
  mPinButton->Invalidate();
}

// ---- choosing and deleting

bool StylePreview::HandleMouseDown(int, int) {
  FireComplexEvent(std::make_shared<StyleSelectedEvent>(mLook, Personal));
  return true;
}

bool StylePreview::HandleConstructContextualMenu(plat::ContextMenuItem& base, int, int) {
  base.Append(kDeleteItem());
  return true;
}

bool StylePreview::HandleContextualMenuAction(const plat::ContextMenuItem& hitItem) {
  // The item is known by its caption alone, so the menu and this test must both take it from
  // kDeleteItem.
  if (hitItem.Text != kDeleteItem()) return false;
  // The browser answers by rebuilding its tray, which closes this tile.
  auto self = shared_from_this();
  // The look is deleted before the event, so a handler that rebuilds the tray finds it already
  // gone. The self reference keeps the tile alive until Raise, which is passed *this, has
  // returned.
  mLook->Delete();
  OnDeleted.Raise(*this);
  return true;
}

// ---- painting

void StylePreview::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) {
  // A resize is noticed here, at the next paint, by comparing sizes. Name and pin need no new
  // rendering, as child widgets show them over the picture.
  if (!mCachedView || mCachedView->Width() != Width() || mCachedView->Height() != Height()) {
    if (ProjectType == GlobalDefs::EnumSubProjects::Branding)
      RenderStampraView();
    else
      RenderCollageView();
  }
  g.DrawPicture(mCachedView, 0, 0);
  if (Personal) {
    // The ring that marks where the pin button is, also while it shows no pin.
    g.SetForeColor(kWhite);
    // Two pixels inside the 24 pixel pin button on each side: the button starts at Width() - 27
    // and 3, the ring at Width() - 25 and 5. Move them together.
    g.DrawOval(Width() - 25, 5, 20, 20);
  }
  FlatUIObject::HandlePaint(g, areas);
}

// Replaces the cache and returns a graphics that draws into it, so both render methods must start
// here. The divider takes the last pixel row, Height() - 1.
plat::Graphics StylePreview::NewView() {
  mCachedView = plat::Picture::Create(Width(), Height());
  plat::Graphics g = plat::Graphics::ForPicture(mCachedView);
  g.SetForeColor(kDivider);
  g.DrawLine(0, Height() - 1, Width() - 1, Height() - 1);
  return g;
}

void StylePreview::RenderStampraView() {
  plat::Graphics g = NewView();
  // One throw-away canvas serves both samples.
  auto canvas = KorvoCanvas::Create<StampraCanvas>();
  DrawSample(*canvas, g, SampleVertical ? SampleVertical : StandIn(200, 300), kPortraitBox,
             kPortraitCentre);
  DrawSample(*canvas, g, SampleHorizontal ? SampleHorizontal : StandIn(300, 200), kLandscapeBox,
             kLandscapeCentre);
}

// The page and the look go in before ScaleToFit, and the position is worked out after it, since it
// needs the fitted size. A canvas fitted to 165 x 110 on the landscape centre gets left 134 and
// top 115 - 55 = 60.
void StylePreview::DrawSample(StampraCanvas& canvas, plat::Graphics& g, const ImagePtr& image,
                              plat::Point box, plat::Point centre) {
  StampraPagePtr page = StampraPage::Create(nullptr, image);
  canvas.SetPage(page);
  canvas.SetLook(mLook);
  // The look sizes its parts by the canvas it is drawn on.
  mLook->SetCanvas(std::static_pointer_cast<KorvoCanvas>(canvas.shared_from_this()));
  canvas.ScaleToFit(box.X, box.Y);
  const int left = CentredAt(centre.X, canvas.Width());
  const int top = CentredAt(centre.Y, canvas.Height());
  canvas.ExportMode = true;
  // The canvas is never told left and top: this graphics alone puts the sample in its place and
  // keeps it within its own rectangle.
  plat::Graphics clipped = g.Clipped(left, top, canvas.Width(), canvas.Height());
  canvas.Draw(clipped);
}

void StylePreview::RenderCollageView() {
  plat::Graphics g = NewView();
  // While no renderer is set, the view holds just the divider.
  if (const auto& render = Collage().mRender) render(g, Width(), Height(), mLook);
}
