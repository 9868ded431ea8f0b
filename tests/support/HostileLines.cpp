#include "support/HostileLines.h"
#include <cstdint>

namespace testenv {
namespace {

enum Envelope { Plain, Enveloped, Either };

// A command word with the fields of a well-formed line of it.
struct WordShape {
    const char* word;
    const char* fields; // blank-separated
    Envelope envelope;
};

// The lobby's dispatcher chain, the parser's own words and routes, the tables panel's words
// and the game path's openers. "PING_TIME" gets 0 so that a spoilt field never reads as a
// few seconds; its large values come from the out-of-range fields.
const WordShape Words[] = {
    {"END_PLAYERS_LIST", "", Plain},
    {"END_ROOM_PLAYERS_LIST", "", Either},
    {"END_GAMETYPES_LIST", "", Plain},
    {"END_ROOMS_LIST", "", Either},
    {"PLAYER_LIST", "", Plain},
    {"ROOM_PLAYERS_LIST", "", Either},
    {"GAMETYPES_LIST", "5", Plain},
    {"CHAT_MSG", "1 bob Привет всем", Either},
    {"UPD_USER", "bob 1 PREF 1500,5 3 Москва 1990", Either},
    {"USERS_COUNT", "42", Plain},
    {"PLAYER_INFO_EX", "bob 1500 3", Either},
    {"END_PLAYER_INFO", "", Either},
    {"PLAYER_INFO", "bob 1500 3", Either},
    {"SET_SELF_DATA", "", Plain},
    {"USER_INFO", "bob", Plain},
    {"END_USER_INFO", "", Plain},
    {"UPD_USER_INFO_FLD", "CITY Москва", Plain},
    {"UPD_GAMETYPE", "PREF", Plain},
    {"UPD_GAMETYPE", "PREF DELETE", Plain},
    {"FR_DO", "A bob Y", Plain},
    {"FR_DO", "R bob Y", Plain},
    {"START_FR_LIST", "", Plain},
    {"END_FR_LIST", "", Plain},
    {"FR", "bob", Plain},
    {"M_ERROR", "57:bob", Either},
    {"START_RU", "10", Plain},
    {"END_RU", "", Plain},
    {"RU", "bob 1500,5 10 3", Plain},
    {"RESPONCES_LIST", "3", Plain},
    {"RESPONCE", "bob 01.12.2026 Хороший игрок", Plain},
    {"END_RESPONCES_LIST", "", Plain},
    {"UPD_DEFER_PARTY", "17 01.12.2026 3 O:bob W:alice", Either},
    {"DEFER_PARTY", "1", Either},
    {"END_DEFER_PARTY", "", Either},
    {"RESTORE_DEFER_PARTY", "17", Enveloped},
    {"PWD_CH", "", Plain},
    {"PHISICAL_PATH", "PREF/Комната1/7", Plain},
    {"NOTIFY", "C Турнир в 20:00", Plain},
    {"UPDATE_SERVERS_LIST", "127.0.0.1:5000", Plain},
    {"PING_TIME", "0", Either},
    {"DECIMAL_POINT", ",", Plain},
    {"PING", "x", Either},
    {"PL", "bob", Enveloped},
    {"USER_OK", "", Plain},
    {"PASSWORD_OK", "", Plain},
    {"PROTOCOL_OK", "", Plain},
    {"UPD_TABLE", "7 4 1 bob alice", Enveloped},
    {"UPD_DEAL", "7 1", Enveloped},
    {"TABLES_LIST", "3", Enveloped},
    {"END_TABLES_LIST", "", Enveloped},
    {"TABLE_CMD", "7 JOIN", Enveloped},
    {"UPD_ROOM", "1 Комната 12", Enveloped},
    {"ROOMS_LIST", "2", Enveloped},
    {"GAME_STARTED", "", Enveloped},
    {"GAME_JOINED", "", Enveloped},
    {"RESTORE_PARTY", "", Enveloped},
    {"MOVE", "e2e4", Enveloped},
};

enum Mutation {
    mMissing,   // the word alone
    mDropTail,  // the first fields only
    mEmpty,     // a field empty: two blanks in a row, or a blank at the end
    mTooLong,   // a field of 100 KB
    mNotNumber, // a field that is no number
    mRange,     // a number out of range
    mNul,       // a NUL inside a field
    mCr,        // a CR inside or at an end of a field
    mNoise,     // code page 1251 noise and control bytes
    mPath,      // a path word
    mFormat,    // format specifiers
    mColons,    // colons where a field is split at one
    mExtra,     // many further fields
    mMixed,     // several fields spoilt at once
    mMutationCount
};

// Out of a hundred lines, how many of each.
const int Weights[mMutationCount] = {8, 8, 8, 2, 8, 9, 7, 7, 8, 8, 8, 7, 5, 7};

const char* const NotNumbers[] = {"abc", "x1", "0x1F", "--5", "+-", "Ж", "", " ", "1.5e", "-"};
const char* const OutOfRange[] = {"2147483648", "-2147483649", "4294967296", "-1", "99999999999999999999",
                                  "2147483647", "-2147483648", "2147484", "0", "-0"};
const char* const Paths[] = {"..\\..\\x", "C:\\Windows", "/etc/passwd", "\\\\server\\share\\x", "..", "CON",
                             "NUL", "C:\\Windows\\System32\\kernel32", "..\\..\\..\\..\\boot.ini", "/"};
const char* const Formats[] = {"%s%n%x", "%s%s%s%s%s", "%n%n%n", "%999999d", "%x%x%x%x", "%.100000f", "{0}"};
const char* const Colons[] = {":", "::", "57:", ":bob", "A:B:C", "O:", ":", "W::x"};
// Address words of an envelope, besides the spoilt fields.
const char* const Clubs[] = {"-", "PREF", "CHESS", "TMODX", "pref"};

// A small generator of its own: the same numbers on every platform and library.
class Random {
public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
    uint32_t Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<uint32_t>(state_ >> 32);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    template <size_t N>
    const char* Pick(const char* const (&items)[N])
    {
        return items[Below(static_cast<int>(N))];
    }

private:
    uint64_t state_;
};

std::vector<std::string> Split(const std::string& fields)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < fields.size()) {
        size_t blank = fields.find(' ', start);
        if (blank == std::string::npos)
            blank = fields.size();
        out.push_back(fields.substr(start, blank - start));
        start = blank + 1;
    }
    return out;
}

