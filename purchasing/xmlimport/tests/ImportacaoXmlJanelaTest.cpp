// The import window driven as its callers drive it: the XML put in, ExecutaWS, the load, the
// entry date and category typed, the category's exit; every fixture either loads and maps or
// is refused before anything of it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace {

using xmlimport_teste::Fixture;

class ImportacaoXmlJanela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> Abre(const std::string& arquivo, const char* especie) {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Application);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->XMLDocument1 = Fixture(arquivo);
        f->ExecutaWS(especie);
        f->nEspecie = especie;
        f->CarregaDadosNotaFiscal();
        return f;
    }
    static std::string Campo(db::DataSet& d, const char* c) { return d.FieldByName(c)->AsString(); }
    // An open advance (origin 'A') of the supplier, settled or not.
    void Adiantamento(int seq, double valor, bool liquidado, const char* aprovacao = "N") {
        t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, VALOR, ORIGEM,"
               " CODIGO_FORNECEDOR, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (" +
               std::to_string(seq) + ", 'AD-" + std::to_string(seq) + "', 1, " + std::to_string(valor) +
               ", 'A', 10, TO_DATE('10/03/2024', 'DD/MM/YYYY'), '" + aprovacao + "', " +
               (liquidado ? "TO_DATE('05/03/2024', 'DD/MM/YYYY')" : "NULL") + ")");
    }
    static std::string Reais(db::DataSet& d) {
        const std::int64_t c = d.FieldByName("Valor")->AsCurrency().Raw() / 100;
        return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    }
    static std::vector<std::string> Titulos(db::DataSet& d) {
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next())
            r.push_back(Campo(d, "NumeroDuplicata") + " " + (d.FieldByName("Valor")->IsNull() ? "-" : Reais(d)) +
                        (d.FieldByName("Adiantamento")->AsInteger() == 1 ? " A" : ""));
        d.First();
        return r;
    }
    uitest::Robot robot;
};

// One open advance is asked about; accepted, it is the first title, and each instalment
// has the advance taken off. Several go through their dialog, where the selected settled
// ones are appended and an unsettled one stops the click.
TEST_F(ImportacaoXmlJanela, OpenAdvancesAreOfferedAtLoad) {
    using V = std::vector<std::string>;
    Adiantamento(1, 300, true, "A");
    robot.ExpectMessage(ui::mtConfirmation,
                        "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja adicionar esse "
                        "título na Nota Entrada?",
                        ui::mrYes);
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_EQ(Titulos(*f->RxMTitulos), (V{"AD-1 300.00 A", "001 351.40", "002 351.40", "003 351.40"}));
    EXPECT_EQ(Campo(*f->RxMTitulos, "AdiantamentoDescricao"), "Adiantamento");
    EXPECT_EQ(f->RxMTitulos->FieldByName("Aprovado")->AsInteger(), 1);
    // The advance row is not edited by hand.
    EXPECT_THROW(f->cxGrid2DBTableView1->UserEditCell(0, f->cxGrid2DBTableViewVenc, "01/04/2024"), core::EAbort);
    f.reset();

    // Declined: the instalments at their whole values.
    robot.ExpectMessageContaining("Foi localizado um título", ui::mrNo);
    f = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_EQ(Titulos(*f->RxMTitulos), (V{"001 651.40", "002 651.40", "003 651.40"}));
    f.reset();

    Adiantamento(2, 100, true);
    Adiantamento(3, 50, false);
    robot.ExpectMessage(ui::mtConfirmation,
                        "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos para "
                        "adicionar na Nota Entrada?",
                        ui::mrYes);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [&](ui::Form& d) {
        auto& g = robot.Get<ui::DBGrid>(d, "DBGrid1");
        auto& botao = robot.Get<ui::Control>(d, "btnAdicionaVencimento");
        ASSERT_EQ(g.DataSet()->RecordCount(), 3);
        robot.ExpectMessage(ui::mtError, "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
        robot.Click(botao);
        // The list is in due-date order, then by title: 1, 2 and the unsettled 3.
        robot.ClickCell(g, 1, g.Columns(0));
        robot.ClickCell(g, 2, g.Columns(0), ui::ssCtrl);
        robot.ExpectMessage(ui::mtError,
                            "O adiantamento não está liquidado! Efetue a liquidação deste título (AD-3) para poder "
                            "inclui-lo nos Vencimentos desta Nota!");
        robot.Click(botao);
        // The settled one went in and left the list.
        EXPECT_EQ(g.DataSet()->RecordCount(), 2);
        robot.Click(robot.Get<ui::Control>(d, "B_Sair"));
    });
    f = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_EQ(Titulos(*f->RxMTitulos), (V{"AD-2 100.00 A", "001 551.40", "002 551.40", "003 551.40"}));
}

