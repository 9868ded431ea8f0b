#pragma once
#include "vcl/ExtCtrls.h"
#include "vcl/ScrollBox.h"
#include "vcl/StdCtrls.h"
#include <cstdint>
#include <vector>

// One line of a chat view, as TChat::AddLine takes it.
struct TChatLine {
    AnsiString Text;
    TAlignment Alignment = taLeftJustify;
    bool Bold = false;
    TColor Background = 0;
    TColor TextColor = clBlack;
};

// A scrolling list of plain text lines: one word-wrapped label a line, stacked under the
// previous one, each with its own alignment, weight, text colour and background. The labels
// stand on one strip that scrolls whole, so that a line added or dropped at an end moves no
// other line's window.
class TChat : public TScrollBox {
public:
    // Backgrounds of lines that give none.
    enum TColorMode : unsigned char { cmAlternate = 0, cmOneColor = 1 };

    // A longer text shows its beginning, as the lobby's chat does: a line from the server may
    // be as long as the connection takes.
    static constexpr int MaxTextLength = 1024;

    explicit TChat(TComponent* AOwner);
    ~TChat() override;

    // background 0: the colour mode's own. Before the line is added, the oldest line goes
    // when the view holds the limit already. Returns the new line's label.
    TLabel* AddLine(const AnsiString& text, TAlignment alignment, bool bold, TColor background, TColor textColor);
    // The lines in order as one change of the view: only those the limit keeps are made, and
    // the strip is fitted and scrolled to the end once.
    void AddLines(const std::vector<TChatLine>& lines);
    void Clear();
    // fromEnd 0: the first count lines, 1: the last count lines; other values do nothing.
    // The lines that stay are not moved.
    void RemoveLines(unsigned count, int fromEnd);
    // Deletes one line; the lines below move up.
    void DeleteLine(int index);
    // Lays every line out again at the client width and scrolls to the end.
    void Relayout();
    int SetColorMode(int mode);
    // All bits set: no limit.
    void SetLineLimit(std::uint32_t limit) { m_LineLimit = limit; }
    std::uint32_t LineLimit() const { return m_LineLimit; }
    // The font of lines added from now on; the lines shown keep theirs.
    void SetFont(TFont* font);

    int LineCount() const { return static_cast<int>(m_Lines.size()); }
    TLabel* Line(int index) const { return m_Lines.at(index); }
    // A line's top in the view's client area.
    int LineTop(int index) const;

    // Bound to the view and to every line: raises OnRightClick, with the view as the sender
    // and the coordinates of the control clicked, when the right button is released.
    void OnMouseUpHandler(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    TMouseEvent OnRightClick;

protected:
    void Resize() override;

private:
    // Makes the line's label under the last line, the oldest lines dropped first; the strip is
    // not fitted.
    TLabel* MakeLine(const TChatLine& line);
    // The strip's extent is brought to its lines: the top of the first line taken away stays
    // above the view, the lines' bottom ends it.
    void FitStrip();
    // Drops the oldest line; the others keep their windows where they are on the strip.
    void DropFirstLine();

    // Lines' tops on the strip grow with every line dropped; past this the lines are laid out
    // again from the strip's top, once in so many lines.
    static constexpr int MaxStripOffset = 16384;

    TPanel* m_Strip = nullptr;
    // The height of the lines dropped from the strip's top since it was last laid out.
    int m_StripOffset = 0;
    std::vector<TLabel*> m_Lines;
    TFont m_Font;
    unsigned char m_ColorMode = cmAlternate;
    TColor m_LineColor = cl3DLight;
    std::uint32_t m_LineLimit = UINT32_MAX;
};
