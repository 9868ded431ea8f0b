/*
 * Keeps rows taken by Add and deletes them on Clear or destruction; Reset, AtEnd, Current and Next
 * walk them in order through one cursor, which every walker of the list shares.
 */
#pragma once
#include "Statistic/TStatUnit.h"
#include <vector>

// Owned statistics rows in display order, with a cursor for walking them.
class TStatList {
public:
    TStatList() = default;
    virtual ~TStatList();
    // Copying is deleted because the list deletes the rows it holds.
    TStatList(const TStatList&) = delete;
    TStatList& operator=(const TStatList&) = delete;

    void Add(TStatUnit* row) { rows_.push_back(row); }
    void Clear();
    int Count() const { return static_cast<int>(rows_.size()); }

    void Reset() { cursor_ = 0; }
    bool AtEnd() const { return cursor_ >= rows_.size(); }
    // Valid only while AtEnd is false.
    TStatUnit* Current() const { return rows_[cursor_]; }
    void Next() { ++cursor_; }

private:
    std::vector<TStatUnit*> rows_;
    size_t cursor_ = 0;
};
