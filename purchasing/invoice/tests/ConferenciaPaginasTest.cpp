// The conference page's own pages. Invoice 1 has four divergences: 501 mandatory and free,
// 502 a warning an occurrence of the console took up (still pending), 503 one a resolved
// occurrence took up, 504 a warning on its own; invoice 2 has one of another invoice's
// occurrences. Without the console the page lists all of the invoice's; with it only the free
// ones, the console's pending ones on "Divergências Compra" and its resolved ones on
// "Divergências Resolvidas".
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Format.h"
#include "platform/ui/Grids.h"
#include "purchasing/invoice/ConferenciaPaginas.h"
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
    // A physical reception of an invoice's number and series at an entity, and one of its lines.
    void Recepcao(int id, int numero, const char* serie, int entidade) {
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", id}, {"NUMERO_NOTA_ENTRADA", numero},
                                                {"SERIE", serie}, {"ID_ENTIDADE", entidade}, {"CODIGO_EMPRESA", 1}});
    }
    void Caixa(int recepcao, int produto, double pecas, double peso) {
        t.Insert("KORVA_VEN.ITEM_RECEPCAO_PRODUTO", {{"ID_ITEM_RECEPCAO_PRODUTO", ++linhaRecepcao_},
                                                     {"ID_RECEPCAO_PRODUTO", recepcao},
                                                     {"SEQUENCIAL_PRODUTO", produto},
                                                     {"QUANTIDADE", pecas},
                                                     {"PESO", peso}});
    }
    int linhaRecepcao_ = 0;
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
    // The rows of a list as "column/column/..." for the columns named, as shown or as stored.
    static std::vector<std::string> Linhas(db::Query* q, std::initializer_list<const char*> colunas,
                                           bool mostrado = false) {
        std::vector<std::string> linhas;
        for (q->First(); !q->Eof(); q->Next()) {
            std::string s;
            for (const char* c : colunas) {
                db::Field* f = q->FieldByName(c);
                s += (s.empty() ? "" : "/") + (mostrado ? f->DisplayText() : f->AsString());
            }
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
    // 506: one more the console took up, its occurrence awaiting approval.
    Divergencia(506, 1, "A", "NO", "FRETE DIFERENTE DA ORDEM");
    Ocorrencia(74, 1, "A", 4, 506, "N", 0);
    Abre();
    EXPECT_TRUE(d->tbsDivergenciaCompra->TabVisible());
    EXPECT_TRUE(d->tbsDivergenciaResolvida->TabVisible());
    // Only what no occurrence took up.
    EXPECT_EQ(Linhas(d->Q_Compra, {"ID_NOTA_ENTRADA_DIVERGENCIA"}), (L{"501", "504"}));

    Pagina(d->tbsDivergenciaCompra);
    EXPECT_EQ(Linhas(d->Q_DivergenciaCompra, {"ID_NOTA_ENTRADA_DIVERGENCIA", "ID_NOTA_ENTRADA_OCORRENCIA",
                                              "SITUACAO_OCORRENCIA", "OCORRENCIA"}),
              (L{"502/71/Pendente/PESO DIFERENTE DO FISICO", "506/74/Aguardando Aprovação/FRETE DIFERENTE DA ORDEM"}))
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
    t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM WHERE ID_NOTA_ENTRADA_OCORRENCIA IN (71, 74)");
    Abre();
    Pagina(d->tbsDivergenciaCompra);
    EXPECT_FALSE(d->b_EnviarAnalise->Enabled());
    l->Q_Nota_Entrada->Cancel();
}

// The resolved page names each item's kind of divergence, its situation and the purchasing
// occurrence that took it, each item once.
TEST_F(ConferenciaPaginas, TheResolvedPageNamesEachItemsKindAndSituation) {
    Console(1);
    t.Insert("KORVA_MAT.OCORRENCIAS_COMPRAS", {{"ID_OCORRENCIAS_COMPRAS", 2}, {"DESCRICAO", "DEVOLVER AO FORNECEDOR"},
                                               {"NECESSITA_JUSTIFICATIVA", 0}, {"OPERACAO", "R"}});
    // 75, resolved: the weight's item awaiting approval, the quantity's refused.
    Ocorrencia(75, 1, "R", 5, 502, "N", 2);
    t.Insert("KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM", {{"ID_NOTA_ENTRADA_OCORR_ITEM", 6},
                                                    {"ID_NOTA_ENTRADA_OCORRENCIA", 75},
                                                    {"ID_NOTA_ENTRADA_DIVERGENCIA", 501},
                                                    {"SITUACAO", "R"},
                                                    {"ID_OCORRENCIAS_COMPRAS", 1},
                                                    {"USUARIO_CRIACAO", "COMPRADOR"}});
    Abre();
    Pagina(d->tbsDivergenciaResolvida);
    EXPECT_EQ(Linhas(d->Q_ItensOcorencias, {"ID_NOTA_ENTRADA_OCORRENCIA", "OCORRENCIA", "DESCRICAO_TIPO_DIVERGENCIA",
                                            "DESCRICAO_SITUACAO", "DESCRICAO_OCORRENCIA_COMPRA"}),
              (L{"72/PRECO DIFERENTE DA ORDEM/Nota Entrada x Ordem Compra/Aprovada/ACEITAR PRECO",
                 "75/PESO DIFERENTE DO FISICO/Nota Entrada x Físico/Aguardando Aprovação/DEVOLVER AO FORNECEDOR",
                 "75/QUANTIDADE MAIOR QUE A DA ORDEM/Nota Entrada x Ordem Compra/Reprovada/ACEITAR PRECO"}));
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
        d->Conferencia->view_ConferenciaCustomDrawCell(d->view_Conferencia, nullptr, estilo);
        EXPECT_EQ(estilo.fontColor, c.cor) << c.id;
        EXPECT_EQ(estilo.color, ui::clNone) << c.id;
        d->view_Conferencia->SelectRow(d->Q_Compra->GetBookmark(), true);
        estilo = {};
        d->Conferencia->view_ConferenciaCustomDrawCell(d->view_Conferencia, nullptr, estilo);
        EXPECT_EQ(estilo.fontColor, ui::clWhite) << c.id;
        EXPECT_EQ(estilo.color, ui::RGB(10, 36, 106)) << c.id;
        d->view_Conferencia->ClearSelection();
    }
    l->Q_Nota_Entrada->Cancel();
}

