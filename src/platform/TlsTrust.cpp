#include "platform/TlsTrust.h"

#include <QSslSocket>
#include <QString>

namespace plat {

bool IsHttpsWithHost(const QUrl& url) {
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QSslConfiguration VerifiedTls(const std::filesystem::path& extraCaFile) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCaFile.empty()) {
    tls.addCaCertificates(QString::fromStdString(extraCaFile.string()), QSsl::Pem);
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
