#pragma once
// The module view of the project home: the area right of the navigation bar and its open
// panels while the project home module is isolated. It shows one splash picture, fitted
// into 85 % of the view and centred on a light grey ground, and a click opens the splash
// link in the browser.
//
// Picture and link are the last campaign that the web service had for the signed-in user,
// kept in the settings "SplashImage" (a JPEG file's bytes) and "SplashLink", so the view
// shows them at once, also offline. When the view is first opened it asks the service for
// the current campaign on a worker thread; start-up never waits for the network, and the
// answer, if it brings a whole campaign, replaces picture and link on the main thread
// (see TargetedAd for which answers do).
//
// Main thread only.

#include <memory>
#include <string>

#include "home/TargetedAd.h"
#include "platform/Picture.h"
#include "shell/ModuleView.h"

class Task;

class ProjectHomeView final : public ModuleView {
 public:
  // ---- construction
  ProjectHomeView();

  // ---- campaign picture and link
  // The address a click opens; empty means none. Read from "SplashLink" until a
  // non-empty value has been read or set.
  std::string Link();
  // Stores the address in "SplashLink".
  void SetLink(const std::string& value);
  // The picture shown: the stored one, or the built-in default splash when nothing that
  // decodes is stored.
  plat::PicturePtr SplashImage();
  // Stores the picture in "SplashImage" as a JPEG of quality 80 and shows the picture
  // itself (not the re-decoded JPEG). The picture must be given.
  void SetSplashImage(const plat::PicturePtr& picture);
  // Whether the campaign asked for at opening has not yet answered.
  bool FetchingCampaign() const;

  static constexpr int kJpegQuality = 80;
  static constexpr plat::Color kGround{0xEDEDEDu};
  // The configuration setting with the maker's home page, the link of a campaign that
  // offers none of its own, and its default.
  static constexpr const char* kHomePageSetting = "HomePageAddress";
  static constexpr const char* kDefaultHomePage = "https://www.korvosoftware.com";

 protected:
  // ---- module view hooks
  // Asks for the campaign and gives the view the pointing-finger cursor.
  void HandleOpenSecondary() override;
  void HandleViewPaint(plat::Graphics& g, const std::vector<plat::Rect>& areas) override;
  // ---- input
  // Opens the link, if any; never claims the click.
  bool HandleMouseDown(int x, int y) override;

 private:
  // Starts the campaign fetch on a worker thread.
  void GetTargetedAd();
  void ShowCampaign(const TargetedAd::Outcome& outcome);
  // The splash fitted into a box of that size, transparent around it; made again only
  // when the picture or the box changed.
  plat::PicturePtr FittedSplash(int boxWidth, int boxHeight);

  std::string mLink;               // cache of Link; empty until a non-empty value is known
  plat::PicturePtr mSplashImage;   // cache of SplashImage; null until read or set
  std::shared_ptr<Task> mFetch;    // the campaign fetch, once started
  bool mFetching = false;          // mFetch has not yet reported its end here
  plat::PicturePtr mFitted;        // the last fitted box
  plat::PicturePtr mFittedSource;  // the splash mFitted was made from
};
