#pragma once
#include "PanelExports.h"
#include "str/IString.h"
#include "vcl/ExtCtrls.h"
#include <vector>

class IDispInterface;
class TSendEvent;

using TUnloadEvent = TClosure<>;

// The host of one panel module: loads its library, attaches the page it makes to this
// panel's window, hands the page every message of the window first and passes it server
// lines. A page asks to be unloaded by throwing EUnload out of WndProc.
//
// A module is never freed while a call into it runs: a page's box or menu runs a message
// loop in which the owner may unload it. The page is then detached at once and released,
// with its library freed, when the outermost call into a page returns.
class TPanelDisp : public TPanel {
public:
    explicit TPanelDisp(TComponent* AOwner);
    ~TPanelDisp() override;

    // Passed to _GetInterface at the next LoadModule.
    void SetParam(const AnsiString& param) { m_Param = param; }
    // For pages attached from now on.
    void SetSender(TSendEvent* sender) { m_Sender = sender; }
    void SetOnUnload(const TUnloadEvent& onUnload) { m_OnUnload = onUnload; }
    // Handed to the attached page at once, and to every page loaded later.
    void SetHostInterface(IDispInterface* host);
    // Attaches a page (null detaches): the old one gets Hide, the new one SetWindow,
    // SetSender, Create and Show. Returns the page attached before; frees nothing.
    TClientInterface* SetClient(TClientInterface* page);
    TClientInterface* Client() const { return m_Page; }
    // Unloads what is loaded, loads the library and attaches its page; EDisp on failure,
    // with nothing left loaded.
    void LoadModule(const str::IString& path);
    void UnloadModule();
    // A page is attached, from a library or not.
    bool IsLoaded() const { return m_Page != nullptr; }
    // The line for the attached page, when moduleName is null or the page's name; the
    // page's answer, 0 when it did not get the line.
    int SendCommand(const char* line, const char* moduleName);
    // The attached page's name, empty without a page.
    AnsiString PageName();

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    // A page taken off the panel whose release waits for the calls into pages to end.
    struct TDetached {
        HMODULE module;
        TReleaseInterfaceFunc release;
        TClientInterface* page;
    };
    // Counts a call into a page; the outermost one releases what was detached meanwhile.
    class TCallScope {
    public:
        explicit TCallScope(TPanelDisp& panel);
        ~TCallScope();
        TCallScope(const TCallScope&) = delete;
        TCallScope& operator=(const TCallScope&) = delete;

    private:
        TPanelDisp& m_Panel;
    };

    void CursorDispatch(TMessage& Message);
    void GuardedDispatch(TMessage& Message);
    void ClientDispatch(TMessage& Message);
    void ReleaseDetached();
    void ReportPageException(const char* where);

    AnsiString m_Param;
    HMODULE m_Module = nullptr;
    TGetInterfaceFunc m_GetInterface = nullptr;
    TReleaseInterfaceFunc m_ReleaseInterface = nullptr;
    TUnloadEvent m_OnUnload;
    IDispInterface* m_HostInterface = nullptr;
    TClientInterface* m_Page = nullptr;
    // The page the module made, null until _GetInterface has returned it.
    TClientInterface* m_ModulePage = nullptr;
    TSendEvent* m_Sender = nullptr;
    int m_CallDepth = 0;
    std::vector<TDetached> m_Detached;
};
