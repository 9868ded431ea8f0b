/*
 * Declares an exception pair and a shape pair with virtual members, known to both the test program
 * and its test module. Throwing, catching and dynamic_cast across the module boundary can then be
 * checked, and C pointer types are given for the module's three exports.
 */
#pragma once
#include <string>

// Types known to both the test program and its test module.
class ETestModuleError {
public:
    explicit ETestModuleError(const std::string& reason) : reason_(reason) {}
    virtual ~ETestModuleError() = default;
    const std::string& Reason() const { return reason_; }
private:
    std::string reason_;
};

class ETestModuleDerived : public ETestModuleError {
public:
    using ETestModuleError::ETestModuleError;
};

class TTestShape {
public:
    virtual ~TTestShape() = default;
    virtual int Sides() const = 0;
};

class TTestSquare : public TTestShape {
public:
    int Sides() const override { return 4; }
};

extern "C" {
using TThrowFunc = void (*)(const char* reason);
using TMakeShapeFunc = TTestShape* (*)();
using TFreeShapeFunc = void (*)(TTestShape*);
}
