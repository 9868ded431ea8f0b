#pragma once
#include "TBullet.h"

// The sheet of four players: whists in the margins' inner band, a pool ring and the mountain
// around a middle box, cut into the seats' sectors by the diagonals.
class TBulletFour : public TBullet {
public:
    explicit TBulletFour(TBitmap* target) : TBullet(target) {}

protected:
    void DrawGrid() override;
    void DrawSector(int seat, int kind, const TAccount& record) override;
    void DrawName(int seat, const bcbAnsiString& text) override;
    void DrawScore(int seat, int value) override;

public:
    void Draw(TBitmap* bitmap, int mode) override;
    bool GetCellRect(int seat, int kind, TBulletCell& cell) override;

private:
    int MiddleBoxHeight() const;
    int MiddleBoxWidth() const;

    int mode_ = BulletData::bmFull;
};
