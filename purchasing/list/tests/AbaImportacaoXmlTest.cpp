// The list window's "Importação XML" tab through the robot: the documents company 1 received
// in their legend colours, the ticks that never mix NF-e and CT-e, the side and bottom buttons
// and the refusals each writes in red to the tab's log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "purchasing/received/U_HistoricoManifesto.h"
#include "purchasing/tests/BaseCompras.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using compras_teste::Dia;

// Keys of supplier 11.222.333/0001-81 to company 1 (NF-e, model 55) and of a carrier (CT-e, 57).
std::string Chave(int numero, const char* modelo = "55") {
    // The number is written twice, padded with zeros to nine digits and again to eight, so
    // Chave(7) ends in "000000007", "1", "00000007". With a two-digit modelo the whole key has 21
    // + 2 + 3 + 9 + 1 + 8 = 44 characters. numero must have at most eight digits: the pad counts
    // are unsigned, so a longer one would wrap 8 - n.size() to a huge length and std::string would
    // throw.
    std::string n = std::to_string(numero);
    return std::string("352403112223330001815") + modelo + "001" + std::string(9 - n.size(), '0') + n + "1" +
           std::string(8 - n.size(), '0') + n;
}

// Each test first inserts its rows with Documento, then calls Abre, which shows the window and
// runs the search. Rows added later are not listed until another search. After that, Linha turns a
// key into a row index, while Log and Marcas read back what the tab shows.
class AbaImportacaoXml : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    // Null until Abre sets it. Linha, Log and Marcas dereference it without a check, so Abre has
    // to come first.
    TF_Nota_Entrada_Novo* l = nullptr;
    // Last id given out by Documento. gtest builds a new fixture for each test, so numbering
    // starts again at 1 every time.
    std::int64_t id_ = 0;

    // gtest also runs this when a failed ASSERT has ended the test body early, so the window is
    // released in that case too.
    void TearDown() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    // Inserts one received document and returns its key. download fills both XML_DOWNLOAD and
    // XML_EXPORTADO. evento and confirmada are independent, so a manifested document needs both:
    // "2" alone would add the history row but leave CIENCIAOPERACAO_CONFIRMADA at "N".
    std::string Documento(int numero, const char* especie, const char* situacao, const char* download = "N",
                          const char* evento = nullptr, const char* confirmada = "N") {
        // especie is a plain char pointer. Wrapping the literal in std::string makes this compare
        // the text and not the addresses.
        const std::string chave = Chave(numero, especie == std::string("CTE") ? "57" : "55");
        ++id_;
        t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", id_},
                                                   {"CODIGO_EMPRESA", 1},
                                                   {"CHAVE", chave},
                                                   {"NNF", numero},
                                                   {"SERIE", "1"},
                                                   {"CNPJ_EMITENTE", "11222333000181"},
                                                   {"DHEMI", Dia(12, 3)},
                                                   {"TIPO_CONSULTA", especie},
                                                   {"SITUACAO", situacao},
                                                   {"VALOR_TOTAL", 1500.25},
                                                   {"XML_DOWNLOAD", download},
                                                   {"XML_EXPORTADO", download},
                                                   {"CIENCIAOPERACAO_CONFIRMADA", confirmada}});
        // A null evento means no history row at all. The history row carries the document's key as
        // well as the same id value.
        if (evento)
            t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", id_},
                                                       {"CHAVE_ACESSO", chave},
                                                       {"EVENTO", evento},
                                                       {"DATA_EVENTO", Dia(12, 3)},
                                                       {"WEBSERVICE_RETORNO", "AUTORIZADA|135|Evento registrado"}});
        return chave;
    }

    // The order matters: the start date has to be in place before the search runs, and Dia(1, 3)
    // lies before the Dia(12, 3) that Documento gives its rows.
    void Abre() {
        l = Lista();
        l->Show();
        l->cxDataInicial->SetDate(Dia(1, 3));
        l->pgPrincipal->SetActivePage(l->tsImportacaoXML);
        l->pgPrincipalChange(l->pgPrincipal);
        l->btnLocalizaClick(l->btnLocaliza);
    }

    // The position in DocumentosListados is also used as the grid's row index, so the tests rely
    // on both having the same order. Look the row up again after a new search, because positions
    // can change.
    int Linha(const std::string& chave) {
        const std::vector<recebidos::DocumentoRecebido> docs = l->DocumentosListados();
        for (std::size_t i = 0; i < docs.size(); ++i)
            if (docs[i].chave == chave) return static_cast<int>(i);
        // ADD_FAILURE marks the test as failed but does not stop it. The caller goes on with row
        // 0, so later failures in the same test may only follow from this one.
        ADD_FAILURE() << "chave ausente " << chave;
        return 0;
    }

    // Keeps the texts only. Tests that care about the red read LogLines().back().color themselves.
    std::vector<std::string> Log() const {
        std::vector<std::string> r;
        for (const auto& linha : l->redtResultado->LogLines()) r.push_back(linha.text);
        return r;
    }

    // One entry per listed row, from top to bottom: 1 for ticked, 0 for not.
    std::vector<int> Marcas() {
        std::vector<int> r;
        for (const auto& d : l->DocumentosListados()) r.push_back(d.check);
        return r;
    }
};

