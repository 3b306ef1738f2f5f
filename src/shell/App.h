#pragma once
// The one application object. It is created before any window, lives until the program
// ends and is reached through App::Instance() once registered. It owns the services the
// whole program shares (event bus, preferences, random generator, catalogue synchroniser,
// image watcher), runs the start-up sequence, guards against a second instance, offers
// the settings reset when Option (Alt) is held at launch, reports an exception nothing
// caught, and shuts down. Its collaborators do the rest: MenuCommands binds and performs
// the menu items, SettingsReset clears the settings, CatalogueSyncStart starts the sync.
//
// The single-instance lock lies in the application-data folder, so one data folder has
// one instance. The settings reset runs only while this process holds that lock.
//
// Main thread only.

#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "database/Preferences.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "platform/DesktopInstanceLock.h"
#include "platform/TerminationSignals.h"
#include "shell/CatalogueSyncStart.h"
#include "shell/DatabaseStart.h"
#include "shell/IImageWatcher.h"
#include "shell/IWebService.h"

namespace plat {
class DesktopApplication;
}

class App {
 public:
  static constexpr const char* kInstanceMutexName = "LkurgBosUjjxmvtm";
  static constexpr const char* kAlreadyRunning =
      "Korvo Vovovoda is already running.  Only one application instance can run at a time.  "
      "Exiting...";
  // The data folder refuses the lock file, so nothing of the run could be kept.
  static std::string DataFolderNotWritable(const std::filesystem::path& folder);
  static constexpr const char* kShutDownLine = "Korvo Vovovoda has shut down";
  // Logged when something ends the process with exit() from inside the event loop, as Qt
  // does when the connection to the X server breaks (the server died, or a logout took it
  // down before the session's signal was handled); the run then ends with kExitFromTheLoopCode.
  static constexpr const char* kExitFromTheLoopLine =
      "The run was ended from inside its event loop, as a lost connection to the window "
      "system ends it: the project is saved without asking";
  static constexpr int kExitFromTheLoopCode = 1;
  // Logged when a worker thread has not ended within the bound after the run; the process
  // then ends without destroying what the worker may still use.
  static constexpr const char* kWorkerLeftLine = "A worker thread was still running at the end";
  static constexpr const char* kQuitUnsavedQuestion =
      "Quit anyway? The changes that could not be saved will be lost.";
  static constexpr const char* kQuitAnyway = "Quit";  // its confirming button

  // The whole program: the platform's application object, the start-up sequence, the
  // event loop and the shut-down. Gives the exit code.
  // Runs the application; installModules connects the layers above the shell once the
  // desktop application exists and before the application object is made.
  static int Main(int argc, char** argv, const std::function<void()>& installModules = {});

  // ---- construction and the one instance
  // Production configuration, the settings reset when Option is held, then the event
  // manager, the random generator, the preferences and the catalogue synchroniser.
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;
  // The registered application object; null before registration and after it is gone.
  static App* Instance();

  // ---- start-up, in the order the program's entry runs them
  // Registers the object, installs the menu bar, hands the toolkit its pictures and takes
  // the session's end signals over (the step after the constructor).
  void Register();
  // Binds the menu command table to the menu bar, one handler per acting item.
  void AddMenuHandlers();
  // Single instance, start-up line, image watcher, databases, updater, editor path, and
  // the catalogue sync once the web service has answered its health check (asked on a
  // worker thread, so nothing waits for the network).
  void Event_Open();
  // The Open step in two halves, for a start that builds the window while the databases
  // open: the single instance, the start-up line, the image watcher, the databases' start
  // on a worker and the updater (false when the program is to end: a second instance);
  // then the wait for the databases, the start-up notices, and, unless the session ended
  // the run while one was up, the removal of creation leftovers in the projects folder, the
  // editor path and the catalogue sync.
  bool BeginOpen();
  void FinishOpen();
  // Builds, maximises and shows the main window.
  void MakeDefaultView();
  // Everything the entry does before the event loop: registration, menu handlers, the
  // first half of the Open step, the window, the second half. False when the program is
  // to end without the loop (a second instance, a failed start-up).
  bool StartUp();
  // Releases the single-instance mutex; the last step on every way out.
  void Event_Close();

  // ---- menus
  // The enabling step, before the menus show and before shortcuts are matched.
  void Event_EnableMenuItems();

