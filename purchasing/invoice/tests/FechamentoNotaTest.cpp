// Closing, reopening and writing off a purchase invoice: the validation's rules and the
// situation they give, what a reopen undoes and what refuses it, the NF-e key's situation
// and the recipient's manifest, the write-off with its login, rights and workflow, and the
// form's command around its save. Invoice n has 10 kg of boneless beef (material 1001,
// CFOP 2102, ICMS "000", PIS/COFINS "50") in warehouse 5 of company 1 and a total of
// 100.00, entered 10/03/2024.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/ConferenciaNota.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Baixar.h"
#include "purchasing/invoice/editors/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/forms/SenhaBanco.h"
#include "shell/forms/U_Login_Confirmacao.h"

namespace {

using compras_teste::Dia;

class Fechamento : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    Fechamento() {
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 1001}, {"NOME", "CARNE BOVINA DESOSSADA"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 1002}, {"NOME", "SEBO BOVINO"}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 5}, {"DESCRICAO", "CENTRAL"}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 6}, {"DESCRICAO", "FILIAL"}, {"CODIGO_EMPRESA", 2}});
        for (int n : {1, 2, 3}) NotaComItem(n);
    }
    ~Fechamento() override {
        compras::ImportacaoAutomatica = false;
        if (l) ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    void NotaComItem(int n, const testing_db::Row& extra = {}, const testing_db::Row& item = {}) {
        Nota(n, extra);
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", n * 10},      {"SEQUENCIAL_NOTA_ENTRADA", n},
                          {"CODIGO_MATERIAL", 1001},                {"CODIGO_ALMOXARIFADO", 5},
                          {"QUANTIDADE", 10},                       {"CODIGO_NATUREZA_OPERACAO", 2102},
                          {"CODIGO_SITUACAO_TRIBUTARIA", "000"},    {"SITUACAO_TRIBUTARIA_PIS", "50"},
                          {"SITUACAO_TRIBUTARIA_COFINS", "50"},     {"VALOR_TOTAL", 100.0}};
        testing_db::Junta(r, item);
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    }
    void Titulo(int chave, int nota, double valor, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", chave}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"VALOR", valor},
                          {"ORIGEM", "M"},                    {"SITUACAO_APROVACAO", "N"},      {"CODIGO_EMPRESA", 1}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    }
    // A tax line of 10,00 on invoice n (key n) of a tax of its own code, withheld at source or
    // not, with or without its own title, that title counted in the financial value or not.
    void ImpostoRetido(int n, int codigo, int retencao, int geraTitulo, int financeiro) {
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", codigo},
                                            {"DESCRICAO", "IMPOSTO " + std::to_string(codigo)},
                                            {"ENTRADA", 1},
                                            {"RETENCAO_FONTE", retencao},
                                            {"GERA_TITULO_PAGAR", geraTitulo},
                                            {"CONSIDERA_VALOR_FINANCEIRO", financeiro}});
        t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", n},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", n},
                                                  {"TIPO_IMPOSTO", codigo},
                                                  {"IMPOSTO_CREDITADO", 10.0},
                                                  {"ORIGEM", "M"}});
    }
    std::string Situacao(int n) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(n))
            .Text();
    }
    std::string Valor(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "-";
        if (v.IsText()) return v.Text();
        return core::FormatFloat("0.##", Numero(v));
    }
    // The invoice's divergence rows as "TIPO/SITUACAO/A/B" in key order.
    std::string Linhas(int n) {
        std::string s;
        for (int id : Ids(n)) {
            if (!s.empty()) s += " ";
            s += Valor("SELECT TIPO || '/' || SITUACAO || '/' || NVL(TO_CHAR(VALOR_A), '-') || '/' || "
                       "NVL(TO_CHAR(VALOR_B), '-') FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE "
                       "ID_NOTA_ENTRADA_DIVERGENCIA = " +
                       std::to_string(id));
        }
        return s;
    }
    std::vector<int> Ids(int n) {
        std::vector<int> ids;
        const int total = static_cast<int>(Numero(t.Scalar(
            "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(n))));
        int ultimo = 0;
        for (int i = 0; i < total; ++i) {
            ultimo = static_cast<int>(Numero(t.Scalar(
                "SELECT MIN(ID_NOTA_ENTRADA_DIVERGENCIA) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE "
                "SEQUENCIAL_NOTA_ENTRADA = " +
                std::to_string(n) + " AND ID_NOTA_ENTRADA_DIVERGENCIA > " + std::to_string(ultimo))));
            ids.push_back(ultimo);
        }
        return ids;
    }

    // The list over every invoice and the form on invoice n, as "&Altera" opens it.
    void Abre(int n) {
        AbreNaLista(l, d, n);
        q = l->Q_Nota_Entrada;
    }
    bool Conferir() { return Clica([&] { d->ConferenciaNota->b_conferir_notaClick(d->b_conferir_nota); }); }
    bool Baixar() { return Clica([&] { d->ConferenciaNota->b_baixarClick(d->b_baixar); }); }
};

// Each rule of the validation on an invoice of its own: the situation closing writes and the
// rows it leaves ("TIPO/SITUACAO/VALOR_A/VALOR_B").
TEST_F(Fechamento, TheValidationRulesGiveTheSituation) {
    struct Caso {
        const char* nome;
        std::function<void(int)> prepara;
        const char* situacao;
        const char* linhas;
    };
    const Caso casos[] = {
        {"clean, no titles", [](int) {}, "F", ""},
        {"titles adding up to the total", [&](int n) { Titulo(n * 10, n, 60); Titulo(n * 10 + 1, n, 40); }, "F", ""},
        {"titles one cent short", [&](int n) { Titulo(n * 10, n, 60); Titulo(n * 10 + 1, n, 39.99); }, "D",
         "O/P/100/99,99"},
        {"the due-date rows choose the titles",
         [&](int n) {
             Titulo(n * 10, 0, 100);
             Titulo(n * 10 + 1, n, 50);
             t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"SEQUENCIAL_TITULO_PAGAR", n * 10}});
         },
         "F", ""},
        // Invoice of 100,00: the supplier's title of 90,00 and the IRRF withheld at source,
        // 10,00, paid by a title of its own. That title is the tax's, not the supplier's: it
        // counts once, as the tax withheld.
        {"a withheld tax's own title counts once, by the due dates",
         [&](int n) {
             ImpostoRetido(n, n - 80, 1, 1, 1);
             Titulo(n * 10, n, 90);
             Titulo(n * 10 + 1, n, 10, {{"SEQUENCIAL_TRIBUTACAO_ENTRADA", n}});
             for (int titulo : {n * 10, n * 10 + 1})
                 t.Insert("KORVA_MAT.VENCIMENTOS_NOTA",
                          {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
         },
         "F", ""},
        {"a withheld tax's own title counts once, by the titles' invoice",
         [&](int n) {
             ImpostoRetido(n, n - 80, 1, 1, 1);
             Titulo(n * 10, n, 90);
             Titulo(n * 10 + 1, n, 10, {{"SEQUENCIAL_TRIBUTACAO_ENTRADA", n}});
         },
         "F", ""},
        // A tax not withheld at source, or withheld but paid by a title outside the financial
        // value, takes nothing off what the supplier's titles must make.
        {"a tax not withheld at source", [&](int n) { ImpostoRetido(n, n - 80, 0, 0, 0); Titulo(n * 10, n, 90); },
         "D", "O/P/100/90"},
        {"a withheld tax whose title is outside the financial value",
         [&](int n) { ImpostoRetido(n, n - 80, 1, 1, 0); Titulo(n * 10, n, 90); }, "D", "O/P/100/90"},
        {"a withheld tax without a title",
         [&](int n) { ImpostoRetido(n, n - 80, 1, 0, 0); Titulo(n * 10, n, 90); }, "F", ""},
        {"quantity above the delivered order",
         [&](int n) {
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 9.5}});
         },
         "D", "O/P/10/9,5"},
        {"quantity of two order items summed",
         [&](int n) {
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             for (int i : {1, 2})
                 t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                    {"SEQUENCIAL_ITEM_COMPRA", i}, {"CODIGO_MATERIAL", 1001},
                                                    {"QUANTIDADE", i == 1 ? 6 : 4}});
         },
         "F", ""},
        {"an order of another material or of another invoice",
         [&](int n) {
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1002}, {"QUANTIDADE", 1}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 1}});
         },
         "F", ""},
        {"a price above the order's",
         [&](int n) {
             t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO_ITEM = 1.5 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(n));
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001},
                                                {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 1.2}});
             // The tallow of the same order, dearer, is not the beef's price.
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 2}, {"CODIGO_MATERIAL", 1002},
                                                {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 2}});
         },
         "D", "O/P/1,5/1,2"},
        {"the order's own price",
         [&](int n) {
             t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO_ITEM = 1.2 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(n));
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001},
                                                {"QUANTIDADE", 10}, {"VALOR_UNITARIO", 1.2}});
         },
         "F", ""},
        // 14 ordered, 5 already brought by another invoice (and 3 by a cancelled one, which
        // count for nothing; the tallow it also brought is another material): 9 left for these 10.
        {"what an earlier invoice brought of the order",
         [&](int n) {
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 14}});
             for (auto [outra, quantidade, situacao] : {std::tuple{n + 500, 5, "F"}, {n + 600, 3, "C"}}) {
                 NotaComItem(outra, {{"SITUACAO", situacao}}, {{"QUANTIDADE", quantidade}});
                 t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                          {{"SEQUENCIAL_NOTA_ENTRADA", outra}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             }
             t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", (n + 500) * 10 + 1},
                                                 {"SEQUENCIAL_NOTA_ENTRADA", n + 500},
                                                 {"CODIGO_MATERIAL", 1002},
                                                 {"QUANTIDADE", 4}});
         },
         "D", "O/P/10/9"},
        {"an earlier invoice leaving just enough",
         [&](int n) {
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
             t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n},
                                                {"SEQUENCIAL_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 14}});
             NotaComItem(n + 500, {{"SITUACAO", "F"}}, {{"QUANTIDADE", 4}});
             t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                      {{"SEQUENCIAL_NOTA_ENTRADA", n + 500}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", n}});
         },
         "F", ""},
        {"an item without CFOP",
         [&](int n) {
             t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(n));
         },
         "V", "A/P/-/-"},
        {"an item without ICMS situation",
         [&](int n) {
             t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(n));
         },
         "V", "A/P/-/-"},
        {"a resolved divergence stays and counts for nothing",
         [&](int n) {
             t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9000 + n},
                                                             {"SEQUENCIAL_NOTA_ENTRADA", n}, {"TIPO", "O"},
                                                             {"SITUACAO", "R"}, {"DESCRICAO", "RESOLVIDA"}});
         },
         "F", "O/R/-/-"},
        {"a resolved warning stays and counts for nothing",
         [&](int n) {
             t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9000 + n},
                                                             {"SEQUENCIAL_NOTA_ENTRADA", n}, {"TIPO", "A"},
                                                             {"SITUACAO", "R"}, {"DESCRICAO", "RESOLVIDA"}});
         },
         "F", "A/R/-/-"},
        {"an open finding of an earlier validation goes",
         [&](int n) {
             t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9000 + n},
                                                             {"SEQUENCIAL_NOTA_ENTRADA", n}, {"TIPO", "O"},
                                                             {"SITUACAO", "P"}, {"DESCRICAO", "ANTIGA"}});
         },
         "F", ""},
        {"one an occurrence took up stays open",
         [&](int n) {
             t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9000 + n},
                                                             {"SEQUENCIAL_NOTA_ENTRADA", n}, {"TIPO", "A"},
                                                             {"SITUACAO", "P"}, {"DESCRICAO", "EM OCORRENCIA"}});
             t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORRENCIA", {{"ID_NOTA_ENTRADA_OCORRENCIA", n}, {"SEQUENCIAL_NOTA_ENTRADA", n}});
             t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM", {{"ID_NOTA_ENTRADA_OCORR_ITEM", n},
                                                            {"ID_NOTA_ENTRADA_OCORRENCIA", n},
                                                            {"ID_NOTA_ENTRADA_DIVERGENCIA", 9000 + n}});
         },
         "V", "A/P/-/-"},
    };
    int n = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        NotaComItem(n);
        c.prepara(n);
        const compras::TAvaliacaoNota a = compras::FechaNota(n);
        EXPECT_EQ(a.situacao, c.situacao);
        EXPECT_EQ(Situacao(n), c.situacao);
        EXPECT_EQ(Linhas(n), c.linhas);
    }
    // Closing again finds the same: the open rows are made anew, not added up.
    EXPECT_EQ(compras::FechaNota(103).situacao, "D");
    EXPECT_EQ(Linhas(103), "O/P/100/99,99");
}

