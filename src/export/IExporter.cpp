#include "export/IExporter.h"

// Defined here so the interface's type information lives in one place.
IExporter::~IExporter() = default;
