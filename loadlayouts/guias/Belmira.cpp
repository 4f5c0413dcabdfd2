// Belmira's guides on the second job at 17 cpi: the main plant's ten item lines from row
// 15 and closing block on rows 25 to 35, the second plant's fourteen and its block on rows
// 30 to 40; the memo's lines justified to 72 under a row of asterisks; the firm's lines
// from the report's company unless the transfer split is ticked, then its edits as typed.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"

namespace guias {
namespace {

// The boarding point prints on the date's row, in its font: it stands in the place slot.
constexpr TMapaRodape kBelmira{
    .notas = {25, 22},
    .serie = {25, 52},
    .peso = {25, 70},
    .quantidade = {25, 90},
    .graus = {25, 110},
    .remetente = {27, 90},
    .marca = {28, 25},
    .consignatario = {28, 90},
    .origem = {29, 35},
    .embarcador = {29, 90},
    .transporte = {30, 50},
    .destino = {30, 90},
    .horaLacre = {31, 35},
    .numeroLacre = {31, 90},
    .local = {35, 54},
    .dia = {35, 91},
    .mes = {35, 103},
    .ano = {35, 132},
};

constexpr TMapaRodape kBelmiraPara{
    .notas = {30, 23},
    .serie = {30, 53},
    .peso = {30, 66},
    .quantidade = {30, 85},
    .graus = {30, 108},
    .remetente = {32, 88},
    .consignatario = {33, 88},
    .embarcador = {34, 90},
    .transporte = {35, 50},
    .destino = {35, 88},
    .horaLacre = {36, 35},
    .numeroLacre = {36, 88},
    .dia = {40, 75},
    .mes = {40, 98},
    .ano = {40, 125},
};

// The second plant's block closing a page among the memo's lines.
constexpr TPosicao kNotasParaObservacao{30, 27}, kSerieParaObservacao{30, 50};

// With the split ticked the edit as typed (empty too), else the report's.
std::string Desdobrado(TF_CertificadoInspecao& w, const ui::Edit* edit, std::string valor) {
    return w.CheckBox2->Checked() ? edit->Text() : std::move(valor);
}

TTextosRodape TextosBelmira(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t = TextosComuns(c);
    const std::string sif = Campo(w, "SIF_EMPRESA");
    t.graus = "Temp.: " + w.edGrau1->Text() + " " + w.edGrau2->Text();
    t.remetente = Desdobrado(w, w.edtRemetente, sif + " - " + c.doc.remetente);
    t.marca = Desdobrado(w, w.edtMarca, Campo(w, "NOME_FANTASIA") + " - S.I.F.: " + sif);
    t.origem = Desdobrado(w, w.edtEstabelecimentoOrigem, Campo(w, "ESTABELECIMENTO_ORIGEM"));
    t.embarcador = Desdobrado(w, w.edtEmbarcador, sif + " - " + c.doc.embarcador);
    t.transporte = Campo(w, "PLACA_VEICULO");
    t.local = core::Copy(Desdobrado(w, w.edtPontoEmbarque, Campo(w, "PONTO_EMBARQUE")), 1, 21);
    return t;
}

// The typed issue date, else the first row's; a report without rows is dated today.
void DataBelmira(TCorridaGuia& c) {
    const core::TDateTime digitada = c.w.edit_data_emissao->Date();
    if (digitada > 0) c.doc.data = digitada;
    else if (!c.w.Q_Relatorio->IsEmpty()) c.doc.data = c.w.Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime();
    else c.doc.data = core::Date();
}

void ImprimeBelmira(TF_CertificadoInspecao& w, TGuiaCompacta g, TMemoGuia memo, bool aparaGuardado) {
    g.job = 2;
    g.carimba = false;
    g.consignatario = TConsignatarioDocumento::Digitado;
    g.antes = [](TF_CertificadoInspecao& j) { j.RDprint2.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp); };
    g.inicio = [](TCorridaGuia& c) {
        AnexaObservacaoPedido(c, true);
        DataBelmira(c);
    };
    g.observacao = [memo](TCorridaGuia& c) { LinhasMemoJustificadas(c, memo); };
    TMemoGuardado guardado(*w.Memo1, aparaGuardado);
    ImprimeGuiaCompacta(w, g);
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoBelmira(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 15, .linhasPagina = 10, .item = {6, 70, 90, 110}};
    g.rodape = [](TCorridaGuia& c) { ImprimeTextosRodape(c, kBelmira, TextosBelmira(c), {}); };
    ImprimeBelmira(*Form, g,
                   {.colunaAsteriscos = 6, .asteriscos = 74, .colunaObs = 6, .colunaLinha = 12, .largura = 72}, false);
}

void ImprimeGuiaTransitoBelmiraPara(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 15, .linhasPagina = 14, .item = {4, 66, 85, 108}};
    g.rodape = [](TCorridaGuia& c) {
        TMapaRodape m = kBelmiraPara;
        if (c.naObservacao) {
            m.notas = kNotasParaObservacao;
            m.serie = kSerieParaObservacao;
        }
        TTextosRodape t = TextosBelmira(c);
        t.marca.clear();
        t.origem.clear();
        t.local.clear();
        t.larguraQuantidade = 10;
        t.formatoAno = "yyyy";
        ImprimeTextosRodape(c, m, t, {});
    };
    ImprimeBelmira(*Form, g,
                   {.colunaAsteriscos = 4,
                    .asteriscos = 74,
                    .colunaObs = 4,
                    .colunaLinha = 10,
                    .largura = 72,
                    .fonte = print::normal},
                   true);
}