// A CT-e's titles: made again from its payment node at the category, one by hand added and
// taken out, a supplier typed that the register does not have refused.
TEST_F(ImportacaoXmlJanela, ACTesTitlesAtTheCategoryAndByHand) {
    using V = std::vector<std::string>;
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'EMBALAGENS SERRA AZUL LTDA' WHERE CODIGO_FORNECEDOR = 10");
    auto f = Abre("cte300_tres_componentes.xml", "CTE");
    EXPECT_TRUE(f->pTituloPagar->Visible());
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->sbInserirTituloClick(nullptr);
    EXPECT_EQ(Titulos(*f->RxMTitulos), (V{"4567 750.00", "4567 750.00", "0 0.00"}));
    f->edt_CategoriaEntrada->SetText("6");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(Titulos(*f->RxMTitulos), (V{"4567 750.00", "4567 750.00"}));
    // The document's issuer names the titles, whatever the register holds of its supplier.
    EXPECT_EQ(Campo(*f->RxMTitulos, "RazaoSocial"), "TRANSPORTES RIO CLARO LTDA");
    f->sbInserirTituloClick(nullptr);
    f->RxMTitulos->Last();
    EXPECT_EQ(Campo(*f->RxMTitulos, "RazaoSocial"), "TRANSPORTES RIO CLARO LTDA");
    EXPECT_EQ(Campo(*f->RxMTitulos, "DataVencimento"), "15/03/2024");
    f->RxMTitulos->Edit();
    EXPECT_THROW(f->RxMTitulos->FieldByName("Fornecedor")->SetAsInteger(77), xmlimport::EDocumentoFornecedor);
    f->RxMTitulos->FieldByName("Fornecedor")->SetAsInteger(10);
    EXPECT_EQ(Campo(*f->RxMTitulos, "RazaoSocial"), "EMBALAGENS SERRA AZUL LTDA");
    f->RxMTitulos->FieldByName("Valor")->SetAsCurrency(xmlimport_teste::R("12.34"));
    f->RxMTitulos->Post();
    // The save reads the titles as the grid holds them.
    const xmlimport::TitulosImportacao t = f->TitulosDaJanela();
    ASSERT_EQ(t.linhas.size(), 3u);
    EXPECT_EQ(t.linhas[2].fornecedor, 10);
    EXPECT_EQ(*t.linhas[2].valor, xmlimport_teste::R("12.34"));
    f->sbExcluirTituloClick(nullptr);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 2);
    f.reset();
    // An NF-e has no titles by hand.
    auto n = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_FALSE(n->pTituloPagar->Visible());
    n->sbInserirTituloClick(nullptr);
    EXPECT_EQ(n->RxMTitulos->RecordCount(), 3);
}

