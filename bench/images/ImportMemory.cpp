// Peak memory of importing one photograph, measured from outside with /usr/bin/time -v
// (see measure-memory.sh). Modes:
//   make                the 24-megapixel fixture (run first, on its own)
//   import FILE         proxy and thumbnail with colour conversion, as the import window does
//   full-decode FILE    the reference: the whole picture decoded at full size
//   idle                nothing: the program's own footprint

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "images/ImageHelper.h"
#include "platform/imaging/JpegCodec.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "idle";
  const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (std::strcmp(mode, "make") == 0) {
    const QString path = benchsupport::TwentyFourMegapixel(file);
    std::printf("%s\n", path.toLocal8Bit().constData());
    return path.isEmpty() ? 1 : 0;
  }
  if (std::strcmp(mode, "import") == 0) {
    const auto image =
        ImageHelper::ImportPictureToImageMBS(plat::FolderItem(file.toStdString()), true, {}, false);
    if (!image) return 1;
    std::printf("proxy %dx%d thumbnail %dx%d of %dx%d\n", image->Proxy->Width(),
                image->Proxy->Height(), image->Thumb->Width(), image->Thumb->Height(),
                image->OriginalWidth, image->OriginalHeight);
    return 0;
  }
  if (std::strcmp(mode, "full-decode") == 0) {
    const auto decoded = plat::JpegCodec::Read(file);
    if (!decoded.picture) return 1;
    std::printf("full %dx%d\n", decoded.picture->Width(), decoded.picture->Height());
    return 0;
  }
  return 0;
}
