// The prompts the dialogue waits at, in the order it asks them: the tests' own copy of the
// program's text, shared by the scripted channel, the fuzzer and the tests of the built program.
#pragma once

#include <string_view>

inline constexpr std::string_view prompts[] = {
    "Nome do primeiro time: ", "Overall do primeiro time: ", "Nome do segundo time: ",
    "Overall do segundo time: ", "Continuar? (S/N): "};