// Closing writes the items into the titles' remarks and finishes the invoice's return batches;
// reopening takes the lines out again, empties the batches' and the reception's end marks
// and the write-off, and gives "A". What belongs to other invoices stays as it was.
TEST_F(Fechamento, AReopenUndoesWhatTheCloseMarked) {
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 2 WHERE ID_BOLETIM_OCORRENCIA_DEV = 600");
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 900}, {"SEQUENCIAL_PEDIDO", 77}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 901}, {"SEQUENCIAL_PEDIDO", 78}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 700}, {"ID_BOLETIM_OCORRENCIA_DEV", 600}});
    t.Insert("KORVA_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 701}, {"ID_BOLETIM_OCORRENCIA_DEV", 601},
                                          {"DATA_FIM_PROCESSO", Dia(1, 3)}, {"USUARIO_FIM_PROCESSO", "OUTRO"}});
    for (auto [id, numero, serie] : {std::tuple{800, 5002, "1"}, {801, 5002, "2"}, {802, 5003, "1"}})
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", id}, {"NUMERO_NOTA_ENTRADA", numero},
                                                {"SERIE", serie}, {"DATA_FIM_PROCESSO", Dia(11, 3)},
                                                {"USUARIO_FIM_PROCESSO", "CONFERENTE"}});
    Titulo(20, 2, 100, {{"OBSERVACAO", "PAGAR NO BANCO"}});
    Titulo(21, 3, 100, {{"OBSERVACAO", "OUTRA NOTA"}});
    // Another list of the session names the other batch: it is not this invoice's.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 81}, {"NUMERO", 701}});
    ASSERT_EQ(compras::FechaNota(2).situacao, "F");
    EXPECT_EQ(Valor("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20"),
              "PAGAR NO BANCO [ITENS] 1001 CARNE BOVINA DESOSSADA x 10");
    EXPECT_EQ(Valor("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 21"), "OUTRA NOTA");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 700"), usuario);
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 701"), "OUTRO");
    // A second close writes the lines once.
    compras::FechaNota(2);
    EXPECT_EQ(Valor("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20"),
              "PAGAR NO BANCO [ITENS] 1001 CARNE BOVINA DESOSSADA x 10");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET USUARIO_BAIXA_DIVERGENCIA = 'MARIA', DATA_BAIXA_DIVERGENCIA = SYSDATE, "
           "JUSTIFICATIVA_BAIXA_DIVERGEN = 'CONFERIDO' WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    compras::ReabreNota(2);
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_BAIXA_DIVERGENCIA, '-') || NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') || "
                    "NVL(TO_CHAR(DATA_BAIXA_DIVERGENCIA, 'DD'), '-') FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = 2"),
              "---");
    EXPECT_EQ(Valor("SELECT OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20"), "PAGAR NO BANCO");
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_FIM_PROCESSO, '-') FROM KORVA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 700"),
              "-");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.LOTE_DEVOLUCAO WHERE ID_LOTE_DEVOLUCAO = 701"), "OUTRO");
    EXPECT_EQ(Valor("SELECT NVL(USUARIO_FIM_PROCESSO, '-') || NVL(TO_CHAR(DATA_FIM_PROCESSO, 'DD'), '-') FROM "
                    "KORVA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 800"),
              "--");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 801"),
              "CONFERENTE");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 802"),
              "CONFERENTE");
    // Key list 80 holds the invoice's batch.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 80 AND NUMERO = 700"), "1");
}

