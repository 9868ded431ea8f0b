#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "TChatTbl/TChatItem.h"
#include "TScrollWinTbl/TScrollWinTbl.h"

#include <vector>

// The read-only chat view: a growing list of mark-up entries, each on its own background
// colour, laid out once at the view's width when added, always scrolled to the newest. The
// bar scrolls in steps of 5 pixels; its last position shows the bottom of the last entry.
class TChatTbl : public TScrollWinTbl {
public:
    enum { ScrollStep = 5 };

    explicit TChatTbl(TWinControl* owner);
    ~TChatTbl() override = default;

    void CreateChatFont();
    void AddItem(const ChatTbl::TChatItem& item);
    // Lays the text out into rect (drawing unless measuring); returns (right, bottom).
    TPoint LayoutItem(const bcbAnsiString& text, TRect* rect, bool measure, TCanvasTbl* canvas);

    int ScrollOffset() const { return m_Offset; }
    int TotalHeight() const { return m_TotalHeight; }
    int ItemCount() const { return static_cast<int>(m_Items.size()); }
    const ChatTbl::TChatItemEx& Item(int index) const { return m_Items[index]; }

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void ScrollChanged(int position);
    TRect TextArea() const;

    int m_Offset = 0;
    std::vector<ChatTbl::TChatItemEx> m_Items;
    int m_TotalHeight = 0;
    GdiScope::TObject m_Font;
};
