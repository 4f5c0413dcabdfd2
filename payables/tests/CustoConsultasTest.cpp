// The allocation line dialog's statements on a chart with decoys: each commitment, cost object
// or account the user may not charge sits beside the ones he may, so every condition that
// keeps it out has a row it alone keeps out.
//
// Company 1 is a branch of company 2 (whose accounts it sees); company 4 is a branch of 3, a
// company 1 has nothing to do with. Employee 1 is the user, employee 2 somebody else.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "payables/U_Titulo_Pagar_Detalhe_Custo.sql.h"
#include "payables/tests/Titulos.h"

namespace {

namespace sql = U_Titulo_Pagar_Detalhe_Custo_sql;
using titulos_teste::TextoDe;
using titulos_teste::Titulos;
using Binds = std::vector<std::pair<const char*, std::int64_t>>;

class ConsultasCusto : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}});
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 4}});
        for (const auto& [grupo, tipo] : {std::pair{1, "D"}, std::pair{2, "R"}, std::pair{3, "I"}})
            t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", grupo}, {"DESCRICAO", tipo}, {"TIPO", tipo}});
        // 50 and 57 (group I) are the ones to offer; 51 is a revenue, 52 inactive, 53 not
        // financial, 54 linked to nothing, 55 only elsewhere, 56 only to another user's object,
        // 58 (unified chart) an account with children.
        struct Empenho {
            int codigo, grupo, ativo, financeiro;
        };
        for (const Empenho& e : {Empenho{50, 1, 1, 1}, Empenho{51, 2, 1, 1}, Empenho{52, 1, 0, 1}, Empenho{53, 1, 1, 0},
                                 Empenho{54, 1, 1, 1}, Empenho{55, 1, 1, 1}, Empenho{56, 1, 1, 1}, Empenho{57, 3, 1, 1},
                                 Empenho{58, 1, 1, 1}})
            t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", e.codigo}, {"DESCRICAO", "EMPENHO " + std::to_string(e.codigo)},
                                           {"CODIGO_GRUPO_EMPENHO", e.grupo}, {"ATIVO", e.ativo},
                                           {"TIPO_EMPENHO_FINANCEIRO", e.financeiro}});
        // Objects 7 and 13 (no ATIVO) the user may charge on 50; 8 is employee 2's, 9 inactive,
        // 10 linked to no commitment, 11 only to 51, 12 only in company 2.
        for (int objeto : {7, 8, 9, 10, 11, 12, 13}) {
            t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", objeto}, {"DESCRICAO", "OBJETO " + std::to_string(objeto)}});
            t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", objeto},
                                                            {"CODIGO_FUNCIONARIO", objeto == 8 ? 2 : 1}});
        }
        t.Exec("UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 9");
        t.Exec("UPDATE KORVA_GER.OBJETO_CUSTO SET ATIVO = NULL WHERE CODIGO_OBJETO_CUSTO = 13");
        struct Vinculo {
            int empenho, empresa, objeto, conta;
        };
        int id = 0;
        for (const Vinculo& v : {Vinculo{50, 1, 7, 501}, Vinculo{50, 1, 8, 601}, Vinculo{50, 1, 9, 601}, Vinculo{50, 2, 12, 601},
                                 Vinculo{50, 1, 13, 601}, Vinculo{51, 1, 7, 601}, Vinculo{51, 1, 11, 601}, Vinculo{52, 1, 7, 601},
                                 Vinculo{53, 1, 7, 601}, Vinculo{55, 2, 7, 601}, Vinculo{56, 1, 8, 601}, Vinculo{57, 1, 7, 601}})
            t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", ++id}, {"CODIGO_EMPENHO", v.empenho},
                                                 {"CODIGO_EMPRESA", v.empresa}, {"CODIGO_OBJETO_CUSTO", v.objeto},
                                                 {"CODIGO_CONTA_CONTABIL", v.conta}});
        // Accounts numbered after the commitments (unified chart): 501 with the one object 10,
        // 601 with four, 571 of the head company 2, 551 of the unrelated company 3, 581 with
        // the child 582.
        struct Conta {
            int chave, empresa, conta, centro;
        };
        for (const Conta& c : {Conta{501, 1, 50, 1}, Conta{511, 1, 51, 0}, Conta{521, 1, 52, 0}, Conta{531, 1, 53, 0},
                               Conta{551, 3, 55, 1}, Conta{571, 2, 57, 0}, Conta{581, 1, 58, 0}, Conta{582, 1, 5801, 0},
                               Conta{601, 1, 60, 1}})
            t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", c.chave}, {"CODIGO_EMPRESA", c.empresa},
                                                  {"CONTA", c.conta}, {"DESCRICAO", "CONTA " + std::to_string(c.conta)},
                                                  {"POSSUI_CENTRO_CUSTO", c.centro}});
        t.Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET CONTA_SUPERIOR = 581 WHERE CODIGO_CONTA_CONTABIL = 582");
        for (const auto& [conta, objeto] :
             {std::pair{501, 10}, std::pair{601, 7}, std::pair{601, 8}, std::pair{601, 9}, std::pair{601, 13}})
            t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
    }

    static std::unique_ptr<db::Query> Abre(const std::vector<std::string>& texto, const Binds& binds) {
        auto q = NovaQuery(texto);
        for (const auto& [nome, valor] : binds) q->ParamByName(nome)->SetAsInteger(valor);
        q->Open();
        return q;
    }
    // The distinct codes of a search's column, ascending, separated by blanks.
    static std::string Codigos(const std::vector<std::string>& texto, const Binds& binds, const char* coluna) {
        auto q = Abre(texto, binds);
        std::set<std::int64_t> lidos;
        for (q->First(); !q->Eof(); q->Next()) lidos.insert(q->FieldByName(coluna)->AsInteger());
        std::string s;
        for (std::int64_t c : lidos) s += (s.empty() ? "" : " ") + std::to_string(c);
        return s;
    }
    // Every row, its columns joined by "/", rows by ";".
    static std::string Linhas(const std::vector<std::string>& texto, const Binds& binds) {
        auto q = Abre(texto, binds);
        std::string s;
        for (q->First(); !q->Eof(); q->Next()) {
            if (!s.empty()) s += ";";
            for (int i = 0; i < q->FieldCount(); ++i)
                s += (i ? "/" : "") + (q->Fields(i)->IsNull() ? std::string("<nulo>") : q->Fields(i)->AsString());
        }
        return s;
    }
};

