#pragma once
// Floating-point numbers to text and back, as std::to_chars and
// std::from_chars do it (shortest text that reads back as the same value;
// "-", digits, ".", exponent, "inf", "nan"; no blanks, no "+"). Ours, because
// the browser build's standard library has only the integer forms, and both
// builds must print the same digits.
#include <charconv>

namespace mg {

std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace mg
