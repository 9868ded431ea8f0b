#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "TConteinerCards.h"

// The last trick and the talon bought in the deal, each shown in an image of its own.
class TStatisticGame {
public:
    TStatisticGame(TImage* trickImage, TPictureCard* pictures);
    // A failure to clear the displays is shown in a box; the destruction goes on.
    ~TStatisticGame();
    TStatisticGame(const TStatisticGame&) = delete;
    TStatisticGame& operator=(const TStatisticGame&) = delete;

    // Deletes the talon display and the bought cards; a failure is shown in a box.
    void ClearBought();
    // Clears the trick display; a failure is shown in a box.
    void ClearTricks();
    void Clear();
    // Draws nothing.
    void AddBought(uint8_t rank, uint8_t suit, uint8_t seat);
    void AddTrickCard(uint8_t rank, uint8_t suit, uint8_t seat);
    void DrawTrick();
    // The last two bought cards, the last first, in the talon display, made over the image on first use.
    void ShowBought(TImage* talonImage, TPictureCard* pictures);

    TConteinerCards& GetTrick() { return *trick_; }

private:
    std::vector<std::unique_ptr<TPriorCard>> bought_;
    std::unique_ptr<TConteinerCards> trick_;
    std::unique_ptr<TConteinerCards> talon_;
};
