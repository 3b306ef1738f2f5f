// The share button seam: the stand-in's button is the square in the view's top-left corner
// and a press only asks the delegate for its picture; an installed flow replaces it.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Desktop.h"
#include "shell/IShareIntegration.h"
#include "toolkit/FlatUIImageButton.h"

namespace {

// Stands on the plain gtest fixture, not on ShellTest, so it must itself set and clear the
// process-wide values it uses: the resources folder, and the factory, which would otherwise stay
// in place for later tests in the same process.
class ShareIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Desktop::SetResourcesFolder(std::filesystem::path(KORVO_SOURCE_DIR) / "resources");
  }
  void TearDown() override {
    IShareIntegration::SetFactory({});
    plat::Desktop::SetResourcesFolder({});
  }
};

TEST_F(ShareIntegrationTest, TheStandInsPressAsksTheDelegateOnce) {
  int asked = 0;
  auto share = IShareIntegration::Create([&asked] {
    ++asked;
    return plat::Picture::Create(4, 2);
  });
  // ShareButton() returns a base FlatUIObject pointer. The cast gives null for another kind of
  // button, so the assertion has to come before any member is read.
  auto button = std::dynamic_pointer_cast<FlatUIImageButton>(share->ShareButton());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(share->ShareButton(), button) << "the same button on every call";
  EXPECT_EQ(button->Left(), 10);
  EXPECT_EQ(button->Top(), 10);
  EXPECT_EQ(button->Width(), 32);
  EXPECT_EQ(button->Height(), 32);
  EXPECT_NE(button->Original(), nullptr) << "it shows the share picture";
  EXPECT_EQ(asked, 0) << "nothing is rendered before a press";
  // Raising the event takes the place of a mouse press. The count is read right after it, so the
  // delegate has to run inside Raise(), not later from an event loop.
  button->OnClicked.Raise();
  EXPECT_EQ(asked, 1);
}

TEST_F(ShareIntegrationTest, AnInstalledFlowIsMadeWithTheDelegate) {
  class Flow final : public IShareIntegration {
   public:
    explicit Flow(PictureDelegate delegate) : Delegate(std::move(delegate)) {}
    FlatUIObjectPtr ShareButton() const override { return Button; }
    PictureDelegate Delegate;
    FlatUIObjectPtr Button = std::make_shared<FlatUIObject>();
  };
  IShareIntegration::SetFactory([](IShareIntegration::PictureDelegate delegate) {
    return std::make_shared<Flow>(std::move(delegate));
  });
  auto picture = plat::Picture::Create(4, 2);
  auto share = IShareIntegration::Create([picture] { return picture; });
  auto flow = std::dynamic_pointer_cast<Flow>(share);
  ASSERT_NE(flow, nullptr);
  // Compares pointers: the flow's delegate must hand back the very picture the lambda captured,
  // not another one of 4 x 2.
  EXPECT_EQ(flow->Delegate(), picture);
  IShareIntegration::SetFactory({});
  EXPECT_EQ(std::dynamic_pointer_cast<Flow>(IShareIntegration::Create({})), nullptr);
}

}  // namespace
