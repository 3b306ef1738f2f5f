// Modal popups: the panel state machine switching and centring panels, the popup layer
// dimming the root and swallowing presses, and the popup panel's fixed layout, builders,
// painting and result dictionary.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TextTestSupport.h"
#include "common/TestSupport.h"
#include "foundation/Debug.h"
#include "foundation/Theme.h"
#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUITextField.h"
#include "toolkit/KorvoPopup.h"
#include "toolkit/KorvoPopupLayer.h"
#include "toolkit/KorvoPushButton.h"
#include "toolkit/LinkText.h"

using namespace texttest;

namespace {

// A popup that resizes itself before it builds, as the larger popups do.
class LargePopup : public KorvoPopup {
 public:
  // Takes the key and passes it on, so the class is made through KorvoPopup::Create like its base.
  explicit LargePopup(ConstructKey key) : KorvoPopup(key) {}
  std::shared_ptr<KorvoPushButton> Ok;

 protected:
  void Constructor() override {
    // The base must run first, since it lays out the header and body. The new size must be set
    // before AddButton, which places the button from the edges valid at that moment.
    KorvoPopup::Constructor();
    SetWidth(820);
    SetHeight(680);
    Ok = AddButton("OK", 100);
  }
};

// Counts a panel's Close and Closed events.
struct CloseCount {
  int close = 0;
  int closed = 0;
  void Watch(const KorvoPopupPtr& panel) {
    panel->OnClose.Bind([this] { ++close; });
    panel->OnClosed.Bind([this] { ++closed; });
  }
};

plat::Point PositionOf(const FlatUIObjectPtr& w) { return plat::Point{w->Left(), w->Top()}; }

// Supplies two finished panels that are not in any tree yet. A layer takes one as its starting
// panel, covers the root when it is added to the host, and shows one panel at a time through
// ShowPanel, or through ChangeState and Reset on the panel itself. In the 1000 by 700 window a
// panel of 446 by 340 is centred at (1000-446)/2, (700-340)/2, which is the 277,180 seen
// throughout.
struct PopupLayerTest : HostTest {
  KorvoPopupPtr first = KorvoPopup::Create();
  KorvoPopupPtr second = KorvoPopup::Create();
};

TEST_F(PopupLayerTest, TheLayerFillsTheRootAndCentresItsPanel) {
  auto layer = KorvoPopupLayer::Create(first);
  EXPECT_EQ(first, layer->StartingPanel);
  // The starting panel is already current before the layer joins the tree.
  EXPECT_EQ(first, layer->CurrentPanel());
  host->AddChild(layer);
  EXPECT_EQ((plat::Rect{0, 0, 1000, 700}),
            (plat::Rect{layer->Left(), layer->Top(), layer->Width(), layer->Height()}));
  EXPECT_EQ(KorvoPopupLayer::kDimColor, layer->BackColor);
  EXPECT_TRUE(layer->LockLeft && layer->LockTop && layer->LockRight && layer->LockBottom);
  EXPECT_EQ((plat::Point{277, 180}), PositionOf(first));
}

TEST_F(PopupLayerTest, TheLayerFollowsTheWindowAndKeepsThePanelCentred) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  struct Case {
    int width, height;
    plat::Point expect;
  };
  for (const Case& c :
       std::vector<Case>{{800, 600, {177, 130}}, {1201, 901, {377, 280}}, {300, 200, {-73, -70}}}) {
    surface.Resize(c.width, c.height);
    EXPECT_EQ(c.width, layer->Width());
    EXPECT_EQ(c.height, layer->Height());
    EXPECT_EQ(c.expect, PositionOf(first)) << c.width << "x" << c.height;
  }
}

