/*
 * Tests the web browser control's event sink by calling its IDispatch::Invoke directly with
 * hand-built DISPPARAMS, and tests the control itself with a page that never loads. EventArguments
 * puts the frame, the URL and, for seven-argument calls, the cancel flag where the browser puts
 * them; Fire invokes the sink; EventLog records which events arrive with which frame. The fixture
 * creates the control, binds the log and creates the sink for it; TearDown detaches the sink
 * before releasing it. Unknown events, calls of the wrong shape and calls after Detach must return
 * S_OK without reaching the log, and a handler's exception goes to Application->OnException.
 */
#include "VclTestSupport.h"
#include "support/CountedDispatch.h"
#include "vcl/SysUtils.h"
#include "vcl/WebBrowser.h"
#include "vcl/WebBrowserEvents.h"
#include <exdispid.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace vcltest;

namespace {

// What the control's events received.
struct EventLog : TObject {
    void Before(TObject*, IDispatch* frame, const AnsiString& url, bool& cancel)
    {
        calls.push_back("before " + std::string(url.c_str()));
        frames.push_back(frame);
        // ORing keeps a cancel that is already set and lets cancelAll force one.
        cancel = cancel || cancelAll;
    }
    void Navigated(TObject*, IDispatch* frame)
    {
        calls.push_back("navigated");
        frames.push_back(frame);
    }
    void Complete(TObject*, IDispatch* frame)
    {
        calls.push_back("complete");
        frames.push_back(frame);
        // Thrown after the call is logged, to test what the sink does with a handler's exception.
        if (fail)
            throw Exception("event failed");
    }
    void Bind(TWebBrowser& browser)
    {
        browser.OnBeforeNavigate2 = TBrowserNavigateEvent(this, &EventLog::Before);
        browser.OnNavigateComplete2 = TBrowserFrameEvent(this, &EventLog::Navigated);
        browser.OnDocumentComplete = TBrowserFrameEvent(this, &EventLog::Complete);
    }
    std::vector<std::string> calls;
    std::vector<IDispatch*> frames;
    bool cancelAll = false;
    bool fail = false;
};

// The arguments of one event as the browser passes them: in DISPPARAMS the last argument first.
class EventArguments {
public:
    // Slot count-1 holds the first argument, the frame. Slot count-2 holds the second, a
    // by-reference VARIANT pointing at url_. With seven arguments, slot 0 is the last, a
    // by-reference VARIANT_BOOL pointing at cancel_. Smaller counts leave slots out, giving the
    // malformed calls the tests need, and all other slots stay VT_EMPTY. The frame is stored
    // without AddRef.
    EventArguments(IDispatch* frame, const wchar_t* url, int count) : args_(count)
    {
        for (VARIANT& v : args_)
            VariantInit(&v);
        url_.vt = VT_BSTR;
        url_.bstrVal = SysAllocString(url);
        if (count > 0) {
            V_VT(&args_[count - 1]) = VT_DISPATCH;
            V_DISPATCH(&args_[count - 1]) = frame;
        }
        if (count > 1) {
            V_VT(&args_[count - 2]) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&args_[count - 2]) = &url_;
        }
        if (count == 7) {
            V_VT(&args_[0]) = VT_BYREF | VT_BOOL;
            V_BOOLREF(&args_[0]) = &cancel_;
        }
        params_.rgvarg = args_.data();
        params_.cArgs = static_cast<UINT>(count);
    }
    // Only the URL string is freed here. The argument slots are not cleared, so this object never
    // releases the frame.
    ~EventArguments() { SysFreeString(url_.bstrVal); }
    DISPPARAMS* Params() { return &params_; }
    VARIANT_BOOL& Cancel() { return cancel_; }

private:
    std::vector<VARIANT> args_;
    // Kept as a member so that the by-reference slot points at storage that lives as long as the
    // arguments.
    VARIANT url_;
    VARIANT_BOOL cancel_ = VARIANT_FALSE;
    DISPPARAMS params_{};
};

HRESULT Fire(IDispatch* sink, DISPID id, EventArguments& args)
{
    // No result, exception info or argument error is requested; the tests look only at the
    // HRESULT.
    return sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, args.Params(), nullptr, nullptr, nullptr);
}

class WebBrowserEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        browser.reset(new TWebBrowser(nullptr));
        log.Bind(*browser);
        sink = new TWebBrowserEvents(browser.get());
    }
    void TearDown() override
    {
        // Detach comes first so that the sink stops forwarding to the control's events; Release
        // then drops the test's reference.
        sink->Detach();
        sink->Release();
    }
    std::unique_ptr<TWebBrowser> browser;
    EventLog log;
    TWebBrowserEvents* sink = nullptr;
    CountedDispatch frame;
};

