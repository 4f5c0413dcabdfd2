// The free-condition check of the filter dialog, and what it lets through: a condition
// the check accepts is put into the window's query and run, which must end in rows or
// an ORA error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzEngine.h"
#include "platform/db/FreeCondition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> columns{"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "NOME",
                                                  "DATA_PEDIDO",       "VALOR",          "Valor Total"};
    static auto engine = fuzz::OpenEngine();
    const std::string_view condition(reinterpret_cast<const char*>(data), size);
    if (db::CheckFreeCondition(condition, columns, "X").kind != db::FreeConditionFault::None) return 0;
    fuzz::Run(*engine, "SELECT * FROM (SELECT P.*, VALOR * 2 \"Valor Total\" FROM KORVA_VEN.PEDIDO P) X WHERE (" +
                           std::string(condition) + "\n)");
    return 0;
}
