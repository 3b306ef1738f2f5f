// Handlers that close widgets while a pass is routed through their parent: for every pass
// that raises events, the first child visited closes either the sibling that the pass
// would visit next or the whole panel. The pass must go on safely, the closed sibling must
// hear nothing more of it, and nothing may stay alive once the test lets go of it.

#include <gtest/gtest.h>

#include <functional>

#include "ProbeWidget.h"
#include "platform/FakeHostSurface.h"
#include "toolkit/FlatUIRoot.h"

namespace {

enum class Closes { NextSibling, Panel };

struct Pass {
  const char* event;                         // the event of the first child whose handler closes
  bool bottomUp;                             // the pass visits the children first to last
  std::function<void(struct Closing&)> arm;  // state the pass needs, before the closer is set
  std::function<void(struct Closing&)> run;
};

struct Closing : HostedTree {
  std::shared_ptr<ProbeWidget> panel, low, high, other;
  plat::DragItem item;
  plat::ContextMenuItem menu;

  // A panel over another root child, holding two overlapping children that take drops and
  // follow the panel's width.
  void Build() {
    for (const auto& child : std::vector<FlatUIObjectPtr>(root->Children)) child->Close();
    other = Add(root, "Other", 200, 200, 10, 10);
    panel = Add(root, "Panel", 0, 0, 100, 100);
    low = Add(panel, "Low", 0, 0, 50, 50);
    high = Add(panel, "High", 0, 0, 50, 50);
    for (const auto& w : {low, high}) {
      w->AcceptTextDrop();
      w->LockRight = true;  // anchored on both sides: a panel resize resizes them
    }
    surface.PaintPending();
  }
};

const Pass kPasses[] = {
    {"MouseDown", false, nullptr, [](Closing& t) { t.root->MouseDown(10, 10); }},
    {"MouseEnter", false, nullptr, [](Closing& t) { t.root->MouseMove(10, 10); }},
    {"MouseExit", false, [](Closing& t) { t.root->MouseMove(10, 10); },
     [](Closing& t) { t.root->MouseExit(); }},
    {"MouseWheel", false, nullptr, [](Closing& t) { t.root->MouseWheel(10, 10, 0, 1); }},
    {"KeyDown", false, nullptr, [](Closing& t) { t.root->KeyDown("a"); }},
    {"KeyDown", false, [](Closing& t) { t.high->SetHasFocus(true); },
     [](Closing& t) { t.root->KeyDownFocusPass("a"); }},
    {"KeyUp", false, nullptr, [](Closing& t) { t.root->KeyUp("a"); }},
    {"DragEnter", false, nullptr, [](Closing& t) { t.root->DragOver(10, 10, t.item, 0); }},
    {"DropObject", false, nullptr, [](Closing& t) { t.root->DropObject(t.item, 0, 10, 10); }},
    {"ConstructContextualMenu", false, nullptr,
     [](Closing& t) { t.root->ConstructContextualMenu(t.menu, 10, 10); }},
    {"FocusLost", true, [](Closing& t) { t.low->SetHasFocus(true); },
     [](Closing& t) { t.other->SetHasFocus(true); }},
    {"Hidden", true, nullptr, [](Closing& t) { t.panel->SetVisible(false); }},
    {"Revealed", true, [](Closing& t) { t.panel->SetVisible(false); },
     [](Closing& t) { t.panel->SetVisible(true); }},
    {"Resized", true, nullptr, [](Closing& t) { t.panel->SetWidth(120); }},
    {"Moved", true, nullptr, [](Closing& t) { t.panel->Scroll(5, 0); }},
    {"Paint", true, nullptr, [](Closing& t) { t.surface.PaintAreas({}); }},
};

TEST_F(Closing, EveryPassSurvivesAHandlerThatClosesASiblingOrThePanel) {
  for (const Pass& pass : kPasses) {
    for (Closes closes : {Closes::NextSibling, Closes::Panel}) {
      SCOPED_TRACE(::testing::Message()
                   << pass.event << (pass.bottomUp ? " bottom-up" : " top-down")
                   << (closes == Closes::Panel ? ", closing the panel" : ", closing the sibling"));
      Build();
      if (pass.arm) pass.arm(*this);
      auto first = pass.bottomUp ? low : high;
      auto next = pass.bottomUp ? high : low;
      std::weak_ptr<FlatUIObject> closed = closes == Closes::Panel
                                               ? std::weak_ptr<FlatUIObject>(panel)
                                               : std::weak_ptr<FlatUIObject>(next);
      first->Then[pass.event] = [closed] {
        if (auto w = closed.lock()) w->Close();
      };
      log->clear();

      pass.run(*this);

      const std::string nextName = next->Name + ".";
      for (const auto& line : *log) {
        if (line.rfind(nextName, 0) != 0) continue;
        const std::string what = line.substr(nextName.size());
        EXPECT_TRUE(what == "Close" || what == "Closed") << "after it closed: " << line;
      }
      EXPECT_EQ(1u, std::count(log->begin(), log->end(), next->Name + ".Closed"));

      std::weak_ptr<FlatUIObject> gone = closed;
      first->Then.clear();
      first.reset();
      next.reset();
      panel.reset();
      low.reset();
      high.reset();
      EXPECT_TRUE(gone.expired()) << "the closed widget is still kept alive";
    }
  }
}

}  // namespace
