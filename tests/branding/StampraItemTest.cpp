#include <gtest/gtest.h>

#include "branding/Stampra.h"
#include "projects/SubProjectFactory.h"

namespace {

// The factory builds the branding batch for its kind once the item has registered itself.
TEST(StampraItemTest, FactoryMakesTheBrandingItem) {
  Stampra::Register();
  auto item = SubProjectFactory::Instance().Make(GlobalDefs::EnumSubProjects::Branding);
  ASSERT_TRUE(item);
  EXPECT_TRUE(std::dynamic_pointer_cast<Stampra>(item));
  EXPECT_EQ(item->ItemType, GlobalDefs::EnumSubProjects::Branding);
}

}  // namespace
