// The small guides of zentara (and its ulvessa plant), meroka, parvela and cormeta: twelve,
// nine, one page of or twenty-one item lines, the memo or the joined observation after the
// items, and the window's footers or the guide's own closing block.
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

// The company that prints its own data and adds no freight to the note closes the page
// with meroka's footer; any other with the guide's totals.
bool RodapeMeroka(TF_CertificadoInspecao& w) {
    db::Query& p = *w.Q_Verifica_Imprime_Dados;
    // A query that is closed or has no rows counts as "no", so the callers fall back to their
    // totals footer and no field is read.
    if (!p.Active() || p.IsEmpty()) return false;
    // Both conditions must hold: a company with IMPRIME_DADOS_CERTIFICADO at 1 and SOMA_FRETE_NOTA
    // at 1 still gets the totals footer.
    return p.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1 &&
           p.FieldByName("SOMA_FRETE_NOTA")->AsInteger() == 0;
}

// Used under "METODO_C". Only this map places an observation, on row 32; the SIF list starts at
// column 47 with no label before it.
constexpr TMapaRodape kUlvessaMetodoC{
    .notas = {24, 20}, .serie = {24, 50}, .peso = {24, 68}, .quantidade = {24, 91}, .graus = {24, 107},
    .pontoEmbarque = {26, 21}, .remetente = {26, 84}, .marca = {27, 20}, .consignatario = {27, 85},
    .origem = {28, 22}, .listaSif = {28, 47}, .embarcador = {28, 84},
    .transporte = {29, 20}, .destino = {29, 79},
    .horaLacre = {30, 31}, .numeroLacre = {30, 83}, .vias = {31, 55},
    .observacao = {32, 10},
    .local = {34, 20}, .dia = {34, 70}, .mes = {34, 90}, .ano = {34, 115},
};

// Used for the other methods. The SIF label at column 28 comes before the list, which moves to
// column 33.
constexpr TMapaRodape kUlvessaOutro{
    .notas = {24, 20}, .serie = {24, 50}, .peso = {24, 68}, .quantidade = {24, 91}, .graus = {24, 107},
    .pontoEmbarque = {26, 21}, .remetente = {26, 84}, .marca = {27, 20}, .consignatario = {27, 85},
    .origem = {28, 22}, .rotuloSif = {28, 28}, .listaSif = {28, 33}, .embarcador = {28, 84},
    .transporte = {29, 20}, .destino = {29, 79},
    .horaLacre = {30, 31}, .numeroLacre = {30, 83}, .vias = {31, 59},
    .local = {35, 40}, .dia = {35, 81}, .mes = {35, 91}, .ano = {36, 120},
};

// One test of the method decides the map, the origin, the SIF prefix, the year format and the
// source of the totals. They belong together, so a new variant has to settle all of them.
void RodapeUlvessa(TCorridaGuia& c) {
    const bool metodoC = MetodoC();
    TRegrasRodape r{.somaCol = true,
                    .mascaraQuantidade = ",0.00",
                    .origem = metodoC ? TOrigemGuia::Relatorio : TOrigemGuia::Nenhuma,
                    .transporte = TTransporteGuia::MeioTransporte,
                    .prefixoSif = metodoC ? "," : " ",
                    .formatoAno = metodoC ? "yy" : "yyyy"};
    // Under "METODO_C" the page's totals as the window holds them.
    const double peso = metodoC ? c.w.Total_Formulario_Peso : c.totais.peso;
    const double quantidade = metodoC ? c.w.Total_Formulario_Qtde : c.totais.quantidade;
    ImprimeRodape(c, metodoC ? kUlvessaMetodoC : kUlvessaOutro, r, peso, quantidade);
}

