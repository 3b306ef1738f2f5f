/*
 * Turns every event a widget receives into a line of text that a test can compare. Each handler
 * calls Note, which appends to the log and then runs the action stored in Then for that event; the
 * Boolean handlers go on to ask Answer for their result. A few handlers also call the FlatUIObject
 * version, after noting. HostedTree joins a fake surface, a root widget and one log; probes made
 * with its Add share that log, so the order of events across widgets can be checked.
 */
#pragma once
// A widget for routing tests: it records every event it raises into a shared log as
// "<name>.<Event> <args>" and answers Boolean events from a table the test fills.

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIRoot.h"

namespace plat {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Rect. A failed comparison then shows (10, 10, 200, 30) instead of raw bytes.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << ")";
}
}  // namespace plat

using EventLog = std::vector<std::string>;

class ProbeWidget : public FlatUIObject {
 public:
  ProbeWidget(std::string name, std::shared_ptr<EventLog> log) : Name(std::move(name)), mLog(std::move(log)) {}

  static std::shared_ptr<ProbeWidget> Make(const std::string& name, std::shared_ptr<EventLog> log,
                                           int left, int top, int width, int height) {
    auto w = std::make_shared<ProbeWidget>(name, std::move(log));
    // The bounds are written straight to the members, not through Reposition, while the widget has
    // no parent yet.
    w->mLeft = left;
    w->mTop = top;
    w->mWidth = width;
    w->mHeight = height;
    return w;
  }

  std::string Name;
  // An event without an entry here answers false.
  std::map<std::string, bool> Answers;  // event name -> result of a Boolean event
  // The key is the bare event name, "MouseDown", without the widget name or the coordinates that
  // the log entry carries.
  std::map<std::string, std::function<void()>> Then;  // event name -> run after it is noted
  bool MouseOver() const { return MouseIsOver; }

 protected:
  void HandleChildMouseUp(int x, int y) override { Note("ChildMouseUp", x, y); }
  void HandleClose() override { Note("Close"); }
  void HandleClosed() override { Note("Closed"); }
  bool HandleConstructContextualMenu(plat::ContextMenuItem& base, int x, int y) override {
    Note("ConstructContextualMenu", x, y);
    // The item is added whatever the answer is, so a probe that answers false has still changed
    // the menu.
    base.Append(Name + " item");
    return Answer("ConstructContextualMenu");
  }
  bool HandleContextualMenuAction(const plat::ContextMenuItem& hit) override {
    // The item text follows a space, so the key for Then stays "ContextualMenuAction" even if the
    // text has spaces of its own.
    Note("ContextualMenuAction " + hit.Text);
    return Answer("ContextualMenuAction");
  }
  void HandleDoubleClick(int x, int y) override { Note("DoubleClick", x, y); }
  bool HandleDragEnter(int x, int y, plat::DragItem&, int) override {
    Note("DragEnter", x, y);
    return Answer("DragEnter");
  }
  void HandleDragExit(int x, int y, plat::DragItem&, int) override { Note("DragExit", x, y); }
  bool HandleDragOver(int x, int y, plat::DragItem&, int) override {
    Note("DragOver", x, y);
    return Answer("DragOver");
  }
  bool HandleDropObject(plat::DragItem&, int) override {
    Note("DropObject");
    return Answer("DropObject");
  }
  void HandleFocusGained() override { Note("FocusGained"); }
  void HandleFocusLost() override { Note("FocusLost"); }
  void HandleHidden() override { Note("Hidden"); }
  bool HandleKeyDown(const std::string& key) override {
    Note("KeyDown " + Printable(key));
    return Answer("KeyDown");
  }
  void HandleKeyUp(const std::string& key) override { Note("KeyUp " + Printable(key)); }
  bool HandleMouseDown(int x, int y) override {
    Note("MouseDown", x, y);
    return Answer("MouseDown");
  }
  void HandleMouseDrag(int x, int y) override {
    Note("MouseDrag", x, y);
    FlatUIObject::HandleMouseDrag(x, y);
  }
  void HandleMouseEnter(int x, int y) override { Note("MouseEnter", x, y); }
  void HandleMouseExit() override { Note("MouseExit"); }
  void HandleMouseMove(int x, int y) override { Note("MouseMove", x, y); }
  void HandleMouseUp(int x, int y) override {
    Note("MouseUp", x, y);
    // The base handler runs after the note, so whatever it raises is logged behind this entry.
    FlatUIObject::HandleMouseUp(x, y);
  }
  bool HandleMouseWheel(int x, int y, int dx, int dy) override {
    // Position first, then the two deltas: "MouseWheel 5,6 0,1".
    Note("MouseWheel " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(dx) +
         "," + std::to_string(dy));
    return Answer("MouseWheel");
  }
  void HandleMoved() override { Note("Moved"); }
  void HandleOpen() override {
    Note("Open");
    FlatUIObject::HandleOpen();
  }
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override {
    Note("Paint");
    FlatUIObject::HandlePaint(g, areas);
  }
  void HandleResized() override { Note("Resized"); }
  void HandleRevealed() override { Note("Revealed"); }

 private:
  // A key that starts with a control character is logged by its code, so "\r" becomes "#13". The
  // cast to unsigned char keeps the lead bytes of UTF-8 text from comparing as negative and being
  // taken for control characters.
  static std::string Printable(const std::string& key) {
    if (!key.empty() && static_cast<unsigned char>(key[0]) < 32) return "#" + std::to_string(int(key[0]));
    return key;
  }
  void Note(const std::string& what) {
    mLog->push_back(Name + "." + what);
    // Cuts "MouseDown 3,4" to "MouseDown"; without a space, find gives npos and substr keeps the
    // whole string.
    auto then = Then.find(what.substr(0, what.find(' ')));
    if (then != Then.end()) {
      // Running a copy keeps the function alive even if it erases or replaces its own entry in
      // Then.
      auto action = then->second;  // the action may close this widget
      action();
    }
  }
  void Note(const std::string& what, int x, int y) {
    Note(what + " " + std::to_string(x) + "," + std::to_string(y));
  }
  // Read after Note has run the action, so an action can still change the answer to the event
  // being handled. Using find leaves the table without new entries.
  bool Answer(const std::string& event) const {
    auto it = Answers.find(event);
    return it != Answers.end() && it->second;
  }

  std::shared_ptr<EventLog> mLog;
};

// A host on a fake surface with its root widget, and the log the probes write to.
struct HostedTree : ::testing::Test {
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  plat::FakeHostSurface surface{400, 300};
  // Declared after the surface it is created on, so this reference is also released before the
  // surface is destroyed.
  std::shared_ptr<FlatUIRoot> host = FlatUIRoot::Create(surface);
  std::shared_ptr<FlatUIObject> root = host->FlatUI;

  // A probe added on top of the parent's children.
  std::shared_ptr<ProbeWidget> Add(const std::shared_ptr<FlatUIObject>& parent, const std::string& name,
                                   int l, int t, int w, int h) {
    auto widget = ProbeWidget::Make(name, log, l, t, w, h);
    parent->AddChild(widget);
    return widget;
  }
};
