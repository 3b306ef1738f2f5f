#pragma once
// The software updater: one per process, installed behind the shell's IUpdater at start-up.
//
// There are two roads to a newer version, chosen once in Init. When an update framework
// lies beside the executable ("Sparkle.framework") the checks are the framework's; no such
// framework loads on this platform, so finding the folder only says so and the updater's
// own road runs. On its own road the updater searches silently at every start from the
// second launch on, while automatic checks are on: it resolves the feed's host, fetches the
// update feed of the build configuration (UpdateHTTPSocket, through the user's HTTP proxy),
// reads it (UpdateFeed) and offers the first newer version in the update window. The Help
// menu's check runs the same search and always reports: the window for a newer version,
// otherwise one message (up to date, or the feed could not be read).
//
// The two preferences live in the user's per-application settings as the texts "true" and
// "false", compared without case; a missing or unreadable value reads as empty text.
//
// The static operations are shared with the update window (the error display, the proxy
// and trust set-up of its download socket). Main thread only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/IUpdater.h"
#include "updater/UpdateFeed.h"

namespace plat {
class HttpsStream;
}
class UpdateHTTPSocket;

class UpdaterEngine : public IUpdater {
 public:
  // Opens the update window with a newer version; appName is the engine's appname.
  using OfferPresenter = std::function<void(const UpdateOffer& offer, const std::string& appName)>;

  struct Options {
    OfferPresenter Present;               // empty: the update window
    std::filesystem::path ProgramFolder;  // where the framework folder is looked for; empty:
                                          // the executable's folder
    std::string RunningVersion;           // empty: the application's short version
  };

  // ---- texts
  static constexpr const char* kFailedToFindUpdate =
      "An error occurred in retrieving update information. Please try again later.";
  static constexpr const char* kLanguage = "?";  // picks the release-notes link
  static constexpr const char* kTooManyRedirects = "Too many redirects.";
  static constexpr const char* kFrameworkNotLoaded = "Sparkle Framework not loaded";
  static constexpr const char* kFeedNotRead = "The update information could not be read.";
  // "%1" the application's name, "%2" the running version.
  static constexpr const char* kUpToDate =
      "You are up to date: %1 %2 is the newest version available.";

  // ---- preference keys
  static constexpr const char* kAutomaticChecksKey = "automaticallyChecksForUpdates";
  static constexpr const char* kSecondLaunchKey = "SecondLaunchFlag";

  // The framework folder looked for beside the executable.
  static constexpr const char* kFrameworkFolder = "Sparkle.framework";
  // How long the connection test may wait for the name lookup.
  static constexpr std::chrono::milliseconds kLookupLimit{5000};

  // ---- construction
  UpdaterEngine();
  explicit UpdaterEngine(Options options);
  ~UpdaterEngine() override;
  UpdaterEngine(const UpdaterEngine&) = delete;
  UpdaterEngine& operator=(const UpdaterEngine&) = delete;

  // ---- what the shell calls
  // Feed address, its host, the application's name (an empty name: the executable's file
  // name without ".exe", ".app", ".debug"), the framework test, the silent search from the
  // second launch on, and the launch recorded.
  void Init(const std::string& name) override;
  void SetAutomaticallyCheckForUpdates(bool on) override;
  // True when the feed's host (without its port) resolves within kLookupLimit.
  bool HasInternetConnection() override;
  // The Help menu's check: the framework's when loaded, otherwise a reporting search.
  void CheckForUpdates() override;

  // ---- state
  const std::string& URL() const { return mURL; }
  const std::string& domainName() const { return mDomainName; }
  const std::string& appname() const { return mAppName; }
  // The feed request of the latest search; null before the first.
  const UpdateHTTPSocket* updatesocket() const { return mUpdateSocket.get(); }
  bool AutomaticallyCheckForUpdates() const;
  static bool SecondLaunchFlag();
  static void SetSecondLaunchFlag(bool on);

  // ---- shared operations
  // One message box: kFailedToFindUpdate, an empty line, then the detail.
  static void DisplayError(const std::string& detail);
  // Nothing records a version that was put off: always empty, and writing keeps nothing.
  static std::string LastUpdateVersion() { return {}; }
  static void SetLastUpdateVersion(const std::string& version) { (void)version; }
  // The user's HTTP proxy (http_proxy, else HTTP_PROXY) onto the socket: the host when the
  // variable names one, the port when it gives one; credentials are ignored. Without a
  // proxy the socket keeps what it had.
  static void SetSocketProxy(plat::HttpsStream& socket);
  // The extra CA file the update requests trust beside the system's (the setting
  // "ExtraCaCertificates"); empty for none.
  static std::filesystem::path ExtraCaFile();
  // What every update request goes through and trusts: SetSocketProxy and ExtraCaFile,
  // both onto the stream.
  static void SetUpStream(plat::HttpsStream& stream);
  // A page read whole (the feed, the release notes) ends kPageDeadline after its request
  // however slowly it trickles, moved on by what arrives at the slowest line's rate; the
  // installer's download keeps the idle time-out alone.
  static void SetPageDeadline(plat::HttpsStream& stream);
  static constexpr std::chrono::milliseconds kPageDeadline{30000};

  // ---- preferences
  static std::string LoadPrefValue(const std::string& key);
  static void SavePrefValue(const std::string& key, const std::string& value);

  // ---- helpers
  // The text between the first "//" and the next "/" (the port stays); empty without "//".
  static std::string findDomainName(const std::string& address);
  // A host and port as findDomainName gives them, without the port ("[::1]:8443" gives
  // "::1"); a bare IPv6 address stays whole.
  static std::string HostWithoutPort(const std::string& domain);
  // The executable's file name without the first ".exe", then ".app", then ".debug".
  static std::string AppNameFromFile(std::string fileName);

 private:
  enum class Report { Silently, Always };

  void CheckUpdateMac();
  void SearchUpdate(Report report);
  void FeedArrived(const std::string& content, Report report);

  Options mOptions;                                 // presenter, folders, version
  std::string mURL;                                 // the update feed
  std::string mDomainName;                          // host (and port) of mURL
  std::string mAppName;                             // shown in the window's texts
  bool mFrameworkLoaded = false;                    // never on this platform
  std::unique_ptr<UpdateHTTPSocket> mUpdateSocket;  // the latest search's feed request
};
