// The check of a condition a user typed for a filter: which fault it names, and
// that the functions it lets through are the function table's free-filter ones.
#include <gtest/gtest.h>

#include "platform/db/FreeCondition.h"

namespace {

using db::CheckFreeCondition;
using Fault = db::FreeConditionFault;

// The columns the checks accept. "Valor Total" holds a space and mixed case, so a condition has to
// quote it, while an unquoted nome still matches NOME.
const std::vector<std::string> kColumns{"CODIGO", "NOME", "DATA", "Valor Total"};

// Each case pairs a condition with the kind of fault and its text. For an unknown column the text
// leaves out the qualifier but keeps quotes: X.SENHA gives SENHA, and "SENHA" in quotes comes back
// quoted.
TEST(FreeCondition, NamesTheFault) {
    struct Case {
        const char* condition;
        Fault::Kind kind;
        const char* text;
    } cases[] = {
        {"CODIGO = 1 AND nome LIKE 'A%'", Fault::None, ""},
        {"X.CODIGO IN (1, 2) OR \"Valor Total\" > 10", Fault::None, ""},
        {"DATA BETWEEN ADD_MONTHS(SYSDATE, -1) AND LAST_DAY(SYSDATE)", Fault::None, ""},
        {"coalesce(NOME, 'x') = 'x' AND trunc(DATA) = DATA", Fault::None, ""},
        {"CASE WHEN CODIGO > 1 THEN 1 ELSE 0 END = 1", Fault::None, ""},
        {"NOME = 'sem fim", Fault::Unreadable, nullptr},
        {"CODIGO = 1 /* x */", Fault::Comment, ""},
        {"CODIGO = :P", Fault::Bind, ""},
        {"CODIGO = 1; DELETE FROM T", Fault::Separator, ""},
        {"(CODIGO = 1", Fault::Parentheses, ""},
        {"CODIGO = 1)", Fault::Parentheses, ""},
        {"CODIGO@MASTER = 1", Fault::DatabaseLink, ""},
        {"SENHA = 'x'", Fault::UnknownColumn, "SENHA"},
        {"\"SENHA\" = 'x'", Fault::UnknownColumn, "\"SENHA\""},
        {"X.SENHA = 'x'", Fault::UnknownColumn, "SENHA"},
        {"\"NOME\".X = 1", Fault::QualifiedName, "NOME"},
        {"E.NOME = 'x'", Fault::Table, "E"},
        // Engine functions a free filter may not call, and routines.
        {"TRANSLATE(NOME, 'a', 'b') = 'x'", Fault::Function, "TRANSLATE"},
        {"SQRT(CODIGO) = 2", Fault::Function, "SQRT"},
        {"ORA_NEXTVAL('S') = 1", Fault::Function, "ORA_NEXTVAL"},
        {"KORVA.PKG_KORVA.GET_EMPRESA() = 1", Fault::Table, "KORVA"},
        {"CODIGO IN (SELECT 1 FROM DUAL)", Fault::UnknownColumn, "SELECT"},
        // What the translator refuses (an operand missing once hung it; nesting past its limit).
        {"NOME = - || 'x'", Fault::Unreadable, "ORA-00936"},
        {"(|| 'x')", Fault::Unreadable, "ORA-00936"},
        {"NOME || = 'x'", Fault::Unreadable, "ORA-00936"},
        {"CODIGO = 1 AND ROWNUM > 1", Fault::UnknownColumn, "ROWNUM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // X is the table alias the check accepts as a qualifier: X.CODIGO passes, while E.NOME is
        // a Table fault naming E.
        Fault f = CheckFreeCondition(c.condition, kColumns, "X");
        EXPECT_EQ(f.kind, c.kind) << f.text;
        // A null text means ORA-01756 may stand anywhere in the message. Other Unreadable cases
        // compare just the start, as the rest of the message is free to vary, and the remaining
        // kinds must match the whole text.
        if (!c.text) EXPECT_NE(f.text.find("ORA-01756"), std::string::npos) << f.text;
        else if (c.kind == Fault::Unreadable) EXPECT_EQ(f.text.rfind(c.text, 0), 0u) << f.text;
        else EXPECT_EQ(f.text, c.text);
    }
}

// The limit lies between the two depths tried: 300 balanced parentheses are refused as Unreadable
// with ORA-06550, not as a Parentheses fault, and 50 around the same condition pass.
TEST(FreeCondition, RefusesNestingPastTheLimit) {
    const std::string deep = std::string(300, '(') + "CODIGO = 1" + std::string(300, ')');
    Fault f = CheckFreeCondition(deep, kColumns, "X");
    EXPECT_EQ(f.kind, Fault::Unreadable);
    EXPECT_NE(f.text.find("ORA-06550"), std::string::npos) << f.text;
    const std::string fine = std::string(50, '(') + "CODIGO = 1" + std::string(50, ')');
    EXPECT_EQ(CheckFreeCondition(fine, kColumns, "X").kind, Fault::None);
}

}  // namespace
