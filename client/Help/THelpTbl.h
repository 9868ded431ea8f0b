#pragma once
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"
#include "vcl/Forms.h"

// The welcome window: a borderless topmost popup on light yellow that explains how to log
// in and how to register; it hides as soon as it loses the focus.
class THelpTbl : public TForm {
public:
    static constexpr int WindowWidth = 300;
    explicit THelpTbl(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void PaintWindow(HDC dc) override;

private:
    // The text's place in the client area: 10 pixels in from the sides, 5 from top and bottom.
    TRect TextRect() const;

    TBorder border_;
    TBackground background_;
    TFormatTextTbl text_;
};
