// The end the session asks for (SIGTERM from a logout or the service manager, SIGHUP when the
// terminal goes), through the signal handling the application object installs: the run ends
// as a quit does, with the project saved, the shut-down line logged and the code 0, and asks
// nothing, since nobody may be there to answer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "database/DatabaseManager.h"
#include "persistence/SqlConnection.h"
#include "shell/App.h"
#include "shell/IWebService.h"
#include "shell/UnfinishedImportNotice.h"

namespace {

class SessionEndTest : public ShellTest, public ::testing::WithParamInterface<int> {
 protected:
  // The signal, as a process gets it; handled once the event loop runs.
  void Send() {
    ASSERT_EQ(std::raise(GetParam()), 0);
    for (int i = 0; i < 100 && desktop->QuitRequests().empty(); ++i)
      QCoreApplication::processEvents();
  }
};

TEST_P(SessionEndTest, EndsAsAQuitDoesAndSavesTheProject) {
  App app;
  ASSERT_TRUE(app.StartUp());
  projects->project = true;
  Send();
  EXPECT_EQ(projects->saves, std::vector<std::string>{"Saving"});
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(Logged(App::kShutDownLine));
  EXPECT_TRUE(messages->ShownBoxes().empty());
  app.Event_Close();
}

// The quit's question after a failed save would wait for an answer that never comes: the
// failure is logged and the run ends all the same.
TEST_P(SessionEndTest, AFailedSaveIsLoggedAndAsksNothing) {
  App app;
  ASSERT_TRUE(app.StartUp());
  projects->project = true;
  projects->name = "Trip";
  projects->saveFailure = std::make_exception_ptr(std::runtime_error("disk gone"));
  Send();
  EXPECT_TRUE(messages->ShownBoxes().empty());
  EXPECT_TRUE(Logged("UserSave | The project Trip could not be saved: disk gone"));
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(Logged(App::kShutDownLine));
  app.Event_Close();
}

// A web service that counts what a start begins with it.
class CountingService : public IWebService {
 public:
  bool IsOnline() override {
    ++healthChecks;
    return false;
  }
  void StartAccount() override { ++accountStarts; }

  std::atomic<int> healthChecks{0};
  int accountStarts = 0;
};

// The session may end the run while a start-up notice is up (here the one about an import
// cut short): the start ends there. Gone on, it opened the account's popup and began a
// health check after the shut-down line.
TEST_P(SessionEndTest, AnEndWhileAStartUpNoticeIsUpEndsTheStartThere) {
  {
    App before;
    ASSERT_TRUE(before.StartUp());
    UnfinishedImportNotice::Keep("Alpha", 1, 8);
    before.Event_Close();
    DatabaseManager::ResetInstance();
    SqlConnection::ReleaseCachedHandles();
  }
  auto service = std::make_shared<CountingService>();
  IWebService::SetInstance(service);
  messages->WhileShown = [this](const plat::MessageBoxFake::Shown&) { Send(); };
  App app;
  EXPECT_FALSE(app.StartUp());
  messages->WhileShown = nullptr;
  EXPECT_EQ(messages->ShownBoxes().size(), 1u);
  EXPECT_EQ(desktop->QuitRequests(), std::vector<int>{0});
  EXPECT_TRUE(Logged(App::kShutDownLine));
  app.Event_Close();  // waits for a health check, had one begun
  EXPECT_EQ(service->healthChecks, 0);
  EXPECT_EQ(service->accountStarts, 0);
  IWebService::SetInstance(nullptr);
}

// Once the application object is gone, the signals end the process as they did before it.
TEST_P(SessionEndTest, TheHandlingEndsWithTheApplicationObject) {
  {
    App app;
    app.Register();
  }
  struct sigaction now = {};
  ASSERT_EQ(sigaction(GetParam(), nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

}  // namespace
