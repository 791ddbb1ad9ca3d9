// The file-item reader and line-file loading on arbitrary bytes.
//
// The input is a list of read operations and the bytes of a file. The
// operations run on the file held in memory and on the same file read through
// a descriptor; both must give the same items and errors. Every read either
// takes at least one byte or raises 62, after which the file is at its end.
// The bytes are then loaded as a line file, for half of the inputs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "files/file_input.hpp"
#include "fuzz_support.hpp"
#include "route/line_data.hpp"
#include "text/run_time_error.hpp"

namespace mizor::fuzz {
namespace {

enum class Operation { EndOfFile, Text, Real, Integer };

// One operation's outcome as text, for comparing two readers.
std::string perform(FileInput& files, Operation op) {
  try {
    switch (op) {
      case Operation::EndOfFile:
        return files.endOfFile() ? "E1" : "E0";
      case Operation::Text:
        return "T" + files.readTextItem();
      case Operation::Real: {
        float value = files.readRealItem();
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return "R" + std::to_string(bits);
      }
      case Operation::Integer:
        return "I" + std::to_string(files.readIntegerItem());
    }
  } catch (const RunTimeError& error) {
    if (error.number() != 6 && error.number() != 62) fail("file read raised " + std::to_string(error.number()));
    return "X" + std::to_string(error.number());
  }
  return "";
}

// The outcomes of the operations, then of text reads until the end, each
// checked against the end-of-file rules.
std::string readAll(FileInput& files, const std::string& operations, std::size_t byteCount) {
  std::string transcript;
  std::size_t reads = 0;
  auto step = [&](Operation op) {
    bool atEnd = files.endOfFile();
    std::string outcome = perform(files, op);
    if (op != Operation::EndOfFile) {
      if (atEnd && outcome != "X62") fail("a read at the end gave " + outcome);
      if (outcome == "X62" && !files.endOfFile()) fail("a read raised 62 before the end");
      if (outcome[0] != 'X' && ++reads > byteCount) fail("a read took no byte");
    }
    transcript += outcome;
    transcript += '\0';
  };
  for (char c : operations) step(static_cast<Operation>(static_cast<unsigned char>(c) % 4));
  while (!files.endOfFile()) step(Operation::Text);
  return transcript;
}

void compareReaders(const std::string& operations, const std::string& bytes) {
  FileInput inMemory;
  inMemory.openSource(bytesSource(bytes));
  FileInput fromDescriptor;
  fromDescriptor.openSource(descriptorSource(temporaryFileWith(bytes)));
  if (readAll(inMemory, operations, bytes.size()) != readAll(fromDescriptor, operations, bytes.size())) {
    fail("the two sources read differently");
  }
}

// The records a line file holds as the reader sees them: the station names,
// or nothing when reading them fails.
bool recordNames(const std::string& bytes, std::vector<std::string>& names) {
  FileInput files;
  files.openSource(bytesSource(bytes));
  try {
    files.readTextItem();
    while (!files.endOfFile()) {
      files.readRealItem();
      names.push_back(files.readTextItem());
    }
  } catch (const RunTimeError&) {
    return false;
  }
  return true;
}

void loadAsLineFile(const std::string& bytes) {
  scratch().write("L.DAT", bytes);
  FileInput files(scratch().path());
  LineData line;
  std::vector<std::string> names;
  bool readable = recordNames(bytes, names);
  try {
    loadLineFile(files, "L", line);
  } catch (const RunTimeError& error) {
    int n = error.number();
    if (n == 9 && names.size() <= static_cast<std::size_t>(MaxStations)) fail("a line within the limit refused");
    if (n != 6 && n != 9 && n != 62) fail("loading a line raised " + std::to_string(n));
    return;
  }
  if (files.isOpen()) fail("the line file stays open");
  if (!readable || line.stationCount() > MaxStations) fail("a bad line file loaded");
  for (int i = 1; i <= line.stationCount(); ++i) {
    if (line.station(i).name != names[i - 1]) fail("a station name differs from its item");
  }
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  bool asLineFile = in.ConsumeBool();  // loading through a file name is slow: half the inputs only
  std::string operations = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 32));
  // Leading blanks are skipped before the first item: a run of them moves the
  // items across the descriptor's first chunk boundary (64 KiB).
  bool pad = in.ConsumeIntegralInRange(0, 7) == 7;  // slow: one input in eight
  std::size_t padding = pad ? 65536 - in.ConsumeIntegralInRange<std::size_t>(0, 64) : 0;
  std::string bytes = in.ConsumeRemainingBytesAsString();
  mizor::fuzz::compareReaders(operations, std::string(padding, ' ') + bytes);
  if (asLineFile) mizor::fuzz::loadAsLineFile(bytes);
  return 0;
}
