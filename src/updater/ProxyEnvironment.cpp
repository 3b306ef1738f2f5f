#include "updater/ProxyEnvironment.h"

#include <QString>
#include <QUrl>
#include <cstdlib>

std::optional<HttpProxy> ProxyEnvironment::Read() {
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return Parse(value);
  }
  return std::nullopt;
}

HttpProxy ProxyEnvironment::Parse(const std::string& value) {
  QString text = QString::fromStdString(value).trimmed();
  // Without a scheme the URL reader would take the host for one.
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("http://"));
  const QUrl url(text);
  HttpProxy proxy;
  if (!url.isValid()) return proxy;
  proxy.Host = url.host().toStdString();
  const int port = url.port(0);
  if (port > 0 && port <= 65535) proxy.Port = port;
  return proxy;
}