// The physical reception against invoice 1 (number 5001, series 1, supplier 10 of entity 100):
// 10 kg in 2 pieces of material 1001 (product 501) received as two boxes of 4,8 and 4,7 kg,
// 9,5 kg short of 0,5; 3 units of material 1002 (product 502) received 3, one line without
// pieces counted as one plus a line of 2; material 1003 (product 503) not received. The
// receptions of series 2, of another entity and of another product are not this invoice's.
TEST_F(ConferenciaPaginas, ThePhysicalReceptionIsComparedProductByProduct) {
    Console(0);
    for (int m : {1001, 1002, 1003})
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", m}, {"NOME", "MATERIAL " + std::to_string(m)},
                                        {"SEQUENCIAL_PRODUTO", m - 500}});
    auto item = [&](int seq, int material, const char* unidade, double quantidade, double pecas) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", seq}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", material}, {"UNIDADE_ENTRADA", unidade},
                                            {"QUANTIDADE", quantidade}, {"QUANTIDADE_UND", pecas}});
    };
    item(11, 1001, "KG", 10, 2);
    item(12, 1002, "UN", 3, 0);
    item(13, 1003, "UN", 1, 0);
    auto recepcao = [&](int id, const char* serie, int entidade) { Recepcao(id, 5001, serie, entidade); };
    auto caixa = [&](int recepcao, int produto, double pecas, double peso) { Caixa(recepcao, produto, pecas, peso); };
    recepcao(61, "1", 100);
    caixa(61, 501, 1, 4.8);
    caixa(61, 501, 1, 4.7);
    caixa(61, 502, 0, 0);
    caixa(61, 502, 2, 0);
    caixa(61, 599, 5, 50);
    recepcao(62, "2", 100);
    caixa(62, 501, 1, 30);
    recepcao(63, "1", 999);
    caixa(63, 501, 1, 30);
    Abre();
    EXPECT_EQ(Linhas(d->Q_DivergenciaRecepcaoFisica, {"PRODUTO", "UNIDADE_ENTRADA", "TOLERANCIA_DESC", "QTDE_NOTA",
                                                      "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO",
                                                      "DIFERENCA_QTDE", "DIFERENCA_PESO"},
                     true),
              (L{"1001 - MATERIAL 1001/KG/    0,00%/2,00/10,0000/2,00/9,5000/0,00/-0,5000",
                 "1002 - MATERIAL 1002/UN/    0,00%/3,00/0,0000/3,00/0,0000/0,00/0,0000",
                 "1003 - MATERIAL 1003/UN/    0,00%/1,00/0,0000/0,00/0,0000/-1,00/0,0000"}));
    d->Q_DivergenciaRecepcaoFisica->First();
    EXPECT_EQ(d->memoComoResolver->Text(),
              "Recebido menos que o faturado: solicitar nota de devolução ou lançar ajuste de entrada.");
    // A weight short draws red and bold; none short, black.
    for (const auto& [material, cor, estilo] : {std::tuple{1001, ui::clRed, ui::FontStyles(ui::fsBold)},
                                                std::tuple{1002, ui::clBlack, ui::FontStyles(0)}}) {
        ASSERT_TRUE(d->Q_DivergenciaRecepcaoFisica->Locate("CODIGO_MATERIAL", db::Value(material)));
        ui::CellStyle s;
        d->Conferencia->view_RecepcaoFisicaCustomDrawCell(d->view_RecepcaoFisica, d->RecepcaoFisicaDBDifPeso, s);
        EXPECT_EQ(s.fontColor, cor) << material;
        EXPECT_EQ(s.fontStyle, estilo) << material;
    }
    l->Q_Nota_Entrada->Cancel();
}