// The block opens on row 38, just after the band's last row 36 and one free row. It has no
// quantity place, which is why RodapeCormeta passes 0 for that total.
constexpr TMapaRodape kCormeta{
    .notas = {38, 20}, .serie = {38, 78}, .peso = {38, 93}, .graus = {38, 130},
    .pontoEmbarque = {41, 29}, .remetente = {41, 96}, .marca = {42, 28}, .consignatario = {42, 98},
    .origem = {43, 35}, .embarcador = {43, 95},
    .transporte = {44, 28}, .destino = {44, 93},
    .horaLacre = {45, 43}, .numeroLacre = {46, 25}, .vias = {47, 94},
    .local = {51, 67}, .dia = {51, 115}, .mes = {51, 124}, .ano = {51, 152},
};

void RodapeCormeta(TCorridaGuia& c) {
    ImprimeRodape(c, kCormeta,
                  {.somaCol = true,
                   .origem = TOrigemGuia::SoMetodoC,
                   .transporte = TTransporteGuia::MeioTransporte,
                   .reabreSif = true,
                   .formatoAno = "yyyy"},
                  c.totais.peso, 0);
}

// Cormeta's band: 21 item lines from row 15, 22 rows for the observation and its fill.
constexpr int kCormetaItens = 21, kCormetaBanda = 22, kCormetaLargura = 150;

// The band covers rows 15 to 36, so the page closes when the counter stands on 37. The test is for
// equality, so it has to run before each printed row; a counter already beyond 37 would not match.
void FechaCormetaSeCheia(TCorridaGuia& c) {
    if (c.linha - c.g.primeira == kCormetaBanda) c.FechaPagina();
}

// The production and validity dates under the item, when the clerk asks for them.
void ValidadeCormeta(TCorridaGuia& c) {
    const std::string validade = core::Trim(Campo(c.w, "producao_validade_produto"));
    // Blank dates or an unticked box each suffice to leave the item with its single row.
    if (validade.empty() || !c.w.CheckBox1->Checked()) return;
    // The counter still stands on the item's row, so it moves first. It is left on the date row,
    // not past it, unlike in ObservacaoCormeta, which steps on after printing.
    ++c.linha;
    c.Imp(c.linha, 7, ComAsteriscos(validade, kCormetaLargura));
}

void ObservacaoCormeta(TCorridaGuia& c) {
    std::string texto = JuntaLinhas(core::Trim(c.w.Memo1->Text()));
    // An empty memo gets no label, so the loop below is skipped and only the asterisk fill prints.
    if (!core::Trim(texto).empty()) texto = "OBS: " + texto;
    while (!texto.empty()) {
        // Checked before each piece, so a full page closes only when there is more text to print.
        // A text that ends exactly on row 36 leaves the page open for the footer.
        FechaCormetaSeCheia(c);
        c.Imp(c.linha, 7, ComAsteriscos(texto, kCormetaLargura));
        // The label counts towards the width: a 400-character memo becomes 405 with "OBS: " and
        // takes three rows of 150, 150 and 105 characters.
        texto = core::Copy(texto, kCormetaLargura + 1, core::Length(texto));
        ++c.linha;
    }
    // Fills what is left of the band: with the counter on row 23, rows 23 to 36 get 14 rows of
    // asterisks.
    while (c.linha - c.g.primeira < kCormetaBanda) {
        c.Imp(c.linha, 7, ReplicaCaractere(U'*', kCormetaLargura));
        ++c.linha;
    }
}

// Parvela prints every item and memo line on its one page; the order's observation joins
// the memo for the print, and the memo is left one line.
struct TMemoParvela {
    std::string guardado;
};

}  // namespace
}  // namespace guias

using namespace guias;

// Differs from the meroka guide in its band and in the totals routine used when RodapeMeroka says
// no; the memo call is the same.
void ImprimeGuiaTransitoZentara(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 11, .linhasPagina = 12, .item = {10, 68, 92, 108}};
    g.rodape = [](TCorridaGuia& c) {
        if (RodapeMeroka(c.w)) c.w.ImprimeRodapeGuiaTransitoMeroka();
        else c.w.ImprimeTotaisGuiaTransitoZentara();
    };
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 8, 73); };
    ImprimeGuiaCompacta(*Form, g);
}

