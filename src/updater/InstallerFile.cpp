#include "updater/InstallerFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QUrl>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace {

constexpr int kMaxNames = 10000;            // install .. install9999, then give up
constexpr size_t kMaxExtensionLength = 16;  // longer is no extension but a name

}  // namespace

std::string InstallerFile::Extension(const std::string& downloadUrl) {
  const std::string name = QUrl(QString::fromStdString(downloadUrl)).fileName().toStdString();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {};
  const std::string extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > kMaxExtensionLength) return {};
  for (const char c : extension) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  }
  return "." + extension;
}

std::filesystem::path InstallerFile::FreeName(const std::filesystem::path& folder,
                                              const std::string& downloadUrl) {
  const std::string extension = Extension(downloadUrl);
  for (int n = 0; n < kMaxNames; ++n) {
    const std::string name = "install" + (n == 0 ? std::string() : std::to_string(n)) + extension;
    const std::filesystem::path candidate = folder / name;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
      return candidate;
    }
  }
  return {};
}

InstallerFile::InstallerFile() = default;

InstallerFile::~InstallerFile() {
  if (mFd >= 0) ::close(mFd);
}

bool InstallerFile::Create(const std::filesystem::path& root, const std::string& downloadUrl) {
  std::error_code error;
  std::filesystem::create_directories(root, error);
  mFolder = std::make_unique<QTemporaryDir>(QString::fromStdString((root / "update-").string()) +
                                            QStringLiteral("XXXXXX"));
  if (!mFolder->isValid()) return false;
  const std::filesystem::path folder = mFolder->path().toStdString();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  if (error) return false;
  // Another name when one appeared between the look and the creation.
  for (int attempt = 0; attempt < kMaxNames; ++attempt) {
    const std::filesystem::path candidate = FreeName(folder, downloadUrl);
    if (candidate.empty()) return false;
    mFd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mFd >= 0) {
      mPath = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool InstallerFile::Append(std::string_view piece) {
  if (mFd < 0) return false;
  mMd5.addData(QByteArrayView(piece.data(), static_cast<qsizetype>(piece.size())));
  mBytes += static_cast<int64_t>(piece.size());
  while (!piece.empty()) {
    const ssize_t written = ::write(mFd, piece.data(), piece.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    piece.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool InstallerFile::Finish() {
  if (mFd < 0) return false;
  const bool closed = ::close(mFd) == 0;
  mFd = -1;
  return closed;
}

void InstallerFile::Keep() {
  if (mFolder) mFolder->setAutoRemove(false);
}

std::string InstallerFile::Md5Hex() const { return mMd5.result().toHex().toStdString(); }
