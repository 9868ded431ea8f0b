/*
 * Checks MessageText, which writes the text for a numeric code into a caller's buffer, merges in
 * an optional extra text, and returns the length written. The tests cover known codes, codes
 * outside the table, cutting to the buffer, and extra text holding percent signs.
 */
#include "MessageText/MessageText.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct MessageCase {
    int code;
    const char* extra; // nullptr: no extra text at all
    const char* expected;
};

// Also checks that the returned count equals the string length in the buffer.
std::string Text(int code, const char* extra)
{
    char buffer[MessageTextSize];
    int n = MessageText(code, buffer, extra);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size()));
    return buffer;
}

TEST(MessageText, CodesGiveTheirTexts)
{
    // Null and empty extra differ. For 51 the empty extra keeps the colon and space while null
    // drops them, and for 57 null switches to a text without a name. Codes 8 and 1000 return the
    // extra verbatim, 16 ignores it, and 1100, 1104 and 1109 share one text.
    const MessageCase cases[] = {
        {1, "", "Игрок с Вашим IP адресом уже авторизован"},
        {3, "", "Неверное имя или пароль"},
        {6, "спам", "Администратор Вас отключил: Причина: спам"},
        {6, "", "Администратор Вас отключил: Причина: не известна"},
        {6, nullptr, "Администратор Вас отключил: Причина: не известна"},
        {8, "свой текст", "свой текст"},
        {8, "", ""},
        {13, "", "Пароль слишком длинный, попрбуйте другой"},
        {16, "x", "Вы не можете зарегистрировать ник"},
        {51, "FOO", "Послана неизвестная команда: FOO"},
        {51, "", "Послана неизвестная команда: "},
        {51, nullptr, "Послана неизвестная команда"},
        {52, nullptr, "Послана неожидаемая команда"},
        {53, "X", "Отсутствуют аргументы после команды: X"},
        {54, "", "Время авторизации фдминистратора вышло"},
        {57, "bob", "Пользователь 'bob' не найден"},
        {57, nullptr, "Запршиваемый пользователь не найден"},
        {83, "A B", "Неверный формат команды: A B"},
        {95, "", "Неверный формат команды: "},
        {1000, "как есть", "как есть"},
        {1080, "R1", "Комната 'R1' не найдена"},
        {1100, "", "Ошибка при поднятии отложенной игры"},
        {1104, "", "Ошибка при поднятии отложенной игры"},
        {1109, "", "Ошибка при поднятии отложенной игры"},
        {1300, "BID", "Не верная команда: BID"},
        {1307, "", "Вы не можете наблюдать за партией,\t\t\t\t\t\t\t\nтак как сами в нее играете"},
        {1316, "", "Вы не можете заменить игрока, \nтак как Вы тоже присутствуете за столом"},
        {1344, "", "Вы не можете произвести данное действие"},
        {1370, "", "Вы не можете выбрать данную руку"},
        {1000001, "CHESS", "Невозможно загрузить игровой модуль 'CHESS'"},
        {1000002, "PREF", "Невозможно загрузить игровой модуль 'PREF'"},
    };
    for (const MessageCase& c : cases)
        EXPECT_EQ(Text(c.code, c.extra), c.expected) << "code " << c.code;
}

TEST(MessageText, CodesOutsideTheTableAreUnknown)
{
    // Neighbours of known codes, such as 1099 and 1110 beside the 1100 group or 1000000 and
    // 1000003 beside the module codes, check the table's edges.
    for (int code : {0, -1, 17, 50, 58, 80, 97, 999, 1002, 1079, 1082, 1099, 1110, 1299, 1371, 1000000, 1000003})
        EXPECT_EQ(Text(code, "x"), "[Неизвестное сообщение]") << "code " << code;
}

TEST(MessageText, LongExtraTextIsCutToTheBuffer)
{
    // The result is cut to 255 bytes whether the extra is the whole text, as with 8, or follows a
    // prefix, as with 51.
    std::string extra(1000, 'z');
    EXPECT_EQ(Text(8, extra.c_str()), std::string(255, 'z'));
    std::string cut = Text(51, extra.c_str());
    EXPECT_EQ(cut.size(), 255u);
    EXPECT_EQ(cut.rfind("Послана неизвестная команда: ", 0), 0u);

    // A size of 8 leaves 7 bytes plus the terminator, and substr on the expected text shows the
    // cut counts bytes.
    char small[8];
    EXPECT_EQ(MessageText(3, small, "", sizeof small), 7);
    EXPECT_EQ(std::string(small), std::string("Неверное имя или пароль").substr(0, 7));
}

TEST(MessageText, PercentInExtraTextIsKeptAsItIs)
{
    // The extra is copied, not used as a format, so %s%d%n stay literal.
    EXPECT_EQ(Text(81, "%s%d%n"), "Неизвестная команда: %s%d%n");
}

}
