#pragma once
// The toolkit's push button: the base's bevelled box with a centred caption (a child
// label). It looks pressed while the mouse is held on it and raises Action on the release
// that follows a press on it, wherever the pointer then is. Owners may set Depressed to
// show it held down (and repaint it themselves).
//
// Made with Create(): the caption is a child widget, which can only be attached once the
// button is owned by a shared pointer. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/FlatUILabel.h"
#include "toolkit/FlatUIObject.h"

class FlatUIPushButton : public FlatUIObject {
 protected:
  // Only Create() (and the subclasses' Create()) can name it, so no button exists without
  // its caption.
  struct ConstructKey {
    explicit ConstructKey() = default;
  };

 public:
  static constexpr double kCaptionSize = 12;
  static constexpr const char* kCaptionFont = "Open Sans";

  // ---- construction
  static std::shared_ptr<FlatUIPushButton> Create(const std::string& text);
  explicit FlatUIPushButton(ConstructKey) {}

  // ---- state
  bool Depressed = false;  // drawn pressed; setting it does not repaint
  bool Hovered() const { return mHovered; }

  // ---- caption
  FlatUILabelPtr Label;  // the caption, also a child widget
  const std::string& Text() const { return Label->Text(); }
  // With the label's rules: line ends normalised, an identical text changes nothing.
  void SetText(const std::string& text) { Label->SetText(text); }

  // ---- events that owners bind
  Event<void()> OnAction;

 protected:
  // Makes the caption "Open Sans" 12, centred, and adds it; subclasses call on to it first.
  virtual void Constructor(const std::string& text);

  bool HandleMouseDown(int x, int y) override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseExit() override;
  void HandleMouseUp(int x, int y) override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  bool mHovered = false;  // the pointer is over the button
};

using FlatUIPushButtonPtr = std::shared_ptr<FlatUIPushButton>;
