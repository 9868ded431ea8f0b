/*
 * Checks that a capture's pixel lookup never reads past its own pixels. Points just off each edge
 * of a drawn 4 x 3 capture, points far outside it, and any point of an empty capture all read as
 * CLR_INVALID. A capture of a window destroyed after it was found comes back empty.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "support/Screenshot.h"

// A window found, then laid out anew or gone before it is captured: reading the place found
// reads no memory outside the capture.
TEST(Capture, APlaceOutsideTheCaptureHasNoColour)
{
    // The pixel at 3,2 is the bottom-right corner of a 4 x 3 capture, so x 4 or y 3 is the first
    // place past an edge.
    const testenv::Capture drawn = testenv::DrawnPixels(4, 3, [](HDC dc) { SetPixel(dc, 3, 2, RGB(1, 2, 3)); });
    ASSERT_EQ(drawn.width, 4);
    EXPECT_EQ(drawn.At(3, 2), RGB(1, 2, 3));
    // A default capture has no pixels, so even 0,0 lies outside it.
    const testenv::Capture empty;
    const struct {
        const testenv::Capture& capture;
        int x, y;
    } outside[] = {{drawn, -1, 0}, {drawn, 0, -1}, {drawn, 4, 0}, {drawn, 0, 3}, {drawn, 100000, 100000},
                   {empty, 0, 0}, {empty, 700, 500}};
    for (const auto& c : outside) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " of " + std::to_string(c.capture.width));
        EXPECT_EQ(c.capture.At(c.x, c.y), CLR_INVALID);
    }
}

TEST(Capture, AWindowThatIsGoneGivesAnEmptyCapture)
{
    HWND window = CreateWindowExA(0, "STATIC", "gone", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // The first capture proves the handle worked while the window lived, so the empty one below
    // comes from its destruction.
    EXPECT_EQ(testenv::CaptureWindow(window).width, 60);
    DestroyWindow(window);
    const testenv::Capture capture = testenv::CaptureWindow(window);
    EXPECT_EQ(capture.width, 0);
    EXPECT_TRUE(capture.pixels.empty());
    EXPECT_EQ(capture.At(5, 5), CLR_INVALID);
}