// The grid's PARA codes: the CFOP button offers only the entry natures the supplier's CFOP
// allows and writes the one chosen; a typed code the company does not have, or of the wrong
// group, is refused as it is written; F3 opens the column's search on an NF-e.
TEST_F(ImportacaoXmlJanela, TheGridsSearchesAndTypedCodes) {
    // An exit nature is never offered.
    t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 2901}, {"OPERACAO", "S"}, {"TIPO_NATUREZA", "FE"}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    ui::GridColumn* cfop = nullptr;
    ui::GridColumn* icms = nullptr;
    for (int i = 0; i < f->cxGrid1DBBandedTableView1->ColumnCount(); ++i) {
        ui::GridColumn* c = f->cxGrid1DBBandedTableView1->Columns(i);
        if (c->FieldName() == "CfopPara") cfop = c;
        if (c->FieldName() == "IcmsPara") icms = c;
    }
    ASSERT_TRUE(cfop && icms);
    std::vector<std::string> oferecidos;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(d).Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
        q.First();
        q.Next();
        robot.Click(robot.Get<ui::Control>(d, "B_OK"));
    });
    f->cxGrid1DBBandedTableView1->UserButtonClick(0, cfop);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"2101", "2102", "2352", "2401"}));
    f->RxMemoryData->First();
    EXPECT_EQ(Campo(*f->RxMemoryData, "CfopPara"), "2102");
    f->RxMemoryData->Edit();
    try {
        f->RxMemoryData->FieldByName("CfopPara")->SetAsString("1102");
        ADD_FAILURE();
    } catch (const xmlimport::EDocumentoFornecedor& e) {
        EXPECT_NE(std::string(e.what()).find("Fora do Estado"), std::string::npos);
    }
    EXPECT_THROW(f->RxMemoryData->FieldByName("CfopPara")->SetAsString("2999"), xmlimport::EDocumentoFornecedor);
    EXPECT_THROW(f->RxMemoryData->FieldByName("IcmsPara")->SetAsString("051"), xmlimport::EDocumentoFornecedor);
    EXPECT_THROW(f->RxMemoryData->FieldByName("IpiPara")->SetAsString("099"), xmlimport::EDocumentoFornecedor);
    EXPECT_THROW(f->RxMemoryData->FieldByName("CofinsPara")->SetAsString("99"), xmlimport::EDocumentoFornecedor);
    f->RxMemoryData->FieldByName("IcmsPara")->SetAsString("020");
    f->RxMemoryData->Post();
    EXPECT_EQ(Campo(*f->RxMemoryData, "CfopPara"), "2102");
    // F3 in the ICMS column: its search.
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) { robot.Click(robot.Get<ui::Control>(d, "B_Cancela")); });
    ui::Word f3 = ui::VK_F3;
    f->cxGrid1DBBandedTableView1->UserEditKeyDown(0, icms, f3, 0);
    EXPECT_TRUE(robot.Unmet().empty());
    f.reset();

    // A CT-e of a carrier of the company's own state: the natures of that kind.
    auto c = Abre("cte300_tres_componentes.xml", "CTE");
    c->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    c->edt_CategoriaEntrada->SetText("6");
    c->edt_CategoriaEntradaExit(c->edt_CategoriaEntrada);
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(d).Query;
        oferecidos.clear();
        for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
        robot.Click(robot.Get<ui::Control>(d, "B_Cancela"));
    });
    for (int i = 0; i < c->cxGrid1DBBandedTableView1->ColumnCount(); ++i)
        if (c->cxGrid1DBBandedTableView1->Columns(i)->FieldName() == "CfopPara")
            c->cxGrid1DBBandedTableView1->UserButtonClick(0, c->cxGrid1DBBandedTableView1->Columns(i));
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"1102", "1352"}));
}


TEST_F(ImportacaoXmlJanela, NFeLoadsThenTheCategoryFillsTheGridOnce) {
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_EQ(f->CNPJEmitente, "02711845000110");
    EXPECT_EQ(f->CNPJDestinatario, "03456789000188");
    EXPECT_EQ(f->vTipoDocumento, "NFe");
    EXPECT_EQ(f->codigo_fornecedor, 10);
    EXPECT_EQ(f->L_Documento->Caption(), "12345");
    EXPECT_EQ(f->L_Remetente->Caption(), "EMBALAGENS SERRA AZUL LTDA");
    EXPECT_EQ(f->L_Valor->Caption(), "1954.20");
    EXPECT_EQ(f->UfDestinatario, "MS");
    EXPECT_FALSE(f->edt_DataEmi->Enabled());
    EXPECT_EQ(f->edt_DataEmi->Date(), core::EncodeDate(2024, 3, 15));
    EXPECT_TRUE(f->btnPreview->Visible());
    EXPECT_FALSE(f->grpDocReferenciados->Visible());
    EXPECT_EQ(f->cxGrid1DBBandedTableView1->Height(), 262);
    EXPECT_TRUE(f->Confere);
    EXPECT_TRUE(f->lbPreenchimento->Visible());
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 3);

    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("0");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 0);  // 0 fills nothing
    EXPECT_TRUE(f->lbPreenchimento->Visible());
    f->edt_CategoriaEntrada->SetText("1.234");
    f->edt_CategoriaEntradaChange(f->edt_CategoriaEntrada);
    EXPECT_TRUE(f->lbPreenchimento->Visible());  // not a whole number
    f->edt_CategoriaEntrada->SetText("99");
    EXPECT_THROW(f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada), core::Exception);
    EXPECT_TRUE(f->SeqCategoriaEntrada.IsNull());

    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->lblCategoria->Caption(), "COMPRA DE EMBALAGENS");
    EXPECT_FALSE(f->lbPreenchimento->Visible());
    EXPECT_EQ(f->SeqCategoriaEntrada.AsFloat(), 5);
    ASSERT_EQ(f->RxMemoryData->RecordCount(), 3);
    f->RxMemoryData->First();
    EXPECT_EQ(Campo(*f->RxMemoryData, "ProdutoPara"), "1001");
    EXPECT_EQ(Campo(*f->RxMemoryData, "CfopPara"), "2101");
    EXPECT_EQ(f->RxMemoryData->FieldByName("ProdutoValorLiquido")->AsCurrency(), core::Currency(497));
    // Another category keeps the rows.
    f->edt_CategoriaEntrada->SetText("7");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(f->old_Categoria, 5);
    EXPECT_EQ(f->SeqCategoriaEntrada.AsFloat(), 7);
}

