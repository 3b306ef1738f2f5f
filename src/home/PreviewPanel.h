#pragma once
// The large preview of one project beside the projects panel's neighbour: up to fifteen of
// the project's images laid out on a white page, framed by 10 px of white, with the
// project's name in a dark band along the bottom (a name too long for it ends in an
// ellipsis, as a label's would, and the band's tooltip gives it whole). It stretches from
// where it lies to the right edge of the window and follows the window's height.
//
// The same class, never put in a widget tree and without a projects panel, draws the busy
// spinner's backdrop at the window's size (DrawPreview with no margins).
//
// Nothing is kept between paints: each paint lays the images out on a temporary page, with
// the thumbnails the preview reads from its project's file (ProjectPreview::ShowPictures).
// Closing the panel drops the proxies that drawing loaded. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "database/ProjectPreview.h"
#include "platform/Picture.h"
#include "shell/NavPanelBase.h"

class ProjectsPanel;

class PreviewPanel : public NavPanelBase {
 public:
  static constexpr int kMargin = 10;       // white frame around the picture
  static constexpr int kBandHeight = 100;  // the name's band, above the bottom margin
  static constexpr int kNameLeft = 30;
  static constexpr int kNameSize = 48;
  static constexpr plat::Color kBandColor{0x32323232u};  // &h323232 at transparency 50
  static constexpr plat::Color kPageColor{0xFFFFFFu};

  // ---- construction
  // The backdrop form: no projects panel. includeHitArea tells whether opening and closing
  // make the navigation bar recompute its hit area.
  PreviewPanel(ProjectPreviewPtr preview, bool includeHitArea);
  // The form the projects panel opens beside its neighbour.
  PreviewPanel(ProjectPreviewPtr preview, const std::shared_ptr<ProjectsPanel>& owner);

  static std::string HeaderTxt();
  // The busy spinner's backdrop: the preview drawn at exactly width x height by a panel of
  // the backdrop form that is sized, drawn and closed without entering a widget tree.
  static plat::PicturePtr Backdrop(const ProjectPreviewPtr& preview, int width, int height);

  // ---- drawing
  // The preview's images laid out on a white page, (width - dw) x (height - dh) of the
  // panel; null when that is narrower or lower than 1 px. A null preview is a
  // programming error (FException).
  virtual plat::PicturePtr DrawPreview(int dw, int dh);

  const ProjectPreviewPtr& Preview() const { return mProjectPreview; }
  // The projects panel that opened this panel; null in the backdrop form.
  std::shared_ptr<ProjectsPanel> Owner() const { return mParentPanel.lock(); }

 protected:
  void HandlePanelOpen() override;
  void HandleClose() override;
  void HandlePaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  void HandleResized() override;
  void HandleMouseEnter(int x, int y) override;
  void HandleMouseMove(int x, int y) override;

 private:
  // Reaches the host's right edge (a panel with a projects panel) or fills the host.
  void CalculateSize();
  void DrawName(plat::Graphics& g) const;
  static void ApplyNameFont(plat::Graphics& g);
  // The name as the band shows it, measured with g's font.
  std::string ShownName(const plat::Graphics& g) const;
  // The band's tooltip: the whole name while the pointer is over a band that cuts it.
  void UpdateToolTip(int y);

  std::weak_ptr<ProjectsPanel> mParentPanel;  // the owner; empty in the backdrop form
  bool mHasParentPanel = false;               // made by a projects panel
  ProjectPreviewPtr mProjectPreview;          // the project shown
};

using PreviewPanelPtr = std::shared_ptr<PreviewPanel>;
