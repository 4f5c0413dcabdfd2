// The payable titles of a purchase invoice: the shares of a carrier's plan, what the withheld
// taxes take off, the plan's titles written all or none with the first approved under 'S',
// the withheld taxes without title settings, and the form's add and delete of due dates.
// Amounts worked out by hand. Invoice 1 of company 1 is of supplier 10 (entity 100), a
// carrier here with the plan 30/30/40 at 30, 60 and 90 days; invoice 2 is a goods invoice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "purchasing/invoice/TitulosNota.h"
#include "purchasing/invoice/TitulosNota.sql.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.sql.h"
#include "purchasing/invoice/VencimentosNota.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Dia;

class TitulosNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    TitulosNota() {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
        t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 100, ID_TRANSP_PARAMETROS_REGRAS = 7, "
               "CRITERIO_APROVACAO_PARCELAS = 'S' WHERE SEQUENCIAL_TRANSPORTADORA = 30");
        // Another plan, of a carrier no invoice names: its instalments must stay out.
        t.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET ID_TRANSP_PARAMETROS_REGRAS = 8 WHERE SEQUENCIAL_TRANSPORTADORA = 31");
        for (auto [plano, numero, pct, dias] :
             {std::tuple{7, 1, 30.0, 30}, {7, 2, 30.0, 60}, {7, 3, 40.0, 90}, {8, 1, 50.0, 10}, {8, 2, 50.0, 20}})
            t.Insert("KORVA_VEN.TRANSP_PARAMETROS_PARCELAS", {{"ID_TRANSP_PARAMETROS_REGRAS", plano},
                                                              {"NUMERO", numero},
                                                              {"PERCENTUAL", pct},
                                                              {"DIAS_VENCIMENTO", dias}});
        Categoria(6, "FRETE EM PAPEL", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"EH_FRETE", 1}});
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 12");
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 12}, {"CODIGO_ESPECIE", "NP"},
                                              {"DESCRICAO", "PROMISSORIA"}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 12}, {"USUARIO", usuario}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1}});
        t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ESPECIE_DEFAULT", 12},
                                                   {"COMPLEMENTO_TITULO", 1}});
        for (auto [codigo, nome, retencao, gera, financeiro] :
             {std::tuple{11, "ISS", 1, 0, 0}, {20, "IRRF", 1, 1, 1}, {21, "INSS", 1, 1, 0}, {22, "CSLL", 0, 0, 0}})
            t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", codigo},
                                                {"DESCRICAO", nome},
                                                {"ENTRADA", 1},
                                                {"RETENCAO_FONTE", retencao},
                                                {"GERA_TITULO_PAGAR", gera},
                                                {"CONSIDERA_VALOR_FINANCEIRO", financeiro}});
        Nota(1, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"VALOR_TOTAL", 1000.0}});
        Nota(2, {{"VALOR_TOTAL", 2000.0}});
    }
    ~TitulosNota() override {
        if (l) ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    int linhaImposto = 900;
    void Imposto(int nota, int tipo, double valor) {
        t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", ++linhaImposto},
                                                  {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                  {"TIPO_IMPOSTO", tipo},
                                                  {"CODIGO_TIPO_TRIBUTACAO", 1},
                                                  {"IMPOSTO_CREDITADO", valor},
                                                  {"ORIGEM", "M"}});
    }
    // The invoice's titles as "number value due-date approval" in key order.
    std::string Titulos(int nota) {
        std::string s;
        const std::string deNota = " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota);
        std::int64_t chave = 0;
        for (;;) {
            const db::Value v = t.Scalar("SELECT MIN(SEQUENCIAL_TITULO_PAGAR)" + deNota +
                                         " AND SEQUENCIAL_TITULO_PAGAR > " + std::to_string(chave));
            if (v.IsNull()) break;
            chave = v.IsInteger() ? v.Integer() : std::stoll(core::FormatFloat("0", Numero(v)));
            const std::string este = " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave);
            if (!s.empty()) s += "; ";
            s += t.Scalar("SELECT NUMERO_TITULO" + este).Text() + " " +
                 core::FormatFloat("0.00", Numero(t.Scalar("SELECT VALOR" + este))) + " " +
                 t.Scalar("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM')" + este).Text() + " " +
                 t.Scalar("SELECT SITUACAO_APROVACAO" + este).Text();
        }
        return s;
    }
    compras::TNotaTitulos NotaTitulos(int nota) {
        compras::TNotaTitulos n;
        n.nota = nota;
        n.empresa = 1;
        n.credor = 10;
        n.empresaLocal = 1;
        n.entrada = Dia(10, 3);
        return n;
    }
    void Abre(int n) {
        AbreNaLista(l, d, n);
        d->b_add_vencimento->SetEnabled(true);
    }


};