TEST_F(ImportacaoXmlJanela, CTeShowsItsDocumentsAndComponents) {
    auto f = Abre("cte300_tres_componentes.xml", "CTE");
    EXPECT_EQ(f->vTipoDocumento, "CTe");
    EXPECT_EQ(f->codigo_fornecedor, 20);
    EXPECT_FALSE(f->btnPreview->Visible());
    EXPECT_TRUE(f->grpDocReferenciados->Visible());
    EXPECT_EQ(f->cxGrid1DBBandedTableView1->Height(), 210);
    EXPECT_EQ(f->RxMemoryDocRelacionados->RecordCount(), 4);
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 2);
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("6");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
}

// Each good fixture loads; each refused one stops the load with its reason.
TEST_F(ImportacaoXmlJanela, EveryFixtureLoadsOrIsRefused) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 701}, {"NOME", "JOSE ANTONIO PEREIRA"}, {"UF", "MS"},
                                    {"CPF_CNPJ", "12345678909"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 30}, {"ID_ENTIDADE", 701}, {"CGC", "12345678909"}});
    struct Caso {
        const char* arquivo;
        const char* especie;
        const char* recusa;
    } casos[] = {
        {"nfe400_tres_itens.xml", "NFE", nullptr},
        {"nfe400_simples_latin1.xml", "NFE", nullptr},
        {"cte300_tres_componentes.xml", "CTE", nullptr},
        {"cte300_icms90.xml", "CTE", nullptr},
        {"cte400.xml", "CTE", nullptr},
        {"recusa_truncado.xml", "NFE", "Arquivo XML inválido: "},
        {"recusa_doctype.xml", "NFE", "Arquivo XML inválido: "},
        {"recusa_versao310.xml", "NFE", "Versão de XML não suportada!"},
        {"recusa_digito.xml", "NFE", "Chave de Acesso inválida no XML"},
        {"recusa_outro_emitente.xml", "NFE", "O emitente da Chave de Acesso"},
        {"recusa_outro_destinatario.xml", "NFE", "CNPJ do Destinatário da Nota não confere com a Empresa selecionada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        try {
            auto f = Abre(c.arquivo, c.especie);
            EXPECT_EQ(c.recusa, nullptr);
            EXPECT_TRUE(f->Confere);
        } catch (const core::Exception& e) {
            ASSERT_NE(c.recusa, nullptr) << e.Message();
            EXPECT_EQ(e.Message().substr(0, std::string(c.recusa).size()), c.recusa);
        }
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").Integer(), 0);
}

// With the entry-tax rules the row's rules are a click away: the button shows while the entry
// date falls in the rules' period, and lists the three rules of the current row.
TEST_F(ImportacaoXmlJanela, TheRulesButtonListsTheCurrentRowsRules) {
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
             {{"ID_PARAMETRO_IMP_ENT_ICMS", 31}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"UF_ORIGEM", "SP"}, {"UF_DESTINO", "MS"},
              {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"}, {"ALIQUOTA", 7}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                                 {"CODIGO_SITUACAO_TRIBUTARIA", "053"}, {"ALIQUOTA", 0}});
    t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
             {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 33}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
              {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_DataPropertiesChange(f->edt_Data);
    EXPECT_TRUE(f->btnVisualizaRegrasImpostos->Visible());
    EXPECT_EQ(f->btnVisualizaRegrasImpostos->Hint(), "Visualizar Regras de Impostos");
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    f->RxMemoryData->SetRecNo(2);
    std::string icms, ipi, pis;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](ui::Form& d) {
        auto& r = static_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto&>(d);
        auto junta = [](ui::ListBox* l) {
            std::string s;
            for (int i = 0; i < l->Items().Count(); ++i) s += l->Items()[i] + "|";
            return s;
        };
        icms = junta(r.lbICMS);
        ipi = junta(r.lbIPI);
        pis = junta(r.lbPISCOFINS);
        robot.Click(*r.B_Sair);
    });
    f->btnVisualizaRegrasImpostosClick(f->btnVisualizaRegrasImpostos);
    EXPECT_NE(icms.find("Código Regra: 31|"), std::string::npos) << icms;
    EXPECT_NE(ipi.find("Código Regra: 32|"), std::string::npos) << ipi;
    EXPECT_NE(pis.find("Código Regra: 33|"), std::string::npos) << pis;
    // Before the rules' start the button goes.
    f->edt_Data->SetDate(core::EncodeDate(2024, 2, 29));
    f->edt_DataPropertiesChange(f->edt_Data);
    EXPECT_FALSE(f->btnVisualizaRegrasImpostos->Visible());
}

