#include "branding/StampraTextControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "branding/LookControls.h"
#include "branding/LookDrawing.h"
#include "branding/LookGeometry.h"
#include "branding/LookOpacitySlider.h"
#include "canvas/FontSubMenu.h"
#include "canvas/KorvoCanvas.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/MiniMenuColorButton.h"
#include "canvas/MiniMenuSlider.h"
#include "canvas/TextEntryPanel.h"
#include "canvas/WeakHandler.h"
#include "foundation/Math.h"
#include "projects/History.h"
#include "shell/Pictures.h"

namespace {

constexpr int kQuarterTurnBack = 270;  // degrees: each press turns the text a quarter left
constexpr int kFullTurn = 360;

int Whole(double value) { return static_cast<int>(value); }

// Whether the line runs up or down the canvas, so the box's width is the text's height.
// A stored angle may be negative (-90 lies on its side as 270 does).
bool OnItsSide(const StampraText& text) { return std::abs(Whole(text.Rotation()) % 180) == 90; }

}  // namespace

StampraTextControl::StampraTextControl(const StampraLookPtr& look, const StampraTextPtr& text)
    : mHandledLook(look), mHandledText(text) {
  LockWHRatio = true;
  ExtraSpacing = 4;
}

void StampraTextControl::Install() {
  auto& controls = LookControls::Instance();
  controls.mForText = [](KorvoCanvas&, const StampraLookPtr& look,
                         const StampraTextPtr& text) -> LookControls::ControlPtr {
    return std::make_shared<StampraTextControl>(look, text);
  };
  controls.mEditedText = [](const CanvasSelectionControl& control) -> const StampraText* {
    auto* editor = dynamic_cast<const StampraTextControl*>(&control);
    return editor ? editor->HandledText().get() : nullptr;
  };
}

StampraTextControl::Held StampraTextControl::Hold() const {
  auto look = HandledLook();
  auto text = HandledText();
  if (!look || !text) return {};
  // An undo restores the look's texts as new objects: the one held here is then no
  // longer the look's, and editing it would change nothing anyone sees.
  if (std::find(look->Text.begin(), look->Text.end(), text) == look->Text.end()) return {};
  return {look, text};
}

std::string StampraTextControl::UndoKey(const char* action) const {
  auto text = HandledText();
  return (text && text->Id ? text->Id->GuidString() : std::string()) + action;
}

bool StampraTextControl::DropDownIs(const char* id) const {
  return DropDown() && DropDown()->IdString == id;
}

void StampraTextControl::LayOut(StampraLook& look, StampraText& text) {
  LookDrawing::DrawText(look, nullptr, text);
}

// ---- placement

void StampraTextControl::ResyncPosition() {
  auto text = HandledText();
  if (!text || !text->TextArea) return;
  const plat::Rect& area = *text->TextArea;
  ResetPosition(area.Left, area.Top, area.Width, area.Height);
}

void StampraTextControl::SyncMenu() {
  CanvasBoxControl::SyncMenu();
  if (!Menu) return;
  // The bar hangs under the frame, off the line it edits.
  Menu->SetTop(AbsoluteTop() + Height() + TopOffset);
}

// ---- the bar

void StampraTextControl::AddMenuItems() {
  auto text = HandledText();
  Menu->AddTextButton("", WeakHandler(this, &StampraTextControl::SelectFont), "");
  FontButton = std::dynamic_pointer_cast<MiniMenuButton>(Menu->Children.front());
  Menu->AddImageButton(Pictures::RotateIcon(), WeakHandler(this, &StampraTextControl::RotateText),
                       "");
  Menu->AddImageButton(Pictures::Textbold(), WeakHandler(this, &StampraTextControl::Bold), "");
  Menu->AddImageButton(Pictures::Textitalic(), WeakHandler(this, &StampraTextControl::Italic), "");
  Menu->AddColorButton(text ? text->TextColor() : plat::Color(0x00000000u),
                       WeakHandler(this, &StampraTextControl::ColorPicked), "");
  OpacitySlider =
      LookOpacitySlider::AddTo(*Menu, WeakHandler(this, &StampraTextControl::OpacityChanged),
                               WeakHandler(this, &StampraTextControl::OpacityToMax));
  Menu->AddImageButton(Pictures::Textedit1(), WeakHandler(this, &StampraTextControl::Edit), "");
  Menu->AddCloseButton(WeakHandler(this, &StampraTextControl::Delete), "");
}

void StampraTextControl::RefreshButtons() {
  auto text = HandledText();
  if (!text || !Menu) return;
  if (FontButton) FontButton->SetText(text->Font().empty() ? kDefaultFontCaption : text->Font());
  // To the nearest step: 0.29 x 100 falls just short of 29 in doubles, and the slider would
  // show one step less than the user left it.
  if (OpacitySlider)
    OpacitySlider->Slider->SetValue(
        static_cast<int>(std::lround(text->Opacity * LookOpacitySlider::kMaximum)));
  Menu->ArrangeChildren();
}

