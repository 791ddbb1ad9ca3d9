/*
 * Checks how FileInput cuts a byte stream into text, real and integer items, when it reports the
 * end, and which error number each failure raises. Most cases are data: a FileCase holds the bytes
 * and a list of Steps, and runSteps performs them in order on one reader, so each step starts
 * where the last one stopped. In-memory sources serve the parsing rules. Files on disk, a
 * directory, a pipe and a FIFO serve chunked reading, file names, size limits and failures of the
 * system. One file may be open at a time, so the tests close it before opening the next.
 */
#include "files/file_input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {
namespace {

using sjis::literal;

// One step of reading a file, with what it must give.
struct Step {
  // The kind picks the call that is made as well as the check on it, so a Real and an Integer step
  // can read the same bytes in different ways.
  enum Kind { Text, Real, Integer, AtEnd, NotAtEnd, Fails } kind;
  std::string text;  // Text: the item
  double value = 0;  // Real, Integer: the value; Fails: the error number
};

Step text(std::string item) { return {Step::Text, std::move(item)}; }
Step real(double value) { return {Step::Real, "", value}; }
Step integer(int value) { return {Step::Integer, "", static_cast<double>(value)}; }
Step atEnd() { return {Step::AtEnd, ""}; }
Step notAtEnd() { return {Step::NotAtEnd, ""}; }
Step fails(int number) { return {Step::Fails, "", static_cast<double>(number)}; }

struct FileCase {
  std::string name;
  std::string bytes;
  std::vector<Step> steps;
};

using test::errorNumberOf;

// Runs the steps; a failing step reads a text item.
void runSteps(FileInput& in, const std::vector<Step>& steps, const std::string& name) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(name + ", step " + std::to_string(i + 1));
    switch (s.kind) {
      case Step::Text:
        EXPECT_EQ(in.readTextItem(), s.text);
        break;
      case Step::Real:
        // The reader gives a float. The expected double is narrowed first, since 12.3 as a double
        // does not equal 12.3 as a float.
        EXPECT_EQ(in.readRealItem(), static_cast<float>(s.value));
        break;
      case Step::Integer:
        EXPECT_EQ(in.readIntegerItem(), static_cast<int>(s.value));
        break;
      case Step::AtEnd:
        EXPECT_TRUE(in.endOfFile());
        break;
      case Step::NotAtEnd:
        EXPECT_FALSE(in.endOfFile());
        break;
      case Step::Fails:
        // errorNumberOf gives 0 when nothing is raised, so a read that wrongly succeeds fails the
        // comparison.
        EXPECT_EQ(errorNumberOf([&] { in.readTextItem(); }), s.value);
        break;
    }
  }
}

void runCases(const std::vector<FileCase>& cases) {
  for (const FileCase& c : cases) {
    // A fresh reader for each case keeps an open file or a leftover byte of one case out of the
    // next.
    FileInput in;
    in.openSource(bytesSource(c.bytes));
    runSteps(in, c.steps, c.name);
  }
}

TEST(FileInput, LineFileWithOrWithoutTheLastLineEnd) {
  const std::string body = literal("幹線\r\n12.3,東京");
  const std::vector<Step> items = {text(literal("幹線")), real(12.3), text(literal("東京"))};
  auto then = [&](std::vector<Step> rest) {
    std::vector<Step> steps = items;
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
  };
  // One final CR LF ends the last line without starting another. A second one makes an empty line,
  // so the file is not yet at its end and a number read there gives 0. A read past the end is
  // error 62.
  runCases({
      {"with the last CR LF", body + "\r\n", then({atEnd(), fails(62)})},
      {"without it", body, then({atEnd(), fails(62)})},
      {"with an extra CR LF", body + "\r\n\r\n", then({notAtEnd(), real(0), atEnd(), fails(62), atEnd()})},
  });
}

TEST(FileInput, CtrlZEndsTheFileEverywhere) {
  // Some literals are split after \x1a because a hex escape takes in all hex digits that follow:
  // an A or a 3 written directly behind it would become part of the escape. In each case the bytes
  // after Ctrl-Z stay unread, even where a quote is still open or a number is half read.
  runCases({
      {"between items", "A,B\x1a,C", {text("A"), text("B"), atEnd(), fails(62), atEnd()}},
      {"at the start",
       "\x1a"
       "ABC",
       {atEnd(), fails(62)}},
      {"inside quotes",
       "\"AB\x1a"
       "C\",D",
       {notAtEnd(), text("AB"), atEnd(), fails(62)}},
      {"inside a number",
       "12\x1a"
       "3",
       {integer(12), atEnd()}},
      {"after blanks", "A   \x1a", {text("A"), atEnd()}},
  });
}

