// A scripted channel for the console: input handed over in chosen pieces, output kept in memory,
// and failures injected at chosen calls. The tests and the fuzzer both drive the console
// through it.
#pragma once

#include "console.hpp"
#include "dialogue.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the reads receive the input and the writes are taken.
enum class Delivery {
    whole,        // each read gets all it asks for
    bytes,        // each read gets one byte
    pieces,       // each read gets 1 to 7 bytes, pseudo-randomly
    short_writes, // pieces, and each write takes a pseudo-random part of what it is offered
    typed,        // as at a terminal: a line only once the output written ends with a prompt
};

// The two sides of the channel.
enum class Side { input, output };

// The call-th call on side (counted from 0) fails.
struct Fault {
    Side side;
    int call;
};

struct ScriptedIo {
    std::string_view input;              // the bytes the reads deliver, in order
    Delivery delivery = Delivery::whole; // how they are cut into reads
    bool end_fails = false;              // once input is out, reads fail rather than end
    std::vector<Fault> faults;           // failures to inject at chosen calls
    std::uint64_t state = 1;             // the pseudo-random pieces and short writes
    std::size_t delivered = 0;           // input bytes handed to reads so far
    std::string output;                  // every byte written, in order
    int calls[2] = {0, 0};               // calls made so far on the input and the output side
    bool input_over = false;             // a read reported the end of input or a failure
    std::string misuse;                  // the first call against the channel's rules, if any
};

// An Io over script, which must outlive it.
Io scripted_io(ScriptedIo &script);

// Advances state, a 64-bit linear congruential generator, and returns its next number, of 31
// bits as rand gives them.
inline int next_random(std::uint64_t &state) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<int>(state >> 33);
}

// The sizes of a console's two buffers.
struct Buffers {
    std::size_t in;
    std::size_t out;
};

// Plays the dialogue once over script, as its input, delivery, end_fails and state set it up,
// from a fresh start (the room its output already holds is kept), through console buffers of
// the given sizes at in_buf and out_buf, with draws from draw. Returns how the run ended; the
// transcript is left in script.output, and a breach of the channel's rules in script.misuse.
Ending play_delivered(ScriptedIo &script, char *in_buf, char *out_buf, Buffers sizes,
                      const Draw &draw);
