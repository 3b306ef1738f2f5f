/*
 * Parses the address with Qt and accepts it if valid, https in any letter case, and with a host.
 */
#include "webservice/WebAddress.h"

#include <QUrl>

bool WebAddress::IsSecure(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::TolerantMode);
  return url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}