TEST_F(TitulosNota, TheSharesOfAPlanAddUpToWhatIsPaid) {
    struct Caso {
        const char* nome;
        double aPagar;
        std::vector<double> percentuais;
        std::vector<double> valores;
    };
    const Caso casos[] = {
        {"thirds of 100.00", 100.00, {33.33, 33.33, 33.34}, {33.33, 33.33, 33.34}},
        {"30/30/40 of 1,000.00 less 100.00 withheld", 900.00, {30, 30, 40}, {270.00, 270.00, 360.00}},
        {"one instalment takes all", 250.01, {100}, {250.01}},
        {"the last takes the rounding", 100.00, {33.335, 33.335, 33.33}, {33.34, 33.34, 33.32}},
    };
    for (const Caso& c : casos) {
        std::vector<compras::TParcelaPlano> plano;
        for (size_t i = 0; i < c.percentuais.size(); ++i) plano.push_back({static_cast<int>(i) + 1, c.percentuais[i], 0});
        EXPECT_EQ(compras::DivideParcelas(c.aPagar, plano), c.valores) << c.nome;
    }
}

// What is withheld apart: taxes at source that make no title, or make one that counts in the
// financial value; a withheld tax whose title does not count, and a tax not withheld, do not.
TEST_F(TitulosNota, TheWithheldTaxesPaidApart) {
    Imposto(2, 11, 100.00);  // ISS 5 % of 2,000.00, withheld, no title of its own
    Imposto(2, 20, 30.00);   // IRRF with its title, counted
    Imposto(2, 21, 22.00);   // INSS with its title, not counted
    Imposto(2, 22, 7.00);    // not withheld
    Imposto(1, 11, 40.00);   // another invoice's
    EXPECT_DOUBLE_EQ(compras::ValorRetidoNota(2), 130.00);
    EXPECT_DOUBLE_EQ(compras::ValorRetidoNota(3), 0);
}

