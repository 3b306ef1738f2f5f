/*
 * Searches for a newer version and reports the result. Init takes the feed address, derives its
 * host and the shown name from it and its argument, and has to run before a search, which uses all
 * three. A search resolves the host, sends the request through a stream prepared by SetUpStream,
 * and gets the reply later through the socket's Done callback. The Report value travels with that
 * callback, so the silent start-up search and the menu's check share one path and differ in what
 * they say. The preference functions at the end carry the two flags from one launch to the next.
 */
#include "updater/UpdaterEngine.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <system_error>

#include "foundation/AppConfig.h"
#include "foundation/AppSettings.h"
#include "foundation/Debug.h"
#include "platform/Desktop.h"
#include "platform/ExchangeDeadline.h"
#include "platform/HttpsStream.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "shell/App.h"
#include "shell/MainFrame.h"
#include "updater/HostLookup.h"
#include "updater/ProxyEnvironment.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/UpdateWindow.h"

namespace {

constexpr const char* kExtraCaSetting = "ExtraCaCertificates";

// The user's per-application settings.
constexpr const char* kPreferencesOrganization = "KorvoSoftware";
constexpr const char* kPreferencesApplication = "KorvoVovovoda";

// Removes the first occurrence of part, wherever it stands.
void removeFirst(std::string& text, const std::string& part) {
  // The test is needed because erase throws std::out_of_range when given npos as its position.
  const auto at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
}

void replaceFirst(std::string& text, const std::string& mark, const std::string& by) {
  const auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), by);
}

}  // namespace

UpdaterEngine::UpdaterEngine() : UpdaterEngine(Options{}) {}

UpdaterEngine::UpdaterEngine(Options options) : mOptions(std::move(options)) {
  if (!mOptions.Present) {
    // Instance() is called when an offer arrives, so building the engine creates no window.
    mOptions.Present = [](const UpdateOffer& offer, const std::string& appName) {
      UpdateWindow::Instance().Init(offer.Version, offer.ReleaseNotesUrl, offer.DownloadUrl,
                                    offer.DownloadLength, offer.CheckSum, appName);
    };
  }
}

// Defined here because the header only declares UpdateHTTPSocket, and the unique_ptr member needs
// the complete type to delete it.
UpdaterEngine::~UpdaterEngine() = default;

// ---- what the shell calls

void UpdaterEngine::Init(const std::string& name) {
  mURL = AppConfig::UpdaterAddress();
  mDomainName = findDomainName(mURL);
  // The shell passes no name: the user knows the application by the name its window shows,
  // not by the executable's file name, which has no space.
  mAppName = name.empty() ? std::string(MainFrame::kTitle) : name;
  CheckUpdateMac();
  // The flag is read before the line below sets it. In the opposite order the very first launch
  // would already search.
  if (SecondLaunchFlag() && !mFrameworkLoaded && AutomaticallyCheckForUpdates())
    SearchUpdate(Report::Silently);
  SetSecondLaunchFlag(true);
}

void UpdaterEngine::SetAutomaticallyCheckForUpdates(bool on) {
  SavePrefValue(kAutomaticChecksKey, on ? "true" : "false");
}

bool UpdaterEngine::HasInternetConnection() {
  // This proves only that the name resolves; a server that then does not answer shows up as a
  // failed request in SearchUpdate.
  return HostLookup::Resolves(HostWithoutPort(mDomainName), kLookupLimit);
}

void UpdaterEngine::CheckForUpdates() {
  // With a loaded framework its own check would run here; none loads on this platform.
  if (mFrameworkLoaded) return;
  SearchUpdate(Report::Always);
}

// ---- state

bool UpdaterEngine::AutomaticallyCheckForUpdates() const {
  // A missing value reads as empty text, which differs from "false", so the checks are on until
  // the user turns them off. SecondLaunchFlag compares with "true" instead, so there a missing
  // value means no.
  return !plat::SameNoCase(LoadPrefValue(kAutomaticChecksKey), "false");
}

bool UpdaterEngine::SecondLaunchFlag() {
  return plat::SameNoCase(LoadPrefValue(kSecondLaunchKey), "true");
}

void UpdaterEngine::SetSecondLaunchFlag(bool on) {
  SavePrefValue(kSecondLaunchKey, on ? "true" : "false");
}

// ---- the roads

void UpdaterEngine::CheckUpdateMac() {
  const std::filesystem::path folder =
      (mOptions.ProgramFolder.empty() ? plat::Desktop::ExecutableFolder()
                                      : mOptions.ProgramFolder) /
      kFrameworkFolder;
  // With an error_code, exists reports trouble through it instead of throwing out of Init.
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return;
  // The framework is built for another platform and never loads here.
  plat::MessageBox::Alert(kFrameworkNotLoaded);
}

