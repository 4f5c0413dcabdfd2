// An item's differential rate, its DIFAL between the start and end states and its relieved
// ICMS, against amounts worked by hand from the formulas.
#include <gtest/gtest.h>

#include <optional>

#include "purchasing/items/DifalDesoneracaoItem.h"
#include "purchasing/items/DifalItem.h"
#include "purchasing/items/IvaIntermediarioItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class DifalItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    DifalItem() {
        // The supplier's form decides: no entry ICMS rule or NCM exception says otherwise.
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
        Abre(1);
        NovoItem();
        Material(1001);
        f->vImpostoEntradaAutomatico = false;
        Poe("VALOR_MERCADORIA", 1000);
        Poe("BASE_CALCULO_ICMS", 1000);
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
        Item("CODIGO_NATUREZA_OPERACAO")->SetAsString("2102");
    }
    void Forma(const char* forma) {
        t.Exec(std::string("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = '") + forma +
               "' WHERE CODIGO_FORNECEDOR = 10");
    }
    static void PoeOuLimpa(db::Field* campo, std::optional<double> v) {
        if (v) campo->SetAsFloat(*v);
        else campo->Clear();
    }
};

// The DIFAL tab: inside the destination rate ('D') with poverty fund or reduction the base is
// grossed up, otherwise the package's base and value; on the goods value ('U') the reduction
// lowers only the value, the poverty share is on the reduced base. An empty sharing is 100 %.
TEST_F(DifalItem, TheDifalSplitsTheDifferenceBetweenTheStates) {
    struct Caso {
        const char* nome;
        const char* forma;
        double destino, inter;
        std::optional<double> partilha;
        double reducao, pobreza;
        double base, valorDestino, valorInicio, valorPobreza;
    };
    const Caso casos[] = {
        // G = 1,000 - 120 = 880; J = 20 %; base 880 / 0.8 = 1,100; T = 220 - 120 = 100.
        {"D with poverty", "D", 18, 12, 100, 0, 2, 1100, 80, 0, 20},
        // T = 100, poverty 20, destination 80 x 40 % = 32, start 100 - 20 - 32 = 48.
        {"D shared", "D", 18, 12, 40, 0, 2, 1100, 32, 48, 20},
        // (1,000 - 120) / 0.82 = 1,073.17; 193.17 - 120 = 73.17.
        {"D plain", "D", 18, 12, 100, 0, 0, 1073.17, 73.17, 0, 0},
        // G = 880 - 88 = 792; J = 18 %; base 792 / 0.82 = 965.85; T = 173.85 - 120 = 53.85.
        {"D reduced", "D", 18, 12, 100, 10, 0, 965.85, 53.85, 0, 0},
        {"U with poverty", "U", 18, 12, 100, 0, 2, 1000, 60, 0, 20},
        {"U empty sharing", "U", 18, 12, std::nullopt, 0, 2, 1000, 60, 0, 20},
        // T = 18 % of 900 - 120 = 42; the base stays 1,000; poverty 2 % of 900.
        {"U reduced", "U", 18, 12, 100, 10, 2, 1000, 42, 0, 18},
        {"U shared", "U", 18, 12, 60, 0, 0, 1000, 36, 24, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Forma(c.forma);
        Poe("DIFAL_ALIQUOTA_ICMS_DESTINO", c.destino);
        Poe("DIFAL_ALIQUOTA_INTERESTADUAL", c.inter);
        PoeOuLimpa(Item("DIFAL_PERCENTUAL_PARTILHA"), c.partilha);
        Poe("DIFAL_ALIQUOTA_REDUCAO_DESTINO", c.reducao);
        Poe("DIFAL_PERCENTUAL_POBREZA", c.pobreza);
        f->Difal->btnCalculoDifalClick(f->Difal->btnCalculoDifal);
        EXPECT_DOUBLE_EQ(N("DIFAL_BASE_ICMS_DESTINO"), c.base);
        EXPECT_DOUBLE_EQ(N("DIFAL_VALOR_ICMS_DESTINO"), c.valorDestino);
        EXPECT_DOUBLE_EQ(N("DIFAL_VALOR_ICMS_INICIO"), c.valorInicio);
        EXPECT_DOUBLE_EQ(N("DIFAL_VALOR_COMBATE_POBREZA"), c.valorPobreza);
        EXPECT_EQ(Item("FORMA_CALCULO_DIFAL")->AsString(), c.forma);
        if (!c.partilha) {
            EXPECT_DOUBLE_EQ(N("DIFAL_PERCENTUAL_PARTILHA"), 100);
        }
    }
}

// A destination rate missing, or of 100 % and more (no base left to gross up), zeroes the four
// values with the warning; a missing interstate rate or a negative sharing zeroes them
// silently; a goods value of 0 leaves them as they were.
TEST_F(DifalItem, TheDifalIsZeroedOrLeftWithoutItsRates) {
    Forma("D");
    const auto preenche = [&] {
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                              "DIFAL_VALOR_COMBATE_POBREZA"})
            Poe(c, 5);
        Poe("DIFAL_ALIQUOTA_ICMS_DESTINO", 18);
        Poe("DIFAL_ALIQUOTA_INTERESTADUAL", 12);
        Poe("DIFAL_PERCENTUAL_PARTILHA", 100);
        Poe("DIFAL_PERCENTUAL_POBREZA", 2);
    };
    const auto zerados = [&] {
        for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                              "DIFAL_VALOR_COMBATE_POBREZA"})
            if (N(c) != 0) return false;
        return true;
    };
    const char* aviso = "A Alíquota UF Término não foi informada.\nPor Favor Verifique!";
    for (double destino : {0.0, 100.0, 120.0}) {
        SCOPED_TRACE(destino);
        preenche();
        Poe("DIFAL_ALIQUOTA_ICMS_DESTINO", destino);
        robot.ExpectMessage(ui::mtWarning, aviso);
        f->Difal->CalculaDifal();
        EXPECT_TRUE(zerados());
    }
    // The warning comes even when there are no goods.
    preenche();
    Poe("DIFAL_ALIQUOTA_ICMS_DESTINO", 0);
    Poe("VALOR_MERCADORIA", 0);
    robot.ExpectMessage(ui::mtWarning, aviso);
    f->Difal->CalculaDifal();
    EXPECT_TRUE(zerados());
    Poe("VALOR_MERCADORIA", 1000);

    preenche();
    Poe("DIFAL_ALIQUOTA_INTERESTADUAL", 0);
    f->Difal->CalculaDifal();
    EXPECT_TRUE(zerados());
    preenche();
    Poe("DIFAL_PERCENTUAL_PARTILHA", -10);
    f->Difal->CalculaDifal();
    EXPECT_TRUE(zerados());

    preenche();
    Poe("VALOR_MERCADORIA", 0);
    f->Difal->CalculaDifal();
    EXPECT_DOUBLE_EQ(N("DIFAL_VALOR_ICMS_DESTINO"), 5);
    EXPECT_EQ(Item("FORMA_CALCULO_DIFAL")->AsString(), "D");
}

