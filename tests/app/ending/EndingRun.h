#pragma once
// The lines the ending run (app_ending_run) logs besides the application's own: its worker's
// end, and the run's return to the program. Their order tells whether the run waited for the
// worker.

namespace endingrun {

constexpr const char* kWorkerEnded = "EndingRun | The worker ended";
constexpr const char* kRunReturned = "EndingRun | The run returned";
// How long the stuck worker sleeps between requests: longer than the run waits for it.
constexpr int kStuckMs = 3000;

}  // namespace endingrun
