/*
 * Turns an edit mask into a row of slots, one per position of the text, each either a digit
 * position or a fixed literal, and keeps the control's text fitted to them. SetEditMask builds the
 * slots and refits the caption, and Fit lays any text over the slots. The key handlers edit the
 * fitted text one slot at a time and write it back through PutText. While a mask is set, paste,
 * cut and clear messages are swallowed.
 */
#include "vcl/MaskEdit.h"

#include <cctype>

// The shape is the text before the first ';' and the blank is the first character after the second
// ';'. So "00/00;1;*" gives five slots with '*' as the blank, and "00;1" keeps '_'. The keep part
// is not read here.
void TMaskEdit::SetEditMask(const AnsiString& mask)
{
    editMask_ = mask;
    slots_.clear();
    blank_ = '_';
    const std::string& text = mask.str();
    const size_t shapeEnd = text.find(';');
    const std::string shape = text.substr(0, shapeEnd);
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = shape[i];
        if (c == '!')
            continue;
        // A trailing '\' with nothing after it falls through and becomes a literal backslash slot.
        if (c == '\\' && i + 1 < shape.size())
            slots_.push_back({false, shape[++i]});
        else
            slots_.push_back({c == '0' || c == '9', c});
    }
    if (shapeEnd != std::string::npos) {
        const size_t blankAt = text.find(';', shapeEnd + 1);
        if (blankAt != std::string::npos && blankAt + 1 < text.size())
            blank_ = text[blankAt + 1];
    }
    // MaxLength equals the slot count, the length of every fitted text. Re-setting the caption
    // refits the current text to the new shape.
    SetMaxLength(static_cast<int>(slots_.size()));
    SetCaption(Caption());
}

// A literal slot always emits its literal and consumes the next input character only when it
// matches. A digit slot consumes one character, keeping it if it is a digit and writing the blank
// otherwise, or writes the blank once input runs out. With shape "00-00", "12345" gives "12-34"
// and the '5' is dropped.
AnsiString TMaskEdit::Fit(const AnsiString& text) const
{
    if (slots_.empty())
        return text;
    const std::string& in = text.str();
    std::string out;
    size_t i = 0;
    for (const TSlot& slot : slots_) {
        if (!slot.digit) {
            out += slot.literal;
            if (i < in.size() && in[i] == slot.literal)
                ++i;
        } else if (i < in.size()) {
            const unsigned char c = static_cast<unsigned char>(in[i++]);
            out += std::isdigit(c) ? static_cast<char>(c) : blank_;
        } else {
            out += blank_;
        }
    }
    return AnsiString(out);
}

void TMaskEdit::SetCaption(const AnsiString& caption)
{
    TCustomEdit::SetCaption(Fit(caption));
}

int TMaskEdit::DigitSlot(int position, int step) const
{
    // A starting position outside the slots returns -1 at once, as for a backspace with the caret
    // at 0.
    for (int i = position; i >= 0 && i < static_cast<int>(slots_.size()); i += step)
        if (slots_[i].digit)
            return i;
    return -1;
}

void TMaskEdit::PutText(const AnsiString& text, int caret)
{
    // The base SetCaption is called directly so the text, already fitted by the caller, is not
    // fitted again.
    TCustomEdit::SetCaption(text);
    SetSelStart(caret);
}

void TMaskEdit::ClearSelection()
{
    const int start = SelStart();
    const int end = start + SelLength();
    std::string text = Fit(Caption()).str();
    // Indexing slots_ by text position holds because Fit returns one character per slot; literals
    // inside the selection stay.
    for (int i = start; i < end && i < static_cast<int>(text.size()); ++i)
        if (slots_[i].digit)
            text[i] = blank_;
    PutText(AnsiString(text), start);
}

void TMaskEdit::KeyPress(char& key)
{
    // If the base handler sets key to 0, the press is dropped here as well.
    TCustomEdit::KeyPress(key);
    if (slots_.empty() || key == 0)
        return;
    if (key == '\b') {
        if (SelLength() > 0) {
            ClearSelection();
        } else {
            // With no selection, the nearest digit slot before the caret is blanked, skipping
            // literals, and the caret is left on it. At the start of the text nothing changes, but
            // the key is still eaten.
            const int slot = DigitSlot(SelStart() - 1, -1);
            if (slot >= 0) {
                std::string text = Fit(Caption()).str();
                text[slot] = blank_;
                PutText(AnsiString(text), slot);
            }
        }
        // Zeroing key keeps the base edit from acting on the backspace itself.
        key = 0;
        return;
    }
    // Enter and the control keys (copy) go on to the control.
    if (static_cast<unsigned char>(key) < 32)
        return;
    if (SelLength() > 0)
        ClearSelection();
    // Typing fills the first digit slot at or after the caret. The caret then moves to the next
    // digit slot, or just past the filled one when it was the last. A non-digit, or a caret past
    // every digit slot, only beeps.
    const int slot = DigitSlot(SelStart(), 1);
    if (slot >= 0 && std::isdigit(static_cast<unsigned char>(key))) {
        std::string text = Fit(Caption()).str();
        text[slot] = key;
        const int next = DigitSlot(slot + 1, 1);
        PutText(AnsiString(text), next >= 0 ? next : slot + 1);
    } else {
        MessageBeep(0);
    }
    key = 0;
}

void TMaskEdit::KeyDown(WORD& key, TShiftState shift)
{
    TCustomEdit::KeyDown(key, shift);
    if (slots_.empty() || key != VK_DELETE)
        return;
    if (SelLength() > 0) {
        ClearSelection();
    } else {
        // Delete blanks the digit slot at or after the caret and puts the caret on it.
        const int slot = DigitSlot(SelStart(), 1);
        if (slot >= 0) {
            std::string text = Fit(Caption()).str();
            text[slot] = blank_;
            PutText(AnsiString(text), slot);
        }
    }
    key = 0;
}

void TMaskEdit::Dispatch(TMessage& Message)
{
    // Pasted or cut text would leave the shape.
    if (!slots_.empty() && (Message.Msg == WM_PASTE || Message.Msg == WM_CUT || Message.Msg == WM_CLEAR)) {
        Message.Result = 0;
        return;
    }
    TCustomEdit::Dispatch(Message);
}