// Automatic entry taxes from 01/03/2024: an entry of 29/02 uses what the categories learned,
// one of 01/03 the rules; changing the date switches again.
TEST_F(ImportacaoXmlJanela, AutomaticTaxesFollowTheEntryDate) {
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 1));
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);  // switched off in the installation
    t.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
    f->HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_TRUE(f->vImpostoEntradaAutomatico);
    f->edt_Data->SetDate(core::EncodeDate(2024, 2, 29));
    f->edt_DataPropertiesChange(f->edt_Data);
    EXPECT_FALSE(f->vImpostoEntradaAutomatico);
    // The grid is built by what the categories learned, and keeps its rows across a switch.
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_EQ(f->Grade().linhas[0].cfopPara, "2101");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 2));
    f->edt_DataPropertiesChange(f->edt_Data);
    EXPECT_TRUE(f->vImpostoEntradaAutomatico);
    EXPECT_EQ(f->Grade().linhas[0].cfopPara, "2101");
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
}

}  // namespace

// "&Importar" driven unseen, as the batch callers drive it: the grid's typed codes reach the
// save, the invoice is conferred and nothing is asked.
TEST_F(ImportacaoXmlJanela, ImportarWritesTheGridAsTheUserLeftItUnseen) {
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    f->vImportacaoSilenciosa = true;
    f->nChaveAcesso = "35240302711845000110550010000123451876543210";
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    // The user's picks for the two rows the category did not know.
    EscolheMateriais(*f->RxMemoryData);
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    auto q = NovaQuery({"SELECT N.SITUACAO, (SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA ="
                        " N.SEQUENCIAL_NOTA_ENTRADA) ITENS FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(f->SequencialGravado)});
    q->Open();
    EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), "F");
    EXPECT_EQ(q->FieldByName("ITENS")->AsInteger(), 3);
    // A second press of the same window is refused by the key now entered; the grid stays.
    EXPECT_THROW(f->B_GravaClick(f->B_Grava), std::exception);
    EXPECT_EQ(f->RxMemoryData->RecordCount(), 3);
}