TEST(FileInput, EndOfFileConsumesNothing) {
  // Asking for the end twice must give the same answer. Blanks alone do not count as the end, yet
  // hold no item: the read fails with 62, and only then is the end reported.
  runCases({
      {"blanks only", "   ", {notAtEnd(), notAtEnd(), fails(62), atEnd()}},
      {"an item", "  X", {notAtEnd(), notAtEnd(), text("X"), atEnd()}},
      {"empty", "", {atEnd(), fails(62)}},
  });
}

TEST(FileInput, TextItems) {
  // After a closing quote, blanks and one separator are skipped; if another character follows, it
  // starts the next item, so "a"b,c gives a, b and c. A trailing comma opens no further item. A
  // comma after the lead byte 0x81 still separates, as it cannot be a second byte. With a TAB
  // before the quote both characters are lost and the comma still separates. Strings holding a NUL
  // are given their length, since they would otherwise end at it.
  runCases({
      {"quotes hold comma, CR and LF", "\"a,b\r\nc\n\",d", {text("a,b\r\nc\n"), text("d"), atEnd()}},
      {"blanks and CR LF after a quote", "\"a\"  \r\nb", {text("a"), text("b"), atEnd()}},
      {"TAB, LF and full-width blank after a quote", "\"a\"\t\n" + literal("　") + ",b", {text("a"), text("b")}},
      {"lone CR after a quote", "\"a\"\rb", {text("a"), text("b")}},
      {"a double-byte code after a quote stays",
       "\"a\"" + literal("、") + ",b",
       {text("a"), text(literal("、")), text("b")}},
      {"other text after a quote stays", "\"a\"b,c", {text("a"), text("b"), text("c")}},
      {"no closing quote", "\"abc\r\nd", {text("abc\r\nd"), atEnd()}},
      {"empty quotes", "\"\",x", {text(""), text("x")}},
      {"lone LF inside an item is dropped", literal("東\n京,x"), {text(literal("東京")), text("x")}},
      {"lone CR ends a line", "a\rb", {text("a"), text("b"), atEnd()}},
      {"CR CR is an empty line", "a\r\rb", {text("a"), text(""), text("b")}},
      {"NUL dropped outside quotes only", std::string("a\0b,\"c\0d\"", 9), {text("ab"), text(std::string("c\0d", 3))}},
      {"blanks around an item", "  a b  ,  c", {text("a b"), text("c")}},
      {"trailing full-width blank, TAB stays",
       literal("東京　,x\t,y"),
       {text(literal("東京")), text("x\t"), text("y")}},
      {"empty items", "a,,b,", {text("a"), text(""), text("b"), atEnd()}},
      {"separator right after a lead byte", "\x81,x", {text("\x81"), text("x")}},
      {"0x5C second byte is ordinary", literal("表示,ソ"), {text(literal("表示")), text(literal("ソ"))}},
      {"quote inside an unquoted item", "ab\"c,d", {text("ab\"c"), text("d")}},
      {"quote after a TAB is not a quoted item", "\t\"a,b\"", {text("a"), text("b\"")}},
  });
}

TEST(FileInput, NumberItems) {
  // For numbers a blank separates as a comma does, and blanks before a comma belong to that one
  // separator. Text that does not begin as a number reads 0 and is skipped up to the separator.
  // Integers round halves to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2.
  // The NUL literal is split because \02 would be a single octal escape.
  runCases({
      {"blank-separated", "12 34\r\n56", {real(12), real(34), real(56), atEnd()}},
      {"blanks then comma", "12  , 34", {real(12), real(34), atEnd()}},
      {"blanks then CR LF", "12  \r\n34", {real(12), real(34)}},
      {"blanks then lone CR", "12 \r34", {real(12), real(34)}},
      {"LF ends a number", "12\n34", {real(12), real(34)}},
      {"NUL dropped",
       std::string("1\0"
                   "2,3",
                   5),
       {integer(12), integer(3)}},
      {"TAB start reads 0", "\t5,6", {real(0), real(6)}},
      {"full-width blank start reads 0", literal("　5,6"), {real(0), real(6)}},
      {"rest of the item ignored", "12abc,7", {integer(12), integer(7)}},
      {"full-width digits", literal("１２．５,－３"), {real(12.5), integer(-3)}},
      {"a quote is no quoting for numbers", "\"5,6\"", {real(0), real(6), atEnd()}},
      {"number then text on the line", literal("12 東京\r\n"), {real(12), text(literal("東京")), atEnd()}},
      {"rounding", "12.5,13.5,-2.5,32767", {integer(12), integer(14), integer(-2), integer(32767), atEnd()}},
      {"empty item", ",7", {integer(0), integer(7)}},
  });
}

