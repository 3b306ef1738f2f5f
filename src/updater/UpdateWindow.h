#pragma once
// The "Software Update" window of the updater's own road: it offers the newer version that
// the feed named, shows its release notes, and on "Install Update" downloads the installer,
// checks its length and MD5 digest, hands it to the desktop's file opener and quits.
//
// Safety on this platform: the download and the notes are fetched over https only, with
// the server verified; a redirect that leaves https is refused. The installer streams into
// a new file (never an existing one) in a private folder of the cache folder, its digest
// computed as the bytes arrive, and the transfer stops as soon as it outgrows the expected
// length. A download starts only when the claimed length is one an installer can have and
// the disk has room for it. After any failure the window offers the update again. Only a file whose length and digest both match is opened, by the desktop's
// opener: it is never made executable and never run by this program.
//
// There is one window at a time (Instance). Everything runs on the main thread; the
// download's events come through the event loop, and none is acted on once the window has
// been closed. Texts are looked up under "UpdateWindow.<constant>".

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class HttpsStream;
class Timer;
class UpdateWindowView;
}  // namespace plat

class InstallerFile;

class UpdateWindow {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;
  static constexpr int kEnableCancelMs = 2000;
  static constexpr int kMaxRedirects = 4;

  // ---- texts (English; each is looked up under "UpdateWindow." + its name)
  static constexpr const char* kUpdateWindowTitle = "Software Update";
  static constexpr const char* kNewUpdateAvailable = "A new version of % is available!";
  static constexpr const char* kXIsAvailable =
      "%1 %2 is now available\u2014you have %3. Would you like to download it now?";
  static constexpr const char* kReleaseNotesLabel = "Release notes:";
  static constexpr const char* kInstallUpdate = "Install Update";
  static constexpr const char* kRemindMeLater = "Remind Me Later";
  static constexpr const char* kSkipThisVersion = "Skip This Version";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kDownloadingDots = "Downloading...";
  static constexpr const char* kFailedToDownloadFile =
      "Failed to download file. We got less bytes than we should.";
  static constexpr const char* kFailedToDownloadFile2 =
      "Failed to download file. The file does not match the checksum.";
  static constexpr const char* kFailedToWriteUpdater =
      "Failed to write the updater to disc. No update was installed. ";
  static constexpr const char* kImplausibleSize =
      "Failed to download file. The update claims a size larger than any installer has.";
  static constexpr const char* kFailedToLaunchUpdater = "Failed to launch the updater. Error %";
  static constexpr const char* kNetworkError = "Download failed with a network error: %";
  static constexpr const char* kTooManyRedirects = "Too many redirects on download.";
  static constexpr const char* kNoNewLocation = "No new location in redirect.";
  static constexpr const char* kNotHttpsRedirect =
      "The download was redirected to an address that is not https.";

  // The code of a launch failure: the desktop's opener refused the file.
  static constexpr int kOpenerRefused = 1;
  // The largest installer a feed may claim; a larger claim is a damaged or hostile feed,
  // and its download would only fill the disk.
  static constexpr int64_t kMaxInstallerBytes = 512LL * 1024 * 1024;
  // Cap of the release notes' page.
  static constexpr int64_t kMaxNotesBytes = 2 * 1024 * 1024;

  // The network error codes of the messages.
  static constexpr int kNoError = 0;
  static constexpr int kDriversError = 100;
  static constexpr int kLostConnection = 102;
  static constexpr int kAddressNotResolved = 103;
  static constexpr int kInvalidPort = 107;
  static constexpr int kOutOfMemory = 108;

  // The open window, or a new hidden one when none is open.
  static UpdateWindow& Instance();
  // True while a window is open (shown and not closed).
  static bool IsOpen();
  // Drops the window, open or not, without a message; for the end of a test.
  static void Reset();

  UpdateWindow();
  ~UpdateWindow();
  UpdateWindow(const UpdateWindow&) = delete;
  UpdateWindow& operator=(const UpdateWindow&) = delete;

  // Fills the texts with the offer and shows the window; returns at once. length is the
  // installer's byte count and checksum its MD5 digest as hexadecimal text.
  void Init(const std::string& version, const std::string& releaseNotesUrl,
            const std::string& downloadUrl, int64_t length, const std::string& checksum,
            const std::string& appName);

  // ---- the buttons and the close box, as the view reports them
  void InstallButton_Action();
  void LaterButton_Action();
  void CancelButton_Action();
  void Closed();

  // ---- helpers, public for tests
  // The detail text of a network error code; empty for a code without one.
  static std::string ErrorDetail(int code);
  // The message of a network error code.
  static std::string NetworkErrorText(int code);
  // The folder under which the private download folders are made: the cache folder
  // unless a test chose another (empty restores it).
  static std::filesystem::path DownloadRoot();
  static void SetDownloadRoot(std::filesystem::path folder);

  const std::string& DownloadURL() const { return mDownloadUrl; }
  int64_t DownloadLength() const { return mDownloadLength; }
  const std::string& DownloadCheckSum() const { return mDownloadCheckSum; }
  int RedirectCount() const { return mRedirectCount; }

 private:
  void buildView();
  void loadNotes(const std::string& url);
  // The buttons of the offer in place of the download's bar and Cancel button.
  void showOffer();
  // The verified installer left where it lies, named in the log, and the offer shown again.
  void keepInstaller();
  // The message that keeps a download from starting; empty when it may start.
  std::string refusal() const;
  void startGet(const std::string& url);
  // The socket's events.
  void sock_Headers(int status);
  void sock_ReceiveProgress(std::string_view piece, int64_t received, int64_t total);
  void sock_PageReceived(int status, const std::string& location);
  // The checks and the opening of a finished download.
  void SockPageReceived();
  void SockError(int code);
  // Stops the transfer and forgets what it wrote, returns to the offer, then shows the
  // message.
  void fail(const std::string& message);
  void stopDownload();
  // Closes for good; closeView false when the user already closed the view itself.
  void closeWindow(bool closeView);

  std::unique_ptr<plat::UpdateWindowView> mView;    // the controls, closed or not
  std::unique_ptr<plat::HttpsStream> mSock;         // the download's requests
  std::unique_ptr<InstallerFile> mFile;             // what the current reply wrote
  std::unique_ptr<plat::HttpsStream> mNotes;        // the release-notes request
  std::unique_ptr<plat::Timer> mEnableCancelTimer;  // enables Cancel after a while
  std::string mDownloadUrl;                         // the installer's address
  int64_t mDownloadLength = 0;                      // its expected byte count
  std::string mDownloadCheckSum;                    // its expected MD5, hexadecimal
  int mRedirectCount = 0;                           // never reset
  bool mShown = false;                              // Init showed it
  bool mClosed = false;                             // closed for good: late events ignored
};