// A return shows what its outgoing invoice carried instead of complements and returns, its
// product column taking the tolerance's room; any other invoice the opposite.
TEST_F(ConferenciaPaginas, AReturnsReceptionGridShowsTheOutgoingInvoice) {
    Console(0);
    Abre();
    auto banda = [&](const char* titulo) {
        for (int i = 0; i < d->view_RecepcaoFisica->BandCount(); ++i)
            if (d->view_RecepcaoFisica->BandCaption(i) == titulo) return d->view_RecepcaoFisica->Bands(i)->Visible();
        ADD_FAILURE() << titulo;
        return false;
    };
    struct Caso {
        int boletim;
        ui::TabSheet* TF_Nota_Entrada_Detalhe_Novo::*pagina;
        bool devolucao;
    };
    for (const Caso& c : {Caso{1, &TF_Nota_Entrada_Detalhe_Novo::TabSheetConferencia, true},
                          Caso{1, &TF_Nota_Entrada_Detalhe_Novo::TabSheetItens, false},
                          Caso{0, &TF_Nota_Entrada_Detalhe_Novo::TabSheetConferencia, false}}) {
        d->solicita_boletim_ocorrencia = c.boletim;
        d->PageControl1->SetActivePage(d->*c.pagina);
        d->PageControl1Change(d->PageControl1);
        SCOPED_TRACE(std::to_string(c.boletim) + " " + (d->*c.pagina)->Name());
        EXPECT_EQ(banda("NF Saída"), c.devolucao);
        EXPECT_EQ(banda("NF Compl."), !c.devolucao);
        EXPECT_EQ(banda("NF Dev."), !c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBQtdeSaida->Visible(), c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBPesoSaida->Visible(), c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBPesoDev->Visible(), !c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBQtdeCompl->Visible(), !c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBTolerancia->Visible(), !c.devolucao);
        EXPECT_EQ(d->RecepcaoFisicaDBTolerancia->BandIndex(), c.devolucao ? -1 : 0);
    }
    // The product column from its base width, widened by the tolerance's for a return.
    for (int boletim : {1, 0}) {
        d->solicita_boletim_ocorrencia = boletim;
        d->PageControl1->SetActivePage(d->TabSheetConferencia);
        d->RecepcaoFisicaDBProduto->SetWidth(d->v_larguracoluna);
        d->Conferencia->ArrumaRecepcaoFisica();
        EXPECT_EQ(d->RecepcaoFisicaDBProduto->Width(), boletim ? 193 + d->RecepcaoFisicaDBTolerancia->Width() : 193);
    }
    l->Q_Nota_Entrada->Cancel();
}

