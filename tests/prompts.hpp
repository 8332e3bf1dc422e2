// The prompts the dialogue waits at, in the order it asks them: the tests' one copy of them for
// the code that must tell where the dialogue waits, the scripted channel, the fuzzer, Child's
// waits and the README tests. Expected transcripts spell the prompts out in full.
#pragma once

#include <string_view>

inline constexpr std::string_view prompts[] = {
    "Nome do primeiro time: ", "Overall do primeiro time: ", "Nome do segundo time: ",
    "Overall do segundo time: ", "Continuar? (S/N): "};
