#pragma once
// A widget that shows exactly one popup panel at a time, centred inside itself. Showing a
// panel closes the one shown before, so a chain of popups runs as states of one widget,
// each handing over to the next. The modal popup layer derives from it.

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

  // Closes the current panel (again, if it closed itself), adds the given one on top and
  // centres it. The panel must be given.
  virtual void ShowPanel(const KorvoPopupPtr& panel);
  // Shows StartingPanel again.
  virtual void Reset();

 protected:
  // Centres the current panel; a panel larger than the machine overhangs equally.
  virtual void RecenterPanel();

 private:
  KorvoPopupPtr mCurrentPanel;  // the panel shown now
};
