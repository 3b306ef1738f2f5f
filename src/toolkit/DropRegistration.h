#pragma once
// The drop kinds one widget accepts. A kind is registered on the host's drawing canvas as
// soon as the widget's tree is in a window; until then it is remembered and registered
// again each time the widget opens (HandleDrops), since a widget may be built before it
// has a host, or move to another one.

#include <string>
#include <vector>

#include "platform/DragItem.h"

class FlatUIObject;

class DropRegistration {
 public:
  // Marks the widget as a drop target and registers the kind (type: the file type or raw
  // data type; empty for pictures and text), or remembers it.
  void Accept(const FlatUIObject& widget, plat::DropKind kind, const std::string& type);
  // Registers the remembered kinds again; those that still find no window stay remembered.
  void RegisterRemembered(const FlatUIObject& widget);
  // Some kind was accepted: the widget takes part in drag tracking and drops.
  bool AcceptsAny() const { return mAcceptingAny; }

 private:
  void RegisterOrRemember(const FlatUIObject& widget, plat::DropKind kind, const std::string& type);
  // Adds the type once; a widget may take several file or raw data types.
  static void RememberType(std::vector<std::string>& types, const std::string& type);
  // Registers the kind on the host's canvas when the host is in a window; false otherwise.
  static bool Register(const FlatUIObject& widget, plat::DropKind kind, const std::string& type);

  bool mAcceptingAny = false;         // some drop kind was accepted
  std::vector<std::string> mFiles;    // remembered file types until a host can take them
  bool mPicture = false;              // pictures remembered
  std::vector<std::string> mRawData;  // remembered raw data types
  bool mText = false;                 // text remembered
};