TEST(FileInput, IntegerOutOfRangeIsErrorSix) {
  // The range is judged after rounding: 32767.5 rounds to the even 32768, one too many for 16
  // bits, whereas 32767 is accepted above.
  for (const char* item : {"32768", "32767.5", "-32769"}) {
    FileInput in;
    in.openSource(bytesSource(item));
    EXPECT_EQ(errorNumberOf([&] { in.readIntegerItem(); }), 6) << item;
  }
}

TEST(FileInput, WithoutAnOpenFileEveryReadIsErrorFiftyTwo) {
  FileInput in;
  EXPECT_EQ(errorNumberOf([&] { in.endOfFile(); }), 52);
  EXPECT_EQ(errorNumberOf([&] { in.readTextItem(); }), 52);
  EXPECT_EQ(errorNumberOf([&] { in.readRealItem(); }), 52);
  EXPECT_EQ(errorNumberOf([&] { in.readIntegerItem(); }), 52);
  // Closing with nothing open is allowed and leaves the reader ready for a first open.
  in.closeAllFiles();
  in.openSource(bytesSource("A"));
  // The refused second open must leave the first source in place, which the next read shows by
  // still giving A.
  EXPECT_EQ(errorNumberOf([&] { in.openSource(bytesSource("B")); }), 55);
  EXPECT_EQ(in.readTextItem(), "A");
  in.closeAllFiles();
  EXPECT_FALSE(in.isOpen());
  EXPECT_EQ(errorNumberOf([&] { in.endOfFile(); }), 52);
}

TEST(FileInput, ClosingForgetsAByteGivenBack) {
  FileInput in;
  // 0x81 is the first byte of the full-width blank, 0x81 0x40, so the reader has to take it after
  // the closing quote to see whether a blank follows. Here none does, and the byte is given back
  // for the next read.
  in.openSource(bytesSource("\"a\"\x81"));
  EXPECT_EQ(in.readTextItem(), "a");
  EXPECT_FALSE(in.endOfFile());
  in.closeAllFiles();
  in.openSource(bytesSource(""));
  // If the byte given back outlived the close, the new empty source would seem to hold one more
  // item.
  EXPECT_TRUE(in.endOfFile());
}

// Files on disk are read in chunks of 64 KiB: separators and the full-width
// blank after a quote may straddle two chunks.
TEST(FileInput, ReadsFilesAcrossChunkBoundaries) {
  constexpr std::size_t chunk = 64 * 1024;
  test::TempDir dir;
  // The CR is the last byte of the first chunk and the LF the first of the second. They must still
  // count as one line end, or an empty item would appear before B.
  const std::string lineEnd = std::string(chunk - 1, 'A') + "\r\nB";
  // Two quotes and chunk - 3 letters fill chunk - 1 bytes, so the lead byte of 、 ends the first
  // chunk and its second byte opens the next.
  const std::string blank = "\"" + std::string(chunk - 3, 'a') + "\"" + literal("、") + ",Z";
  const std::string huge = std::string(3 * chunk + 17, 'x') + ",7\r\n";
  dir.write("LINEEND.DAT", lineEnd);
  dir.write("BLANK.DAT", blank);
  dir.write("HUGE.DAT", huge);
  FileInput in(dir.path());
  in.openInput("LINEEND.DAT");
  runSteps(in, {text(std::string(chunk - 1, 'A')), text("B"), atEnd()}, "CR LF across");
  in.closeAllFiles();
  in.openInput("BLANK.DAT");
  runSteps(in, {text(std::string(chunk - 3, 'a')), text(literal("、")), text("Z"), atEnd()}, "lead byte across");
  in.closeAllFiles();
  in.openInput("HUGE.DAT");
  runSteps(in, {text(std::string(3 * chunk + 17, 'x')), integer(7), atEnd()}, "item of several chunks");
}

