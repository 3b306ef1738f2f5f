#pragma once
// What the program asks of the desktop beyond its own window: opening an address in the
// browser, starting another program, quitting, where the executable lies, and running a
// piece of work on the main thread from another thread. The process has one service: the
// Qt one unless a test installed another (DesktopFake). Main thread only, except
// PostToMainThread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens the address in the user's default browser; false when the desktop refused it.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Starts the program with the arguments, detached and without a shell, so no argument
  // is ever read as a command. Nothing starts, and the result is false, unless the
  // program is an existing regular file that the user may execute.
  virtual bool Launch(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) = 0;
  // Asks the event loop to end with the exit code; the call returns at once.
  virtual void Quit(int exitCode) = 0;

  // True for an existing regular file (after following links) that the user may execute.
  static bool IsExecutableFile(const std::filesystem::path& program);
  // The folder that holds the running executable.
  static std::filesystem::path ExecutableFolder();
  // The running executable's file name.
  static std::string ExecutableName();
  // The folder of the application's built-in pictures and templates: "resources" beside
  // the executable, or the folder a test chose. Empty when that folder does not exist.
  static std::filesystem::path ResourcesFolder();
  // Points ResourcesFolder elsewhere (tests run from their own folder); empty restores it.
  static void SetResourcesFolder(std::filesystem::path folder);
  // Runs the work on the main thread's event loop soon; safe from any thread.
  static void PostToMainThread(std::function<void()> work);

  static Desktop& Instance();
  // Installs the service every later Instance() returns; null brings back the Qt one.
  static void SetInstance(std::shared_ptr<Desktop> desktop);
};

}  // namespace plat