namespace {

// A direct-application material's value goes to the accounts the clerk spreads it on: the
// box shows for its item only, a typed account or cost object the register does not have is
// refused, a row with an account and no value is not posted, and the save writes the rows.
TEST_F(ImportacaoXmlJanela, ADirectApplicationItemIsSpreadOnItsAccounts) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1003");
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    f->vImportacaoSilenciosa = true;
    f->nChaveAcesso = "35240302711845000110550010000123451876543210";
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    db::DataSet& g = *f->RxMemoryData;
    db::DataSet& d = *f->RxMDistribuicaoCusto;
    g.SetRecNo(2);
    g.Edit();
    g.FieldByName("ProdutoPara")->SetAsString("1003");
    g.Post();
    EXPECT_TRUE(f->GBDistribuicao->Visible());
    f->BIncluirDistribuicaoClick(nullptr);
    ASSERT_EQ(d.RecordCount(), 1);
    EXPECT_EQ(Campo(d, "ProdutoPara"), "1003");
    d.Edit();
    EXPECT_THROW(d.FieldByName("CodigoContaContabil")->SetAsInteger(3100), xmlimport::EDocumentoFornecedor);
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3100},
                                          {"DESCRICAO", "MATERIAL DE CONSUMO"}});
    d.FieldByName("CodigoContaContabil")->SetAsInteger(3100);
    EXPECT_EQ(Campo(d, "ContaContabil"), "MATERIAL DE CONSUMO");
    try {
        d.Post();
        ADD_FAILURE();
    } catch (const xmlimport::EDocumentoFornecedor& e) {
        EXPECT_STREQ(e.what(), "É necessário informar o Valor! ");
    }
    EXPECT_THROW(d.FieldByName("CodigoObjetoCusto")->SetAsString("7"), xmlimport::EDocumentoFornecedor);
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 7}, {"DESCRICAO", "EMBALAGEM"}});
    d.FieldByName("CodigoObjetoCusto")->SetAsString("7");
    // The item's whole value with its retained ST, as the save compares it.
    const xmlimport::LinhaImportacao& item = f->Grade().linhas[1];
    d.FieldByName("Valor")->SetAsCurrency(item.produtoValorLiquido + item.valorIcmsST);
    d.Post();
    // Another item, not of direct application: no box.
    g.SetRecNo(3);
    g.Edit();
    g.FieldByName("ProdutoPara")->SetAsString("1000");
    g.Post();
    EXPECT_FALSE(f->GBDistribuicao->Visible());
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    // Unseen, the first item is also charged whole (500.00) to what the caller set: nothing here.
    auto copia = NovaQuery({"SELECT COUNT(*), SUM(VALOR), MAX(CODIGO_EMPENHO) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                            " WHERE CODIGO_MATERIAL = 1001 AND SEQUENCIAL_NOTA_ENTRADA = " +
                            std::to_string(f->SequencialGravado)});
    copia->Open();
    EXPECT_EQ(copia->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(core::Currency(copia->Fields(1)->AsFloat()), core::Currency(500));
    EXPECT_TRUE(copia->Fields(2)->IsNull());
    auto q = NovaQuery({"SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM"
                        " KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL <> 1001 AND SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(f->SequencialGravado)});
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->FieldByName("CODIGO_MATERIAL")->AsInteger(), 1003);
    EXPECT_EQ(q->FieldByName("CODIGO_EMPENHO")->AsInteger(), 3100);
    EXPECT_EQ(q->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 7);
    EXPECT_EQ(core::Currency(q->FieldByName("VALOR")->AsFloat()), item.produtoValorLiquido + item.valorIcmsST);
}

// The NF-e's purchase orders: the search offers the issuer's open orders, a chosen one joins
// the list with its account and terms, the hidden memo follows the list, and the save charges
// the direct-application box as the linked order charged it (60/40 over two accounts).
TEST_F(ImportacaoXmlJanela, ALinkedOrderChargesTheDirectApplicationItemAsItWasBought) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1001");
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    auto ordem = [&](int numero, int fornecedor, const char* documento) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                            {"NUMERO_ORDEM", documento}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", fornecedor}, {"CODIGO_EMPENHO", 41},
                                            {"ENVIADA", 1}, {"APROVADO", "S"}, {"VALOR_TOTAL", 500.0}});
        t.Insert("KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO",
                 {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero}, {"PARCELA", 1}, {"DIAS", 30}});
    };
    auto item = [&](int numero, int id, int material, double valor, int empenho) {
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", id}, {"ID_ITEM_COMPRA", id},
                                           {"CODIGO_MATERIAL", material}, {"QUANTIDADE", 10.0},
                                           {"QUANTIDADE_RECEBIDA", 0.0}, {"VALOR_TOTAL", valor}, {"APROVADO", 1}});
        t.Insert("KORVA_MAT.SOLICITACAO_COMPRA",
                 {{"ID_SOLICITACAO_COMPRA", id}, {"ID_ITEM_COMPRA", id}, {"CODIGO_EMPENHO", empenho}});
    };
    // The quotation of order 17's process: the issuer's condition, not the other bidder's;
    // quotations of another year's and another number's process are decoys. Order 15's
    // process has none, so its instalments' days are its terms.
    auto condicao = [&](int id, const char* descricao) {
        t.Insert("KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA", {{"ID_CONDICAO_PAGAMENTO_COMPRA", id}, {"DESCRICAO", descricao}});
    };
    auto cotacao = [&](int id, int ano, int processo) {
        t.Insert("KORVA_MAT.COTACAO_COMPRA",
                 {{"ID_COTACAO_COMPRA", id}, {"ANO_PROCESSO_COMPRA", ano}, {"NUMERO_PROCESSO_COMPRA", processo}});
    };
    auto proposta = [&](int id, int cotacaoId, int fornecedor, int condicaoId) {
        t.Insert("KORVA_MAT.COTACAO_COMPRA_FORNECEDOR", {{"ID_COTACAO_COMPRA_FORNECEDOR", id}, {"ID_COTACAO_COMPRA", cotacaoId},
                                                          {"CODIGO_FORNECEDOR", fornecedor},
                                                          {"ID_CONDICAO_PAGAMENTO_COMPRA", condicaoId}});
    };
    condicao(1, "OUTRO ANO");
    condicao(2, "OUTRO PROCESSO");
    condicao(3, "A VISTA");
    condicao(4, "28 DDL");
    cotacao(1, 2023, 7);
    cotacao(2, 2024, 8);
    cotacao(3, 2024, 9);
    proposta(1, 1, 10, 1);
    proposta(2, 2, 10, 2);
    proposta(3, 3, 20, 3);
    proposta(4, 3, 10, 4);
    ordem(15, 10, "OC-15");
    t.Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET ANO_PROCESSO_COMPRA = 2024, NUMERO_PROCESSO_COMPRA = 7"
           " WHERE NUMERO_ORDEM_COMPRA = 15");
    ordem(17, 10, "OC-17");
    t.Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET ANO_PROCESSO_COMPRA = 2024, NUMERO_PROCESSO_COMPRA = 9"
           " WHERE NUMERO_ORDEM_COMPRA = 17");
    item(17, 905, 1000, 100.0, 44);
    t.Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET CODIGO_EMPENHO = 45 WHERE NUMERO_ORDEM_COMPRA = 17");
    // Order 15 of another year, not open, holds another account.
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 15}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10}, {"CODIGO_EMPENHO", 49}});
    item(15, 901, 1001, 300.0, 41);
    item(15, 902, 1001, 200.0, 42);
    // Another carrier's order is not the issuer's.
    ordem(16, 20, "OC-16");
    item(16, 903, 1001, 500.0, 43);

    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    f->nChaveAcesso = "35240302711845000110550010000123451876543210";
    EXPECT_TRUE(f->grpOrdemCompra->Visible());
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    db::DataSet& g = *f->RxMemoryData;
    g.SetRecNo(2);
    g.Edit();
    g.FieldByName("ProdutoPara")->SetAsString("1003");
    g.Post();
    g.SetRecNo(3);
    g.Edit();
    g.FieldByName("ProdutoPara")->SetAsString("1000");
    g.Post();

    std::string oferecidas;
    auto escolhe = [&](const char* ordem) {
        robot.OnModal("TF_PesquisaGlobal", [&, ordem](ui::Form& d) {
            auto& p = static_cast<TF_PesquisaGlobal&>(d);
            oferecidas.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
            ASSERT_TRUE(p.Query->Locate("Ordem Compra", db::Value(ordem)));
            robot.Click(robot.Get(d, "B_OK"));
        });
        f->b_add_ordemClick(f->b_add_ordem);
    };
    escolhe("2024/17");
    EXPECT_EQ(Campo(*f->RxMemoryOrdemCompra, "PRAZO_PAGAMENTO"), "28 DDL");
    EXPECT_EQ(f->RxMemoryOrdemCompra->FieldByName("CODIGO_EMPENHO")->AsInteger(), 45);
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro selecionado?", ui::mrYes);
    f->b_exclui_ordemClick(f->b_exclui_ordem);
    escolhe("2024/15");
    EXPECT_EQ(oferecidas, "2024/15 2024/17 ");
    db::DataSet& o = *f->RxMemoryOrdemCompra;
    ASSERT_EQ(o.RecordCount(), 1);
    EXPECT_EQ(Campo(o, "PRAZO_PAGAMENTO"), "30 DIAS");
    EXPECT_EQ(o.FieldByName("CODIGO_EMPENHO")->AsInteger(), 41);
    escolhe("2024/15");
    EXPECT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/15", "2024/15"}));
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro selecionado?", ui::mrNo);
    f->b_exclui_ordemClick(f->b_exclui_ordem);
    robot.ExpectMessage(ui::mtConfirmation, "Confirma exclusão do registro selecionado?", ui::mrYes);
    f->b_exclui_ordemClick(f->b_exclui_ordem);
    EXPECT_EQ(f->LinhasOrdemCompra(), (std::vector<std::string>{"2024/15"}));

    robot.ExpectMessageContaining("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    auto q = NovaQuery({"SELECT CODIGO_MATERIAL, CODIGO_EMPENHO, VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado) +
                        " ORDER BY CODIGO_EMPENHO"});
    q->Open();
    std::string custo;
    for (; !q->Eof(); q->Next())
        custo += q->Fields(0)->AsString() + ":" + q->Fields(1)->AsString() + "=" +
                 core::Currency(q->Fields(2)->AsFloat()).ToString() + " ";
    // 500.00 - 5.00 + 2.00 of the box: 300.00 - 3.00 + 1.20 and 200.00 - 2.00 + 0.80.
    EXPECT_EQ(custo, "1001:41=" + core::Currency(std::string_view("298,2")).ToString() + " 1001:42=" +
                         core::Currency(std::string_view("198,8")).ToString() + " ");
}

}  // namespace

