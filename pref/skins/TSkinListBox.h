#pragma once
#include <vector>

#include "vcl/Controls.h"

// A single-choice LISTBOX of texts; OnClick when the user changes the choice. The texts are
// kept while there is no window.
class TSkinListBox : public TWinControl {
public:
    explicit TSkinListBox(TComponent* AOwner);

    void Clear();
    void Add(const AnsiString& text);
    int Count() const { return static_cast<int>(items_.size()); }
    // ERangeError outside 0..Count()-1.
    const AnsiString& Item(int index) const;
    // -1 when nothing is chosen.
    int ItemIndex();
    void SetItemIndex(int index);
    // The client rectangle of the item, for a click on it.
    RECT ItemRect(int index);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;

private:
    std::vector<AnsiString> items_;
    int itemIndex_ = -1;
};
