#pragma once
// A widget that shows exactly one popup panel at a time, centred inside itself. Showing a
// panel closes the one shown before, so a chain of popups runs as states of one widget,
// each handing over to the next. The modal popup layer derives from it.
//
// A panel that will be shown again (the starting panel, or the panel shown once more)
// raises Close and Closed when it is taken down but keeps its widgets, so it comes back
// whole; every other panel is closed with its subtree.

#include <memory>

#include "toolkit/FlatUIObject.h"

class KorvoPopup;
using KorvoPopupPtr = std::shared_ptr<KorvoPopup>;

class PanelStateMachine : public FlatUIObject {
 public:
  PanelStateMachine() = default;

  // The panel that Reset shows again; it is kept alive while other panels are shown.
  KorvoPopupPtr StartingPanel;
  // The panel shown now; null until the first is shown. A panel that closed itself stays
  // here until another is shown.
  const KorvoPopupPtr& CurrentPanel() const { return mCurrentPanel; }

  // Takes the current panel down (again, if it closed itself), adds the given one on top
  // and centres it. The panel must be given.
  virtual void ShowPanel(const KorvoPopupPtr& panel);
  // Shows StartingPanel again.
  virtual void Reset();
  // Closes the machine with its panel; the widgets kept for the starting panel close too.
  void Close() override;

 protected:
  // Centres the current panel; a panel larger than the machine overhangs equally.
  virtual void RecenterPanel();

 private:
  // Closes shown before next is shown; a panel that comes back keeps its widgets.
  void TakeDown(const KorvoPopupPtr& shown, const KorvoPopupPtr& next);

  KorvoPopupPtr mCurrentPanel;  // the panel shown now
};
