// The titles tab of the outgoing-note editor: what refuses a generation or an added title,
// the generation by the payment condition, and the number a FRIG note's next title takes.
#include "invoicing/outgoing_note/TitulosNota.h"

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

namespace fat {
namespace {

using namespace notas_saida;

class Titulos : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"CODIGO_CONDICAO_PAGAMENTO", "30/60/90"}, {"DESCRICAO", "3X"}});
        for (int p = 1; p <= 3; ++p)
            t.Insert("KORVA_VEN.PARCELA_CONDICAO",
                     {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 4}, {"PARCELA", p}, {"DIAS", 30 * p}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9}, {"NOTA_SAIDA", 812}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", 5}, {"CODIGO_CLIENTE", 7}, {"VALOR_TOTAL", 100},
                                          {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    }
    std::string Titulos9() {
        auto q = NovaQuery(U_Faturamento_Nota_Saida_sql::Q_Titulos);
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(9);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(5);
        q->ParamByName("PEDIDO_VAZIO")->SetAsInteger(5);
        q->Open();
        std::string s;
        for (q->First(); !q->Eof(); q->Next())
            s += q->FieldByName("NUMERO_TITULO")->AsString() + "=" +
                 std::to_string(q->FieldByName("VALOR")->AsCurrency().Raw() / 100) + "@" +
                 core::FormatDateTime("dd/mm", q->FieldByName("DATA_VENCIMENTO")->AsDateTime()) + "#" +
                 q->FieldByName("CONTADOR")->AsString() + " ";
        return s;
    }
};

TEST_F(Titulos, GenerationAndAdditionNeedAgentSpeciesAndARegisteredCondition) {
    struct Caso {
        std::int64_t agente, especie;
        const char* condicao;
        const char* mensagem;  // "" when accepted
    } casos[] = {
        {0, 1, "30/60/90", "Agente de Vendas deve ser informado!"},
        {3, 0, "30/60/90", "Espécie de cobrança deve ser informada!"},
        {3, 1, "0", "Condição de Pagamento deve ser informada!"},
        {3, 1, "45", "Condição de Pagamento não cadastrada!"},
        {3, 1, "30/60/90", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        std::int64_t condicao = 0;
        auto r = RecusaGeracao(c.agente, c.especie, c.condicao, condicao);
        EXPECT_EQ(r ? r->mensagem : "", c.mensagem);
        if (!r) {
            EXPECT_EQ(condicao, 4);
        }
    }
    // Adding a title needs no condition.
    EXPECT_FALSE(RecusaAdicao(3, 1));
    EXPECT_EQ(RecusaAdicao(0, 1)->campo, TCampoTitulo::Agente);
}

// 100.00 in three: 33.33, 33.33 and the 33.34 left; due 30, 60 and 90 days after 13/03.
TEST_F(Titulos, GenerationSplitsTheNoteByTheConditionsInstalments) {
    // Agents and indexes the titles do not name: each title is listed once.
    for (int r : {3, 8})
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", r}, {"NOME", "AGENTE " + std::to_string(r)}});
    for (int i : {1, 2}) t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", i}, {"DESCRICAO", "INDICE"}, {"MASCARA", "0.00"}});
    GeraTitulos(9, 3, 1, 4);
    EXPECT_EQ(Titulos9(), "812-1=3333@12/04#4 812-2=3333@12/05#4 812-3=3334@11/06#4 ");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ORIGEM = 'F' AND SEQUENCIAL_NOTA_SAIDA = 9 "
                       "AND CODIGO_REPRESENTANTE = 3 AND ID_ESPECIE_COBRANCA = 1"),
              db::Value(3));
}

TEST_F(Titulos, AFrigNotesNextTitleTakesTheNoteNumberAndTheCount) {
    EXPECT_EQ(NumeroProposto(true, "812", 1), "812-1");
    EXPECT_EQ(NumeroProposto(true, "812", 3), "812-3");
    EXPECT_EQ(NumeroProposto(false, "812", 3), "");
    // Two titles of the note, one linked to it without an order: for a FRIG note the next is 3.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"NUMERO_TITULO", "812-1"}, {"VALOR", 50}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"NUMERO_TITULO", "812-2"}, {"VALOR", 50}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO", "OUTRO"}, {"VALOR", 1}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 1}, {"SEQUENCIAL_NOTA_SAIDA", 9}, {"SEQUENCIAL_PEDIDO", 5}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 2}, {"SEQUENCIAL_NOTA_SAIDA", 9}});
    // Another order's title is not the note's, nor another note's title of the same order.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"SEQUENCIAL_NOTA_SAIDA", 9}, {"SEQUENCIAL_PEDIDO", 6}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"NUMERO_TITULO", "813-1"}, {"VALOR", 7}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_NOTA_SAIDA", 10}, {"SEQUENCIAL_PEDIDO", 5}});
    std::int64_t contador = 0;
    auto conta = [&](std::int64_t vazio) {
        auto q = NovaQuery(U_Faturamento_Nota_Saida_sql::Q_Titulos);
        q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(9);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(5);
        q->ParamByName("PEDIDO_VAZIO")->SetAsInteger(vazio);
        q->Open();
        int linhas = 0;
        for (q->First(); !q->Eof(); q->Next()) ++linhas;
        q->First();
        contador = q->IsEmpty() ? 0 : q->FieldByName("CONTADOR")->AsInteger();
        return linhas;
    };
    // A FRIG note: the link without an order is its order's.
    EXPECT_EQ(conta(5), 2);
    EXPECT_EQ(NumeroProposto(true, "812", contador), "812-3");
    // Another note: that link's empty order is 0, not the note's.
    EXPECT_EQ(conta(0), 1);
    EXPECT_EQ(contador, 2);
}

}  // namespace
}  // namespace fat