// The rows differ by one fact where it matters. Numbers 2 and 5 differ only in the download flag,
// which turns fuchsia into blue. Numbers 5 and 6 differ only in SITUACAO, "1" against "3", which
// turns blue into struck-out black.
TEST_F(AbaImportacaoXml, EachRowTakesItsLegendsColourAndACancelledOneIsStruckOut) {
    const std::string pendente = Documento(1, "NFE", "1");
    const std::string manifestado = Documento(2, "NFE", "1", "N", "2", "S");
    const std::string confirmado = Documento(3, "NFE", "1", "N", "1", "S");
    const std::string desconhecido = Documento(4, "NFE", "1", "N", "3", "S");
    const std::string baixado = Documento(5, "NFE", "1", "S", "2", "S");
    const std::string cancelado = Documento(6, "NFE", "3", "S", "2", "S");
    Abre();
    struct Caso {
        std::string chave;
        ui::TColor cor;
        bool riscado;
    };
    // desconhecido and cancelado are both black, so only the strike-out tells them apart.
    const Caso casos[] = {{pendente, ui::clRed, false},     {manifestado, ui::clFuchsia, false},
                          {confirmado, ui::clGreen, false}, {desconhecido, ui::clBlack, false},
                          {baixado, ui::clBlue, false},     {cancelado, ui::clBlack, true}};
    ASSERT_EQ(l->Q_ImportaXML->RecordCount(), 6);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const int linha = Linha(c.chave);
        // Focus another row so that this one is drawn in its own colour.
        robot.ClickCell(*l->view_ImportacaoXml, linha == 0 ? 1 : 0, l->view_ImportacaoXmlCheck);
        const ui::CellStyle s = l->view_ImportacaoXml->RowStyle(linha, l->view_ImportacaoXmlMdeDescricao);
        EXPECT_EQ(s.fontColor, c.cor);
        // fontStyle is a set of bits, so the strike-out is masked out of it and other style bits
        // do not affect the check.
        EXPECT_EQ((s.fontStyle & ui::fsStrikeOut) != 0, c.riscado);
    }
    // The newest row first; a history button and its hint only where there was an event.
    EXPECT_EQ(l->DocumentosListados().front().chave, cancelado);
    EXPECT_EQ(l->view_ImportacaoXml->CellEditor(Linha(pendente), l->view_ImportacaoXmlMdeDescricao),
              ui::ColumnEditor::Text);
    EXPECT_EQ(l->view_ImportacaoXml->CellEditor(Linha(manifestado), l->view_ImportacaoXmlMdeDescricao),
              ui::ColumnEditor::Button);
    EXPECT_EQ(l->view_ImportacaoXml->CellHint(Linha(pendente), l->view_ImportacaoXmlMdeDescricao),
              "Clique aqui para visualizar os Detalhes da Manifestação");
    // Registered before the click, because the click is what opens the modal. The handler checks
    // the window and then closes it.
    robot.OnModal("TF_HistoricoManifesto", [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoManifesto&>(f);
        EXPECT_EQ(h.chave, manifestado);
        EXPECT_FALSE(h.B_Grava->Visible());
        f.Close();
    });
    robot.ClickCellButton(*l->view_ImportacaoXml, Linha(manifestado), l->view_ImportacaoXmlMdeDescricao);
    // Without this check the test would pass even if the history window never opened, since the
    // expectations inside the handler would simply not run.
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

