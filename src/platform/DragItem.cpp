/*
 * Looks up a raw payload; an unknown type and an empty payload both give an empty array.
 */
#include "platform/DragItem.h"

namespace plat {

QByteArray DragItem::RawData(const std::string& type) const {
  auto it = mRawData.find(type);
  return it == mRawData.end() ? QByteArray() : it->second;
}

}  // namespace plat