namespace {

// What each search of the grids offers, against rows it must leave out: blocked materials,
// exit situations, another company's or an empty warehouse, another material's units.
TEST_F(ImportacaoXmlJanela, EachSearchOffersOnlyItsRows) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "099"}, {"OPERACAO", "S"}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", {{"CODIGO_SITUACAO_PIS_COFINS", 1}, {"OPERACAO", "S"}});
    t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", 1000}, {"CODIGO_ALMOXARIFADO", 1}});
    t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 5}, {"ID_ENTIDADE", 601}});
    std::vector<std::string> oferecidos;
    auto pesquisa = [&](int tipo, const std::string& material) {
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
            auto& q = *static_cast<TF_PesquisaGlobal&>(d).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            robot.Click(robot.Get<ui::Control>(d, "B_Cancela"));
        });
        xmlimport::ContextoPesquisa c;
        c.empresa = 1;
        c.produtoPara = material;
        EXPECT_EQ(xmlimport::PesquisaPorTipo(tipo, c), "");
        return oferecidos;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(pesquisa(0, ""), (V{"1000", "1001", "1003", "2001"}));
    EXPECT_EQ(pesquisa(3, ""), (V{"050", "053"}));
    EXPECT_EQ(pesquisa(4, ""), (V{"50", "70"}));
    // Material 1003 is kept in the company's 5 and in 3 of company 2; 1000 in 1.
    EXPECT_EQ(pesquisa(5, "1003"), (V{"5"}));
    EXPECT_EQ(pesquisa(5, "1000"), (V{"1"}));
    EXPECT_EQ(pesquisa(6, ""), (V{"5", "10", "20"}));
    EXPECT_EQ(pesquisa(7, "1001"), (V{"CX"}));
    EXPECT_EQ(pesquisa(7, "1000"), (V{"PCT"}));
    // A kind the grids do not search opens nothing.
    EXPECT_EQ(xmlimport::PesquisaPorTipo(11, {}), "");
}