// ---- resizing and moving

void StampraTextControl::CornerDragged(int left, int top, int width, int height) {
  auto held = Hold();
  auto canvas = held ? held.Look->Canvas() : nullptr;
  const auto geo = held ? LookGeometry::Of(*held.Look) : std::nullopt;
  if (!canvas || !geo || !held.Text->TextArea || ScaleFactor(*geo) <= 0) return;
  History::Instance().TakeSnapshot(UndoKey(" Resized"));

  // Only the edges the drag moved are kept on the canvas and off the opposite edge.
  const plat::Rect& area = *held.Text->TextArea;
  double l = left, t = top, r = left + width, b = top + height;
  if (l != area.Left) l = Math::BoundValue(l, 0, r - kMinSide);
  if (t != area.Top) t = Math::BoundValue(t, 0, b - kMinSide);
  if (r != area.Right()) r = Math::BoundValue(r, l + kMinSide, canvas->Width());
  if (b != area.Bottom()) b = Math::BoundValue(b, t + kMinSide, canvas->Height());
  const plat::Rect box{Whole(l), Whole(t), Whole(r - l), Whole(b - t)};

  const double scale = ScaleFactor(*geo);
  // The side of the box that runs along the line's height becomes the new height; the
  // line's length follows from its rendering.
  // A long line's box is held to the canvas with its ratio kept, which could leave it under a
  // pixel high: it stays at least kMinSide high, drawn and there to be grabbed again.
  const int side = OnItsSide(*held.Text) ? box.Width : box.Height;
  held.Text->SetLineHeightPercent(std::max(side, kMinSide) / scale);
  AnchorTextAt(*held.Look, *held.Text, box, scale);
}

void StampraTextControl::SideDragged(const std::string&, Math::Vector2D& delta) {
  auto held = Hold();
  auto canvas = held ? held.Look->Canvas() : nullptr;
  const auto geo = held ? LookGeometry::Of(*held.Look) : std::nullopt;
  if (!canvas || !geo || !held.Text->TextArea || ScaleFactor(*geo) <= 0) return;
  History::Instance().TakeSnapshot(UndoKey(" Moved"));
  const plat::Rect area = *held.Text->TextArea;
  // Whichever side was grabbed the whole text moves, and never out of the canvas; one
  // larger than the canvas keeps its right (bottom) edge on the canvas's.
  const int left = Whole(Math::BoundValue(area.Left + delta.X, 0, canvas->Width() - area.Width));
  const int top = Whole(Math::BoundValue(area.Top + delta.Y, 0, canvas->Height() - area.Height));
  AnchorTextAt(*held.Look, *held.Text, plat::Rect{left, top, area.Width, area.Height},
               ScaleFactor(*geo));
}

void StampraTextControl::AnchorTextAt(StampraLook& look, StampraText& text, const plat::Rect& rect,
                                      double scale) {
  const auto geo = LookGeometry::Of(look);
  auto canvas = look.Canvas();
  if (!geo || !canvas) return;
  const SMAnchorPoint anchor = FindAnchorForRect(look, *geo, rect);
  const plat::Point offset = anchor.Offset.value_or(plat::Point{});
  text.AnchorType = static_cast<std::int32_t>(anchor.Type);
  text.Corner = static_cast<std::int32_t>(anchor.Corner);
  text.XPercent = offset.X / scale;
  text.YPercent = offset.Y / scale;
  canvas->Invalidate();
  LayOut(look, text);
}

// ---- turning, style and colour

void StampraTextControl::RotateText(MiniMenuButton&) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  held.Text->SetRotation((Whole(held.Text->Rotation()) + kQuarterTurnBack) % kFullTurn);
  LayOut(*held.Look, *held.Text);
  // The frame's sides swap; the areas under the old and the new frame repaint.
  ResyncPosition();
}

void StampraTextControl::Bold(MiniMenuButton&) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  held.Text->SetBold(!held.Text->Bold());
  LayOut(*held.Look, *held.Text);
  ResyncPosition();
}

void StampraTextControl::Italic(MiniMenuButton&) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  held.Text->SetItalic(!held.Text->Italic());
  LayOut(*held.Look, *held.Text);
  ResyncPosition();
}

void StampraTextControl::ColorPicked(MiniMenuColorButton&, plat::Color color) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  held.Text->SetTextColor(color);
  // The line lies under the frame: repainting the frame's area repaints it.
  Invalidate();
}

// ---- opacity

void StampraTextControl::OpacityChanged(MiniMenuSlider& slider, int value) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot(UndoKey(" Opacity"));
  held.Text->Opacity = Math::MapRange(value, slider.Slider->Minimum, slider.Slider->Maximum, 0, 1);
  // The cached line carries the old opacity.
  held.Text->Cache = nullptr;
  Invalidate();
}

