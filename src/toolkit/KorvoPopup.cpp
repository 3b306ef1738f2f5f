/*
 * Builds a popup panel from parts and paints the frame behind them. Constructor sets the size, a
 * header and a body; the Add methods then place further parts from the panel's current size and,
 * for buttons and links, from the buttons added earlier, so the order of calls decides the layout.
 * Opening centres the panel in its parent, and ChangeState and Reset need that parent to be a
 * PanelStateMachine.
 */
#include "toolkit/KorvoPopup.h"

#include <QString>
#include <typeinfo>

#include "foundation/Debug.h"
#include "foundation/Demangle.h"
#include "foundation/FException.h"
#include "foundation/Theme.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/LinkText.h"
#include "toolkit/PanelStateMachine.h"
#include "toolkit/ToolkitPictures.h"

const char* const KorvoPopup::kPlaceholderBody =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
    "incididunt ut labore et dolore magna aliqua.  Ut enim ad minim veniam, quis nostrud "
    "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.";

namespace {

// The concrete class's name, so the log line tells which popup opened.
std::string ClassNameOf(const KorvoPopup& popup) { return Demangle(typeid(popup).name()); }

}  // namespace

// ---- construction

void KorvoPopup::Constructor() {
  // The size comes first because AddHeader and AddBody compute their own sizes from it. The
  // header's top is 95, so the body starts at 135.
  SetWidth(kWidth);
  SetHeight(kHeight);
  Debug::Info(ClassNameOf(*this), "Opened");
  Header = AddHeader(kPlaceholderHeader, 95);
  Body = AddBody(kPlaceholderBody, Header->Top() + 40);
  ValueDictionary.clear();
}

std::optional<std::string> KorvoPopup::TakeValue(const std::string& key) {
  auto found = ValueDictionary.find(key);
  if (found == ValueDictionary.end()) return std::nullopt;
  // The entry is erased once its value is moved out, so a second call for the key returns nullopt;
  // a stored empty string still comes back as a value.
  std::string value = std::move(found->second);
  ValueDictionary.erase(found);
  return value;
}

// ---- builders

std::shared_ptr<FlatUILabel> KorvoPopup::MakeText(const std::string& text, double size) const {
  auto label = std::make_shared<FlatUILabel>(text, size, kFont);
  label->TextColor = GlobalDefs::Theme::MenuTextColor;
  return label;
}

std::shared_ptr<FlatUILabel> KorvoPopup::AddHeader(const std::string& text, int top) {
  auto label = MakeText(text, kHeaderSize);
  label->SetLeft(kMargin);
  label->SetTop(top);
  label->SetWidth(Width() - 2 * kMargin);
  AddChild(label);
  return label;
}

std::shared_ptr<FlatUILabel> KorvoPopup::AddBody(const std::string& text, int top) {
  auto label = MakeText(text, kTextSize);
  label->Multiline = true;
  label->VerticalAlign = 0;
  label->Reposition(kMargin, top, Width() - 2 * kMargin, Height() - top);
  AddChild(label);
  return label;
}

std::shared_ptr<FlatUILabel> KorvoPopup::AddLabel(const std::string& text, int left, int top) {
  if (!Body) throw FException("KorvoPopup.AddLabel: the panel has no body.");
  auto label = MakeText(text, kTextSize);
  label->Multiline = true;
  label->VerticalAlign = 0;
  // The height is measured from Body's top, not from the label's own, so top does not change it.
  label->Reposition(left, top, Width() - 2 * kMargin, Height() - Body->Top());
  Labels.push_back(label);
  AddChild(label);
  return label;
}

std::shared_ptr<FlatUITextField> KorvoPopup::AddField(const std::string& cueText, int top) {
  auto field = std::make_shared<FlatUITextField>();
  field->TextFont = kFont;
  field->TextSize = kTextSize;
  field->Reposition(kMargin, top, Width() - 2 * kMargin, kFieldHeight);
  field->CueText = cueText;
  field->CueColor = plat::Color(0x808080u);
  field->CueTextRight = true;
  // Counting up makes Tab visit the fields in the order they were added.
  field->TabStop = NextTabStop++;
  AddChild(field);
  return field;
}

