// The branded image's control in the designer: it covers the whole canvas with its bar of
// four buttons just above it, takes no press, and its drop-downs edit the look and the zone
// together: stroke and shadow from the look's values, background with border and
// extension (each an undo step, the canvas told once), the colour filter, and editing the
// image externally without a shell.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LookCanvasTestSupport.h"
#include "branding/StampraDZControl.h"
#include "branding/StampraLogoControl.h"
#include "canvas/MiniMenu.h"
#include "canvas/MiniMenuButton.h"
#include "canvas/ShadowMenuItem.h"
#include "canvas/StampraBGMenuItem.h"
#include "canvas/StampraExtensionMenuItem.h"
#include "canvas/StrokeMenuItem.h"
#include "canvas/SubMenuButton.h"
#include "canvas/SubMenuPanel.h"
#include "database/Preferences.h"
#include "platform/Desktop.h"
#include "platform/DesktopFake.h"
#include "platform/DialogsFake.h"
#include "platform/MessageBoxFake.h"
#include "shell/App.h"
#include "toolkit/FlatUITextField.h"

namespace {

namespace fs = std::filesystem;
using Filter = GlobalDefs::EnumRecolorType;

constexpr int kExternal = 0, kBackground = 1, kFilter = 2, kEdit = 3;

// A 600 x 400 branding canvas at (50, 60) of a host, showing a branded page with a look;
// the zone control of the designer is added to it as a plain child, and the history
// records the look on a manual clock.
struct ZoneControlTest : LookCanvasFixture {
  ZoneControlTest() {
    StampraLogoControl::Install();
    Paint();  // the zone is on the canvas from its first paint
    mControl = std::make_shared<StampraDZControl>(mPage->DZ(), mLook);
    mControl->OnCanvasSizeChanged.Bind([this] { ++mSizeChanges; });
    mCanvas->AddChild(mControl);
    RecordLook();
  }

  DropZonePtr Zone() const { return mPage->DZ(); }
  MiniMenuButton& Button(int index) const {
    return *std::dynamic_pointer_cast<MiniMenuButton>(mControl->Menu->Children.at(index));
  }
  SubMenuPanelPtr DropDown() const { return mControl->DropDown(); }
  // A press and release at the widget's centre, as the window delivers them.
  void Click(const FlatUIObject& w) {
    const int x = w.AbsoluteLeft() + w.Width() / 2, y = w.AbsoluteTop() + w.Height() / 2;
    mSurface.MouseDown(x, y);
    mSurface.MouseUp(x, y);
  }
  void ClickRow(const std::string& caption) {
    auto list = DropDown();
    ASSERT_TRUE(list);
    for (const auto& row : list->Buttons)
      if (row->Text == caption) return Click(*row);
    FAIL() << "no row " << caption;
  }
  template <typename Row>
  std::shared_ptr<Row> RowOf() const {
    if (auto panel = DropDown())
      for (const auto& child : panel->Children)
        if (auto row = std::dynamic_pointer_cast<Row>(child)) return row;
    ADD_FAILURE() << "no such row";
    return nullptr;
  }
  // The texts of a row's fields, in the order the row made them.
  static std::vector<std::string> Fields(const FlatUIObject& row) {
    std::vector<std::string> texts;
    for (const auto& child : row.Children)
      if (auto field = std::dynamic_pointer_cast<FlatUITextField>(child))
        texts.push_back(field->Text);
    return texts;
  }
  // The key of the last undo point taken, after the zone's id.
  std::string LastKey() const { return LastKeyAfter(*Zone()->Id); }

