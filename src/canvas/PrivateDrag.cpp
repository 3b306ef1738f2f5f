#include "canvas/PrivateDrag.h"

#include <unistd.h>

#include <QByteArray>
#include <random>
#include <string>

#include "toolkit/FlatUIObject.h"

namespace {

// The process id alone could be reused by a later process; a random part drawn once per
// run tells two runs apart.
const QByteArray& ProcessToken() {
  static const QByteArray token = [] {
    std::random_device device;
    const std::string text = std::to_string(::getpid()) + "-" + std::to_string(device()) + "-" +
                             std::to_string(device());
    return QByteArray::fromStdString(text);
  }();
  return token;
}

bool Carries(const plat::DragItem& item, const char* type) {
  return item.HasRawData(type) && item.RawData(type) == ProcessToken();
}

}  // namespace

void PrivateDrag::Mark(plat::DragItem& item, Kind kind) {
  if (kind == Kind::Images) item.SetRawData(kImagesType, ProcessToken());
  if (kind == Kind::ImageFrame) item.SetRawData(kImageFrameType, ProcessToken());
}

PrivateDrag::Kind PrivateDrag::Of(const plat::DragItem& item) {
  const bool images = Carries(item, kImagesType);
  const bool frame = Carries(item, kImageFrameType);
  // One drag is of one kind; an item claiming both was not made here.
  if (images == frame) return Kind::None;
  return images ? Kind::Images : Kind::ImageFrame;
}

void PrivateDrag::AcceptOn(FlatUIObject& widget) {
  widget.AcceptRawDataDrop(kImagesType);
  widget.AcceptRawDataDrop(kImageFrameType);
}
