/*
 * Starts the program under test as a child process, on a pseudo-terminal or on two pipes, so a
 * test can type into it, wait for its output and collect its exit status. The command words are an
 * optional emulator prefix followed by the binary: palpite() quotes them into a shell line, and
 * program_argv() hands them to exec. Child keeps everything it has read in seen, and type()
 * records where typing happened so wait_for can tell that the program is waiting at a different
 * prompt. Scratch and the file helpers give run_piped a temporary folder for its input and output
 * files.
 */
#include "process.hpp"

#include "prompts.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h> // forkpty
#include <string_view>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// A canonical-mode terminal: input is delivered a line at a time, CR becomes LF on input, byte 4
// ends input and byte 3 interrupts. c_oflag stays zero, so output bytes reach the test unchanged.
termios plain_terminal() {
    termios t{};
    t.c_iflag = ICRNL;
    t.c_cflag = CS8 | CREAD | CLOCAL;
    t.c_lflag = ICANON | ISIG;
    t.c_cc[VEOF] = 4;
    t.c_cc[VINTR] = 3;
    t.c_cc[VMIN] = 1;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

#ifndef PALPITE_EMULATOR
#define PALPITE_EMULATOR
#endif

// Built once, on the first call; the emulator words come first and are none when PALPITE_EMULATOR
// is defined empty.
const std::vector<std::string> &program_words() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> emulator{PALPITE_EMULATOR};
        emulator.emplace_back(PALPITE_BINARY);
        return emulator;
    }();
    return words;
}

const std::string &palpite() {
    static const std::string command = [] {
        std::string line;
        for (std::string_view word : program_words()) {
            // Each word is single-quoted, and a quote inside it is written as '\'' (close, escaped
            // quote, reopen), so it's becomes 'it'\''s'.
            line += line.empty() ? "'" : " '";
            for (char ch : word) line += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
            line += '\'';
        }
        return line;
    }();
    return command;
}

bool under_emulator() {
    return program_words().size() > 1;
}

// Runs in the child after fork; without an emulator, execl runs the binary directly with "palpite"
// as argv[0].
[[noreturn]] void exec_program(char *const *argv) {
    if (under_emulator())
        execvp(argv[0], argv);
    else
        execl(PALPITE_BINARY, "palpite", static_cast<char *>(nullptr));
    // Reached only if the exec fails; 127 is the status shells use for a command that cannot be
    // run.
    _exit(127);
}

// The pointers point into the static words, so they stay valid; the trailing null is what exec
// expects.
std::vector<char *> program_argv() {
    std::vector<char *> argv;
    for (const std::string &word : program_words())
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    return argv;
}

Child::Child(Wiring wiring) : wiring(wiring) {
    const std::vector<char *> argv = program_argv();
    if (wiring == Wiring::terminal) {
        termios t = plain_terminal();
        int master = -1;
        // The child gets the terminal as its standard streams, and the parent uses the single
        // master descriptor in both directions.
        pid = forkpty(&master, nullptr, &t, nullptr);
        if (pid == 0) exec_program(argv.data());
        to_child = from_child = master;
    } else {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid = fork();
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // The originals are closed so the child's input reaches end of file once the parent
            // closes in[1].
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            exec_program(argv.data());
        }
        // Without these closes the parent would never see end of file on out[0], and closing
        // to_child would not end the child's input.
        close(in[0]);
        close(out[1]);
        to_child = in[1];
        from_child = out[0];
    }
    if (pid < 0) throw std::runtime_error("cannot start " PALPITE_BINARY);
}

Child::~Child() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // On a terminal both fields hold the same descriptor, so it is closed only once.
    if (to_child >= 0 && to_child != from_child) close(to_child);
    if (from_child >= 0) close(from_child);
}

// Returns false on timeout, poll error, end of file or read error; otherwise it appends up to 4096
// bytes to seen.
bool Child::read_some(std::chrono::milliseconds timeout) {
    pollfd p{from_child, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char chunk[4096];
    ssize_t n = read(from_child, chunk, sizeof chunk);
    if (n <= 0) return false; // EIO on the terminal once the program has gone
    seen.append(chunk, static_cast<size_t>(n));
    return true;
}

testing::AssertionResult Child::wait_for(const std::string &text,
                                         std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Only output newer than the last typing is checked, so the prompt just answered is not
    // mistaken for a stall. Ending at another prompt means the program is waiting for input, so
    // the wait fails at once instead of timing out.
    while (!seen.ends_with(text)) {
        for (std::string_view prompt : prompts)
            if (seen.size() > typed_at && seen.ends_with(prompt))
                return testing::AssertionFailure()
                       << "waiting at \"" << prompt << "\" instead of \"" << text
                       << "\"; output so far:\n"
                       << seen;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The time left is recomputed on each pass, so the whole wait stays within timeout.
        if (left.count() <= 0 || !read_some(left))
            return testing::AssertionFailure()
                   << (left.count() <= 0 ? "timed out" : "output ended") << " waiting for \""
                   << text << "\"; output so far:\n"
                   << seen;
    }
    return testing::AssertionSuccess();
}

// Out of line: a header's inline function that a test program never calls leaves that program
// an empty coverage record, which llvm-cov finds at odds with the calling programs' counts.
const std::string &Child::output() const {
    return seen;
}

void Child::type(const std::string &text) {
    typed_at = seen.size();
    ASSERT_EQ(write(to_child, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

void Child::end_input() {
    if (wiring == Wiring::terminal) {
        // On a terminal the end-of-file byte ends the input; on pipes the write end is closed
        // instead.
        type("\x04");
    } else {
        close(to_child);
        to_child = -1;
    }
}

int Child::exit_status() {
    // Output is drained until it ends or 10 seconds pass with none, so a child blocked on a full
    // pipe can still exit.
    while (read_some(std::chrono::seconds(10))) {
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Clearing pid keeps the destructor from killing and waiting again.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Scratch::Scratch() : folder(testing::TempDir() + "palpite-XXXXXX") {
    // mkdtemp replaces the XXXXXX in place, so folder then holds the real name.
    if (!mkdtemp(folder.data())) throw std::runtime_error("mkdtemp failed in " + folder);
}

Scratch::~Scratch() {
    if (run_shell("rm -rf '" + folder + "'") != 0) ADD_FAILURE() << "cannot remove " << folder;
}

std::string Scratch::path(const std::string &name) const {
    return folder + "/" + name;
}

int run_shell(const std::string &command) {
    int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool has_tool(const std::string &tool, const std::string &package) {
    return run_shell("sh '" PALPITE_SOURCE_DIR "/tests/need' " + tool + " " + package) == 0;
}

std::string file_contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) ADD_FAILURE() << "cannot write " << path;
}

std::string run_piped(const std::string &input) {
    Scratch scratch;
    write_file(scratch.path("input"), input);
    // The input passes through cat, so the program reads a pipe rather than a file, and its exit
    // status must be 0.
    EXPECT_EQ(run_shell("cat " + scratch.path("input") + " | " + palpite() + " >" +
                        scratch.path("output")),
              0);
    return file_contents(scratch.path("output"));
}
