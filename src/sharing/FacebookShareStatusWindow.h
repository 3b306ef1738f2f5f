#pragma once
// The window that tells how a post went: one row per account or page of the accounts model
// that the service reported on, each with the account's profile picture (the logo for a
// page or an account without one), the name, "Success" or "Failed" in italics and a short
// reason. A small plain window of the desktop (plat::ResultsWindow), filled once and
// closed with OK.
//
// An account is matched to its result by its provider user id, a page by its own id; a
// target whose id is empty matches nothing, so a reply element without a "pageId" never
// lands on an account or page that lacks one.
//
// Lifetime: once shown the window keeps itself until it is closed, then lets go of itself
// on the next turn of the event loop. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/ResultsWindow.h"
#include "sharing/ShareResults.h"
#include "sharing/UsersFacebook.h"
#include "webservice/RoSocial.h"
#include "webservice/RoSocialShareResult.h"

namespace plat {
class Graphics;
}

class FacebookShareStatusWindow : public std::enable_shared_from_this<FacebookShareStatusWindow> {
 public:
  static constexpr const char* kTitle = "Facebook Share Status";
  static constexpr const char* kSuccess = "Success";
  static constexpr const char* kOkCaption = "OK";
  static constexpr const char* kHeaderFont = "Open Sans";
  static constexpr double kHeaderSize = 24;
  static constexpr int kRowHeight = 60;
  static constexpr int kColumnWidths[] = {80, 250, 100, 250};
  static constexpr const char* kHeadings[] = {"Avatar", "Account Name", "Status", "Reason"};
  static constexpr int kStatusColumn = 2;
  static constexpr plat::Color kSuccessBack{0xE9EAEDu};
  static constexpr plat::Color kFailedBack{0xF1DCDCu};
  static constexpr plat::Color kSuccessText{0x005C16u};
  static constexpr plat::Color kFailedText{0xC91616u};

  // ---- texts
  static std::string FailedString();
  static std::string Reason401String();
  static std::string Reason404String();
  static std::string ReasonSuccessString();
  static std::string ReasonUnknownString();

  // ---- construction
  // The window with its controls and handlers, opened (header font and headings) but not
  // yet shown.
  static std::shared_ptr<FacebookShareStatusWindow> Create();
  ~FacebookShareStatusWindow();
  FacebookShareStatusWindow(const FacebookShareStatusWindow&) = delete;
  FacebookShareStatusWindow& operator=(const FacebookShareStatusWindow&) = delete;

  // ---- content
  // Stores both and adds a row for each account, then each of its pages, that has a result.
  void Initialize(UsersFacebookPtr facebook, std::shared_ptr<ShareResults> results);
  // The four cell texts: empty, the target's name, the status and the reason.
  std::vector<std::string> BuildRow(const RoSocial& target,
                                    const RoSocialShareResult& result) const;

  // ---- state
  // Shows the window over the main window (not modal).
  void Show();
  void Close();

  UsersFacebookPtr Facebook;              // whose accounts and pages are listed
  std::shared_ptr<ShareResults> Results;  // the results of the post

 private:
  FacebookShareStatusWindow();
  void Constructor();

  // ---- handlers of the window and its list
  void OkButton_Action();
  bool ShareStatusList_CellBackgroundPaint(plat::Graphics& g, int row, int column);
  bool ShareStatusList_CellTextPaint(plat::Graphics& g, int row, int column);
  void Event_Open();
  void Event_Paint(plat::Graphics& g);
  void Event_Closed();

  void AddRow(const RoSocial& target, const RoSocialShareResult& result,
              const plat::PicturePtr& avatar);

  std::unique_ptr<plat::ResultsWindow> mWindow;  // the desktop window and its list
};
