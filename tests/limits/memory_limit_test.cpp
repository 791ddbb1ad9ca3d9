// Memory running out, through the whole program: an allocation hook (the
// replaced operator new of this test program) refuses every allocation of
// at least a given size while it is armed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/test_support.hpp"

namespace {

// The smallest allocation refused; 0 while the hook is not armed.
std::atomic<std::size_t> refusedFrom{0};

void* allocate(std::size_t size) {
  std::size_t limit = refusedFrom.load();
  if (limit != 0 && size >= limit) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size) {
  void* p = allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Arms the hook for its lifetime.
class AllocationsRefused {
 public:
  explicit AllocationsRefused(std::size_t from) { refusedFrom.store(from); }
  ~AllocationsRefused() { refusedFrom.store(0); }
};

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mizor {
namespace {

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An item of 4 MiB in a rule file needs more memory than is left at start-up:
// the error report (and the program ends normally), as for any other error
// at start-up. The same in a line file goes to the data error trap.
TEST(OutOfMemory, AtStartUpIsTheErrorReportAndInALineFileTheTrap) {
  const std::string item(4 << 20, 'M');
  for (const char* file : {"市内.MZR", "L.DAT"}) {
    test::TempDir data;
    data.writeEmptyRuleFiles();
    data.write("L.DAT", test::sj("幹線") + "\r\n0,A\r\n1,B\r\n");
    data.write(
        file, std::string(file) == "L.DAT" ? test::sj("幹線") + "\r\n0,A\r\n1," + item + "\r\n" : "A," + item + "\r\n");
    test::DialogueRun run;
    {
      AllocationsRefused refused(1 << 20);
      run = test::runDialogue(data.path(), "L\n\n\n\n\n");
    }
    bool startUp = std::string(file) != "L.DAT";
    EXPECT_EQ(holds(run.log, "\nメモリが足りません(ERR=7)\n[No line number]  module=MIZOR    at address "), startUp)
        << file << run.log;
    EXPECT_EQ(holds(run.log, "線名2 ?\n***データなし\n"), !startUp) << file << run.log;
  }
}

}  // namespace
}  // namespace mizor
