#pragma once
// Writes a whole file so that its name never shows a partial one: the bytes go to a
// temporary file beside the target (a short name of its own, so a target whose name is as
// long as the file system allows can still be written), are flushed to the disk, and the
// temporary file is renamed onto the target, and the folder is flushed too, so that a file
// reported written survives a power cut. The file gets the mode the user's umask gives any
// new file. On failure the temporary file is removed, an earlier file under the target's
// name stays as it was, and the error is the system's own (a full disk says so, not
// "unknown error"). A folder that cannot be flushed after the rename is told to the warning
// log, and the write still succeeds: the file is there. Temporaries that a run left in the
// folder when it ended midway are removed, once they are an hour old, at the next write
// into it. Any thread.

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace plat {

class AtomicFile final {
 public:
  // Empty on success; otherwise why the file could not be written.
  static std::error_code Write(const std::filesystem::path& target, const QByteArray& bytes);
  // Where the warnings go (the application's log, set at start-up); none when empty.
  static void SetWarningLog(std::function<void(const std::string&)> log);
  static bool HasWarningLog();
};

}  // namespace plat
