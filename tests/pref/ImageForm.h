#pragma once
#include <memory>
#include <string>

#include "support/Screenshot.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

// An image control at the top left of a borderless, topmost form, for pixel checks of what a
// painter drew into it.
class TImageForm {
public:
    TImageForm(int width, int height);
    TImageForm(const TImageForm&) = delete;
    TImageForm& operator=(const TImageForm&) = delete;

    TImage* Image() const { return image_; }
    // Shows the form at the image's size, saves a screenshot of that name and returns the
    // image's pixels on screen.
    testenv::Capture Show(const std::string& screenshot);

private:
    std::unique_ptr<TForm> form_;
    TImage* image_;
};