TEST_F(PopupLayerTest, TheLayerDimsAndSwallowsPressesOutsideThePanel) {
  auto beneath = std::make_shared<FlatUIObject>();
  beneath->Reposition(0, 0, 1000, 700);
  beneath->BackColor = plat::Color(0xFFFFFFu);
  int pressesBeneath = 0;
  beneath->OnMouseDown.Bind([&pressesBeneath](int, int) {
    ++pressesBeneath;
    return true;
  });
  root->AddChild(beneath);
  host->AddChild(KorvoPopupLayer::Create(first));

  EXPECT_TRUE(surface.MouseDown(10, 10));
  surface.MouseUp(10, 10);
  // The panel has no widget here to take the press, so it has to be swallowed all the same.
  EXPECT_TRUE(surface.MouseDown(300, 250));  // the panel's empty body
  surface.MouseUp(300, 250);
  EXPECT_EQ(0, pressesBeneath);

  // White under black at transparency 64: about a quarter of the white shows.
  const plat::Color dimmed = PixelAfterPaint(10, 10);
  EXPECT_NEAR(64, dimmed.Red(), 2);
  EXPECT_EQ(dimmed.Red(), dimmed.Green());
  EXPECT_EQ(0, dimmed.Transparency());
}

// A widget under the layer that records every input reaching it: keys (it has the focus),
// the wheel, hover, a contextual menu, a tooltip and drags of text.
struct Beneath {
  FlatUIObjectPtr widget = std::make_shared<FlatUIObject>();
  std::vector<std::string> heard;

  explicit Beneath(const FlatUIObjectPtr& root) {
    widget->Reposition(0, 0, 1000, 700);
    widget->ToolTip = "beneath";
    widget->OnKeyDown.Bind([this](const std::string&) { return Heard("key"); });
    widget->OnKeyUp.Bind([this](const std::string&) { Heard("key up"); });
    widget->OnMouseWheel.Bind([this](int, int, int, int) { return Heard("wheel"); });
    widget->OnMouseEnter.Bind([this](int, int) { Heard("enter"); });
    widget->OnMouseMove.Bind([this](int, int) { Heard("move"); });
    widget->OnMouseExit.Bind([this] { Heard("exit"); });
    // Adds an entry as well, so that a request getting through would produce a visible menu and
    // not merely an empty one.
    widget->OnConstructContextualMenu.Bind([this](plat::ContextMenuItem& base, int, int) {
      base.Append("Delete");
      return Heard("menu");
    });
    widget->OnDragEnter.Bind([this](int, int, plat::DragItem&, int) { return Heard("drag"); });
    widget->OnDropObject.Bind([this](plat::DragItem&, int) { return Heard("drop"); });
    root->AddChild(widget);
    widget->AcceptTextDrop();
    // Key input goes to the focused widget, so without this the key cases would pass even with no
    // layer at all.
    widget->SetHasFocus(true);
  }
  bool Heard(const std::string& what) {
    heard.push_back(what);
    return true;
  }
};

TEST_F(PopupLayerTest, NoInputReachesAWidgetBeneathTheLayer) {
  struct Case {
    const char* name;
    std::function<void(PopupLayerTest&)> act;
  };
  const std::vector<Case> cases{
      {"Backspace", [](PopupLayerTest& t) { t.Press(std::string(1, char(8))); }},
      {"a letter and its release",
       [](PopupLayerTest& t) {
         t.Press("x");
         t.surface.KeyUp("x");
       }},
      {"Tab", [](PopupLayerTest& t) { t.Press("\t"); }},
      {"right click", [](PopupLayerTest& t) { t.ChooseFromMenu(10, 10, "Delete"); }},
      {"wheel", [](PopupLayerTest& t) { t.surface.MouseWheel(10, 10, 0, 3); }},
      {"hover and rest",
       [](PopupLayerTest& t) {
         t.surface.MouseMove(10, 10);
         t.surface.MouseMove(12, 10);
         // Lets the pointer rest on the fake clock, so that a tooltip has time to appear if one is
         // going to.
         t.clock->Advance(2000);
       }},
      {"text dragged and dropped",
       [](PopupLayerTest& t) {
         plat::DragItem item;
         item.SetText("dragged");
         t.surface.DragOver(10, 10, item);
         t.surface.Drop(10, 10, item);
       }},
  };
  for (const Case& c : cases) {
    Beneath beneath(root);
    // Each case gets a new panel and a new layer, because closing a layer also closes its panel
    // and that panel's widgets.
    auto layer = KorvoPopupLayer::Create(KorvoPopup::Create());
    host->AddChild(layer);
    c.act(*this);
    // GoogleTest evaluates the streamed message only on failure, and then heard is not empty, so
    // front has an element to return.
    EXPECT_TRUE(beneath.heard.empty()) << c.name << ": " << beneath.heard.front();
    EXPECT_FALSE(surface.ToolTipVisible()) << c.name;
    EXPECT_EQ(0, surface.MenusShown()) << c.name;
    layer->Close();
    beneath.widget->Close();
  }
}

