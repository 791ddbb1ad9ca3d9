// The benchmark program. With no option of its own it times every case with
// Google Benchmark (its options pass through). For the instruction counts of
// count_instructions.sh:
//   --list              one row a case: name, target, first/later bound,
//                       baseline, ratio bound and later repetitions, by tabs
//   --repeat=NAME:N     sets the case up and repeats it N times (for callgrind)
//   --perf=NAME:N       the instructions of the first repetition and of N
//                       later ones, from the processor's counter; status 2
//                       when the machine gives no counter
//   --write-data=DIR    writes the full data files into DIR (for start-up)
//   --write-long-data=DIR  the same with every station name 8 times as long
//   --peak-memory COMMAND...  runs the command (its output discarded) and
//                       prints its peak resident memory in kB; its status
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bench/bench_case.hpp"
#include "bench/bench_data.hpp"

namespace mizor::bench {
namespace {

const BenchCase* findCase(std::string_view name) {
  for (const BenchCase& c : benchCases()) {
    if (name == c.name) return &c;
  }
  std::fprintf(stderr, "mizor_bench: no case %.*s\n", static_cast<int>(name.size()), name.data());
  return nullptr;
}

// "NAME:N" split in two; nothing when it is not of that form.
std::optional<std::pair<const BenchCase*, long>> caseAndCount(std::string_view argument) {
  std::size_t colon = argument.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const BenchCase* c = findCase(argument.substr(0, colon));
  long count = std::strtol(std::string(argument.substr(colon + 1)).c_str(), nullptr, 10);
  if (!c || count < 0) return std::nullopt;
  return std::pair{c, count};
}

void listCases() {
  for (const BenchCase& c : benchCases()) {
    std::printf("%s\t%lld\t%g\t%s\t%g\t%d\n", c.name, c.maxInstructions, c.maxFirstToLater,
                c.baseline ? c.baseline : "-", c.maxRatio, c.laterRepetitions);
  }
}

int repeat(const BenchCase& c, long count) {
  auto work = c.make();
  for (long i = 0; i < count; ++i) work->iterate();
  return 0;
}

// The user-space instructions this process executes while it is enabled.
class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;

  bool available() const { return fd_ >= 0; }
  void start() {
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
  }
  long long stop() {
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    long long count = 0;
    if (read(fd_, &count, sizeof count) != sizeof count) return -1;
    return count;
  }

 private:
  int fd_ = -1;
};

int countWithPerf(const BenchCase& c, long later) {
  InstructionCounter counter;
  if (!counter.available()) return 2;
  auto work = c.make();
  counter.start();
  work->iterate();
  long long first = counter.stop();
  counter.start();
  for (long i = 0; i < later; ++i) work->iterate();
  long long rest = counter.stop();
  if (first < 0 || rest < 0) return 2;
  std::printf("%lld %lld\n", first, rest);
  return 0;
}

void registerCases() {
  for (const BenchCase& c : benchCases()) {
    benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(), [&c](benchmark::State& state) {
      auto work = c.make();
      for (auto _ : state) work->iterate();
    })->Unit(benchmark::kMicrosecond);
  }
}

int runOption(std::string_view option) {
  auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
    if (option.substr(0, prefix.size()) != prefix) return std::nullopt;
    return option.substr(prefix.size());
  };
  if (option == "--list") {
    listCases();
    return 0;
  }
  if (auto directory = value("--write-data=")) {
    writeDataFiles(std::string(*directory), RuleFill::Full);
    return 0;
  }
  if (auto directory = value("--write-long-data=")) {
    writeDataFiles(std::string(*directory), RuleFill::Full, 8);
    return 0;
  }
  if (auto argument = value("--repeat=")) {
    auto parsed = caseAndCount(*argument);
    return parsed ? repeat(*parsed->first, parsed->second) : 1;
  }
  if (auto argument = value("--perf=")) {
    auto parsed = caseAndCount(*argument);
    return parsed ? countWithPerf(*parsed->first, parsed->second) : 1;
  }
  return -1;
}

// Runs argv[0..] with standard output on /dev/null and prints the peak
// resident memory the kernel counted for it.
int peakMemory(char** command) {
  pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace
}  // namespace mizor::bench

int main(int argc, char** argv) {
  if (argc >= 3 && std::string_view(argv[1]) == "--peak-memory") return mizor::bench::peakMemory(argv + 2);
  if (argc == 2) {
    int status = mizor::bench::runOption(argv[1]);
    if (status >= 0) return status;
  }
  mizor::bench::registerCases();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
