// End to end through the Qt host widget on the offscreen platform: clicks, double clicks,
// keys, the wheel, painting to the screen and a synthetic drag and drop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include "ProbeWidget.h"
#include "platform/qt/QtHostWidget.h"
#include "toolkit/FlatUIRoot.h"

namespace {

struct QtHost : ::testing::Test {
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  std::unique_ptr<plat::QtHostWidget> widget;
  std::shared_ptr<FlatUIRoot> host;
  std::shared_ptr<ProbeWidget> target;

  void SetUp() override {
    widget = std::make_unique<plat::QtHostWidget>();
    widget->resize(200, 100);
    host = FlatUIRoot::Create(*widget);
    widget->show();
    QCoreApplication::processEvents();
    target = ProbeWidget::Make("T", log, 20, 10, 50, 30);
    target->Answers["MouseDown"] = true;
    host->AddChild(target);
    log->clear();
  }
  void TearDown() override {
    widget.reset();  // closes the host's tree first
    host.reset();
  }
};

TEST_F(QtHost, TheSizeAndOpeningReachTheHost) {
  EXPECT_EQ(200, host->FlatUI->Width());
  EXPECT_EQ(100, host->FlatUI->Height());
  EXPECT_TRUE(widget->IsInWindow());
  widget->resize(300, 120);
  EXPECT_EQ(300, host->FlatUI->Width());
}

TEST_F(QtHost, AClickIsAPressAndAReleaseInHostCoordinates) {
  QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ((EventLog{"T.MouseDown 5,5", "T.MouseUp 5,5"}), *log);
}

TEST_F(QtHost, APressWhoseReleaseWentToADialogDoesNotSwallowTheNextPress) {
  // A handler that runs a modal dialog never sees its release: the next press, made with
  // no other button held, must reach the tree all the same.
  QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ((EventLog{"T.MouseDown 5,5", "T.MouseDown 5,5", "T.MouseUp 5,5"}), *log);
}

TEST_F(QtHost, ASecondButtonPressedWhileOneIsHeldIsAChord) {
  QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  QTest::mousePress(widget.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(25, 15));
  QTest::mouseRelease(widget.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(25, 15));
  QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ((EventLog{"T.MouseDown 5,5", "T.MouseUp 5,5"}), *log);
}

TEST_F(QtHost, ARightPressOrAMetaClickIsContextual) {
  // No widget builds a menu here, so a contextual press shows none and routes nothing more.
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    EventLog expected;
  } cases[] = {
      {Qt::LeftButton, Qt::NoModifier, {"T.MouseDown 5,5", "T.MouseUp 5,5"}},
      {Qt::LeftButton, Qt::ControlModifier, {"T.MouseDown 5,5", "T.MouseUp 5,5"}},
      {Qt::RightButton, Qt::NoModifier, {"T.ConstructContextualMenu 5,5"}},
      {Qt::LeftButton, Qt::MetaModifier, {"T.ConstructContextualMenu 5,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " " << c.modifiers);
    log->clear();
    QTest::mouseClick(widget.get(), c.button, c.modifiers, QPoint(25, 15));
    EXPECT_EQ(c.expected, *log);
  }
}

TEST_F(QtHost, TheCursorFollowsTheWidgetUnderThePointer) {
  target->MouseCursor = plat::Cursor::PointingHand();
  struct Case {
    QPointF at;
    Qt::CursorShape shape;
  } cases[] = {{{25, 15}, Qt::PointingHandCursor}, {{150, 80}, Qt::ArrowCursor}};
  for (const Case& c : cases) {
    QMouseEvent move(QEvent::MouseMove, c.at, widget->mapToGlobal(c.at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &move);
    EXPECT_EQ(c.shape, widget->cursor().shape()) << c.at.x();
  }
}

TEST_F(QtHost, ADoubleClickSendsTheSecondPressAndThenTheDoubleClick) {
  // What the desktop delivers: press, release, a double-click in place of the second
  // press, release.
  const QPointF at(25, 15);
  QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.get(), &dbl);
  QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
  EXPECT_EQ((EventLog{"T.MouseDown 5,5", "T.MouseUp 5,5", "T.MouseDown 5,5", "T.MouseUp 5,5",
                      "T.DoubleClick 5,5"}),
            *log);
}

TEST_F(QtHost, KeysArriveAsKeyTextsAndTabReachesTheTree) {
  QTest::keyClick(widget.get(), Qt::Key_Left);
  QTest::keyClick(widget.get(), Qt::Key_A);
  EXPECT_EQ((EventLog{"T.KeyDown #28", "T.KeyUp #28", "T.KeyDown a", "T.KeyUp a"}), *log);
  target->TabStop = 1;
  QTest::keyClick(widget.get(), Qt::Key_Tab);
  EXPECT_TRUE(target->HasFocus());
}

TEST_F(QtHost, TheWheelTurnsIntoWholeLinesTowardTheContentsEnd) {
  // A notch is the desktop's lines per notch (3 unless set); a touchpad's pixels count as
  // lines of 20 pixels and win over the angle Qt derives from them; parts of a line wait.
  target->Answers["MouseWheel"] = true;
  struct Turn {
    int linesPerNotch;
    QPoint pixels, angle;
    const char* expected;  // nothing when no whole line was reached
  };
  const Turn turns[] = {
      {3, {}, {0, -120}, "T.MouseWheel 5,5 0,3"},  {3, {}, {0, 120}, "T.MouseWheel 5,5 0,-3"},
      {3, {}, {-120, 0}, "T.MouseWheel 5,5 3,0"},  {3, {}, {0, -20}, nullptr},
      {3, {}, {0, -20}, "T.MouseWheel 5,5 0,1"},   {5, {}, {0, -120}, "T.MouseWheel 5,5 0,5"},
      {3, {0, -50}, {0, -120}, "T.MouseWheel 5,5 0,2"}, {3, {0, -30}, {0, -60}, "T.MouseWheel 5,5 0,2"},
      {3, {0, 15}, {0, 30}, nullptr},
  };
  for (const Turn& t : turns) {
    log->clear();
    QGuiApplication::styleHints()->setWheelScrollLines(t.linesPerNotch);
    QWheelEvent wheel(QPointF(25, 15), widget->mapToGlobal(QPointF(25, 15)), t.pixels, t.angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.get(), &wheel);
    EXPECT_EQ(t.expected ? EventLog{t.expected} : EventLog{}, *log)
        << t.pixels.y() << " " << t.angle.x() << "," << t.angle.y();
  }
  QGuiApplication::styleHints()->setWheelScrollLines(3);
}

TEST_F(QtHost, PaintingShowsTheBackBufferOnTheScreen) {
  target->BackColor = plat::Color(0x0000C000);
  const QImage shot = widget->grab().toImage();
  EXPECT_EQ(QColor(0, 0xC0, 0), shot.pixelColor(30, 20));
}

TEST_F(QtHost, ASyntheticDropReachesTheWidgetUnderThePointer) {
  target->AcceptTextDrop();
  target->Answers["DragEnter"] = true;
  target->Answers["DropObject"] = true;
  QMimeData mime;
  mime.setText("DraggedImages");
  const QPoint at(30, 20);
  QCursor::setPos(widget->mapToGlobal(at));
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.get(), &drop);
  EXPECT_EQ((EventLog{"T.DragEnter 10,10", "T.DropObject"}), *log);
}

TEST_F(QtHost, DragsOfUnregisteredKindsAreRefused) {
  QMimeData mime;
  mime.setText("text");
  QDragEnterEvent enter(QPoint(30, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_TRUE(log->empty());
}

TEST_F(QtHost, DragItemsAndQtDataConvertBothWays) {
  plat::DragItem item;
  item.SetText("DraggedImages");
  item.AddFile("/tmp/a.jpg");
  item.SetRawData("application/x-korvo", QByteArray("raw"));
  std::unique_ptr<QMimeData> mime(plat::QtHostWidget::MimeFromItem(item));
  const plat::DragItem back = plat::QtHostWidget::ItemFromMime(*mime);
  EXPECT_EQ("DraggedImages", back.Text());
  EXPECT_EQ((std::vector<std::string>{"/tmp/a.jpg"}), back.Files());
  EXPECT_EQ(QByteArray("raw"), back.RawData("application/x-korvo"));
}

}  // namespace
