/*
 * Exercises the file and folder wrapper against a small real tree that is built anew before each
 * test: one file in the root and one in a subfolder. Failures are reported through return values,
 * such as false, zero or an empty result, so the tests check those instead of expecting
 * exceptions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/TestSupport.h"
#include "platform/FolderItem.h"

namespace {

using plat::FolderItem;

class FolderItemTest : public testing::Test {
 protected:
  void SetUp() override {
    mRoot = testsupport::FreshFolder("items");
    std::filesystem::create_directories(mRoot / "sub");
    std::ofstream(mRoot / "sub" / "b.jpg") << "12345";
    std::ofstream(mRoot / "a.txt") << "x";
  }
  std::filesystem::path mRoot;
};

TEST_F(FolderItemTest, DescribesWhatIsOnDisk) {
  FolderItem file(mRoot / "sub" / "b.jpg");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.IsFolder());
  EXPECT_EQ(file.Name(), "b.jpg");
  EXPECT_EQ(file.Length(), 5u);
  EXPECT_TRUE(file.ModificationDate().has_value());
  EXPECT_EQ(file.Parent()->Path(), mRoot / "sub");
  FolderItem missing(mRoot / "nothing");
  EXPECT_FALSE(missing.Exists());
  EXPECT_FALSE(missing.ModificationDate().has_value());
  EXPECT_EQ(missing.Length(), 0u);
  // The file system root has nothing above it, so the result is empty and must be checked before
  // use.
  EXPECT_FALSE(FolderItem("/").Parent());
  EXPECT_FALSE(FolderItem::FromNativePath(""));
}

TEST_F(FolderItemTest, ChildrenNeverLeaveTheirFolder) {
  FolderItem root(mRoot);
  // A child name must be a single plain entry name; separators and dot names give an empty result.
  for (const char* bad : {"..", ".", "a/b", "../a.txt"}) EXPECT_FALSE(root.Child(bad)) << bad;
  // An empty name means the folder itself.
  EXPECT_EQ(root.Child("")->Path(), mRoot);
  EXPECT_EQ(root.Child("a.txt")->Path(), mRoot / "a.txt");
  std::vector<std::string> names;
  for (const auto& child : root.Children()) names.push_back(child->Name());
  // Only direct children are listed, so b.jpg inside sub is absent.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "sub"}));
  EXPECT_TRUE(FolderItem(mRoot / "a.txt").Children().empty());
}

TEST_F(FolderItemTest, CreateCopyAndDelete) {
  FolderItem made(mRoot / "made");
  EXPECT_TRUE(made.CreateAsFolder());
  EXPECT_TRUE(made.CreateAsFolder());  // already there
  // Only the last folder of a path is created; a missing parent makes it fail.
  EXPECT_FALSE(FolderItem(mRoot / "no" / "parent").CreateAsFolder());
  FolderItem copy(mRoot / "copy");
  EXPECT_TRUE(FolderItem(mRoot / "sub").CopyTo(copy));
  EXPECT_TRUE(std::filesystem::exists(mRoot / "copy" / "b.jpg"));
  EXPECT_FALSE(FolderItem(mRoot / "sub").CopyTo(copy));  // never over an existing entry
  EXPECT_FALSE(copy.Delete());                           // not empty
  EXPECT_TRUE(copy.DeleteAll());
  EXPECT_FALSE(copy.Exists());
  EXPECT_TRUE(FolderItem(mRoot / "a.txt").Delete());
  EXPECT_FALSE(FolderItem(mRoot / "a.txt").Delete());
}

}  // namespace
