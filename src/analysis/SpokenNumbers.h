#pragma once
// Numbers as they are spoken, for counting syllables: "7" seven, "2024" twenty twenty-four.

#include <string_view>

namespace quillora {

// The syllables of a number written with the digits 0-9, perhaps with thousands commas ("10,000"
// ten thousand) and one decimal point ("3.5" three point five, each digit after the point read on
// its own), followed by ending: "" (cardinal), "st", "nd", "rd" or "th" (ordinal: "2nd" second,
// "20th" twentieth) or "s" ("1990s" nineteen nineties). Four digits from 1100 to 1999 and from 2010
// to 2099 are read as a year, in pairs ("1999" nineteen ninety-nine, "1900" nineteen hundred,
// "1905" nineteen oh five); other numbers in full, without "and" ("2005" two thousand five, "125"
// one hundred twenty-five). A number starting with 0 (not "0" itself, nor before the decimal point)
// and one of more than 15 digits are read digit by digit.
int SpokenNumberSyllables(std::string_view number, std::string_view ending = {});

} // namespace quillora