TEST_F(ConsultasCusto, EmpenhosDoUsuarioSemPlanoUnificado) {
    struct Caso {
        std::int64_t empresa, empenho;
        const char* esperado;
    };
    for (const Caso& k : {Caso{1, 0, "50 57"}, Caso{1, 50, "50"}, Caso{1, 56, ""}, Caso{2, 0, "50 55"}, Caso{3, 0, ""}}) {
        SCOPED_TRACE(std::to_string(k.empresa) + "/" + std::to_string(k.empenho));
        EXPECT_EQ(Codigos(sql::PesquisaEmpenho, {{"CODIGO_EMPRESA", k.empresa}, {"CODIGO_EMPENHO", k.empenho}},
                          "Código Empenho"),
                  k.esperado);
    }
}

TEST_F(ConsultasCusto, EmpenhosDoPlanoUnificadoSaoContasFolhaDaEmpresaOuDaMatriz) {
    struct Caso {
        std::int64_t empresa, empenho;
        const char* esperado;
    };
    // Company 3 sees its own 55, not 57 of company 2 (3 is nobody's branch).
    for (const Caso& k : {Caso{1, 0, "50 57"}, Caso{1, 57, "57"}, Caso{1, 58, ""}, Caso{3, 0, "55"}, Caso{4, 0, "55"}}) {
        SCOPED_TRACE(std::to_string(k.empresa) + "/" + std::to_string(k.empenho));
        EXPECT_EQ(Codigos(sql::PesquisaEmpenhoUnificado, {{"CODIGO_EMPRESA", k.empresa}, {"CODIGO_EMPENHO", k.empenho}},
                          "Conta Contábil"),
                  k.esperado);
    }
}