TEST_F(WebBrowserEventsTest, FramesAndAddressesReachTheEventsFromTheirPlacesInTheCall)
{
    EventArguments before(&frame, L"http://web.test/игроки?userid=42", 7);
    EXPECT_EQ(Fire(sink, DISPID_BEFORENAVIGATE2, before), S_OK);
    EventArguments navigated(&frame, L"http://web.test/", 2);
    EXPECT_EQ(Fire(sink, DISPID_NAVIGATECOMPLETE2, navigated), S_OK);
    EventArguments complete(&frame, L"http://web.test/", 2);
    EXPECT_EQ(Fire(sink, DISPID_DOCUMENTCOMPLETE, complete), S_OK);
    // Progress changes have no event here: the call returns S_OK and logs nothing.
    EventArguments progress(&frame, L"", 2);
    EXPECT_EQ(Fire(sink, DISPID_PROGRESSCHANGE, progress), S_OK);

    EXPECT_EQ(log.calls, (std::vector<std::string>{"before http://web.test/игроки?userid=42", "navigated", "complete"}));
    EXPECT_EQ(log.frames, (std::vector<IDispatch*>{&frame, &frame, &frame}));
    EXPECT_EQ(before.Cancel(), VARIANT_FALSE) << "followed unless the event cancels";
    EXPECT_EQ(frame.Refs(), 1u) << "the sink keeps no frame";
}

TEST_F(WebBrowserEventsTest, TheEventCancelsTheNavigation)
{
    log.cancelAll = true;
    EventArguments before(&frame, L"http://web.test/userinfo?userid=1", 7);
    Fire(sink, DISPID_BEFORENAVIGATE2, before);
    // The handler's cancel is written back through the by-reference VARIANT_BOOL.
    EXPECT_EQ(before.Cancel(), VARIANT_TRUE);
}

TEST_F(WebBrowserEventsTest, CallsOfAnotherShapeAndCallsAfterTheControlWentAreIgnored)
{
    // Each case has the wrong argument count for its event: two for BeforeNavigate2, one or none
    // for NavigateComplete2, seven for DocumentComplete. None of them is delivered.
    struct Case {
        DISPID id;
        int count;
    } cases[] = {{DISPID_BEFORENAVIGATE2, 2}, {DISPID_NAVIGATECOMPLETE2, 1}, {DISPID_DOCUMENTCOMPLETE, 7},
                 {DISPID_NAVIGATECOMPLETE2, 0}};
    for (const Case& c : cases) {
        EventArguments args(&frame, L"http://web.test/", c.count);
        EXPECT_EQ(Fire(sink, c.id, args), S_OK);
    }
    // Null DISPPARAMS is also accepted and ignored.
    EXPECT_EQ(sink->Invoke(DISPID_DOCUMENTCOMPLETE, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              S_OK);
    // A call without a frame reaches the event with none.
    EventArguments noFrame(nullptr, L"http://web.test/", 2);
    Fire(sink, DISPID_DOCUMENTCOMPLETE, noFrame);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(log.frames, (std::vector<IDispatch*>{nullptr}));

    // After Detach the sink still answers S_OK but no longer reaches the control's events.
    sink->Detach();
    EventArguments late(&frame, L"http://web.test/", 2);
    EXPECT_EQ(Fire(sink, DISPID_NAVIGATECOMPLETE2, late), S_OK);
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(WebBrowserEventsTest, AnExceptionOfAnEventIsReportedAndStaysOutOfTheBrowser)
{
    std::vector<std::string> reported;
    struct Reporter : TObject {
        void Report(TObject*, Exception& e) { texts->push_back(e.Message.c_str()); }
        std::vector<std::string>* texts;
    } reporter;
    reporter.texts = &reported;
    Application->OnException = TExceptionEvent(&reporter, &Reporter::Report);
    log.fail = true;
    EventArguments complete(&frame, L"http://web.test/", 2);
    // The handler's exception does not pass out of Invoke: the sink returns S_OK and hands the
    // exception to Application->OnException.
    EXPECT_EQ(Fire(sink, DISPID_DOCUMENTCOMPLETE, complete), S_OK);
    // Cleared before reporter leaves scope, so no later exception reaches a destroyed handler.
    Application->OnException = nullptr;
    EXPECT_EQ(reported, (std::vector<std::string>{"event failed"}));
}

TEST(WebBrowser, APageThatNeverComesLeavesTheControlHiddenAndTheProgramGoingOn)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* browser = new TWebBrowser(&form);
    // Hidden before it gets a parent; the test checks that it stays hidden while the page fails.
    browser->SetVisible(false);
    browser->SetParent(&form);
    browser->SetAlign(alClient);
    EventLog log;
    log.Bind(*browser);
    form.Show();

    const DWORD start = GetTickCount();
    // Nothing listens on the discard port: the page fails or never completes.
    browser->Navigate("http://127.0.0.1:9/games/zarvo/clientHTTP/users.php");
    browser->Navigate("http://127.0.0.1:9/games/zarvo/clientHTTP/top100.php");
    EXPECT_LT(GetTickCount() - start, 3000u) << "the navigation does not wait for the page";
    // Pumping for a second lets any events from the failed navigations run before the checks.
    Pump(1000);
    EXPECT_FALSE(browser->Visible());
    EXPECT_FALSE(IsWindowVisible(browser->Handle()));
    for (const std::string& call : log.calls)
        EXPECT_NE(call, "complete") << "no document here";
    // Where the system has the browser object, its events come through the sink.
    if (browser->Browser()) {
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls[0], "before http://127.0.0.1:9/games/zarvo/clientHTTP/users.php");
    }
    // Deleting the control removes it from its parent form.
    delete browser;
    EXPECT_EQ(form.ControlCount(), 0);
}

}
