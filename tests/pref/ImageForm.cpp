/*
 * Builds a borderless form with an image child for pixel checks, then shows it on top. Show first
 * sizes the form to the image's current size, so an image resized after construction is still
 * captured whole.
 */
#include "ImageForm.h"

#include "support/TestEnv.h"

TImageForm::TImageForm(int width, int height)
{
    Application->Initialize();
    form_.reset(new TForm(nullptr));
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, width, height);
    image_ = new TImage(form_.get());
    image_->SetParent(form_.get());
    image_->SetBounds(0, 0, width, height);
}

testenv::Capture TImageForm::Show(const std::string& screenshot)
{
    form_->SetBounds(0, 0, image_->Width(), image_->Height());
    form_->Show();
    // Topmost, so no other window covers the pixels that are captured.
    SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    image_->Invalidate();
    testenv::Pump(150);
    testenv::SaveScreenshot(image_->Handle(), screenshot);
    return testenv::CaptureWindow(image_->Handle());
}