// The tab shows for out-of-state purchases and imports only.
TEST_F(DifalItem, TheDifalTabShowsForOutOfStateAndImportCfops) {
    for (auto [cfop, aba] : {std::pair{"2102", true}, {"3101", true}, {"1102", false}, {"5102", false},
                             {"6102", false}, {"7101", false}, {"", false}}) {
        SCOPED_TRACE(cfop);
        Item("CODIGO_NATUREZA_OPERACAO")->SetAsString(cfop);
        f->Difal->HabilitaAbaDifal();
        EXPECT_EQ(f->tbDifal->TabVisible(), aba);
        EXPECT_EQ(f->tbDifal->Enabled(), aba);
    }
}

// The differential rate: the difference of the rates, its base and value by the form (a
// released base is kept), "DIF (+)" ticked only when the company asks for it; nothing moves
// while the item is incomplete or its invoice closed.
TEST_F(DifalItem, TheDifferentialRateFollowsTheRatesAndTheCompanysChoice) {
    Forma("U");
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"MARCAR_AUTO_NOTA_ENTRADA_DIFAL", 1}});
    Poe("ALIQUOTA_ICMS_INTERNO", 18);
    Poe("ALIQUOTA_ESTADO_ORIGEM", 12);
    f->DifalDesoneracao->AtualizaPercentualDiferencial();
    EXPECT_DOUBLE_EQ(N("DIFERENCIAL_ALIQUOTA"), 6);
    EXPECT_TRUE(f->cbxDifAliquota->Checked());
    EXPECT_DOUBLE_EQ(N("CREDITA_DIFERENCIAL_ALIQUOTA"), 1);
    f->DifalDesoneracao->RecalculaDiferencialAliquota();
    EXPECT_DOUBLE_EQ(N("BASE_DIFERENCIAL_ALIQUOTA"), 1000);
    EXPECT_DOUBLE_EQ(N("VALOR_DIFERENCIAL_ALIQUOTA"), 60);
    EXPECT_EQ(Item("FORMA_CALCULO_DIFAL")->AsString(), "U");

    // The base typed by hand: 6 % of 900.
    Poe("LIBERA_BASE_DIF_ALIQUOTA", 1);
    ASSERT_TRUE(f->CKLIBERABASEDIF->Checked());
    Poe("BASE_DIFERENCIAL_ALIQUOTA", 900);
    f->DifalDesoneracao->DBEditBASEDIFERENCIALExit(f->DBEditBASEDIFERENCIAL);
    EXPECT_DOUBLE_EQ(N("VALOR_DIFERENCIAL_ALIQUOTA"), 54);

    // An item without its ICMS situation keeps its figures.
    Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(" ");
    Poe("ALIQUOTA_ESTADO_ORIGEM", 7);
    f->DifalDesoneracao->RecalculaDiferencialAliquota();
    EXPECT_DOUBLE_EQ(N("VALOR_DIFERENCIAL_ALIQUOTA"), 54);

    // Equal rates leave no differential and untick the box.
    Poe("ALIQUOTA_ESTADO_ORIGEM", 18);
    f->DifalDesoneracao->AtualizaPercentualDiferencial();
    EXPECT_FALSE(f->cbxDifAliquota->Checked());
    EXPECT_DOUBLE_EQ(N("CREDITA_DIFERENCIAL_ALIQUOTA"), 0);

    // Without the company's choice the box stays unticked.
    t.Exec("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET MARCAR_AUTO_NOTA_ENTRADA_DIFAL = 0");
    Poe("ALIQUOTA_ESTADO_ORIGEM", 12);
    f->DifalDesoneracao->AtualizaPercentualDiferencial();
    EXPECT_DOUBLE_EQ(N("DIFERENCIAL_ALIQUOTA"), 6);
    EXPECT_FALSE(f->cbxDifAliquota->Checked());

    // A closed invoice.
    q->FieldByName("SITUACAO")->SetAsString("F");
    Poe("ALIQUOTA_ESTADO_ORIGEM", 4);
    f->DifalDesoneracao->AtualizaPercentualDiferencial();
    EXPECT_DOUBLE_EQ(N("DIFERENCIAL_ALIQUOTA"), 6);
}