// A distribution row's account is the company's own or its head company's; its cost object
// must be the one typed.
TEST_F(ImportacaoXmlJanela, ADistributionsAccountAndCostObjectAreTheOnesTyped) {
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 9}, {"CODIGO_EMPRESA_FILIAL", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 1}, {"CODIGO_EMPRESA", 9}, {"CONTA", 3100},
                                          {"DESCRICAO", "CONSUMO DA MATRIZ"}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 2}, {"CODIGO_EMPRESA", 2}, {"CONTA", 3200},
                                          {"DESCRICAO", "DE OUTRA EMPRESA"}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", 2}});
    // Another head company, of another branch.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 8}, {"CODIGO_EMPRESA_FILIAL", 4}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 3}, {"CODIGO_EMPRESA", 8}, {"CONTA", 3300},
                                          {"DESCRICAO", "DE OUTRO GRUPO"}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 7}, {"DESCRICAO", "EMBALAGEM"}});
    auto f = Abre("nfe400_tres_itens.xml", "NFE");
    db::DataSet& d = *f->RxMDistribuicaoCusto;
    d.Append();
    d.FieldByName("CodigoContaContabil")->SetAsInteger(3100);
    EXPECT_EQ(Campo(d, "ContaContabil"), "CONSUMO DA MATRIZ");
    // A branch's account is not the head company's.
    EXPECT_THROW(d.FieldByName("CodigoContaContabil")->SetAsInteger(3200), xmlimport::EDocumentoFornecedor);
    EXPECT_THROW(d.FieldByName("CodigoContaContabil")->SetAsInteger(3300), xmlimport::EDocumentoFornecedor);
    d.FieldByName("CodigoObjetoCusto")->SetAsString("7");
    EXPECT_EQ(Campo(d, "ObjetoCusto"), "EMBALAGEM");
    EXPECT_THROW(d.FieldByName("CodigoObjetoCusto")->SetAsString("8"), xmlimport::EDocumentoFornecedor);
    d.Cancel();
}

}  // namespace