TEST_F(ConsultasCusto, ObjetosDoUsuarioLigadosAoEmpenho) {
    struct Caso {
        std::int64_t empenho, empresa, objeto;
        const char* esperado;
    };
    for (const Caso& k : {Caso{50, 1, 0, "7 13"}, Caso{50, 1, 7, "7"}, Caso{50, 1, 8, ""}, Caso{50, 2, 0, "12"},
                          Caso{51, 1, 0, "7 11"}}) {
        SCOPED_TRACE(std::to_string(k.empenho) + "/" + std::to_string(k.empresa) + "/" + std::to_string(k.objeto));
        EXPECT_EQ(Codigos(sql::PesquisaObjeto,
                          {{"CODIGO_EMPENHO", k.empenho}, {"CODIGO_EMPRESA", k.empresa}, {"CODIGO_OBJETO_CUSTO", k.objeto}},
                          "Código"),
                  k.esperado);
    }
}

TEST_F(ConsultasCusto, ObjetosDoPlanoUnificadoSoDaContaQuandoElaTemVarios) {
    struct Caso {
        std::int64_t varios, conta, objeto;
        const char* esperado;
    };
    for (const Caso& k : {Caso{0, 0, 0, "7 10 11 12 13"}, Caso{0, 0, 10, "10"}, Caso{1, 601, 0, "7 13"},
                          Caso{1, 601, 13, "13"}, Caso{1, 501, 0, "10"}}) {
        SCOPED_TRACE(std::to_string(k.varios) + "/" + std::to_string(k.conta) + "/" + std::to_string(k.objeto));
        EXPECT_EQ(Codigos(sql::PesquisaObjetoUnificado,
                          {{"VARIOS", k.varios}, {"CODIGO_CONTA_CONTABIL", k.conta}, {"CODIGO_OBJETO_CUSTO", k.objeto}},
                          "Código"),
                  k.esperado);
    }
}

// The account of a commitment: its key, cost centre, number of objects and, with one object,
// that object and its name.
TEST_F(ConsultasCusto, ContaDoEmpenhoComSeusObjetos) {
    struct Caso {
        std::int64_t empenho, empresa;
        const char* esperado;
    };
    for (const Caso& k : {Caso{50, 1, "50/501/50/1/1/10/OBJETO 10"}, Caso{60, 1, "60/601/60/1/4/<nulo>/<nulo>"},
                          Caso{57, 1, "57/571/57/0/0/<nulo>/<nulo>"}, Caso{55, 1, ""}, Caso{55, 4, "55/551/55/1/0/<nulo>/<nulo>"},
                          Caso{50, 2, ""}}) {
        SCOPED_TRACE(std::to_string(k.empenho) + "/" + std::to_string(k.empresa));
        EXPECT_EQ(Linhas(sql::Q_ContaContabil, {{"CODIGO_EMPENHO", k.empenho}, {"CODIGO_EMPRESA", k.empresa}}), k.esperado);
    }
}

TEST_F(ConsultasCusto, ContaOndeOEmpenhoELancadoEHistoricoVisivel) {
    EXPECT_EQ(Linhas(sql::ContaDoEmpenho, {{"CODIGO_EMPENHO", 50}, {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", 7}}),
              "50 - CONTA 50");
    EXPECT_EQ(Linhas(sql::ContaDoEmpenho, {{"CODIGO_EMPENHO", 50}, {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", 13}}),
              "60 - CONTA 60");
    EXPECT_EQ(Linhas(sql::ContaDoEmpenho, {{"CODIGO_EMPENHO", 54}, {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", 7}}), "");
    // Another accounting setting does not show the history.
    t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$_outro_parametro"}, {"VALOR_N", 1}});
    EXPECT_EQ(Linhas(sql::VisualizaHistorico, {}), "");
    t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$_visualiza_historico_titulo_pagar"}, {"VALOR_N", 0}});
    EXPECT_EQ(Linhas(sql::VisualizaHistorico, {}), "0");
}

}  // namespace