void StampraTextControl::OpacityToMax(FlatUIObject&, int, int) {
  auto held = Hold();
  if (!held || held.Text->Opacity == 1.0) return;
  History::Instance().TakeSnapshot("");
  if (OpacitySlider) OpacitySlider->Slider->SetValue(LookOpacitySlider::kMaximum);
  held.Text->Opacity = 1.0;
  held.Text->Cache = nullptr;
  // Without a repaint the faded line would stay on screen until something else painted.
  Invalidate();
}

// ---- the font list

void StampraTextControl::SelectFont(MiniMenuButton& button) {
  if (!Menu) return;
  if (DropDownIs("Font")) {
    SetDropDown(nullptr);
    return;
  }
  auto list = std::make_shared<FontSubMenu>();
  std::weak_ptr<FontSubMenu> weakList = list;
  auto selected = WeakHandler(this, &StampraTextControl::FontSelected);
  list->OnFontPicked.Bind([weakList, selected](const std::string& name) {
    if (auto l = weakList.lock()) selected(*l, name);
  });
  list->IdString = "Font";
  // Under the bar, unless a full list would then pass the bottom of the window: above it.
  int top = Menu->Height() + SubMenuPanel::kMenuGap;
  auto root = RecursiveParent();
  if (root && root->Height() < Menu->AbsoluteTop() + top + FontSubMenu::kMaxHeight)
    top = -(FontSubMenu::kMaxHeight + SubMenuPanel::kMenuGap);
  list->SetTop(top);
  list->SetWidth(kFontListWidth);
  // Centred under the font button, kept inside the bar.
  const double centred = button.Left() + button.Width() / 2.0 - kFontListWidth / 2.0;
  const double rightmost = Menu->Width() - Menu->Spacing - Menu->Height() - kFontListWidth;
  list->SetLeft(std::max(0, Whole(std::min(rightmost, centred))));
  SetDropDown(list);
}

void StampraTextControl::FontSelected(FontSubMenu& list, const std::string& name) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  list.Invalidate();
  held.Text->SetFont(name);
  if (FontButton) FontButton->SetText(name);
  // The button's width follows its caption.
  if (Menu) Menu->ArrangeChildren();
  SetDropDown(nullptr);
  if (auto canvas = held.Look->Canvas()) canvas->Invalidate();
  LayOut(*held.Look, *held.Text);
  ResyncPosition();
}

// ---- the text entry

void StampraTextControl::Edit(MiniMenuButton&) {
  if (!Menu) return;
  // A click on the button closes an open entry, also when its press already closed the
  // entry by committing the typed text.
  if (DropDownIs(TextEntryPanel::kIdString) || mEntryCommitted.IsCurrentPress()) {
    SetDropDown(nullptr);
    return;
  }
  auto held = Hold();
  if (!held) return;
  auto panel = TextEntryPanel::ForWording(Menu->Height() + SubMenuPanel::kMenuGap,
                                          WeakHandler(this, &StampraTextControl::TextChanged));
  SetDropDown(panel);
  PositionDropDown();
  panel->StartTyping(held.Text->RawText());
}

void StampraTextControl::PositionDropDown() {
  auto panel = DropDown();
  auto look = HandledLook();
  auto canvas = look ? look->Canvas() : nullptr;
  if (!panel || !canvas || !Menu) return;
  int left = Whole(Menu->Width() / 2.0 - panel->Width() / 2.0);
  const int d = canvas->AbsoluteLeft() - Menu->AbsoluteLeft();
  const int highest = d + canvas->Width() - panel->Width();
  if (left > highest) left = highest;
  // A panel wider than the canvas starts at the canvas's left edge.
  if (left < d) left = d;
  panel->SetLeft(left);
}

void StampraTextControl::TextChanged(TextEntryPanel&, const std::string& entered) {
  auto held = Hold();
  if (!held || entered == held.Text->RawText()) return;
  History::Instance().TakeSnapshot("");
  held.Text->SetRawText(entered);
  mEntryCommitted.Mark();
  SetDropDown(nullptr);
  if (auto canvas = held.Look->Canvas()) canvas->Invalidate();
  LayOut(*held.Look, *held.Text);
  ResyncPosition();
}

// ---- deleting

void StampraTextControl::Delete(MiniMenuButton&) {
  auto held = Hold();
  if (!held) return;
  History::Instance().TakeSnapshot("");
  auto& texts = held.Look->Text;
  texts.erase(std::find(texts.begin(), texts.end(), held.Text));
  // The canvas closes this control as it drops its selection; keep it alive till we return.
  auto self = shared_from_this();
  auto canvas = held.Look->Canvas();
  if (canvas && canvas->ChildControls() == self)
    canvas->SetChildControls(nullptr);
  else
    Close();
  mHandledText.reset();
  if (canvas) canvas->Invalidate();
}
