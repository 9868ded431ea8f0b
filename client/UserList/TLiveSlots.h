#pragma once
#include <vector>

// Which slots of an array are in use, with the slot of the n-th used one in O(log n)
// (a binary indexed tree of 0/1 flags).
class TLiveSlots {
public:
    int Slots() const { return static_cast<int>(live_.size()); }
    int Live() const { return liveCount_; }
    bool IsLive(int slot) const { return live_[slot] != 0; }

    // Adds a used slot at the end.
    void Append()
    {
        const int i = Slots() + 1;
        live_.push_back(1);
        // The node of i sums the slots (i - lowbit(i), i].
        tree_.push_back(1 + Prefix(i - 1) - Prefix(i - LowBit(i)));
        ++liveCount_;
    }

    void Kill(int slot)
    {
        live_[slot] = 0;
        --liveCount_;
        for (int i = slot + 1; i <= Slots(); i += LowBit(i))
            --tree_[i - 1];
    }

    // The slot of the used entry at 0-based position n (below Live).
    int NthLive(int n) const
    {
        if (liveCount_ == Slots())
            return n;
        int pos = 0;
        int rest = n + 1;
        for (int step = HighBit(Slots()); step > 0; step >>= 1) {
            if (pos + step <= Slots() && tree_[pos + step - 1] < rest) {
                pos += step;
                rest -= tree_[pos - 1];
            }
        }
        return pos;
    }

    // All slots used, n of them.
    void Reset(int n)
    {
        live_.assign(n, 1);
        tree_.assign(n, 0);
        for (int i = 1; i <= n; ++i)
            tree_[i - 1] = LowBit(i);
        liveCount_ = n;
    }

private:
    static int LowBit(int i) { return i & -i; }
    static int HighBit(int n)
    {
        int bit = 1;
        while (bit * 2 <= n)
            bit *= 2;
        return n > 0 ? bit : 0;
    }
    // Used slots among the first k.
    int Prefix(int k) const
    {
        int sum = 0;
        for (; k > 0; k -= LowBit(k))
            sum += tree_[k - 1];
        return sum;
    }

    std::vector<char> live_;
    std::vector<int> tree_; // tree_[i - 1] is node i
    int liveCount_ = 0;
};