TEST_F(TitulosNota, TheWithheldTaxesWithoutTitleSettingsAreNamedInOneMessage) {
    EXPECT_EQ(compras::ImpostosRetidosSemConfiguracao(2), "");
    Imposto(2, 20, 30.00);
    Imposto(2, 21, 22.00);
    Imposto(2, 11, 100.00);  // makes no title: never asked for settings
    Imposto(1, 20, 5.00);
    // INSS is set up for another company only; a type taxed but not withheld makes no title
    // apart; another type's settings are not IRRF's.
    t.Insert("KORVA_FIS.TIPO_IMPOSTO_TITULO", {{"CODIGO_TIPO_IMPOSTO", 21}, {"CODIGO_EMPRESA", 2}});
    t.Insert("KORVA_FIS.TIPO_IMPOSTO_TITULO", {{"CODIGO_TIPO_IMPOSTO", 11}, {"CODIGO_EMPRESA", 1}});
    t.Exec("UPDATE KORVA_FIS.TIPO_IMPOSTO SET GERA_TITULO_PAGAR = 1 WHERE CODIGO_TIPO_IMPOSTO = 22");
    Imposto(2, 22, 7.00);
    EXPECT_EQ(compras::ImpostosRetidosSemConfiguracao(2),
              "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n"
              "Tipo Imposto: \n20-IRRF\n21-INSS");
    t.Insert("KORVA_FIS.TIPO_IMPOSTO_TITULO", {{"CODIGO_TIPO_IMPOSTO", 20}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIS.TIPO_IMPOSTO_TITULO", {{"CODIGO_TIPO_IMPOSTO", 21}, {"CODIGO_EMPRESA", 1}});
    // Another company's invoice, whose company has none of them set up, changes nothing here.
    Nota(3, {{"CODIGO_EMPRESA", 2}});
    EXPECT_EQ(compras::ImpostosRetidosSemConfiguracao(2), "");
}

TEST_F(TitulosNota, TheCarrierPlanMakesItsTitlesApprovingTheFirstUnderS) {
    const compras::TPlanoFrete plano = compras::PlanoFreteNota(1);
    ASSERT_TRUE(plano.automatico);
    ASSERT_EQ(plano.parcelas.size(), 3u);
    EXPECT_EQ(plano.criterio, "S");
    EXPECT_FALSE(compras::PlanoFreteNota(2).automatico);  // a goods invoice
    // A pending title of no invoice: the first instalment's approval is its own.
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 880001}, {"VALOR", 50}, {"SITUACAO_APROVACAO", "N"}});
    compras::GeraParcelasFrete(NotaTitulos(1), plano, 900.00);
    EXPECT_EQ(Titulos(1), "5001/1 270,00 09/04 A; 5001/2 270,00 09/05 N; 5001/3 360,00 08/06 N");
    EXPECT_EQ(t.Scalar("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 880001").Text(),
              "N");
    // Each title is a due date of the invoice for its value.
    EXPECT_EQ(Numero(t.Scalar("SELECT SUM(VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              900.0);
    // One instalment under 'S' approves nothing; criterion 'T' approves nothing either.
    compras::TPlanoFrete um = plano;
    um.parcelas.resize(1);
    um.parcelas[0].percentual = 100;
    compras::GeraParcelasFrete(NotaTitulos(2), um, 10.00);
    compras::TPlanoFrete todos = plano;
    todos.criterio = "T";
    compras::GeraParcelasFrete(NotaTitulos(2), todos, 10.00);
    EXPECT_EQ(Titulos(2), "5002/1 10,00 09/04 N; 5002/2 3,00 09/04 N; 5002/3 3,00 09/05 N; 5002/4 4,00 08/06 N");
    // Without the installation's switch the plan is not used.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0");
    EXPECT_FALSE(compras::PlanoFreteNota(1).automatico);
}

// The advance list on its own: the supplier's family by CNPJ (13 heads another family, whose
// head office 14 is no kin), the company's group (1 heads 2 and 5, 3 heads 4), and what is
// still open once the receivables that reimburse an advance are taken off: 721 is reimbursed
// whole, 722 is 300,00 of which 30,00 came back, with 50,00 still to come; 731 belongs to an
// invoice already.
TEST_F(TitulosNota, TheAdvanceListKeepsToTheFamilyTheGroupAndWhatIsOpen) {
    const std::string h1 = "11222333000100", h2 = "99888777000100";
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '" + h1 + "' WHERE CODIGO_FORNECEDOR IN (10, 12)");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC = '" + h1 + "' WHERE CODIGO_FORNECEDOR = 11");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '" + h2 + "' WHERE CODIGO_FORNECEDOR = 13");
    Fornecedor(14, 104, "MATRIZ ALHEIA LTDA", h2, 1, "A");
    for (auto [empresa, filial] : {std::pair{1, 2}, {1, 5}, {3, 4}})
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", empresa}, {"CODIGO_EMPRESA_FILIAL", filial}});
    auto titulo = [&](int chave, int fornecedor, int empresa, double valor) {
        t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", chave}, {"CODIGO_FORNECEDOR", fornecedor},
                                            {"CODIGO_EMPRESA", empresa}, {"VALOR", valor}, {"ORIGEM", "A"},
                                            {"DATA_VENCIMENTO", Dia(1, 3)}, {"DATA_BAIXA", Dia(2, 3)}});
    };
    for (auto [chave, empresa] : {std::pair{701, 1}, {702, 2}, {703, 3}, {704, 4}, {705, 5}}) titulo(chave, 10, empresa, 100);
    for (int fornecedor : {11, 12, 13, 14}) titulo(700 + fornecedor, fornecedor, 1, 100);
    titulo(721, 10, 1, 100);
    titulo(722, 10, 1, 300);
    // Keyed to an invoice without a due-date row of it: not offered.
    titulo(731, 10, 1, 100);
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 731");
    for (auto [id, chave] : {std::pair{91, 721}, {92, 722}})
        t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR", {{"ID_ADIANTAMENTO_FORNECEDOR", id}, {"SEQUENCIAL_TITULO_PAGAR", chave}});
    for (auto [chave, valor, recebido] : {std::tuple{801, 150.0, 100.0}, {802, 80.0, 30.0}, {803, 20.0, 0.0}})
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave}, {"VALOR", valor},
                                              {"VALOR_RECEBIDO", recebido}});
    for (auto [id, receber] : {std::pair{91, 801}, {92, 802}})
        t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", id},
                                                         {"SEQUENCIAL_TITULO_RECEBER", receber}});
    auto lista = [&](int empresa) {
        auto q = NovaQuery(U_Nota_Entrada_Detalhe_Titulo_Adiantamento_sql::Q_Titulo_Adiantamento);
        q->ParamByName("CGC_FORNECEDOR")->SetAsString("11222333000181");
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        q->Open();
        std::string s;
        for (q->First(); !q->Eof(); q->Next())
            s += (s.empty() ? "" : " ") + q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + ":" +
                 core::FormatFloat("0.00", q->FieldByName("VALOR_ABERTO")->AsFloat()) + "/" +
                 core::FormatFloat("0.00", q->FieldByName("RESSARCIMENTO_ABERTO")->AsFloat());
        return s;
    };
    const std::string grupo = "701:100,00/0,00 702:100,00/0,00 705:100,00/0,00 711:100,00/0,00 712:100,00/0,00 "
                              "722:270,00/50,00";
    EXPECT_EQ(lista(1), grupo);
    EXPECT_EQ(lista(2), grupo);
    EXPECT_EQ(lista(3), "703:100,00/0,00 704:100,00/0,00");
}