TEST_F(PopupLayerTest, AWidgetHoveredBeneathIsLeftWhenTheLayerCoversIt) {
  Beneath beneath(root);
  surface.MouseMove(10, 10);
  host->AddChild(KorvoPopupLayer::Create(first));
  beneath.heard.clear();
  // The widget beneath was hovered before the layer came. The next move must tell it that the
  // pointer has left, or it would keep its hover state, and must not reach it as a move.
  surface.MouseMove(12, 10);
  EXPECT_EQ((std::vector<std::string>{"exit"}), beneath.heard);
}

TEST_F(PopupLayerTest, ThePanelsWidgetsStillTakeKeysAndTheWheel) {
  Beneath beneath(root);
  auto inside = std::make_shared<FlatUIObject>();
  inside->Reposition(20, 150, 406, 30);
  std::vector<std::string> heard;
  inside->OnKeyDown.Bind([&heard](const std::string& key) {
    heard.push_back(key);
    return true;
  });
  inside->OnMouseWheel.Bind([&heard](int, int, int, int) {
    heard.push_back("wheel");
    return true;
  });
  first->AddChild(inside);
  host->AddChild(KorvoPopupLayer::Create(first));
  // Focus is given after the layer is in place, so it moves from the widget beneath to the one in
  // the panel.
  inside->SetHasFocus(true);
  EXPECT_TRUE(Press("x"));
  // The panel is centred at 277,180, so this is 30,160 within it, inside the widget that starts at
  // 20,150.
  EXPECT_TRUE(surface.MouseWheel(277 + 30, 180 + 160, 0, 3));
  EXPECT_EQ((std::vector<std::string>{"x", "wheel"}), heard);
  EXPECT_TRUE(beneath.heard.empty());
}

TEST_F(PopupLayerTest, ShowingAnotherPanelClosesTheFirstAndCentresTheSecond) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  CloseCount counts;
  counts.Watch(first);
  layer->ShowPanel(second);
  EXPECT_EQ(1, counts.close);
  EXPECT_EQ(1, counts.closed);
  // The closed panel is detached but still alive, as the fixture and the layer's StartingPanel
  // hold it.
  EXPECT_FALSE(first->Parent());
  EXPECT_EQ(second, layer->Children.back());
  EXPECT_EQ((plat::Point{277, 180}), PositionOf(second));
}

TEST_F(PopupLayerTest, APanelThatClosedItselfIsClosedAgainByTheNextShow) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  CloseCount counts;
  counts.Watch(first);
  first->Close();
  // Closing itself takes the panel out of the tree but does not tell the layer, which still names
  // it as current.
  EXPECT_EQ(first, layer->CurrentPanel());
  layer->ShowPanel(second);
  // The next switch closes the current panel without asking whether it is closed already. Handlers
  // of OnClose and OnClosed must therefore cope with running twice for one panel.
  EXPECT_EQ(2, counts.close);
  EXPECT_EQ(2, counts.closed);
}

TEST_F(PopupLayerTest, ResetShowsTheStartingPanelAgain) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  // The panel finds its layer through the tree, so it can switch without the caller naming the
  // layer.
  first->ChangeState(second);
  EXPECT_EQ(second, layer->CurrentPanel());
  second->Reset();
  EXPECT_EQ(first, layer->CurrentPanel());
  EXPECT_FALSE(second->Parent());
  EXPECT_EQ((plat::Point{277, 180}), PositionOf(first));
}

