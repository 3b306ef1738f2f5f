#include "updater/UpdateWindow.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "foundation/Debug.h"
#include "platform/Desktop.h"
#include "platform/HttpsStream.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "platform/Timer.h"
#include "platform/UpdateWindowView.h"
#include "shell/App.h"
#include "shell/AppTexts.h"
#include "updater/InstallerFile.h"
#include "updater/ReleaseNotes.h"
#include "updater/UpdaterEngine.h"

using Control = plat::UpdateWindowView::Control;

namespace {

std::string text(const std::string& name, const char* english) {
  return AppTexts::Localized("UpdateWindow." + name, english, {});
}

// The text with the first occurrence of the placeholder replaced.
std::string replaceFirst(std::string text, const std::string& placeholder,
                         const std::string& value) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

// The message codes of the transport's failures.
int errorCode(plat::HttpsStream::Error error) {
  using E = plat::HttpsStream::Error;
  switch (error) {
    case E::None: return UpdateWindow::kNoError;
    case E::HostNotFound: return UpdateWindow::kAddressNotResolved;
    case E::ConnectionRefused:
    case E::ConnectionLost:
    case E::TimedOut: return UpdateWindow::kLostConnection;
    case E::TooLarge: return UpdateWindow::kOutOfMemory;
    case E::NotHttps:
    case E::TlsFailed:
    case E::ProxyFailed:
    case E::Other: break;
  }
  return UpdateWindow::kDriversError;
}

// The free bytes of the disk the folder is on, or of its nearest existing parent (the
// download folder is made only when the reply comes).
std::uintmax_t freeBytes(std::filesystem::path folder) {
  std::error_code error;
  while (!folder.empty() && !std::filesystem::exists(folder, error)) {
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  // Unknown room is no reason to refuse: a full disk still fails the write.
  if (error) return std::numeric_limits<std::uintmax_t>::max();
  return space.available;
}

std::unique_ptr<UpdateWindow>& theWindow() {
  static std::unique_ptr<UpdateWindow> window;  // main thread only
  return window;
}

std::filesystem::path& chosenRoot() {
  static std::filesystem::path root;  // main thread only
  return root;
}

}  // namespace

// ---- the one window

UpdateWindow& UpdateWindow::Instance() {
  std::unique_ptr<UpdateWindow>& window = theWindow();
  // The window's controls must go while the application object still exists; after an
  // install the window is still open when the event loop ends.
  static const bool droppedAtQuit = [] {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      QObject::connect(application, &QCoreApplication::aboutToQuit, [] { Reset(); });
    }
    return true;
  }();
  (void)droppedAtQuit;
  if (!window || window->mClosed) window = std::make_unique<UpdateWindow>();
  return *window;
}

bool UpdateWindow::IsOpen() { return theWindow() && theWindow()->mShown && !theWindow()->mClosed; }

void UpdateWindow::Reset() { theWindow().reset(); }

UpdateWindow::UpdateWindow() { buildView(); }

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::buildView() {
  mView = plat::UpdateWindowView::Create();
  plat::UpdateWindowView& view = *mView;
  view.SetTitle(text("kUpdateWindowTitle", kUpdateWindowTitle));
  view.SetText(Control::Sentence, text("kXIsAvailable", kXIsAvailable));
  view.SetText(Control::LaterButton, text("kRemindMeLater", kRemindMeLater));
  view.SetText(Control::SkipButton, text("kSkipThisVersion", kSkipThisVersion));
  view.SetText(Control::CancelButton, text("kCancel", kCancel));
  view.SetText(Control::NotesLabel, text("kReleaseNotesLabel", kReleaseNotesLabel));
  view.SetText(Control::Headline, text("kNewUpdateAvailable", kNewUpdateAvailable));
  view.SetText(Control::InstallButton, text("kInstallUpdate", kInstallUpdate));
  for (const Control hidden :
       {Control::Progress, Control::SkipButton, Control::CancelButton, Control::Warning}) {
    view.SetVisible(hidden, false);
  }
  view.InstallAction = [this] { InstallButton_Action(); };
  view.LaterAction = [this] { LaterButton_Action(); };
  view.SkipAction = [this] { CancelButton_Action(); };
  view.CancelAction = [this] { CancelButton_Action(); };
  view.Closed = [this] { Closed(); };

  mEnableCancelTimer = plat::TimerService::Instance().CreateTimer();
  mEnableCancelTimer->Action = [this] {
    if (!mClosed) mView->SetEnabled(Control::CancelButton, true);
  };
}

void UpdateWindow::Init(const std::string& version, const std::string& releaseNotesUrl,
                        const std::string& downloadUrl, int64_t length, const std::string& checksum,
                        const std::string& appName) {
  mView->SetTitle(text("kUpdateWindowTitle", kUpdateWindowTitle));
  mDownloadUrl = downloadUrl;
  mDownloadLength = length;
  mDownloadCheckSum = checksum;
  mView->SetText(Control::Headline,
                 replaceFirst(text("kNewUpdateAvailable", kNewUpdateAvailable), "%", appName));
  // "%1" last, so a version text holding "%1" gets the name too.
  std::string sentence = text("kXIsAvailable", kXIsAvailable);
  sentence = replaceFirst(sentence, "%3", App::ShortVersion());
  sentence = replaceFirst(sentence, "%2", version);
  sentence = replaceFirst(sentence, "%1", appName);
  mView->SetText(Control::Sentence, sentence);
  loadNotes(releaseNotesUrl);
  mView->Show();
  mShown = true;
}

