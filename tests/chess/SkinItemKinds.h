#pragma once
#include "ChessSkin/TChessSkin.h"
#include <gtest/gtest.h>
#include <vector>

// Each item the chess window takes has built the object of its kind (1 background, 2 size
// levels, 3 frame, 4 three-slice image, 0 none), and item 26 follows its alias to item 22.
inline void ExpectWindowItemKinds(TChessSkin& skin)
{
    struct Case {
        int kind;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {1, {4, 11, 15, 18, 22, 23, 29, 34, 36, 40, 42, 44}},
        {2, {5, 6, 7, 9, 46}},
        {3, {2, 3, 8, 12, 16, 19, 20, 25, 28, 31, 32, 33, 35, 39, 41, 43, 45}},
        {4, {0, 1, 10, 13, 24, 37, 90}},
        {0, {14, 21, 27, 30, 38, 100}},
    };
    for (const Case& c : cases)
        for (int id : c.ids) {
            TChessSkinItem* item = skin.GetByID(id);
            EXPECT_EQ(item->GetKind(), c.kind) << id;
            EXPECT_EQ(item->GetBackground() != nullptr, c.kind == 1) << id;
            EXPECT_EQ(item->GetImageLevel() != nullptr, c.kind == 2) << id;
            EXPECT_EQ(item->GetBorder() != nullptr, c.kind == 3) << id;
            EXPECT_EQ(item->GetImageDup() != nullptr, c.kind == 4) << id;
        }
    EXPECT_EQ(skin.GetByID(26), skin.GetByID(22));
}
