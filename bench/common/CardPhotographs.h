#pragma once
// A card's worth of distinct camera-sized photographs for the benchmarks (header only), made
// once and kept in the temporary folder for later runs, as a real card would be read:
// every file another picture, with a photograph's detail at every scale the import works
// at. Each is a mosaic of four by four tiles of the test photographs (each tile another
// photograph, crop and mirroring, so no two files are alike), with a light sensor grain, and
// a camera's EXIF block and profile, encoded at quality 92: files of about 4 MB where the
// test photographs only enlarged are smooth files of 2 MB whose thumbnails and proxies
// compress better than a real card's.

#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Picture.h"
#include "platform/imaging/JpegCodec.h"

namespace CardPhotographs {

namespace detail {

constexpr int kTiles = 4;  // across and down

// The test photographs the tiles are drawn from, decoded once.
inline std::vector<QImage> Sources() {
  std::vector<QImage> sources;
  for (const char* kind : {"landscape_", "portrait_"})
    for (int i = 1; i <= 8; ++i) {
      const auto read = plat::JpegCodec::Read(QString::fromStdString(
          (std::filesystem::path(KORVO_TESTDATA_DIR) / "photos" /
           (kind + std::to_string(i) + ".jpg"))
              .string()));
      if (read.picture) sources.push_back(read.picture->Image().convertToFormat(QImage::Format_RGB32));
    }
  return sources;
}

// A small fast generator: the grain needs no quality, only no pattern the eye or the
// encoder could find.
inline std::uint32_t Next(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

inline QImage Mosaic(const std::vector<QImage>& sources, int index, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  std::uint32_t random = 2463534242u + static_cast<std::uint32_t>(index) * 2654435761u;
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int tile = 0; tile < kTiles * kTiles; ++tile) {
      const QImage& source = sources[Next(random) % sources.size()];
      // Four fifths of the source, from a corner of its own, mirrored or not.
      const int w = source.width() * 4 / 5, h = source.height() * 4 / 5;
      const QRect from(int(Next(random) % std::uint32_t(source.width() - w)),
                       int(Next(random) % std::uint32_t(source.height() - h)), w, h);
      const bool mirrored = Next(random) % 2 == 1;
      const QRect to(tile % kTiles * width / kTiles, tile / kTiles * height / kTiles,
                     width / kTiles + 1, height / kTiles + 1);
      painter.drawImage(to, mirrored ? source.copy(from).mirrored(true, false) : source,
                        mirrored ? QRect(QPoint(0, 0), from.size()) : from);
    }
  }
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int grain = int(Next(random) % 13) - 6;
      const QRgb p = line[x];
      line[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
    }
  }
  return picture;
}

}  // namespace detail

// The folder of `count` photographs IMG_10000.jpg, IMG_10001.jpg ... of width x height,
// made where no earlier run left it (whole or not at all: a run stopped midway leaves no
// half folder to take next time).
inline std::filesystem::path Make(int count, int width, int height) {
  namespace fs = std::filesystem;
  const fs::path kept = fs::temp_directory_path() /
                        ("korvo-card-" + std::to_string(count) + "x" + std::to_string(width) +
                         "x" + std::to_string(height) + "-v1");
  if (fs::is_directory(kept)) return kept;
  const fs::path partial = kept.string() + ".partial";
  std::error_code ec;
  fs::remove_all(partial, ec);
  fs::create_directories(partial);
  const std::vector<QImage> sources = detail::Sources();
  plat::JpegWriteOptions options;
  options.quality = 92;
  plat::JpegReadOptions headerOnly;
  headerOnly.decodePixels = false;
  const auto camera = plat::JpegCodec::Read(
      QString::fromStdString((fs::path(KORVO_TESTDATA_DIR) / "photos" / "Canon_40D.jpg").string()),
      headerOnly);
  options.exif = camera.exif;
  options.iccProfile = camera.iccProfile;
  std::atomic<int> next{0};
  std::atomic<bool> written{!sources.empty()};
  std::vector<std::thread> makers;
  // A few makers: the machine may be shared, and this runs once.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned t = 0; t < threads; ++t)
    makers.emplace_back([&] {
      for (int i = next++; i < count && written; i = next++) {
        const fs::path file = partial / ("IMG_" + std::to_string(10000 + i) + ".jpg");
        const auto picture = plat::Picture::FromImage(detail::Mosaic(sources, i, width, height));
        if (!plat::JpegCodec::Write(QString::fromStdString(file.string()), *picture, options))
          written = false;
      }
    });
  for (std::thread& maker : makers) maker.join();
  if (!written) return {};
  fs::rename(partial, kept, ec);
  return ec ? fs::path{} : kept;
}

}  // namespace CardPhotographs
