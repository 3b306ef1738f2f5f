#include "platform/TlsTrust.h"

#include <QSslSocket>
#include <QString>

namespace plat {

QSslConfiguration VerifiedTls(const std::filesystem::path& extraCaFile) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCaFile.empty()) {
    tls.addCaCertificates(QString::fromStdString(extraCaFile.string()), QSsl::Pem);
  }
  return tls;
}

}  // namespace plat
