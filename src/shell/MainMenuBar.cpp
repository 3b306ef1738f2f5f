#include "shell/MainMenuBar.h"

#include "shell/AppTexts.h"

MainMenuBar::MainMenuBar() {
  FileMenu();
  EditMenu();
  ViewMenu();
  HelpMenu();
}

MainMenuBar& MainMenuBar::Instance() {
  static MainMenuBar bar;
  return bar;
}

plat::MenuItemPtr MainMenuBar::AddEntry(const std::string& parent, const std::string& name,
                                        const std::string& text, const std::string& shortcut,
                                        bool visible, plat::MenuItem::Kind kind) {
  auto item = plat::MenuItem::Create(kind);
  item->Name = name;
  item->AutoEnable = true;
  item->Text = text;
  item->Visible = visible;
  item->KeyboardShortcut = shortcut;
  if (parent.empty()) {
    AppendMenu(item);
  } else {
    Find(parent)->Append(item);
  }
  return item;
}

void MainMenuBar::FileMenu() {
  AddEntry("", "FileMenu", "File");
  AddEntry("FileMenu", "FileNewProject", AppTexts::kFileNewProject());
  AddEntry("FileMenu", "FileOpenRecent", AppTexts::kFileOpenRecent());
  AddEntry("FileMenu", "FileSaveProject", AppTexts::kFileSaveProject(), "Cmd+s");
  AddEntry("FileMenu", "FileImportProject", "Import Project");
  AddEntry("FileMenu", "FileExportProject", "Export Project");
  AddEntry("FileMenu", "UntitledSeparator", "-");
  AddEntry("FileMenu", "FileQuit", "&Quit", "Cmd+q", true, plat::MenuItem::Kind::Quit);
}

void MainMenuBar::EditMenu() {
  AddEntry("", "EditMenu", "Edit");
  // The views and the text fields take Ctrl+Z and Ctrl+Y themselves (a field undoes its
  // typing first): the menu only shows the keys.
  AddEntry("EditMenu", "EditUndo", AppTexts::kEditUndo())->ShownShortcut = "Cmd+z";
  AddEntry("EditMenu", "EditRedo", AppTexts::kEditRedo())->ShownShortcut = "Cmd+y";
  AddEntry("EditMenu", "UntitledSeparator3", "-");
  AddEntry("EditMenu", "EditImageExternally", AppTexts::kEditImageExternally());
  AddEntry("EditMenu", "EditChooseEditor", AppTexts::kEditChooseEditor());
  AddEntry("EditMenu", "UntitledSeparator2", "-");
  AddEntry("EditMenu", "EditDuplicateSpread", "Duplicate Spread");
  AddEntry("EditMenu", "EditDuplicateDZ", "Duplicate Drop Zone");
  AddEntry("EditMenu", "EditDeleteImage", AppTexts::kEditDeleteImage(), "", false);
  AddEntry("EditMenu", "UntitledSeparator1", "-");
  AddEntry("EditMenu", "EditAlbumSize", AppTexts::kEditAlbumSize());
  AddEntry("EditMenu", "EditImages", AppTexts::kEditImages());
  AddEntry("EditImages", "EditAddImagesToProject", AppTexts::kEditAddImagesToProject());
  AddEntry("EditImages", "EditAddAndUpdateImages", AppTexts::kEditAddAndUpdateImages());
  AddEntry("EditImages", "EditReSyncImages", AppTexts::kEditReSyncImages());
  AddEntry("EditImages", "EditExportImagesInAlbum", AppTexts::kEditExportImagesInAlbum());
  AddEntry("EditImages", "EditExportListOfImagesInAlbum",
           AppTexts::kEditExportListOfImagesInAlbum());
  AddEntry("EditImages", "EditDeleteUnusedImages", "Delete Unused Images");
  AddEntry("EditMenu", "EditSortThumbnails", AppTexts::kEditSortThumbnails());
  AddEntry("EditSortThumbnails", "EditSortByName", AppTexts::kEditSortByName());
  AddEntry("EditSortThumbnails", "EditSortByTime", AppTexts::kEditSortByTime());
}

void MainMenuBar::ViewMenu() {
  AddEntry("", "ViewMenu", AppTexts::kViewMenu());
  AddEntry("ViewMenu", "ViewFileNames", AppTexts::kViewFileNames());
  AddEntry("ViewMenu", "ViewGuides", AppTexts::kViewGuides());
  AddEntry("ViewMenu", "ViewThumbnails", AppTexts::kViewThumbnails());
  AddEntry("ViewThumbnails", "ViewAllThumbnails", AppTexts::kViewAllThumbnails());
  AddEntry("ViewThumbnails", "ViewUnusedThumbnails", AppTexts::kViewUnusedThumbnails());
}

void MainMenuBar::HelpMenu() {
  AddEntry("", "HelpMenu", AppTexts::kHelpMenu());
  AddEntry("HelpMenu", "HelpManuals", AppTexts::kHelpManuals());
  AddEntry("HelpMenu", "HelpVideoTutorials", AppTexts::kHelpVideoTutorials());
  AddEntry("HelpMenu", "HelpContactSupport", AppTexts::kHelpContactSupport());
  AddEntry("HelpMenu", "HelpFeatureRoadmap", AppTexts::kHelpFeatureRoadmap());
  AddEntry("HelpMenu", "UntitledSeparator0", "-");
  AddEntry("HelpMenu", "HelpCheckforupdates", "Check for Updates");
  AddEntry("HelpMenu", "HelpSyncPrintSizes", "Update Print Size Library");
  AddEntry("HelpMenu", "UntitledSeperator10", "-");
  AddEntry("HelpMenu", "HelpLogOut", "Log Out");
}
