// Fendrix's guide on nelpora's form over its own report of one row per invoice: key 0
// rebuilt from the orders selected in the grid, a page set per invoice closed with that
// invoice's number and totals, and after the items the memo filled with " X" and cut to 10
// lines, whose rows print the memo's text in at most five pieces of 126 under "OBS:".
#include <cmath>
#include <cstdint>
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/FormaNelpora.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Guias.sql.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

// The observation's rows: twelve a page, the text's pieces from these positions.
constexpr int kLinhasObservacao = 12, kUltimoPedaco = 631;

// The note's number as a whole number: one note's rows never hold " a ".
std::int64_t NumeroNota(TCorridaGuia& c) {
    return static_cast<std::int64_t>(std::llround(c.w.Q_Relatorio->FieldByName("NOTAS")->AsFloat()));
}

struct TNotaPagina {
    std::int64_t numero = 0;
    bool mudou = false;  // the block closes the page at an invoice change
};

void RodapeFendrix(TCorridaGuia& c, const TNotaPagina& nota) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t = TextosComuns(c);
    if (nota.mudou) t.notas = std::to_string(nota.numero);
    t.graus = w.edGrau1->Text() + " " + w.edGrau2->Text();
    t.pontoEmbarque = Campo(w, "PONTO_EMBARQUE");
    t.remetente = c.doc.remetente;
    t.marca = "CARIMBO OFICIAL";
    t.origem = OrigemOuSif(w);
    t.embarcador = c.doc.embarcador;
    t.transporte = Campo(w, "MEIO_TRANSPORTE");
    t.horaLacre = HoraLacreSempre(w);
    t.vias = Vias(w, false);
    t.data = core::Date();
    t.formatoAno = "yyyy";
    TMapaRodape m = kFormaNelpora;
    m.local = {};
    if (w.ImprimeDiversos) m.destino.coluna = kColunaDestinoDiversos;
    ImprimeTextosRodape(c, m, t, {});
}

void ObservacaoFendrix(TCorridaGuia& c) {
    ui::Memo& memo = *c.w.Memo1;
    if (!LinhasDoMemo(memo).empty() || !c.Cheia()) {
        if (c.Cheia()) c.FechaPagina();
        if (c.linha != kPrimeiraNelpora) {
            c.Imp(c.linha, 5, ReplicaCaractere(U'*', 74), print::normal);
            ++c.linha;
        }
    }
    if (!memo.Text().empty()) memo.SetText(core::Trim(memo.Text()) + ReplicaTexto(" X", 2016));
    MantemLinhasMemo(memo, 10);
    const std::size_t linhas = LinhasDoMemo(memo).size();
    const std::string texto = memo.Text();
    int posicao = 1;
    for (std::size_t i = 0; i < linhas; ++i) {
        if (c.linha - kPrimeiraNelpora == kLinhasObservacao) c.FechaPagina();
        if (i == 0 || c.linha == kPrimeiraNelpora) c.Imp(c.linha, 5, "OBS:");
        if (posicao < kUltimoPedaco)
            c.Imp(c.linha, 9,
                  TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(texto, posicao, kPedacoNelpora))),
                  print::normal);
        posicao += kPedacoNelpora;
        ++c.linha;
    }
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoFendrix(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    TNotaPagina nota;
    TGuiaCompacta g{
        .primeira = kPrimeiraNelpora, .linhasPagina = kLinhasNelpora, .item = kItemNelpora, .job = 2, .carimba = false};
    g.antes = [](TF_CertificadoInspecao& j) {
        LimpaClausulaIn(0);
        for (std::int64_t pedido : j.PedidosSelecionados()) InsereClausulaIn(0, Variant(static_cast<double>(pedido)));
        ReabreRelatorio(*j.Q_Relatorio, Guias_sql::RelatorioFendrix);
    };
    g.inicio = [&nota](TCorridaGuia& c) {
        // The sender and shipper are the report's: the typed ones are not read.
        c.doc.remetente = Campo(c.w, "REMETENTE");
        c.doc.embarcador = Campo(c.w, "EMBARCADOR");
        RemetentePirelna(c);
        nota.numero = NumeroNota(c);
    };
    g.antesItem = [&nota](TCorridaGuia& c) {
        const std::int64_t numero = NumeroNota(c);
        if (numero == nota.numero) return;
        nota.mudou = true;
        c.FechaPagina();
        nota.mudou = false;
        nota.numero = numero;
    };
    g.observacao = ObservacaoFendrix;
    g.rodape = [&nota](TCorridaGuia& c) { RodapeFendrix(c, nota); };
    ImprimeGuiaCompacta(w, g);
}

// The same guide under the name some installations configure.
void ImprimeGuiaTransitoFendrixRix(TF_CertificadoInspecao*& Form) { ImprimeGuiaTransitoFendrix(Form); }
