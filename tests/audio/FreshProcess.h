#pragma once
// Some audio behaviour shows only in a process that has not loaded the
// mixer library yet (it stays loaded once opened). Such a test starts
// itself again, alone, in a new process of this program:
//
//   if (!fresh_process::isFreshCopy()) {
//       EXPECT_TRUE(fresh_process::runCurrentTest({{"NAME", "value"}}));
//       return;
//   }
//   ... the checks, which run only in the new process ...
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fresh_process {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Whether this process was started by runCurrentTest().
bool isFreshCopy();

// Runs the current test in a new process of this program with `extra` added
// to the environment; success when it ran there and passed. The failure
// message carries the new process's output.
::testing::AssertionResult runCurrentTest(const Environment& extra = {});

// What a new process of the current test printed and how it ended (its
// wait status), for a test that ends its process itself.
struct Outcome {
    int status = -1;
    std::string output;
};
Outcome runCurrentTestToItsEnd(const Environment& extra = {});

// Whether a shared object whose path contains `name` is mapped here.
bool isLibraryMapped(const std::string& name);

}  // namespace fresh_process