// The panel that comes back, after each way of showing it again, still has its widgets and
// its button still answers a click.
TEST_F(PopupLayerTest, APanelShownAgainComesBackWithItsWidgets) {
  struct Case {
    const char* name;
    // Plain function pointers are enough, since the lambdas capture nothing and get the layer and
    // both panels as arguments.
    void (*showAgain)(KorvoPopupLayer& layer, const KorvoPopupPtr& first,
                      const KorvoPopupPtr& second);
  };
  const std::vector<Case> cases{
      {"reset from another panel",
       [](KorvoPopupLayer&, const KorvoPopupPtr& a, const KorvoPopupPtr& b) {
         a->ChangeState(b);
         b->Reset();
       }},
      {"reset while the starting panel is shown",
       [](KorvoPopupLayer& layer, const KorvoPopupPtr&, const KorvoPopupPtr&) { layer.Reset(); }},
      {"the shown panel shown once more", [](KorvoPopupLayer& layer, const KorvoPopupPtr& a,
                                             const KorvoPopupPtr&) { layer.ShowPanel(a); }},
  };
  for (const Case& c : cases) {
    auto start = KorvoPopup::Create();
    auto other = KorvoPopup::Create();
    auto back = start->AddButton("Back", 100);
    int actions = 0;
    back->OnAction.Bind([&actions] { ++actions; });
    // A copy taken before the switch, compared later by pointer and order: the panel must return
    // with the same widgets, not with rebuilt ones.
    const std::vector<FlatUIObjectPtr> widgets = start->Children;
    auto layer = KorvoPopupLayer::Create(start);
    host->AddChild(layer);
    CloseCount counts;
    counts.Watch(start);

    c.showAgain(*layer, start, other);

    EXPECT_EQ(start, layer->CurrentPanel()) << c.name;
    EXPECT_EQ(layer, start->Parent()) << c.name;
    EXPECT_EQ(widgets, start->Children) << c.name;
    EXPECT_EQ(start, back->Parent()) << c.name;
    // Showing the panel again closes it once even when it was already on screen, so its owner
    // hears a close in all three cases.
    EXPECT_EQ(1, counts.close) << c.name;
    EXPECT_EQ(1, counts.closed) << c.name;
    EXPECT_EQ((plat::Point{277, 180}), PositionOf(start)) << c.name;
    // The button is 100 wide at 326,284 in the panel, so 350,300 hits it. This shows that it is
    // connected to the tree again and not merely listed.
    surface.MouseDown(277 + 350, 180 + 300);
    surface.MouseUp(277 + 350, 180 + 300);
    EXPECT_EQ(1, actions) << c.name;
    layer->Close();
  }
}

TEST_F(PopupLayerTest, APanelThatDoesNotComeBackIsClosedWithItsWidgets) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  auto field = second->AddField("Name", 150);
  int fieldClosed = 0;
  field->OnClosed.Bind([&fieldClosed] { ++fieldClosed; });
  layer->ShowPanel(second);
  // Going back to the starting panel drops the second one for good, and a panel that is not the
  // starting one has its widgets closed with it.
  layer->Reset();
  EXPECT_TRUE(second->Children.empty());
  EXPECT_EQ(1, fieldClosed);
}

TEST_F(PopupLayerTest, ClosingTheLayerClosesTheWidgetsKeptForTheStartingPanel) {
  auto field = first->AddField("Name", 150);
  int fieldClosed = 0;
  field->OnClosed.Bind([&fieldClosed] { ++fieldClosed; });
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  layer->ShowPanel(second);
  // The starting panel may be shown again by Reset, so leaving it must not close its widgets yet.
  EXPECT_EQ(0, fieldClosed);
  layer->Close();
  // Once the layer closes there is no way back, and the kept widgets are closed even though
  // another panel was on show.
  EXPECT_EQ(1, fieldClosed);
  EXPECT_TRUE(first->Children.empty());
}

TEST_F(PopupLayerTest, AnOwnerShowsTheNextPanelFromTheClosingPanelsHandler) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  std::string action;
  first->OnClose.Bind([&] {
    // Must come before ShowPanel, which closes the current panel once more: with the handler still
    // bound, that second close would run it again.
    first->OnClose.Unbind();
    // The result can still be read here, as closing does not empty the dictionary before its
    // handlers run.
    action = first->ValueDictionary["action"];
    layer->ShowPanel(second);
  });
  // The panel's own button stores the choice and closes the panel.
  first->ValueDictionary["action"] = "next";
  first->Close();
  EXPECT_EQ("next", action);
  // The first panel's Close is still under way when the second is added, and its remaining steps
  // must not remove the newcomer.
  EXPECT_EQ((std::vector<FlatUIObjectPtr>{second}), layer->Children);
  EXPECT_EQ(second, layer->CurrentPanel());
  EXPECT_FALSE(first->Parent());
  EXPECT_EQ((plat::Point{277, 180}), PositionOf(second));
}

