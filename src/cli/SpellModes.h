// The spelling modes of velotra-convert: spell (the incorrect words of each
// line) and suggest (the suggestions for the word on each line).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

bool IsSpellMode(const std::string& name);
void PrintSpellModes(std::FILE* to);
// Runs the mode (the first operand) over the inputs that follow it (none, or
// "-", is standard input); returns the exit status.
int RunSpellMode(const std::vector<std::string>& operands);