  StampraDZControlPtr mControl;
  int mSizeChanges = 0;
};

TEST_F(ZoneControlTest, CoversTheWholeCanvasWithItsBarJustAboveIt) {
  EXPECT_EQ(mLook, mControl->HandledLook());
  EXPECT_TRUE(mControl->DisableBorder);
  EXPECT_FALSE(mControl->MenuOnTop);
  EXPECT_EQ(7, mControl->TopOffset);
  // the canvas grown by 6 + 4 on every side, whatever the zone's own rectangle
  EXPECT_EQ(-10, mControl->Left());
  EXPECT_EQ(-10, mControl->Top());
  EXPECT_EQ(620, mControl->Width());
  EXPECT_EQ(420, mControl->Height());
  EXPECT_EQ(mControl, mControl->Menu->Parent());
  EXPECT_EQ(mCanvas->AbsoluteTop() - 3, mControl->Menu->AbsoluteTop() + mControl->Menu->Height());
  const std::vector<std::string> tips = {
      DropZoneControl::kEditExternalToolTip(), DropZoneControl::kBackColorToolTip(),
      DropZoneControl::kColorFilterToolTip(), DropZoneControl::kEditToolTip()};
  std::vector<std::string> shown;
  for (const auto& child : mControl->Menu->Children) shown.push_back(child->ToolTip);
  EXPECT_EQ(tips, shown);
}

TEST_F(ZoneControlTest, APressOnTheCanvasReachesTheLooksLogo) {
  mLook->ShowLogo = true;
  mSurface.PaintAreas({});
  ASSERT_TRUE(mLook->LogoArea);
  const int x = mCanvas->AbsoluteLeft() + mLook->LogoArea->Left + 2;
  const int y = mCanvas->AbsoluteTop() + mLook->LogoArea->Top + 2;
  mSurface.MouseDown(x, y);
  mSurface.MouseUp(x, y);
  EXPECT_TRUE(std::dynamic_pointer_cast<StampraLogoControl>(mCanvas->ChildControls()));
  EXPECT_EQ(mCanvas, mControl->Parent());
}

TEST_F(ZoneControlTest, TheEditButtonTogglesTheStyleDropDownAndReplacesAnyOther) {
  Click(Button(kBackground));
  ASSERT_TRUE(DropDown());
  EXPECT_EQ("BackgroundColor", DropDown()->IdString);
  Click(Button(kEdit));
  auto style = DropDown();
  ASSERT_TRUE(style);
  EXPECT_EQ("Style", style->IdString);
  EXPECT_EQ(220, style->Width());
  EXPECT_EQ(mControl->Menu->Height() + 3, style->Top());
  Click(Button(kEdit));
  EXPECT_EQ(nullptr, DropDown());
  EXPECT_EQ(nullptr, style->Parent());
  Click(Button(kFilter));
  Click(Button(kEdit));
  EXPECT_EQ("Style", DropDown()->IdString);
}

TEST_F(ZoneControlTest, TheStyleDropDownKeepsWithinTheBarAndClosesTheLogoControl) {
  mLook->ShowLogo = true;
  mSurface.PaintAreas({});
  mCanvas->SetChildControls(std::make_shared<StampraLogoControl>(mLook));
  ASSERT_TRUE(mCanvas->ChildControls());
  MiniMenuButton nearLeftEnd{28, 28};
  mControl->Edit(nearLeftEnd);
  ASSERT_TRUE(DropDown());
  EXPECT_EQ(0, DropDown()->Left());
  EXPECT_EQ(nullptr, mCanvas->ChildControls());
}

TEST_F(ZoneControlTest, StrokeAndShadowRowsStartFromTheLookAndWriteBoth) {
  mLook->KeylineThickness = 0.004;
  mLook->KeylineColor = plat::Color(0x00FF0000u);
  mLook->DropShadowAmount = 0.6;
  Zone()->SetKeylineThickness(0.001);
  Zone()->SetDropShadowAmount(0.1);
  Click(Button(kEdit));
  auto stroke = RowOf<StrokeMenuItem>();
  auto shadow = RowOf<ShadowMenuItem>();
  ASSERT_TRUE(stroke && shadow);
  EXPECT_EQ(stroke->Width(), DropDown()->Width());
  // the weight x 1000 and the opacity on the row's hundred scale
  EXPECT_EQ("4", Fields(*stroke).at(0));
  EXPECT_EQ("60", Fields(*shadow).at(0));

  // a series of weight changes is one undo step; a colour change is a step of its own
  stroke->OnWeightChanged.Raise(0.006);
  stroke->OnWeightChanged.Raise(0.007);
  EXPECT_EQ(" StrokeWeight", LastKey());
  EXPECT_DOUBLE_EQ(0.007, mLook->KeylineThickness);
  EXPECT_DOUBLE_EQ(0.007, Zone()->KeylineThickness);
  mHistory.Advance(500);
  stroke->OnColorChanged.Raise(plat::Color(0x000000FFu));
  EXPECT_EQ("()", LastKey());
  EXPECT_EQ(plat::Color(0x000000FFu), mLook->KeylineColor);
  mHistory.Advance(500);
  shadow->OnBlurChanged.Raise(0.01);
  EXPECT_EQ(" ShadowBlur", LastKey());
  EXPECT_DOUBLE_EQ(0.01, mLook->DropShadowBlur);
  EXPECT_DOUBLE_EQ(0.01, Zone()->DropShadowBlur);
  EXPECT_EQ(3u, mHistory.Points());
}

TEST_F(ZoneControlTest, BackgroundColourGoesToTheLookAndLeavesTheZoneUnpainted) {
  Click(Button(kBackground));
  auto background = RowOf<StampraBGMenuItem>();
  ASSERT_TRUE(background);
  background->OnColorChanged.Raise(plat::Color(0x00336699u));
  EXPECT_EQ(plat::Color(0x00336699u), mLook->BackgroundColor);
  EXPECT_EQ(plat::Color(0xFF000000u), Zone()->BackgroundColor);
  EXPECT_EQ(" BackColor", LastKey());
}

TEST_F(ZoneControlTest, BorderAndExtensionEditsAreUndoStepsAndTellTheCanvasOnce) {
  Click(Button(kBackground));
  auto background = RowOf<StampraBGMenuItem>();
  auto extension = RowOf<StampraExtensionMenuItem>();
  ASSERT_TRUE(background && extension);
  const struct {
    const char* key;
    std::function<void()> edit;
    std::function<bool()> changed;
  } cases[] = {
      {" BackSpacing", [&] { background->OnSpacingChanged.Raise(0.05); },
       [&] { return mLook->Spacing == 0.05; }},
      {" Extension", [&] { extension->OnSizeChanged.Raise(0.2); },
       [&] { return mLook->ExtensionAmount == 0.2; }},
      {" Extension", [&] { extension->OnDirectionChanged.Raise(StampraLook::Extension::Left); },
       [&] { return mLook->ExtensionSide == StampraLook::Extension::Left; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    History::Instance().EndChangeGroup();
    mHistory.Advance(500);
    const std::size_t before = mHistory.Points();
    mSizeChanges = 0;
    c.edit();
    EXPECT_TRUE(c.changed());
    EXPECT_EQ(c.key, LastKey());
    EXPECT_EQ(before + 1, mHistory.Points());
    EXPECT_EQ(1, mSizeChanges);
    // undo brings the look back rather than silently dropping the edit
    History::Instance().Undo();
    EXPECT_FALSE(c.changed());
    History::Instance().Redo();
    EXPECT_TRUE(c.changed());
  }
}

TEST_F(ZoneControlTest, FilterRowsWriteTheLookAndTheZone) {
  const struct {
    const char* caption;
    Filter filter;
  } cases[] = {
      {"Sepia 1", Filter(6)},         {"Sepia 2", Filter(5)},        {"Sepia 3", Filter(7)},
      {"Black & White 1", Filter(1)}, {"Original Color", Filter(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    mHistory.Advance(500);
    Click(Button(kFilter));
    ASSERT_TRUE(DropDown());
    EXPECT_EQ(160, DropDown()->Width());
    ClickRow(c.caption);
    EXPECT_EQ(c.filter, mLook->RecolorType);
    EXPECT_EQ(static_cast<std::int32_t>(c.filter), Zone()->RecolorType);
    EXPECT_EQ(nullptr, DropDown());
    EXPECT_EQ(" ColorFilter", LastKey());
  }
}

// Editing externally with a desktop that records launches and dialogs that answer by script.
struct ZoneEditExternally : ZoneControlTest {
  fs::path mFolder = fs::temp_directory_path() / ("look-edit-" + std::to_string(::getpid()));
  std::shared_ptr<plat::DesktopFake> mDesktop = std::make_shared<plat::DesktopFake>();
  std::shared_ptr<plat::DialogsFake> mDialogs = std::make_shared<plat::DialogsFake>();
  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
  std::unique_ptr<App> mApp;
  fs::path mEditor = mFolder / "editor";

  ZoneEditExternally() {
    fs::create_directories(mFolder);
    std::ofstream(mEditor) << "#!/bin/sh\n";
    fs::permissions(mEditor, fs::perms::owner_all);
    mPage->Img()->SetFolderPath((mFolder / "a.jpg").string());
    std::ofstream(mFolder / "a.jpg") << "jpeg";
    plat::Desktop::SetInstance(mDesktop);
    plat::Dialogs::SetInstance(mDialogs);
    plat::MessageBox::SetInstance(mBoxes);
    mApp = std::make_unique<App>();
    mApp->Register();
    mApp->UserPrefs->EditAppPath = mEditor.string();
  }
  ~ZoneEditExternally() override {
    mApp.reset();
    plat::MessageBox::SetInstance(nullptr);
    plat::Dialogs::SetInstance(nullptr);
    plat::Desktop::SetInstance(nullptr);
    fs::remove_all(mFolder);
  }
};

TEST_F(ZoneEditExternally, TheImageOpensInTheChosenEditorAsOneArgument) {
  Click(Button(kExternal));
  ASSERT_EQ(1u, mDesktop->LaunchedPrograms().size());
  const auto& launched = mDesktop->LaunchedPrograms().front();
  EXPECT_EQ(mEditor, fs::path(launched.program));
  EXPECT_EQ(std::vector<std::string>{(mFolder / "a.jpg").string()}, launched.arguments);
  EXPECT_EQ(0u, mHistory.Points());
}

}  // namespace