std::shared_ptr<KorvoPushButton> KorvoPopup::AddButton(const std::string& caption, int width) {
  auto button = KorvoPushButton::Create(caption);
  // Buttons fill the bottom row from right to left, the first one ending kMargin before the right
  // edge. After a button whose left is 300, one 80 wide starts at 220 less kButtonGap.
  const int left =
      Buttons.empty() ? Width() - kMargin - width : Buttons.back()->Left() - kButtonGap - width;
  button->Reposition(left, Height() - kMargin - kButtonHeight, width, kButtonHeight);
  Buttons.push_back(button);
  AddChild(button);
  return button;
}

std::shared_ptr<LinkText> KorvoPopup::AddLinkText(const std::string& text, int width) {
  auto link = std::make_shared<LinkText>(text, kTextSize, kFont);
  link->TextColor = GlobalDefs::Theme::MenuTextColor;
  link->SetWidth(width);
  // Add the buttons first: the link goes left of the last one added, and without buttons it is not
  // placed here at all. It is centred on the first button's height: 30 against 17 gives 6.5, cut
  // to 6.
  if (!Buttons.empty()) {
    const auto& first = Buttons.front();
    link->SetTop(first->Top() + int((first->Height() - link->Height()) / 2.0));
    link->TextAlign = 2;
    link->SetLeft(Buttons.back()->Left() - kLinkGap - width);
  }
  AddChild(link);
  return link;
}

// ---- placement and panel switching

void KorvoPopup::Center() {
  auto parent = Parent();
  if (!parent) return;
  // The cast cuts toward zero: a panel 501 wide in a parent 800 wide goes to 149. A panel larger
  // than its parent gets a negative position and overhangs on both sides.
  SetLeft(int((parent->Width() - Width()) / 2.0));
  SetTop(int((parent->Height() - Height()) / 2.0));
}

std::shared_ptr<PanelStateMachine> KorvoPopup::PanelManager() const {
  auto parent = Parent();
  if (!parent) throw FException("KorvoPopup: the panel is not shown on a popup layer.");
  auto manager = std::dynamic_pointer_cast<PanelStateMachine>(parent);
  if (!manager) throw FException("KorvoPopup: the panel's parent is not a panel state machine.");
  return manager;
}

void KorvoPopup::ChangeState(const std::shared_ptr<KorvoPopup>& panel) {
  PanelManager()->ShowPanel(panel);
}

void KorvoPopup::Reset() { PanelManager()->Reset(); }

// ---- base events

bool KorvoPopup::HandleMouseDown(int, int) { return true; }

void KorvoPopup::HandleOpen() {
  SetLeft(0);
  SetTop(0);
  LockLeft = true;
  LockTop = true;
  LockRight = false;
  LockBottom = false;
  BackColor = kOpenBackColor;
  // Replaces the 0, 0 set above when there is a parent, and runs before OnOpen so that handlers
  // find the panel in place.
  Center();
  OnOpen.Raise();
}

void KorvoPopup::HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>&) {
  const int w = Width();
  const int h = Height();
  g.SetForeColor(GlobalDefs::Theme::NavMainBg);
  g.FillRect(0, 0, w, kHeaderBandHeight);
  // The band is already filled, so a missing picture still leaves it coloured.
  if (plat::PicturePtr header = ToolkitPictures::PopupHeader()) {
    g.DrawPicture(header, 0, 0, w, kHeaderBandHeight, 0, 0, header->Width(), header->Height());
  }
  g.SetForeColor(GlobalDefs::Theme::NavProjBg);
  g.FillRect(0, kHeaderBandHeight, w, h - kHeaderBandHeight);
  g.SetPenWidth(1);
  g.SetPenHeight(1);
  g.SetForeColor(kOutlineColor);
  g.DrawRect(0, 0, w, h);
  OnPaint.Raise(g, {});
}
