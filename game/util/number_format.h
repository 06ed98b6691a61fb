// The number format of labels: a whole number with group separators and no decimals
// (12345 reads "12,345"). The game is in English, so the separator is a comma.
#pragma once
#include <cstdint>
#include <string>

std::string FormatNumber(int64_t value);
