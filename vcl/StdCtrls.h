#pragma once
#include "vcl/Controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A caption over a STATIC control. With AutoSize the control takes the size of its text
// (with WordWrap: the height for its width, again whenever the width changes).
class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* AOwner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CaptionChanged() override { AdjustSize(); }
    void FontChanged() override;
    void BoundsChanged() override;

private:
    void AdjustSize();
    // The width the height was last measured for.
    int wrappedWidth_ = -1;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    bool autoSize_ = true;
};

// A push button over BUTTON. Enter clicks the focused button, else the Default one; Escape
// clicks the Cancel one. A click sets the form's ModalResult to the button's.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    int ModalResult = 0;
    void Click() override;
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

// BUTTON check box and radio button: the check state, kept while there is no window.
class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* AOwner);
    bool Checked() const;
    virtual void SetChecked(bool value);
    void Dispatch(TMessage& Message) override;

protected:
    void CreateHandleDone() override;
    bool checked_ = false;
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {}
protected:
    void CreateParams(TCreateParams& Params) override;
};

// Checking a radio button unchecks the other radio buttons of its parent.
class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {}
    void SetChecked(bool value) override;
    void Dispatch(TMessage& Message) override;
protected:
    void CreateParams(TCreateParams& Params) override;
};

// A frame with a caption (BUTTON group box) that holds other controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;
protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& rect) override;
};

// An EDIT control: the text, a length limit, a password character, read-only, OnChange.
class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    int MaxLength() const { return maxLength_; }
    // 0: no limit.
    void SetMaxLength(int value);
    char PasswordChar() const { return passwordChar_; }
    // '\0': the text is shown as typed.
    void SetPasswordChar(char value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    int SelStart();
    void SetSelStart(int value);
    int SelLength();
    void SetSelLength(int value);
    void SelectAll();
    void Clear() { SetText(""); }
    void Dispatch(TMessage& Message) override;

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    virtual void Change();

private:
    int maxLength_ = 0;
    char passwordChar_ = 0;
    bool readOnly_ = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TMemo;

// The lines of a memo, read from its text at each Lines(); Add, Insert, Delete, Clear,
// Exchange and SetText rewrite the text (a line assigned through Strings[] does not).
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* memo) : memo_(memo) {}
protected:
    void Changed() override;
private:
    friend class TMemo;
    TMemo* memo_;
    bool loading_ = false;
};

// A multi-line EDIT control.
class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings* Lines();
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    void SetCaption(const AnsiString& caption) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    bool WantsKey(WORD key) override { return key == VK_RETURN || TCustomEdit::WantsKey(key); }

private:
    friend class TMemoStrings;
    void LinesChanged();
    TMemoStrings lines_;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};
