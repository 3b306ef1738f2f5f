#include <gtest/gtest.h>

#include "canvas/SubMenuPanel.h"

TEST(SubMenuPanelTest, StartsEmpty) {
  SubMenuPanel panel;
  EXPECT_TRUE(panel.Buttons.empty());
}