  // ---- failures and quitting
  // The crash report of an exception that nothing caught; false in every case. A second
  // call only releases the single-instance mutex.
  bool Event_UnhandledException(std::exception_ptr exception);
  // Hands an exception nothing caught to the crash report; one that the report itself
  // raises enters it a second time, which only releases the mutex, and the program quits.
  bool ReportUncaught(std::exception_ptr exception);
  // Saves the open project (unless crashed), logs the shut-down line and quits; runs once,
  // however many ways (Quit, closing the window) ask for it. When the save fails the user
  // is told and asked kQuitUnsavedQuestion; without a yes the application keeps running.
  void ShutDown();
  // ShutDown in its two halves, for a caller with a step of its own between them (the
  // updater opens its installer only once the quit will go on). The questions and the save:
  // unapplied work is asked about, the project saved, a failed save asked about; true when
  // the quit goes on (always after a crash, which asks and saves nothing).
  bool ReadyToQuit();
  // The end: stops the health check, logs the shut-down line and quits with 0. Runs once.
  void FinishShutDown();
  // The end the session asks for (SIGTERM or SIGHUP, named by signal): a quit that nobody
  // may be there to answer, so it asks nothing: unapplied work is applied, a failed save is
  // only logged, and the run ends as FinishShutDown ends it.
  void EndForTheSession(const std::string& signal);
  // Starts up and runs the event loop. An exit() from inside either (the start-up's boxes
  // run loops of their own; the statics exit() would destroy include the window, which
  // cannot be taken down once the window system has gone) first ends the run
  // as the session's end does, stops the workers, gives back the instance lock and ends the
  // process without those destructors: no crash, and no edit since the last save lost.
  int RunEventLoop(plat::DesktopApplication& application);
  // What exit() does first: on the main thread inside RunEventLoop, the end described there,
  // which never returns; elsewhere nothing.
  static void EndAtAnExitFromTheLoop();
  // Asks the event loop to end; before the loop runs, keeps it from starting.
  void Quit(int exitCode);
  bool QuitRequested() const { return mQuitRequested; }
  // The exit code the last Quit asked for (0 before any).
  int ExitCode() const { return mExitCode; }

  // ---- the settings reset and the editor
  // Backs the application database up as "Backup_<name>_Manual.ksa", verifies the copy and
  // only then deletes the database; a failure is reported and the database kept. Does
  // nothing unless this process holds (or now takes) the single-instance lock.
  void ClearAppDb();
  // Lets the user choose the external image editor; only a program that can be started
  // is accepted.
  void ChooseEditor();

  // ---- the application-data folder
  std::filesystem::path AppDataFolder();
  void SetAppDataFolder(const std::filesystem::path& folder) { mAppDataFolder = folder; }

  // ---- versions and texts
  static std::string ShortVersion();
  static std::string LongVersion();
  // "-Dev", "-Test", "-Pro" for the start-up line; none for Local.
  static std::string StartupSuffix(AppConfig::EnumConfiguration configuration);
  // "-Dev", "-Test" for the crash report's product line; none for Production and Local.
  static std::string CrashSuffix(AppConfig::EnumConfiguration configuration);
  // The support page's address without its scheme, for the crash message.
  static std::string SupportAddress();

  // ---- shared services
  bool Crashed = false;                                       // a crash is being reported
  std::shared_ptr<IWebService::SyncManager> DataSyncManager;  // the catalogue synchroniser
  std::shared_ptr<::EventManager> EventManager;               // the one event bus
  std::shared_ptr<IImageWatcher> ImageWatcher;                // images sent to the editor
  std::mt19937 Randomizer;                                    // shared random generator
  std::shared_ptr<Preferences> UserPrefs;                     // in-memory preferences

  // Asks the web service's health on a worker thread; on "ok" the catalogue sync starts
  // on the main thread.
  void StartSyncWhenOnline();

 private:
  // The Option-key question of the constructor; asked only when no other instance holds
  // the data folder.
  void OfferSettingsReset();
  // Takes the single-instance lock in the application-data folder unless already held;
  // false when another process holds it.
  bool HoldInstanceLock();
  void ReleaseAppInstanceMutex();
  // The session's end without its log line: asks nothing, saves, and ends as FinishShutDown.
  void EndWithoutAsking();

  std::unique_ptr<plat::DesktopInstanceLock> singleAppInstanceMutex;  // held for the whole run
  std::filesystem::path mAppDataFolder;  // cached application-data folder
  bool mQuitRequested = false;           // Quit was asked for
  int mExitCode = 0;                     // ...with this code
  bool mShutDown = false;                // ShutDown ran
  bool mSessionEnding = false;           // EndForTheSession is under way
  // When this process began, as file times count: older creation leftovers are removed.
  const std::filesystem::file_time_type mStartedAt = std::filesystem::file_time_type::clock::now();
  // False once the object is gone; read by the menu handlers.
  std::shared_ptr<std::atomic<bool>> mAlive;
  CatalogueSyncStart mSyncStart;  // the health check before each catalogue sync
  DatabaseStart mDatabaseStart;   // the databases' opening at start-up
  std::unique_ptr<plat::TerminationSignals> mSessionEnd;  // SIGTERM and SIGHUP, once registered
};
