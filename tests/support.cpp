/*
 * Runs the dialogue and the console over the scripted channel in every setup. in_every_setup loops
 * over each buffer size with each delivery and stops at the first setup whose check added
 * failures, which it learns by counting the running test's failed parts before and after.
 * play_script builds on it, playing once per setup and comparing each transcript with the first
 * one.
 */
#include "support.hpp"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>

const char *delivery_name(Delivery delivery) {
    switch (delivery) {
    case Delivery::whole:
        return "whole";
    case Delivery::bytes:
        return "one byte per read";
    case Delivery::pieces:
        return "pseudo-random pieces";
    case Delivery::short_writes:
        return "pseudo-random pieces and short writes";
    case Delivery::typed:
        return "typed a line at a time at each prompt";
    }
    return "?";
}

// Buffer sizes vary slowest, so the three sizes times five deliveries give fifteen setups. The
// first setup has the smallest buffers and whole delivery.
std::vector<std::pair<Delivery, Buffers>> every_setup() {
    std::vector<std::pair<Delivery, Buffers>> setups;
    for (Buffers sizes : buffer_sizes)
        for (Delivery delivery : deliveries) setups.emplace_back(delivery, sizes);
    return setups;
}

std::string setup_name(Delivery delivery, Buffers sizes) {
    return std::string("delivered ") + delivery_name(delivery) + ", buffers of " +
           std::to_string(sizes.in) + " and " + std::to_string(sizes.out) + " bytes";
}

// How many failures the running test has reported so far, read from its result.
static int failures_so_far() {
    // Counts every failed part, fatal or not, so a single failing EXPECT inside check is enough to
    // stop the loop.
    const testing::TestResult &result =
        *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        if (result.GetTestPartResult(i).failed()) ++failures;
    return failures;
}

// The setups run in order and the first that fails ends the run, so every failure reported
// comes from that one setup, each naming it through the trace.
void in_every_setup(const std::function<void(Delivery, Buffers)> &check) {
    const auto setups = every_setup();
    for (std::size_t n = 0; n < setups.size(); ++n) {
        const auto [delivery, sizes] = setups[n];
        const int before = failures_so_far();
        {
            // The braces end the trace before the count below, and the message names the setup,
            // numbered from 1, that the failures belong to.
            SCOPED_TRACE(
                "setup " + std::to_string(n + 1) + " of " + std::to_string(setups.size()) +
                ", the first to fail (those after it are not run): " + setup_name(delivery, sizes));
            check(delivery, sizes);
        }
        // A rise in failures means this setup failed, so the later ones are skipped rather than
        // repeating the same fault.
        if (failures_so_far() > before) return;
    }
}

ScriptedConsole::ScriptedConsole(std::string_view bytes, Delivery delivery, Buffers sizes)
    : input(bytes), in_buf(sizes.in), out_buf(sizes.out) {
    // script.input views the member string, not the argument, so the bytes live as long as the
    // console does. A copy would leave its views and buffers pointing into the original, which is
    // why copying is deleted.
    script.input = input;
    script.delivery = delivery;
    console_open(con, scripted_io(script), in_buf.data(), in_buf.size(), out_buf.data(),
                 out_buf.size());
}

std::string ScriptedConsole::pending() const {
    // Bytes the console read ahead but never took, from con.in_next on, come before those the
    // script has not delivered yet.
    return std::string(con.in_next, untaken_input(con)) + input.substr(script.delivered);
}

Draw Script::draw() {
    auto next = [](void *context) {
        Script &script = *static_cast<Script *>(context);
        // The first draw past the list fails the test once, and it and every later one return 0.
        if (script.used == script.draws.size()) {
            if (!script.overdrawn)
                ADD_FAILURE() << "the dialogue took more than the " << script.draws.size()
                              << " draws scripted";
            script.overdrawn = true;
            return 0;
        }
        return script.draws[script.used++];
    };
    // The Draw points at this Script, which must outlive every call through it.
    return Draw{next, this};
}

std::string case_name(std::string description) {
    for (char &ch : description)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return description;
}

// Plays the dialogue once over input delivered as asked, with buffers of the given sizes.
static Transcript play_once(std::string_view input, const std::vector<int> &draws, bool end_fails,
                            Delivery delivery, Buffers sizes) {
    ScriptedIo io;
    io.input = input;
    io.delivery = delivery;
    io.end_fails = end_fails;
    std::vector<char> in_buf(sizes.in), out_buf(sizes.out);
    Script script(draws);
    const Ending ending = play_delivered(io, in_buf.data(), out_buf.data(), sizes, script.draw());
    // misuse keeps only the first breach, so an empty string means every rule of the channel was
    // kept.
    EXPECT_EQ(io.misuse, "") << "the console broke the channel's rules";
    return {io.output, ending, script.used};
}

void play_script(std::string_view input, const std::vector<int> &draws,
                 const std::function<void(const Transcript &)> &expect, bool end_fails) {
    std::optional<Transcript> first;
    in_every_setup([&](Delivery delivery, Buffers sizes) {
        const Transcript t = play_once(input, draws, end_fails, delivery, sizes);
        expect(t);
        // The first setup to run gives the reference, and every later one must match its output,
        // ending and draws used.
        if (!first) {
            first = t;
            return;
        }
        EXPECT_EQ(t.output, first->output) << "unlike the transcript of the first setup";
        EXPECT_EQ(t.ending, first->ending) << "unlike the first setup's ending";
        EXPECT_EQ(t.draws_used, first->draws_used) << "unlike the first setup's draws";
    });
}
