/*
 * Runs every Google Test in the program with a listener added that gathers each failed check as it
 * happens and prints them all again once the run ends. The listener keeps the first 12 failures,
 * each headed by suite.test and file:line, with messages cut to 1500 characters. Failures beyond
 * those 12 are only counted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Repeats each failed check at the end of the output: a log cut to its head and tail then
// still shows why a test failed, not only its name.
class FailureSummary : public testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        // Passed and skipped parts are not failures, so they leave the summary unchanged.
        if (!result.failed())
            return;
        // Once 12 failures are kept, later ones are only counted, so the summary stays short: 15
        // failures print 12 of them and then "and 3 more failed checks".
        if (failures_.size() == kMostShown) {
            ++notShown_;
            return;
        }
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // current_test_info is null for a failure raised outside any running test, such as in
        // set-up of the whole program, hence the fallback label.
        std::string line = test ? std::string(test->test_suite_name()) + "." + test->name() : "(outside a test)";
        line += " at ";
        line += result.file_name() ? result.file_name() : "?";
        line += ":" + std::to_string(result.line_number()) + "\n";
        std::string message = result.message();
        // A message of 2000 characters becomes its first 1500 followed by "...".
        if (message.size() > kLongestMessage)
            message = message.substr(0, kLongestMessage) + "...";
        failures_.push_back(line + message);
    }

    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        if (failures_.empty())
            return;
        std::printf("\nFailed checks, repeated:\n");
        for (const std::string& failure : failures_)
            std::printf("%s\n\n", failure.c_str());
        if (notShown_ > 0)
            std::printf("and %zu more failed checks\n", notShown_);
        std::fflush(stdout);
    }

private:
    static constexpr size_t kMostShown = 12;
    static constexpr size_t kLongestMessage = 1500;
    std::vector<std::string> failures_;
    size_t notShown_ = 0;
};

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Google Test's listener list takes ownership of appended listeners and deletes them itself,
    // so the bare new is not leaked.
    testing::UnitTest::GetInstance()->listeners().Append(new FailureSummary);
    return RUN_ALL_TESTS();
}
