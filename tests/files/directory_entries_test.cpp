/*
 * Checks the directory helpers on real temporary directories: listing names, joining a name to a
 * directory, and telling directories from regular files. A path that does not fit the question
 * gives an empty list or false, not an error.
 */
#include "files/directory_entries.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace mizor {
namespace {

TEST(DirectoryEntries, ListsTheNamesWithoutDotEntriesAndNothingWhereThereIsNoDirectory) {
  test::TempDir dir;
  dir.write("東海道.DAT", "");
  dir.write("sub/x.txt", "");
  dir.write(".hidden", "");
  std::vector<std::string> names = directoryEntries(dir.path());
  // Sorted before comparing, since a directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "sub", "東海道.DAT"}));
  EXPECT_TRUE(directoryEntries(dir.path() + "/nowhere").empty());
  // Listing a regular file gives nothing, just as a missing directory does.
  EXPECT_TRUE(directoryEntries(dir.path() + "/東海道.DAT").empty());
}

TEST(DirectoryEntries, JoinsANameAsAPathAppendsIt) {
  struct Case {
    const char* directory;
    const char* name;
    const char* path;
  };
  // A slash is put in between unless the directory is empty or already ends in one, so the root
  // gives /eras and not //eras.
  for (const Case& c : {Case{"data", "eras", "data/eras"}, Case{"data/", "eras", "data/eras"},
                        Case{"/", "eras", "/eras"}, Case{"", "eras", "eras"}, Case{".", "era.txt", "./era.txt"}}) {
    EXPECT_EQ(pathInside(c.directory, c.name), c.path) << c.directory;
  }
}

TEST(DirectoryEntries, TellsDirectoriesFromRegularFilesThroughLinks) {
  test::TempDir dir;
  dir.write("sub/file", "x");
  // The target is relative to the directory that holds the link, so it resolves inside the
  // temporary directory.
  ASSERT_EQ(symlink("sub", (dir.path() + "/link").c_str()), 0);
  ASSERT_EQ(symlink("sub/file", (dir.path() + "/file-link").c_str()), 0);
  EXPECT_TRUE(isDirectoryPath(dir.path() + "/sub"));
  EXPECT_TRUE(isDirectoryPath(dir.path() + "/link"));
  EXPECT_FALSE(isDirectoryPath(dir.path() + "/sub/file"));
  EXPECT_TRUE(isRegularFilePath(dir.path() + "/file-link"));
  EXPECT_TRUE(isRegularFilePath(dir.path() + "/link/file"));
  EXPECT_FALSE(isRegularFilePath(dir.path() + "/sub"));
  EXPECT_FALSE(isRegularFilePath(dir.path() + "/sub/file/x"));
  EXPECT_FALSE(isDirectoryPath(dir.path() + "/nowhere"));
}

}  // namespace
}  // namespace mizor
