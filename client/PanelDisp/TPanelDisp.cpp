#include "PanelDisp/TPanelDisp.h"
#include "ClientExceptions.h"
#include "PanelDisp/EDisp.h"
#include "ProcAddress/ProcAddress.h"
#include "vcl/MessageBox.h"
#include <cstring>
#include <utility>

TPanelDisp::TCallScope::TCallScope(TPanelDisp& panel) : m_Panel(panel)
{
    ++m_Panel.m_CallDepth;
}

TPanelDisp::TCallScope::~TCallScope()
{
    if (--m_Panel.m_CallDepth == 0 && !m_Panel.m_Detached.empty())
        m_Panel.ReleaseDetached();
}

TPanelDisp::TPanelDisp(TComponent* AOwner) : TPanel(AOwner)
{
}

TPanelDisp::~TPanelDisp()
{
    UnloadModule();
}

void TPanelDisp::CreateParams(TCreateParams& Params)
{
    TPanel::CreateParams(Params);
    // No class cursor: the cursor over the panel is the one last set, by the panel or its page.
    Params.WindowClass.hCursor = nullptr;
    lstrcpynA(Params.WinClassName, "TPanelDisp", sizeof Params.WinClassName);
}

void TPanelDisp::SetHostInterface(IDispInterface* host)
{
    m_HostInterface = host;
    if (m_Page) {
        TCallScope scope(*this);
        m_Page->SetHostInterface(host);
    }
}

TClientInterface* TPanelDisp::SetClient(TClientInterface* page)
{
    if (page == m_Page)
        return page;
    TClientInterface* old = m_Page;
    m_Page = page;
    TCallScope scope(*this);
    if (old)
        old->Hide();
    if (page) {
        page->SetWindow(Handle());
        page->SetSender(m_Sender);
        page->Create();
        page->Show();
    }
    return old;
}

void TPanelDisp::LoadModule(const str::IString& path)
{
    UnloadModule();
    const bcbAnsiString file(path.CStr());
    HMODULE module = LoadLibraryA(file.CStr());
    if (!module)
        throw EDisp(EDisp::LibraryNotLoaded, file);
    auto getInterface = ProcAddress<TGetInterfaceFunc>(module, "_GetInterface");
    auto releaseInterface = ProcAddress<TReleaseInterfaceFunc>(module, "_ReleaseInterface");
    if (!getInterface || !releaseInterface) {
        FreeLibrary(module);
        throw EDisp(EDisp::ExportMissing, file);
    }
    m_Module = module;
    m_GetInterface = getInterface;
    m_ReleaseInterface = releaseInterface;
    bool attached = false;
    try {
        TCallScope scope(*this);
        TClientInterface* page = m_GetInterface(Handle(), m_Param.c_str());
        if (page) {
            m_ModulePage = page;
            SetClient(page);
            page->SetHostInterface(m_HostInterface);
            attached = true;
        }
    } catch (...) {
    }
    if (attached)
        return;
    // Nothing of a module that failed stays: its page is detached and released, the library
    // freed; only once its exception, whose code is the library's, is gone.
    try {
        UnloadModule();
    } catch (...) {
    }
    throw EDisp(EDisp::AttachFailed, file);
}

void TPanelDisp::UnloadModule()
{
    if (!m_Module)
        return;
    TClientInterface* page = m_ModulePage;
    m_Detached.push_back({m_Module, m_ReleaseInterface, page});
    m_Module = nullptr;
    m_GetInterface = nullptr;
    m_ReleaseInterface = nullptr;
    m_ModulePage = nullptr;
    // The scope's end releases the page and frees the library, unless a call into a page
    // runs further up the stack: then the outermost call does.
    TCallScope scope(*this);
    if (m_Page == page)
        SetClient(nullptr);
}

void TPanelDisp::ReleaseDetached()
{
    std::vector<TDetached> detached;
    detached.swap(m_Detached);
    for (const TDetached& entry : detached) {
        // A module keeping one page hands the same page to a load made meanwhile: it stays.
        if (entry.page && entry.page != m_Page) {
            TCallScope scope(*this);
            try {
                entry.release(entry.page);
            } catch (...) {
                // The page is gone as far as the panel knows; its library goes all the same.
            }
        }
        FreeLibrary(entry.module);
    }
}

int TPanelDisp::SendCommand(const char* line, const char* moduleName)
{
    if (!m_Page)
        return 0;
    bool unload = false;
    {
        TCallScope scope(*this);
        try {
            if (moduleName) {
                char name[256] = {};
                m_Page->GetName(name, 255);
                name[255] = '\0';
                if (std::strcmp(name, moduleName) != 0)
                    return 0;
            }
            return m_Page->ProcessCommand(line);
        } catch (const EUnload&) {
            unload = true;
        } catch (...) {
            ReportPageException("TPanelDisp::SendCommand");
        }
    }
    if (unload)
        m_OnUnload();
    return 0;
}

AnsiString TPanelDisp::PageName()
{
    if (!m_Page)
        return AnsiString();
    char name[256] = {};
    TCallScope scope(*this);
    try {
        m_Page->GetName(name, 255);
    } catch (...) {
        ReportPageException("TPanelDisp::PageName");
        return AnsiString();
    }
    name[255] = '\0';
    return AnsiString(name);
}

void TPanelDisp::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_MOUSEMOVE:
        CursorDispatch(Message);
        break;
    default:
        GuardedDispatch(Message);
        break;
    }
}

void TPanelDisp::CursorDispatch(TMessage& Message)
{
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    GuardedDispatch(Message);
}

void TPanelDisp::GuardedDispatch(TMessage& Message)
{
    // An access violation is not caught here: a page that faulted must not run on, and the
    // program ends with the fault's own report.
    ClientDispatch(Message);
}

void TPanelDisp::ClientDispatch(TMessage& Message)
{
    bool notHandled = true;
    bool unload = false;
    if (m_Page) {
        TCallScope scope(*this);
        try {
            notHandled = !m_Page->WndProc(Message.Msg, Message.WParam, Message.LParam, &Message.Result);
        } catch (const EUnload&) {
            unload = true;
        } catch (...) {
            ReportPageException("TPanelDisp::ClientDispatch");
        }
    }
    if (unload) {
        m_OnUnload();
        return;
    }
    // The panel never erases its own background.
    if (notHandled && Message.Msg != WM_ERASEBKGND)
        TPanel::Dispatch(Message);
}

void TPanelDisp::ReportPageException(const char* where)
{
    ShowMessageBox(nullptr, "Got exceptions", where, MB_OK);
}
