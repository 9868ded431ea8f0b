/*
 * Checks two start-up helpers against tables of inputs. HasSkipSwitch finds the exact,
 * case-sensitive switch only as a word split off by single spaces, before any empty word.
 * ArgumentsOf returns what follows the program name, quoted or not.
 */
#include "Startup/SingleInstance.h"
#include <gtest/gtest.h>

namespace {

TEST(Startup, SkipSwitchIsAWordOfItsOwnBeforeTheFirstEmptyWord)
{
    struct Case {
        const char* arguments;
        bool skip;
    } cases[] = {
        {"-EMCS", true},       {"-x -EMCS", true},   {"-EMCS -x", true}, {"", false},
        {"-x  -EMCS", false},  {" -EMCS", false},    {"-emcs", false},   {"-EMCSX", false},
        {"x-EMCS", false},     {"-x\t-EMCS", false},
    };
    // The input is printed in brackets on failure so that leading, doubled or tab spaces can be
    // seen.
    for (const Case& c : cases)
        EXPECT_EQ(Startup::HasSkipSwitch(c.arguments), c.skip) << "[" << c.arguments << "]";
}

TEST(Startup, ArgumentsFollowTheProgramName)
{
    struct Case {
        const char* commandLine;
        const char* arguments;
    } cases[] = {
        {"\"C:\\Program Files\\Zarvo\\ZarvoClient.exe\" -EMCS", "-EMCS"},
        {"ZarvoClient.exe   -x  -EMCS", "-x  -EMCS"},
        {"ZarvoClient.exe", ""},
        {"\"ZarvoClient.exe\"", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Startup::ArgumentsOf(c.commandLine), c.arguments) << "[" << c.commandLine << "]";
}

}
