/*
 * Splits one word per call from the referenced text, starting at pos_. Only a reference is held,
 * so the text must outlive the list. pos_ is recomputed from the unconsumed rest, so the next call
 * starts past the separator.
 */
#include "ChessInterface/WordList.h"
#include "TextScan/TextScan.h"

bool TWordList::Next(bcbAnsiString& word)
{
    const int length = text_.Length();
    const std::string_view rest(text_.CStr() + pos_, static_cast<size_t>(length - pos_));
    const TTextWord cut = CutTextWord(rest, " ");
    if (cut.word.empty())
        return false;
    word = text_.SubString(pos_, static_cast<int>(cut.word.size()));
    pos_ = length - static_cast<int>(cut.rest.size());
    return true;
}