TEST_F(AbaImportacaoXml, TicksNeverMixKindsAndTheBottomButtonsTickEveryRow) {
    const std::string nfe = Documento(1, "NFE", "1");
    const std::string cte = Documento(2, "CTE", "1");
    const std::string nfe2 = Documento(3, "NFE", "1");
    Abre();
    robot.ToggleCheck(*l->view_ImportacaoXml, Linha(nfe), l->view_ImportacaoXmlCheck);
    // This second tick is the refused one: the count stays at 1 and the NF-e ticked first keeps
    // its tick.
    robot.ToggleCheck(*l->view_ImportacaoXml, Linha(cte), l->view_ImportacaoXmlCheck);
    EXPECT_EQ(Log(), std::vector<std::string>{"Não é permitido selecionar NF-e e CTe simultaneamente!"});
    EXPECT_EQ(l->redtResultado->LogLines().back().color, ui::clRed);
    EXPECT_EQ(l->QuantidadeDocumentosSelecionados(), 1);
    EXPECT_EQ(l->DocumentosListados()[static_cast<std::size_t>(Linha(nfe))].check, 1);
    robot.ToggleCheck(*l->view_ImportacaoXml, Linha(nfe2), l->view_ImportacaoXmlCheck);
    EXPECT_EQ(l->QuantidadeDocumentosSelecionados(), 2);
    // Rows newest first: nfe2, cte, nfe.
    robot.Click(*l->b_InverterSelecao);
    // Before the click the ticks were 1, 0, 1, so inverting leaves only the CT-e ticked.
    EXPECT_EQ(Marcas(), (std::vector<int>{0, 1, 0}));
    robot.Click(*l->b_SelecionarTodos);
    // The check on mixed kinds belongs to ticking a single row: this button ticks the NF-e and the
    // CT-e together.
    EXPECT_EQ(Marcas(), (std::vector<int>{1, 1, 1}));
    robot.Click(*l->b_DesmarcarTodos);
    EXPECT_EQ(Marcas(), (std::vector<int>{0, 0, 0}));
    // The ticks live in the list only.
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO")), 3);
}

TEST_F(AbaImportacaoXml, TheButtonsRefuseTheirCountsInRedAndWriteNothing) {
    std::vector<std::string> chaves;
    // Eleven is one more than the ten the import accepts.
    for (int i = 1; i <= 11; ++i) chaves.push_back(Documento(i, "NFE", "1", "S", "2", "S"));
    Documento(20, "NFE", "3", "S", "2", "S");
    Abre();
    EXPECT_FALSE(l->b_download->Enabled());
    int abertas = 0;
    // Takes the place of opening the import window, so abertas staying at 0 shows that no refusal
    // got as far as a hand-over.
    l->abreImportacao = [&](const recebidos::Entrega&) { ++abertas; };
    robot.Click(*l->b_importa_nota);
    EXPECT_EQ(Log(), std::vector<std::string>{"Nenhuma nota foi selecionada para gerar a entrada!"});
    robot.Click(*l->b_mde);
    EXPECT_EQ(Log().back(), "Nenhuma nota foi selecionada para Manifestar!");
    robot.Click(*l->b_SelecionarTodos);
    // Eleven authorised: the cancelled one is not counted.
    EXPECT_EQ(l->QuantidadeAutorizadasSelecionadas(), 11);
    robot.Click(*l->b_importa_nota);
    EXPECT_EQ(Log().back(), "Não é permitido selecionar mais que 10 notas simultaneamente!");
    EXPECT_EQ(l->redtResultado->LogLines().back().color, ui::clRed);
    EXPECT_EQ(abertas, 0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA")), 0);
    // A new search clears the log and the ticks.
    l->btnLocalizaClick(l->btnLocaliza);
    EXPECT_TRUE(l->redtResultado->LogLines().empty());
    EXPECT_EQ(l->QuantidadeDocumentosSelecionados(), 0);
}

TEST_F(AbaImportacaoXml, ManifestationChecksTheDocumentManagerFirst) {
    const std::string nfe = Documento(1, "NFE", "1");
    Abre();
    robot.ToggleCheck(*l->view_ImportacaoXml, Linha(nfe), l->view_ImportacaoXmlCheck);
    // No parameters row: every missing value in red, then the host error (no CNPJ read either).
    robot.ExpectMessage(ui::mtError, "Atenção! Host não configurado para CNPJ ");
    robot.Click(*l->b_mde);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    const std::vector<std::string> esperado = {
        "Atenção! Host não configurado!",  "Atenção! Porta não configurada!",
        "Atenção! Grupo não configurado!", "Atenção! Usuario não configurado!",
        "Atenção! Senha não configurada!", "Atenção! Delimitador não configurado!"};
    EXPECT_EQ(Log(), esperado);
    // The window is not reopened and no search is run after this insert, so the next click passes
    // only because the parameters are read again at each click.
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                      {"XML_HOST", "https://edoc.exemplo.com.br"},
                                      {"XML_PORTA", 8443},
                                      {"XML_GRUPO", "MATRIZ"},
                                      {"XML_USUARIO", "fiscal"},
                                      {"XML_SENHA", "s3nh4"},
                                      {"EDOC_DELIMITADOR", "|"}});
    bool mostrado = false;
    robot.OnModal("TF_Notas_Destinadas_Mde", [&](ui::Form& f) {
        mostrado = true;
        f.SetModalResult(ui::mrCancel);
    });
    robot.Click(*l->b_mde);
    EXPECT_TRUE(mostrado);
    // Cancelled: the log was cleared and nothing was sent.
    EXPECT_TRUE(Log().empty());
    // Documento was called without an evento, so the table started empty and any row here would
    // come from the manifestation.
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO")), 0);
}