// Each invoice gets its own supplier's plan: supplier 13 is the other carrier (plan 8), a
// supplier that carries nothing has none, and the plan's titles take the species of the
// invoice's company, not the first company's on file.
TEST_F(TitulosNota, EachInvoiceGetsItsOwnSuppliersPlanAndItsCompanysSpecies) {
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 121 WHERE CODIGO_FORNECEDOR = 13");
    Nota(3, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"CODIGO_FORNECEDOR", 13}});
    Nota(4, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"CODIGO_FORNECEDOR", 11}});
    auto numeros = [](const compras::TPlanoFrete& p) {
        std::string s;
        for (const compras::TParcelaPlano& x : p.parcelas)
            s += (s.empty() ? "" : " ") + std::to_string(x.numero) + ":" + core::FormatFloat("0", x.percentual) + "/" +
                 std::to_string(x.dias);
        return s;
    };
    EXPECT_EQ(numeros(compras::PlanoFreteNota(1)), "1:30/30 2:30/60 3:40/90");
    EXPECT_EQ(numeros(compras::PlanoFreteNota(3)), "1:50/10 2:50/20");
    EXPECT_EQ(numeros(compras::PlanoFreteNota(4)), "");
    EXPECT_FALSE(compras::PlanoFreteNota(4).automatico);
    // Another company's default species, on file before company 1's.
    t.Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 0}, {"SEQUENCIAL_ESPECIE_DEFAULT", 13}});
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ESPECIE_DEFAULT", 12},
                                               {"COMPLEMENTO_TITULO", 1}});
    compras::GeraParcelasFrete(NotaTitulos(1), compras::PlanoFreteNota(1), 900.00);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                              "AND SEQUENCIAL_ESPECIE_TITULO = 12")),
              3.0);
}

// The invoice's list: its own titles even without a due-date row (an advance keyed to it
// whose row went), and titles of no invoice that its rows link; another invoice's not.
TEST_F(TitulosNota, TheListHoldsOwnTitlesAndTheTitlesItsRowsLink) {
    auto titulo = [&](int chave, int nota, double valor, const char* origem) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", chave}, {"VALOR", valor}, {"ORIGEM", origem},
                          {"CODIGO_FORNECEDOR", 10}, {"CODIGO_EMPRESA", 1}, {"DATA_VENCIMENTO", Dia(1, 4)}};
        if (nota) r.push_back({"SEQUENCIAL_NOTA_ENTRADA", nota});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    };
    auto vencimento = [&](int nota, int chave, double valor) {
        t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_TITULO_PAGAR", chave},
                                                {"CODIGO_FORNECEDOR", 10}, {"VALOR_PAGO", valor}});
    };
    titulo(501, 1, 500, "A");
    titulo(502, 0, 400, "A");
    vencimento(1, 502, 120);
    titulo(503, 2, 300, "M");
    vencimento(2, 503, 300);
    titulo(504, 0, 90, "A");
    vencimento(2, 504, 90);
    auto q = NovaQuery(TitulosNota_sql::Q_Titulo_Pagar);
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(1);
    q->Open();
    std::string lista;
    for (q->First(); !q->Eof(); q->Next())
        lista += (lista.empty() ? "" : " ") + q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + "=" +
                 core::FormatFloat("0", q->FieldByName("VALOR_NOTA")->AsFloat());
    EXPECT_EQ(lista, "501=500 502=120");
}

// The collecting place: the company's parameter first, else the user's own collection
// setting for the invoice's company (another user's is not his), else the current company.
TEST_F(TitulosNota, TheCollectingPlaceIsTheUsersOwnSetting) {
    t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
    const std::string eu = t.Scalar("SELECT TRIM(USER) FROM DUAL").Text();
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", "OUTRO"}, {"CODIGO_EMPRESA_LOCAL", 3}});
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 2}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 3}});
    EXPECT_EQ(compras::EmpresaLocalTitulo(1, 1), 1);
    t.Insert("KORVA_FIN.PARAMETRO_LOCAL_COBRANCA", {{"CODIGO_EMPRESA", 1}, {"USUARIO", eu}, {"CODIGO_EMPRESA_LOCAL", 2}});
    EXPECT_EQ(compras::EmpresaLocalTitulo(1, 1), 2);
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 3}});
    EXPECT_EQ(compras::EmpresaLocalTitulo(1, 1), 3);
}

// The suggested due date exists only where the company sets a minimum term above 0.
TEST_F(TitulosNota, OnlyAMinimumTermSuggestsADueDate) {
    t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
    auto sugere = [&](int empresa) {
        auto q = NovaQuery(TitulosNota_sql::VencimentoMinimo);
        q->ParamByName("data_vencimento")->SetAsDate(Dia(9, 3));
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        q->Open();
        return q->IsEmpty() ? std::string("-") : core::FormatDateTime("dd/mm", q->Fields(0)->AsDateTime());
    };
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DIAS_MINIMO_VENCIMENTO", 0}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"DIAS_MINIMO_VENCIMENTO", 10}});
    EXPECT_EQ(sugere(1), "-");
    EXPECT_EQ(sugere(2), "19/03");
    EXPECT_EQ(sugere(3), "-");
}

