#pragma once
// The downloaded installer on its way to the disk: a new file in a private folder (mode
// 0700) of its own, opened so that it can only be created, never an existing file or a
// link followed, and readable and writable by the user only. Its MD5 digest and byte count
// grow with every piece written, so the download is never held in memory whole.
//
// The folder and the file go away with this object unless Keep() was called.

#include <QCryptographicHash>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QTemporaryDir;

class InstallerFile {
 public:
  // The first name "install", "install1", "install2" ... with the extension that names no
  // file in the folder yet. The extension is the download address's own, of letters and
  // digits only; none when the address has none.
  static std::filesystem::path FreeName(const std::filesystem::path& folder,
                                        const std::string& downloadUrl);
  // The extension FreeName uses, with its dot; empty when there is none.
  static std::string Extension(const std::string& downloadUrl);

  InstallerFile();
  ~InstallerFile();
  InstallerFile(const InstallerFile&) = delete;
  InstallerFile& operator=(const InstallerFile&) = delete;

  // Makes the private folder under root (created when missing) and the file in it; false
  // when either cannot be made.
  bool Create(const std::filesystem::path& root, const std::string& downloadUrl);
  // False when the piece could not be written whole.
  bool Append(std::string_view piece);
  // Closes the file; false when that failed (the last bytes may not have been written).
  bool Finish();
  // Leaves the folder and the file behind when this object goes.
  void Keep();

  const std::filesystem::path& Path() const { return mPath; }
  int64_t Bytes() const { return mBytes; }
  // The digest of every byte written so far, as lower-case hexadecimal text.
  std::string Md5Hex() const;

 private:
  std::unique_ptr<QTemporaryDir> mFolder;  // the private folder
  std::filesystem::path mPath;             // the file in it
  int mFd = -1;                            // open while writing
  int64_t mBytes = 0;                      // written so far
  QCryptographicHash mMd5{QCryptographicHash::Md5};
};
