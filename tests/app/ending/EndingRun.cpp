// The application's own run (App::Main with its modules, as the executable runs it) with one
// task more: a worker that makes HTTPS requests to the address it is given, one after
// another, until it is stopped. Once its first reply is in, the run quits as File > Quit
// does, or as the session ends it (the signal given). The run's exit code is the program's.
//
// Usage: app_ending_run URL CA-FILE [SIGTERM|SIGHUP]

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "AppModules.h"
#include "foundation/Task.h"
#include "platform/HttpsRequest.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string url = argv[1];
  const std::filesystem::path ca = argv[2];
  const int signal = argc < 4                              ? 0
                     : std::strcmp(argv[3], "SIGHUP") == 0 ? SIGHUP
                                                           : SIGTERM;
  std::shared_ptr<Task> worker;
  return App::Main(argc, argv, [&] {
    InstallAppModules();
    worker = std::make_shared<Task>();
    // The task lives as long as its thread runs.
    worker->RunEvent = [task = worker.get(), url, ca] {
      for (bool first = true;; first = false) {
        task->CheckKilled();
        plat::HttpsRequest request(plat::HttpsRequest::Method::Get, url);
        request.SetExtraCaFile(ca);
        request.Send();
        if (first) task->UpdateUI(std::make_shared<TaskDictionary>());
      }
    };
    worker->UpdateUIEvent = [signal](const TaskDictionaryPtr&) {
      if (signal != 0) {
        std::raise(signal);
      } else {
        MainMenuBar::Instance().Choose("FileQuit");
      }
    };
    worker->Start("Requests");
  });
}
