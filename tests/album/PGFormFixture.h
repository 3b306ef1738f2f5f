#pragma once
// The album size and settings panels on a real project store: a project with one album
// as the current album, the album's set-up panel open on a fake window, scripted message
// boxes and file dialogs, and input by mouse and keys as a user gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "album/Album.h"
#include "album/PGPanel.h"
#include "database/PrintSize.h"
#include "platform/DialogsFake.h"
#include "platform/FakeHostSurface.h"
#include "platform/MessageBoxFake.h"
#include "platform/Timer.h"
#include "toolkit/FlatUIRoot.h"
#include "toolkit/FlatUITextField.h"

class PGFormFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A size in the unit, at the DPI, with single pages when a single side is given.
  static PrintSizePtr Size(double width, double height, std::int32_t dpi = 300,
                           const std::string& units = "Inches", double singleWidth = 0,
                           double singleHeight = 0);
  // The set-up panel of the album, opened on the window.
  std::shared_ptr<PGPanel> OpenSetupPanel();
  // Shows the panel as the set-up panel's second panel, as the set-up panel places it.
  template <class Panel>
  std::shared_ptr<Panel> Show(std::shared_ptr<Panel> panel) {
    panel->Reposition(mSetup->Width(), 0, -1, mSetup->Height());
    mSetup->AddChild(panel);
    return panel;
  }
  // Shows the panel at the window's left edge, as the navigation bar would beside it.
  template <class Panel>
  std::shared_ptr<Panel> ShowAlone(std::shared_ptr<Panel> panel) {
    mHost->FlatUI->AddChild(panel);
    return panel;
  }

  void Click(const FlatUIObjectPtr& widget, int x = 5, int y = 5);
  void Type(const std::string& keys);
  // Replaces the field's text key by key, the way a user retypes it.
  void Enter(const std::shared_ptr<FlatUITextField>& field, const std::string& text);
  // The segment of a Yes/No choice with the caption is clicked.
  void Choose(const std::shared_ptr<class FlatUISegmentedControl>& choice,
              const std::string& caption);
  // The caption of the pressed segment, or empty.
  static std::string Pressed(const class FlatUISegmentedControl& choice);
  // Whether the panel is still shown.
  static bool IsOpen(const FlatUIObject& panel) { return panel.Parent() != nullptr; }

  AlbumPtr mAlbum;
  std::shared_ptr<PGPanel> mSetup;
  std::shared_ptr<plat::MessageBoxFake> mBoxes;
  std::shared_ptr<plat::DialogsFake> mDialogs;
  std::filesystem::path mProjects;

 private:
  plat::FakeHostSurface mSurface{1200, 800};
  std::shared_ptr<FlatUIRoot> mHost;
  std::shared_ptr<plat::ManualTimerService> mClock;
};