TEST_F(TitulosNota, AnErrorOnTheThirdInstalmentKeepsNone) {
    const std::int64_t proxima = static_cast<std::int64_t>(
        Numero(t.Scalar("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")));
    // The key the third instalment will be handed is taken already.
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", proxima + 3}, {"VALOR", 1.0}});
    EXPECT_ANY_THROW(compras::GeraParcelasFrete(NotaTitulos(1), compras::PlanoFreteNota(1), 900.00));
    EXPECT_EQ(Titulos(1), "");
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA")), 0.0);
}

// The form's "Adiciona" on the freight invoice: the rest less the withheld taxes shared by the
// plan once; a second "Adiciona" finds nothing left; "Exclui" on one instalment takes them all.
TEST_F(TitulosNota, TheFormAddsThePlansTitlesAndDeletesThemAllAtOnce) {
    Imposto(1, 11, 100.00);
    Abre(1);
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(1), "5001/1 270,00 09/04 A; 5001/2 270,00 09/05 N; 5001/3 360,00 08/06 N");
    EXPECT_EQ(d->Vencimentos->Q_Titulo_Pagar->RecordCount(), 3);
    EXPECT_TRUE(d->b_exclui_vencimento->Enabled());
    // 1,000.00 covered by 900.00 of titles and 100.00 withheld: the closing finds no divergence.
    t.Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(1); END;");
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              0.0);
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(d->Vencimentos->Q_Titulo_Pagar->RecordCount(), 3);
    d->Vencimentos->Q_Titulo_Pagar->First();
    d->Vencimentos->Q_Titulo_Pagar->Next();
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_exclui_vencimentoClick(d->b_exclui_vencimento); }));
    EXPECT_EQ(Titulos(1), "");
    EXPECT_EQ(d->Vencimentos->Q_Titulo_Pagar->RecordCount(), 0);
}

// Nothing left to cover gives no title; titles above the total refuse.
TEST_F(TitulosNota, TheRestLessTheWithheldDecidesWhetherATitleIsMade) {
    Imposto(1, 11, 1000.00);
    Abre(1);
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(1), "");
    t.Exec("UPDATE KORVA_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = 0");
    t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", 77}, {"VALOR", 1000.01}, {"ORIGEM", "A"}});
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA",
             {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 77}, {"VALOR_PAGO", 1000.01}});
    robot.ExpectMessage(ui::mtWarning, compras::kTitulosAcimaTotal);
    EXPECT_FALSE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(1), "");
}

// A goods invoice's rest less the withheld taxes becomes one title in the payables windows:
// 100.01 less 100.00 gives 0.01, the due date typed by the clerk.
TEST_F(TitulosNota, TheManualTitleOfWhatIsLeftGoesThroughThePayablesWindows) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100.01 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    Imposto(2, 11, 100.00);
    Abre(2);
    bool mostrou = false;
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
        mostrou = true;
        auto& d2 = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
        EXPECT_FALSE(d2.B_Novo->Visible());
        EXPECT_FALSE(d2.RG_Origem->Enabled());
        robot.Replace(*d2.DBDateEdit2, "10/04/2024");
        robot.Focus(*d2.DBDateEdit3);
        robot.Click(*d2.B_Grava);
    });
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    ASSERT_TRUE(mostrou);
    EXPECT_EQ(Titulos(2), "5002/1 0,01 10/04 N");
    EXPECT_EQ(d->Vencimentos->Q_Titulo_Pagar->RecordCount(), 1);
}


