/*
 * Counts the syllables of a number by adding up those of the words it is read as, without building
 * the words. SpokenNumberSyllables splits the text at the point, Whole chooses between pairs, a
 * full reading and single digits, and AddBelowHundred does the counting below one hundred for all
 * three. A Spoken carries the running sum and the last word added, which the ending needs once the
 * number is done.
 */
#include "analysis/SpokenNumbers.h"

#include <cstdint>

namespace quillora {
namespace {

// zero, one, … nineteen; then twenty, thirty, … ninety.
constexpr int kBelowTwenty[] = {2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 3, 1, 2, 2, 2, 2, 3, 2, 2};
// Indexed by the tens digit. The entries for 0 and 1 are placeholders, since AddBelowHundred
// handles numbers below 20 before it reads this table.
constexpr int kTens[] = {0, 0, 2, 2, 2, 2, 2, 3, 2, 2};
constexpr int kHundred = 2;
constexpr int kScaleWord = 2; // thousand, million, billion, trillion
constexpr int kPoint = 1;
constexpr int kOh = 1;
constexpr std::size_t kLongestInFull = 15;

// The last word spoken decides the ordinal's and the plural's form.
enum class LastWord { Unit, Teen, Tens, Scale };

struct Spoken {
    int syllables = 0;
    LastWord last = LastWord::Unit;
    // It may be left over from an earlier word: 2000 ends with unit 2 but last Scale.
    int unit = 0; // the unit's value, when the last word is one
};

void AddBelowHundred(Spoken &s, int n)
{
    if (n < 10) {
        s.syllables += kBelowTwenty[n];
        s.last = LastWord::Unit;
        s.unit = n;
    } else if (n < 20) {
        s.syllables += kBelowTwenty[n];
        s.last = LastWord::Teen;
    } else if (n % 10 == 0) {
        s.syllables += kTens[n / 10];
        s.last = LastWord::Tens;
    } else {
        s.syllables += kTens[n / 10] + kBelowTwenty[n % 10];
        s.last = LastWord::Unit;
        s.unit = n % 10;
    }
}

Spoken InFull(std::uint64_t value)
{
    Spoken s;
    if (value == 0) {
        AddBelowHundred(s, 0);
        return s;
    }
    constexpr std::uint64_t kScales[] = {1000000000000ull, 1000000000ull, 1000000ull, 1000ull, 1ull};
    for (std::uint64_t scale : kScales) {
        // Three digits at a time: 125000 gives 125 for the thousands. The remainder would lose
        // digits from 10^15 up, which the 15-digit limit in Whole keeps out.
        const int group = int(value / scale % 1000);
        if (group == 0)
            continue;
        if (group >= 100) {
            s.syllables += kBelowTwenty[group / 100] + kHundred;
            s.last = LastWord::Scale;
        }
        if (group % 100 != 0)
            AddBelowHundred(s, group % 100);
        if (scale > 1) {
            s.syllables += kScaleWord;
            s.last = LastWord::Scale;
        }
    }
    return s;
}

Spoken DigitByDigit(std::string_view digits)
{
    Spoken s;
    for (char c : digits)
        if (c >= '0' && c <= '9')
            AddBelowHundred(s, c - '0');
    return s;
}

Spoken Whole(std::string_view digits)
{
    if (digits.empty())
        return {};
    // "007" is read zero zero seven, 6 syllables.
    if ((digits.size() > 1 && digits[0] == '0') || digits.size() > kLongestInFull)
        return DigitByDigit(digits);
    std::uint64_t value = 0;
    for (char c : digits)
        value = value * 10 + std::uint64_t(c - '0');
    // 2000 to 2009 fall outside and are read in full. 1905 counts 2 for nineteen, 1 for oh and 1
    // for five, 4 in all.
    if (digits.size() == 4 && ((value >= 1100 && value <= 1999) || (value >= 2010 && value <= 2099))) {
        Spoken s;
        AddBelowHundred(s, int(value / 100));
        const int low = int(value % 100);
        if (low == 0) {
            s.syllables += kHundred;
            s.last = LastWord::Scale;
        } else {
            if (low < 10)
                s.syllables += kOh;
            AddBelowHundred(s, low);
        }
        return s;
    }
    return InFull(value);
}

} // namespace

int SpokenNumberSyllables(std::string_view number, std::string_view ending)
{
    // The digits before the decimal point (commas dropped) and after it.
    char whole[64];
    std::size_t wholeLength = 0;
    std::string_view fraction;
    bool longWhole = false;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            fraction = number.substr(i + 1);
            break;
        }
        if (c < '0' || c > '9')
            continue;
        if (wholeLength < sizeof whole)
            whole[wholeLength++] = c;
        else
            longWhole = true;
    }
    // Past 64 digits the buffer is incomplete, so the original text is read instead; DigitByDigit
    // skips its commas.
    Spoken s = longWhole ? DigitByDigit(std::string_view(number).substr(0, number.find('.')))
                         : Whole(std::string_view(whole, wholeLength));
    if (!fraction.empty()) {
        s.syllables += kPoint;
        for (char c : fraction)
            if (c >= '0' && c <= '9')
                AddBelowHundred(s, c - '0');
    }
    // "22nd" has 3 syllables as twenty-two and 4 as twenty-second.
    if (ending == "st" || ending == "nd" || ending == "rd" || ending == "th") {
        // second (two: one more), twentieth (twenty: one more); first, third, fifth, … keep theirs.
        if ((s.last == LastWord::Unit && s.unit == 2) || s.last == LastWord::Tens)
            ++s.syllables;
    } else if (ending == "s") {
        if (s.last == LastWord::Unit && s.unit == 6) // sixes
            ++s.syllables;
    }
    // A text without any digit still counts as one syllable.
    return s.syllables < 1 ? 1 : s.syllables;
}

} // namespace quillora
