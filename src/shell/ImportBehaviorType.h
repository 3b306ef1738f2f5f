#pragma once
// What an import of pictures does with names the project already holds.

#include <cstdint>

namespace GlobalDefs {

// What an import does with a file whose name the project already holds.
enum class EnumImportBehaviorType : int32_t {
  AddNewOnly = 0,          // files already in the project are skipped
  AddNewAndUpdate = 1,     // new files are added, existing ones updated
  UpdateExistingOnly = 2,  // new files are skipped
};

}  // namespace GlobalDefs
