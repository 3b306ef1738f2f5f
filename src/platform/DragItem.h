#pragma once
// The data of a drag and drop, both for a drag this application starts and for one that
// arrives from elsewhere, with the drop position in host coordinates.

#include <QByteArray>
#include <map>
#include <string>
#include <vector>

#include "platform/Picture.h"

namespace plat {

// The kinds of dragged data a drop target can register.
enum class DropKind { File, Picture, RawData, Text };

// Drag actions, passed through as integers as the routing does.
namespace DragAction {
constexpr int Default = 0;
constexpr int Copy = 1;
constexpr int Move = 2;
constexpr int Link = 3;
}  // namespace DragAction

class DragItem {
 public:
  bool HasText() const { return mHasText; }
  const std::string& Text() const { return mText; }
  void SetText(std::string text) {
    mText = std::move(text);
    mHasText = true;
  }

  bool HasPicture() const { return mPicture != nullptr; }
  const PicturePtr& GetPicture() const { return mPicture; }
  void SetPicture(PicturePtr picture) { mPicture = std::move(picture); }

  // Absolute paths of dragged files, UTF-8.
  bool HasFiles() const { return !mFiles.empty(); }
  const std::vector<std::string>& Files() const { return mFiles; }
  void AddFile(std::string path) { mFiles.push_back(std::move(path)); }

  bool HasRawData(const std::string& type) const { return mRawData.count(type) > 0; }
  QByteArray RawData(const std::string& type) const;
  void SetRawData(const std::string& type, QByteArray data) { mRawData[type] = std::move(data); }
  const std::map<std::string, QByteArray>& AllRawData() const { return mRawData; }

  // The picture shown under the pointer while this application drags the item.
  const PicturePtr& DragPicture() const { return mDragPicture; }
  void SetDragPicture(PicturePtr picture) { mDragPicture = std::move(picture); }

  int DropLeft = 0;  // drop or hover position, host coordinates
  int DropTop = 0;

 private:
  std::string mText;                           // text payload
  bool mHasText = false;                       // a text payload is present (it may be empty)
  PicturePtr mPicture;                         // picture payload
  std::vector<std::string> mFiles;             // file payload
  std::map<std::string, QByteArray> mRawData;  // raw payloads by type name
  PicturePtr mDragPicture;                     // the image under the pointer during our drags
};

}  // namespace plat
