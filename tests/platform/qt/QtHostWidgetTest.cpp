// End to end through the Qt host widget on the offscreen platform: clicks, double clicks,
// keys, the wheel, painting to the screen and a synthetic drag and drop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <string>
#include <utility>

#include "ProbeWidget.h"
#include "platform/Keys.h"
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

// The modifiers the tree reads while it handles a key, in the desktop names.
std::string HeldNames() {
  const plat::Modifiers m = plat::Keys::EventModifiers();
  std::string names;
  for (const auto& [held, name] : {std::pair{m.Command, "Command"}, std::pair{m.Control, "Control"},
                                   std::pair{m.Option, "Option"}, std::pair{m.Shift, "Shift"}})
    if (held) names += names.empty() ? name : std::string("+") + name;
  return names;
}

TEST_F(QtHost, EveryShortcutArrivesAsItsKeyWithItsModifiers) {
  // Each shortcut of the album designer, the collage and the branding screen as the X11
  // desktop delivers it: with Ctrl held the text is the control character xkb makes of
  // the key (Ctrl+2 gives none, Ctrl+3 Escape, Ctrl+4 to Ctrl+7 the arrow codes, Ctrl+8
  // Delete), while Meta and Alt leave the text alone.
  const auto ctrl = Qt::ControlModifier;
  const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  const auto meta = Qt::MetaModifier;
  const auto shift = Qt::ShiftModifier;
  struct Case {
    int qtKey;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    const char* key;   // as the tree logs it
    const char* held;  // the modifiers the handler reads
  } cases[] = {
      // undo and redo
      {Qt::Key_Z, "\x1A", ctrl, "z", "Command"},
      {Qt::Key_Z, "\x1A", ctrlShift, "Z", "Command+Shift"},
      {Qt::Key_Z, "z", meta, "z", "Control"},
      {Qt::Key_Z, "Z", meta | shift, "Z", "Control+Shift"},
      {Qt::Key_Y, "\x19", ctrl, "y", "Command"},
      {Qt::Key_Y, "y", meta, "y", "Control"},
      // frame zoom with Command, zone or frame opacity with Control
      {Qt::Key_1, "1", ctrl, "1", "Command"},
      {Qt::Key_2, "", ctrl, "2", "Command"},
      {Qt::Key_3, "\x1B", ctrl, "3", "Command"},
      {Qt::Key_4, "\x1C", ctrl, "4", "Command"},
      {Qt::Key_5, "\x1D", ctrl, "5", "Command"},
      {Qt::Key_6, "\x1E", ctrl, "6", "Command"},
      {Qt::Key_7, "\x1F", ctrl, "7", "Command"},
      {Qt::Key_8, "\x7F", ctrl, "8", "Command"},
      {Qt::Key_9, "9", ctrl, "9", "Command"},
      {Qt::Key_0, "0", ctrl, "0", "Command"},
      {Qt::Key_5, "5", meta, "5", "Control"},
      {Qt::Key_8, "\x7F", ctrl | meta, "8", "Command+Control"},
      // layouts
      {Qt::Key_3, "3", Qt::NoModifier, "3", ""},
      {Qt::Key_Minus, "-", Qt::NoModifier, "-", ""},
      {Qt::Key_Underscore, "_", shift, "_", "Shift"},
      {Qt::Key_Equal, "=", Qt::NoModifier, "=", ""},
      {Qt::Key_Plus, "+", shift, "+", "Shift"},
      // letters, in both cases and with Ctrl as well
      {Qt::Key_E, "e", Qt::NoModifier, "e", ""},
      {Qt::Key_G, "\x07", ctrl, "g", "Command"},
      {Qt::Key_D, "D", shift, "D", "Shift"},
      {Qt::Key_V, "\x16", ctrl, "v", "Command"},
      {Qt::Key_S, "s", Qt::NoModifier, "s", ""},
      {Qt::Key_F, "F", shift, "F", "Shift"},
      {Qt::Key_Z, "z", Qt::NoModifier, "z", ""},
      {Qt::Key_X, "\x18", ctrl, "x", "Command"},
      {Qt::Key_C, "c", Qt::NoModifier, "c", ""},
      // flip, centre, align and tilt, stacking order
      {Qt::Key_Space, " ", Qt::NoModifier, " ", ""},
      {Qt::Key_Space, "", ctrl, " ", "Command"},
      {Qt::Key_Slash, "\x1F", ctrl, "/", "Command"},
      {Qt::Key_Question, "?", shift, "?", "Shift"},
      {Qt::Key_Comma, ",", Qt::NoModifier, ",", ""},
      {Qt::Key_Comma, ",", ctrl, ",", "Command"},
      {Qt::Key_Less, "<", shift, "<", "Shift"},
      {Qt::Key_Less, "<", ctrlShift, "<", "Command+Shift"},
      {Qt::Key_Period, ".", meta, ".", "Control"},
      {Qt::Key_Greater, ">", shift, ">", "Shift"},
      {Qt::Key_BracketLeft, "[", Qt::NoModifier, "[", ""},
      {Qt::Key_BracketLeft, "\x1B", ctrl, "[", "Command"},
      {Qt::Key_BraceLeft, "{", shift, "{", "Shift"},
      {Qt::Key_BracketRight, "\x1D", ctrl, "]", "Command"},
      {Qt::Key_BraceRight, "}", shift, "}", "Shift"},
      // deleting, crop nudges, item nudges, pages and spacing
      {Qt::Key_Backspace, "\x08", Qt::NoModifier, "#8", ""},
      {Qt::Key_Delete, "\x7F", Qt::NoModifier, "\x7F", ""},
      {Qt::Key_Left, "", Qt::AltModifier, "#28", "Option"},
      {Qt::Key_Right, "", ctrl, "#29", "Command"},
      {Qt::Key_Up, "", meta, "#30", "Control"},
      {Qt::Key_Down, "", Qt::NoModifier, "#31", ""},
  };
  std::string held;
  target->Then["KeyDown"] = [&held] { held = HeldNames(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.qtKey << " " << c.modifiers);
    log->clear();
    held = "none";
    QKeyEvent press(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromLatin1(c.text));
    QApplication::sendEvent(widget.get(), &press);
    EXPECT_EQ((EventLog{std::string("T.KeyDown ") + c.key}), *log);
    EXPECT_EQ(c.held, held);
  }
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
    QTest::qWait(20);  // a turn of its own, not added to the one before it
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

// A wheel flooding the window faster than it paints: the tree gets the first turn at once
// and the rest added up, with one paint for them, and a close queued behind the flood is
// carried out before any of it is scrolled. A press hands on what was added up before it.
TEST_F(QtHost, AFloodOfWheelTurnsReachesTheTreeAddedUpOncePerFrame) {
  target->Answers["MouseWheel"] = true;
  target->Then["MouseWheel"] = [this] { target->Invalidate(); };
  const auto turn = [this](QPointF at = QPointF(25, 15)) {
    QCoreApplication::postEvent(
        widget.get(), new QWheelEvent(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
  };
  const auto wheels = [this] {
    EventLog seen;
    for (const std::string& entry : *log)
      if (entry.rfind("T.MouseWheel", 0) == 0 || entry.rfind("T.MouseDown", 0) == 0)
        seen.push_back(entry);
    return seen;
  };
  QTest::qWait(20);
  log->clear();
  for (int i = 0; i < 200; ++i) turn();
  EventLog atClose;
  QMetaObject::invokeMethod(
      widget.get(), [&] { atClose = wheels(); }, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  EXPECT_EQ((EventLog{"T.MouseWheel 5,5 0,3"}), atClose);
  ASSERT_TRUE(QTest::qWaitFor([&] { return wheels().size() == 2; }, 2000));
  EXPECT_EQ((EventLog{"T.MouseWheel 5,5 0,3", "T.MouseWheel 5,5 0,597"}), wheels());
  QTest::qWait(20);
  EXPECT_LE(std::count(log->begin(), log->end(), "T.Paint"), 2);

  log->clear();
  for (int i = 0; i < 3; ++i) turn();
  QCoreApplication::processEvents();
  QTest::mousePress(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
  EXPECT_EQ((EventLog{"T.MouseWheel 5,5 0,3", "T.MouseWheel 5,5 0,6", "T.MouseDown 5,5"}),
            wheels());
  QTest::mouseRelease(widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));

  // The pointer moved on within a frame: the lines turned before it are handed on where
  // they were turned, apart from those turned at the new place.
  QTest::qWait(20);
  log->clear();
  for (int i = 0; i < 3; ++i) turn();
  for (int i = 0; i < 2; ++i) turn(QPointF(40, 30));
  ASSERT_TRUE(QTest::qWaitFor([&] { return wheels().size() == 3; }, 2000))
      << ::testing::PrintToString(wheels());
  EXPECT_EQ((EventLog{"T.MouseWheel 5,5 0,3", "T.MouseWheel 5,5 0,6", "T.MouseWheel 20,20 0,6"}),
            wheels());
}

TEST_F(QtHost, PaintingShowsTheBackBufferOnTheScreen) {
  target->BackColor = plat::Color(0x0000C000);
  const QImage shot = widget->grab().toImage();
  EXPECT_EQ(QColor(0, 0xC0, 0), shot.pixelColor(30, 20));
}

// While a modal dialog runs, Qt may paint the window through a painter that is already
// scaled and moved; the tree's paint lands where that painter says, at its size.
TEST_F(QtHost, APaintThroughAMovedAndScaledPainterKeepsItsScaleAndOrigin) {
  target->BackColor = plat::Color(0x0000C000);
  QImage shot(500, 300, QImage::Format_ARGB32);
  shot.fill(Qt::white);
  {
    QPainter painter(&shot);
    painter.translate(40, 30);
    painter.scale(2, 2);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // The target spans 20..70 x 10..40 in the widget: 80..180 x 50..110 in the shot.
  EXPECT_EQ(QColor(0, 0xC0, 0), shot.pixelColor(85, 55));
  EXPECT_EQ(QColor(0, 0xC0, 0), shot.pixelColor(175, 105));
  EXPECT_NE(QColor(0, 0xC0, 0), shot.pixelColor(75, 55));
  EXPECT_NE(QColor(0, 0xC0, 0), shot.pixelColor(185, 105));
  EXPECT_EQ(QColor(Qt::white), shot.pixelColor(20, 20));  // outside the moved widget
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