std::string Noise(Random& random)
{
    std::string noise;
    for (int i = 1 + random.Below(40); i > 0; --i) {
        // Bytes 0x80-0xFF and the controls below the blank, LF excepted.
        char c = static_cast<char>(random.Below(3) ? 0x80 + random.Below(0x80) : 1 + random.Below(31));
        noise += c == '\n' ? '\x0B' : c;
    }
    return noise;
}

std::string TooLong(Random& random)
{
    const char* const patterns[] = {"Ж", "9", "A%s", "Ъ\x01"};
    const std::string pattern = random.Pick(patterns);
    std::string text;
    text.reserve(102400 + pattern.size());
    while (text.size() < 102400)
        text += pattern;
    return text;
}

std::string InsertAt(Random& random, const std::string& field, const std::string& what)
{
    const size_t at = field.empty() ? 0 : static_cast<size_t>(random.Below(static_cast<int>(field.size()) + 1));
    return field.substr(0, at) + what + field.substr(at);
}

// One field spoilt in the way of the mutation.
std::string Spoil(Random& random, Mutation mutation, const std::string& field)
{
    switch (mutation) {
    case mEmpty:
        return "";
    case mTooLong:
        return TooLong(random);
    case mNotNumber:
        return random.Pick(NotNumbers);
    case mRange:
        return random.Pick(OutOfRange);
    case mNul:
        return InsertAt(random, field, std::string(1, '\0'));
    case mCr:
        return random.Below(2) ? InsertAt(random, field, "\r") : field + "\r";
    case mNoise:
        return random.Below(2) ? Noise(random) : InsertAt(random, field, Noise(random));
    case mPath:
        return random.Pick(Paths);
    case mFormat:
        return random.Pick(Formats);
    case mColons:
        return random.Pick(Colons);
    default:
        return field;
    }
}

