#pragma once
#include "TResources.h"
#include "TTablesCont.h"

// The backgammon rooms and tables browser: the skin "BG\default.gfu" beside the program, two Arial fonts and the
// backgammon table items.
class TBgTables : public TTablesCont {
public:
    // parameter: the user's own login, as the host passes it.
    explicit TBgTables(const char* parameter);

    // Fonts and pictures first, then the page.
    void Create() override;
    void GetName(char* buffer, int size) override;
    TGlyph* CreateRoom(TCanvasTbl* canvas, TSentEventEx* sender, const stdString& parameter,
                       const stdString& name) override;
    TGlyph* CreateTable(TCanvasTbl* canvas, TSentEventEx* sender, const stdString& parameter,
                        const stdString& name) override;
    bool IsTableCommand(const stdString& word) override;
    // "def_room" and "TournirRoom" by their own titles; any other name as the prefix and the
    // name's digits.
    stdString MakeTitle(const stdString& name, const stdString& prefix) override;

    const TResources& Resources() const { return m_Resources; }

private:
    void LoadPictures();

    TResources m_Resources;
};
