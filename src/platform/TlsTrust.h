#pragma once
// The one set-up of the platform's HTTPS clients, for the platform layer's own sources: which
// addresses they fetch at all, and the request they send, its peer always verified against
// the system's CAs plus an optional extra CA file.

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>
#include <filesystem>

namespace plat {

// True for a valid https address that names a host: the only kind the clients fetch.
bool IsHttpsWithHost(const QUrl& url);

// The largest extra CA file read: far more than a list of CAs takes. A larger one adds none,
// nor does a path that names no regular file (a folder, a pipe, a device).
inline constexpr qint64 kMaxExtraCaFileBytes = 1024 * 1024;

// The extra CA file is read once per run, at its first use; a later change to the file is
// not seen until the next start.
QSslConfiguration VerifiedTls(const std::filesystem::path& extraCaFile);

// A request for the address that follows no redirect (the caller decides on each), speaks
// HTTP/1.1, neither reads nor fills a cache, and verifies the peer as VerifiedTls does.
QNetworkRequest VerifiedRequest(const QUrl& url, const std::filesystem::path& extraCaFile);

}  // namespace plat
