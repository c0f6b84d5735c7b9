#pragma once
// The title record of 'win a free holiday today' with a power-word list holding "win" and
// "free", as the analysis writes it.

#include "analysis/TitleRecord.h"

namespace quillora::test {

inline Text WinAFreeHolidayRecord()
{
    Text power;
    AppendElement(power, tags::powerwords_found, u"win,free");
    AppendElement(power, tags::powerwords_count, u"2");
    AppendElement(power, tags::power_suggest, suggest::PowerFew);
    Text length;
    AppendElement(length, tags::word_count, u"5");
    AppendElement(length, tags::word_score, u"80");
    AppendElement(length, tags::wordcount_suggest, suggest::WordsFew);
    AppendElement(length, tags::char_count, u"24");
    AppendElement(length, tags::char_score, u"69");
    AppendElement(length, tags::charcount_suggest, suggest::CharsFew);
    Text senti;
    AppendElement(senti, tags::senti_polarity, u"NEG");
    AppendElement(senti, tags::senti_suggest, suggest::SentiNeg);
    AppendElement(senti, tags::senti_polarity_more, u"Weak negative");
    AppendElement(senti, tags::senti_value, u"-2.00");
    return JoinTitleRecord(power, length, senti);
}

} // namespace quillora::test