// Everything the reception of invoice 1 (5001/1 of supplier 10, entity 100) is reconciled with,
// one material per source, each with a decoy that is not the invoice's:
// - 2001 TRASEIRO, KG, product 601 composed of ALCATRA (611), PICANHA (612) and FRALDINHA (613),
//   one of each a piece: invoiced 4 pieces, 100 kg; received one line of the composed product
//   (50 kg, counted by its composition as 3 pieces), ALCATRA 30 kg (a line without pieces, one)
//   and PICANHA 20 kg; complement invoice 3 of a piece, 5 kg (invoices 4, of another supplier, 5, of
//   another number, and 6, of another series, are no complements of it);
// - 2002 CAIXA, UN, no product: 50 invoiced, 48 received by material (10 more in series 2);
// - 2003 COSTELA, KG, product 603 not counted by quantity: 2 pieces, 30 kg invoiced; two lines of
//   5 pieces received (28 kg) count one piece each; an entry adjustment of 2 kg (FRALDINHA's of an
//   unknown operation counts nowhere);
// - 2004 LINGUICA, KG, product 604: 10 pieces, 50 kg invoiced; the bulletin's batch brought back
//   5 pieces, 25 kg; its re-invoiced order 3 pieces, 15 kg (another bulletin that makes its own
//   reception re-invoiced 1 piece); the issued return invoice 2 pieces, 10 kg (one not issued,
//   1 piece); an exit adjustment of 1 kg; the bulletin's outgoing invoice carried 10 pieces, 50 kg.
// Invoice 2 holds the decoys of the invoice's own sources: a composed item containing COSTELA, a
// material received on 5001 that only invoice 2 buys, a bulletin with batch and re-invoicing, a
// return invoice and an adjustment; the receptions of series 2, of number 5002 and of supplier
// 11's entity are not invoice 1's.
// Master differences, worked by hand as (reception + re-invoiced) - (invoiced + complement -
// returned - entry adjustment + exit adjustment):
//   2001: 3 - (4 + 1) = -2 pieces, 50 - (100 + 5) = -55 kg; 2002: 48 - 50 = -2;
//   2003: 2 - 2 = 0, 28 - (30 - 2) = 0; 2004: 5 + 3 - (10 - 2) = 0, 25 + 15 - (50 - 10 + 1) = -1.
TEST_F(ConferenciaPaginas, TheReceptionIsReconciledWithEverySourceAndShowsTheComposedItemsProducts) {
    Console(0);
    struct Material {
        int codigo;
        const char* nome;
        int produto;
        const char* unidade;
    };
    for (const Material& m : {Material{2001, "TRASEIRO", 601, "KG"}, Material{2002, "CAIXA", 0, "UN"},
                              Material{2003, "COSTELA", 603, "KG"}, Material{2004, "LINGUICA", 604, "KG"},
                              Material{2011, "ALCATRA", 611, "KG"}, Material{2012, "PICANHA", 612, "UN"},
                              Material{2013, "FRALDINHA", 613, "KG"}, Material{2005, "DIANTEIRO", 605, "KG"},
                              Material{2006, "MOCOTO", 606, "UN"}}) {
        testing_db::Row r{{"CODIGO_MATERIAL", m.codigo}, {"NOME", m.nome}, {"CODIGO_UNIDADE_MEDIDA", m.unidade}};
        if (m.produto) r.push_back({"SEQUENCIAL_PRODUTO", m.produto});
        t.Insert("KORVA_MAT.MATERIAL", r);
    }
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 601}, {"ROMANEIO_COMPOSICAO", 0}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 603}, {"APURACAO_QUANTIDADE_EXPEDIDA", 0}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 604}, {"APURACAO_QUANTIDADE_EXPEDIDA", 1}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 601}, {"SEQUENCIAL_PRODUTO_FILHO", 611}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 601}, {"SEQUENCIAL_PRODUTO_FILHO", 612}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 601}, {"SEQUENCIAL_PRODUTO_FILHO", 613}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 605}, {"SEQUENCIAL_PRODUTO_FILHO", 603}, {"QUANTIDADE", 1}});
    int item = 0;
    auto itemNota = [&](int nota, int material, const char* unidade, double quantidade, double pecas) {
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", ++item}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                            {"CODIGO_MATERIAL", material}, {"UNIDADE_ENTRADA", unidade},
                                            {"QUANTIDADE", quantidade}, {"QUANTIDADE_UND", pecas}});
    };
    itemNota(1, 2001, "KG", 100, 4);
    itemNota(1, 2002, "UN", 50, 0);
    itemNota(1, 2003, "KG", 30, 2);
    itemNota(1, 2004, "KG", 50, 10);
    Nota(3, {{"NOTA_COMPLEMENTO", 5001}, {"SERIE_COMPLEMENTO", "1"}});
    itemNota(3, 2001, "KG", 5, 1);
    Nota(4, {{"NOTA_COMPLEMENTO", 5001}, {"SERIE_COMPLEMENTO", "1"}, {"CODIGO_FORNECEDOR", 11}});
    itemNota(4, 2001, "KG", 7, 0);
    itemNota(4, 2012, "KG", 1, 0);
    Nota(5, {{"NOTA_COMPLEMENTO", 5002}, {"SERIE_COMPLEMENTO", "1"}});
    itemNota(5, 2001, "KG", 7, 0);
    Nota(6, {{"NOTA_COMPLEMENTO", 5001}, {"SERIE_COMPLEMENTO", "2"}});
    itemNota(6, 2001, "KG", 7, 0);
    itemNota(2, 2005, "KG", 10, 1);
    itemNota(2, 2006, "UN", 1, 0);

    auto recepcao = [&](int id, int numero, const char* serie, int entidade) { Recepcao(id, numero, serie, entidade); };
    auto caixa = [&](int recepcao, int produto, double pecas, double peso) { Caixa(recepcao, produto, pecas, peso); };
    recepcao(61, 5001, "1", 100);
    recepcao(62, 5001, "2", 100);
    recepcao(63, 5001, "1", 101);
    recepcao(64, 5002, "1", 100);
    caixa(61, 601, 1, 50);
    caixa(61, 611, 0, 30);
    caixa(61, 612, 2, 20);
    caixa(61, 603, 5, 14);
    caixa(61, 603, 5, 14);
    caixa(61, 606, 1, 0);
    for (int outra : {62, 63, 64}) caixa(outra, 603, 5, 14);
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_MATERIAL", {{"ID_ITEM_RECEPCAO_MATERIAL", 1}, {"ID_RECEPCAO_PRODUTO", 61},
                                                  {"CODIGO_MATERIAL", 2002}, {"QUANTIDADE", 48}, {"PESO", 12}});
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_MATERIAL", {{"ID_ITEM_RECEPCAO_MATERIAL", 2}, {"ID_RECEPCAO_PRODUTO", 62},
                                                  {"CODIGO_MATERIAL", 2002}, {"QUANTIDADE", 10}});
    t.Insert("KORVA_VEN.ITEM_RECEPCAO_MATERIAL", {{"ID_ITEM_RECEPCAO_MATERIAL", 3}, {"ID_RECEPCAO_PRODUTO", 64},
                                                  {"CODIGO_MATERIAL", 2002}, {"QUANTIDADE", 10}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE", {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 1},
                                                          {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 2003},
                                                          {"QUANTIDADE", 2}, {"OPERACAO", "E"}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE", {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 2},
                                                          {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 2013},
                                                          {"QUANTIDADE", 9}, {"OPERACAO", "X"}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE", {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 4},
                                                          {"SEQUENCIAL_NOTA_ENTRADA", 2}, {"CODIGO_MATERIAL", 2003},
                                                          {"QUANTIDADE", 4}, {"OPERACAO", "E"}});
    t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE", {{"ID_CONTA_CORRENTE_ESTOQUE_AJUSTE", 3},
                                                          {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 2004},
                                                          {"QUANTIDADE", 1}, {"OPERACAO", "S"}});
    // The bulletins: 81 re-invoiced without coming back (with its batch and outgoing invoice 91),
    // 82 re-invoiced but making its own reception, 84 with an order but not re-invoiced, 83
    // invoice 2's.
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 81}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                  {"REFATURAMENTO", 1}, {"GERA_RECEPCAO_FISICA", 0},
                                                  {"SEQUENCIAL_NOTA_SAIDA", 91}, {"OPERACAO", "P"}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 82}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                  {"REFATURAMENTO", 1}, {"GERA_RECEPCAO_FISICA", 1}, {"OPERACAO", "P"}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 83}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                                  {"REFATURAMENTO", 1}, {"GERA_RECEPCAO_FISICA", 0}, {"OPERACAO", "P"}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", 84}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                                  {"REFATURAMENTO", 0}, {"GERA_RECEPCAO_FISICA", 0}, {"OPERACAO", "P"}});
    t.Insert("KORVA_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 85}, {"ID_BOLETIM_OCORRENCIA_DEV", 81}});
    t.Insert("KORVA_VEN.LOTE_DEVOLUCAO", {{"ID_LOTE_DEVOLUCAO", 86}, {"ID_BOLETIM_OCORRENCIA_DEV", 83}});
    t.Insert("KORVA_VEN.ITEM_LOTE_DEVOLUCAO", {{"ID_ITEM_LOTE_DEVOLUCAO", 2}, {"ID_LOTE_DEVOLUCAO", 86},
                                               {"SEQUENCIAL_PRODUTO", 604}, {"QUANTIDADE", 1}, {"PESO", 5}});
    t.Insert("KORVA_VEN.ITEM_LOTE_DEVOLUCAO", {{"ID_ITEM_LOTE_DEVOLUCAO", 1}, {"ID_LOTE_DEVOLUCAO", 85},
                                               {"SEQUENCIAL_PRODUTO", 604}, {"QUANTIDADE", 5}, {"PESO", 25}});
    t.Insert("KORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 81}, {"SEQUENCIAL_PEDIDO", 701}});
    t.Insert("KORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 82}, {"SEQUENCIAL_PEDIDO", 702}});
    t.Insert("KORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 83}, {"SEQUENCIAL_PEDIDO", 702}});
    t.Insert("KORVA_VEN.BOLETIM_PEDIDO_REFATURADO", {{"ID_BOLETIM_OCORRENCIA_DEV", 84}, {"SEQUENCIAL_PEDIDO", 702}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 7011}, {"SEQUENCIAL_PEDIDO", 701},
                                       {"SEQUENCIAL_PRODUTO", 604}, {"QUANTIDADE", 3}, {"PESO", 15}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 7021}, {"SEQUENCIAL_PEDIDO", 702},
                                       {"SEQUENCIAL_PRODUTO", 604}, {"QUANTIDADE", 1}, {"PESO", 5}});
    // Outgoing invoices: 91 the bulletin's, 92 the issued return to the supplier, 93 one not issued,
    // 94 invoice 2's.
    int saida = 0;
    auto notaSaida = [&](int chave, const char* situacao, double pecas, double peso) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", chave}, {"SITUACAO", situacao}});
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", ++saida}, {"SEQUENCIAL_NOTA_SAIDA", chave},
                                                  {"SEQUENCIAL_PRODUTO", 604}, {"QUANTIDADE", pecas}, {"PESO", peso}});
    };
    notaSaida(91, "I", 10, 50);
    notaSaida(92, "I", 2, 10);
    notaSaida(93, "C", 1, 5);
    notaSaida(94, "I", 1, 5);
    for (int devolucao : {92, 93, 94}) {
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO", {{"SEQUENCIAL_NOTA_DEVOLUCAO", devolucao}, {"SEQUENCIAL_NOTA_SAIDA", devolucao}});
        t.Insert("KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO", {{"ID_ENTRADA_NOTA_DEVOLUCAO", devolucao},
                                                      {"SEQUENCIAL_NOTA_DEVOLUCAO", devolucao},
                                                      {"SEQUENCIAL_NOTA_ENTRADA", devolucao == 94 ? 2 : 1}});
    }
    Abre();
    // The level shows (TRASEIRO is composed) and every material is opened on its products, the
    // first one focused.
    EXPECT_TRUE(d->lvl_RecepcaoFisica2->Visible());
    ASSERT_EQ(d->view_RecepcaoFisica->RowCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(d->view_RecepcaoFisica->MasterRowExpanded(r)) << r;
    EXPECT_EQ(d->view_RecepcaoFisica->FocusedRow(), 0);
    EXPECT_EQ(d->view_RecepcaoFisica->DetailRows(0, d->lvl_RecepcaoFisica2).size(), 3u);
    EXPECT_EQ(d->view_RecepcaoFisica->DetailRows(3, d->lvl_RecepcaoFisica2).size(), 1u);

    auto numeros = [](db::Query* q, std::initializer_list<const char*> colunas) {
        std::vector<std::string> linhas;
        for (q->First(); !q->Eof(); q->Next()) {
            std::string s;
            for (const char* c : colunas) {
                db::Field* f = q->FieldByName(c);
                s += (s.empty() ? "" : "/") + (f->IsNull() ? std::string("-") : core::FormatFloat("0.##", f->AsFloat()));
            }
            linhas.push_back(s);
        }
        return linhas;
    };
    // Material / invoiced / received / re-invoiced / entry and exit adjustments (kg, pieces) /
    // outgoing / complement / returned / differences.
    EXPECT_EQ(numeros(d->Q_DivergenciaRecepcaoFisica,
                      {"CODIGO_MATERIAL", "QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO",
                       "PESO_REFATURAMENTO", "AJUSTE_ENTRADA", "AJUSTE_ENTRADA_PC", "AJUSTE_SAIDA", "AJUSTE_SAIDA_PC",
                       "QUANTIDADE_SAIDA", "PESO_SAIDA", "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO",
                       "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO", "DIFERENCA_QTDE", "DIFERENCA_PESO"}),
              (L{"2001/4/100/3/50/0/0/0/0/0/0/0/0/1/5/0/0/-2/-55", "2002/50/0/48/0/0/0/0/0/0/0/0/0/0/0/0/0/-2/0",
                 "2003/2/30/2/28/0/0/2/0/0/0/0/0/0/0/0/0/0/0", "2004/10/50/5/25/3/15/0/0/1/0/10/50/0/0/2/10/0/-1"}));
    EXPECT_EQ(Linhas(d->Q_DivergenciaRecepcaoFisica, {"COMO_RESOLVER"}),
              (L{"Recebido menos que o faturado: solicitar nota de devolução ou lançar ajuste de entrada.",
                 "Recebido menos que o faturado: solicitar nota de devolução ou lançar ajuste de entrada.",
                 "Sem diferença.",
                 "Recebido menos que o faturado: solicitar nota de devolução ou lançar ajuste de entrada."}));

    // Each product under its material: the components under the composed item, PICANHA's weight
    // not counted (its unit is not KG).
    EXPECT_EQ(Linhas(d->Q_DivergenciaRecepcaoFisicaDet, {"CODIGO_MATERIAL_PAI", "PRODUTO", "UNIDADE"}),
              (L{"2001/    2001 - TRASEIRO/KG", "2001/    2011 - ALCATRA/KG", "2001/    2012 - PICANHA/UN",
                 "2002/    2002 - CAIXA/UN", "2003/    2003 - COSTELA/KG", "2004/    2004 - LINGUICA/KG"}));
    EXPECT_EQ(numeros(d->Q_DivergenciaRecepcaoFisicaDet,
                      {"CODIGO_MATERIAL", "QTDE_NOTA", "PESO_NOTA", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO",
                       "PESO_REFATURAMENTO", "QTDE_COMPLEMENTO", "PESO_COMPLEMENTO", "QTDE_DEVOLUCAO", "PESO_DEVOLUCAO",
                       "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"}),
              (L{"2001/4/100/3/50/0/0/1/5/0/0/0/0", "2011/0/0/1/30/0/0/0/0/0/0/0/0", "2012/0/0/2/0/0/0/0/0/0/0/0/0",
                 "2002/50/0/48/0/0/0/0/0/0/0/0/0", "2003/2/30/2/28/0/0/0/0/0/0/2/0",
                 "2004/10/50/5/25/3/15/0/0/2/10/0/1"}));
    ASSERT_TRUE(d->Q_DivergenciaRecepcaoFisicaDet->Locate("CODIGO_MATERIAL", db::Value(2004)));
    EXPECT_EQ(Linhas(d->Q_DivergenciaRecepcaoFisicaDet, {"PESO_RECEPCAO", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO"}, true)
                  .back(),
              "25,000/5,00/3");

    // Leaving the form lets go of the reception, master and products.
    l->Q_Nota_Entrada->Cancel();
    ui::TCloseAction acao = ui::TCloseAction::caHide;
    d->FormClose(d, acao);
    ASSERT_EQ(acao, ui::TCloseAction::caHide);
    EXPECT_FALSE(d->Q_DivergenciaRecepcaoFisica->Active());
    EXPECT_FALSE(d->Q_DivergenciaRecepcaoFisicaDet->Active());
    EXPECT_FALSE(d->Q_Item_Entrada->Active());
}

// The products level shows only for an invoice with a composed item: a product that makes its
// load lists from its composition, or one that does not and still has a composition.
TEST_F(ConferenciaPaginas, TheProductsLevelShowsOnlyForAComposedItem) {
    Console(0);
    struct Caso {
        int romaneio;
        bool composicao;
        bool nivel;
    };
    int material = 3000;
    for (const Caso& c : {Caso{1, false, true}, Caso{0, true, true}, Caso{0, false, false}, Caso{2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.romaneio) + (c.composicao ? " with composition" : ""));
        ++material;
        t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", material}, {"NOME", "M"}, {"SEQUENCIAL_PRODUTO", material}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", material}, {"ROMANEIO_COMPOSICAO", c.romaneio}});
        if (c.composicao)
            t.Insert("KORVA_VEN.COMPOSICAO",
                     {{"SEQUENCIAL_PRODUTO", material}, {"SEQUENCIAL_PRODUTO_FILHO", 9999}, {"QUANTIDADE", 1}});
        // Another invoice's composed item does not count.
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                            {"CODIGO_MATERIAL", material}, {"QUANTIDADE", 1}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 2}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                            {"CODIGO_MATERIAL", 3001}, {"QUANTIDADE", 1}});
        Abre();
        EXPECT_EQ(d->lvl_RecepcaoFisica2->Visible(), c.nivel);
        EXPECT_EQ(d->Conferencia->existemItensCompostos(), c.nivel);
        l->Q_Nota_Entrada->Cancel();
    }
}

}  // namespace
