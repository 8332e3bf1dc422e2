// README.md held to the program: its odds tables worked out again through the score model's
// draws, its sample session played, every console example run with the built program, and each
// exit status it gives produced. A failure names the README's line and what the program does.
#include "process.hpp"
#include "prompts.hpp"
#include "score.hpp"
#include "support.hpp"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <poll.h>
#include <pty.h> // forkpty
#include <regex>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---- reading README.md ----

// README.md's lines, without their line ends.
const std::vector<std::string> &readme() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> read;
        std::ifstream in(PALPITE_SOURCE_DIR "/README.md");
        for (std::string line; std::getline(in, line);) read.push_back(line);
        return read;
    }();
    return lines;
}

// Where README.md's line of index i is, for a failure message.
std::string at_line(std::size_t i) {
    return "README.md:" + std::to_string(i + 1);
}

// The index of the first line at or after `from` that begins with `start`, or the line count.
std::size_t find_line(std::string_view start, std::size_t from = 0) {
    while (from < readme().size() && !readme()[from].starts_with(start)) ++from;
    return from;
}

// The text between the two bars of each cell of a table row, trimmed of blanks.
std::vector<std::string> cells(const std::string &row) {
    std::vector<std::string> found;
    std::size_t bar = row.find('|');
    for (std::size_t next; (next = row.find('|', bar + 1)) != row.npos; bar = next) {
        std::string cell = row.substr(bar + 1, next - bar - 1);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        found.push_back(cell);
    }
    return found;
}

// A row of a README table: the index of its line, and its cells.
struct Row {
    std::size_t line;
    std::vector<std::string> cells;
};

// The rows below the header of the table whose header begins with `header`, and the line that
// separates them from it; none if there is no such table.
std::vector<Row> table(std::string_view header) {
    std::vector<Row> rows;
    for (std::size_t i = find_line(header) + 2; i < readme().size(); ++i) {
        if (!readme()[i].starts_with("|")) break;
        rows.push_back({i, cells(readme()[i])});
    }
    return rows;
}

// A command of a console example, and what the README shows it printing.
struct Example {
    std::size_t line;    // the index of the command's line
    std::string command; // after the "$ "
    std::string output;  // the lines below it, each ended by a line feed
};

// Every command of README.md's console blocks (fenced as ```console, indented or not).
std::vector<Example> console_examples() {
    std::vector<Example> examples;
    const auto &lines = readme();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t indent = lines[i].find_first_not_of(' ');
        if (indent == std::string::npos || lines[i].substr(indent) != "```console") continue;
        for (++i; i < lines.size() && lines[i].find("```") == std::string::npos; ++i) {
            const std::string text = lines[i].substr(std::min(indent, lines[i].size()));
            if (text.starts_with("$ "))
                examples.push_back({i, text.substr(2), ""});
            else if (!examples.empty())
                examples.back().output += text + "\n";
        }
    }
    return examples;
}

// ---- the score model's odds, through its draws ----

// A probability, kept exact.
struct Fraction {
    std::int64_t num = 0, den = 1;
    Fraction operator+(Fraction other) const {
        Fraction sum{num * other.den + other.num * den, den * other.den};
        const std::int64_t common = std::gcd(sum.num, sum.den);
        return {sum.num / common, sum.den / common};
    }
};

// As the README writes it: "5/12 (42%)", the percentage rounded half up.
std::string written(Fraction f) {
    return std::to_string(f.num) + "/" + std::to_string(f.den) + " (" +
           std::to_string((200 * f.num + f.den) / (2 * f.den)) + "%)";
}

// A range of counts as the README writes it: "0 to 5".
std::string range(int least, int most) {
    return std::to_string(least) + " to " + std::to_string(most);
}

// The chances the score model gives a first team rated `difference` above the second; they
// depend on the ratings alone, whatever is drawn.
std::pair<std::int64_t, std::int64_t> chances(int difference) {
    Predictor p;
    p.overalltime1 = difference;
    p.overalltime2 = 0;
    Script draws({0, 0});
    score(p, draws.draw());
    return {p.chance1, p.chance2};
}

