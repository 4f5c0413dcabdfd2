/*
 * Sets up a purchase database, a fixed clock and a UI robot, and gives tests short ways to add
 * rows, open the invoice windows and read results. The constructor inserts the common rows, so
 * they are there before any SetUp runs; Nota then adds invoices per test. Lista and AbreNaLista
 * create the real forms and call their handlers directly, while Clica, Contagem and Chaves turn
 * outcomes into plain values to compare. The class is no gtest fixture itself: a test class has to
 * inherit from it and from ::testing::Test.
 */
#pragma once
// The rows the purchase-invoice tests start from, on 13/03/2024 10:00, session company 1:
// companies 1 (MS) and 2, which the user may use, and 3, which he may not; states SP (35) and
// MS (50); suppliers 10 (FRIGOSUL, active entity of code 10, SP), 11 (entity inactive), 12
// (supplier inactive) and 13 ("D'AVILA = CIA LTDA"); customers 10 and 20 (active) and 21
// (entity inactive); carriers 30 (active) and 31; requesters 40 (active) and 41; towns 1
// and 2; NF-e 500 (authorised) and 501 (cancelled); occurrence reports 600 and 601; models
// 01 (paper), 55 and 57 (electronic); categories 1 goods (model 01), 2 CT-e freight (model
// 57), 3 return, 4 restricted to named users, 5 inactive. Each lookup table has more than
// one row, so a lookup that lost its condition shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Routines.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace compras_teste {

// Day first: Dia(13, 3) is 13/03/2024, while EncodeDate wants the year first.
inline core::TDateTime Dia(int d, int m, int a = 2024) { return core::EncodeDate(a, m, d); }

class BaseCompras {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;