void UpdaterEngine::SearchUpdate(Report report) {
  if (!HasInternetConnection()) {
    if (report == Report::Always) DisplayError(kFeedNotRead);
    return;
  }
  // A new search destroys the socket of the one before. The stream's set-up and Done both have to
  // be in place before Get starts the request.
  mUpdateSocket = std::make_unique<UpdateHTTPSocket>();
  SetUpStream(mUpdateSocket->Stream());
  mUpdateSocket->Done = [this, report](const UpdateHTTPSocket::Result& result) {
    switch (result.What) {
      case UpdateHTTPSocket::Outcome::Feed: return FeedArrived(result.Content, report);
      case UpdateHTTPSocket::Outcome::TooManyRedirects: return;  // already said
      case UpdateHTTPSocket::Outcome::Refused:
      case UpdateHTTPSocket::Outcome::Failed:
        Debug::Info("UpdaterEngine", "The update feed did not arrive (status " +
                                         std::to_string(result.Status) + ", error " +
                                         std::to_string(static_cast<int>(result.Error)) + ")");
        if (report == Report::Always) DisplayError(kFeedNotRead);
        return;
    }
  };
  mUpdateSocket->Get(mURL);
}

void UpdaterEngine::FeedArrived(const std::string& content, Report report) {
  const std::string running =
      mOptions.RunningVersion.empty() ? App::ShortVersion() : mOptions.RunningVersion;
  const UpdateFeed::Reading reading = UpdateFeed::GotXML(content, running, kLanguage);
  // An offer is presented in both modes; silence covers just the two outcomes without one, an
  // unreadable feed and an up-to-date program.
  if (reading.Offer) return mOptions.Present(*reading.Offer, mAppName);
  if (report == Report::Silently) return;
  if (!reading.Readable) return DisplayError(kFeedNotRead);
  std::string text = kUpToDate;
  // "%2" is filled first, since a name containing "%2" would otherwise catch the version. With
  // "App" and "2.1" the text reads "You are up to date: App 2.1 is the newest version available."
  replaceFirst(text, "%2", running);
  replaceFirst(text, "%1", mAppName);
  plat::MessageBox::Alert(text);
}

// ---- shared operations

void UpdaterEngine::DisplayError(const std::string& detail) {
  plat::MessageBox::Alert(std::string(kFailedToFindUpdate) + "\n\n" + detail);
}

void UpdaterEngine::SetSocketProxy(plat::HttpsStream& socket) {
  const std::optional<HttpProxy> proxy = ProxyEnvironment::Read();
  if (!proxy) return;
  // Host and port fall back separately: an empty host with port 3128 keeps the socket's host and
  // changes its port alone. A port of 0 or less counts as not given.
  const std::string host = proxy->Host.empty() ? socket.ProxyHost() : proxy->Host;
  const int port = proxy->Port > 0 ? proxy->Port : socket.ProxyPort();
  socket.SetProxy(host, port);
}

std::filesystem::path UpdaterEngine::ExtraCaFile() { return AppSettings::Get(kExtraCaSetting, ""); }

void UpdaterEngine::SetUpStream(plat::HttpsStream& stream) {
  SetSocketProxy(stream);
  stream.SetExtraCaFile(ExtraCaFile());
}

void UpdaterEngine::SetPageDeadline(plat::HttpsStream& stream) {
  stream.SetDeadline(kPageDeadline, plat::ExchangeDeadline::kSlowLineBytesPerSecond);
}

// ---- preferences

std::string UpdaterEngine::LoadPrefValue(const std::string& key) {
  const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kPreferencesOrganization,
                           kPreferencesApplication);
  const QVariant value = settings.value(QString::fromStdString(key));
  // A value of another type counts as missing: a stored boolean gives empty text, not "true".
  if (value.typeId() != QMetaType::QString) return {};
  return value.toString().toStdString();
}

void UpdaterEngine::SavePrefValue(const std::string& key, const std::string& value) {
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kPreferencesOrganization,
                     kPreferencesApplication);
  settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
  // Writes the change out before returning, so it survives if the program later ends abruptly.
  settings.sync();
}

// ---- helpers

std::string UpdaterEngine::findDomainName(const std::string& address) {
  const auto slashes = address.find("//");
  if (slashes == std::string::npos) return {};
  const auto start = slashes + 2;
  // The search starts behind the two slashes, or it would find them again. In "//host:81/feed"
  // start is 2 and end is 9, which gives the seven characters "host:81".
  const auto end = address.find('/', start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string UpdaterEngine::HostWithoutPort(const std::string& domain) {
  if (domain.starts_with('[')) {
    const auto close = domain.find(']');
    // In "[::1]:81" the bracket closes at 4, so three characters from 1 give "::1". Without a
    // closing bracket just the opening one is dropped.
    return close == std::string::npos ? domain.substr(1) : domain.substr(1, close - 1);
  }
  const auto colon = domain.find(':');
  // A second colon marks a bare IPv6 address, whose colons do not introduce a port: "::1" stays
  // whole, while "host:81" becomes "host".
  if (colon == std::string::npos || domain.find(':', colon + 1) != std::string::npos) return domain;
  return domain.substr(0, colon);
}

std::string UpdaterEngine::AppNameFromFile(std::string fileName) {
  // Each ending goes once, in this order: "app.debug.exe" becomes "app.debug", then "app";
  // "a.exe.exe" keeps one ".exe".
  for (const char* part : {".exe", ".app", ".debug"}) removeFirst(fileName, part);
  return fileName;
}
