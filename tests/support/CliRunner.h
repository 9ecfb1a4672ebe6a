#pragma once
// Runs the built lumora-cli as a user's shell would, capturing what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace lumora::test {

struct CliRun {
  int code = -1;  // exit code
  std::string out;
  std::string err;
};

// The lumora-cli under test: the build's own, or the copy named by LUMORA_CLI
// (the unprivileged runs use a copy that user can execute).
inline std::string CliPath() {
  const char* copy = std::getenv("LUMORA_CLI");
  return copy != nullptr && *copy != '\0' ? copy : LUMORA_CLI_PATH;
}

// `args` are shell words after the program name; `input` goes to standard input.
inline CliRun RunCli(const std::string& args, const std::string& input = "") {
  static int counter = 0;
  const std::string base = ::testing::TempDir() + "lumora_cli_" + std::to_string(::getpid()) + "_" +
                           std::to_string(++counter);
  std::ofstream(base + ".in") << input;
  const std::string command = "'" + CliPath() + "' " + args + " < '" + base + ".in' > '" + base +
                              ".out' 2> '" + base + ".err'";
  const int status = std::system(command.c_str());
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(base + ".out"),
             slurp(base + ".err")};
  for (const char* ext : {".in", ".out", ".err"}) std::remove((base + ext).c_str());
  return run;
}

}  // namespace lumora::test