    BaseCompras() {
        t.Database().Session().SetCompany(db::Value(1));
        // Date plus time of day as a fraction, 10 hours being 10/24. With the clock fixed, results
        // that depend on today do not change from run to run; the default dates in Nota, 9 and 10
        // March, lie before it.
        robot.SetNow(Dia(13, 3) + core::EncodeTime(10, 0, 0));
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"},
                                       {"CGC", "12045078000101"}, {"UF", "MS"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS LTDA"},
                                       {"CGC", "98765432000198"}, {"UF", "SP"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "FRIGORIFICO TRES LTDA"},
                                       {"CGC", "07333012000187"}, {"UF", "MS"}, {"CODIGO_PAIS", 1058}});
        // Company 3 gets no row, which is what shuts the user out of it.
        for (int empresa : {1, 2}) t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", empresa}});
        t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}, {"CALCULO_FATURAMENTO", 1}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_NFE", 1}, {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"NOME", "SAO PAULO"}, {"CODIGO_ORGAO_SEFAZ", 35}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"NOME", "MATO GROSSO DO SUL"}, {"CODIGO_ORGAO_SEFAZ", 50}});
        // Suppliers 11 and 12 are each inactive for one reason only, the entity's flag or the
        // supplier's own SITUACAO, so a query that checks just one of the two lets the other
        // through.
        Fornecedor(10, 100, "FRIGOSUL FORNECEDORA LTDA", "11222333000181", 1, "A");
        Fornecedor(11, 101, "CURTUME PARADO LTDA", "02345678000131", 0, "A");
        Fornecedor(12, 102, "SEBO ENCERRADO LTDA", "44556677000186", 1, "I");
        // Keep the apostrophe and the equals sign: the first ends an SQL literal unless doubled,
        // the second splits a name=value pair too early.
        Fornecedor(13, 103, "D'AVILA = CIA LTDA", "77889900000166", 1, "A");
        // Customer 10 shares CODIGO_ENTIDADE 10 with supplier 10, but its entity is 110 and not
        // 100. A join by code instead of ID_ENTIDADE would mix the two.
        Entidade(110, 10, "MERCADO DEZ LTDA", 1);
        Entidade(111, 20, "MERCADO CENTRAL LTDA", 1);
        Entidade(112, 21, "MERCADO FECHADO LTDA", 0);
        // The list takes its type from the first entry, so that one has to name std::tuple.
        // Customer 20 carries the CNPJ of company 1.
        for (auto [codigo, entidade, nome] : {std::tuple{10, 110, "MERCADO DEZ LTDA"}, {20, 111, "MERCADO CENTRAL LTDA"},
                                              {21, 112, "MERCADO FECHADO LTDA"}})
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", codigo}, {"ID_ENTIDADE", entidade}, {"RAZAO_SOCIAL", nome},
                                           {"CGC", codigo == 20 ? "12045078000101" : "31564002000137"}});
        Entidade(120, 30, "TRANSPORTES RAPIDO LTDA", 1);
        // Carriers and requesters get no status on their own rows; ATIVA 0 on the entity is what
        // makes 31 and 41 inactive.
        Entidade(121, 31, "TRANSPORTES PARADO LTDA", 0);
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", 30}, {"ID_ENTIDADE", 120}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", 31}, {"ID_ENTIDADE", 121}, {"RAZAO_SOCIAL", "TRANSPORTES PARADO LTDA"}});
        Entidade(130, 40, "JOAO COMPRADOR", 1);
        Entidade(131, 41, "PEDRO DESLIGADO", 0);
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 40}, {"ID_ENTIDADE", 130}, {"NOME", "JOAO COMPRADOR"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 41}, {"ID_ENTIDADE", 131}, {"NOME", "PEDRO DESLIGADO"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "SAO PAULO"}, {"UF", "SP"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 500}, {"SITUACAO", "A"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 501}, {"SITUACAO", "C"}});
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 600}, {"SEQUENCIAL_PEDIDO", 77},
                                                      {"OPERACAO", "I"}});
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 601}, {"SEQUENCIAL_PEDIDO", 78},
                                                      {"OPERACAO", "P"}});
        // Id and code differ for paper: id 1 has code 01. The categories below refer to the id.
        for (auto [id, codigo, eletronico] : {std::tuple{1, "01", 0}, {55, "55", 1}, {57, "57", 1}})
            t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", id}, {"CODIGO", codigo},
                                                        {"DESCRICAO", std::string("MODELO ") + codigo},
                                                        {"ELETRONICO", eletronico}});
        Categoria(1, "COMPRA DE MERCADORIAS", {{"ID_MODELO_DOCUMENTO_EFD", 1}});
        Categoria(2, "FRETE CT-E", {{"ID_MODELO_DOCUMENTO_EFD", 57}, {"EH_FRETE", 1}});
        Categoria(3, "DEVOLUCAO DE CLIENTE", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1}});
        Categoria(4, "COMPRA RESTRITA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
        // ATIVA 0 replaces the 1 that Categoria puts in by default.
        Categoria(5, "CATEGORIA DESATIVADA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"ATIVA", 0}});
    }

    // Writes the entity and then the supplier that points to it. ativa goes to the entity and
    // situacao to the supplier, so the two can disagree.
    void Fornecedor(int codigo, int entidade, const std::string& nome, const std::string& cnpj, int ativa,
                    const std::string& situacao) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", entidade}, {"CODIGO_ENTIDADE", codigo}, {"NOME", nome},
                                        {"CPF_CNPJ", cnpj}, {"ATIVA", ativa}, {"UF", "SP"}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", codigo}, {"ID_ENTIDADE", entidade},
                                          {"RAZAO_SOCIAL", nome}, {"CGC", cnpj}, {"SITUACAO", situacao}});
    }

    // Writes the entity alone; the caller adds the customer, carrier or employee row with the same
    // ID_ENTIDADE.
    void Entidade(int id, int codigo, const std::string& nome, int ativa) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", id}, {"CODIGO_ENTIDADE", codigo}, {"NOME", nome}, {"ATIVA", ativa},
                                        {"UF", "SP"}});
    }

    void Categoria(int numero, const std::string& descricao, const testing_db::Row& extra) {
        testing_db::Row r{{"NUMERO_CATEGORIA", numero}, {"DESCRICAO", descricao}, {"ATIVA", 1}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", r);
    }

    // A stored invoice of company 1, supplier 10, category 1, open, numbered 5000 + its key,
    // series 1, issued on 09/03/2024 and entered on 10/03/2024, of 100.00.
    void Nota(int chave, const testing_db::Row& extra = {}) {
        // Defaults come first and extra is merged over them: Nota(7, {{"SITUACAO", "F"}}) is
        // invoice 5007 in another situation.
        testing_db::Row r{{"SEQUENCIAL_NOTA_ENTRADA", chave},   {"CODIGO_EMPRESA", 1},
                          {"CODIGO_FORNECEDOR", 10},            {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                          {"NOTA_ENTRADA", chave + 5000},       {"SERIE", "1"},
                          {"ESPECIE", "NF"},                    {"ORIGEM", "M"},
                          {"SITUACAO", "A"},                    {"DATA_EMISSAO", Dia(9, 3)},
                          {"DATA_ENTRADA", Dia(10, 3)},         {"VALOR_TOTAL", 100.0}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.NOTA_ENTRADA", r);
    }

    // Accepts an integer or a float; anything else, null included, becomes -1, which no count can
    // equal.
    static double Numero(const db::Value& v) {
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : -1;
    }
    // condicao is placed behind WHERE as it is, so it has to be a complete SQL condition; the
    // default holds for every row and counts the whole table.
    double Contagem(const std::string& condicao = "1 = 1") {
        return Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE " + condicao));
    }

    // Handed back as db::Value and not through Numero, which would turn a null into -1.
    db::Value Marca() { return t.Scalar("SELECT KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO FROM DUAL"); }

    // The list made and shown the way the transport window does it: created, FormShow called,
    // never displayed.
    TF_Nota_Entrada_Novo* Lista() {
        auto* l = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
        l->FormShow(l);
        return l;
    }

    // Every situation's box of the list ticked.
    static void TodasSituacoes(TF_Nota_Entrada_Novo* l) {
        // rfind at position 0 is a starts-with test. A new situation box needs the Ckb prefix to
        // be ticked here, and other check boxes stay as they are.
        for (int i = 0; i < l->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::CheckBox*>(l->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
                c->SetChecked(true);
    }
    // The form on invoice n as "&Altera" opens it, over a list of every situation made at the
    // first call.
    void AbreNaLista(TF_Nota_Entrada_Novo*& l, TF_Nota_Entrada_Detalhe_Novo*& d, int n) {
        // l and d start null and are filled on the first call; pass the same pair again and the
        // forms are reused with the boxes still ticked.
        if (!l) {
            l = Lista();
            TodasSituacoes(l);
            d = l->Detalhe();
        }
        // Searching again each time brings in rows inserted since the last call.
        l->btnLocalizaClick(l->btnLocaliza);
        // ASSERT_TRUE leaves this method only, and needs it to return void; the calling test goes
        // on unless it checks HasFatalFailure.
        ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(n)));
        l->Q_Nota_Entrada->Edit();
        d->HabilitaFornecedorOuCliente(0);
        d->FormShow(d);
    }
    // A command run to its end (true) or ended by its refusal's silent abort (false).
    static bool Clica(const std::function<void()>& acao) {
        // Only EAbort counts as a refusal; another exception passes through and fails the test.
        try {
            acao();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }

    // Walks the query to its end, so the current row is lost and must be located again. Sorting
    // makes the result independent of the query's order; duplicates stay, and no rows give an
    // empty vector.
    static std::vector<int> Chaves(db::Query* q) {
        std::vector<int> chaves;
        for (q->First(); !q->Eof(); q->Next())
            chaves.push_back(static_cast<int>(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger()));
        std::sort(chaves.begin(), chaves.end());
        return chaves;
    }
};

}  // namespace compras_teste
