#include "toolkit/DropRegistration.h"

#include <algorithm>

#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIRoot.h"

void DropRegistration::Accept(const FlatUIObject& widget, plat::DropKind kind,
                              const std::string& type) {
  mAcceptingAny = true;
  RegisterOrRemember(widget, kind, type);
}

void DropRegistration::RegisterRemembered(const FlatUIObject& widget) {
  // Copies: a type that finds no window is remembered again while the loop runs.
  const std::vector<std::string> files = mFiles;
  const std::vector<std::string> rawData = mRawData;
  for (const auto& type : files) RegisterOrRemember(widget, plat::DropKind::File, type);
  if (mPicture) RegisterOrRemember(widget, plat::DropKind::Picture, {});
  for (const auto& type : rawData) RegisterOrRemember(widget, plat::DropKind::RawData, type);
  if (mText) RegisterOrRemember(widget, plat::DropKind::Text, {});
}

void DropRegistration::RegisterOrRemember(const FlatUIObject& widget, plat::DropKind kind,
                                          const std::string& type) {
  if (Register(widget, kind, type)) return;
  switch (kind) {
    case plat::DropKind::File: RememberType(mFiles, type); break;
    case plat::DropKind::Picture: mPicture = true; break;
    case plat::DropKind::RawData: RememberType(mRawData, type); break;
    case plat::DropKind::Text: mText = true; break;
  }
}

void DropRegistration::RememberType(std::vector<std::string>& types, const std::string& type) {
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

bool DropRegistration::Register(const FlatUIObject& widget, plat::DropKind kind,
                                const std::string& type) {
  auto host = widget.ParentHostCanvas();
  if (!host || !host->HasSurface() || !host->Canvas1().IsInWindow()) return false;
  host->Canvas1().AcceptDrops(kind, type);
  return true;
}
