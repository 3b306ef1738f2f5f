#pragma once
// Fixtures for the image-helper tests beside the imaging ones: JPEG files made with the
// codec, raw files, folder items, and the log lines a call adds.

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "ImagingFixtures.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

namespace imagestest {

// A JPEG of one colour with the embedded profile (none when empty), in a fresh folder.
QString MakeJpeg(int width, int height, plat::Color color, const QByteArray& icc,
                 const std::string& name = "photo.jpg");
plat::FolderItem Item(const QString& path);
plat::FolderItem PhotoItem(const std::string& name);
using imagingtest::MeanDifference;
using imagingtest::Solid;
using imagingtest::SystemProfile;
using imagingtest::WriteFile;

// The log lines written after it was made.
class LogWatch {
 public:
  LogWatch();
  std::vector<std::string> NewLines() const;

 private:
  size_t mStart = 0;  // log lines present when watching began
};

}  // namespace imagestest
