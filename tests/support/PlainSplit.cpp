/*
 * Splits a burst into lines as a socket reader would, one ReadSize piece at a time.
 */
#include "support/PlainSplit.h"

namespace bench {

long PlainSplit(const std::string& burst)
{
    std::string pending;
    long lines = 0;
    for (size_t at = 0; at < burst.size(); at += ReadSize) {
        pending.append(burst, at, ReadSize);
        size_t start = 0, lf;
        while ((lf = pending.find('\n', start)) != std::string::npos) {
            std::string line = pending.substr(start, lf - start);
            lines += !line.empty();
            start = lf + 1;
        }
        // An unfinished tail carries into the next piece; a tail after the final LF is never
        // counted.
        pending.erase(0, start);
    }
    return lines;
}

}