// A match's odds table row for a rating difference: each side's goals, and how often the first
// team wins, draws and loses. Every draw of the goals is each of the m remainders it can leave
// equally often (m the chance it is taken modulo), so the model is played once for each pair.
std::vector<std::string> match_row(int difference) {
    const auto [chance1, chance2] = chances(difference);
    int most1 = 0, most2 = 0, least1 = 99, least2 = 99;
    Fraction wins, draws, losses;
    const Fraction each{1, chance1 * chance2};
    for (int draw1 = 0; draw1 < chance1; ++draw1) {
        for (int draw2 = 0; draw2 < chance2; ++draw2) {
            Predictor p;
            p.overalltime1 = difference;
            p.overalltime2 = 0;
            Script script({draw1, draw2});
            score(p, script.draw());
            least1 = std::min(least1, p.gols1), most1 = std::max(most1, p.gols1);
            least2 = std::min(least2, p.gols2), most2 = std::max(most2, p.gols2);
            Fraction &outcome = p.gols1 > p.gols2 ? wins : p.gols1 == p.gols2 ? draws : losses;
            outcome = outcome + each;
        }
    }
    return {range(least1, most1), range(least2, most2), written(wins), written(draws),
            written(losses)};
}

// A shoot-out table row for a rating difference: each side's penalties, and how often the first
// team wins, the second wins and it stays level. The tie-break's draw is taken only on equal
// counts, and is even or odd equally often.
std::vector<std::string> shootout_row(int difference) {
    const auto [chance1, chance2] = chances(difference);
    int most1 = 0, most2 = 0, least1 = 99, least2 = 99;
    Fraction first, second, level;
    const std::int64_t pairs = (chance1 + 1) * (chance2 + 1);
    for (int draw1 = 0; draw1 <= chance1; ++draw1) {
        for (int draw2 = 0; draw2 <= chance2; ++draw2) {
            for (int tie_break = 0; tie_break < 2; ++tie_break) {
                Predictor p;
                p.chance1 = chance1;
                p.chance2 = chance2;
                Script script({draw1, draw2, tie_break});
                shootout(p, script.draw());
                if (script.used == 2 && tie_break == 1) continue; // no tie-break was drawn
                const Fraction each{1, script.used == 2 ? pairs : 2 * pairs};
                least1 = std::min(least1, p.gols1p), most1 = std::max(most1, p.gols1p);
                least2 = std::min(least2, p.gols2p), most2 = std::max(most2, p.gols2p);
                Fraction &outcome = p.gols1p > p.gols2p   ? first
                                    : p.gols1p < p.gols2p ? second
                                                          : level;
                outcome = outcome + each;
            }
        }
    }
    return {range(least1, most1), range(least2, most2), written(first), written(second),
            written(level)};
}

// The differences a row's first cell names: "0", "-5", "1 or 2".
std::vector<int> differences(const std::string &cell) {
    std::vector<int> found;
    for (std::size_t at = 0; at < cell.size();) {
        const std::size_t end = cell.find(" or ", at);
        found.push_back(std::stoi(cell.substr(at, end - at)));
        at = end == cell.npos ? cell.size() : end + 4;
    }
    return found;
}

// Fails, once per row, where a table's row differs from the model's for a difference it names.
void check_table(std::string_view header, std::vector<std::string> (*model_row)(int)) {
    const std::vector<Row> rows = table(header);
    ASSERT_FALSE(rows.empty()) << "README.md has no table headed \"" << header << "\"";
    for (const Row &row : rows) {
        const std::vector<std::string> shown(row.cells.begin() + 1, row.cells.end());
        for (int difference : differences(row.cells[0])) {
            const std::vector<std::string> computed = model_row(difference);
            if (shown == computed) continue;
            std::string line;
            for (const std::string &cell : computed) line += " | " + cell;
            ADD_FAILURE() << at_line(row.line) << ": for a difference of " << difference
                          << " the score model gives " << line << " |";
            break;
        }
    }
}

// ---- the program at a terminal ----

// How a run at a terminal ends, once the program waits at its first prompt.
enum class TerminalEnd {
    ctrl_c,           // Ctrl-C is typed
    closed,           // the terminal closes while a shell, its controlling process, lives on
    closed_to_leader, // the terminal closes, and the hang-up signal reaches the program
};

