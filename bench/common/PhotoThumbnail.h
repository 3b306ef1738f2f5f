#pragma once
// The stored thumbnail of a real camera photograph, as the import makes it (467 x 350 from a
// 3264 x 2448 original, about 300 KB once stored as PNG): the benchmarks that read, hold or
// draw thumbnails then cost what a real project's do. A smooth gradient of the same size
// packs into a fifth of the bytes and decodes in a fraction of the time, and the bounds sized
// from such figures do not hold for real projects.
//
// The index turns the photograph one of four ways (as taken, mirrored, upside down, both), so
// neighbouring images differ; images four apart share the same pixels, which keeps a
// benchmark of thousands of decoded thumbnails at the memory of four.

#include <QImage>
#include <array>
#include <filesystem>

#include "images/ImageHelper.h"
#include "platform/FolderItem.h"

namespace benchsupport {

inline QImage PhotoThumbnail(int index) {
  static const std::array<QImage, 4> kThumbs = [] {
    const std::filesystem::path file =
        std::filesystem::path(KORVO_TESTDATA_DIR) / "photos" / "jolla.jpg";
    const auto imported =
        ImageHelper::ImportPictureToImageMBS(plat::FolderItem(file.string()), true, {}, false);
    const QImage taken = imported && imported->Thumb ? imported->Thumb->Image() : QImage();
    return std::array<QImage, 4>{taken, taken.mirrored(true, false), taken.mirrored(false, true),
                                 taken.mirrored(true, true)};
  }();
  return kThumbs[static_cast<size_t>(index) % kThumbs.size()];
}

}  // namespace benchsupport
