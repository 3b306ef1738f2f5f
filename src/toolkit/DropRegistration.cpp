#include "toolkit/DropRegistration.h"

#include "toolkit/FlatUIObject.h"
#include "toolkit/FlatUIRoot.h"

void DropRegistration::Accept(const FlatUIObject& widget, plat::DropKind kind,
                              const std::string& type) {
  mAcceptingAny = true;
  RegisterOrRemember(widget, kind, type);
}

void DropRegistration::RegisterRemembered(const FlatUIObject& widget) {
  if (mFile) RegisterOrRemember(widget, plat::DropKind::File, *mFile);
  if (mPicture) RegisterOrRemember(widget, plat::DropKind::Picture, {});
  if (mRawData) RegisterOrRemember(widget, plat::DropKind::RawData, *mRawData);
  if (mText) RegisterOrRemember(widget, plat::DropKind::Text, {});
}

void DropRegistration::RegisterOrRemember(const FlatUIObject& widget, plat::DropKind kind,
                                          const std::string& type) {
  if (Register(widget, kind, type)) return;
  switch (kind) {
    case plat::DropKind::File: mFile = type; break;
    case plat::DropKind::Picture: mPicture = true; break;
    case plat::DropKind::RawData: mRawData = type; break;
    case plat::DropKind::Text: mText = true; break;
  }
}

bool DropRegistration::Register(const FlatUIObject& widget, plat::DropKind kind,
                                const std::string& type) {
  auto host = widget.ParentHostCanvas();
  if (!host || !host->HasSurface() || !host->Canvas1().IsInWindow()) return false;
  host->Canvas1().AcceptDrops(kind, type);
  return true;
}
