#pragma once
// The album sub-project (kind 0): an ordered list of pages and a cover picture. So far the
// least the project store needs of it: its construction, kind, pages, cover entries and
// image statistics; layouts and the cover's rebuilding come with the album module.

#include <memory>
#include <string>
#include <vector>

#include "pages/CanvasContent.h"
#include "projects/ProjectItem.h"

class Album;
using AlbumPtr = std::shared_ptr<Album>;

class Album : public ProjectItem {
 public:
  Album() : ProjectItem(GlobalDefs::EnumSubProjects::Album) {}

  std::vector<CanvasContentPtr> Pages;  // child table "Page", in page order

  std::vector<CanvasContentPtr> GetPages() override { return Pages; }
  using ProjectItem::GetImageStats;

  // The cover picture as PNG data in Base64 text, and its file name (item data).
  std::string CoverImage() const { return GetItemData("CoverImage", Variant()).ToText(); }
  void SetCoverImage(const std::string& base64) { SetItemData("CoverImage", base64); }
  std::string CoverFileName() const { return GetItemData("CoverFileName", Variant()).ToText(); }
  void SetCoverFileName(const std::string& name) { SetItemData("CoverFileName", name); }

  // Registers the class and its kind with the sub-project factory.
  static void Register();
  static void RegisterClass(Registry& registry);
};
