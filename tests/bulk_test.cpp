// Bulk input, as scripts feed it: memory that does not grow with the input, and output
// in a few large writes rather than one per prompt.
#include "process.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The shell command that writes n predictions, made by the benchmark's generator, to path.
std::string make_input(int n, const std::string &path) {
    return "sh '" PALPITE_SOURCE_DIR "/bench/make-input' " + std::to_string(n) + " > " + path;
}

// The program's peak resident memory in KiB with its input read from the file, or -1. GNU
// time measures it: a child forked from this test would inherit the test's own high-water mark.
// A file, unlike a pipe, fills every read the same way, and so the same pages of the buffers.
long peak_memory_kib(const std::string &input_path, const std::string &report_path) {
    if (run_shell("/usr/bin/time -f %M -o " + report_path + " " + palpite() + " <" + input_path +
                  " >/dev/null") != 0)
        return -1;
    std::ifstream report(report_path);
    std::string line, last;
    while (std::getline(report, line)) last = line;
    return last.empty() ? -1 : std::stol(last);
}

// The least peak of five runs, or -1 if one failed. How the C library and the loader map
// their pages varies from run to run and adds up to 150 KiB, more than a tenth of what the
// program needs; the least of five runs is the program's own need.
long least_peak_memory_kib(const std::string &input_path, const std::string &report_path) {
    long least = -1;
    for (int run = 0; run < 5; ++run) {
        long peak = peak_memory_kib(input_path, report_path);
        if (peak < 0) return -1;
        least = least < 0 ? peak : std::min(least, peak);
    }
    return least;
}

} // namespace

TEST(Bulk, PeakMemoryDoesNotGrowWithTheInput) {
    ASSERT_TRUE(has_tool("/usr/bin/time", "time"));
    if (under_emulator())
        GTEST_SKIP() << "under an emulator GNU time measures the emulator's memory, about ten "
                        "times the program's, in which the growth this test looks for would hide";
    Scratch scratch;
    const std::string report = scratch.path("rss"), small_input = scratch.path("20k"),
                      large_input = scratch.path("200k");
    ASSERT_EQ(run_shell(make_input(20000, small_input)), 0) << "bench/make-input failed";
    ASSERT_EQ(run_shell(make_input(200000, large_input)), 0) << "bench/make-input failed";
    long small = least_peak_memory_kib(small_input, report);
    long large = least_peak_memory_kib(large_input, report);
    ASSERT_GT(small, 0);
    ASSERT_GT(large, 0);
    // The 180,000 more predictions type 5 MB and print 45 MB: keeping even 3 bytes of each
    // would add more than 512 KiB, which is over three times what the mapping varies by.
    EXPECT_LE(large, small + 512) << small << " KiB for 20,000 predictions, " << large
                                  << " KiB for 200,000";
}

TEST(Bulk, PipedOutputGoesOutInFewLargeWrites) {
    ASSERT_TRUE(has_tool("strace", "strace"));
    // Under qemu-user strace sees the emulator, which makes one write of its own for each of
    // the program's: the count is the program's there too.
    Scratch scratch;
    const std::string log = scratch.path("strace"), input = scratch.path("20k");
    ASSERT_EQ(run_shell(make_input(20000, input)), 0) << "bench/make-input failed";
    // LeakSanitizer, in a sanitizer build, cannot run under ptrace and would fail the run.
    ASSERT_EQ(run_shell("cat " + input + " | ASAN_OPTIONS=detect_leaks=0 strace -o " + log +
                        " -e trace=write " + palpite() + " >/dev/null"),
              0);

    std::ifstream in(log);
    int writes = 0;
    for (std::string line; std::getline(in, line);) writes += line.starts_with("write(");
    // About 5 MB of output: a write per prompt would make 100,000 of them.
    EXPECT_GT(writes, 0);
    EXPECT_LE(writes, 250);
}
