// The preview window: its size and place beside the main window, its drawing, and closing
// on a press or a key, on a scripted window and on the real one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "library/ImagePreviewWindow.h"
#include "platform/DesktopWindow.h"
#include "platform/MenuItemBar.h"
#include "platform/PictureWindowFake.h"

namespace {

// A main window that only reports where it stands.
class PlacedWindow final : public plat::DesktopWindow {
 public:
  explicit PlacedWindow(plat::Rect frame) : mFrame(frame) {}
  void SetTitle(const std::string&) override {}
  void SetMinimumSize(int, int) override {}
  void SetMaximumSize(int, int) override {}
  void Resize(int, int) override {}
  void SetBackColor(plat::Color) override {}
  void InstallMenuBar(plat::MenuItemBar&) override {}
  plat::HostSurface& Surface() override { std::abort(); }
  void EmbedSurface() override {}
  void Maximize() override {}
  void Show() override {}
  void Hide() override {}
  bool IsVisible() const override { return true; }
  int ContentWidth() const override { return mFrame.Width; }
  int ContentHeight() const override { return mFrame.Height; }
  plat::Rect ScreenFrame() const override { return mFrame; }

 private:
  plat::Rect mFrame;
};

class ImagePreviewWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    plat::PictureWindowFake::Uninstall();
    plat::PictureWindowFake::ClearShown();
  }
};

}  // namespace

TEST_F(ImagePreviewWindowTest, ThePictureShrinksToTheMainWindowAndIsCentredOnIt) {
  struct Case {
    const char* name;
    int pictureWidth, pictureHeight;
    plat::Rect main, expected;
  };
  const Case cases[] = {
      {"too wide, then too tall", 1500, 1000, {0, 0, 1280, 800}, {70, 60, 1140, 760}},
      {"too tall", 1000, 1500, {0, 0, 1280, 800}, {387, 60, 506, 760}},
      {"fits: never enlarged", 300, 200, {0, 0, 1280, 800}, {490, 340, 300, 200}},
      {"odd leftovers are truncated", 301, 201, {0, 0, 1280, 800}, {489, 339, 301, 201}},
      // The main window's own place on the screen moves the preview with it.
      {"main window moved", 300, 200, {1920, 100, 1280, 800}, {2410, 440, 300, 200}},
      {"main window on the left of the primary screen",
       1500,
       1000,
       {-1280, 0, 1280, 800},
       {-1210, 60, 1140, 760}},
      // Degenerate sizes still give a window of at least one pixel each way.
      {"a hair-thin picture", 20000, 2, {0, 0, 1000, 800}, {0, 439, 1000, 1}},
      {"main window lower than the band", 300, 200, {0, 0, 1280, 30}, {639, 54, 1, 1}},
  };
  for (const Case& c : cases) {
    const plat::Rect got = ImagePreviewWindow::Placement(c.pictureWidth, c.pictureHeight, c.main);
    EXPECT_EQ(got.Left, c.expected.Left) << c.name;
    EXPECT_EQ(got.Top, c.expected.Top) << c.name;
    EXPECT_EQ(got.Width, c.expected.Width) << c.name;
    EXPECT_EQ(got.Height, c.expected.Height) << c.name;
  }
}

TEST_F(ImagePreviewWindowTest, APressOrAnyKeyClosesTheWindowThatShowsThePictureStretched) {
  enum class Close { Press, Key };
  for (Close how : {Close::Press, Close::Key}) {
    plat::PicturePtr seen;
    plat::PictureWindowFake::Install([&](plat::PictureWindowFake& window) {
      window.Fake().PaintPending();
      seen = window.Fake().Screen();
      if (how == Close::Press)
        window.Fake().MouseDown(3, 3);
      else
        window.Fake().KeyDown("x");
    });
    auto picture = plat::Picture::Create(600, 400);
    picture->Fill(plat::Color(0x336699u));
    PlacedWindow main({100, 50, 1280, 800});
    ImagePreviewWindow preview(picture, &main, "DSC_0412.jpg");
    preview.ShowModalWithin(&main);

    const auto& shown = plat::PictureWindowFake::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].returnedHidden);
    EXPECT_EQ(shown[0].title, "DSC_0412.jpg");
    EXPECT_EQ(shown[0].frame.Left, 100 + 340);
    EXPECT_EQ(shown[0].frame.Top, 50 + 240);
    auto* window = plat::PictureWindowFake::Last();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->MinWidth, 64);
    EXPECT_EQ(window->MaxHeight, 32000);
    EXPECT_TRUE(window->Fake().AcceptsFocus());
    EXPECT_GE(window->Fake().FocusRequests(), 1);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Pixel(0, 0), plat::Color(0x336699u));
    EXPECT_EQ(seen->Pixel(599, 399), plat::Color(0x336699u));
    plat::PictureWindowFake::ClearShown();
  }
}

TEST_F(ImagePreviewWindowTest, TheRealWindowReturnsWhenAKeyReachesIt) {
  auto picture = plat::Picture::Create(200, 100);
  picture->Fill(plat::Color(0x00FF00u));
  PlacedWindow main({0, 0, 1280, 800});
  ImagePreviewWindow preview(picture, &main, "DSC_0412.jpg");
  bool sent = false, forced = false;
  QTimer::singleShot(50, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      sent = true;
      EXPECT_EQ(modal->width(), 200);
      // The key goes where the keyboard is, as a typed key would.
      QWidget* focused = QApplication::focusWidget();
      EXPECT_NE(focused, nullptr);
      EXPECT_NE(focused, modal);  // the picture's surface, not the bare window
      QTest::keyClick(focused ? focused : modal, Qt::Key_A);
    }
  });
  // Closes the window if the key did not, so a broken key path fails instead of hanging.
  QTimer::singleShot(3000, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      forced = true;
      modal->close();
    }
  });
  preview.ShowModalWithin(&main);
  EXPECT_TRUE(sent);
  EXPECT_FALSE(forced);
}
