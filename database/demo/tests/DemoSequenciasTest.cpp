#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoSequencias.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/DemoCopia.h"
#include "platform/core/DateTime.h"

namespace {

// Every sequence the schema files create is listed, and only those.
TEST(DemoSequencias, ListsEverySequenceOfTheSchema) {
    std::set<std::string> criadas, padroes;
    const std::regex criacao(R"(^\s*CREATE\s+SEQUENCE\s+([A-Z0-9_]+\.[A-Z0-9_]+))");
    const std::regex padrao(R"(DEFAULT\s+([A-Z0-9_]+\.[A-Z0-9_]+)\.NEXTVAL)");
    for (const std::string& arquivo : database::SchemaFiles()) {
        std::ifstream in(arquivo);
        std::stringstream texto;
        texto << in.rdbuf();
        for (const std::string& comando : database::SplitStatements(texto.str())) {
            std::smatch m;
            if (std::regex_search(comando, m, criacao)) criadas.insert(m[1]);
            for (std::sregex_iterator i(comando.begin(), comando.end(), padrao), fim; i != fim; ++i)
                padroes.insert((*i)[1]);
        }
    }
    std::set<std::string> listadas, marcadas;
    for (const demo::ChaveDaSequencia& s : demo::ChavesDasSequencias()) {
        listadas.insert(s.sequencia);
        if (s.padraoDaColuna) marcadas.insert(s.sequencia);
    }
    EXPECT_EQ(listadas, criadas);
    // A server refuses to drop a sequence a column's default draws.
    EXPECT_EQ(marcadas, padroes);
    EXPECT_EQ(listadas.size(), demo::ChavesDasSequencias().size()) << "uma sequência listada duas vezes";
}

// On the sessions' demo each sequence gives, next, a key no row holds: the closing window's
// first weight import (a box of KORVA_VEN.ITEM_PEDIDO_LOTE), the first title conversion, the
// first new load list, CT-e insurance and billing-day rows among them.
TEST(DemoSequencias, EverySequenceIsPastItsRows) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    std::string atras;
    for (const demo::ChaveDaSequencia& s : demo::ChavesDasSequencias()) {
        if (s.tabela == nullptr) continue;
        const std::int64_t maior =
            demo::Chave64(demo::Escalar(*e, std::string("SELECT NVL(MAX(") + s.coluna + "), 0) FROM " + s.tabela));
        const std::int64_t proxima =
            demo::Chave64(demo::Escalar(*e, std::string("SELECT ") + s.sequencia + ".NEXTVAL FROM DUAL"));
        if (proxima <= maior)
            atras += std::string(s.sequencia) + " " + std::to_string(proxima) + " <= " + std::to_string(maior) + "\n";
    }
    EXPECT_EQ(atras, "");
}

}  // namespace