void ImprimeGuiaTransitoMeroka(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 13,
                    .linhasPagina = 9,
                    .item = {10, 71, 92, 108},
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = [](TCorridaGuia& c) {
        if (RodapeMeroka(c.w)) c.w.ImprimeRodapeGuiaTransitoMeroka();
        else c.w.ImprimeTotaisGuiaTransitoMeroka();
    };
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 8, 73); };
    ImprimeGuiaCompacta(*Form, g);
}

// Items and memo both start at column 2, and the closing block comes from RodapeUlvessa instead of
// the window's footers.
void ImprimeGuiaTransitoZentaraUlvessa(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 11,
                    .linhasPagina = 12,
                    .item = {2, 68, 92, 108},
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = RodapeUlvessa;
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 2, 76); };
    ImprimeGuiaCompacta(*Form, g);
}

void ImprimeGuiaTransitoCormeta(TF_CertificadoInspecao*& Form) {
    // The limit of 21 item lines is one less than the band's 22 rows, so a page with 21 single-row
    // items still has row 36 for the observation or its fill.
    TGuiaCompacta g{.primeira = 15,
                    .linhasPagina = kCormetaItens,
                    .fechaAoPassar = true,
                    .item = {7, 93, 113, 130},
                    .colunaContinua = 135,
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = RodapeCormeta;
    g.aposItem = ValidadeCormeta;
    g.observacao = ObservacaoCormeta;
    ImprimeGuiaCompacta(*Form, g);
}

void ImprimeGuiaTransitoParvela(TF_CertificadoInspecao*& Form) {
    // Shared by the inicio and fim lambdas through a shared pointer, so the text saved at the
    // start is still there for the restore.
    auto memo = std::make_shared<TMemoParvela>();
    TGuiaCompacta g{.primeira = 15, .item = {7, 80, 101, 117}, .consignatario = TConsignatarioDocumento::DigitadoAparado};
    g.inicio = [memo](TCorridaGuia& c) {
        ui::Memo& m = *c.w.Memo1;
        // Saved before the order's observation is appended; saved later, it would carry that
        // addition back into the clerk's memo.
        memo->guardado = JuntaLinhas(m.Text());
        const std::string obs = Campo(c.w, "OBSERVACAO_CERTIFICADO");
        // The outer trim removes the joining space when the memo was empty. A blank order
        // observation leaves the memo untouched.
        if (!core::Trim(obs).empty()) m.SetText(core::Trim(core::Trim(m.Text()) + " " + obs));
    };
    g.observacao = [](TCorridaGuia& c) {
        const core::StringList& linhas = c.w.Memo1->Lines();
        // The asterisk row separates items from what follows, so it is skipped when no row has
        // been used yet. Three items with an empty memo still get it; ten items with an empty memo
        // do not.
        if ((linhas.Count() >= 1 || c.itens < 9) && c.linha != c.g.primeira) {
            c.Imp(c.linha, 6, ReplicaCaractere(U'*', 73), print::normal);
            ++c.linha;
        }
        for (int i = 0; i < linhas.Count(); ++i) {
            // The label shares the row with the first memo line, so the counter moves only after
            // both are printed.
            if (i == 0) c.Imp(c.linha, 6, "OBS : ", print::normal);
            c.Imp(c.linha, kColunaMemo, linhas[i], print::normal);
            ++c.linha;
        }
    };
    g.rodape = [](TCorridaGuia& c) { c.w.ImprimeRodapeGuiaTransitoParvela(); };
    // Takes the order's observation out again; without this a second print from the same window
    // would append it twice.
    g.fim = [memo](TCorridaGuia& c) { c.w.Memo1->SetText(JuntaLinhas(memo->guardado)); };
    ImprimeGuiaCompacta(*Form, g);
}
