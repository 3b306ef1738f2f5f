#include "shell/UserSave.h"

#include <set>
#include <utility>

#include "foundation/Debug.h"
#include "foundation/ShownName.h"
#include "persistence/WriteFailure.h"
#include "platform/MessageBox.h"
#include "shell/IProjectManager.h"
#include "toolkit/FocusChain.h"

namespace {

constexpr const char* kSender = "UserSave";

// The things whose failure was told and that have not saved since.
std::set<std::string>& toldFailures() {
  static std::set<std::string> told;
  return told;
}

// How the save being run tells (Run); Always outside any.
UserSave::Telling gRunning = UserSave::Telling::Always;

}  // namespace

bool UserSave::IsDiskFull(const std::exception& failure) {
  return WriteFailure::Of(failure) == WriteFailure::Cause::DiskFull;
}

std::string UserSave::FailureText(const std::string& what, const std::exception& failure) {
  if (IsDiskFull(failure))
    return what +
           " could not be saved: the disk is full.\n\nYour changes are kept while the "
           "application stays open. Free some space on the disk, then save again.";
  return what +
         " could not be saved: it could not be written to the disk.\n\nYour changes are kept "
         "while the application stays open. The log holds the details.";
}

bool UserSave::SaveProject(const std::string& caption, Telling telling) {
  // What is still being typed belongs to what is saved.
  FocusChain::CommitFocusedFields();
  auto& projects = IProjectManager::Instance();
  if (!projects.HasProject()) return true;
  return Run(
      "The project " + projects.ProjectName(),
      [&projects, &caption] { projects.SaveProject(caption); }, telling);
}

bool UserSave::Run(const std::string& what, const std::function<void()>& save, Telling telling) {
  // A save inside one that tells nothing tells nothing either.
  struct Running {
    UserSave::Telling before;
    ~Running() { gRunning = before; }
  } running{std::exchange(gRunning, gRunning == Telling::Never ? Telling::Never : telling)};
  try {
    save();
    toldFailures().erase(what);
    return true;
  } catch (const std::exception& failure) {
    Debug::Error(kSender, ShownName::Of(what) + " could not be saved: " + failure.what());
    if (telling == Telling::Never) return false;
    const bool told = !toldFailures().insert(what).second;
    if (telling == Telling::OnceUntilSaved && told) return false;
    plat::MessageBox::Instance().Show(FailureText(ShownName::Of(what), failure),
                                      plat::MessageBox::Buttons::Ok,
                                      plat::MessageBox::Icon::Warning);
    return false;
  }
}

void UserSave::Tell(const std::string& text) {
  if (gRunning != Telling::Never) plat::MessageBox::Alert(text);
}

void UserSave::Reset() { toldFailures().clear(); }
