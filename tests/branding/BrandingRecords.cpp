// Every branding test works with the stored classes of a project and the branding item's
// drawing hooks, as the application has them from its start.

#include <gtest/gtest.h>

#include "branding/Stampra.h"
#include "projects/ProjectRecords.h"

namespace {

struct BrandingRecords : ::testing::Environment {
  void SetUp() override {
    ProjectRecords::Register();
    Stampra::Register();
  }
};

[[maybe_unused]] auto* const kRecords = ::testing::AddGlobalTestEnvironment(new BrandingRecords);

}  // namespace