// What refuses a reopen: a finished inventory counted after the entry, a closed assessment of
// its period, and payable titles already approved.
TEST_F(Fechamento, AReopenIsRefusedByInventoriesAssessmentsAndApprovedTitles) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE NUMERO_CATEGORIA = 1");
    t.Insert("KORVA_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_DATA_BASE_INVENTARIO", 0}});
    // Company 2 dates its counts by the base day; category 2 updates stock at entry.
    t.Insert("KORVA_PCP.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"UTILIZA_DATA_BASE_INVENTARIO", 1}});
    // Tallow is another invoice's item.
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 31}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                        {"CODIGO_MATERIAL", 1002}, {"QUANTIDADE", 5}});
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'S' WHERE NUMERO_CATEGORIA = 2");
    auto inventario = [&](int id, int almoxarifado, int situacao, core::TDateTime base, core::TDateTime fim) {
        t.Exec("DELETE FROM KORVA_PCP.INVENTARIO_PRODUTO");
        t.Exec("DELETE FROM KORVA_PCP.INVENTARIO");
        t.Insert("KORVA_PCP.INVENTARIO", {{"ID_INVENTARIO", id}, {"CODIGO_ALMOXARIFADO", almoxarifado},
                                          {"SITUACAO", situacao}, {"DATA_BASE_ESTOQUE", base}, {"DATA_FIM_CONTAGEM", fim}});
        t.Insert("KORVA_PCP.INVENTARIO_PRODUTO", {{"ID_INVENTARIO", id}, {"CODIGO_MATERIAL", 1001}});
        // A later count of tallow alone, which no item of the invoice is.
        t.Insert("KORVA_PCP.INVENTARIO", {{"ID_INVENTARIO", 99}, {"CODIGO_ALMOXARIFADO", 5}, {"SITUACAO", 2},
                                          {"DATA_BASE_ESTOQUE", Dia(20, 3)}, {"DATA_FIM_CONTAGEM", Dia(20, 3)}});
        t.Insert("KORVA_PCP.INVENTARIO_PRODUTO", {{"ID_INVENTARIO", 99}, {"CODIGO_MATERIAL", 1002}});
    };
    const std::string depois =
        "Atenção! Não é possível Reabrir a Nota pois existe o Inventário 41 finalizado com data posterior a data de "
        "Entrada da Nota.";
    struct Inventario {
        const char* nome;
        int almoxarifado, situacao, dataBase;
        core::TDateTime base, fim;
        bool reabrir, fechar;  // refused
    };
    const Inventario inventarios[] = {
        {"counted after the entry", 5, 2, 0, Dia(1, 3), Dia(15, 3), true, true},
        {"not finished", 5, 1, 0, Dia(1, 3), Dia(15, 3), false, false},
        {"in another company's warehouse", 6, 2, 0, Dia(1, 3), Dia(15, 3), false, false},
        {"counted before the entry", 5, 2, 0, Dia(1, 3), Dia(9, 3), false, false},
        {"its stock base the entry day", 5, 2, 1, Dia(10, 3), Dia(9, 3), true, false},
        {"its stock base the day after", 5, 2, 1, Dia(11, 3), Dia(9, 3), true, true},
        // Company 2 goes by the base day: its rule is not invoice 1's.
        {"counted before the entry, its base after it", 5, 2, 0, Dia(11, 3), Dia(9, 3), false, false},
    };
    for (const Inventario& c : inventarios) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_DATA_BASE_INVENTARIO = " + std::to_string(c.dataBase) +
               " WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_DATA_BASE_INVENTARIO = " + std::to_string(1 - c.dataBase) +
               " WHERE CODIGO_EMPRESA = 2");
        inventario(41, c.almoxarifado, c.situacao, c.base, c.fim);
        EXPECT_EQ(compras::RecusaInventario(1, "Reabrir"), c.reabrir ? depois : "");
        EXPECT_EQ(compras::RecusaInventario(1, "Fechar").empty(), !c.fechar);
        // Invoice 3 in a category that updates stock at entry is never refused.
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 2 WHERE SEQUENCIAL_NOTA_ENTRADA = 3");
        EXPECT_EQ(compras::RecusaInventario(3, "Reabrir"), "");
    }
    // Created on its entry day and counted up to that moment: the reopen is refused.
    t.Exec("UPDATE KORVA_PCP.PARAMETROS SET UTILIZA_DATA_BASE_INVENTARIO = 0");
    inventario(41, 5, 2, Dia(1, 3), Dia(10, 3) + core::EncodeTime(18, 0, 0));
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DATA_CRIACAO = TO_DATE('10/03/2024 09:00', 'DD/MM/YYYY HH24:MI') "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    EXPECT_EQ(compras::RecusaInventario(1, "Reabrir"), depois);
    EXPECT_EQ(compras::RecusaInventario(1, "Fechar"), "");

    // Assessments: March closed for ICMS/IPI, then for PIS/COFINS too; another company's and
    // an open one count for nothing.
    const std::string icms = "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
                             "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!";
    const std::string pis = "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. "
                            "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!";
    const std::string ambas =
        "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
        "favor, reabra as apurações para prosseguir com a reabertura da Nota!";
    t.Insert("KORVA_FIS.APURACAO_ICMS", {{"ID_APURACAO_ICMS", 1}, {"CODIGO_EMPRESA", 2}, {"DATA_INICIAL", Dia(1, 3)},
                                         {"DATA_FINAL", Dia(31, 3)}, {"DATA_FECHAMENTO", Dia(5, 4)}});
    t.Insert("KORVA_FIS.APURACAO_ICMS", {{"ID_APURACAO_ICMS", 2}, {"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", Dia(1, 3)},
                                         {"DATA_FINAL", Dia(31, 3)}});
    t.Insert("KORVA_FIS.APURACAO_PIS_COFINS", {{"ID_APURACAO_PIS_COFINS", 1}, {"CODIGO_EMPRESA", 1},
                                               {"DATA_INICIAL", Dia(1, 2)}, {"DATA_FINAL", Dia(29, 2)},
                                               {"DATA_FECHAMENTO", Dia(5, 3)}});
    t.Insert("KORVA_FIS.APURACAO_PIS_COFINS", {{"ID_APURACAO_PIS_COFINS", 3}, {"CODIGO_EMPRESA", 2},
                                               {"DATA_INICIAL", Dia(1, 3)}, {"DATA_FINAL", Dia(31, 3)},
                                               {"DATA_FECHAMENTO", Dia(5, 4)}});
    t.Insert("KORVA_FIS.APURACAO_PIS_COFINS", {{"ID_APURACAO_PIS_COFINS", 4}, {"CODIGO_EMPRESA", 1},
                                               {"DATA_INICIAL", Dia(1, 3)}, {"DATA_FINAL", Dia(31, 3)}});
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), "");
    t.Exec("UPDATE KORVA_FIS.APURACAO_ICMS SET DATA_FECHAMENTO = SYSDATE WHERE ID_APURACAO_ICMS = 2");
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), icms);
    t.Exec("UPDATE KORVA_FIS.APURACAO_PIS_COFINS SET DATA_FECHAMENTO = SYSDATE WHERE ID_APURACAO_PIS_COFINS = 4");
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), ambas);
    t.Exec("UPDATE KORVA_FIS.APURACAO_ICMS SET DATA_FECHAMENTO = NULL");
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), pis);
    // An invoice without taxed items is in no assessment, whatever other invoices hold; one
    // without items neither.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_PIS = NULL, SITUACAO_TRIBUTARIA_COFINS = NULL "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), "");
    Nota(4);
    EXPECT_EQ(compras::RecusaApuracaoFechada(4, 1), "");
    // The same for ICMS/IPI: invoice 1 without situations, March closed for the others.
    t.Exec("DELETE FROM KORVA_FIS.APURACAO_PIS_COFINS");
    t.Exec("UPDATE KORVA_FIS.APURACAO_ICMS SET DATA_FECHAMENTO = SYSDATE WHERE ID_APURACAO_ICMS = 2");
    ASSERT_EQ(compras::RecusaApuracaoFechada(2, 1), icms);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    EXPECT_EQ(compras::RecusaApuracaoFechada(1, 1), "");
    // Each invoice is judged by its own items: invoice 2 still holds its situations.
    EXPECT_EQ(compras::RecusaApuracaoFechada(2, 1), icms);
    // A closed February does not hold a March entry.
    t.Exec("UPDATE KORVA_FIS.APURACAO_ICMS SET DATA_INICIAL = TO_DATE('01/02/2024', 'DD/MM/YYYY'), "
           "DATA_FINAL = TO_DATE('29/02/2024', 'DD/MM/YYYY') WHERE ID_APURACAO_ICMS = 2");
    EXPECT_EQ(compras::RecusaApuracaoFechada(2, 1), "");

    // Approved titles.
    const std::string aprovados = "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue "
                                  "o cancelamento da aprovação para depois reabrir a nota!";
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1");
    // Another company's approval rules, ahead of this one's in key order (company 0): read
    // first where the company is not asked.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"APROVA_TITULO_FECHAMENTO_NOTA", 1},
                                      {"PERMITE_APROVACAO_CRIADOR", 1}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 1}, {"DESCRICAO", "DUPLICATA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 2}, {"DESCRICAO", "BOLETO APROVADO"},
                                          {"NECESSITA_APROVACAO", 1}, {"ID_TIPO_ALCADA", 5}});
    t.Insert("KORVA_GER.TIPO_ALCADA", {{"ID_TIPO_ALCADA", 5}, {"DESCRICAO", "FINANCEIRO"}});
    t.Insert("KORVA_GER.ALCADA", {{"ID_ALCADA", 6}, {"ID_TIPO_ALCADA", 5}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 50}, {"NOME", "ANA APROVADORA"}, {"USERNAME", usuario}});
    // Another approver of the species' level, and a level of another type this user approves.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 51}, {"NOME", "BETO APROVADOR"}, {"USERNAME", "BETO"}});
    t.Insert("KORVA_GER.TIPO_ALCADA", {{"ID_TIPO_ALCADA", 8}, {"DESCRICAO", "COMPRAS"}});
    t.Insert("KORVA_GER.ALCADA", {{"ID_ALCADA", 7}, {"ID_TIPO_ALCADA", 8}});
    // A species of that other type, which invoice 2's title has: the user approves it, yet it
    // is neither the title's species nor in the invoice's key list (another list names it).
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 3}, {"DESCRICAO", "COMPRA APROVADA"},
                                          {"NECESSITA_APROVACAO", 1}, {"ID_TIPO_ALCADA", 8}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 11}, {"NUMERO", 39}});
    struct Titulos {
        const char* nome;
        const char* situacao;
        const char* origem;
        int especie, aprova, criador;
        const char* hierarquia;  // the user's place at the level, "" none
        bool recusa;
    };
    const Titulos titulos[] = {
        {"pending", "N", "M", 1, 0, 0, "", false},
        {"approved", "A", "M", 1, 0, 0, "", true},
        {"endorsed", "V", "M", 1, 0, 0, "", true},
        {"approved but an advance's", "A", "A", 1, 0, 0, "", false},
        {"approved, approval at the close", "A", "M", 1, 1, 0, "", false},
        {"approved, the creator approves, a species that needs it, the user approves", "A", "M", 2, 0, 1, "A", false},
        {"approved, the creator approves, a species that needs it, the user endorses", "V", "M", 2, 0, 1, "V", false},
        {"approved, the creator approves, a species that needs it, the user no approver", "A", "M", 2, 0, 1, "", true},
        {"approved, the creator approves, a species that needs it, the user only registered", "A", "M", 2, 0, 1, "N",
         true},
        {"approved, a species that needs it, no creator approval", "A", "M", 2, 0, 0, "A", false},
        {"approved, the creator approves, a species that needs none", "A", "M", 1, 0, 1, "", false},
    };
    for (const Titulos& c : titulos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        t.Exec("DELETE FROM KORVA_GER.ALCADA_HIERARQUIA");
        t.Insert("KORVA_GER.ALCADA_HIERARQUIA", {{"ID_ALCADA_HIERARQUIA", 2}, {"ID_ALCADA", 6},
                                                 {"CODIGO_FUNCIONARIO", 51}, {"TIPO", "A"}});
        t.Insert("KORVA_GER.ALCADA_HIERARQUIA", {{"ID_ALCADA_HIERARQUIA", 3}, {"ID_ALCADA", 7},
                                                 {"CODIGO_FUNCIONARIO", 50}, {"TIPO", "A"}});
        Titulo(30, 1, 100, {{"SITUACAO_APROVACAO", c.situacao}, {"ORIGEM", c.origem},
                            {"SEQUENCIAL_ESPECIE_TITULO", c.especie}});
        // Invoice 2's approved title, by its due dates: not invoice 1's.
        Titulo(39, 2, 100, {{"SITUACAO_APROVACAO", "A"}, {"SEQUENCIAL_ESPECIE_TITULO", 3}});
        t.Exec("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA");
        t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"SEQUENCIAL_TITULO_PAGAR", 39}});
        t.Exec("UPDATE KORVA_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = " + std::to_string(c.aprova) +
               ", PERMITE_APROVACAO_CRIADOR = " + std::to_string(c.criador) + " WHERE CODIGO_EMPRESA = 1");
        if (*c.hierarquia)
            t.Insert("KORVA_GER.ALCADA_HIERARQUIA", {{"ID_ALCADA_HIERARQUIA", 1}, {"ID_ALCADA", 6},
                                                     {"CODIGO_FUNCIONARIO", 50}, {"TIPO", c.hierarquia}});
        EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "M"), c.recusa ? aprovados : "");
    }
    // Through the due-date rows: an advance's, a transfer's and a cancelled approval's title
    // do not count, nor another invoice's approved title or one outside the rows.
    t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET APROVA_TITULO_FECHAMENTO_NOTA = 0, PERMITE_APROVACAO_CRIADOR = 0 "
           "WHERE CODIGO_EMPRESA = 1");
    Titulo(31, 0, 10, {{"SITUACAO_APROVACAO", "A"}, {"ORIGEM", "A"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(32, 0, 10, {{"SITUACAO_APROVACAO", "A"}, {"ORIGEM", "T"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(33, 0, 10, {{"SITUACAO_APROVACAO", "C"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(34, 1, 10, {{"SITUACAO_APROVACAO", "A"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(35, 2, 10, {{"SITUACAO_APROVACAO", "A"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(36, 0, 10, {{"SEQUENCIAL_ESPECIE_TITULO", 1}});
    for (int titulo : {31, 32, 33, 36})
        t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"SEQUENCIAL_TITULO_PAGAR", 35}});
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "M"), "");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10"), "1");
    // Another list of the session naming an approved title is not this invoice's.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 11}, {"NUMERO", 35}});
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "M"), "");
    // An invoice without due-date rows lists its titles by their own column, cancelled ones aside.
    Titulo(37, 3, 10, {{"SITUACAO_APROVACAO", "C"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
    Titulo(38, 3, 10, {{"SEQUENCIAL_ESPECIE_TITULO", 1}});
    EXPECT_EQ(compras::RecusaTitulosAprovados(3, 1, "M"), "");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10"), "1");
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'V' WHERE SEQUENCIAL_TITULO_PAGAR = 36");
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "M"), aprovados);
    // Only for the invoices typed, returned or devolved, and only where payments are approved.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET PERMITE_APROVACAO_CRIADOR = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "D"), aprovados);
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "I"), "");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 0");
    EXPECT_EQ(compras::RecusaTitulosAprovados(1, 1, "M"), "");
}

// The key's situation: what follows the last "|", the refusal of anything but an
// authorisation, and the recipient's manifest registered once.
TEST_F(Fechamento, TheKeysSituationAndTheManifest) {
    for (auto [texto, situacao] : {std::pair{"101|CANCELADA", "CANCELADA"}, {"1|2|DENEGADA", "DENEGADA"},
                                   {"SEM SITUACAO", ""}, {"110|", ""}})
        EXPECT_EQ(compras::ExtraiSituacaoSefaz(texto), situacao) << texto;
    EXPECT_EQ(compras::RecusaSituacaoSefaz("5001", "K", "100|AUTORIZADA"), "");
    EXPECT_EQ(compras::RecusaSituacaoSefaz("5001", "K", "NOTA AUTORIZADA EM 01/03"), "");
    EXPECT_EQ(compras::RecusaSituacaoSefaz("5001", "K", "SEM RETORNO"),
              "Nota de Entrada 5001, Chave de Acesso K não pode ser fechada, pois encontra-se com a situação na sefaz de: !");
    const std::string chave = "35240311222333000181550010000050011000050017";
    EXPECT_EQ(compras::SituacaoChaveSefaz(1, "nfe", chave), "100|AUTORIZADA");
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 1}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"SITUACAO", "3"}});
    EXPECT_EQ(compras::RecusaSituacaoSefaz("5001", chave, compras::SituacaoChaveSefaz(1, "NFE", chave)),
              "Nota de Entrada 5001, Chave de Acesso " + chave +
                  " não pode ser fechada, pois encontra-se com a situação na sefaz de: CANCELADA!");
    // A cancellation-of-manifest event (2) of the key is not the recipient's awareness, nor
    // another key's awareness.
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 50}, {"CHAVE_ACESSO", chave}, {"EVENTO", "2"}});
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO",
             {{"ID_HISTORICO_MANIFESTO", 51}, {"CHAVE_ACESSO", "35240311222333000181550010000050021000050020"}, {"EVENTO", "1"}});
    compras::RegistraManifesto(1, "nfe", chave, false);
    compras::RegistraManifesto(1, "NFE", chave, true);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + chave + "' AND EVENTO = '1'"),
              "1");
}

