#pragma once
// An FException about a file or folder that carries the system's own error, so that a
// caller can tell a full disk from a folder that refuses files or has gone.

#include <string>
#include <system_error>

#include "foundation/FException.h"

class FileError final : public FException {
 public:
  FileError(const std::string& message, std::error_code code)
      : FException(message + ": " + code.message()), mCode(code) {}

  const std::error_code& Code() const { return mCode; }

 private:
  std::error_code mCode;  // why the file system refused
};
