#include "shell/ProjectFileActions.h"

#include "database/DatabaseManager.h"
#include "foundation/FileNames.h"
#include "foundation/KorvoFileTypes.h"
#include "foundation/SafeCopy.h"
#include "persistence/SqlConnection.h"
#include "platform/Dialogs.h"
#include "platform/MessageBox.h"
#include "platform/NoCase.h"
#include "platform/PrivateFiles.h"
#include "platform/SpecialFolders.h"
#include "shell/IProjectManager.h"
#include "shell/MainBar.h"
#include "shell/UserSave.h"

namespace fs = std::filesystem;

namespace {

plat::Dialogs::Filter ksdFilter() {
  const auto& type = KorvoFileTypes::Ksd();
  return {type.Name(), type.ExtensionList()};
}

void openProjectsPanel() {
  if (auto bar = MainBar::Instance()) bar->OpenSubPanel("PROJECTS");
}

}  // namespace

bool ProjectFileActions::SameName(const fs::path& a, const fs::path& b) {
  return plat::SameNoCase(a.filename().string(), b.filename().string());
}

void ProjectFileActions::ExportProject() {
  auto& projects = IProjectManager::Instance();
  if (!projects.HasProject()) return;
  // An export of the file as it was stored would leave out what could not be saved.
  if (!UserSave::SaveProject("Saving")) return;
  // The open project's own file: the name on disk may differ from the project's name.
  const fs::path source = projects.ProjectDbFile();
  const std::string name =
      FileNames::FromTyped(projects.ProjectName(), KorvoFileTypes::kProjectExtension, "Untitled");
  auto target =
      plat::Dialogs::Instance().SaveFile("", ksdFilter(), name, plat::SpecialFolders::Documents());
  if (!target) return;
  if (SafeCopy::SameFile(source, *target)) return;
  std::string error;
  if (!SafeCopy::Copy(source, *target, error))
    plat::MessageBox::Alert("The project could not be exported to " + target->string() + ": " +
                            error);
}

std::string ProjectFileActions::ReplaceQuestion(const fs::path& name, const fs::path& target,
                                                bool& openClash, fs::path& replaced) {
  auto& projects = IProjectManager::Instance();
  openClash = projects.HasProject() && SameName(projects.ProjectDbFile(), name);
  for (const auto& file : projects.ProjectMapFiles()) {
    std::error_code ec;
    if (SameName(file, name) && fs::exists(file, ec)) {
      replaced = file;
      return openClash ? kReplaceOpenQuestion : kReplaceFileQuestion;
    }
  }
  // A file of that name that no project entry stands for is replaced too: ask as well.
  std::error_code ec;
  if (fs::exists(target, ec)) return openClash ? kReplaceOpenQuestion : kReplaceFileQuestion;
  openClash = false;
  return {};
}

void ProjectFileActions::ImportProject() {
  auto chosen = plat::Dialogs::Instance().OpenFile("Import KSD Project", ksdFilter(),
                                                   plat::SpecialFolders::Documents());
  if (!chosen) return;
  auto& projects = IProjectManager::Instance();
  const fs::path name = chosen->filename();
  const fs::path target = DatabaseManager::Instance()->ProjectDataFolder() / name;
  if (!projects.IsReadableProject(*chosen)) {
    plat::MessageBox::Alert(name.string() + " does not appear to be a readable project file.");
    return;
  }
  if (SafeCopy::SameFile(*chosen, target)) {
    // The file already is the project's file in the projects folder: there is nothing to
    // copy, and copying it onto itself after deleting it would lose it.
    projects.UpdateProjectMap(target);
    openProjectsPanel();
    return;
  }
  bool openClash = false;
  fs::path replaced;
  const std::string question = ReplaceQuestion(name, target, openClash, replaced);
  if (!question.empty() && !plat::MessageBox::Confirm(question, plat::MessageBox::Icon::Warning))
    return;

  std::string error;
  const fs::path copy = SafeCopy::CopyToTemporary(*chosen, target, error);
  // The copy keeps the chosen file's mode; in the projects folder it is the user's alone, as
  // a project the application makes.
  if (!copy.empty()) plat::PrivateFiles::Restrict(copy);
  const bool readable = !copy.empty() && projects.IsReadableProject(copy);
  // Reading the copy left its database open; the file is about to be renamed or removed.
  if (!copy.empty()) SqlConnection::ReleaseCachedHandles(copy);
  if (!readable) {
    std::error_code ec;
    if (!copy.empty()) fs::remove(copy, ec);
    plat::MessageBox::Alert("The project " + name.string() + " could not be imported: " +
                            (error.empty() ? "the copy cannot be read as a project." : error));
    return;
  }
  // Only now that the new file is in place and readable does the old project go.
  if (openClash) {
    projects.DeleteProject(projects.ProjectDbFile());
  } else if (!replaced.empty()) {
    projects.DeleteProject(replaced);
  }
  SqlConnection::ReleaseCachedHandles(target);  // the file there is replaced
  if (!SafeCopy::Commit(copy, target, error)) {
    plat::MessageBox::Alert("The project " + name.string() + " could not be imported: " + error +
                            "\n\nThe imported copy is kept as " + copy.string());
    return;
  }
  projects.UpdateProjectMap(target);
  openProjectsPanel();
}
