#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <cstdint>
#include <ctime>

// One row of the connection statistics: a label and one figure shown as text. The figure
// belongs to the statistics, not to the row.
class TStatUnit {
public:
    explicit TStatUnit(const bcbAnsiString& label) : label_(label) {}
    virtual ~TStatUnit() = default;
    virtual bcbAnsiString ValueText() const = 0;
    const bcbAnsiString& Label() const { return label_; }

private:
    bcbAnsiString label_;
};

// A time in seconds since 1970 as local "YYYY-MM-DD HH:MM:SS".
class TDateStatUnit : public TStatUnit {
public:
    TDateStatUnit(const bcbAnsiString& label, const time_t* time) : TStatUnit(label), time_(time) {}
    bcbAnsiString ValueText() const override;

private:
    const time_t* time_;
};

// The time passed since a start, "HH:MM:SS" with the hours not wrapped.
class TTimeCounterStatUnit : public TStatUnit {
public:
    TTimeCounterStatUnit(const bcbAnsiString& label, const time_t* start) : TStatUnit(label), start_(start) {}
    bcbAnsiString ValueText() const override;

private:
    const time_t* start_;
};

// A byte count scaled to Б, КБ, МБ or ГБ with two decimals.
class TBytesStatUnit : public TStatUnit {
public:
    TBytesStatUnit(const bcbAnsiString& label, const uint32_t* count) : TStatUnit(label), count_(count) {}
    bcbAnsiString ValueText() const override;

private:
    const uint32_t* count_;
};

// A flag as "Да" or "Нет".
class TBoolStatUnit : public TStatUnit {
public:
    TBoolStatUnit(const bcbAnsiString& label, const unsigned char* flag) : TStatUnit(label), flag_(flag) {}
    bcbAnsiString ValueText() const override;

private:
    const unsigned char* flag_;
};

// Ping states of the statistics.
enum TPingState : int32_t { psAnswered = 0, psFailed = 1, psUnavailable = 2 };

// The echo time of the last ping round, or what kept it from being measured.
class TPingStatUnit : public TStatUnit {
public:
    TPingStatUnit(const bcbAnsiString& label, const int32_t* time, const int32_t* state)
        : TStatUnit(label), time_(time), state_(state) {}
    bcbAnsiString ValueText() const override;

private:
    const int32_t* time_;
    const int32_t* state_;
};