// The notes come over the same verified https as the download, and the view is given only
// their text, reduced in one pass so no markup can hold the window up; a notes page that
// does not come is an empty view, not a failure.
void UpdateWindow::loadNotes(const std::string& url) {
  mNotes = std::make_unique<plat::HttpsStream>();
  UpdaterEngine::SetUpStream(*mNotes);
  mNotes->SetGatherBody(true, kMaxNotesBytes);
  UpdaterEngine::SetPageDeadline(*mNotes);
  mNotes->Finished = [this](const plat::HttpsStream::Reply& reply) {
    if (!mClosed && reply.Status >= 200 && reply.Status <= 299)
      mView->SetNotesText(ReleaseNotes::PlainText(reply.Body));
  };
  mNotes->Get(url);
}

// ---- the download

std::string UpdateWindow::refusal() const {
  if (mDownloadLength > kMaxInstallerBytes) return text("kImplausibleSize", kImplausibleSize);
  if (static_cast<std::uintmax_t>(std::max<int64_t>(mDownloadLength, 0)) >
      freeBytes(DownloadRoot())) {
    return text("kFailedToWriteUpdater", kFailedToWriteUpdater);
  }
  return {};
}

void UpdateWindow::InstallButton_Action() {
  if (mClosed) return;
  if (const std::string refused = refusal(); !refused.empty()) {
    Debug::Info("UpdateWindow", "The download of " + std::to_string(mDownloadLength) +
                                    " bytes was not started: " + refused);
    return plat::MessageBox::Alert(refused);
  }
  plat::UpdateWindowView& view = *mView;
  view.SetEnabled(Control::InstallButton, false);
  view.SetText(Control::InstallButton, text("kDownloadingDots", kDownloadingDots));
  view.SetVisible(Control::InstallButton, false);
  view.SetVisible(Control::LaterButton, false);
  view.SetVisible(Control::SkipButton, false);
  view.SetProgress(0);
  view.SetVisible(Control::Progress, true);
  view.SetEnabled(Control::CancelButton, false);
  view.SetVisible(Control::CancelButton, true);
  mEnableCancelTimer->Start(kEnableCancelMs, false);

  mSock = std::make_unique<plat::HttpsStream>();
  UpdaterEngine::SetUpStream(*mSock);
  mSock->Headers = [this](const plat::HttpsStream::Reply& head) { sock_Headers(head.Status); };
  mSock->Data = [this](std::string_view piece, int64_t received, int64_t total) {
    sock_ReceiveProgress(piece, received, total);
  };
  mSock->Finished = [this](const plat::HttpsStream::Reply& reply) {
    sock_PageReceived(reply.Status, reply.Header("Location"));
  };
  mSock->Failed = [this](plat::HttpsStream::Error error) { SockError(errorCode(error)); };
  startGet(mDownloadUrl);
}

void UpdateWindow::showOffer() {
  plat::UpdateWindowView& view = *mView;
  mEnableCancelTimer->Stop();
  view.SetVisible(Control::Progress, false);
  view.SetVisible(Control::CancelButton, false);
  view.SetText(Control::InstallButton, text("kInstallUpdate", kInstallUpdate));
  view.SetEnabled(Control::InstallButton, true);
  view.SetVisible(Control::InstallButton, true);
  view.SetVisible(Control::LaterButton, true);
}

void UpdateWindow::keepInstaller() {
  // Nothing is running any more, so the window goes back to its offer: the user can close
  // it or try again, and the log tells where to find the checked installer meanwhile.
  Debug::Info("UpdateWindow", "The verified installer was kept at " + mFile->Path().string());
  mFile.reset();
  showOffer();
}

void UpdateWindow::startGet(const std::string& url) {
  mFile.reset();
  mSock->Get(url);
}

// Only a success's body is the installer: it goes straight into a new private file.
void UpdateWindow::sock_Headers(int status) {
  if (status < 200 || status > 299) return;
  mFile = std::make_unique<InstallerFile>();
  if (!mFile->Create(DownloadRoot(), mSock->Url())) {
    UpdaterEngine::SetLastUpdateVersion("");
    fail(text("kFailedToWriteUpdater", kFailedToWriteUpdater));
  }
}