TEST_F(PopupLayerTest, AMachineCentresHalvesTowardZero) {
  auto machine = std::make_shared<PanelStateMachine>();
  // Chosen for odd remainders: (1001-446)/2 is 277.5 and (341-340)/2 is 0.5, which become 277 and
  // 0.
  machine->Reposition(0, 0, 1001, 341);
  root->AddChild(machine);
  machine->ShowPanel(first);
  EXPECT_EQ((plat::Point{277, 0}), PositionOf(first));
  EXPECT_THROW(machine->ShowPanel(nullptr), std::exception);
}

TEST_F(PopupLayerTest, ClosingTheLayerClosesThePanelStillShown) {
  auto layer = KorvoPopupLayer::Create(first);
  host->AddChild(layer);
  CloseCount counts;
  counts.Watch(first);
  // The panel is shown and was not closed before, so its events come exactly once, unlike after a
  // switch that follows its own close.
  layer->Close();
  EXPECT_EQ(1, counts.closed);
  EXPECT_TRUE(root->Children.empty());
}

// ---- the popup panel

TEST_F(PopupLayerTest, AFreshPanelHasItsPlaceholdersAndAnEmptyResult) {
  const KorvoPopupPtr& panel = first;
  EXPECT_EQ(446, panel->Width());
  EXPECT_EQ(340, panel->Height());
  EXPECT_EQ("HEADER IS HERE!", panel->Header->Text());
  // The width leaves 20 on each side: 446-40 is 406. The header's height is read from the label
  // itself, because it is not one of the fixed numbers.
  EXPECT_EQ((plat::Rect{20, 95, 406, panel->Header->Height()}),
            (plat::Rect{panel->Header->Left(), panel->Header->Top(), panel->Header->Width(),
                        panel->Header->Height()}));
  // The body runs from 135 down to the panel's lower edge, 340-135 being 205.
  EXPECT_EQ((plat::Rect{20, 135, 406, 205}),
            (plat::Rect{panel->Body->Left(), panel->Body->Top(), panel->Body->Width(),
                        panel->Body->Height()}));
  EXPECT_EQ(232u, panel->Body->Text().size());
  EXPECT_TRUE(panel->ValueDictionary.empty());
  EXPECT_FALSE(panel->Cancelled);
}

TEST_F(PopupLayerTest, ThePanelLogsItsClassWhenMade) {
  // Made after the fixture's two panels, so the last line of the log is its own. The line has to
  // name the derived class, not KorvoPopup.
  KorvoPopup::Create<LargePopup>();
  const std::vector<std::string> lines = testsupport::ReadLines(Debug::AppLog());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::string::npos, lines.back().find("] INFO: ")) << lines.back();
  EXPECT_NE(std::string::npos, lines.back().find("LargePopup | Opened")) << lines.back();
}

TEST_F(PopupLayerTest, ButtonsRunRightToLeftAndALinkSitsBesideThem) {
  auto early = first->AddLinkText("Forgot?", 120);
  // The link takes its place from the buttons already present; with none it stays at 0,0, so
  // buttons have to be added first.
  EXPECT_EQ((plat::Point{0, 0}), PositionOf(early));
  std::vector<int> lefts;
  for (int i = 0; i < 3; ++i) {
    auto button = first->AddButton("B", 100);
    lefts.push_back(button->Left());
    EXPECT_EQ(284, button->Top());
    EXPECT_EQ(36, button->Height());
  }
  // The first button ends 20 from the right edge, 446-20-100 is 326. Each further one goes its own
  // width plus a gap of 6 to the left: 326-106 is 220 and 220-106 is 114.
  EXPECT_EQ((std::vector<int>{326, 220, 114}), lefts);

  auto single = second->AddButton("OK", 100);
  auto link = second->AddLinkText("Forgot your password?", 120);
  // The button starts at 326; the link's width of 120 and a gap of 10 put it at 196.
  EXPECT_EQ(196, link->Left());
  EXPECT_EQ(2, link->TextAlign);
  // The link is centred on the button's height of 36, with the half pixel cut off.
  EXPECT_EQ(single->Top() + int((36 - link->Height()) / 2.0), link->Top());
}

