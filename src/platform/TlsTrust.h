#pragma once
// The one TLS set-up of the platform's HTTPS clients: the peer is always verified, against
// the system's CAs plus an optional extra CA file. For the platform layer's own sources.

#include <QSslConfiguration>
#include <filesystem>

namespace plat {

QSslConfiguration VerifiedTls(const std::filesystem::path& extraCaFile);

}  // namespace plat
