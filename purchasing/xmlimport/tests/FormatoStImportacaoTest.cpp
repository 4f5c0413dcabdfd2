// The item grid's "Formato" column of the newest import window: how the retained ICMS ST is
// treated, chosen from the window's list (none, "ICMS Retido por ST", "ICMS/ST Apurado no
// Momento da Entrada no Estabelecimento"); the cell holds the format's number and shows its text.
// With the entry-tax rules the save writes the format each item's first row shows; without them
// the save decides it from the item's ST value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using V = std::vector<std::string>;

const std::string kRetido = "ICMS Retido por ST";
const std::string kApurado = "ICMS/ST Apurado no Momento da Entrada no Estabelecimento";

class FormatoStImportacao : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override {
        Cadastros();
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
    }
    // The NF-e of the three packaging items (ICMS 000, 010 with 157,20 of ST, and 020) under
    // category 5, entered on 18/03/2024, the clerk's materials chosen.
    std::unique_ptr<Janela> Abre() {
        auto f = std::make_unique<Janela>(ui::Application);
        CarregaNfeTresItens(*f);
        f->vImportacaoSilenciosa = true;
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f->edt_DataPropertiesChange(f->edt_Data);
        f->edt_CategoriaEntrada->SetText("5");
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        EscolheMateriais(*f->RxMemoryData);
        return f;
    }
    static V Textos(Janela& f) {
        V out;
        for (int r = 0; r < f.cxGrid1DBBandedTableView1->RowCount(); ++r)
            out.push_back(f.cxGrid1DBBandedTableView1->CellText(r, f.cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO));
        return out;
    }
    // The rules of category 5 for the three taxes; the ICMS one gives no format.
    void Regras() {
        t.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{"ID_PARAMETRO_IMP_ENT_ICMS", 31}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5}, {"UF_ORIGEM", "SP"},
                  {"UF_DESTINO", "MS"}, {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "090"},
                  {"ALIQUOTA", 7}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 32}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "053"}, {"ALIQUOTA", 0}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 33}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 5},
                  {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6}});
    }
};

TEST_F(FormatoStImportacao, TheColumnShowsTheFormatsTextAndTakesOnlyTheListsChoices) {
    auto f = Abre();
    ui::DBGrid& grade = *f->cxGrid1DBBandedTableView1;
    ui::GridColumn* formato = f->cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO;
    EXPECT_EQ(formato->Caption(), "Formato");
    EXPECT_EQ(formato->Editor(), ui::ColumnEditor::Lookup);
    // The list in its order: none first.
    EXPECT_EQ(formato->ListItems(), (V{"", kRetido, kApurado}));
    // The load: the item with ST is retained by ST, the others have none.
    EXPECT_EQ(Textos(*f), (V{"", kRetido, ""}));
    db::DataSet& g = *f->RxMemoryData;
    // Each choice stores its number; a text the list does not have is refused, the cell kept.
    for (auto [linha, texto, numero, recusa] : {std::tuple<int, std::string, int, bool>{0, kApurado, 2, false},
                                                {1, "", 0, false},
                                                {2, kRetido, 1, false},
                                                {0, "ICMS ST", 2, true},
                                                {0, "2", 2, true}}) {
        SCOPED_TRACE(std::to_string(linha) + " " + texto);
        if (recusa) {
            EXPECT_THROW(grade.UserEditCell(linha, formato, texto), core::Exception);
        } else {
            grade.UserEditCell(linha, formato, texto);
        }
        if (g.State() != db::DataSetState::Browse) g.Post();
        grade.GotoRow(linha);
        const db::Field* campo = g.FieldByName("FORMATO_ICMS_ST_RETIDO");
        EXPECT_EQ(campo->IsNull() ? 0 : campo->AsInteger(), numero);
        EXPECT_EQ(grade.CellText(linha, formato), recusa ? kApurado : texto);
    }
    EXPECT_EQ(Textos(*f), (V{kApurado, "", kRetido}));
    // The save takes the rows' formats as the grid holds them.
    const xmlimport::DadosImportacao d = f->DadosGravacao();
    ASSERT_EQ(d.linhas.size(), 3u);
    EXPECT_EQ(d.linhas[0].formatoIcmsStRetido, std::optional<int>(2));
    EXPECT_EQ(d.linhas[1].formatoIcmsStRetido, std::nullopt);
    EXPECT_EQ(d.linhas[2].formatoIcmsStRetido, std::optional<int>(1));
}

// The box (1001), the tape (1003, the only item with ST: 157,20) and the kraft paper (1000),
// each given another format, then imported: the formats written, by material.
std::string FormatosEscolhidosGravados(Janela& f) {
    ui::DBGrid& grade = *f.cxGrid1DBBandedTableView1;
    for (int r = 0; r < grade.RowCount(); ++r) {
        grade.GotoRow(r);
        const std::string material = f.RxMemoryData->FieldByName("ProdutoPara")->AsString();
        grade.UserEditCell(r, f.cxGrid1DBBandedTableView1FORMATO_ICMS_ST_RETIDO,
                           material == "1001" ? kApurado : material == "1003" ? "" : kRetido);
        f.RxMemoryData->Post();
    }
    f.B_GravaClick(f.B_Grava);
    if (f.SequencialGravado <= 0) return "nada gravado";
    auto q = NovaQuery({"SELECT CODIGO_MATERIAL, FORMATO_ICMS_ST_RETIDO FROM KORVA_MAT.ITEM_ENTRADA"
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f.SequencialGravado) +
                        " ORDER BY CODIGO_MATERIAL"});
    q->Open();
    std::string s;
    for (; !q->Eof(); q->Next())
        s += q->Fields(0)->AsString() + ":" + (q->Fields(1)->IsNull() ? "-" : q->Fields(1)->AsString()) + " ";
    return s;
}

// With the rules the format chosen on each row is written.
TEST_F(FormatoStImportacao, WithTheRulesTheSaveWritesTheChosenFormats) {
    Regras();
    auto f = Abre();
    ASSERT_TRUE(f->vImpostoEntradaAutomatico);
    // The rules give no format: every row starts with none.
    EXPECT_EQ(Textos(*f), (V{"", "", ""}));
    EXPECT_EQ(FormatosEscolhidosGravados(*f), "1000:1 1001:2 1003:- ");
}

// Without them the item's ST value decides it (retained by ST when it has any, else none),
// whatever the grid shows.
TEST_F(FormatoStImportacao, WithoutTheRulesTheItemsStValueDecidesTheFormat) {
    auto f = Abre();
    ASSERT_FALSE(f->vImpostoEntradaAutomatico);
    EXPECT_EQ(FormatosEscolhidosGravados(*f), "1000:- 1001:- 1003:1 ");
}

}  // namespace