void UpdateWindow::sock_ReceiveProgress(std::string_view piece, int64_t received, int64_t total) {
  if (mClosed || !mFile) return;
  if (!mFile->Append(piece)) {
    UpdaterEngine::SetLastUpdateVersion("");
    return fail(text("kFailedToWriteUpdater", kFailedToWriteUpdater));
  }
  // Past the expected length the file cannot be the installer: no need to wait for more.
  if (mFile->Bytes() > mDownloadLength) {
    return fail(text("kFailedToDownloadFile", kFailedToDownloadFile));
  }
  const int64_t whole = total > 0 ? total : mDownloadLength;
  const double percent = whole > 0 ? static_cast<double>(received) * 100.0 / whole : 0.0;
  mView->SetProgress(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
}

void UpdateWindow::sock_PageReceived(int status, const std::string& location) {
  if (mClosed) return;
  if (status >= 300 && status <= 399) {
    ++mRedirectCount;
    if (mRedirectCount > kMaxRedirects) {
      stopDownload();
      showOffer();
      return UpdaterEngine::DisplayError(kTooManyRedirects);
    }
    if (!location.empty()) {
      // A relative address names a place on the https server that answered.
      const std::string next = mSock->Resolved(location);
      if (plat::HttpsStream::IsHttpsAddress(next)) return startGet(next);
      stopDownload();
      showOffer();
      return UpdaterEngine::DisplayError(kNotHttpsRedirect);
    }
    UpdaterEngine::DisplayError(kNoNewLocation);
  }
  if (status < 200 || status > 299) {
    stopDownload();
    return SockError(status);
  }
  SockPageReceived();
}

void UpdateWindow::SockPageReceived() {
  if (!mFile) return;
  if (mFile->Bytes() != mDownloadLength) {
    return fail(text("kFailedToDownloadFile", kFailedToDownloadFile));
  }
  if (mDownloadCheckSum.empty() || !plat::SameNoCase(mFile->Md5Hex(), mDownloadCheckSum)) {
    return fail(text("kFailedToDownloadFile2", kFailedToDownloadFile2));
  }
  if (!mFile->Finish()) {
    UpdaterEngine::SetLastUpdateVersion("");
    return fail(text("kFailedToWriteUpdater", kFailedToWriteUpdater));
  }
  // The installer stays for whoever opens it, whether or not the opening works.
  mFile->Keep();
  // The quit's questions come first: an installer opened beside an application that stays
  // (its user chose to go on with a look not yet applied) would run against it.
  App* app = App::Instance();
  if (app && !app->ReadyToQuit()) return keepInstaller();
  const std::string address =
      QUrl::fromLocalFile(QString::fromStdString(mFile->Path().string())).toString().toStdString();
  if (!plat::Desktop::Instance().OpenUrl(address)) {
    keepInstaller();
    const std::string code = std::to_string(kOpenerRefused);
    return plat::MessageBox::Alert(
        replaceFirst(text("kFailedToLaunchUpdater", kFailedToLaunchUpdater), "%", code));
  }
  mFile.reset();
  if (app) {
    app->FinishShutDown();
  } else {
    plat::Desktop::Instance().Quit(0);
  }
}

void UpdateWindow::SockError(int code) {
  if (mClosed) return;
  stopDownload();
  showOffer();
  UpdaterEngine::SetLastUpdateVersion("");
  plat::MessageBox::Alert(NetworkErrorText(code));
}

std::string UpdateWindow::ErrorDetail(int code) {
  switch (code) {
    case kNoError: return ": No error.";
    case kDriversError: return ": There was an error opening and initializing the drivers.";
    case kLostConnection: return ": This code means that you lost your connection.";
    case kAddressNotResolved: return ": Unable to resolve the address that was specified.";
    case kInvalidPort: return ": This error means that the port you specified is invalid.";
    case kOutOfMemory: return ": This error indicates that your application has run out of memory.";
    default: return {};
  }
}

std::string UpdateWindow::NetworkErrorText(int code) {
  const std::string number = std::to_string(code);
  return replaceFirst(text("kNetworkError", kNetworkError), "%", number) + "\n\n" + number +
         ErrorDetail(code);
}

void UpdateWindow::fail(const std::string& message) {
  stopDownload();
  showOffer();
  plat::MessageBox::Alert(message);
}

void UpdateWindow::stopDownload() {
  if (mSock) mSock->Abort();
  mFile.reset();
}

// ---- closing

void UpdateWindow::LaterButton_Action() {
  UpdaterEngine::SetLastUpdateVersion("");
  closeWindow(true);
}

void UpdateWindow::CancelButton_Action() { closeWindow(true); }

void UpdateWindow::Closed() { closeWindow(false); }

// The view stays until the window object goes (the next Instance makes a new one), so a
// handler of the view never outlives it; being closed is what silences every late event.
void UpdateWindow::closeWindow(bool closeView) {
  if (mClosed) return;
  mClosed = true;
  mShown = false;
  stopDownload();
  mNotes.reset();
  mEnableCancelTimer->Stop();
  if (closeView) mView->Close();
}

// ---- the download folder

std::filesystem::path UpdateWindow::DownloadRoot() {
  if (!chosenRoot().empty()) return chosenRoot();
  QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty())
    cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return std::filesystem::path(cache.toStdString()) / "updates";
}

void UpdateWindow::SetDownloadRoot(std::filesystem::path folder) {
  chosenRoot() = std::move(folder);
}