TEST(FileInput, DeviceFailureWhileReadingIsErrorFiftySeven) {
  test::TempDir dir;
  // A directory can be opened for reading, but reading bytes from it fails, which gives a device
  // error without special hardware.
  int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  FileInput in;
  in.openSource(descriptorSource(fd));
  EXPECT_EQ(errorNumberOf([&] { in.endOfFile(); }), 57);
  // The failure must come again on the next call and not turn into an ordinary end of file, which
  // would be 62.
  EXPECT_EQ(errorNumberOf([&] { in.readTextItem(); }), 57);
}

TEST(FileInput, OpensByDosNameAndRefusesASecondOpen) {
  test::TempDir dir;
  dir.write("東海道.DAT", literal("幹線\r\n"));
  dir.write("tokaido.dat", "1.5\r\n");
  FileInput in(dir.path());
  in.openInput(literal("東海道.DAT"));
  EXPECT_EQ(in.readTextItem(), literal("幹線"));
  EXPECT_EQ(errorNumberOf([&] { in.openInput("tokaido.DAT"); }), 55);
  // The file does not exist, yet the answer is 55 and not 53: an open file is noticed before the
  // name is looked up on disk.
  EXPECT_EQ(errorNumberOf([&] { in.openInput("NONE.DAT"); }), 55);
  // The name rules come first: a bad name stays a bad name while a file is open.
  EXPECT_EQ(errorNumberOf([&] { in.openInput("TOOLONGNAME.DAT"); }), 64);
  EXPECT_EQ(errorNumberOf([&] { in.openInput(""); }), 52);
  // The refused opens have neither closed nor moved the first file, which still stands at its end
  // after its one item.
  EXPECT_TRUE(in.endOfFile());
  in.closeAllFiles();
  // Letter case does not matter: the upper-case name finds tokaido.dat.
  in.openInput("TOKAIDO.DAT");
  EXPECT_EQ(in.readRealItem(), 1.5f);
  in.closeAllFiles();
  EXPECT_EQ(errorNumberOf([&] { in.openInput("NONE.DAT"); }), 53);
  EXPECT_FALSE(in.isOpen());
}

TEST(FileInput, DeniedAccessIsErrorFiftyThree) {
  if (geteuid() == 0) GTEST_SKIP() << "access is never denied to root: the test unprivileged.* runs it as nobody";
  test::TempDir dir;
  dir.write("LOCKED.DAT", "1");
  // Mode 0 takes away all access, so the file is found but cannot be opened. The error is the same
  // 53 as for a missing file.
  ASSERT_EQ(chmod((dir.path() + "/LOCKED.DAT").c_str(), 0), 0);
  FileInput in(dir.path());
  EXPECT_EQ(errorNumberOf([&] { in.openInput("LOCKED.DAT"); }), 53);
  EXPECT_FALSE(in.isOpen());
}

// A file over the size limit is refused as soon as it is opened: a sparse
// file of a terabyte reads nothing. A file of the limit itself is read, with
// the read check called before each of its chunks.
TEST(FileInput, AFileOverTheSizeLimitIsErrorSevenBeforeAnyRead) {
  test::TempDir dir;
  const std::string terabyte = literal("甲.DAT");
  for (auto [name, size] : {std::pair{std::string("OVER.DAT"), FileSizeLimit + 1},
                            std::pair{std::string("EXACT.DAT"), FileSizeLimit}, std::pair{terabyte, 1LL << 40}}) {
    // The reader is asked by the encoded name, while the name on disk is the plain source literal,
    // so the two spellings of this file are kept apart.
    dir.write(name == terabyte ? "甲.DAT" : name, "");
    std::string path = dir.path() + "/" + (name == terabyte ? "甲.DAT" : name);
    // Extending an empty file with truncate sets its size without writing data, so even the
    // terabyte takes up next to no disk space.
    ASSERT_EQ(::truncate(path.c_str(), size), 0) << name;
  }
  FileInput in(dir.path());
  int checks = 0;
  in.setReadCheck([&] { ++checks; });
  EXPECT_EQ(errorNumberOf([&] { in.openInput(terabyte); }), 7);
  EXPECT_EQ(errorNumberOf([&] { in.openInput("OVER.DAT"); }), 7);
  EXPECT_FALSE(in.isOpen());
  // Both refusals came from the size alone: the read check, which runs before each chunk, was not
  // called.
  EXPECT_EQ(checks, 0);
  in.openInput("EXACT.DAT");
  EXPECT_EQ(in.readTextItem(), "");  // a file of NUL bytes: one empty item
  EXPECT_TRUE(in.endOfFile());
  EXPECT_EQ(checks, FileSizeLimit / (64 * 1024) + 1);  // the last read finds the end
}

