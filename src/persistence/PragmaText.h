#pragma once
// The text a pragma (or any one-value query) gives on a raw handle: the first column of its
// first row; none when it cannot be run, gives no row or a null. For the code that sets a
// handle up before a connection object exists around it.

#include <sqlcipher/sqlite3.h>

#include <optional>
#include <string>

std::optional<std::string> PragmaText(sqlite3* db, const char* sql);
