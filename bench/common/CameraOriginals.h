#pragma once
// Camera-sized JPEG files for the benchmarks, made once in a folder and kept for later runs:
// the landscape test photographs enlarged to the given size with ImageMagick, keeping their
// EXIF blocks and profiles, so that a decode costs what a camera's file costs.

#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace CameraOriginals {

inline std::vector<std::filesystem::path> Make(const std::filesystem::path& folder, int count,
                                               int width, int height) {
  std::vector<std::filesystem::path> files;
  std::filesystem::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    const std::filesystem::path file = folder / ("IMG_" + std::to_string(1000 + i) + ".jpg");
    if (!std::filesystem::exists(file)) {
      const std::filesystem::path source = std::filesystem::path(KORVO_TESTDATA_DIR) / "photos" /
                                           ("landscape_" + std::to_string(1 + i % 5) + ".jpg");
      QProcess::execute("convert", {QString::fromStdString(source.string()), "-resize",
                                    QString("%1x%2!").arg(width).arg(height), "-quality", "92",
                                    QString::fromStdString(file.string())});
    }
    files.push_back(file);
  }
  return files;
}

}  // namespace CameraOriginals
