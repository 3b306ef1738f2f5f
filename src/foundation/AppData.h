#pragma once
// The application's data folder: "KorvoSoftware/KorvoVovovoda/Data" inside the user's
// application-data folder. Looked up and created on first use, then kept.

#include <filesystem>

namespace AppData {

std::filesystem::path Folder();
// Forgets the remembered folder so the next call looks it up again (tests change HOME).
void Reset();

}  // namespace AppData
