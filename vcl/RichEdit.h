#pragma once
#include "vcl/Controls.h"
#include <vector>

class TRichEdit;

// The lines of a rich edit, read and changed in its window.
class TRichEditLines {
public:
    explicit TRichEditLines(TRichEdit* edit) : edit_(edit) {}
    int Count() const;
    AnsiString operator[](int index) const;
    // Puts a line before line index (0: on top); index Count() appends.
    void Insert(int index, const AnsiString& line) { InsertLines(index, std::vector<AnsiString>{line}); }
    // Puts the lines, in their order, before line index in one change of the control. At the
    // top the control's text is not read.
    void InsertLines(int index, const std::vector<AnsiString>& lines);
    void Add(const AnsiString& line) { Insert(Count(), line); }
    // Keeps the first count lines and removes the others, from the end, at most TruncatePiece
    // lines in one change of the control; the place of each cut is searched back from the end.
    void Truncate(int count);
    void Clear();
    // Between the two, changes are not drawn; the end draws the control anew once.
    void BeginUpdate();
    void EndUpdate();
    // The lines, each ended by CR LF.
    AnsiString Text() const;

    static constexpr int TruncatePiece = 32;

private:
    // Removes the last cut of the lines; false when nothing could be removed.
    bool CutLastLines(int cut, int lines);

    TRichEdit* edit_;
    int updates_ = 0;
};

// A multi-line rich edit control of the system, used here for plain text.
class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* AOwner);

    TRichEditLines* Lines() { return &lines_; }
    void Clear() { lines_.Clear(); }
    // Puts the caret before the character and scrolls it into view.
    void SetSelStart(int value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // A vertical scroll bar that is always there.
    bool VerticalScrollBar() const { return verticalScroll_; }
    void SetVerticalScrollBar(bool on);
    // Text without formatting: the font applies to every character.
    bool PlainText = true;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    void ColorChanged() override;
    void FontChanged() override;

private:
    void ApplyColors();

    TRichEditLines lines_;
    bool readOnly_ = false;
    bool verticalScroll_ = false;
};
