/*
 * Parses the conventions descriptor text at three nested levels: the row's pairs, a row's values,
 * and each value's actions. Cut splits text at semicolons outside brackets, and Split cuts each
 * piece at its first separator. ReadValues calls ReadActions on the braced part of each value.
 */
#include "ConvDlg/ConvDescriptor.h"

namespace ConvDescriptor {

namespace {

// The pieces between the ";" outside the brackets, up to the first empty piece. A closing
// bracket without its opening one is an ordinary character.
std::vector<std::string> Cut(const std::string& text, char open, char close)
{
    std::vector<std::string> pieces;
    size_t depth = 0;
    size_t start = 0;
    // The loop runs one step past the end so that a last piece without a trailing ';' is still
    // kept.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end) {
            if (text[i] == open)
                ++depth;
            else if (text[i] == close && depth > 0)
                --depth;
            if (text[i] != ';' || depth > 0)
                continue;
        }
        // An empty piece ends the list. For "a;;b", "a" is pushed at index 1, the ';' at index 2
        // sits at start, and "b" is never read; a trailing ';' ends the list the same way.
        if (i == start)
            break;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

// The text before the first separator, and the rest after it (none: the whole text and "").
void Split(const std::string& text, char separator, std::string& before, std::string& after)
{
    const size_t at = text.find(separator);
    before = text.substr(0, at);
    after = at == std::string::npos ? std::string() : text.substr(at + 1);
}

}

std::vector<TPair> ReadPairs(const std::string& text)
{
    std::vector<TPair> pairs;
    for (const std::string& piece : Cut(text, '(', ')')) {
        TPair pair;
        Split(piece, '=', pair.Key, pair.Value);
        // A value wrapped in parentheses, e.g. "(x:1;y:2)", becomes "x:1;y:2".
        if (pair.Value.size() >= 2 && pair.Value.front() == '(' && pair.Value.back() == ')')
            pair.Value = pair.Value.substr(1, pair.Value.size() - 2);
        pairs.push_back(pair);
    }
    return pairs;
}

std::vector<TConvItemVal> ReadValues(const std::string& text)
{
    std::vector<TConvItemVal> values;
    for (const std::string& piece : Cut(text, '{', '}')) {
        std::string caption, rest;
        Split(piece, ':', caption, rest);
        TConvItemVal value;
        value.Caption = caption.c_str();
        // The stored value ends at the first '{'. The actions are the text up to the next '}', or
        // to the end when there is none.
        const size_t brace = rest.find('{');
        value.Value = rest.substr(0, brace).c_str();
        if (brace != std::string::npos) {
            const size_t close = rest.find('}', brace);
            const size_t count = close == std::string::npos ? std::string::npos : close - brace - 1;
            value.Actions = ReadActions(rest.substr(brace + 1, count));
        }
        values.push_back(value);
    }
    return values;
}

std::vector<TDoActionSelect> ReadActions(const std::string& text)
{
    std::vector<TDoActionSelect> actions;
    for (const std::string& piece : Cut(text, '(', ')')) {
        std::string item, rest, key, value;
        // "OBSERV_SAYS.enabled=true" splits into the row OBSERV_SAYS, the key enabled and the
        // value true.
        Split(piece, '.', item, rest);
        Split(rest, '=', key, value);
        actions.push_back(TDoActionSelect{item.c_str(), key.c_str(), value.c_str()});
    }
    return actions;
}

}
