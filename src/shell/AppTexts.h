#pragma once
// The localisable texts of the application object: the menu captions and the
// settings-reset question. Each is looked up under "App." + its name for the user's
// language; the program carries only the English texts, which every lookup yields. They
// are shown, never used as identifiers: the menu items' events have fixed types of their
// own (MenuCommands).

#include <string>

class AppTexts {
 public:
  static std::string kEditAddAndUpdateImages(const std::string& language = {});
  static std::string kEditAddImagesToProject(const std::string& language = {});
  static std::string kEditAlbumSize(const std::string& language = {});
  static std::string kEditChooseEditor(const std::string& language = {});
  static std::string kEditDeleteImage(const std::string& language = {});
  static std::string kEditExportImagesInAlbum(const std::string& language = {});
  static std::string kEditExportListOfImagesInAlbum(const std::string& language = {});
  static std::string kEditImageExternally(const std::string& language = {});
  static std::string kEditImages(const std::string& language = {});
  static std::string kEditRedo(const std::string& language = {});
  static std::string kEditReSyncImages(const std::string& language = {});
  static std::string kEditSortByName(const std::string& language = {});
  static std::string kEditSortByTime(const std::string& language = {});
  static std::string kEditSortThumbnails(const std::string& language = {});
  static std::string kEditUndo(const std::string& language = {});
  static std::string kFileNewProject(const std::string& language = {});
  static std::string kFileOpenRecent(const std::string& language = {});
  static std::string kFileSaveProject(const std::string& language = {});
  static std::string kHelpContactSupport(const std::string& language = {});
  static std::string kHelpFeatureRoadmap(const std::string& language = {});
  static std::string kHelpManuals(const std::string& language = {});
  static std::string kHelpMenu(const std::string& language = {});
  static std::string kHelpVideoTutorials(const std::string& language = {});
  static std::string kResetAppDbWarning(const std::string& language = {});
  static std::string kViewAllThumbnails(const std::string& language = {});
  static std::string kViewFileNames(const std::string& language = {});
  static std::string kViewGuides(const std::string& language = {});
  static std::string kViewMenu(const std::string& language = {});
  static std::string kViewThumbnails(const std::string& language = {});
  static std::string kViewUnusedThumbnails(const std::string& language = {});

  // The text of a localisable constant: its entry under key for the language, else the
  // English text. Only English is carried, so this is the English text.
  static std::string Localized(const std::string& key, const std::string& english,
                               const std::string& language);
};
