#pragma once
#include "vcl/Classes.h"
#include <windows.h>
#include <memory>
#include <type_traits>
#include <vector>

class TBitmap;

// A key with its shift keys: the virtual-key code plus scShift, scCtrl and scAlt.
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(WORD key, TShiftState shift);
// "Ctrl+R", "Shift+F5", ...; empty for 0.
AnsiString ShortCutToText(TShortCut shortCut);

class TMenu;

// One item of a menu; an item with items of its own opens a submenu. The caption "-" makes
// a separator. Deleting an item deletes its items and takes it out of its parent.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of its group among its siblings.
    void SetChecked(bool checked);
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The picture beside the caption: a copy of the bitmap in which the colour of its bottom-left
    // pixel shows the menu's colour. An empty bitmap or null takes the picture away.
    void SetBitmap(TBitmap* bitmap);
    bool HasBitmap() const { return picture_ != nullptr; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    void Remove(TMenuItem* item);
    void Clear();

    // The command id the item's window messages carry.
    UINT Command() const { return command_; }
    virtual void Click();

    TNotifyEvent OnClick;
    // "Short | long": what the status bar says of the item.
    AnsiString Hint;

private:
    friend class TMenu;
    friend class TMainMenu;
    friend class TPopupMenu;
    void Changed();
    TMenu* Menu() const;
    HMENU BuildPopup();
    void Build(HMENU menu);
    TMenuItem* FindCommand(UINT command);
    TMenuItem* FindShortCut(TShortCut shortCut);
    TMenuItem* FindPopup(HMENU popup);

    AnsiString caption_;
    TShortCut shortCut_ = 0;
    bool checked_ = false, radioItem_ = false, enabled_ = true, visible_ = true;
    int groupIndex_ = 0;
    UINT command_;
    HMENU popup_ = nullptr;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr; // set on the root item only
    struct TBitmapDeleter {
        void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    };
    // 32 bits a pixel, opaque; shown by the menus built from the item.
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, TBitmapDeleter> picture_;
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root item; its items are the menu's top row.
    TMenuItem* Items() { return &items_; }
    // Clicks the item with the command id; false when there is none.
    bool DispatchCommand(UINT command);
    // Clicks the visible, enabled item with the shortcut; false when there is none.
    bool IsShortCut(WORD key, TShiftState shift);
    // A submenu is about to open: its item's OnClick runs.
    void PopupOpening(HMENU popup);
    HMENU Handle() const { return handle_; }

protected:
    friend class TMenuItem;
    virtual void Rebuild() = 0;
    void DestroyHandle();
    TMenuItem items_;
    HMENU handle_ = nullptr;
};

// The menu bar of a form (TCustomForm::SetMenu).
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}
    ~TMainMenu() override;
    // The window that shows the menu bar, nullptr for none.
    void SetWindow(HWND window);

protected:
    void Rebuild() override;

private:
    HWND window_ = nullptr;
};

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}
    // Shows the menu at the screen point and runs the chosen item's OnClick before returning.
    void Popup(int x, int y);
    // The control the menu was last popped up for.
    TComponent* PopupComponent = nullptr;
    TNotifyEvent OnPopup;

protected:
    void Rebuild() override {}
};
