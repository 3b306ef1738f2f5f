#include "export/ExportWindowRun.h"

ExportWindowRun::~ExportWindowRun() = default;
