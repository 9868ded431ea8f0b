/*
 * Tests TSpeechTxt, a list of chat phrases kept in the SPEECHS section of speechs.ini in the
 * fixture's folder. The fixture deletes the file before and after each test, so Load finds no file
 * unless a test writes one with the preftable helpers. Phrases reads the list back through
 * GetCount and GetAt, while SectionLines reads the raw lines through the Windows profile API.
 * Together they check both the list in memory and what Save leaves on disk: load order,
 * renumbering, insert positions, walking, and the kMaxPhrases and kMaxLength bounds.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefSkinFolder.h"
#include "PrefTestKit.h"
#include "TSpeechTxt.h"
#include "support/PrefTableFiles.h"
#include "vcl/SysUtils.h"

namespace {

// Copies the phrases in index order into std::string so that whole lists compare with EXPECT_EQ.
std::vector<std::string> Phrases(const TSpeechTxt& speechs)
{
    std::vector<std::string> phrases;
    for (int i = 0; i < speechs.GetCount(); ++i)
        phrases.push_back(speechs.GetAt(i).CStr());
    return phrases;
}

// The raw "key=value" lines of a section.
std::vector<std::string> SectionLines(const std::string& path, const char* section)
{
    // The buffer starts zeroed, so a missing section leaves it starting with a NUL and the loop
    // yields no lines. A section longer than 64 KiB is cut short.
    std::vector<char> buffer(1 << 16);
    GetPrivateProfileSectionA(section, buffer.data(), DWORD(buffer.size()), path.c_str());
    std::vector<std::string> lines;
    // The profile API gives NUL-ended strings followed by one extra NUL. Each step skips a string
    // and its terminator, and the loop stops at the empty string.
    for (const char* p = buffer.data(); *p; p += strlen(p) + 1)
        lines.push_back(p);
    return lines;
}

class SpeechTxt : public PrefSkinFolder {
protected:
    // The base SetUp must run first because it provides root_. Any stale file is deleted so that
    // each test starts without one.
    void SetUp() override
    {
        PrefSkinFolder::SetUp();
        path_ = root_ + "speechs.ini";
        DeleteFileA(path_.c_str());
        speechs_.SetFolder(root_.c_str());
    }
    void TearDown() override { DeleteFileA(path_.c_str()); }

    std::string path_;
    // Only the file name is given here; the folder comes from SetFolder in SetUp.
    TSpeechTxt speechs_{"speechs.ini"};
};

TEST_F(SpeechTxt, LoadTakesTheValuesInFileOrderAndSaveRenumbersThemLeavingTheLobbysSections)
{
    // A phrase is inserted before Load so the test can show that Load replaces the list rather
    // than adding to it.
    preftable::WriteSpeechs(root_, preftable::SpeechsIni("alice"));
    speechs_.Insert("прежняя", -1);
    speechs_.Load();
    // Keys with gaps and out of order; "=" inside a value; blanks around a value dropped.
    EXPECT_EQ(preftable::SpeechPhrases(), Phrases(speechs_));

    // Save numbers the keys 0..n-1 in list order, closing the gaps of the loaded file. A value
    // keeps everything after its first "=".
    speechs_.Save();
    const std::vector<std::string> saved = {"0=Привет всем!", "1=Ход=ваш", "2=Спасибо за игру", "3=<V10><SH> беру"};
    EXPECT_EQ(saved, SectionLines(path_, "SPEECHS"));
    // The sections other than SPEECHS must come through Save unchanged.
    EXPECT_EQ((std::vector<std::string>{"sofo-alice=0", "chatmode-alice=2", "isrp-alice=1", "rpath-alice=PREF 2"}),
              SectionLines(path_, "OPT"));
    EXPECT_EQ((std::vector<std::string>{"bob=", "Карл="}), SectionLines(path_, "FRIENDSLIST-alice"));
    EXPECT_EQ((std::vector<std::string>{"spam="}), SectionLines(path_, "NOTHEARLIST-alice"));

    // Cleared and saved: the section goes, the others stay.
    speechs_.Clear();
    // With an empty list, Save removes the SPEECHS section itself rather than leaving it empty.
    speechs_.Save();
    EXPECT_TRUE(SectionLines(path_, "SPEECHS").empty());
    EXPECT_EQ(1u, SectionLines(path_, "NOTHEARLIST-alice").size());
    // Load on a file without the section still empties the list, so the phrase inserted here is
    // dropped.
    speechs_.Insert("снова", -1);
    speechs_.Load();
    EXPECT_EQ(0, speechs_.GetCount());
}

// With no file, Load empties the list and does not create the file.
TEST_F(SpeechTxt, WithoutAFileNothingIsReadAndSavingMakesIt)
{
    speechs_.Insert("старая", -1);
    speechs_.Load();
    EXPECT_EQ(0, speechs_.GetCount());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path_.c_str()));

    speechs_.Insert("Привет", -1);
    speechs_.Insert("Пока", -1);
    // Save creates the file. A second object reading it back gets the phrases in the same order.
    speechs_.Save();
    TSpeechTxt again("speechs.ini");
    again.SetFolder(root_.c_str());
    again.Load();
    EXPECT_EQ((std::vector<std::string>{"Привет", "Пока"}), Phrases(again));
}

TEST_F(SpeechTxt, InsertPlacesTheTextByItsPosition)
{
    // position is what Insert is given, used is the index it returns, and after is the resulting
    // list. In a non-empty list a position at or past the last index becomes that index: for 3
    // phrases, position 100 becomes 2, so "x" lands before "c". Any negative position appends, and
    // an empty list always gives index 0.
    struct Case {
        std::vector<std::string> before;
        int position;
        int used;
        std::vector<std::string> after;
    } cases[] = {
        {{}, -1, 0, {"x"}},
        {{}, 0, 0, {"x"}},
        {{}, 5, 0, {"x"}},
        {{"a", "b", "c"}, -1, 3, {"a", "b", "c", "x"}},
        {{"a", "b", "c"}, -7, 3, {"a", "b", "c", "x"}},
        {{"a", "b", "c"}, 0, 0, {"x", "a", "b", "c"}},
        {{"a", "b", "c"}, 1, 1, {"a", "x", "b", "c"}},
        // At or past the end: before the last phrase.
        {{"a", "b", "c"}, 2, 2, {"a", "b", "x", "c"}},
        {{"a", "b", "c"}, 3, 2, {"a", "b", "x", "c"}},
        {{"a", "b", "c"}, 100, 2, {"a", "b", "x", "c"}},
        {{"a"}, 1, 0, {"x", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before.size() << " phrases, position " << c.position);
        // Each case uses a fresh list with no folder set; Insert needs no file.
        TSpeechTxt speechs("speechs.ini");
        for (const std::string& phrase : c.before)
            speechs.Insert(phrase.c_str(), -1);
        EXPECT_EQ(c.used, speechs.Insert("x", c.position));
        EXPECT_EQ(c.after, Phrases(speechs));
    }
}

TEST_F(SpeechTxt, WalkAndIndexStayInsideTheList)
{
    // On an empty list First leaves the walk already at its end. GetCurrent then gives empty text,
    // and GetAt throws ERangeError for any index.
    speechs_.First();
    EXPECT_TRUE(speechs_.AtEnd());
    EXPECT_EQ(speechs_.GetCurrent(), "");
    EXPECT_THROW(speechs_.GetAt(0), ERangeError);

    speechs_.Insert("раз", -1);
    speechs_.Insert("два", -1);
    std::vector<std::string> walked;
    for (speechs_.First(); !speechs_.AtEnd(); speechs_.Next())
        walked.push_back(speechs_.GetCurrent().CStr());
    EXPECT_EQ((std::vector<std::string>{"раз", "два"}), walked);
    // Next past the end stays at the end instead of wrapping or throwing.
    speechs_.Next();
    EXPECT_TRUE(speechs_.AtEnd());
    EXPECT_EQ(speechs_.GetCurrent(), "");
    EXPECT_THROW(speechs_.GetAt(2), ERangeError);
    EXPECT_THROW(speechs_.GetAt(-1), ERangeError);
    EXPECT_EQ(speechs_.GetAt(1), "два");
}

TEST_F(SpeechTxt, AHostileSectionIsReadWithinItsBounds)
{
    // The appended line without "=" and the key 5000 come after the hostile content. Load must
    // still finish within 5 seconds; unsigned subtraction keeps the tick difference right across a
    // wrap.
    preftable::WriteSpeechs(root_, preftable::HostileSpeechsIni(5000, 100000) + "без знака равенства\r\n5000=после\r\n");
    const DWORD start = GetTickCount();
    speechs_.Load();
    EXPECT_LT(GetTickCount() - start, 5000u);
    // The count stops at kMaxPhrases. Phrase 0 is cut to kMaxLength characters, and index
    // kMaxPhrases-1 holds "Фраза 199".
    ASSERT_EQ(TSpeechTxt::kMaxPhrases, speechs_.GetCount());
    EXPECT_EQ(Repeated('W', TSpeechTxt::kMaxLength), speechs_.GetAt(0));
    EXPECT_EQ(speechs_.GetAt(1), "Фраза 1");
    EXPECT_EQ(speechs_.GetAt(TSpeechTxt::kMaxPhrases - 1), "Фраза 199");

    // A line without "=" is no phrase.
    preftable::WriteSpeechs(root_, "[SPEECHS]\r\nодин\r\n0=два\r\n1==три\r\n");
    speechs_.Load();
    EXPECT_EQ((std::vector<std::string>{"два", "=три"}), Phrases(speechs_));
}

// One bound for the list, what is saved and what is loaded: the 201st phrase is refused
// wherever it would go, and a full list comes back whole.
TEST_F(SpeechTxt, AFullListRefusesAPhraseAndComesBackWhole)
{
    // Each append returns its own index, 0 through kMaxPhrases-1.
    for (int i = 0; i < TSpeechTxt::kMaxPhrases; ++i)
        ASSERT_EQ(i, speechs_.Insert(("Фраза " + std::to_string(i)).c_str(), -1));
    // Once the list is full, every position, whether appending, at the front or past the end, is
    // refused with -1 and the count stays the same.
    for (int position : {-1, 0, 100, TSpeechTxt::kMaxPhrases}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(-1, speechs_.Insert("лишняя", position));
        EXPECT_EQ(TSpeechTxt::kMaxPhrases, speechs_.GetCount());
    }
    EXPECT_EQ(speechs_.GetAt(0), "Фраза 0");
    // Save and Load round-trip the full list, and the file holds exactly kMaxPhrases lines.
    speechs_.Save();
    speechs_.Load();
    ASSERT_EQ(TSpeechTxt::kMaxPhrases, speechs_.GetCount());
    EXPECT_EQ(speechs_.GetAt(TSpeechTxt::kMaxPhrases - 1), "Фраза 199");
    EXPECT_EQ(SectionLines(path_, "SPEECHS").size(), size_t(TSpeechTxt::kMaxPhrases));
}

}