// The direct write-off without the form: warnings only become "F" with the user, the time and
// the reason; an open mandatory divergence or an empty reason refuses it.
TEST_F(Fechamento, TheDirectWriteOffClosesAnInvoiceWithWarningsOnly) {
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA IN (1, 2)");
    Titulo(20, 2, 99);
    ASSERT_EQ(compras::FechaNota(1).situacao, "V");
    ASSERT_EQ(compras::FechaNota(2).situacao, "D");
    EXPECT_EQ(compras::BaixaDivergencias(1, ""), "Justificativa inválida !");
    EXPECT_EQ(compras::BaixaDivergencias(2, "PRECO CONFERIDO"), compras::kDivergenciaObrigatoria);
    EXPECT_EQ(Situacao(2), "D");
    EXPECT_EQ(compras::BaixaDivergencias(1, "CFOP CONFERIDO COM O FORNECEDOR"), "");
    EXPECT_EQ(Situacao(1), "F");
    // The other invoices keep their situation and have no write-off.
    EXPECT_EQ(Situacao(2), "D");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE JUSTIFICATIVA_BAIXA_DIVERGEN IS NOT NULL"), "1");
    EXPECT_EQ(Valor("SELECT USUARIO_BAIXA_DIVERGENCIA || ' ' || JUSTIFICATIVA_BAIXA_DIVERGEN FROM KORVA_MAT.NOTA_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND DATA_BAIXA_DIVERGENCIA IS NOT NULL"),
              usuario + " CFOP CONFERIDO COM O FORNECEDOR");
}

