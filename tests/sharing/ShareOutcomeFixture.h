#pragma once
// A case that sees the outcome of a post as the user would: the status window through the
// platform's scripted results window, the message boxes through their fake, the pictures
// from the resources folder. A window still shown at the end is closed and let go.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxFake.h"
#include "platform/ResultsWindowFake.h"

class ShareOutcomeFixture : public testing::Test {
 protected:
  void SetUp() override {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
    plat::ResultsWindowFake::Install();
    plat::MessageBox::SetInstance(mBoxes);
  }
  void TearDown() override {
    if (plat::ResultsWindowFake* shown = plat::ResultsWindowFake::Last()) shown->Close();
    QCoreApplication::processEvents();  // the closed windows let go of themselves
    plat::MessageBox::SetInstance(nullptr);
    plat::ResultsWindowFake::Uninstall();
    plat::Desktop::SetResourcesFolder({});
  }

  std::shared_ptr<plat::MessageBoxFake> mBoxes = std::make_shared<plat::MessageBoxFake>();
};
