#include "platform/TlsTrust.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslSocket>
#include <QString>
#include <filesystem>
#include <map>
#include <mutex>

namespace plat {

namespace {

// The CAs of the file, none when it cannot be read or is larger than the bound. Read up to
// one byte past the bound, so a file that grows or never ends costs no more. Only a regular
// file is opened: a pipe's open waits for a writer, a terminal's read for a line, and with
// them every request of every thread.
QList<QSslCertificate> readCertificates(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return {};
  const QByteArray pem = in.read(kMaxExtraCaFileBytes + 1);
  if (pem.size() > kMaxExtraCaFileBytes) return {};
  return QSslCertificate::fromData(pem, QSsl::Pem);
}

// Each file is read once, by whichever thread asks first: every request asks, and a
// request must not read a file anew. Never destroyed: a worker left running at the end may
// still ask while the statics go.
QList<QSslCertificate> extraCertificates(const std::filesystem::path& file) {
  static auto* const mutex = new std::mutex;
  static auto* const read = new std::map<std::filesystem::path, QList<QSslCertificate>>;
  const std::lock_guard lock(*mutex);
  auto found = read->find(file);
  if (found == read->end()) found = read->emplace(file, readCertificates(file)).first;
  return found->second;
}

}  // namespace

bool IsHttpsWithHost(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QSslConfiguration VerifiedTls(const std::filesystem::path& extraCaFile) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCaFile.empty()) {
    tls.addCaCertificates(extraCertificates(extraCaFile));
  }
  return tls;
}

QNetworkRequest VerifiedRequest(const QUrl& url, const std::filesystem::path& extraCaFile) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setSslConfiguration(VerifiedTls(extraCaFile));
  return request;
}

}  // namespace plat
