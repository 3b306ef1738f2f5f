// The application's own run (App::Main with its modules, as the executable runs it) with one
// task more: a worker that makes HTTPS requests to a server of the run's own, one after
// another, until it is stopped. Once its first reply is in, the run quits as File > Quit
// does, as the session ends it (the signal given), or as Qt ends it when the connection to
// the X server breaks (exit(1) from inside the event loop; with "exit-project" once a new
// project is open, so that the end saves it). The run's exit code is the program's.
// The worker logs its end and the program the run's return (EndingRun.h). With "stuck" the
// run quits as File > Quit does, but the worker, once its first reply is in, takes no notice
// of the stop for longer than the run waits, and then goes on making requests.
//
// Usage: app_ending_run [SIGTERM|SIGHUP|exit|exit-project|stuck]

#include "EndingRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "AppModules.h"
#include "TestHttpsServer.h"
#include "foundation/Debug.h"
#include "foundation/Task.h"
#include "platform/HttpsRequest.h"
#include "projects/ProjectManager.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"

namespace {

// The run's server, left to answer until the process ends, so that a worker still running
// after the run goes on making whole requests.
testnet::TestHttpsServer* gServer = nullptr;

}  // namespace

int main(int argc, char** argv) {
  // Registered first, so run last: the process lingers after its statics are gone, as an
  // exit on a loaded machine does, and a worker still running meets what they left.
  std::atexit([] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
  const std::string way = argc < 2 ? "" : argv[1];
  const int signal = way == "SIGHUP" ? SIGHUP : way == "SIGTERM" ? SIGTERM : 0;
  std::string url;
  const std::filesystem::path ca = testnet::TestHttpsServer::CertificateFile();
  std::shared_ptr<Task> worker;
  const int code = App::Main(argc, argv, [&] {
    InstallAppModules();
    gServer = new testnet::TestHttpsServer;
    gServer->Script("/again", {200, {}, "ok"});
    url = "https://127.0.0.1:" + std::to_string(gServer->Port()) + "/again";
    worker = std::make_shared<Task>();
    // The task lives as long as its thread runs.
    worker->RunEvent = [task = worker.get(), url, ca, way] {
      struct Ended {
        ~Ended() { Debug::Log(endingrun::kWorkerEnded); }
      } ended;
      for (bool first = true;; first = false) {
        if (way == "stuck" && !first) {
          std::this_thread::sleep_for(std::chrono::milliseconds(endingrun::kStuckMs));
        } else {
          task->CheckKilled();
        }
        plat::HttpsRequest request(plat::HttpsRequest::Method::Get, url);
        request.SetExtraCaFile(ca);
        request.Send();
        if (first) task->UpdateUI(std::make_shared<TaskDictionary>());
      }
    };
    worker->UpdateUIEvent = [signal, way](const TaskDictionaryPtr&) {
      if (signal != 0) {
        std::raise(signal);
      } else if (way == "exit" || way == "exit-project") {
        if (way == "exit-project") ProjectManager::Instance()->AddProject("Ending");
        std::exit(1);
      } else {
        MainMenuBar::Instance().Choose("FileQuit");
      }
    };
    worker->Start("Requests");
  });
  Debug::Log(endingrun::kRunReturned);
  return code;
}