// The open advances offered: the supplier's, its head office's and a sibling branch's, of the
// company and of its group; not another family's, another group's, one used up or one that is
// not an advance or contract. Attached in the list's order up to the rest: an advance of
// 300.00 on a rest of 250.00 links 250.00; an unpaid one stops the walk after the earlier ones.
TEST_F(TitulosNota, TheSuppliersFamilyAdvancesAreOfferedAndLinkedUpToTheRest) {
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '11222333000100' WHERE CODIGO_FORNECEDOR = 10");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC = '11222333000100' WHERE CODIGO_FORNECEDOR = 11");  // head office
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '11222333000100' WHERE CODIGO_FORNECEDOR = 12");  // sibling
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 2}});
    struct Adiantamento {
        int chave, fornecedor, empresa;
        double valor;
        const char* origem;
        bool pago;
        int dia;
    };
    const Adiantamento adiantamentos[] = {
        {301, 10, 1, 300.00, "A", true, 1},   // the supplier's own
        {302, 11, 2, 100.00, "T", true, 2},   // head office, branch company
        {303, 12, 1, 40.00, "A", false, 3},   // sibling, unpaid
        {304, 13, 1, 50.00, "A", true, 4},    // another family
        {305, 10, 3, 50.00, "A", true, 5},    // another group
        {306, 10, 1, 50.00, "M", true, 6},    // not an advance
        {307, 10, 1, 60.00, "A", true, 7},    // used up by another invoice
    };
    for (const Adiantamento& a : adiantamentos) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", a.chave}, {"CODIGO_FORNECEDOR", a.fornecedor},
                          {"CODIGO_EMPRESA", a.empresa},        {"VALOR", a.valor},
                          {"ORIGEM", a.origem},                 {"NUMERO_TITULO", "AD-" + std::to_string(a.chave)},
                          {"DATA_VENCIMENTO", Dia(a.dia, 3)}};
        if (a.pago) r.push_back({"DATA_BAIXA", Dia(5, 3)});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    }
    t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", 9}, {"SEQUENCIAL_TITULO_PAGAR", 307},
                                            {"VALOR_PAGO", 60.00}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 250 "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    TContextoTituloAdiantamento c{2, 10, "11222333000181", 1, {}};
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento> a(
        ui::detail::FinishCreate(new TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Application, c)));
    a->AbreTitulos();
    db::Query* q = a->Q_Titulo_Adiantamento;
    std::string oferecidos;
    for (q->First(); !q->Eof(); q->Next())
        oferecidos += (oferecidos.empty() ? "" : " ") + q->FieldByName("NUMERO_TITULO")->AsString() + "/" +
                      q->FieldByName("DESCRICAO_ORIGEM")->AsString();
    EXPECT_EQ(oferecidos, "AD-301/Adiantamento AD-302/Contratos AD-303/Adiantamento");
    robot.ExpectMessage(ui::mtError, "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
    a->SpeedButton1Click(a->SpeedButton1);
    // All three chosen: 301 takes 250.00 of its 300.00, 302 finds nothing left, 303 is unpaid.
    for (q->First(); !q->Eof(); q->Next()) a->DBGrid1->SelectRow(q->GetBookmark(), true);
    robot.ExpectMessage(ui::mtError,
                        "O adiantamento não está liquidado! Efetue a liquidação deste título (AD-303) para poder "
                        "inclui-lo nos Vencimentos desta Nota!");
    a->SpeedButton1Click(a->SpeedButton1);
    EXPECT_EQ(Numero(t.Scalar("SELECT VALOR_PAGO FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 2 "
                               "AND SEQUENCIAL_TITULO_PAGAR = 301 AND CODIGO_FORNECEDOR = 10")),
              250.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 2")), 1.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 301")),
              2.0);
    EXPECT_TRUE(t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 302")
                    .IsNull());
    // The rest of 301 is still offered, for what is open of it.
    a->AbreTitulos();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_TITULO_PAGAR", db::Value(301)));
    EXPECT_EQ(q->FieldByName("VALOR_ABERTO")->AsFloat(), 50.0);
    // The invoice is covered: "Adiciona" makes no title of its own.
    Abre(2);
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(2), "AD-301 300,00 01/03 N");
}

// The tie alone: each advance for its open value (in cents) up to the invoice's rest; once the
// invoice is covered a title is neither tied nor given a due date.
TEST_F(TitulosNota, AnAdvanceIsTiedUpToTheRestOfTheInvoice) {
    for (int chave : {301, 302, 303})
        t.Insert("KORVA_FIN.TITULO_PAGAR", {{"SEQUENCIAL_TITULO_PAGAR", chave}, {"CODIGO_FORNECEDOR", 10},
                                            {"CODIGO_EMPRESA", 1}, {"VALOR", 300.0}, {"ORIGEM", "A"}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 250 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    using Janela = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento;
    EXPECT_TRUE(Janela::VinculaAdiantamento(2, 10, 301, 100.004));
    EXPECT_TRUE(Janela::VinculaAdiantamento(2, 10, 302, 300.00));
    EXPECT_FALSE(Janela::VinculaAdiantamento(2, 10, 303, 40.00));
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SEQUENCIAL_TITULO_PAGAR || '=' || TO_CHAR(VALOR_PAGO, 'FM9990.00'), ' ') WITHIN "
                    "GROUP (ORDER BY SEQUENCIAL_TITULO_PAGAR) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = 2 AND CODIGO_FORNECEDOR = 10")
                  .Text(),
              "301=100.00 302=150.00");
    EXPECT_EQ(t.Scalar("SELECT LISTAGG(SEQUENCIAL_TITULO_PAGAR || ':' || NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-'), ' ') "
                    "WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR WHERE "
                    "SEQUENCIAL_TITULO_PAGAR IN (301, 302, 303)")
                  .Text(),
              "301:2 302:2 303:-");
}

