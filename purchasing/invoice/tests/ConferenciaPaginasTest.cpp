// The conference page's own pages. Invoice 1 has four divergences: 501 mandatory and free,
// 502 a warning an occurrence of the console took up (still pending), 503 one a resolved
// occurrence took up, 504 a warning on its own; invoice 2 has one of another invoice's
// occurrences. Without the console the page lists all of the invoice's; with it only the free
// ones, the console's pending ones on "Divergências Compra" and its resolved ones on
// "Divergências Resolvidas".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Grids.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

class ConferenciaPaginas : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    ConferenciaPaginas() {
        Nota(1);
        Nota(2);
        Divergencia(501, 1, "O", "NO", "QUANTIDADE MAIOR QUE A DA ORDEM");
        Divergencia(502, 1, "A", "NF", "PESO DIFERENTE DO FISICO");
        Divergencia(503, 1, "A", "NO", "PRECO DIFERENTE DA ORDEM");
        Divergencia(504, 1, "A", "", "ITEM SEM CFOP");
        Divergencia(505, 2, "A", "NO", "OUTRA NOTA");
        t.Insert("KORVA_MAT.OCORRENCIAS_COMPRAS", {{"ID_OCORRENCIAS_COMPRAS", 1}, {"DESCRICAO", "ACEITAR PRECO"},
                                                   {"NECESSITA_JUSTIFICATIVA", 1}, {"OPERACAO", "A"}});
        Ocorrencia(71, 1, "P", 1, 502, "N", 0);
        Ocorrencia(72, 1, "R", 2, 503, "A", 1);
        Ocorrencia(73, 2, "P", 3, 505, "P", 0);
    }
    ~ConferenciaPaginas() override {
        if (l) ui::FreeAndNil(F_Nota_Entrada_Novo);
    }
    void Divergencia(int id, int nota, const char* tipo, const char* tipoDivergencia, const char* descricao) {
        testing_db::Row r{{"ID_NOTA_ENTRADA_DIVERGENCIA", id},
                          {"SEQUENCIAL_NOTA_ENTRADA", nota},
                          {"TIPO", tipo},
                          {"SITUACAO", "P"},
                          {"DESCRICAO", descricao}};
        if (*tipoDivergencia) r.push_back({"TIPO_DIVERGENCIA", tipoDivergencia});
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", r);
    }
    void Ocorrencia(int id, int nota, const char* situacao, int item, int divergencia, const char* situacaoItem,
                    int ocorrenciaCompra) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORRENCIA",
                 {{"ID_NOTA_ENTRADA_OCORRENCIA", id}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SITUACAO", situacao}});
        testing_db::Row r{{"ID_NOTA_ENTRADA_OCORR_ITEM", item},
                          {"ID_NOTA_ENTRADA_OCORRENCIA", id},
                          {"ID_NOTA_ENTRADA_DIVERGENCIA", divergencia},
                          {"SITUACAO", situacaoItem},
                          {"USUARIO_CRIACAO", "COMPRADOR"}};
        if (ocorrenciaCompra) r.push_back({"ID_OCORRENCIAS_COMPRAS", ocorrenciaCompra});
        t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM", r);
    }
    void Console(int valor) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_CONSOLE_DIVERGENCIA", valor}});
    }
    void Abre(int n = 1) {
        AbreNaLista(l, d, n);
        d->PageControl1->SetActivePage(d->TabSheetConferencia);
        d->PageControl1Change(d->PageControl1);
    }
    void Pagina(ui::TabSheet* p) {
        d->pgcConferencia->SetActivePage(p);
        d->pgcConferencia->OnChange(d->pgcConferencia);
    }
    // The rows of a list as "column/column/..." for the columns named.
    static std::vector<std::string> Linhas(db::Query* q, std::initializer_list<const char*> colunas) {
        std::vector<std::string> linhas;
        for (q->First(); !q->Eof(); q->Next()) {
            std::string s;
            for (const char* c : colunas) s += (s.empty() ? "" : "/") + q->FieldByName(c)->AsString();
            linhas.push_back(s);
        }
        return linhas;
    }
};

using L = std::vector<std::string>;

TEST_F(ConferenciaPaginas, WithoutTheConsoleEveryDivergenceOfTheInvoiceIsListed) {
    Console(0);
    Abre();
    EXPECT_FALSE(d->tbsDivergenciaCompra->TabVisible());
    EXPECT_FALSE(d->tbsDivergenciaResolvida->TabVisible());
    EXPECT_EQ(Linhas(d->Q_Compra, {"ID_NOTA_ENTRADA_DIVERGENCIA", "TIPO", "SITUACAO", "SITUACAO_NOTA"}),
              (L{"501/O/P/A", "502/A/P/A", "503/A/P/A", "504/A/P/A"}));
    // Changing pages only switches the filter off: the console's lists are never read.
    d->Q_Compra->SetFilter("TIPO = 'O'");
    d->Q_Compra->SetFiltered(true);
    Pagina(d->tbsDivergenciaNota);
    EXPECT_FALSE(d->Q_Compra->Filtered());
    EXPECT_EQ(d->Q_Compra->RecordCount(), 4);
    Pagina(d->tbsDivergenciaResolvida);
    EXPECT_FALSE(d->Q_DivergenciaCompra->Active());
    EXPECT_FALSE(d->Q_ItensOcorencias->Active());
    // A closed invoice's divergences read resolved.
    l->Q_Nota_Entrada->Cancel();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    EXPECT_EQ(Linhas(d->Q_Compra, {"SITUACAO", "SITUACAO_NOTA"}), (L{"R/F", "R/F", "R/F", "R/F"}));
    l->Q_Nota_Entrada->Cancel();
}

