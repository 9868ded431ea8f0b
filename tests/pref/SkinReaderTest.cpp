/*
 * Checks that TGFUFileProcessor reads skin data files named in a catalogue, an INI file whose
 * sections name skins and hold PATH keys, and returns each element's bitmap and its numbered
 * arguments. It also checks that TPictureCard keeps its current pictures when a new skin cannot be
 * taken. The PrefSkinFolder fixture, used here as SkinReader, supplies catalogue_, root_ and
 * AddSkin. The prefskin helpers build the expected looks and data bytes, so each test compares
 * what the reader returns with what was written. The tests cover path resolution against the
 * catalogue, missing and damaged files, argument bounds, and leaving the process's current folder
 * alone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "PrefExcept.h"
#include "TGFUFileProcessor.h"
#include "PrefSkinFolder.h"
#include "TPictureCard.h"

using PrefSkin::TGFUFileProcessor;
using prefskin::TSkinLook;

namespace {

// Returns the process's current folder through the ANSI API; the zeroed buffer makes the result
// empty if the call writes nothing.
std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

using SkinReader = PrefSkinFolder;

// One reader serves every element id of a look, from 0 to kElementCount-1. Arguments are numbered
// from 1, so GetArg(id, n+1) must equal args[n], while index 0 and one past the last must give -1.
TEST_F(SkinReader, ReadsEveryElementOfBothSkinsWithItsArgumentsAndPicture)
{
    for (const TSkinLook* look : {&prefskin::StandardLook(), &prefskin::SecondLook()}) {
        TGFUFileProcessor reader(catalogue_.c_str(), look->name.c_str());
        for (int id = 0; id < prefskin::kElementCount; ++id) {
            SCOPED_TRACE(prefskin::kElementNames[id]);
            const prefskin::TElement element = prefskin::MakeElement(*look, id);
            TBitmapTbl bitmap;
            ASSERT_TRUE(reader.LoadElement(id, &bitmap));
            ASSERT_EQ(int(element.picture.width), bitmap.GetWidth());
            ASSERT_EQ(int(element.picture.height), bitmap.GetHeight());
            for (size_t n = 0; n < element.args.size(); ++n)
                EXPECT_EQ(element.args[n], reader.GetArgs().GetArg(id, int(n + 1)));
            EXPECT_EQ(-1, reader.GetArgs().GetArg(id, int(element.args.size() + 1)));
            EXPECT_EQ(-1, reader.GetArgs().GetArg(id, 0));
            // The middle row is sampled at three points while the outermost columns are avoided; a
            // 60-pixel-wide picture, for example, is sampled at x = 1, 30 and 58.
            for (unsigned x : {1u, element.picture.width / 2, element.picture.width - 2})
                EXPECT_EQ(Rgb(element.picture.Pixel(x, element.picture.height / 2)),
                          bitmap.GetPixel(int(x), int(element.picture.height / 2)));
        }
    }
}

// With root_ as the current folder, the relative catalogue "PREF\\skin.ins" resolves against
// root_. The three cases are the absolute catalogue, that relative catalogue, and a section whose
// PATH is absolute. Each case must load element 1 at the card width and leave the current folder
// exactly where it was.
TEST_F(SkinReader, FindsTheDataFileFromTheCatalogueFolderAndLeavesTheCurrentFolder)
{
    const std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    // Taken after the change, so the later checks compare against the folder as the system reports
    // it rather than the text of root_.
    const std::string elsewhere = CurrentFolder();
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    const std::string absolute = root_ + "PREF\\" + look.file;
    WritePrivateProfileStringA("Absolute", "PATH", absolute.c_str(), catalogue_.c_str());
    struct Case {
        std::string catalogue;
        const char* skin;
    } cases[] = {
        {catalogue_, look.name.c_str()},
        {"PREF\\skin.ins", look.name.c_str()},
        {catalogue_, "Absolute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalogue + " " + c.skin);
        TGFUFileProcessor reader(c.catalogue.c_str(), c.skin);
        EXPECT_TRUE(reader.SkinExists(c.skin));
        TBitmapTbl bitmap;
        EXPECT_TRUE(reader.LoadElement(1, &bitmap));
        EXPECT_EQ(look.cardWidth, bitmap.GetWidth());
        EXPECT_EQ(elsewhere, CurrentFolder());
    }
    SetCurrentDirectoryA(before.c_str());
}

// The four names cover a section that does not exist, a PATH to a missing file, a section without
// PATH, and the empty name. Each must fail SkinExists and make SetCurrentSkinName throw
// Pref_SkinNotFound carrying that name, while the current skin and its arguments already read stay
// untouched.
TEST_F(SkinReader, ASkinThatIsNotThereThrowsAndChangesNothing)
{
    WritePrivateProfileStringA("NoFile", "PATH", "SKINS\\none.dat", catalogue_.c_str());
    WritePrivateProfileStringA("EmptyPath", "OTHER", "1", catalogue_.c_str());
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    TGFUFileProcessor reader(catalogue_.c_str(), look.name.c_str());
    // A null bitmap reads only the element's arguments, so GetArg(0, 1) holds the card width and
    // can be rechecked after each refused name.
    ASSERT_TRUE(reader.LoadElement(0, nullptr));
    for (const char* name : {"Missing", "NoFile", "EmptyPath", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(reader.SkinExists(name));
        try {
            reader.SetCurrentSkinName(name);
            ADD_FAILURE() << "no exception";
        } catch (const Pref_SkinNotFound& e) {
            EXPECT_STREQ(name, e.GetText().CStr());
        }
        EXPECT_STREQ(look.name.c_str(), reader.GetCurrentSkinName().CStr());
        EXPECT_EQ(look.cardWidth, reader.GetArgs().GetArg(0, 1));
    }
}

// Arguments read under the old skin for ids 0 and 13 must read -1 after the switch, so the
// argument table is emptied rather than kept. Reloading element 0 then gives the second look's
// width. The pixel x = cardWidth*(2+26) + cardWidth/2 is the centre of the card at strip index 28;
// with a width of 60 that gives 1680 + 30 = 1710.
TEST_F(SkinReader, ChangingTheSkinDropsTheArgumentsAndReadsTheNewFile)
{
    const prefskin::TSkinLook& second = prefskin::SecondLook();
    TGFUFileProcessor reader(catalogue_.c_str(), prefskin::StandardLook().name.c_str());
    ASSERT_TRUE(reader.LoadElement(0, nullptr));
    ASSERT_TRUE(reader.LoadElement(13, nullptr));
    reader.SetCurrentSkinName(second.name.c_str());
    EXPECT_STREQ(second.name.c_str(), reader.GetCurrentSkinName().CStr());
    EXPECT_EQ(-1, reader.GetArgs().GetArg(0, 1));
    EXPECT_EQ(-1, reader.GetArgs().GetArg(13, 1));
    TBitmapTbl bitmap;
    ASSERT_TRUE(reader.LoadElement(0, &bitmap));
    EXPECT_EQ(second.cardWidth, reader.GetArgs().GetArg(0, 1));
    EXPECT_EQ(Rgb(prefskin::FaceColour(second, 3, 3)),
              bitmap.GetPixel(second.cardWidth * (2 + 26) + second.cardWidth / 2, second.cardHeight / 2));
}

// The data file holds only elements 13 and 1. Every failed load, including ids 99 and -1 that lie
// outside the range, must return false, leave the bitmap from element 1 unchanged in size and
// background pixel, and give -1 arguments. Element 13's arguments must survive all of these
// failures.
TEST_F(SkinReader, AMissingElementLeavesTheBitmapAndHasNoArguments)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    AddSkin("partial.dat", prefskin::SkinData(look, {13, 1}));
    TGFUFileProcessor reader(catalogue_.c_str(), "Test");
    TBitmapTbl bitmap;
    ASSERT_TRUE(reader.LoadElement(1, &bitmap));
    ASSERT_TRUE(reader.LoadElement(13, nullptr));
    for (int id : {0, 6, 9, 99, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(reader.LoadElement(id, &bitmap));
        EXPECT_EQ(look.cardWidth, bitmap.GetWidth());
        EXPECT_EQ(Rgb(prefskin::BackColour(look)), bitmap.GetPixel(2, 2));
        EXPECT_EQ(-1, reader.GetArgs().GetArg(id, 1));
    }
    EXPECT_EQ(look.stateWidth, reader.GetArgs().GetArg(13, 1));
}

// No load of any damaged file may throw. The shirt (element 1) and the arrows (element 6) load
// only where the file is marked readable, and element 0 never loads.
TEST_F(SkinReader, DamagedDataFilesGiveWhatIsWholeAndNothingElse)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    for (const prefskin::TDamagedFile& file : prefskin::DamagedSkinData()) {
        SCOPED_TRACE(file.name);
        AddSkin(file.name + ".dat", file.bytes);
        TGFUFileProcessor reader(catalogue_.c_str(), "Test");
        TBitmapTbl shirt;
        bool shirtLoaded = false;
        EXPECT_NO_THROW(shirtLoaded = reader.LoadElement(1, &shirt));
        EXPECT_EQ(file.shirtReadable, shirtLoaded);
        TBitmapTbl cards;
        // A 5x7 bitmap is made first, on the screen's device context, to show that a failed load
        // of element 0 does not resize the caller's bitmap.
        cards.CreateBitmap(GdiScope::TWindowDC(nullptr).Get(), 5, 7);
        bool loaded = true;
        EXPECT_NO_THROW(loaded = reader.LoadElement(0, &cards));
        EXPECT_FALSE(loaded);
        EXPECT_EQ(5, cards.GetWidth());
        EXPECT_EQ(-1, reader.GetArgs().GetArg(0, 1));
        TBitmapTbl arrows;
        bool arrowsLoaded = false;
        EXPECT_NO_THROW(arrowsLoaded = reader.LoadElement(6, &arrows));
        EXPECT_EQ(file.arrowsReadable, arrowsLoaded);
        // The arrows' first argument is the look's arrow size only when the arrows were readable;
        // otherwise it is -1.
        EXPECT_EQ(file.arrowsReadable ? look.arrowSize : -1, reader.GetArgs().GetArg(6, 1));
    }
}

// A watcher thread polls the current folder while 40 loads run through a relative catalogue path.
// Any poll that sees a different folder counts as a change, so the reader must find its files
// without switching folders even briefly.
TEST_F(SkinReader, TheCurrentFolderStaysTheSameWhileElementsAreRead)
{
    const std::string before = CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(root_.c_str()));
    const std::string folder = CurrentFolder();
    std::atomic<bool> done{false};
    std::atomic<int> changes{0};
    std::thread watcher([&] {
        while (!done)
            if (CurrentFolder() != folder)
                ++changes;
    });
    TGFUFileProcessor reader("PREF\\skin.ins", prefskin::StandardLook().name.c_str());
    int loaded = 0;
    for (int i = 0; i < 40; ++i)
        loaded += reader.LoadElement(1, nullptr) ? 1 : 0;
    // The watcher is stopped and joined before the folder is restored, so the restore itself is
    // not counted as a change.
    done = true;
    watcher.join();
    SetCurrentDirectoryA(before.c_str());
    EXPECT_EQ(40, loaded);
    EXPECT_EQ(0, changes.load());
}

// TPictureCard starts on the standard look. For each damaged file installed as "Test", SetSkin
// must not throw, and the card width, the 52-card strip width, a face pixel and a shirt pixel must
// all still match the standard look.
TEST_F(SkinReader, PicturesKeepWhatADamagedSkinCannotGive)
{
    const prefskin::TSkinLook& look = prefskin::StandardLook();
    TPictureCard pictures(catalogue_.c_str(), look.name.c_str());
    for (const prefskin::TDamagedFile& file : prefskin::DamagedSkinData()) {
        SCOPED_TRACE(file.name);
        AddSkin(file.name + ".dat", file.bytes);
        EXPECT_NO_THROW(pictures.SetSkin("Test"));
        EXPECT_EQ(look.cardWidth, pictures.GetCardWidth());
        EXPECT_EQ(look.cardWidth * 52, pictures.GetCardsBitmap()->GetWidth());
        EXPECT_EQ(Rgb(prefskin::FaceColour(look, 3, 3)), pictures.GetCardsBitmap()->GetPixel(1988 + 35, 48));
        EXPECT_EQ(Rgb(prefskin::BackColour(look)), pictures.GetShirtBitmap()->GetPixel(3, 3));
    }
}

// Each case writes the second look with one element's arguments replaced, always under the same
// file name. SetSkin must throw Pref_SkinBroken naming "Test" and keep the earlier skin name, card
// width, shirt and arguments. A skin is therefore taken whole or not at all.
TEST_F(SkinReader, ASkinWithAnArgumentOutOfItsBoundsIsRefusedWholeAndThePicturesStay)
{
    const TSkinLook& look = prefskin::StandardLook();
    const TSkinLook& second = prefskin::SecondLook();
    struct Case {
        const char* what;
        int id;
        std::vector<int16_t> args;
    } cases[] = {
        {"cards far wider than the strip", 0, {32767, 32767, 13}},
        {"more cards per suit than the strip holds", 0, {60, 80, 14}},
        {"no cards per suit", 0, {60, 80, 0}},
        {"a negative card width", 0, {-60, 80, 13}},
        {"card sizes missing", 0, {60, 80}},
        {"arrows wider than their row", 6, {25}},
        {"no arrow size", 6, {0}},
        {"symbols higher than their picture", 10, {10, 32767}},
        {"symbol frames past the right edge", 10, {11, 12}},
        {"state icons past the right edge", 13, {32767, 20}},
        {"a bubble's text area outside it", 3, {8, 6, 121, 48}},
        {"a bubble's text area turned over", 2, {112, 6, 8, 48}},
        {"a strip's text rectangle outside it", 7, {30, 5, 195, 25, 5, 5, 25, 31}},
        {"a strip's rectangle negative", 8, {-5, 30, 25, 195, 5, 5, 25, 25}},
        {"a DESK rectangle outside it", 9, {10, 10, 40, 30, 120, 10, 150, 30, 10, 90, 40, 110, 120, 90, 150, 110,
                                            60, 40, 100, 80, 60, 90, 100, 32767}},
        {"DESK rectangles missing", 9, {10, 10, 40, 30}},
    };
    TPictureCard pictures(catalogue_.c_str(), look.name.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddSkin("bounds.dat", prefskin::SkinDataWithArgs(second, c.id, c.args));
        try {
            pictures.SetSkin("Test");
            ADD_FAILURE() << "the skin was taken";
        } catch (const Pref_SkinBroken& e) {
            EXPECT_STREQ("Test", e.GetText().CStr());
        }
        EXPECT_EQ(look.name, pictures.GetReader().GetCurrentSkinName().CStr());
        EXPECT_EQ(look.cardWidth, pictures.GetCardWidth());
        EXPECT_EQ(Rgb(prefskin::BackColour(look)), pictures.GetShirtBitmap()->GetPixel(3, 3));
        EXPECT_EQ(look.cardWidth, pictures.GetReader().GetArgs().GetArg(0, 1));
    }
    // Loading valid arguments into the same file at the end shows that the refusals came from the
    // bad arguments and not from the file itself.
    AddSkin("bounds.dat", prefskin::SkinDataWithArgs(second, 0, {60, 80, 13}));
    pictures.SetSkin("Test");
    EXPECT_EQ(second.cardWidth, pictures.GetCardWidth());
}

// TooWideSkinData holds a picture that the system cannot create. SetSkin must throw, and every
// bitmap (cards, highlight, shirt and strip 1) as well as the reader's skin and arguments must
// keep the old look.
TEST_F(SkinReader, APictureTheSystemCannotMakeLeavesTheOldSkinAndEveryPicture)
{
    const TSkinLook& look = prefskin::StandardLook();
    const TSkinLook& second = prefskin::SecondLook();
    AddSkin("wide.dat", prefskin::TooWideSkinData(second));
    TPictureCard pictures(catalogue_.c_str(), look.name.c_str());
    EXPECT_THROW(pictures.SetSkin("Test"), Pref_SkinBroken);
    EXPECT_EQ(look.name, pictures.GetReader().GetCurrentSkinName().CStr());
    EXPECT_EQ(look.cardWidth, pictures.GetCardWidth());
    EXPECT_EQ(look.cardWidth * 52, pictures.GetCardsBitmap()->GetWidth());
    EXPECT_EQ(look.cardWidth, pictures.GetHighlightBitmap()->GetWidth());
    EXPECT_EQ(Rgb(prefskin::BackColour(look)), pictures.GetShirtBitmap()->GetPixel(3, 3));
    EXPECT_EQ(200, pictures.GetStripBitmap(1)->GetWidth());
    EXPECT_EQ(look.cardWidth, pictures.GetReader().GetArgs().GetArg(0, 1));
}

}
