// Sets the program's stdout aside for a scope: the game prints its race lines there, and
// there the benchmark prints its report.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        kept = dup(1);
        null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(kept, 1);
        close(kept);
        close(null);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int kept = -1, null = -1;
};