TEST_F(ConferenciaPaginas, TheConsolesPagesListWhatItHoldsAndWhatItResolved) {
    Console(1);
    Abre();
    EXPECT_TRUE(d->tbsDivergenciaCompra->TabVisible());
    EXPECT_TRUE(d->tbsDivergenciaResolvida->TabVisible());
    // Only what no occurrence took up.
    EXPECT_EQ(Linhas(d->Q_Compra, {"ID_NOTA_ENTRADA_DIVERGENCIA"}), (L{"501", "504"}));

    Pagina(d->tbsDivergenciaCompra);
    EXPECT_EQ(Linhas(d->Q_DivergenciaCompra, {"ID_NOTA_ENTRADA_DIVERGENCIA", "ID_NOTA_ENTRADA_OCORRENCIA",
                                              "SITUACAO_OCORRENCIA", "OCORRENCIA"}),
              (L{"502/71/Pendente/PESO DIFERENTE DO FISICO"}))
        << "503's occurrence is resolved; 505 is another invoice's";
    EXPECT_TRUE(d->b_EnviarAnalise->Enabled());
    EXPECT_EQ(d->b_EnviarAnalise->Caption(), "Enviar para Análise");
    EXPECT_TRUE(d->Q_Compra->Filtered());

    Pagina(d->tbsDivergenciaResolvida);
    EXPECT_EQ(Linhas(d->Q_ItensOcorencias, {"ID_NOTA_ENTRADA_OCORRENCIA", "OCORRENCIA", "DESCRICAO_TIPO_DIVERGENCIA",
                                            "DESCRICAO_SITUACAO", "DESCRICAO_OCORRENCIA_COMPRA",
                                            "NECESSITA_JUSTIFICATIVA", "NECESSITA_APROVACAO", "SITUACAO_OCORRENCIA"}),
              (L{"72/PRECO DIFERENTE DA ORDEM/Nota Entrada x Ordem Compra/Aprovada/ACEITAR PRECO/1/0/Resolvida"}));

    Pagina(d->tbsDivergenciaNota);
    EXPECT_FALSE(d->Q_Compra->Filtered());
    EXPECT_EQ(d->Q_Compra->RecordCount(), 2);

    // Awaiting the console's analysis, the invoice can only be taken back; with nothing handed
    // to the console the button stays off.
    l->Q_Nota_Entrada->Cancel();
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'O' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre();
    Pagina(d->tbsDivergenciaCompra);
    EXPECT_EQ(d->b_EnviarAnalise->Caption(), "Desfazer Envio");
    l->Q_Nota_Entrada->Cancel();
    t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM WHERE ID_NOTA_ENTRADA_OCORRENCIA = 71");
    Abre();
    Pagina(d->tbsDivergenciaCompra);
    EXPECT_FALSE(d->b_EnviarAnalise->Enabled());
    l->Q_Nota_Entrada->Cancel();
}

// A mandatory divergence draws red, a warning black; the selected row white on dark blue.
TEST_F(ConferenciaPaginas, AMandatoryDivergenceDrawsRed) {
    Console(0);
    Abre();
    ASSERT_TRUE(d->view_Conferencia->OnCustomDrawCell);
    // A row of a selection draws as selected (the focused row of the focused grid does too).
    d->view_Conferencia->SetMultiSelect(true);
    struct Caso {
        int id;
        ui::TColor cor;
    };
    for (const Caso& c : {Caso{501, ui::clRed}, Caso{504, ui::clBlack}}) {
        ASSERT_TRUE(d->Q_Compra->Locate("ID_NOTA_ENTRADA_DIVERGENCIA", db::Value(c.id)));
        ui::CellStyle estilo;
        d->view_ConferenciaCustomDrawCell(d->view_Conferencia, nullptr, estilo);
        EXPECT_EQ(estilo.fontColor, c.cor) << c.id;
        EXPECT_EQ(estilo.color, ui::clNone) << c.id;
        d->view_Conferencia->SelectRow(d->Q_Compra->GetBookmark(), true);
        estilo = {};
        d->view_ConferenciaCustomDrawCell(d->view_Conferencia, nullptr, estilo);
        EXPECT_EQ(estilo.fontColor, ui::clWhite) << c.id;
        EXPECT_EQ(estilo.color, ui::RGB(10, 36, 106)) << c.id;
        d->view_Conferencia->ClearSelection();
    }
    l->Q_Nota_Entrada->Cancel();
}

}  // namespace
