#pragma once
#include "vcl/StdCtrls.h"
#include <vector>

// An EDIT control whose text follows an input mask "shape;keep;blank": in the shape '0' and '9'
// stand for a digit (needed, optional), '!' is a flag without a position, '\' makes the next
// character a literal and every other character is a literal; keep "1" keeps the literals in
// the text; blank is the character of an empty position. Typing overwrites the position at the
// caret and steps over the literals; backspace and delete empty positions; a text put in is
// fitted to the shape. Without a mask it is a plain edit.
class TMaskEdit : public TCustomEdit {
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    AnsiString EditMask() const { return editMask_; }
    // The text is fitted to the new shape.
    void SetEditMask(const AnsiString& mask);
    void SetCaption(const AnsiString& caption) override;
    void Dispatch(TMessage& Message) override;

protected:
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(char& key) override;

private:
    struct TSlot {
        bool digit;
        char literal;
    };
    AnsiString Fit(const AnsiString& text) const;
    // The first digit slot at or after the position (moving back with step -1); -1 when none.
    int DigitSlot(int position, int step) const;
    // Empties the digit slots of the selection; the caret goes to its start.
    void ClearSelection();
    void PutText(const AnsiString& text, int caret);

    AnsiString editMask_;
    std::vector<TSlot> slots_;
    char blank_ = '_';
};
