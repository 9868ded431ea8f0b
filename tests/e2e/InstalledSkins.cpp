/*
 * Reads the installed chess and Preferans skins through the modules' own readers and matches their
 * pixels against window captures. The chess side loads the skin once in the constructor. It then
 * compares a board cell's square and figure pixel by pixel at a known place, or searches the whole
 * capture for the game-over picture. The card side loads the strip of card faces once and cuts a
 * card's two corner patches on first request, keeping them in corners_. FindPatch is the
 * brute-force scan that both searches share, and Find turns a match into client coordinates.
 */
#include "InstalledSkins.h"
#include "TGFUFileProcessor.h"
#include "support/TestEnv.h"
#include <stdexcept>
#include <vector>

namespace {

// The two corner indexes of a card face (rank over suit, the lower one upside down, its upper
// rows left out: the cards of a trick cover them): where cards overlap, one of them shows.
const RECT kCardIndexes[] = {{2, 3, 18, 35}, {53, 66, 69, 93}};

// Whether the capture shows the pixels, a w-wide patch, somewhere; the middle of the first
// place, in the capture, when it does.
bool FindPatch(const testenv::Capture& capture, const std::vector<COLORREF>& pixels, int w, POINT& at)
{
    // The patch is stored row by row, so its height follows from its size: a 16-wide corner index
    // of 512 pixels is 32 rows high.
    const int h = int(pixels.size()) / w;
    for (int top = 0; top + h <= capture.height; ++top)
        for (int left = 0; left + w <= capture.width; ++left) {
            bool same = true;
            // Index i walks the patch row by row (column i % w, row i / w), and the scan stops at
            // the first pixel that differs.
            for (int i = 0; same && i < w * h; ++i)
                same = capture.At(left + i % w, top + i / w) == pixels[size_t(i)];
            if (same) {
                // For a 16x32 patch found with its top left at (100, 40), the point returned is
                // (108, 56).
                at = POINT{left + w / 2, top + h / 2};
                return true;
            }
        }
    return false;
}

}

InstalledChessSkin::InstalledChessSkin()
{
    // The skin is named first, then its resources are read with a screen DC, then its items are
    // built from them.
    skin_.SetCurrentSkinName((testenv::BinDir() + "CHESS\\chess.gfu").c_str());
    skin_.CacheResources(screen_.Get(), 0, 0);
    skin_.BuildItems();
}

bool InstalledChessSkin::CellShows(const testenv::Capture& capture, int left, int top, int cell, int square,
                                   int figure) const
{
    TChessSkin& skin = const_cast<TChessSkin&>(skin_);
    const TImageLevel* squares = skin.GetByID(5)->GetImageLevel();
    TRect rect;
    // The picture level is chosen by the cell size, so rect covers the square as drawn at that
    // size.
    squares->GetBitmapRect(square, squares->GetLevelBySize(SIZE{cell, cell}), &rect);
    auto squareAt = [&](int x, int y) {
        return capture.At(left + x, top + y) == squares->GetBitmap()->GetPixel(rect.left + x, rect.top + y);
    };
    // Pixel (1, 1) lies just inside the square's edge, where a centred figure does not reach.
    if (!squareAt(1, 1))
        return false;
    // An empty cell must also match at the middle and near the far corner: for cell 40, at (20,
    // 20) and (38, 38).
    if (figure < 0)
        return squareAt(cell / 2, cell / 2) && squareAt(cell - 2, cell - 2);
    TChessSkinItem* item = skin.GetByID(9);
    const TImageLevel* figures = item->GetImageLevel();
    figures->GetBitmapRect(figure, figures->GetLevelBySize(SIZE{cell, cell}), &rect);
    // Figure pixels in this colour are skipped, since the square shows through them.
    const COLORREF seeThrough = item->Colour(3);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The figure is centred in the cell: for cell 40 and a figure 30 wide, dx = left + 20 - 15 =
    // left + 5.
    const int dx = left + cell / 2 - width / 2;
    const int dy = top + cell / 2 - height / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF pixel = figures->GetBitmap()->GetPixel(rect.left + x, rect.top + y);
            if (pixel != seeThrough && capture.At(dx + x, dy + y) != pixel)
                return false;
        }
    return true;
}

bool InstalledChessSkin::ShowsGameOverIcon(const testenv::Capture& capture) const
{
    const TImageLevel* squares = const_cast<TChessSkin&>(skin_).GetByID(5)->GetImageLevel();
    TRect rect;
    squares->GetBitmapRect(11, 2, &rect);
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(squares->GetBitmap()->GetPixel(x, y));
    POINT at{};
    // An empty picture would give FindPatch a zero width to divide by, so it is reported as not
    // shown.
    return !pixels.empty() && FindPatch(capture, pixels, rect.right - rect.left, at);
}

InstalledCardFaces::InstalledCardFaces()
{
    PrefSkin::TGFUFileProcessor reader((testenv::BinDir() + "PREF\\skin.ins").c_str(), "Стандартный");
    if (!reader.LoadElement(0, &faces_))
        throw std::runtime_error("the program folder's Preferans skin has no card faces");
    // Argument 1 gives the width of one face and argument 3 the number of faces per suit.
    width_ = reader.GetArgs().GetArg(0, 1);
    perSuit_ = reader.GetArgs().GetArg(0, 3);
}

const std::vector<std::vector<COLORREF>>& InstalledCardFaces::Corners(int rank, int suit) const
{
    // On first use the map entry is inserted empty, and that emptiness marks corners not yet read.
    std::vector<std::vector<COLORREF>>& corners = corners_[{rank, suit}];
    if (corners.empty()) {
        // Faces lie side by side, suit after suit: with width 71 and 8 per suit, rank 2 of suit 3
        // starts at 71 * (1 + 16) = 1207.
        const int faceLeft = width_ * (rank - 1 + perSuit_ * (suit - 1));
        for (const RECT& patch : kCardIndexes) {
            corners.emplace_back();
            for (int y = patch.top; y < patch.bottom; ++y)
                for (int x = patch.left; x < patch.right; ++x)
                    corners.back().push_back(faces_.GetPixel(faceLeft + x, y));
        }
    }
    return corners;
}

bool InstalledCardFaces::FindCorner(const testenv::Capture& capture, int rank, int suit, POINT& at) const
{
    const std::vector<std::vector<COLORREF>>& corners = Corners(rank, suit);
    for (size_t i = 0; i < corners.size(); ++i)
        if (FindPatch(capture, corners[i], kCardIndexes[i].right - kCardIndexes[i].left, at))
            return true;
    return false;
}

bool InstalledCardFaces::Shows(const testenv::Capture& capture, int rank, int suit) const
{
    POINT at{};
    return FindCorner(capture, rank, suit, at);
}

bool InstalledCardFaces::Find(HWND window, int rank, int suit, POINT& at) const
{
    if (!FindCorner(testenv::CaptureWindow(window), rank, suit, at))
        return false;
    RECT frame{};
    GetWindowRect(window, &frame);
    // The capture is measured from the window's outer frame, so the frame's corner turns the match
    // into screen coordinates before the client conversion.
    at = POINT{frame.left + at.x, frame.top + at.y};
    ScreenToClient(window, &at);
    return true;
}