// The status a shell shows for a process that ended as status says: its exit status, or 128
// plus the signal that killed it.
int shown_status(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program on a new terminal (plain_terminal), ends the run as asked once the first
// prompt is out, and returns the status a shell shows for it, or -1 if the prompt never came.
int status_at_terminal(TerminalEnd end) {
    termios t = plain_terminal();
    std::vector<char *> argv = program_argv();

    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, &t, nullptr);
    if (pid < 0) return -1;
    if (pid == 0) {
        if (end == TerminalEnd::closed) {
            // The terminal's controlling process, as a shell is, takes the hang-up signal and
            // waits; the program, in the foreground, sees only its terminal gone.
            std::signal(SIGHUP, SIG_IGN);
            const pid_t program = fork();
            if (program == 0) {
                std::signal(SIGHUP, SIG_DFL);
                exec_program(argv.data());
            }
            int status = 0;
            _exit(program > 0 && waitpid(program, &status, 0) == program ? shown_status(status)
                                                                         : 127);
        }
        exec_program(argv.data());
    }

    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen.ends_with(prompts[0]) && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{master, POLLIN, 0};
        char chunk[256];
        ssize_t n = poll(&ready, 1, 100) > 0 ? read(master, chunk, sizeof chunk) : 0;
        if (n < 0) break;
        seen.append(chunk, static_cast<std::size_t>(n));
    }
    const bool prompted = seen.ends_with(prompts[0]);
    if (prompted && end == TerminalEnd::ctrl_c) (void)!write(master, "\x03", 1);
    if (!prompted || end != TerminalEnd::ctrl_c) close(master);
    if (!prompted) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (end == TerminalEnd::ctrl_c) close(master);
    return prompted ? shown_status(status) : -1;
}

// The signals the exit statuses name, by name.
int signal_number(const std::string &name) {
    const std::pair<const char *, int> known[] = {
        {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}, {"SIGPIPE", SIGPIPE}, {"SIGXFSZ", SIGXFSZ}};
    for (auto [known_name, number] : known)
        if (name == known_name) return number;
    return -1;
}

} // namespace

// ---- the tables ----

TEST(Readme, OddsTableIsTheScoreModels) {
    check_table("| Difference | Stronger side's goals", match_row);
}

TEST(Readme, ShootoutTableIsTheScoreModels) {
    check_table("| Difference | First team's penalties", shootout_row);
}

// ---- what the README says the program prints ----

// The sample session at the top, typed at a terminal that echoes the input, must be one the
// program prints: the program is played on the typed lines with the draws that give the score
// shown (and the shoot-out, if any).
TEST(Readme, TheSampleSessionIsOneTheProgramPrints) {
    const std::size_t first = find_line("```") + 1;
    std::string input, expected;
    std::vector<std::string> typed;
    std::size_t line = first;
    for (; line < readme().size() && readme()[line] != "```"; ++line) {
        std::string_view text = readme()[line];
        auto prompt = std::find_if(std::begin(prompts), std::end(prompts),
                                   [&](std::string_view p) { return text.starts_with(p); });
        if (prompt == std::end(prompts)) {
            expected += std::string(text) + "\n";
            continue;
        }
        expected += *prompt;
        typed.emplace_back(text.substr(prompt->size()));
        input += typed.back() + "\n";
    }
    ASSERT_EQ(typed.size(), 5u) << at_line(first) << ": the sample session types five lines";

    // The score line follows "Calculo feito!": "<time1> <gols1> x <gols2> <time2>".
    const std::string &time1 = typed[0], &time2 = typed[2];
    const std::size_t done = expected.find("Calculo feito!\n");
    ASSERT_NE(done, std::string::npos) << at_line(first) << ": no \"Calculo feito!\" line";
    std::istringstream score_line(expected.substr(done + 15 + time1.size()));
    int gols1 = -1, gols2 = -1;
    std::string x;
    score_line >> gols1 >> x >> gols2;
    std::vector<int> draws = {gols1, gols2};
    // A shoot-out line, if any, gives the next draws: its counts, with an even tie-break on
    // equal counts.
    const std::regex shootout_line(" \\((\\d+)\\) x \\((\\d+)\\) ");
    std::smatch counts;
    if (std::regex_search(expected, counts, shootout_line)) {
        const int gols1p = std::stoi(counts[1]), gols2p = std::stoi(counts[2]);
        draws.insert(draws.end(), {gols1p, gols2p});
        if (gols1p == gols2p) draws.push_back(0);
    }

    ScriptedConsole console(input);
    Script script(draws);
    play(console.con, script.draw());
    EXPECT_EQ(console.script.output, expected)
        << at_line(first) << ": the sample session of " << time1 << " against " << time2
        << " is not what the program prints for its input";
}

// Every console example is run by bash in a folder of its own, where the commands before it in
// the README have run, with the built program first on PATH as palpite; it must print what the
// README shows, standard output and standard error together.
TEST(Readme, ConsoleExamplesPrintWhatTheyShow) {
    std::signal(SIGPIPE, SIG_DFL); // what a shell gives a pipeline, whatever this test inherited
    Scratch scratch;
    const std::string bin = scratch.path("bin"), work = scratch.path("work");
    ASSERT_EQ(run_shell("mkdir " + bin + " " + work), 0);
    write_file(bin + "/palpite", "#!/bin/sh\nexec " + palpite() + " \"$@\"\n");
    ASSERT_EQ(run_shell("chmod +x " + bin + "/palpite"), 0);

    const std::vector<Example> examples = console_examples();
    ASSERT_FALSE(examples.empty()) << "README.md has no console example";
    for (const Example &example : examples) {
        write_file(scratch.path("command"), example.command + "\n");
        run_shell("cd " + work + " && PATH=" + bin + ":\"$PATH\" bash " + scratch.path("command") +
                  " >" + scratch.path("output") + " 2>&1");
        const std::string printed = file_contents(scratch.path("output"));
        if (printed != example.output)
            ADD_FAILURE() << at_line(example.line) << ": `" << example.command << "` prints:\n"
                          << printed << "where the README shows:\n"
                          << example.output;
    }
}

