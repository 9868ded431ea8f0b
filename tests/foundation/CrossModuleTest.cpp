/*
 * Loads foundation_testdll.dll from beside the test program and checks three things. Its exports
 * keep their plain C names, and an exception thrown inside it is caught by its own class and by
 * its base. An object it made passes dynamic_cast in the program and is handed back to the module
 * to delete.
 */
#include "foundation/CrossModule.h"
#include "support/PeImage.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>

namespace {

std::string TestModulePath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of('\\') + 1) + "foundation_testdll.dll";
}

class CrossModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA(TestModulePath().c_str());
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
    }
    void TearDown() override
    {
        // SetUp's failed assertion leaves module_ null, and then there is nothing to free.
        if (module_)
            FreeLibrary(module_);
    }
    template <class F> F Bind(const char* name)
    {
        // The cast goes through void* to turn the FARPROC into the typed pointer; an export that
        // is not found gives null.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    HMODULE module_ = nullptr;
};

TEST_F(CrossModule, ExportsKeepTheirUndecoratedNames)
{
    std::vector<std::string> names = testenv::ReadExports(TestModulePath());
    // Sorting makes the comparison independent of the order the export table lists its names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"_FreeShape", "_MakeShape", "_ThrowModuleError"}));
    EXPECT_NE(Bind<TMakeShapeFunc>("_MakeShape"), nullptr);
}

TEST_F(CrossModule, ExceptionThrownInModuleIsCaughtByItsClass)
{
    auto throwIt = Bind<TThrowFunc>("_ThrowModuleError");
    ASSERT_NE(throwIt, nullptr);
    try {
        throwIt("Ошибка модуля");
        FAIL() << "nothing thrown";
    } catch (const ETestModuleDerived& e) {
        EXPECT_EQ(e.Reason(), "Ошибка модуля");
    } catch (...) {
        // Reached if the exception type cannot be matched by its class across the module.
        FAIL() << "caught, but not by its class";
    }
    // Caught through its base class too.
    EXPECT_THROW(throwIt("x"), ETestModuleError);
}

TEST_F(CrossModule, DynamicCastWorksOnObjectMadeInModule)
{
    auto make = Bind<TMakeShapeFunc>("_MakeShape");
    auto release = Bind<TFreeShapeFunc>("_FreeShape");
    ASSERT_TRUE(make && release);
    TTestShape* shape = make();
    auto* square = dynamic_cast<TTestSquare*>(shape);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Sides(), 4);
    // The module that ran new also runs delete.
    release(shape);
}

}
