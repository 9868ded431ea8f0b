/*
 * Checks how server error codes become texts in two ways. FormatServerError writes into a caller
 * buffer of kServerErrorBufferSize bytes and returns the length. ReadServerError parses a
 * "code:detail" line into a view with the code, a caption, the text and a toFront flag. kTable
 * lists each code range with its text, which has a %s where the detail goes, and WithDetail builds
 * the expected string from it. Further tests cover unknown codes, malformed lines, missing
 * details, format directives inside the detail and the cut at 255 characters.
 */
#include "PrefTestKit.h"
#include "ServerError.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The buffer is sized like the one the formatter expects. Every call also checks that the returned
// length equals strlen of what was written.
std::string Format(int code, const char* detail)
{
    char buffer[kServerErrorBufferSize];
    const int length = FormatServerError(code, buffer, detail);
    EXPECT_EQ(length, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

// The range is inclusive: every code from first to last shares one text.
struct CodeRange {
    int first;
    int last;
    const char* text; // with "%s" where the detail goes
};

// Codes in the gaps between ranges, such as 17 to 50 or 58 to 80, have no text; the unknown-code
// test probes them at the edges.
const std::vector<CodeRange> kTable = {
    {1, 1, "Игрок с Вашим IP адресом уже авторизован"},
    {2, 2, "Игрок с Вашим ником уже авторизован"},
    {3, 3, "Неверное имя или пароль"},
    {4, 4, "Неверная версия протокола"},
    {5, 5, "Неверный процесс авторизации"},
    {6, 6, "Администратор Вас отключил: Причина: %s"},
    {7, 7, "Доступ запрещен, сервера находятся в режиме тестирования"},
    {8, 8, "%s"},
    {9, 9, "Указанный ник уже занят, попробуйте другой"},
    {10, 10, "Ник слишком короткий, попробуйте другой"},
    {11, 11, "Ник слишком длинный, попробуйте другой"},
    {12, 12, "Пароль слишком короткий, попробуйте другой"},
    {13, 13, "Пароль слишком длинный, попрбуйте другой"},
    {14, 14, "Ник не прошел фильтр цензуры, попробуйте другой"},
    {15, 15, "Попробуйте позже"},
    {16, 16, "Вы не можете зарегистрировать ник"},
    {51, 51, "Послана неизвестная команда: %s"},
    {52, 52, "Послана неожидаемая команда: %s"},
    {53, 53, "Отсутствуют аргументы после команды: %s"},
    {54, 54, "Время авторизации фдминистратора вышло"},
    {55, 55, "Время простоя администратора вышло"},
    {56, 56, "Администратор уже авторизован"},
    {57, 57, "Пользователь '%s' не найден"},
    {81, 81, "Неизвестная команда: %s"},
    {82, 82, "Не найден тип игры: %s"},
    {83, 95, "Неверный формат команды: %s"},
    {96, 96, "Вы не можете изменять свой список отзывов"},
    {1000, 1000, "%s"},
    {1001, 1001, "После команды нет аргумента: %s"},
    {1080, 1080, "Комната '%s' не найдена"},
    {1081, 1081, "Стол '%s' не найден"},
    {1100, 1104, "Ошибка при поднятии отложенной игры"},
    {1105, 1105, "Отложенная игра уже поднята"},
    {1106, 1106, "Вы не участвуете в игре"},
    {1107, 1107, "Такой игры нет"},
    {1108, 1108, "Вы уже в игре"},
    {1109, 1109, "Ошибка при поднятии отложенной игры"},
    {1300, 1302, "Не верная команда: %s"},
    {1303, 1304, "Сейчас не время устанавливать конвенции"},
    {1305, 1305, "Партия уже создана"},
    {1306, 1306, "До начала игры наблюдать нельзя"},
    {1307, 1307, "Вы не можете наблюдать за партией,\t\t\t\t\t\t\t\nтак как сами в нее играете"},
    {1308, 1308, "Вы уже наблюдаете за партией"},
    {1309, 1309, "Больше нет мест для наблюдателей"},
    {1310, 1310, "Сначала нужно создать партию"},
    {1311, 1311, "Подождите пока не будут приняты конвенции"},
    {1312, 1312, "Игра уже началась"},
    {1313, 1313, "Все места заняты"},
    {1314, 1314, "Вы уже играете за данным столом"},
    {1315, 1315, "Вы не можете заменить данного игрока"},
    {1316, 1316, "Вы не можете заменить игрока, \nтак как Вы тоже присутствуете за столом"},
    {1317, 1317, "Вы не можете принимать конвенции"},
    {1318, 1319, "Сейчас не время торговаться"},
    {1320, 1320, "Вы пытаетесь заказали не верную масть"},
    {1321, 1321, "Слишком поздно заказывать мизер"},
    {1322, 1322, "Вы не можете предлогать, так как ужу заказан мизер"},
    {1323, 1324, "Вы не можете сейчас выбирать тип игры"},
    {1325, 1326, "Вы сейчас не можете объявлять игру"},
    {1327, 1327, "Не верное значение при объявлении игры"},
    {1328, 1329, "Вы не можете сносить карты"},
    {1330, 1330, "Вы не можете снести две одинаковые карты"},
    {1331, 1331, "Вы не можете снести эти карты, так как не имеете их"},
    {1332, 1333, "Вы не можете выбирать руку"},
    {1334, 1337, "Вы не можете произвести данное действие"},
    {1338, 1339, "Не время для вистования"},
    {1340, 1340, "Пуля отсутствует"},
    {1341, 1343, "Вы не можете уйти в ремиз"},
    {1344, 1344, "Вы не можете произвести данное действие"},
    {1345, 1345, "Не время для предложений"},
    {1346, 1346, "Вы должны предлогать только о самом себе"},
    {1347, 1347, "Вы должны предлогать только о играющем"},
    {1348, 1349, "Не верное количество взяток в предложении"},
    {1350, 1351, "Сейчас не время для хода"},
    {1352, 1352, "Вы не можете походить, так как пасуете, и игра в светлую"},
    {1353, 1353, "Вы пытаетесь положить не верную масть"},
    {1354, 1354, "Вы должны ходить с козыря"},
    {1355, 1355, "Вы не имеете такой карты"},
    {1356, 1358, "Вы не можете ходить за игрока"},
    {1359, 1361, "Вы не можете походить за игрока"},
    {1362, 1363, "Не верный формат команды"},
    {1364, 1364, "Это место уже занято"},
    {1365, 1365, "Неправильное обозначение места"},
    {1366, 1366, "Ваше время вышло, ждите решения игроков"},
    {1367, 1367, "Игрок о котором Вы предлогаете не существует"},
    {1368, 1368, "Вы не можете отменить замену, так как не играете"},
    {1369, 1369, "Вы не можете получить запрашиваемые данные, так как их еще нет"},
    {1370, 1370, "Вы не можете выбрать данную руку"},
    {1000001, 1000002, "Невозможно загрузить игровой модуль '%s'"},
};

// Only the first %s is replaced. A text with none comes back unchanged, so codes whose text takes
// no detail simply ignore it.
std::string WithDetail(const char* text, const std::string& detail)
{
    std::string out = text;
    const size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, detail);
    return out;
}

TEST(ServerError, EveryCodeOfTheTableGivesItsTextWithTheDetail)
{
    for (const CodeRange& range : kTable) {
        for (int code = range.first; code <= range.last; ++code) {
            EXPECT_EQ(Format(code, "деталь"), WithDetail(range.text, "деталь")) << code;
            // The view is read from the same code and detail joined by a colon, the shape a server
            // line has.
            const TServerErrorView view = ReadServerError(bcbAnsiString(code) + ":деталь");
            // 1314 shows no text and brings the table forward; a separate test covers it. Its
            // formatted text is still checked above.
            if (code == 1314)
                continue;
            EXPECT_FALSE(view.toFront);
            EXPECT_EQ(view.caption, bcbAnsiString("Ошибка №: ") + bcbAnsiString(code));
            EXPECT_EQ(view.text, WithDetail(range.text, "деталь").c_str()) << code;
        }
    }
}

TEST(ServerError, CodesOutsideTheTableAreUnknown)
{
    // Each value lies just outside a table range, for example 17 after 16, 1371 after 1370 and
    // 1000003 after 1000002. Zero and a negative value are included as well.
    for (int code : {0, -1, 17, 50, 58, 80, 97, 999, 1002, 1079, 1082, 1110, 1299, 1371, 9999, 1000000, 1000003})
        EXPECT_EQ(Format(code, "x"), "[Неизвестное сообщение]") << code;
}

struct LineCase {
    const char* args;
    int code;
    const char* caption;
    const char* text;
};

class ErrorLineTable : public ::testing::TestWithParam<LineCase> {};

// One parsed line is checked against the code, caption and text it should give, and toFront must
// stay false.
TEST_P(ErrorLineTable, CodeBeforeTheColonAndDetailAfterIt)
{
    const LineCase& c = GetParam();
    const TServerErrorView view = ReadServerError(c.args);
    EXPECT_EQ(view.code, c.code);
    EXPECT_FALSE(view.toFront);
    EXPECT_EQ(view.caption, c.caption);
    EXPECT_EQ(view.text, c.text);
}

// The digits before the first colon are the code, and everything after that colon is the detail,
// word for word, leading space and later colons included. A leading space or plus sign is
// accepted. Letters, trailing garbage, an empty code or a value too big for an int give code 0.
// 4294968649 is 2^32 + 1353, so a parse that wrapped to 32 bits would give 1353; the parse must
// give 0 instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, ErrorLineTable,
    ::testing::Values(
        LineCase{"1353", 1353, "Ошибка №: 1353", "Вы пытаетесь положить не верную масть"},
        LineCase{"51", 51, "Ошибка №: 51", "Послана неизвестная команда: "},
        LineCase{"51:MOVEZ AS", 51, "Ошибка №: 51", "Послана неизвестная команда: MOVEZ AS"},
        LineCase{"57", 57, "Ошибка №: 57", "Пользователь '' не найден"},
        LineCase{"6", 6, "Ошибка №: 6", "Администратор Вас отключил: Причина: не известна"},
        LineCase{"6:", 6, "Ошибка №: 6", "Администратор Вас отключил: Причина: не известна"},
        LineCase{"6: флуд", 6, "Ошибка №: 6", "Администратор Вас отключил: Причина:  флуд"},
        LineCase{"8", 8, "Ошибка №: 8", ""}, LineCase{"8:Сервер: перезапуск", 8, "Ошибка №: 8", "Сервер: перезапуск"},
        LineCase{"83", 83, "Ошибка №: 83", "Неверный формат команды: "},
        LineCase{"83:MOVE", 83, "Ошибка №: 83", "Неверный формат команды: MOVE"},
        LineCase{"95: x:y", 95, "Ошибка №: 95", "Неверный формат команды:  x:y"},
        LineCase{"1307", 1307, "Ошибка №: 1307",
                 "Вы не можете наблюдать за партией,\t\t\t\t\t\t\t\nтак как сами в нее играете"},
        LineCase{"9999", 9999, "Ошибка №: 9999", "[Неизвестное сообщение]"},
        LineCase{"abc", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{"abc:1353", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{"1353x", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{" 1353", 1353, "Ошибка №: 1353", "Вы пытаетесь положить не верную масть"},
        LineCase{"+1353:", 1353, "Ошибка №: 1353", "Вы пытаетесь положить не верную масть"},
        LineCase{"", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{":", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{"4294968649", 0, "Ошибка №: 0", "[Неизвестное сообщение]"},
        LineCase{"99999999999999999999:x", 0, "Ошибка №: 0", "[Неизвестное сообщение]"}));

TEST(ServerError, AlreadyAtTheTableShowsNothingAndBringsTheTableForward)
{
    // A detail or a leading space does not change this code's handling.
    for (const char* args : {"1314", "1314:x", " 1314"}) {
        const TServerErrorView view = ReadServerError(args);
        EXPECT_TRUE(view.toFront) << args;
        EXPECT_EQ(view.text, "");
    }
}

// With a null detail, 51, 52, 53 and 57 use shorter or other wordings without the colon part. Code
// 6 gives its unknown reason, 83 keeps its colon with nothing after it, and a code whose text has
// no %s is unchanged.
TEST(ServerError, WithoutADetailFourCodesHaveShorterTexts)
{
    EXPECT_EQ(Format(51, nullptr), "Послана неизвестная команда");
    EXPECT_EQ(Format(52, nullptr), "Послана неожидаемая команда");
    EXPECT_EQ(Format(53, nullptr), "Отсутствуют аргументы после команды");
    EXPECT_EQ(Format(57, nullptr), "Запршиваемый пользователь не найден");
    EXPECT_EQ(Format(6, nullptr), "Администратор Вас отключил: Причина: не известна");
    EXPECT_EQ(Format(83, nullptr), "Неверный формат команды: ");
    EXPECT_EQ(Format(1353, nullptr), "Вы пытаетесь положить не верную масть");
}

// Directives in the detail are copied as plain characters and never read as a format, in the
// formatter and in the parsed line alike.
TEST(ServerError, DetailIsTextNotAFormat)
{
    for (const char* detail : {"%s", "%d%d%d%d", "%n%n", "100%", "%.300s%s"})
        EXPECT_EQ(Format(81, detail), std::string("Неизвестная команда: ") + detail);
    const TServerErrorView view = ReadServerError("8:%s%s%s%n");
    EXPECT_EQ(view.text, "%s%s%s%n");
}

// The text is cut at 255 characters, which with its terminator fills the buffer. Detail lengths
// near the cut and far past it are all tried.
TEST(ServerError, LongTextIsCutAt255CharactersInsideTheBuffer)
{
    for (size_t detailLength : {232u, 233u, 234u, 300u, 100000u}) {
        const std::string detail(detailLength, 'x');
        // Guard bytes after the 256 that the function may use.
        std::vector<char> memory(kServerErrorBufferSize + 64, '#');
        const int length = FormatServerError(1080, memory.data(), detail.c_str());
        const std::string full = "Комната '" + detail + "' не найдена";
        const size_t expected = std::min<size_t>(full.size(), 255);
        EXPECT_EQ(length, static_cast<int>(expected)) << detailLength;
        EXPECT_EQ(std::string(memory.data()), full.substr(0, expected));
        // Every guard byte after the buffer must still hold '#', so nothing is written beyond it,
        // however long the detail.
        for (size_t i = kServerErrorBufferSize; i < memory.size(); ++i)
            ASSERT_EQ(memory[i], '#') << "byte " << i << " written, detail of " << detailLength;
    }
    // The parsed view's text is cut to 255 characters in the same way.
    EXPECT_EQ(ReadServerError(bcbAnsiString(AnsiString("8:" + std::string(1000, 'y')))).text.Length(), 255);
}

}
