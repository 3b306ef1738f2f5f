/*
 * Copy and Write follow the same path: choose an unused name beside the target, fill that file,
 * then rename it over the target through Commit. Copy gets its filled file from CopyToTemporary,
 * while Write fills its own. Both delete the temporary file when Commit fails, because Commit
 * leaves it in place. Failures come back as a return value plus text in error.
 */
#include "foundation/SafeCopy.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

std::string SafeCopy::BackupName(const fs::path& file, const std::string& extension,
                                 const std::string& tag) {
  std::string name = file.filename().string();
  // An empty extension matches at position 0 and erases nothing, so the name stays whole.
  if (auto at = name.find(extension); at != std::string::npos) name.erase(at, extension.size());
  return "Backup_" + name + "_" + tag + extension;
}

fs::path SafeCopy::TemporaryBeside(const fs::path& target) {
  // One generator per thread: the databases start on a worker while the window is built.
  thread_local std::mt19937 random{std::random_device{}()};
  // Not ending in the target's extension, so nobody lists it as a file of its kind.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = target;
    // Appends to the file name itself without a separator, so data.ksa becomes something like
    // data.ksa.partial-4821 in the same directory, where a rename does not have to cross file
    // systems.
    candidate += ".partial-" + std::to_string(random() % 1000000);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
  // After 100 taken names the empty path tells the caller to give up.
  return {};
}

fs::path SafeCopy::CopyToTemporary(const fs::path& source, const fs::path& target,
                                   std::string& error) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) {
    error = source.string() + " does not exist.";
    return {};
  }
  const fs::path temporary = TemporaryBeside(target);
  if (temporary.empty()) {
    error = "no temporary file could be made beside " + target.string() + ".";
    return {};
  }
  if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec)) {
    // Taken before the remove below, which reuses ec and would overwrite the reason.
    error = ec.message();
    fs::remove(temporary, ec);
    return {};
  }
  const auto expected = fs::file_size(source, ec);
  // If the source's size could not be read, the second call is skipped so that it cannot clear ec;
  // expected + 1 merely stands in as a mismatch.
  const auto written = ec ? expected + 1 : fs::file_size(temporary, ec);
  if (ec || written != expected) {
    error = "the copy of " + source.filename().string() + " is incomplete.";
    fs::remove(temporary, ec);
    return {};
  }
  return temporary;
}

bool SafeCopy::Commit(const fs::path& temporary, const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

bool SafeCopy::Copy(const fs::path& source, const fs::path& target, std::string& error) {
  const fs::path temporary = CopyToTemporary(source, target, error);
  if (temporary.empty()) return false;
  if (Commit(temporary, target, error)) return true;
  std::error_code ec;
  fs::remove(temporary, ec);
  return false;
}

bool SafeCopy::Write(const std::string& bytes, const fs::path& target, std::string& error) {
  const fs::path temporary = TemporaryBeside(target);
  if (temporary.empty()) {
    error = "no temporary file could be made beside " + target.string() + ".";
    return false;
  }
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // state tested next. A failed open is caught there too.
    out.close();
    if (!out) {
      error = "the file could not be written.";
      std::error_code ec;
      fs::remove(temporary, ec);
      return false;
    }
  }
  if (Commit(temporary, target, error)) return true;
  std::error_code ec;
  fs::remove(temporary, ec);
  return false;
}

bool SafeCopy::SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

bool SafeCopy::SameContent(const fs::path& a, const fs::path& b) {
  std::ifstream x(a, std::ios::binary);
  std::ifstream y(b, std::ios::binary);
  if (!x || !y) return false;
  // With both ends given, files of different length compare unequal, and two empty files compare
  // equal.
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}
