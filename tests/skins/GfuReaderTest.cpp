// Reading GFU skin files: items by filter, the path through the ini file, the mutex, and
// each malformed file refused.
#include "Graphics/TCustomSkin/TGFUProcessor.h"
#include "SkinFolder.h"
#include <gtest/gtest.h>
#include <cstring>
#include <thread>

using namespace skintest;
using skinfiles::Bytes;
using skinfiles::TGfuWriter;

namespace {

// A name of 61 characters is read back whole, while the 62-character name in BrokenFiles, which
// has no zero byte, is refused.
const std::string kName61(61, 'n');

// Two items share id 7, so a lookup by id shows which one wins. The second item has no arguments
// and no data, and the third has type 5.
TGfuWriter ThreeItems()
{
    TGfuWriter w;
    // The explicit length keeps the bytes after the zero inside the file, while GetDescription is
    // expected to stop at the zero.
    w.Title("Chess").Description(std::string("Wooden board\0hidden", 19));
    w.Item(7, "board", TGfuWriter::Bmp, {-1, 300, -32768}, {1, 2, 3, 4, 5});
    w.Item(9, kName61, TGfuWriter::Png, {}, {});
    w.Item(7, "second seven", 5, {12}, {9});
    return w;
}

// The filter is value-initialised and strncpy copies at most size-1 bytes, so the name always ends
// in a zero byte. Mode 1 selects by id and mode 2 by name.
TGfuSectionFilter Filter(uint8_t mode, uint16_t id = 0, const std::string& name = "")
{
    TGfuSectionFilter filter{};
    filter.mode = mode;
    filter.id = id;
    std::strncpy(filter.name, name.c_str(), sizeof filter.name - 1);
    return filter;
}

TEST(GfuReader, ReadsEveryItemWithItsHeaderArgumentsAndData)
{
    TSkinFolder folder;
    folder.Write("skin.gfu", ThreeItems().Build());
    TGFUFileProcessor reader("", "skin.gfu");
    GfuSection::TGfuSections items;
    // The reader returns 1 on success and 0 on failure.
    ASSERT_EQ(reader.ReadAllSections(items), 1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_STREQ(reader.GetTitle().CStr(), "Chess");
    EXPECT_STREQ(reader.GetDescription().CStr(), "Wooden board");

    EXPECT_EQ(items[0].header.id, 7);
    EXPECT_STREQ(items[0].header.name, "board");
    EXPECT_EQ(items[0].header.type, 1);
    EXPECT_EQ(items[0].header.argCount, 3);
    EXPECT_EQ(items[0].header.dataLength, 5u);
    EXPECT_EQ(items[0].data, Bytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(items[0].args.GetID(), 7);
    ASSERT_EQ(items[0].args.Count(), 3u);
    EXPECT_EQ(items[0].args[0], -1);
    EXPECT_EQ(items[0].args[1], 300);
    // Arguments are signed 16-bit values, so both -1 and the lowest value, -32768, have to come
    // back unchanged.
    EXPECT_EQ(items[0].args[2], -32768);

    // An item without data and arguments; the items after it are read too.
    EXPECT_EQ(items[1].header.dataLength, 0u);
    EXPECT_TRUE(items[1].data.empty());
    EXPECT_EQ(items[1].args.Count(), 0u);
    EXPECT_EQ(items[2].header.type, 5);
    EXPECT_EQ(items[2].data, Bytes({9}));
}

TEST(GfuReader, FiltersByIdAndByName)
{
    TSkinFolder folder;
    folder.Write("skin.gfu", ThreeItems().Build());
    TGFUFileProcessor reader("", "skin.gfu");
    struct {
        TGfuSectionFilter filter;
        std::vector<std::string> names;
    } cases[] = {
        {Filter(1, 7), {"board"}},          // the first of two with the id
        {Filter(1, 9), {kName61}},
        {Filter(1, 8), {}},                 // no such id: success, nothing
        {Filter(2, 0, kName61), {kName61}}, // a name of 61 characters
        {Filter(2, 0, "Board"), {}},        // names differing in case do not match
        {Filter(2, 0, "second seven"), {"second seven"}},
        {Filter(3), {}},                    // an unknown mode takes nothing
    };
    for (auto& c : cases) {
        GfuSection::TGfuSections items;
        // A filter that matches nothing still returns 1, with an empty list.
        ASSERT_EQ(reader.ReadSections(items, c.filter), 1);
        std::vector<std::string> names;
        for (auto& item : items)
            names.push_back(item.header.name);
        EXPECT_EQ(names, c.names) << "mode " << int(c.filter.mode) << " id " << c.filter.id << " " << c.filter.name;
    }
}

TEST(GfuReader, ReadSectionByIdMovesTheFirstMatchOrLeavesTheRecord)
{
    TSkinFolder folder;
    folder.Write("skin.gfu", ThreeItems().Build());
    TGFUFileProcessor reader("", "skin.gfu");
    GfuSection::TGfuSection item;
    ASSERT_EQ(reader.ReadSectionByID(7, item), 1);
    EXPECT_STREQ(item.header.name, "board");
    EXPECT_EQ(item.args.GetID(), 7);
    EXPECT_EQ(item.data.size(), 5u);
    // A miss returns 0 and leaves the earlier result in item untouched.
    EXPECT_EQ(reader.ReadSectionByID(8, item), 0);
    EXPECT_STREQ(item.header.name, "board");
}

TEST(GfuReader, FindsTheSkinThroughTheIniSection)
{
    TSkinFolder folder;
    folder.Write("CHESS\\skins\\wood.gfu", ThreeItems().Build());
    // Each PATH value is joined to the folder part of the ini path, so that wood resolves to
    // CHESS\skins\wood.gfu inside the folder.
    folder.WriteText("CHESS\\skins.ini", "[wood]\r\nPATH=\\skins\\wood.gfu\r\n[glass]\r\nPATH=\\skins\\glass.gfu\r\n");
    folder.WriteText("plain.ini", "[wood]\r\nPATH=wood.gfu\r\n");
    folder.Write("wood.gfu", ThreeItems().Build());

    TGFUFileProcessor reader(folder.Path("CHESS\\skins.ini").c_str(), "");
    bcbAnsiString path;
    ASSERT_TRUE(reader.FindSkinFile("wood", path));
    EXPECT_EQ(std::string(path.CStr()), folder.Path("CHESS\\skins\\wood.gfu"));
    EXPECT_FALSE(reader.FindSkinFile("glass", path));    // its file is missing
    EXPECT_FALSE(reader.FindSkinFile("marble", path));   // no section: just the folder
    // After this the reader reads the file found through the ini section.
    reader.SetCurrentSkinName("wood");
    GfuSection::TGfuSections items;
    EXPECT_EQ(reader.ReadAllSections(items), 1);
    EXPECT_EQ(items.size(), 3u);

    // An ini path without a backslash: an empty folder before the value.
    reader.SetIniPath("plain.ini");
    EXPECT_FALSE(reader.FindSkinFile("wood", path));
    // No ini path: the name is the file.
    reader.SetIniPath("");
    // With the ini path empty, the name comes back as the path without change.
    ASSERT_TRUE(reader.FindSkinFile("wood.gfu", path));
    EXPECT_STREQ(path.CStr(), "wood.gfu");
}

TEST(GfuReader, MissingSkinFile)
{
    TSkinFolder folder;
    folder.Write("skin.gfu", ThreeItems().Build());
    TGFUFileProcessor reader("", "skin.gfu");
    try {
        reader.SetCurrentSkinName("CHESS\\chess.gfu");
        FAIL() << "no exception";
    } catch (const EGfuFileNotFound& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_STREQ(e.GetText().CStr(), "File not found 'Gfu file: CHESS\\chess.gfu'");
        EXPECT_STREQ(e.GetPlace().CStr(), "method: TGFUFileProcessor::SetCurrentSkinName() ;line: 24 ;file: "
                                          "..\\..\\..\\include\\Graphics\\TCustomSkin\\TGFUProcessor.cpp");
    }
    // A failed SetCurrentSkinName leaves the earlier name in place.
    EXPECT_STREQ(reader.GetCurrentSkinName().CStr(), "skin.gfu");
    GfuSection::TGfuSections items;
    TGFUFileProcessor missing("", "none.gfu");
    // A missing file makes ReadAllSections return 0, and no exception is thrown.
    EXPECT_EQ(missing.ReadAllSections(items), 0);
}

TEST(GfuReader, ArgumentIndexPastTheEnd)
{
    ExtArg::TExtArgUnit args;
    // Arguments are two bytes each, low byte first: 34 12 gives 0x1234, FF FF gives -1, and the
    // fifth byte is dropped.
    const uint8_t bytes[] = {0x34, 0x12, 0xFF, 0xFF, 0x77};
    args.Assign(bytes, 5);  // the odd last byte is no argument
    ASSERT_EQ(args.Count(), 2u);
    EXPECT_EQ(args[0], 0x1234);
    EXPECT_EQ(args[1], -1);
    try {
        // Index 2 equals Count(), which is the first index past the end.
        args[2];
        FAIL() << "no exception";
    } catch (const EGfuInvalidIndex& e) {
        EXPECT_EQ(e.GetCode(), 2);
        EXPECT_STREQ(e.GetText().CStr(), "EGfuInvalidIndex");
        EXPECT_STREQ(e.GetPlace().CStr(), "TExtArgUnit::operator[]");
    }
}

TEST(GfuReader, HoldsTheNamedMutexWhileReading)
{
    TSkinFolder folder;
    folder.Write("skin.gfu", ThreeItems().Build());
    TGFUFileProcessor reader("", "skin.gfu");
    // Signals that the other thread owns "resource_1" before the read starts, so that the read has
    // to wait for the release.
    HANDLE held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread other([held] {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, "resource_1");
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(held);
        Sleep(400);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    WaitForSingleObject(held, INFINITE);
    DWORD start = GetTickCount();
    GfuSection::TGfuSections items;
    EXPECT_EQ(reader.ReadAllSections(items), 1);
    // The mutex is held for 400 ms; the check asks for only 300 to allow for the coarse steps of
    // GetTickCount.
    EXPECT_GE(GetTickCount() - start, 300u);
    other.join();
    CloseHandle(held);
    // Released again after the read.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "resource_1");
    // The wait runs on another thread, because a mutex left owned by this thread would still be
    // granted to it; only another thread can see that the mutex was released.
    std::thread([mutex] { EXPECT_EQ(WaitForSingleObject(mutex, 0), DWORD(WAIT_OBJECT_0)); ReleaseMutex(mutex); }).join();
    CloseHandle(mutex);
}

struct TBrokenFile {
    const char* name;
    Bytes file;
    size_t itemsBefore;  // items read before the fault, kept in the output
};

std::vector<TBrokenFile> BrokenFiles()
{
    const Bytes good = ThreeItems().Build();
    std::vector<TBrokenFile> files;
    // Flips bit 0x40 in each of the first eight bytes of the file, giving eight files with a
    // broken signature.
    for (size_t i = 0; i < 8; ++i) {
        Bytes bad = good;
        bad[i] ^= 0x40;
        files.push_back({"signature byte", bad, 0});
    }
    // Takes a prefix of the good file, cut at the given byte counts inside the file header.
    auto cut = [&good](size_t size) { return Bytes(good.begin(), good.begin() + size); };
    // One good item comes before the raw bytes, so each of these files is expected to yield one
    // item before the read stops.
    auto item = [](const Bytes& raw) { return TGfuWriter().Item(1, "first", 1, {-1}, {1, 2}).Raw(raw).Build(); };
    Bytes nameWithoutZero = skinfiles::GfuItemHeader(2, std::string(62, 'x'), 1, 0, 0);
    // 255 arguments and a data length of 0xFFFFFFF0, close to 2^32.
    Bytes huge = skinfiles::GfuItemHeader(2, "huge", 1, 255, 0xFFFFFFF0u);
    Bytes oneMore = skinfiles::GfuItemHeader(2, "one more", 1, 0, 4);
    oneMore.insert(oneMore.end(), {1, 2, 3});
    // Ten two-byte arguments need 20 bytes, but only 4 follow.
    Bytes argsCut = skinfiles::GfuItemHeader(2, "args", 1, 10, 0);
    argsCut.insert(argsCut.end(), {1, 2, 3, 4});
    files.insert(files.end(), {
        {"header cut short", cut(8 + 10), 0},
        {"title cut short", cut(8 + 16 + 2), 0},
        {"no byte of the description", cut(8 + 16 + 5), 0},
        {"item header cut short", item(Bytes(40, 0)), 1},
        {"item name without its zero", item(nameWithoutZero), 1},
        {"data length near 2^32", item(huge), 1},
        {"data one byte longer than the file", item(oneMore), 1},
        {"arguments cut short", item(argsCut), 1},
    });
    return files;
}

TEST(GfuReader, RefusesEachBrokenFileKeepingTheItemsBefore)
{
    TSkinFolder folder;
    for (const TBrokenFile& broken : BrokenFiles()) {
        folder.Write("broken.gfu", broken.file);
        TGFUFileProcessor reader("", "broken.gfu");
        GfuSection::TGfuSections items;
        EXPECT_EQ(reader.ReadAllSections(items), 0) << broken.name;
        EXPECT_EQ(items.size(), broken.itemsBefore) << broken.name;
        // Skipped rather than taken: refused all the same, without seeking back.
        items.clear();
        // A fresh reader on the same file has to refuse it again when an id filter that nothing
        // matches skips every item.
        EXPECT_EQ(reader.ReadSections(items, Filter(1, 99)), 0) << broken.name;
        EXPECT_TRUE(items.empty()) << broken.name;
    }
}

}