// The form's command: a clean invoice closes to "F" and offers the reopen, which gives "A"
// again; one with a divergence shows its rows, is saved as "D" and may be written off.
TEST_F(Fechamento, TheFormClosesAndReopens) {
    Titulo(20, 2, 99);
    Abre(1);
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Fechar Nota");
    ASSERT_TRUE(Conferir());
    EXPECT_EQ(Situacao(1), "F");
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Reabrir Nota");
    EXPECT_EQ(d->Tipo_Operacao, "I");
    EXPECT_FALSE(d->b_baixar->Enabled());
    ASSERT_TRUE(Conferir());
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Fechar Nota");
    EXPECT_EQ(d->Tipo_Operacao, "D");

    // A resolved row and one an occurrence took up are not listed.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9001}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                    {"TIPO", "O"}, {"SITUACAO", "R"}, {"DESCRICAO", "RESOLVIDA"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9002}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                    {"TIPO", "A"}, {"SITUACAO", "P"}, {"DESCRICAO", "EM OCORRENCIA"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORRENCIA", {{"ID_NOTA_ENTRADA_OCORRENCIA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 2}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM", {{"ID_NOTA_ENTRADA_OCORR_ITEM", 1}, {"ID_NOTA_ENTRADA_OCORRENCIA", 1},
                                                   {"ID_NOTA_ENTRADA_DIVERGENCIA", 9002}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM", {{"ID_NOTA_ENTRADA_OCORR_ITEM", 2}, {"ID_NOTA_ENTRADA_OCORRENCIA", 1}});
    Abre(2);
    int linhas = -1;
    robot.OnModal("TF_Consulta_Divergencia_Detalhe_Novo", [&](ui::Form& f) {
        auto& janela = dynamic_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f);
        linhas = janela.Q_Compra->RecordCount();
        f.Close();
    });
    ASSERT_TRUE(Conferir());
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(Situacao(2), "D");
    EXPECT_TRUE(d->b_baixar->Enabled());
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Fechar Nota");
    // Without the purchasing console the form's own page lists every divergence of the invoice.
    EXPECT_EQ(d->Q_Compra->RecordCount(), 3);
}

