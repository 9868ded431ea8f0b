#pragma once
#include "TBullet.h"

// The sheet of three players over the bitmap's full width: the left and right seats' sectors
// above, ours below, with the title box where they meet.
class TBulletThree : public TBullet {
public:
    explicit TBulletThree(TBitmap* target) : TBullet(target) {}

protected:
    void DrawGrid() override;
    void DrawSector(int seat, int kind, const TAccount& record) override;
    void DrawName(int seat, const bcbAnsiString& text) override;
    void DrawScore(int seat, int value) override;

public:
    void Draw(TBitmap* bitmap, int mode) override;
    bool GetCellRect(int seat, int kind, TBulletCell& cell) override;

private:
    // Half the middle box's height.
    int MiddleBoxHalfHeight() const;

    int mode_ = BulletData::bmFull;
};
