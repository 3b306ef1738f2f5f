#pragma once
// The overlay that covers the main window while a project is loaded or saved: a pale copy
// of the project's preview, one line of text (what is being done and the project's name)
// starting 150 px left of the middle, and a progress wheel just left of the text.
//
// It lies on top of every other widget of the window and keeps all input from them while
// shown. The window is repainted before the constructor returns, because the owner's work
// then runs on the main thread and nothing else paints until it ends. The owner takes it
// away with CloseNoFlicker; it never closes itself.
//
// The backdrop is the project's preview drawn at the window's size when the overlay is
// made; the preview panel installs the drawing here (until then the backdrop is the white
// page a preview without images gives). The last backdrop drawn is kept: an overlay of the
// same project, sample and size (every save of it) shows it again without drawing, so a
// save holds the window only for its own work. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/ProjectPreview.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "toolkit/FlatUIObject.h"

class SpinnerProgress : public FlatUIObject {
 public:
  static constexpr int kWheelSize = 32;
  static constexpr int kTextSize = 32;

  // Draws the preview as a picture of exactly the given size.
  using BackdropRenderer =
      std::function<plat::PicturePtr(const ProjectPreviewPtr& preview, int width, int height)>;

  // ---- construction
  // Without a backdrop, beside the navigation bar (barWidth) so the bar stays uncovered.
  static std::shared_ptr<SpinnerProgress> Create(const FlatUIObjectPtr& window,
                                                 const std::string& text, int barWidth);
  // Over the whole window, on the preview's backdrop. A null preview is a programming error.
  static std::shared_ptr<SpinnerProgress> Create(const FlatUIObjectPtr& window,
                                                 const std::string& text,
                                                 const ProjectPreviewPtr& preview);
  SpinnerProgress();
  // Installs the drawing and forgets the backdrop kept.
  static void SetBackdropRenderer(BackdropRenderer renderer);

  // Hides the overlay, then closes it, which takes it off the window.
  void CloseNoFlicker();

  plat::PicturePtr bg;    // the backdrop, the window's size when made; null without one
  std::string LabelText;  // the message

  // Where the last paint put the wheel, in the overlay's coordinates; empty before it.
  const plat::Rect& WheelBox() const { return mWheel; }

 protected:
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;

 private:
  // Places the overlay in the window, on top, and has the window painted at once.
  void EmbedWithin(const FlatUIObjectPtr& window, int left, int top, int width, int height);
  // The kept backdrop when it shows this preview at this size, else one drawn and kept.
  static plat::PicturePtr BackdropFor(const ProjectPreviewPtr& preview, int width, int height);
  void DrawWheel(plat::Graphics& g) const;

  plat::Rect mWheel;  // the wheel's box at the last paint
};

using SpinnerProgressPtr = std::shared_ptr<SpinnerProgress>;