// What refuses the command on the form: its box and nothing saved.
TEST_F(Fechamento, TheFormsRefusals) {
    struct Caso {
        const char* nome;
        testing_db::Row nota;
        ui::TMsgDlgType tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"made by the system", {{"ORIGEM", "A"}}, ui::mtWarning,
         "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. Por favor Verifique."},
        {"from the accounting API", {{"IMPORTACAO_BRIVALTO_API", 7}}, ui::mtError,
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro "
         "de Manutenção Nota Entrada! "},
        {"no issue date", {{"DATA_EMISSAO", db::Value()}}, ui::mtError, "Data de Emissão deve ser preenchida! "},
        {"a cancelled key", {{"ESPECIE", "nfe"}, {"CHAVE_ACESSO_NFE", "35240311222333000181550010000050011000050017"}},
         ui::mtError,
         "Nota de Entrada 5024, Chave de Acesso 35240311222333000181550010000050011000050017 não pode ser fechada, pois "
         "encontra-se com a situação na sefaz de: CANCELADA!"},
    };
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 1}, {"CODIGO_EMPRESA", 1},
                                               {"CHAVE", "35240311222333000181550010000050011000050017"},
                                               {"SITUACAO", "3"}});
    int n = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        NotaComItem(n, c.nota);
        Abre(n);
        robot.ExpectMessage(c.tipo, c.mensagem);
        EXPECT_FALSE(Conferir());
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(Situacao(n), "A");
        q->Cancel();
    }
    // While an import drives the form the key's refusal is the import's error.
    compras::ImportacaoAutomatica = true;
    NotaComItem(25, casos[3].nota);
    compras::SequenceNotaEntradaImportacao = 25;
    Abre(25);
    try {
        d->ConferenciaNota->b_conferir_notaClick(d->b_conferir_nota);
        ADD_FAILURE() << "closed";
    } catch (const core::EAbort&) {
        ADD_FAILURE() << "silent abort";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, 20), "Nota de Entrada 5025");
    }
    EXPECT_EQ(Situacao(25), "A");
}

// A reopen refused by a closed assessment leaves the invoice closed; a save that fails during
// a reopen writes back "F" and its write-off, and the marks it would have undone stay.
TEST_F(Fechamento, AFailedReopenKeepsTheInvoiceClosed) {
    t.Insert("KORVA_FIS.APURACAO_ICMS", {{"ID_APURACAO_ICMS", 1}, {"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", Dia(1, 3)},
                                         {"DATA_FINAL", Dia(31, 3)}, {"DATA_FECHAMENTO", Dia(5, 4)}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', USUARIO_BAIXA_DIVERGENCIA = 'MARIA', "
           "JUSTIFICATIVA_BAIXA_DIVERGEN = 'CONFERIDO', DATA_BAIXA_DIVERGENCIA = SYSDATE WHERE SEQUENCIAL_NOTA_ENTRADA "
           "IN (1, 2)");
    Abre(1);
    ASSERT_EQ(d->b_conferir_nota->Caption(), "&Reabrir Nota");
    robot.ExpectMessage(ui::mtError,
                        "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por "
                        "favor, reabra a apuração para prosseguir com a reabertura da Nota!");
    EXPECT_FALSE(Conferir());
    EXPECT_EQ(Situacao(1), "F");
    q->Cancel();

    t.Exec("DELETE FROM KORVA_FIS.APURACAO_ICMS");
    t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", 800}, {"NUMERO_NOTA_ENTRADA", 5002},
                                            {"SERIE", "1"}, {"DATA_FIM_PROCESSO", Dia(11, 3)},
                                            {"USUARIO_FIM_PROCESSO", "CONFERENTE"}});
    Abre(2);
    auto commit = d->OnCommit;
    bool falha = true;
    d->OnCommit = [&](bool exclusao) {
        commit(exclusao);
        if (falha) {
            falha = false;
            throw core::Exception("Conexão perdida");
        }
    };
    try {
        d->ConferenciaNota->b_conferir_notaClick(d->b_conferir_nota);
        ADD_FAILURE() << "reopened";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "Conexão perdida");
    }
    EXPECT_EQ(Situacao(2), "F");
    EXPECT_EQ(Valor("SELECT USUARIO_BAIXA_DIVERGENCIA || ' ' || JUSTIFICATIVA_BAIXA_DIVERGEN FROM KORVA_MAT.NOTA_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 2 AND DATA_BAIXA_DIVERGENCIA IS NOT NULL"),
              "MARIA CONFERIDO");
    EXPECT_EQ(Valor("SELECT USUARIO_FIM_PROCESSO FROM KORVA_VEN.RECEPCAO_PRODUTO WHERE ID_RECEPCAO_PRODUTO = 800"),
              "CONFERENTE");
    EXPECT_EQ(d->EnviaWebHooks, "N");
}

