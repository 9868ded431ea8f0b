#include "StandIns.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/SysUtils.h"
#include <gtest/gtest.h>
#include <fstream>
#include <string>

namespace {

// The parser of a connection that is not open, fed lines directly.
struct Parser {
    // Members initialise in declaration order, which the next lines need: the connection takes the
    // login, the lobby takes the connection, and the processor comes from the connection.
    testenv::ScopedBoxAnswer noModalBoxes{IDNO};
    StandInLogin login;
    TConnectServer connection{&login};
    StandInLobby lobby{&connection};
    TProcCommand& processor = *connection.Processor();

    // ProcessLine queues items and the pump lets the queued drain run. The result holds every item
    // routed so far, not only this batch.
    std::vector<TMessageQueItem> Feed(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            processor.ProcessLine(line);
        testenv::Pump(50);
        return lobby.routed;
    }
};

// One expected parse: the route, whether the line counted as an envelope, the three envelope
// fields, the text after them and its first word.
struct RouteCase {
    const char* line;
    TQueRoute route;
    bool envelope;
    const char* club;
    const char* room;
    const char* table;
    const char* text;
    const char* word;
};

TEST(Parser, EachLineTakesTheRouteOfItsEnvelopeAndWord)
{
    // Envelope lines split on single spaces into club, room and table, so doubled spaces leave
    // empty fields. Room and table list words take qrTables, while player, user, deferred-party
    // and error words take qrLobby. CHAT_MSG takes qrGame only with a table other than -, and so
    // does an envelope with no word. SERVER_RESPONCEX is not the envelope word, so it and the
    // plain lines get - fields and qrLobby, and a leading space leaves the word empty.
    const RouteCase cases[] = {
        {"SERVER_RESPONCE PREF R1 T1 UPD_TABLE 5 x", qrTables, true, "PREF", "R1", "T1", "UPD_TABLE 5 x", "UPD_TABLE"},
        {"SERVER_RESPONCE BG - - UPD_DEAL", qrTables, true, "BG", "-", "-", "UPD_DEAL", "UPD_DEAL"},
        {"SERVER_RESPONCE BG - - TABLES_LIST a", qrTables, true, "BG", "-", "-", "TABLES_LIST a", "TABLES_LIST"},
        {"SERVER_RESPONCE BG - - END_TABLES_LIST", qrTables, true, "BG", "-", "-", "END_TABLES_LIST", "END_TABLES_LIST"},
        {"SERVER_RESPONCE BG - - TABLE_CMD", qrTables, true, "BG", "-", "-", "TABLE_CMD", "TABLE_CMD"},
        {"SERVER_RESPONCE BG - - END_ROOMS_LIST", qrTables, true, "BG", "-", "-", "END_ROOMS_LIST", "END_ROOMS_LIST"},
        {"SERVER_RESPONCE BG - - UPD_ROOM", qrTables, true, "BG", "-", "-", "UPD_ROOM", "UPD_ROOM"},
        {"SERVER_RESPONCE BG - - ROOMS_LIST", qrTables, true, "BG", "-", "-", "ROOMS_LIST", "ROOMS_LIST"},
        {"SERVER_RESPONCE PREF R - END_ROOM_PLAYERS_LIST", qrLobby, true, "PREF", "R", "-", "END_ROOM_PLAYERS_LIST", "END_ROOM_PLAYERS_LIST"},
        {"SERVER_RESPONCE PREF R - ROOM_PLAYERS_LIST x", qrLobby, true, "PREF", "R", "-", "ROOM_PLAYERS_LIST x", "ROOM_PLAYERS_LIST"},
        {"SERVER_RESPONCE PREF R T UPD_USER bob", qrLobby, true, "PREF", "R", "T", "UPD_USER bob", "UPD_USER"},
        {"SERVER_RESPONCE PREF R T DEFER_PARTY 1", qrLobby, true, "PREF", "R", "T", "DEFER_PARTY 1", "DEFER_PARTY"},
        {"SERVER_RESPONCE PREF R T END_DEFER_PARTY", qrLobby, true, "PREF", "R", "T", "END_DEFER_PARTY", "END_DEFER_PARTY"},
        {"SERVER_RESPONCE PREF R T UPD_DEFER_PARTY", qrLobby, true, "PREF", "R", "T", "UPD_DEFER_PARTY", "UPD_DEFER_PARTY"},
        {"SERVER_RESPONCE PREF R T RESTORE_DEFER_PARTY", qrLobby, true, "PREF", "R", "T", "RESTORE_DEFER_PARTY", "RESTORE_DEFER_PARTY"},
        {"SERVER_RESPONCE PREF R T M_ERROR 1305", qrLobby, true, "PREF", "R", "T", "M_ERROR 1305", "M_ERROR"},
        {"SERVER_RESPONCE - - - PLAYER_INFO a", qrLobby, true, "-", "-", "-", "PLAYER_INFO a", "PLAYER_INFO"},
        {"SERVER_RESPONCE - - - PLAYER_INFO_EX a", qrLobby, true, "-", "-", "-", "PLAYER_INFO_EX a", "PLAYER_INFO_EX"},
        {"SERVER_RESPONCE - - - END_PLAYER_INFO", qrLobby, true, "-", "-", "-", "END_PLAYER_INFO", "END_PLAYER_INFO"},
        {"SERVER_RESPONCE PREF R T PL 1 2", qrLobby, true, "PREF", "R", "T", "PL 1 2", "PL"},
        {"SERVER_RESPONCE PREF R - CHAT_MSG привет", qrLobby, true, "PREF", "R", "-", "CHAT_MSG привет", "CHAT_MSG"},
        {"SERVER_RESPONCE PREF R 7 CHAT_MSG привет", qrGame, true, "PREF", "R", "7", "CHAT_MSG привет", "CHAT_MSG"},
        {"SERVER_RESPONCE PREF R 7 GAME_STARTED", qrGame, true, "PREF", "R", "7", "GAME_STARTED", "GAME_STARTED"},
        {"SERVER_RESPONCE PREF R 7 PLAYERS_LIST", qrGame, true, "PREF", "R", "7", "PLAYERS_LIST", "PLAYERS_LIST"},
        {"SERVER_RESPONCE PREF", qrGame, true, "PREF", "", "", "", ""},
        {"SERVER_RESPONCE", qrGame, true, "", "", "", "", ""},
        {"SERVER_RESPONCE  R  UPD_USER  x", qrLobby, true, "", "R", "", "UPD_USER  x", "UPD_USER"},
        {"SERVER_RESPONCE A B C ", qrGame, true, "A", "B", "C", "", ""},
        {"SERVER_RESPONCEX A B C UPD_USER", qrLobby, false, "-", "-", "-", "SERVER_RESPONCEX A B C UPD_USER", "SERVER_RESPONCEX"},
        {"CHAT_MSG привет всем", qrLobby, false, "-", "-", "-", "CHAT_MSG привет всем", "CHAT_MSG"},
        {"UPD_TABLE 1", qrLobby, false, "-", "-", "-", "UPD_TABLE 1", "UPD_TABLE"},
        {"PING pong", qrLobby, false, "-", "-", "-", "PING pong", "PING"},
        {"USER_OK", qrLobby, false, "-", "-", "-", "USER_OK", "USER_OK"},
        {"", qrLobby, false, "-", "-", "-", "", ""},
        {" X", qrLobby, false, "-", "-", "-", " X", ""},
    };
    Parser p;
    // The handshake test shows envelope lines are not routed before log-in.
    p.processor.SetLoginState(lsLoggedIn);
    std::vector<std::string> lines;
    for (const RouteCase& c : cases)
        lines.push_back(c.line);
    std::vector<TMessageQueItem> routed = p.Feed(lines);
    ASSERT_EQ(routed.size(), std::size(cases));
    for (size_t i = 0; i < routed.size(); ++i) {
        const RouteCase& c = cases[i];
        const TMessageQueItem& item = routed[i];
        EXPECT_EQ(item.Route, c.route) << c.line;
        EXPECT_EQ(item.Envelope, c.envelope) << c.line;
        EXPECT_STREQ(item.Club.CStr(), c.club) << c.line;
        EXPECT_STREQ(item.Room.CStr(), c.room) << c.line;
        EXPECT_STREQ(item.Table.CStr(), c.table) << c.line;
        EXPECT_STREQ(item.Text.CStr(), c.text) << c.line;
        EXPECT_STREQ(item.Word.CStr(), c.word) << c.line;
    }
    EXPECT_EQ(p.lobby.drains, 1); // one message for the whole batch
}

TEST(Parser, HandshakeStateMachine)
{
    Parser p;
    // PASSWORD_OK with extra words does not count, and none of these three lines moves the state
    // from lsNone.
    p.Feed({"PASSWORD_OK extra", "CHAT_MSG x", "USER_OK"});
    EXPECT_EQ(p.processor.GetLoginState(), lsNone);
    p.Feed({"PASSWORD_OK"});
    EXPECT_EQ(p.processor.GetLoginState(), lsPasswordOk);
    // Before log-in DECIMAL_POINT is ignored and the envelope line is not routed.
    p.Feed({"DECIMAL_POINT ;", "SERVER_RESPONCE PREF 1 2 GAME_STARTED"});
    EXPECT_TRUE(p.lobby.routed.empty());
    EXPECT_STRNE(p.processor.DecimalText().CStr(), ";");
    p.processor.SetLoginState(lsNone);
    p.Feed({"PROTOCOL_OK"}); // taken in any state before the log-in
    EXPECT_TRUE(p.processor.IsLoggedIn());
    testenv::Pump(50);
    EXPECT_EQ(p.login.steps, (std::vector<WPARAM>{1328, 1330, 1333}));
}

TEST(Parser, PingTimeAndShutdownAreTakenInAnyState)
{
    Parser p;
    // Both lines act before log-in, and the envelope SHUTDOWN starts the lobby watchdog task.
    p.Feed({"PING_TIME 30", "SERVER_RESPONCE - - - SHUTDOWN 4"});
    EXPECT_EQ(p.connection.GetPingTime(), 30);
    EXPECT_NE(p.lobby.watchdog.TaskId(), -1);
    p.Feed({"PING_TIME -5"});
    EXPECT_EQ(p.connection.GetPingTime(), -5);
    // The value comes from the leading digits of the second space-separated word, so 12abc gives
    // 12, -5 is kept, and after a double space that word is empty and gives 0.
    p.Feed({"PING_TIME  12abc"});
    EXPECT_EQ(p.connection.GetPingTime(), 0); // the second word is empty
    p.Feed({"PING_TIME 12abc"});
    EXPECT_EQ(p.connection.GetPingTime(), 12);
    p.processor.SetLoginState(lsLoggedIn);
    // After log-in a bare SHUTDOWN passes its code and the rest of the line to the login, and no
    // line here is routed.
    p.Feed({"SHUTDOWN 1000 Сервер перезапускается"});
    testenv::Pump(50);
    EXPECT_EQ(p.login.shutdownCodes, (std::vector<int>{4, 1000}));
    EXPECT_EQ(p.login.shutdownText, "Сервер перезапускается");
    EXPECT_TRUE(p.lobby.routed.empty());
}

TEST(LobbyQueue, HandlerQueueingALineSeesItInTheSameDrain)
{
    Parser p;
    std::vector<std::string> seen;
    // On the first item the handler queues another, and the second item arrives while drains is
    // still 1, so the same drain picks it up.
    p.lobby.route = [&](const TMessageQueItem& item) {
        seen.push_back(item.Text.CStr());
        if (seen.size() == 1) {
            TMessageQueItem more;
            more.Text = "second";
            p.lobby.QueueLine(more);
        }
        if (seen.size() == 2) {
            EXPECT_EQ(p.lobby.drains, 1);
        }
    };
    TMessageQueItem first;
    first.Text = "first";
    p.lobby.QueueLine(first);
    testenv::Pump(50);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(LobbyQueue, LineThatFailsIsReportedAndTheQueueGoesOn)
{
    Parser p;
    testenv::ScopedBoxAnswer boxes;
    p.processor.SetLoginState(lsLoggedIn);
    std::vector<int> numbers;
    // StrToInt raises on пять, so the handler fails on that line only.
    p.lobby.route = [&](const TMessageQueItem& item) {
        bcbAnsiString rest = item.Text;
        CutFirst(rest, " ");
        numbers.push_back(StrToInt(AnsiString(rest)));
    };
    p.Feed({"NUM 5", "NUM пять", "NUM 7"});
    // 5 and 7 are still routed, one box quotes the failing line, and the queue ends empty.
    EXPECT_EQ(numbers, (std::vector<int>{5, 7}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("NUM пять"), std::string::npos) << boxes.Boxes()[0].text;
    EXPECT_EQ(p.lobby.queue.Count(), 0);
}

TEST(ClubDictionary, LooksUpWordsExactly)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "zarvo-Keywords.key";
    {
        std::ofstream f(path, std::ios::binary);
        // An [OTHER] section, then a [__CLUBS__] section with a duplicate PREF and a value that
        // itself holds =.
        f << "[OTHER]\r\nPREF=нет\r\n[__CLUBS__]\r\nPREF=Преферанс\r\nBG=Нарды=длинные\r\nPREF=второй\r\n";
    }
    TStrResource clubs;
    clubs.Load(path.c_str());
    EXPECT_EQ(clubs.Count(), 3);
    // In table 1 keys match exactly and by case, the first PREF wins, a value splits only at its
    // first =, and an unknown key comes back as itself. Table 2 gives empty text for both keys
    // tried.
    EXPECT_STREQ(clubs.Lookup(1, "PREF").CStr(), "Преферанс");
    EXPECT_STREQ(clubs.Lookup(1, "pref").CStr(), "pref");
    EXPECT_STREQ(clubs.Lookup(1, "BG").CStr(), "Нарды=длинные");
    EXPECT_STREQ(clubs.Lookup(1, "CHESS").CStr(), "CHESS");
    EXPECT_STREQ(clubs.Lookup(2, "PREF").CStr(), "");
    EXPECT_STREQ(clubs.Lookup(2, "CHESS").CStr(), "");

    Parser p;
    p.lobby.clubs = clubs;
    // The connection looks club titles up in the lobby's dictionary, and an empty club name gives
    // Холл.
    EXPECT_STREQ(p.connection.GetClubTitle("PREF").CStr(), "Преферанс");
    EXPECT_STREQ(p.connection.GetClubTitle("").CStr(), "Холл");

    // Loading a missing file leaves the dictionary empty instead of keeping the old entries.
    clubs.Load((std::string(dir) + "zarvo-no-such.key").c_str());
    EXPECT_EQ(clubs.Count(), 0);
    DeleteFileA(path.c_str());
}

}