// A file that grows past the limit while it is read (here a pipe) is refused
// once the limit is passed.
TEST(FileInput, AFileGrowingPastTheSizeLimitIsErrorSeven) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // A pipe holds far less than the limit, so the bytes must be written from a second thread while
  // this one reads; a single thread would block on a full pipe.
  std::thread writer([out = ends[1]] {
    std::vector<char> zeros(64 * 1024);
    // One byte more than the limit is the least that must be refused. The reader has to take in
    // all of it before it can tell, and as NUL bytes are dropped outside quotes, no item ends
    // earlier.
    for (long long left = FileSizeLimit + 1; left > 0;) {
      ssize_t n = ::write(out, zeros.data(), static_cast<std::size_t>(std::min<long long>(left, zeros.size())));
      if (n <= 0) break;
      left -= n;
    }
    ::close(out);
  });
  FileInput in;
  in.openSource(descriptorSource(ends[0]));
  EXPECT_EQ(errorNumberOf([&] { in.readTextItem(); }), 7);
  in.closeAllFiles();
  writer.join();
}

// The name is found to be a regular file, then opened: a FIFO renamed into
// its place in between must not leave the open waiting for a writer. Here
// the name turns from a regular file into a FIFO and back as fast as it can
// while it is opened again and again; every open either reads the regular
// file or is refused with 53. An open that hangs (no progress for a second)
// is released by opening the FIFO for writing, and fails the test.
TEST(FileInput, AFifoSwappedInAfterTheNameCheckIsRefusedWithoutWaiting) {
  test::TempDir dir;
  dir.write("REG", "1");
  const std::string reg = dir.path() + "/REG";
  const std::string fifo = dir.path() + "/FIFO";
  const std::string name = dir.path() + "/X.DAT";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Shared by the two threads, hence atomic: done stops the swapper, progress counts finished
  // opens, and hung reports a stall to both the loop and the final check.
  std::atomic<bool> done{false};
  std::atomic<long> progress{0};
  std::atomic<bool> hung{false};
  std::thread swapper([&] {
    using Clock = std::chrono::steady_clock;
    long seen = -1;
    Clock::time_point since = Clock::now();
    while (!done.load()) {
      // One round makes X.DAT the regular file, then missing, then the FIFO, then missing again.
      // An open can therefore also find no file at all, which is 53 as well.
      std::rename(reg.c_str(), name.c_str());
      std::rename(name.c_str(), reg.c_str());
      std::rename(fifo.c_str(), name.c_str());
      std::rename(name.c_str(), fifo.c_str());
      if (progress.load() != seen) {
        seen = progress.load();
        since = Clock::now();
      } else if (Clock::now() - since > std::chrono::seconds(1)) {
        hung.store(true);
        // Opening for writing lets a blocked reader go on. With O_NONBLOCK this open fails at once
        // if no reader is waiting, so the swapper cannot hang in its turn. The FIFO is back under
        // its own name here, after the fourth rename.
        int out = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (out >= 0) ::close(out);
      }
    }
  });
  FileInput in(dir.path());
  int refused = 0;
  int read = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end && !hung.load()) {
    int number = errorNumberOf([&] {
      in.openInput("X.DAT");
      if (in.readTextItem() == "1") ++read;
    });
    // Closed after each attempt, whether it succeeded or not; a file left open would turn the next
    // open into error 55.
    in.closeAllFiles();
    if (number == 53) ++refused;
    EXPECT_TRUE(number == 0 || number == 53) << number;
    progress.fetch_add(1);
  }
  // Must be set before the join, as the swapper loops until it sees it.
  done.store(true);
  swapper.join();
  EXPECT_FALSE(hung.load()) << "an open waited for a writer";
  // At least one open must have met the name missing or as a FIFO; otherwise the swapping did not
  // touch the opens and the test showed nothing.
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace mizor