// A closed invoice tied to an outgoing return note stays closed while the note stands; once
// the note is cancelled the invoice no longer counts as imported and reopens.
TEST_F(Fechamento, AReturnNoteKeepsItsInvoiceClosed) {
    for (auto [saida, nfe, devolucao, nota] : {std::tuple{900, 500, 1, 1}, {901, 501, 2, 2}}) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", saida}, {"NOTA_SAIDA", saida}, {"CODIGO_EMPRESA", 1},
                                          {"ID_NOTA_FISCAL", nfe}});
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO", {{"SEQUENCIAL_NOTA_DEVOLUCAO", devolucao}, {"SEQUENCIAL_NOTA_SAIDA", saida}});
        t.Insert("KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO", {{"ID_ENTRADA_NOTA_DEVOLUCAO", devolucao},
                                                      {"SEQUENCIAL_NOTA_DEVOLUCAO", devolucao},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", nota}});
    }
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA IN (1, 2)");
    Abre(1);
    robot.ExpectMessage(ui::mtError, "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
                                     "Devolução. \r\nPor favor, verifique!");
    EXPECT_FALSE(Conferir());
    EXPECT_EQ(Situacao(1), "F");
    q->Cancel();
    Abre(2);
    ASSERT_TRUE(Conferir());
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Valor("SELECT IMPORTADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), "0");
}

// The write-off on the form: the confirming user needs the right, the reason is asked, and a
// company that writes off by workflow asks for an approval instead.
TEST_F(Fechamento, TheWriteOffOnTheForm) {
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA IN (1, 2, 3)");
    Titulo(30, 3, 99);
    for (int n : {1, 2, 3}) compras::FechaNota(n);
    // Another company's write-off rules, ahead of this one's in key order (company 0): read
    // first where the company is not asked.
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 0}, {"PERMITE_BAIXAR_DIVERGENCIA_NE", 0}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"FORMA_BAIXAR_DIVERGENCIA", 1}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"PERMITE_BAIXAR_DIVERGENCIA_NE", 1}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FORMA_BAIXAR_DIVERGENCIA", 0}});
    t.Insert("KORVA.USUARIO_BANCO", {{"USERNAME", usuario}, {"SENHA_HASH", forms::GeraHashSenha("baixa1", 1000)}});
    auto login = [&](const std::string& senha) {
        robot.OnModal("TF_Login_Confirmacao", [this, senha](ui::Form& f) {
            auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
            robot.Replace(*l.Usuario, usuario);
            robot.Replace(*l.Senha, senha);
            if (senha != "baixa1") {
                robot.ExpectMessage(ui::mtError, "Senha e usuário não combinam !");
                robot.Click(*l.B_OK);
                robot.Click(*l.B_Cancela);
                return;
            }
            robot.Click(*l.B_OK);
        });
    };
    auto justifica = [&](const std::string& texto) {
        robot.OnModal("TF_Consulta_Divergencia_Baixar", [this, texto](ui::Form& f) {
            auto& j = dynamic_cast<TF_Consulta_Divergencia_Baixar&>(f);
            robot.ExpectMessage(ui::mtError, "Justificativa inválida !");
            robot.Click(*j.B_OK);
            robot.Replace(*j.Memo1, texto);
            robot.Click(*j.B_OK);
        });
    };
    Abre(1);
    ASSERT_TRUE(d->b_baixar->Enabled());
    // A failed login ends silently.
    login("errada");
    EXPECT_FALSE(Baixar());
    EXPECT_EQ(Situacao(1), "V");
    // A user without the right.
    login("baixa1");
    robot.ExpectMessage(ui::mtWarning, compras::kSemPermissaoBaixa);
    EXPECT_FALSE(Baixar());
    EXPECT_EQ(Situacao(1), "V");
    // With the right: the reason is asked and the invoice closes.
    t.Insert("KORVA_MAT.USUARIO_BAIXA_DIVERGENCIA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", usuario}});
    login("baixa1");
    justifica("CFOP CONFERIDO");
    ASSERT_TRUE(Baixar());
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Situacao(1), "F");
    EXPECT_EQ(Valor("SELECT JUSTIFICATIVA_BAIXA_DIVERGEN FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"),
              "CFOP CONFERIDO");
    // Only this invoice is written off.
    EXPECT_EQ(Valor("SELECT NVL(JUSTIFICATIVA_BAIXA_DIVERGEN, '-') FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 3"),
              "-");
    EXPECT_EQ(d->Tipo_Operacao, "I");
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Reabrir Nota");

    // By workflow: a mandatory divergence refuses the request; warnings make a pending one.
    t.Exec("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET PERMITE_BAIXAR_DIVERGENCIA_NE = 0 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    q->Cancel();
    Abre(3);
    robot.ExpectMessage(ui::mtInformation, compras::kDivergenciaObrigatoriaWorkflow);
    EXPECT_FALSE(Baixar());
    q->Cancel();
    Abre(2);
    justifica("AGUARDA O COMPRADOR");
    ASSERT_TRUE(Baixar());
    EXPECT_EQ(Situacao(2), "V");
    EXPECT_EQ(Valor("SELECT USUARIO || ' ' || SITUACAO FROM KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = 2"),
              usuario + " P");
    EXPECT_EQ(Valor("SELECT JUSTIFICATIVA_BAIXA_DIVERGEN FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2"),
              "AGUARDA O COMPRADOR");
    // The pending request locks the form until it is answered: approved, it opens again.
    EXPECT_FALSE(d->b_conferir_nota->Enabled());
    EXPECT_FALSE(d->b_baixar->Enabled());
    EXPECT_TRUE(d->b_reabrir->Enabled());
    EXPECT_FALSE(d->b_add_item->Enabled());
    q->Cancel();
    Abre(2);
    EXPECT_FALSE(d->b_conferir_nota->Enabled());
    EXPECT_TRUE(d->ReabrirDivergncias1->Enabled());
    t.Exec("UPDATE KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW SET SITUACAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    d->ConferenciaNota->b_reabrirClick(d->b_reabrir);
    EXPECT_TRUE(d->b_conferir_nota->Enabled());
    EXPECT_TRUE(d->b_baixar->Enabled());
    EXPECT_FALSE(d->b_reabrir->Enabled());
    EXPECT_TRUE(d->b_add_item->Enabled());
    EXPECT_FALSE(d->ReabrirDivergncias1->Enabled());

    // Physical-reception divergences are not written off where stock control is version 2.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 0 WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET VERSAO_CONTROLE_ESTOQUE = 2");
    t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", 9900}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                    {"TIPO", "A"}, {"TIPO_DIVERGENCIA", "RF"}, {"SITUACAO", "P"}});
    robot.ExpectMessage(ui::mtWarning, compras::kRecepcaoFisica);
    EXPECT_FALSE(Baixar());
    EXPECT_EQ(Situacao(2), "V");
    // A divergence of another kind (the order's) is written off there as anywhere.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA SET TIPO_DIVERGENCIA = 'NO' WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 9900");
    justifica("PEDIDO CONFERIDO");
    ASSERT_TRUE(Baixar());
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Situacao(2), "F");
}

