// "Selecionar Todos" and "Desmarcar Todos" re-open the load lists: the rows read before are
// loaded again only while nothing the list reads changed, and the user always sees what
// a real re-open shows.
#include <functional>
#include <regex>
#include <set>

#include "invoicing/tests/Fixture.h"
#include "platform/core/Text.h"

namespace fat {
namespace {

class Selecao : public Bancada {
protected:
    // On disk: another connection writes to it.
    Selecao() : Bancada(testing_db::Storage::File) {}
    TF_Faturamento* AbreTodos() {
        auto* f = Abre();
        for (ui::CheckBox* c : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados}) robot.Click(*c);
        return f;
    }
    // The embedded engine can tell that nothing changed; a server cannot, and re-reads.
    bool Reutiliza() {
        return std::string(t.Database().Engine().HandOver().engine) == db::kEmbeddedEngine;
    }
    // Every row and value of a list in its order, the marks left out.
    static std::string Conteudo(db::DataSet& q) {
        std::string out;
        q.First();
        while (!q.Eof()) {
            for (int i = 0; i < q.FieldCount(); ++i)
                if (q.Fields(i)->FieldName() != "SELECAO_EDOC") out += q.Fields(i)->AsString() + "|";
            out += "\n";
            q.Next();
        }
        q.First();
        return out;
    }
    // What the list's statement reads now with the list's parameters.
    std::string Lido(TF_Faturamento& f) {
        db::Query q(&t.Database());
        q.SQL().SetText(f.Q_Romaneio->SQL().Text());
        for (int i = 0; i < f.Q_Romaneio->ParamCount(); ++i) {
            q.Params().Items(i)->SetDataType(f.Q_Romaneio->Params().Items(i)->DataType());
            q.Params().Items(i)->SetValue(f.Q_Romaneio->Params().Items(i)->Value());
        }
        q.Open();
        return Conteudo(q);
    }
    std::string Marcas(TF_Faturamento& f) {
        std::string s;
        auto* g = f.cxGrid1DBTableView1;
        for (int i = 0; i < g->RowCount(); ++i) s += g->CellText(i, f.cxRomaneio);
        return s;
    }
};

TEST_F(Selecao, TheListIsReadAgainWheneverWhatItReadsMayHaveChanged) {
    for (int seq : {1, 2, 3}) {
        Romaneio(seq);
        Pedido(seq);
    }
    auto* f = AbreTodos();
    auto* q = f->Q_Romaneio;
    auto* g = f->cxGrid1DBTableView1;
    const bool reutiliza = Reutiliza();
    struct Caso {
        const char* o_que;
        std::function<void()> antes;
        bool lista_lida;  // the statement runs again
        ui::SpeedButton* botao;
        const char* marcas;
    } casos[] = {
        {"a mark in the cache", [&] { robot.ToggleCheck(*g, 1, f->cxRomaneio); }, false, f->b_SelecionarTodos,
         "111"},
        {"nothing at all", [] {}, false, f->romaneios.b_DesmarcarTodos, "000"},
        {"the invert, then select none", [&] { robot.Click(*f->b_InverterSelecao); }, false,
         f->romaneios.b_DesmarcarTodos, "000"},
        {"a load list sealed on the same connection",
         [&] { t.Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-9' WHERE SEQUENCIAL_ROMANEIO = 2"); }, true,
         f->b_SelecionarTodos, "111"},
        {"a load list left without plate on another connection",
         [&] {
             auto outra = t.Database().OpenSecondConnection();
             db::Binds nada;
             outra->Execute("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = NULL WHERE SEQUENCIAL_ROMANEIO = 3", nada);
         },
         true, f->b_SelecionarTodos, "111"},
        {"a sequence number taken", [&] { t.Exec("SELECT KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL"); }, true,
         f->b_SelecionarTodos, "111"},
        {"the states asked for changed", [&] { q->ParamByName("FATURADOS")->SetAsInteger(0); }, true,
         f->b_SelecionarTodos, "111"},
        {"back to the states of the refresh", [&] { q->ParamByName("FATURADOS")->SetAsInteger(1); }, true,
         f->b_SelecionarTodos, "111"},
        {"and nothing since", [] {}, false, f->b_SelecionarTodos, "111"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        c.antes();
        f->grava_romaneio = false;
        robot.Click(*c.botao);
        EXPECT_EQ(q->RowsReused(), reutiliza && !c.lista_lida);
        EXPECT_EQ(Marcas(*f), c.marcas);
        // Select none posts every row with the full checks, as after any re-open.
        EXPECT_EQ(f->grava_romaneio, std::string(c.marcas) == "000");
        // Apart from the marks the rows are what the statement reads now.
        EXPECT_EQ(Conteudo(*q), Lido(*f));
    }
    EXPECT_EQ(Linhas(*f), "1:A 2:A 3:P");
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", db::Value(2)));
    EXPECT_EQ(q->FieldByName("NUMERO_LACRE")->AsString(), "L-9");
}

// The re-use rests on the list's statement reading nothing but tables and its parameters:
// no clock, no user or session value, no sequence. A function added to it must be looked
// at for that and then listed here.
TEST_F(Selecao, TheListReadsOnlyTablesAndItsParameters) {
    auto* f = Abre();
    std::string texto = core::UpperCase(f->Q_Romaneio->SQL().Text());
    // Comments and quoted texts say nothing about what is called.
    texto = std::regex_replace(texto, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    texto = std::regex_replace(texto, std::regex(R"(--[^\n]*)"), " ");
    texto = std::regex_replace(texto, std::regex(R"('[^']*')"), "''");
    const std::set<std::string> sintaxe = {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "EXISTS", "WHEN",
                                           "THEN", "ELSE", "ON", "JOIN", "AS"};
    const std::set<std::string> auditadas = {"NVL",   "COUNT", "SUM",  "MAX",     "DECODE", "MOD",
                                             "SUBSTR", "TRUNC", "TRIM", "TO_CHAR", "KORVA_FRO.DESCRICAO_EQUIPAMENTO"};
    std::regex chamada(R"(([A-Z_][A-Z0-9_$#]*(\.[A-Z_][A-Z0-9_$#]*)*)\s*\()");
    std::set<std::string> chamadas;
    for (std::sregex_iterator i(texto.begin(), texto.end(), chamada), fim; i != fim; ++i)
        if (!sintaxe.count((*i)[1])) chamadas.insert((*i)[1]);
    for (const std::string& c : chamadas) EXPECT_TRUE(auditadas.count(c)) << c << " is not audited";
    for (const char* palavra : {"SYSDATE", "SYSTIMESTAMP", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
                                "USER", "UID", "USERENV", "SYS_CONTEXT", "NEXTVAL", "CURRVAL", "ROWNUM", "DBMS_RANDOM"})
        EXPECT_FALSE(std::regex_search(texto, std::regex(std::string("\\b") + palavra + "\\b"))) << palavra;
}

}  // namespace
}  // namespace fat