// A name's limit, as the README gives it: a name that long stays whole, and one character more
// is read as the rating.
TEST(Readme, TheNameLimitIsTheProgramsOwn) {
    const std::regex limit_sentence("A name is the whole line, at most (\\d+) characters");
    std::smatch found;
    std::size_t line = 0;
    while (line < readme().size() && !std::regex_search(readme()[line], found, limit_sentence))
        ++line;
    ASSERT_LT(line, readme().size()) << "README.md does not give the limit of a name";
    const std::size_t limit = std::stoul(found[1]);
    for (std::string_view rest : {"\n75\n", "75\n"}) {
        const std::string name(limit, 'a');
        ScriptedConsole console(name + std::string(rest) + "Beta\n79\nN\n");
        Script script({0, 0, 0, 0, 0});
        play(console.con, script.draw());
        if (console.script.output.find("Time 1: " + name + " (Overall: 75)\n") == std::string::npos)
            ADD_FAILURE() << at_line(line) << ": a name of " << limit << " characters followed by "
                          << testing::PrintToString(std::string(rest)) << " prints:\n"
                          << console.script.output;
    }
}

// ---- exit statuses ----

// Each exit status in the README's list, with what it says of the signals: a status with a
// console example is run by ConsoleExamplesPrintWhatTheyShow; the others, Ctrl-C and a closed
// terminal, are run here at a real terminal.
TEST(Readme, EveryExitStatusIsOneTheProgramGives) {
    const std::size_t section = find_line("## Exit status");
    const std::size_t end = find_line("## ", section + 1);
    ASSERT_LT(section, readme().size()) << "README.md has no exit statuses";
    const std::regex bold("\\*\\*(\\d+)\\*\\*"), signal("\\(128 \\+ (\\d+), (SIG[A-Z]+)\\)");
    const std::vector<Example> examples = console_examples();
    for (std::size_t line = section; line < end; ++line) {
        const std::string &text = readme()[line];
        if (!text.starts_with("- **")) continue;
        std::set<int> listed;
        for (std::sregex_iterator it(text.begin(), text.end(), bold), last; it != last; ++it)
            listed.insert(std::stoi((*it)[1]));
        std::smatch named;
        if (std::regex_search(text, named, signal)) {
            const int number = std::stoi(named[1]);
            EXPECT_EQ(signal_number(named[2]), number) << at_line(line) << ": " << text;
            EXPECT_TRUE(listed.count(128 + number)) << at_line(line) << ": " << text;
        }

        // What the item speaks of, up to the next item: its example, or a terminal's end.
        std::string item = text;
        for (std::size_t next = line + 1; next < end && !readme()[next].starts_with("- "); ++next)
            item += " " + readme()[next];
        std::set<int> seen;
        if (item.find("```console") != std::string::npos) {
            // The console examples' own test runs it; its first example shows this status.
            for (const Example &example : examples) {
                if (example.line < line || example.line >= end) continue;
                const std::size_t output_end =
                    example.output.find_last_of('\n', example.output.size() - 2);
                const std::string last =
                    example.output.substr(output_end == std::string::npos ? 0 : output_end + 1);
                EXPECT_EQ(last, std::to_string(*listed.begin()) + "\n")
                    << at_line(example.line) << ": the example of " << text;
                break;
            }
            continue;
        } else if (item.find("Ctrl-C") != std::string::npos) {
            seen = {status_at_terminal(TerminalEnd::ctrl_c)};
        } else if (item.find("terminal closed") != std::string::npos) {
            seen = {status_at_terminal(TerminalEnd::closed),
                    status_at_terminal(TerminalEnd::closed_to_leader)};
        } else {
            ADD_FAILURE() << at_line(line) << ": no test gives this exit status: " << text;
            continue;
        }
        std::string statuses;
        for (int status : seen) statuses += " " + std::to_string(status);
        EXPECT_EQ(seen, listed) << at_line(line) << ": the program's statuses are" << statuses
                                << ": " << text;
    }
}