// A mutation that spoils one field, for the mixed lines.
Mutation FieldMutation(Random& random)
{
    const Mutation each[] = {mEmpty, mNotNumber, mRange, mNul, mCr, mNoise, mPath, mFormat, mColons};
    return each[random.Below(sizeof each / sizeof each[0])];
}

Mutation PickMutation(Random& random)
{
    int total = 0;
    for (int w : Weights)
        total += w;
    int roll = random.Below(total);
    int m = 0;
    while (roll >= Weights[m])
        roll -= Weights[m++];
    return static_cast<Mutation>(m);
}

std::vector<std::string> MutateFields(Random& random, std::vector<std::string> fields, Mutation mutation)
{
    switch (mutation) {
    case mMissing:
        return {};
    case mDropTail:
        fields.resize(fields.empty() ? 0 : static_cast<size_t>(random.Below(static_cast<int>(fields.size()))));
        return fields;
    case mExtra:
        for (int i = 1 + random.Below(300); i > 0; --i)
            fields.push_back(random.Below(2) ? "O:x" : std::to_string(random.Next()));
        return fields;
    case mMixed:
        if (fields.empty())
            fields.push_back("");
        for (std::string& field : fields)
            if (random.Below(2))
                field = Spoil(random, FieldMutation(random), field);
        return fields;
    default:
        // A word without fields gets a spoilt one; a blank at the end stands for an empty one.
        if (fields.empty() || (mutation == mEmpty && random.Below(3) == 0)) {
            fields.push_back(Spoil(random, mutation, ""));
        } else {
            std::string& field = fields[static_cast<size_t>(random.Below(static_cast<int>(fields.size())))];
            field = Spoil(random, mutation, field);
        }
        return fields;
    }
}

std::string AddressWord(Random& random)
{
    if (random.Below(3))
        return random.Pick(Clubs);
    const Mutation spoilt[] = {mEmpty, mNotNumber, mNul, mCr, mNoise, mPath, mFormat, mTooLong};
    const Mutation mutation = spoilt[random.Below(random.Below(20) ? 7 : 8)];
    return Spoil(random, mutation, "PREF");
}

std::string Envelope3(Random& random)
{
    std::string envelope = "SERVER_RESPONCE";
    // Now and then the envelope stops short of its three address words.
    const int words = random.Below(25) ? 3 : random.Below(3);
    for (int i = 0; i < words; ++i)
        envelope += " " + AddressWord(random);
    return words == 3 ? envelope + " " : envelope;
}

std::string OneLine(Random& random)
{
    const WordShape& shape = Words[random.Below(sizeof Words / sizeof Words[0])];
    const std::vector<std::string> fields = MutateFields(random, Split(shape.fields), PickMutation(random));
    std::string text = shape.word;
    for (const std::string& field : fields)
        text += " " + field;
    const bool envelope = shape.envelope == Enveloped || (shape.envelope == Either && random.Below(2));
    if (!envelope)
        return text;
    const std::string head = Envelope3(random);
    return head.back() == ' ' ? head + text : head;
}

}

std::string HostileLineText(const std::string& line)
{
    std::string text = line;
    const size_t first = text.find_first_not_of('\r');
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of('\r') - first + 1);
    if (text.substr(0, text.find(' ')) != "SERVER_RESPONCE")
        return text;
    // The envelope word and three address words; a missing one takes nothing.
    for (int i = 0; i < 4; ++i) {
        const size_t blank = text.find(' ');
        text = blank == std::string::npos ? "" : text.substr(blank + 1);
    }
    return text;
}

std::vector<std::string> HostileLobbyLines(unsigned seed, int count)
{
    Random random(seed);
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    while (static_cast<int>(lines.size()) < count) {
        std::string line = OneLine(random);
        // A ping is answered by the parser itself; the tests count the answers.
        if (HostileLineText(line) != "PING")
            lines.push_back(line);
    }
    return lines;
}

}