// The relieved ICMS: the public body and a valid SUFRAMA under "METODO_M"/"METODO_H" take the
// rate on the base with reasons 8 and 7; the tax-type branches need the company's benefit;
// "METODO_O" leaves an invoice with a SUFRAMA alone.
TEST_F(DifalItem, TheReliefFollowsTheBillingMethod) {
    t.Insert("KORVA_FIS.EMPRESA_BENEFICIO_ICMS", {{"ID_EMPRESA_BENEFICIO_ICMS", 1}, {"CODIGO_EMPRESA", 1},
                                                   {"CODIGO_SITUACAO_TRIBUTARIA", "020"}, {"CODIGO_BENEFICIO", "MS800001"}});
    t.Insert("KORVA_MAT.CATEGORIA_AJUSTES_EFD", {{"ID_CATEGORIA_AJUSTES_EFD", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF", "MS"}, {"FINALIDADE", "OA"}, {"CODIGO_AJUSTE", "MS000099"}});
    t.Insert("KORVA_MAT.CATEGORIA_AJUSTES_EFD", {{"ID_CATEGORIA_AJUSTES_EFD", 2}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF", "MS"}, {"FINALIDADE", "ID"}, {"CODIGO_AJUSTE", "MS020001"}});
    t.Insert("KORVA_MAT.CATEGORIA_AJUSTES_EFD", {{"ID_CATEGORIA_AJUSTES_EFD", 3}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                  {"UF", "MS"}, {"FINALIDADE", "ID"}, {"CODIGO_AJUSTE", "MS020002"}});
    struct Caso {
        const char* nome;
        const char* metodo;
        const char* suframa;
        int validadeDias, orgao, exige, tipo, sefaz, diferimento, tipoReducao;
        double aliquota, reducao;
        const char* codigoItem;
        double valor;
        int motivo;  // -1: null
        const char* codigo;
    };
    // Goods 1,000.00, ICMS base 900.00; a relief of 55.55 (reason 3, code "X") before each case.
    const Caso casos[] = {
        {"M public body", "METODO_M", "", 0, 1, 0, 1, 0, 0, 0, 10, 0, "", 90, 8, "X"},
        {"M public body with SUFRAMA", "METODO_M", "200123456", -1, 1, 0, 1, 0, 0, 0, 10, 0, "", 90, 7, "X"},
        {"H valid SUFRAMA", "METODO_H", "200123456", 0, 0, 0, 1, 0, 0, 0, 10, 0, "", 90, 7, "X"},
        {"O with SUFRAMA", "METODO_O", "200123456", 5, 0, 1, 2, 1, 0, 0, 12, 0, "", 55.55, 3, "X"},
        {"unknown method", "METODO_Z", "", 0, 1, 1, 2, 1, 0, 0, 12, 0, "", 55.55, 3, "X"},
        // Expired SUFRAMA, no benefit demanded: cleared.
        {"M expired, no benefit", "METODO_M", "200123456", -1, 0, 0, 2, 1, 0, 0, 12, 0, "", 0, -1, ""},
        {"M no rate", "METODO_M", "", 0, 0, 1, 2, 1, 0, 0, 0, 0, "", 0, -1, ""},
        // 1,000 / 0.88 x 0.12 = 136.36 with the category's first code.
        {"M exempt, resolution", "METODO_M", "", 0, 0, 1, 2, 1, 0, 0, 12, 0, "", 136.36, 9, "MS020001"},
        {"M exempt, item's code", "METODO_M", "", 0, 0, 1, 2, 1, 0, 0, 12, 0, "MS777", 136.36, 9, "MS777"},
        // 12 % of 900 without code.
        {"M exempt, no resolution", "METODO_M", "", 0, 0, 1, 2, 0, 0, 0, 12, 0, "", 108, 9, "X"},
        {"M taxed, no resolution", "METODO_M", "", 0, 0, 1, 1, 0, 0, 1, 12, 0, "", 108, 9, "X"},
        // (1 - 0.12 x 0.9) x 1,000 / 0.88 - 1,000 = 13.64.
        {"E reduced", "METODO_E", "", 0, 0, 1, 1, 1, 0, 1, 12, 10, "", 13.64, 9, "MS020001"},
        {"E reduced without reduction", "METODO_E", "", 0, 0, 1, 1, 1, 0, 1, 12, 0, "", 0, -1, ""},
        {"E deferred", "METODO_E", "", 0, 0, 1, 1, 1, 1, 0, 12, 0, "", 136.36, 9, "MS020001"},
        {"E no resolution", "METODO_E", "", 0, 0, 1, 1, 0, 1, 0, 12, 0, "", 55.55, 3, "X"},
        {"P exempt", "METODO_P", "", 0, 0, 1, 3, 1, 0, 0, 12, 0, "", 136.36, 9, "MS020001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = " + std::to_string(c.exige));
        q->FieldByName("UF_EMPRESA")->SetAsString("MS");
        if (*c.suframa) q->FieldByName("SUFRAMA")->SetAsString(c.suframa);
        else q->FieldByName("SUFRAMA")->Clear();
        q->FieldByName("DATA_VALIDADE_SUFRAMA")->SetAsDateTime(q->FieldByName("DATA_ENTRADA")->AsDateTime() + c.validadeDias);
        q->FieldByName("ORGAO_PUBLICO")->SetAsFloat(c.orgao);
        f->V_CodigoSituacaoTributaria = "020";
        f->V_CodigoTipoTributacao = c.tipo;
        f->V_Diferimento = c.diferimento;
        f->V_CodigoTipoReducao = c.tipoReducao;
        Poe("BASE_CALCULO_ICMS", 900);
        Poe("ALIQUOTA_DESONERACAO", c.aliquota);
        Poe("REDUCAO_ICMS", c.reducao);
        Poe("POSSUI_RESOLUCAO_ICMS_SEFAZ", c.sefaz);
        Poe("VALOR_DESONERACAO", 55.55);
        Poe("MOTIVO_DESONERACAO_ICMS", 3);
        Item("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(*c.codigoItem ? c.codigoItem : "X");
        if (!*c.codigoItem && std::string(c.codigo) != "X") Item("COD_AJUSTE_ICMS_DESONERADO")->Clear();
        f->DifalDesoneracao->CalculaDesoneracaoICMS();
        EXPECT_DOUBLE_EQ(N("VALOR_DESONERACAO"), c.valor);
        if (c.motivo < 0) {
            EXPECT_TRUE(Item("MOTIVO_DESONERACAO_ICMS")->IsNull());
        } else {
            EXPECT_DOUBLE_EQ(N("MOTIVO_DESONERACAO_ICMS"), c.motivo);
        }
        EXPECT_EQ(Item("COD_AJUSTE_ICMS_DESONERADO")->AsString(), c.codigo);
    }
}

}  // namespace

namespace {

// The import intermediary shows for an import on account and order or by order and is
// emptied by any other choice; an unknown entity empties it without a word; the maritime
// surcharge only for sea transport. The IVA page: a base or value typed marks the taxation as
// changed by hand; the ICMS situation edit takes digits only.
TEST_F(DifalItem, TheImportIntermediaryAndTheIvaEdits) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 77}, {"NOME", "COMEXPORT TRADING S/A"}});
    Poe("IMPORT_TIPO_INTERMEDIADOR", 2);
    f->Intermediario->rgTipoIntermediadorClick(f->rgTipoIntermediador);
    EXPECT_TRUE(f->DBIntermediador->Visible());
    Poe("IMPORT_ID_ENTIDADE_INTER", 77);
    f->Intermediario->DBIntermediadorExit(f->DBIntermediador);
    EXPECT_EQ(f->DBTxtIntermediador->Caption(), "COMEXPORT TRADING S/A");
    EXPECT_DOUBLE_EQ(N("IMPORT_ID_ENTIDADE_INTER"), 77);
    Poe("IMPORT_ID_ENTIDADE_INTER", 78);
    f->Intermediario->DBIntermediadorExit(f->DBIntermediador);
    EXPECT_TRUE(Item("IMPORT_ID_ENTIDADE_INTER")->IsNull());
    EXPECT_EQ(f->DBTxtIntermediador->Caption(), "");
    Poe("IMPORT_ID_ENTIDADE_INTER", 77);
    Poe("IMPORT_TIPO_INTERMEDIADOR", 1);
    f->Intermediario->rgTipoIntermediadorClick(f->rgTipoIntermediador);
    EXPECT_FALSE(f->DBIntermediador->Visible());
    EXPECT_TRUE(Item("IMPORT_ID_ENTIDADE_INTER")->IsNull());

    Poe("IMPORT_VALOR_ADICIONAL_RENOV", 250);
    Poe("TPVIA_TRANSPORTE_INTERMEDIARIO", 1);
    f->Intermediario->rgViaTransporteIntermediadorClick(f->rgViaTransporteIntermediador);
    EXPECT_TRUE(f->DBEValorAdicionalRenovacao->Visible());
    EXPECT_DOUBLE_EQ(N("IMPORT_VALOR_ADICIONAL_RENOV"), 250);
    Poe("TPVIA_TRANSPORTE_INTERMEDIARIO", 7);
    f->Intermediario->rgViaTransporteIntermediadorClick(f->rgViaTransporteIntermediador);
    EXPECT_FALSE(f->DBEValorAdicionalRenovacao->Visible());
    EXPECT_DOUBLE_EQ(N("IMPORT_VALOR_ADICIONAL_RENOV"), 0);

    Poe("TRIBUTACAO_ALTERADA_MANUAL", 0);
    f->DBEditEnter(f->DBEditImpostoIVA);
    f->DBEditImpostoIVAExit(f->DBEditImpostoIVA);
    EXPECT_DOUBLE_EQ(N("TRIBUTACAO_ALTERADA_MANUAL"), 0) << "unchanged";
    Poe("VALOR_ICMS_NFE", 99);
    f->DBEditImpostoIVAExit(f->DBEditImpostoIVA);
    EXPECT_DOUBLE_EQ(N("TRIBUTACAO_ALTERADA_MANUAL"), 1);
    EXPECT_DOUBLE_EQ(N("BASE_CALCULO_ICMS"), 1000) << "the base stays";
    Poe("TRIBUTACAO_ALTERADA_MANUAL", 0);
    f->DBEditEnter(f->DBEditBaseIVA);
    Item("BASE_CALCULO_ICMS")->Clear();
    f->DBEditBaseIVAExit(f->DBEditBaseIVA);
    EXPECT_DOUBLE_EQ(N("TRIBUTACAO_ALTERADA_MANUAL"), 1) << "emptied counts as a change to 0";

    for (auto [tecla, fica] : {std::pair{ui::Char('5'), true}, {ui::Char('a'), false}, {ui::Char(8), true},
                               {ui::Char(','), false}}) {
        ui::Char k = tecla;
        f->DBEdit20KeyPress(f->DBEdit20, k);
        EXPECT_EQ(k == tecla, fica) << int(tecla);
    }
}

}  // namespace

namespace {

// The clearance state is never abroad ('EX'), neither offered nor taken; the exporter is an
// active supplier, whose entity the item keeps; another code stays typed without one.
TEST_F(DifalItem, TheClearanceStateAndTheExporter) {
    t.Exec("DELETE FROM KORVA_MAT.ESTADO WHERE UF IN ('EX', 'PR', 'SC')");
    for (auto [uf, nome] : {std::pair{"EX", "EXTERIOR"}, {"PR", "PARANA"}, {"SC", "SANTA CATARINA"}})
        t.Insert("KORVA_MAT.ESTADO", {{"UF", uf}, {"NOME", nome}});
    ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal2); }
    } libera;
    std::string ufs;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) ufs += p.Query->FieldByName("UF")->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("UF", db::Value(std::string("PR"))));
        robot.Click(*p.B_OK);
    });
    f->Intermediario->B_UF_DesembaracaoClick(f->B_UF_Desembaracao);
    EXPECT_EQ(ufs.find("EX "), std::string::npos) << ufs;
    EXPECT_NE(ufs.find("SC "), std::string::npos) << ufs;
    EXPECT_EQ(Item("UF_DESEMBARACO")->AsString(), "PR");
    EXPECT_EQ(f->txtUFDesembaraco->Caption(), "PARANA");
    Item("UF_DESEMBARACO")->SetAsString("EX");
    f->Intermediario->DBEdit66Exit(f->DBEdit66);
    EXPECT_EQ(f->txtUFDesembaraco->Caption(), "");

    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 501 WHERE CODIGO_FORNECEDOR = 10");
    Poe("CODIGO_FORNECEDOR_EXPORTADOR", 10);
    f->Intermediario->DBEdtExportadorExit(f->DBEdtExportador);
    EXPECT_DOUBLE_EQ(N("ID_ENTIDADE_EXPORTADOR"), 501);
    EXPECT_FALSE(f->txtExportador->Caption().empty());
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I' WHERE CODIGO_FORNECEDOR = 10");
    f->Intermediario->DBEdtExportadorExit(f->DBEdtExportador);
    EXPECT_TRUE(Item("ID_ENTIDADE_EXPORTADOR")->IsNull());
    EXPECT_DOUBLE_EQ(N("CODIGO_FORNECEDOR_EXPORTADOR"), 10) << "the code stays";
    // Nor is it offered.
    std::string codigos;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            codigos += p.Query->FieldByName("Código")->AsString() + " ";
        robot.Click(*p.B_Cancela);
    });
    f->Intermediario->B_exportadorClick(f->B_exportador);
    EXPECT_EQ((" " + codigos).find(" 10 "), std::string::npos) << codigos;
}

}  // namespace
