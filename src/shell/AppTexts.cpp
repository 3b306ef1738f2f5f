/*
 * Supplies English captions and one warning text through static methods that keep no state, so
 * they can be called in any order. Each caption method hands a key, its English text and the
 * caller's language to Localized, and returns what comes back. The key is "App." followed by the
 * method's own name, so renaming a method means changing its key as well. All of them meet in
 * Localized, which makes it the one place where the choice of text is decided.
 */
#include "shell/AppTexts.h"

// The key and the language are left unnamed because the result doesn't depend on them:
// Localized("App.kEditUndo", "Undo", "de") returns "Undo". An unknown language or a mistyped key
// therefore gives no error and no empty caption. The result is a fresh string that the caller
// owns.
std::string AppTexts::Localized(const std::string&, const std::string& english,
                                const std::string&) {
  return english;
}

std::string AppTexts::kEditAddAndUpdateImages(const std::string& language) {
  // In Qt menu captions a single & marks the shortcut letter and a doubled one shows as a plain
  // ampersand, so this reads "Add & Update Images" there. Shown where shortcuts aren't parsed,
  // both characters would appear.
  return Localized("App.kEditAddAndUpdateImages", "Add && Update Images", language);
}

std::string AppTexts::kEditAddImagesToProject(const std::string& language) {
  return Localized("App.kEditAddImagesToProject", "Add Images To Project", language);
}

std::string AppTexts::kEditAlbumSize(const std::string& language) {
  return Localized("App.kEditAlbumSize", "Album Size Settings", language);
}

std::string AppTexts::kEditChooseEditor(const std::string& language) {
  return Localized("App.kEditChooseEditor", "Choose External Editor", language);
}

std::string AppTexts::kEditDeleteImage(const std::string& language) {
  return Localized("App.kEditDeleteImage", "Delete Image", language);
}

std::string AppTexts::kEditExportImagesInAlbum(const std::string& language) {
  return Localized("App.kEditExportImagesInAlbum", "Export Images In Album", language);
}

std::string AppTexts::kEditExportListOfImagesInAlbum(const std::string& language) {
  return Localized("App.kEditExportListOfImagesInAlbum", "Export List Of Images In Album",
                   language);
}

std::string AppTexts::kEditImageExternally(const std::string& language) {
  return Localized("App.kEditImageExternally", "Edit Image Externally", language);
}

std::string AppTexts::kEditImages(const std::string& language) {
  // The caption differs in wording from the key, so searching for the text on screen finds this
  // line but not the method's callers.
  return Localized("App.kEditImages", "Manage Images", language);
}

std::string AppTexts::kEditRedo(const std::string& language) {
  return Localized("App.kEditRedo", "Redo", language);
}

std::string AppTexts::kEditReSyncImages(const std::string& language) {
  return Localized("App.kEditReSyncImages", "Re-Sync Images", language);
}

std::string AppTexts::kEditSortByName(const std::string& language) {
  // Starts in lower case, as does the timestamp caption, because both read on from "Sort
  // Thumbnails".
  return Localized("App.kEditSortByName", "by Name", language);
}

std::string AppTexts::kEditSortByTime(const std::string& language) {
  return Localized("App.kEditSortByTime", "by Timestamp", language);
}

std::string AppTexts::kEditSortThumbnails(const std::string& language) {
  return Localized("App.kEditSortThumbnails", "Sort Thumbnails", language);
}

std::string AppTexts::kEditUndo(const std::string& language) {
  return Localized("App.kEditUndo", "Undo", language);
}

std::string AppTexts::kFileNewProject(const std::string& language) {
  return Localized("App.kFileNewProject", "New Project", language);
}

std::string AppTexts::kFileOpenRecent(const std::string& language) {
  // The caption says only "Open", although the key speaks of recent files.
  return Localized("App.kFileOpenRecent", "Open", language);
}

std::string AppTexts::kFileSaveProject(const std::string& language) {
  return Localized("App.kFileSaveProject", "Save", language);
}

std::string AppTexts::kHelpContactSupport(const std::string& language) {
  return Localized("App.kHelpContactSupport", "Contact Support", language);
}

std::string AppTexts::kHelpFeatureRoadmap(const std::string& language) {
  return Localized("App.kHelpFeatureRoadmap", "Feature Roadmap", language);
}

std::string AppTexts::kHelpManuals(const std::string& language) {
  return Localized("App.kHelpManuals", "Manuals", language);
}

std::string AppTexts::kHelpMenu(const std::string& language) {
  return Localized("App.kHelpMenu", "Help", language);
}

std::string AppTexts::kHelpVideoTutorials(const std::string& language) {
  return Localized("App.kHelpVideoTutorials", "Video Tutorials", language);
}

std::string AppTexts::kViewAllThumbnails(const std::string& language) {
  // This and "Show Unused" read as choices under "Filter Thumbnails"; neither says on its own what
  // is shown.
  return Localized("App.kViewAllThumbnails", "Show All", language);
}

std::string AppTexts::kViewFileNames(const std::string& language) {
  return Localized("App.kViewFileNames", "Toggle File Names", language);
}

std::string AppTexts::kViewGuides(const std::string& language) {
  return Localized("App.kViewGuides", "Toggle Guides", language);
}

std::string AppTexts::kViewMenu(const std::string& language) {
  return Localized("App.kViewMenu", "View", language);
}

std::string AppTexts::kViewThumbnails(const std::string& language) {
  return Localized("App.kViewThumbnails", "Filter Thumbnails", language);
}

std::string AppTexts::kViewUnusedThumbnails(const std::string& language) {
  return Localized("App.kViewUnusedThumbnails", "Show Unused", language);
}

std::string AppTexts::kResetAppDbWarning(const std::string& language) {
  // The adjacent literals join into a single argument, so each piece that breaks off in
  // mid-sentence must end with a space, or two words run together. A comma between pieces would
  // split them into separate arguments. Each \n\n leaves a blank line between paragraphs.
  return Localized(
      "App.kResetAppDbWarning",
      "Clear all Korvo Vovovoda settings before startup?\n\n"
      "This will require you to login again and will empty the personal styles panel and "
      "list of saved logos in Colvane and Image Stampra. The list of print companies and "
      "their supported products will also be reset and may be out of date for a minute or "
      "two while we update them.\n\n"
      "Your saved projects will not be affected.",
      language);
}
