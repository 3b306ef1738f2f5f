/*
 * Fills a temporary next to the target and then renames it over the target, so a failure before
 * the rename leaves an existing target as it was. Copy and Write both take this path and remove
 * the temporary if the rename fails. A caller of CopyToTemporary owns the returned temporary until
 * Commit succeeds. Failures come back as false or an empty path, with the reason in the error
 * text.
 */
#include "shell/FileTransfer.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

fs::path FileTransfer::TemporaryBeside(const fs::path& target) {
  static std::mt19937 random{std::random_device{}()};
  // Not ending in the target's extension, so nobody lists it as a file of its kind.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = target;
    // The suffix goes after the whole name: "a.jpg" becomes, say, "a.jpg.partial-4711" in the same
    // folder, which lets Commit rename instead of copying.
    candidate += ".partial-" + std::to_string(random() % 1000000);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
  return {};
}

fs::path FileTransfer::CopyToTemporary(const fs::path& source, const fs::path& target, std::string& error) {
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
    error = ec.message();
    fs::remove(temporary, ec);
    return {};
  }
  const auto expected = fs::file_size(source, ec);
  // If the source's size could not be read, the second query is skipped, because its success would
  // clear ec and hide that failure.
  const auto written = ec ? expected + 1 : fs::file_size(temporary, ec);
  if (ec || written != expected) {
    error = "the copy of " + source.filename().string() + " is incomplete.";
    fs::remove(temporary, ec);
    return {};
  }
  return temporary;
}

bool FileTransfer::Commit(const fs::path& temporary, const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

bool FileTransfer::Copy(const fs::path& source, const fs::path& target, std::string& error) {
  const fs::path temporary = CopyToTemporary(source, target, error);
  if (temporary.empty()) return false;
  if (Commit(temporary, target, error)) return true;
  std::error_code ec;
  fs::remove(temporary, ec);
  return false;
}

bool FileTransfer::Write(const std::string& bytes, const fs::path& target, std::string& error) {
  const fs::path temporary = TemporaryBeside(target);
  if (temporary.empty()) {
    error = "no temporary file could be made beside " + target.string() + ".";
    return false;
  }
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so an error that appears only then, such as a full disk, still
    // reaches the check below.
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

bool FileTransfer::SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Two different paths to one file, such as through a link, count as the same; a missing file
  // gives false.
  return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}
