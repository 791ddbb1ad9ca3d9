// Whether an output file may be written: never onto a data file of the data
// directory in use (a line file, a rule file: any name there ending in .DAT
// or .MZR, which the loaders would read, or another name of one of those
// files) nor onto another output of the same run. Files are compared by
// identity (device and inode: hard and symbolic links are found), and a file
// not yet there by its resolved path.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mizor::journey {

struct OutputFile {
  std::string option;  // "--csv"
  std::string path;
};

// Why one of `outputs` may not be written (UTF-8), or nothing.
std::optional<std::string> refusedOutput(const std::string& dataDirectory, const std::vector<OutputFile>& outputs);

}  // namespace mizor::journey