// Where the company writes off directly the conference page shows who wrote off and why; where it
// goes by workflow, the invoice's latest request instead: its date, asker, situation and the
// approver's reason.
TEST_F(Fechamento, TheWorkflowPanelShowsTheLatestRequest) {
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FORMA_BAIXAR_DIVERGENCIA", 0}});
    auto pedido = [&](int id, int nota, const char* situacao, const char* justificativa) {
        t.Insert("KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW",
                 {{"ID_APROVACAO_DIVERG_WORKFLOW", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"DATA", Dia(11, 3)},
                  {"USUARIO", "COMPRADOR"}, {"SITUACAO", situacao}, {"JUSTIFICATIVA", justificativa}});
    };
    pedido(1, 1, "A", "PRIMEIRO PEDIDO APROVADO");
    pedido(2, 1, "R", "PRECO NAO NEGOCIADO");
    pedido(3, 2, "V", "OUTRA NOTA");
    Abre(1);
    EXPECT_TRUE(d->Panel36->Visible());
    EXPECT_FALSE(d->pnlWorkflow->Visible());
    q->Cancel();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    Abre(1);
    EXPECT_FALSE(d->Panel36->Visible());
    EXPECT_TRUE(d->pnlWorkflow->Visible());
    EXPECT_EQ(d->DBTextUsuarioWorkflow->Caption(), "COMPRADOR");
    EXPECT_EQ(d->DBTextSituacaoWorkflow->Caption(), "Reprovado");
    EXPECT_EQ(d->memoJustificativaWorkflow->Text(), "PRECO NAO NEGOCIADO");
    q->Cancel();
}

// A return's close: a weight-loss reason whose bulletin makes no physical reception stops it
// while a counted item is a whole unit or more off and the company has a loss limit; an import
// goes on and remembers it. The return's financial rule must be chosen where it is asked.
TEST_F(Fechamento, AReturnsWeightLossAndFinancialRuleStopTheClose) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE NUMERO_CATEGORIA = 1");
    // Another company's limit, ahead of this one's in key order (company 0): read first where
    // the company is not asked.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"LIMITE_QUEBRA_PESO", 0}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 2 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 1}, {"CODIGO", "QP"},
                                                  {"DESCRICAO", "QUEBRA DE PESO"}, {"QUEBRA_PESO", 1}});
    t.Insert("KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA", {{"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"CODIGO", "AV"},
                                                  {"DESCRICAO", "AVARIA"}, {"QUEBRA_PESO", 0}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 770}, {"SEQUENCIAL_PEDIDO", 77}, {"NOTA_SAIDA", 9770}});
    // Another invoice's bulletin, of a lower key and another reason: not this invoice's.
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 599}, {"SEQUENCIAL_PEDIDO", 79},
                                                  {"OPERACAO", "I"}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                  {"ID_MOTIVO_DEVOLUCAO_VENDA", 2}, {"GERA_RECEPCAO_FISICA", 1}});
    const std::string perda = "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
                              "(Diferença)!";
    struct Caso {
        const char* nome;
        double conferida;
        int motivo, recepcao, limite;
        bool recusa;
    };
    const Caso casos[] = {{"1,5 kg short", 8.5, 1, 0, 2, true},
                          {"0,5 kg short", 9.5, 1, 0, 2, false},
                          {"1,5 kg over", 11.5, 1, 0, 2, true},
                          {"not a weight loss", 8.5, 2, 0, 2, false},
                          {"received physically", 8.5, 1, 1, 2, false},
                          {"no loss limit", 8.5, 1, 0, 0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONFERIDA = " + std::to_string(c.conferida) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 1, ID_MOTIVO_DEVOLUCAO_VENDA = " +
               std::to_string(c.motivo) + ", GERA_RECEPCAO_FISICA = " + std::to_string(c.recepcao) +
               " WHERE ID_BOLETIM_OCORRENCIA_DEV = 600");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = " + std::to_string(c.limite) +
               " WHERE CODIGO_EMPRESA = 1");
        Abre(1);
        ASSERT_TRUE(d->Boletins->GroupBox6->Visible());
        if (c.recusa) robot.ExpectMessage(ui::mtError, perda);
        EXPECT_EQ(Conferir(), !c.recusa);
        EXPECT_EQ(Situacao(1), c.recusa ? "A" : "F");
        q->Cancel();
    }
    // An import closes and remembers the divergence for the conference page.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_CONFERIDA = 8.5 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET ID_MOTIVO_DEVOLUCAO_VENDA = 1, GERA_RECEPCAO_FISICA = 0");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 2 WHERE CODIGO_EMPRESA = 1");
    Abre(1);
    compras::ImportacaoAutomatica = true;
    compras::SequenceNotaEntradaImportacao = 1;
    EXPECT_TRUE(Conferir());
    compras::ImportacaoAutomatica = false;
    EXPECT_TRUE(d->encontrouDivergencia);
    q->Cancel();

    // From the start of the new financial return the rule is asked, and closing waits for it.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_NOVA_DEV_FINANCEIRA = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LIMITE_QUEBRA_PESO = 0 WHERE CODIGO_EMPRESA = 1");
    Abre(1);
    ASSERT_TRUE(d->Boletins->GRB_RegraFinanceira->Visible());
    robot.ExpectMessage(ui::mtWarning, "Atenção! Para continuar escolha a Regra Financeira na aba Dados!");
    EXPECT_FALSE(Conferir());
    EXPECT_EQ(Situacao(1), "A");
    q->FieldByName("REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString("C");
    EXPECT_TRUE(Conferir());
    EXPECT_EQ(Situacao(1), "F");
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

}  // namespace
