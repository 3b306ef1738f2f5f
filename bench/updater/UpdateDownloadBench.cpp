// A 200 MB installer from the local HTTPS server through the whole update window (stream,
// private file, MD5 as the bytes arrive, the length and digest checks, the opener), beside
// the least any download must do: a plain QNetworkAccessManager GET written to a file as it
// arrives. "peak_MB" is the growth of the process's peak resident memory during one run
// (the server sends one 1 MB copy at a time, so it adds little): the window reads at most
// 1 MB ahead, so it stays far below the download's size; the plain reference keeps Qt's
// unbounded read buffer. The target is a time ratio under 1.5.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "TestHttpsServer.h"
#include "common/ResidentMemory.h"
#include "foundation/AppSettings.h"
#include "platform/DesktopFake.h"
#include "platform/MessageBoxFake.h"
#include "platform/UpdateWindowViewFake.h"
#include "updater/UpdateWindow.h"

namespace {

constexpr int64_t kPieceBytes = 1024 * 1024;
constexpr int64_t kCopies = 200;
constexpr int64_t kTotalBytes = kPieceBytes * kCopies;

void spinUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The server and its one installer, made by each benchmark and ended by it while the
// application still runs: the server's thread is stopped through its event loop, which a
// static's end, after main's return, would wait on for ever.
struct Download {
  testnet::TestHttpsServer server;
  std::string digest;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvo-update-bench";

  Download() {
    testnet::ScriptedReply reply;
    for (int64_t i = 0; i < kPieceBytes; ++i) reply.Body.push_back(static_cast<char>(i * 31));
    reply.Repeat = kCopies;
    QCryptographicHash md5(QCryptographicHash::Md5);
    const QByteArray piece = QByteArray::fromStdString(reply.Body);
    for (int64_t i = 0; i < kCopies; ++i) md5.addData(piece);
    digest = md5.result().toHex().toStdString();
    server.Script("/korvo.deb", std::move(reply));
    AppSettings::Override("ExtraCaCertificates",
                          testnet::TestHttpsServer::CertificateFile().string());
  }

  std::string url() const {
    return "https://127.0.0.1:" + std::to_string(server.Port()) + "/korvo.deb";
  }
};

void BM_UpdateWindowDownload(benchmark::State& state) {
  const Download d;
  plat::UpdateWindowViewFake::Install();
  auto boxes = std::make_shared<plat::MessageBoxFake>();
  plat::MessageBox::SetInstance(boxes);
  UpdateWindow::SetDownloadRoot(d.folder);
  double peak = 0;
  for (auto _ : state) {
    auto desktop = std::make_shared<plat::DesktopFake>();
    plat::Desktop::SetInstance(desktop);
    ResidentMemory::ResetPeak();
    const double before = ResidentMemory::Peak();
    UpdateWindow::Instance().Init("9.0", "", d.url(), kTotalBytes, d.digest, "Korvo");
    plat::UpdateWindowViewFake::Last()->Press(plat::UpdateWindowView::Control::InstallButton);
    spinUntil([&] { return !desktop->OpenedUrls().empty() || !boxes->ShownBoxes().empty(); });
    peak = std::max(peak, ResidentMemory::Peak() - before);
    if (!boxes->ShownBoxes().empty()) state.SkipWithError(boxes->Texts().front().c_str());
    state.PauseTiming();
    UpdateWindow::Reset();
    std::filesystem::remove_all(d.folder);
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
  state.SetBytesProcessed(state.iterations() * kTotalBytes);
  plat::Desktop::SetInstance(nullptr);
  plat::MessageBox::SetInstance(nullptr);
  plat::UpdateWindowView::SetFactory({});
}

void BM_PlainDownloadToFile(benchmark::State& state) {
  const Download d;
  QNetworkAccessManager manager;
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.addCaCertificates(
      QString::fromStdString(testnet::TestHttpsServer::CertificateFile().string()), QSsl::Pem);
  const QString path = QString::fromStdString((d.folder.parent_path() / "plain.deb").string());
  double peak = 0;
  for (auto _ : state) {
    ResidentMemory::ResetPeak();
    const double before = ResidentMemory::Peak();
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QNetworkRequest request(QUrl(QString::fromStdString(d.url())));
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = manager.get(request);
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [&file, reply] { file.write(reply->readAll()); });
    spinUntil([&] { return reply->isFinished(); });
    file.write(reply->readAll());
    file.close();
    peak = std::max(peak, ResidentMemory::Peak() - before);
    if (file.size() != kTotalBytes) state.SkipWithError("short download");
    delete reply;
  }
  state.counters["peak_MB"] = peak;
  state.SetBytesProcessed(state.iterations() * kTotalBytes);
  QFile::remove(path);
}

BENCHMARK(BM_UpdateWindowDownload)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainDownloadToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
