#include "files/host_path.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/test_support.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {
namespace {

using sjis::literal;

class HostPath : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"tokaido.dat", "東海道.DAT", "表.DAT", "ソ－.DAT", "Ｂ.DAT", "abcdefgh.dat",
                             "東海道本.DAT", "File.txt", "noext", "foo", "Sub/File.txt", "Sub/Deep/X.DAT", "X.東",
                             "DATA.TXT", "Data.txt", "data.txt", "DIR", "dir/X.TXT", "Ａ.DAT"}) {
      dir_.write(name, "");
    }
    mkdir((dir_.path() + "/Empty").c_str(), 0755);
  }

  // The resolved path relative to the directory, or "ERR=n".
  std::string resolve(const std::string& sjisName) {
    try {
      std::string path = resolveHostPath(sjisName, dir_.path());
      return path.substr(dir_.path().size() + 1);
    } catch (const RunTimeError& e) {
      return "ERR=" + std::to_string(e.number());
    }
  }

  test::TempDir dir_;
};

struct NameCase {
  std::string sjisName;
  std::string expected;  // a path below the directory, or "ERR=n"
};

TEST_F(HostPath, MapsDosNamesOntoHostEntries) {
  const NameCase cases[] = {
      {"TOKAIDO.DAT", "tokaido.dat"},
      {"tokaido.DAT", "tokaido.dat"},
      {"A:TOKAIDO.DAT", "tokaido.dat"},
      {"a:\\tokaido.dat", "tokaido.dat"},
      {"\\TOKAIDO.DAT", "tokaido.dat"},
      {"/TOKAIDO.DAT", "tokaido.dat"},
      {literal("東海道.DAT"), "東海道.DAT"},
      {literal("東海道.dat"), "東海道.DAT"},
      {literal("表.DAT"), "表.DAT"},      // 0x5C as a second byte is no separator
      {literal("ソ－.DAT"), "ソ－.DAT"},  // 0x5C and 0x7C as second bytes
      {literal("Ｂ.DAT"), "Ｂ.DAT"},      // second byte 0x61 is not folded
      {"ABCDEFGH.DAT", "abcdefgh.dat"},   // 8 bytes
      {literal("東海道本.DAT"), "東海道本.DAT"},
      {"FILE.TXTX", "File.txt"},    // the extension is cut to 3
      {literal("X.東京"), "X.東"},  // never in the middle of a character
      {"NOEXT", "noext"},
      {"FOO.", "foo"},
      {"SUB\\FILE.TXT", "Sub/File.txt"},
      {"sub/deep/x.dat", "Sub/Deep/X.DAT"},
      {".\\SUB\\..\\TOKAIDO.DAT", "./Sub/../tokaido.dat"},
      {"DATA.TXT", "DATA.TXT"},     // the first of three in byte order
      {"DIR\\X.TXT", "dir/X.TXT"},  // a directory part skips the file DIR
      {"DIR", "DIR"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(resolve(c.sjisName), c.expected) << c.sjisName;
  }
}

TEST_F(HostPath, RefusesNamesThatBreakTheRules) {
  const NameCase cases[] = {
      {"", "ERR=52"},
      {"ABCDEFGHI.DAT", "ERR=64"},  // 9 bytes before the dot
      {"ABCDEFGHI", "ERR=64"},
      {literal("東海道本線.DAT"), "ERR=64"},
      {"A.B.C", "ERR=64"},
      {".DAT", "ERR=64"},
      {"SUB\\\\FILE.TXT", "ERR=64"},
      {"SUB\\", "ERR=64"},
      {"A:", "ERR=64"},
      {"..", "ERR=64"},
      {"AB:C.DAT", "ERR=64"},  // a colon only after a drive letter
      {"1:X.DAT", "ERR=64"},
      {"A\"B", "ERR=64"},
      {"A+B", "ERR=64"},
      {"A,B", "ERR=64"},
      {"A;B", "ERR=64"},
      {"A<B", "ERR=64"},
      {"A=B", "ERR=64"},
      {"A>B", "ERR=64"},
      {"A[B", "ERR=64"},
      {"A]B", "ERR=64"},
      {"A|B", "ERR=64"},
      {"A*.DAT", "ERR=64"},
      {"A?.DAT", "ERR=64"},
      {"A\tB", "ERR=64"},
      {std::string("A\0B", 3), "ERR=64"},
      {"NODIR\\A*.DAT", "ERR=64"},  // the name rules come before the search
      {"ABCDEFGHIJ\\X.DAT", "ERR=64"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(resolve(c.sjisName), c.expected) << c.sjisName;
  }
}

TEST_F(HostPath, MissingDirectoriesAndFiles) {
  const NameCase cases[] = {
      {"NODIR\\X.DAT", "ERR=76"},
      {"TOKAIDO.DAT\\X.DAT", "ERR=76"},  // a file is no directory
      {"SUB\\DEEP.EXTRA\\X.DAT", "ERR=76"},
      {"EMPTY\\X.DAT", "ERR=53"},
      {"NONE.DAT", "ERR=53"},
      {"SUB", "ERR=53"},  // a directory is no file
      {"TOKAIDO", "ERR=53"},
      {"A\x80.DAT", "ERR=53"},  // no Unicode form: matches nothing
      {"\x85\x40.DAT", "ERR=53"},
      {literal("ａ.DAT"), "ERR=53"},  // full-width letters keep their case
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(resolve(c.sjisName), c.expected) << c.sjisName;
  }
}

TEST_F(HostPath, DeniedDirectoryIsErrorFiftyThree) {
  if (geteuid() == 0) GTEST_SKIP() << "access is never denied to root: the test unprivileged.* runs it as nobody";
  ASSERT_EQ(chmod((dir_.path() + "/Sub").c_str(), 0), 0);
  EXPECT_EQ(resolve("SUB\\FILE.TXT"), "ERR=53");
  chmod((dir_.path() + "/Sub").c_str(), 0755);
}

}  // namespace
}  // namespace mizor
