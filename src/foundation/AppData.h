#pragma once
// The application's data folder: "KorvoSoftware/KorvoVovovoda/Data" inside the user's
// application-data folder. Looked up and created on first use, then kept. Folder() makes it
// readable by the user only (0700) and its files too (0600), an existing folder included.

#include <filesystem>

namespace AppData {

std::filesystem::path Folder();
// The folder when it already exists, without making it or remembering it; else empty.
std::filesystem::path Existing();
// Forgets the remembered folder so the next call looks it up again (tests change HOME).
void Reset();

}  // namespace AppData