TEST_F(AbaImportacaoXml, GenerateHandsTheTickedNFeOverAndSearchesAgain) {
    // Supplier 10's NF-e 4.00 to company 1, its XML stored; a refused one ticked beside it.
    xmlimport_teste::NFeGerada nota = xmlimport_teste::NFeDeItens(7001, 2);
    // Both CNPJs are set before ChaveNFe and GeraNFe are called, so the key and the stored XML are
    // made from the same finished nota.
    nota.emitente = "11222333000181";
    nota.destinatario = "12045078000101";
    const std::string chave = xmlimport_teste::ChaveNFe(nota);
    // Written by hand because the key has to come from nota and not from Chave. Id 50 stays clear
    // of the id_ counter, which gives 1 to the row Documento adds below.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 50}, {"CODIGO_EMPRESA", 1}, {"CHAVE", chave}, {"NNF", 7001}, {"SERIE", "1"},
              {"CNPJ_EMITENTE", "11222333000181"}, {"DHEMI", Dia(12, 3)}, {"TIPO_CONSULTA", "NFE"},
              {"SITUACAO", "1"}, {"VALOR_TOTAL", 60.03}, {"XML_DOWNLOAD", "S"}, {"XML_EXPORTADO", "S"},
              {"CIENCIAOPERACAO_CONFIRMADA", "S"}});
    t.Insert("KORVA_FIS.MDE_XMLNFE", {{"ID_MDE_XMLNFE", 50}, {"ID_MDE_CONSULTARETORNO", 50}, {"CHAVE", chave},
                                      {"ARQUIVO_XML", xmlimport_teste::GeraNFe(nota)}});
    // Event "3" is what sets this row apart: its XML is downloaded and it gets ticked too, yet it
    // is not handed over.
    const std::string desconhecida = Documento(2, "NFE", "1", "S", "3", "S");
    Abre();
    std::vector<recebidos::Entrega> entregas;
    // The import window saves the invoice: the document leaves the list.
    l->abreImportacao = [&](const recebidos::Entrega& e) {
        entregas.push_back(e);
        // Stores an entry invoice under the delivered key. This is what makes the repeated search
        // drop the document; a hook that only recorded the delivery would leave it listed.
        Nota(1, {{"CHAVE_ACESSO_NFE", e.chave}});
    };
    robot.Click(*l->b_SelecionarTodos);
    robot.Click(*l->b_importa_nota);
    // Fatal on purpose: the lines below index entregas[0], which must not be read if nothing was
    // delivered.
    ASSERT_EQ(entregas.size(), 1u);
    EXPECT_EQ(entregas[0].chave, chave);
    EXPECT_EQ(entregas[0].empresa, 1);
    // The received row holds only CNPJ_EMITENTE, so the supplier's code has to be found from the
    // register on the way to the hand-over.
    EXPECT_EQ(entregas[0].fornecedor, 10);
    EXPECT_EQ(entregas[0].especie, "NFE");
    // Searched again: the log cleared, the imported document gone, the refused one still there.
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(l->DocumentosListados().size(), 1u);
    EXPECT_EQ(l->DocumentosListados()[0].chave, desconhecida);
}

}  // namespace