// The steps on one invoice leave another's titles and due dates alone: own titles get their
// rows, values follow the titles, advances keep their part, deletion and unlinking touch only
// the invoice, and what is covered leaves the withheld taxes' titles out.
TEST_F(TitulosNota, TheStepsTouchOnlyTheirInvoice) {
    auto titulo = [&](int chave, int nota, double valor, const char* origem, int tributacao = 0) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", chave}, {"VALOR", valor}, {"ORIGEM", origem},
                          {"CODIGO_FORNECEDOR", 10}, {"CODIGO_EMPRESA", 1}};
        if (nota) r.push_back({"SEQUENCIAL_NOTA_ENTRADA", nota});
        if (tributacao) r.push_back({"SEQUENCIAL_TRIBUTACAO_ENTRADA", tributacao});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    };
    auto vencimento = [&](int nota, int chave, double valor) {
        t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_TITULO_PAGAR", chave},
                                                {"CODIGO_FORNECEDOR", 10}, {"VALOR_PAGO", valor}});
    };
    auto pago = [&](int nota, int chave) {
        const db::Value v = t.Scalar("SELECT VALOR_PAGO FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                     std::to_string(nota) + " AND SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave));
        return v.IsNull() ? -1.0 : Numero(v);
    };
    auto notaDo = [&](int chave) {
        const db::Value v = t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                     "SEQUENCIAL_TITULO_PAGAR = " + std::to_string(chave));
        return v.IsNull() ? 0.0 : Numero(v);
    };
    titulo(401, 1, 600, "M");   // invoice 1's own, without its row yet
    titulo(402, 1, 150, "M");   // its row says 100: the value follows the title
    vencimento(1, 402, 100);
    titulo(403, 1, 500, "A");   // an advance linked for 200 of its 500
    vencimento(1, 403, 200);
    titulo(404, 1, 90, "M", 901);  // a withheld tax's title
    vencimento(1, 404, 90);
    titulo(405, 2, 700, "M");   // invoice 2's own, its row 650
    vencimento(2, 405, 650);
    titulo(406, 2, 300, "A");   // an advance of invoice 2
    vencimento(2, 406, 300);
    titulo(407, 1, 80, "T");    // a contract title of invoice 1, linked whole
    vencimento(1, 407, 80);
    vencimento(1, 499, 10);     // a row whose title is gone
    vencimento(2, 498, 10);     // another invoice's stale row: not this step's to remove
    compras::SincronizaVencimentos(1);
    EXPECT_EQ(pago(1, 401), 600.0);
    EXPECT_EQ(pago(1, 402), 150.0);
    EXPECT_EQ(pago(1, 403), 200.0);
    EXPECT_EQ(pago(1, 499), -1.0);
    EXPECT_EQ(pago(2, 405), 650.0);
    EXPECT_EQ(pago(2, 498), 10.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 401")), 1.0);
    // Covered: 600 + 150 + 200, the withheld tax's title apart.
    EXPECT_DOUBLE_EQ(compras::ValorVinculadoNota(1), 1030.00);
    // The form's list: its own and its linked titles, another invoice's not.
    Abre(1);
    std::string lista;
    for (d->Vencimentos->Q_Titulo_Pagar->First(); !d->Vencimentos->Q_Titulo_Pagar->Eof(); d->Vencimentos->Q_Titulo_Pagar->Next())
        lista += (lista.empty() ? "" : " ") + d->Vencimentos->Q_Titulo_Pagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + "=" +
                 core::FormatFloat("0", d->Vencimentos->Q_Titulo_Pagar->FieldByName("VALOR_NOTA")->AsFloat());
    EXPECT_EQ(lista, "401=600 402=150 403=200 404=90 407=80");
    // Unlinking the advance takes only its row of this invoice.
    compras::DesvinculaTitulo(1, 10, 403);
    EXPECT_EQ(notaDo(403), 0.0);
    EXPECT_EQ(pago(1, 403), -1.0);
    EXPECT_EQ(notaDo(406), 2.0);
    EXPECT_EQ(pago(2, 406), 300.0);
    EXPECT_EQ(pago(1, 402), 150.0);
    // Deleting invoice 2's titles: its advance unlinked, its own title gone with its cost
    // line, invoice 1's kept with theirs.
    for (auto [id, chave] : {std::pair{1, 405}, {2, 401}})
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", id}, {"SEQUENCIAL_TITULO_PAGAR", chave},
                                                  {"VALOR", 1.0}});
    compras::ExcluiTitulosNota(2);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 405")), 0.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 401")), 1.0);
    EXPECT_EQ(notaDo(406), 0.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 406")), 1.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 405")), 0.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = 2")), 0.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 4.0);
    EXPECT_EQ(notaDo(407), 1.0);
    EXPECT_EQ(pago(1, 401), 600.0);
}