TEST_F(PopupLayerTest, FieldsTakeTabStopsInTheOrderMade) {
  auto email = first->AddField("E-mail", 150);
  auto password = first->AddField("Password", 190);
  // Stops are numbered from 1 in the order of the calls, not by position, so fields have to be
  // added in the order the user should tab through them.
  EXPECT_EQ(1, email->TabStop);
  EXPECT_EQ(2, password->TabStop);
  EXPECT_EQ((plat::Rect{20, 190, 406, 30}),
            (plat::Rect{password->Left(), password->Top(), password->Width(), password->Height()}));
  EXPECT_TRUE(password->CueTextRight);
  EXPECT_EQ("Password", password->CueText);
  EXPECT_EQ(plat::Color(0x808080u), password->CueColor);
}

TEST_F(PopupLayerTest, ALabelIsAsHighAsThePanelBelowTheBodysTop) {
  auto label = first->AddLabel("Note", 20, 300);
  // The height is taken from the top of the body, not from the label's own top: a label placed at
  // 300 still gets 205.
  EXPECT_EQ(340 - 135, label->Height());
  EXPECT_EQ(1u, first->Labels.size());
}

TEST_F(PopupLayerTest, APanelResizedBeforeItBuildsPlacesButtonsFromTheNewEdges) {
  auto large = KorvoPopup::Create<LargePopup>();
  // 820-20-100 is 700 and 680-20-36 is 624, the same margins as in a panel of normal size.
  EXPECT_EQ(820 - 20 - 100, large->Ok->Left());
  EXPECT_EQ(680 - 20 - 36, large->Ok->Top());
  // The header was laid out by the base constructor before the panel grew, and it is not stretched
  // afterwards.
  EXPECT_EQ(406, large->Header->Width());
}

TEST_F(PopupLayerTest, ThePanelPaintsItsBandBodyAndOutline) {
  bool painted = false;
  bool noAreas = false;
  first->OnPaint.Bind([&](plat::Graphics&, const std::vector<plat::Rect>& areas) {
    painted = true;
    noAreas = areas.empty();
  });
  // Both texts are emptied so that no letter can cover a sampled pixel.
  first->Header->SetText("");
  first->Body->SetText("");
  host->AddChild(KorvoPopupLayer::Create(first));
  // The empty list asks for everything, and it reaches the panel's handler still empty.
  surface.PaintAreas({});
  EXPECT_TRUE(painted);
  EXPECT_TRUE(noAreas);
  EXPECT_EQ(GlobalDefs::Theme::NavMainBg, Pixel(277 + 5, 180 + 40));
  EXPECT_EQ(GlobalDefs::Theme::NavProjBg, Pixel(277 + 5, 180 + 200));
  const plat::Color outline = Pixel(277, 180 + 200);
  // The outline is compared with the body rather than with a fixed value: the leftmost column has
  // to be darker than the fill beside it.
  EXPECT_LT(outline.Red(), GlobalDefs::Theme::NavProjBg.Red());
}

TEST_F(PopupLayerTest, TheOwnerTakesASecretOutOfTheResult) {
  first->ValueDictionary["action"] = "login";
  first->ValueDictionary["Password"] = "s3cret";
  // Keys ignore case, so a value stored as action is found as ACTION, and TakeValue below finds
  // Password by its small letters.
  EXPECT_EQ("login", first->ValueDictionary["ACTION"]);
  EXPECT_EQ("s3cret", first->TakeValue("password").value_or(""));
  // Taking a value also removes it, so a password does not stay behind in the dictionary; a second
  // take reports that there is none.
  EXPECT_EQ(0u, first->ValueDictionary.count("Password"));
  EXPECT_FALSE(first->TakeValue("password").has_value());
}

TEST_F(PopupLayerTest, SwitchingPanelsNeedsALayer) {
  // The panel has no parent at all here, so there is no layer to ask.
  EXPECT_THROW(first->ChangeState(second), std::exception);
  auto plain = std::make_shared<FlatUIObject>();
  root->AddChild(plain);
  plain->AddChild(first);
  // Having a parent is not enough: one that cannot switch panels is refused in the same way.
  EXPECT_THROW(first->Reset(), std::exception);
}

}  // namespace