// Before any title the items' cost distributions must add up, to the cent, to what each item
// costs: its value less its share of the invoice's discount, plus its freight and expenses.
// Checked for every item where the category distributes per item, otherwise only for items
// of direct application; an item of no value and no distribution passes.
TEST_F(TitulosNota, ItemsWhoseCostDistributionDisagreesStopTheTitles) {
    // Everything withheld: a click that passes the check makes no title.
    Imposto(2, 11, 2000.00);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 10, TOTAL_PRODUTOS = 2010 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    auto item = [&](int chave, int material, double valor, double desconto, double frete, int direta) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", chave}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                            {"CODIGO_MATERIAL", material}, {"CODIGO_ALMOXARIFADO", 5},
                                            {"VALOR_MERCADORIA", valor}, {"VALOR_TOTAL", valor},
                                            {"DESCONTO_NOTA", desconto}, {"VALOR_FRETE", frete},
                                            {"DESPESAS_ACESSORIAS", 0}, {"APLICACAO_DIRETA", direta}});
    };
    auto rateio = [&](int id, int nota, int material, int almoxarifado, double valor) {
        t.Insert("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA",
                 {{"ID_OBJETO_CUSTO_ITEM_ENTRADA", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_MATERIAL", material},
                  {"CODIGO_ALMOXARIFADO", almoxarifado}, {"VALOR", valor}});
    };
    item(81, 1001, 1500, 7.50, 10, 0);
    rateio(1, 2, 1001, 5, 1502.50);  // 1.500,00 - 7,50 + 10,00
    item(82, 1002, 510, 2.50, 0, 0);
    rateio(2, 2, 1002, 5, 500.00);  // 507,50 expected
    item(83, 1003, 0, 0, 0, 0);
    item(84, 1004, 100, 0, 0, 1);
    rateio(3, 2, 1004, 5, 99.99);
    // Another invoice's, another warehouse's and another material's shares are not the item's.
    rateio(4, 1, 1002, 5, 7.50);
    rateio(5, 2, 1002, 6, 7.50);
    rateio(6, 2, 1009, 5, 7.50);
    Abre(2);
    const std::string texto = " com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!";
    robot.ExpectMessage(ui::mtInformation, "Existem os itens (1004)" + texto);
    EXPECT_FALSE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1 WHERE NUMERO_CATEGORIA = 1");
    robot.ExpectMessage(ui::mtInformation, "Existem os itens (1002,1004)" + texto);
    EXPECT_FALSE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    t.Exec("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 507.50 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 2");
    t.Exec("UPDATE KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = 100 WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 3");
    ASSERT_TRUE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(2), "");
}

// The species of a title made in the payables windows: the category's when the user may use
// it, else the company's default when the user may; neither here, so no title: the
// category's 13 is not the user's, nor is the company's default 15, though the user has 12,
// another company's default is 12 and another user has 15.
TEST_F(TitulosNota, AManualTitleNeedsASpeciesTheUserMayUse) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100.01 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    Imposto(2, 11, 100.00);
    for (auto [especie, nome] : {std::pair{13, "BOLETO"}, {15, "CHEQUE"}})
        t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", especie}, {"DESCRICAO", nome}});
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 13 WHERE NUMERO_CATEGORIA = 1");
    t.Exec("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET SEQUENCIAL_ESPECIE_DEFAULT = 15 WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_ESPECIE_DEFAULT", 12}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 15}, {"USUARIO", "OUTRO"}});
    Abre(2);
    robot.ExpectMessage(ui::mtError, compras::kEspecieNaoPermitida);
    EXPECT_FALSE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(2), "");
}

// A return keyed by customer pays the customer only when its entity is also a supplier (a
// relationship of entity type 3): customer 10's entity is of type 2 only, while customer 20's
// entity and an entity of no customer are of type 3.
TEST_F(TitulosNota, AReturnByCustomerPaysOnlyACustomerThatIsASupplier) {
    t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", 110}, {"ID_TIPO_RELACIONAMENTO", 2}});
    t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", 111}, {"ID_TIPO_RELACIONAMENTO", 3}});
    t.Insert("KORVA_VEN.RELACIONAMENTO_ENTIDADE", {{"ID_ENTIDADE", 120}, {"ID_TIPO_RELACIONAMENTO", 3}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 100.01, CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 10, "
           "SEQUENCIAL_CATEGORIA_ENTRADA = 3 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    Imposto(2, 11, 100.00);
    Abre(2);
    robot.ExpectMessage(ui::mtWarning, compras::kClienteNaoFornecedor);
    EXPECT_FALSE(Clica([&] { d->Vencimentos->b_add_vencimentoClick(d->b_add_vencimento); }));
    EXPECT_EQ(Titulos(2), "");
}

}  // namespace
