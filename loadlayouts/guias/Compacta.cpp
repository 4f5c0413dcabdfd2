/*
 * Prints a guide in one pass over the report: the document's values are settled first, each row
 * then becomes an item line, and the observation and the closing block end it. The run object
 * carries the line counter, page totals and document values between the loop and the hooks, so a
 * hook that moves the counter shifts whatever prints next. A full page is closed just before the
 * next line needs room, so a band filled exactly by the last item does not break by itself.
 */
#include "loadlayouts/guias/Compacta.h"

#include <vector>

#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {

// Window and guide are held by reference and must outlive the run.
TCorridaGuia::TCorridaGuia(TF_CertificadoInspecao& w, const TGuiaCompacta& g)
    : w(w), g(g), rd(g.job == 2 ? w.RDprint2 : w.RDprint1), linha(g.primeira) {}

// With a first line of 15 and 10 lines, rows 15 to 24 print and 25 is full. The plain test is an
// equality that 26 would miss, so a hook adding rows under an item needs `fechaAoPassar`.
bool TCorridaGuia::Cheia() const {
    if (g.linhasPagina <= 0) return false;
    const int abaixo = linha - g.primeira;
    return g.fechaAoPassar ? abaixo >= g.linhasPagina : abaixo == g.linhasPagina;
}

void TCorridaGuia::FechaPagina() {
    // The block prints the page's totals, so it runs before they are cleared; "CONTINUA..." then
    // lands wherever it left the counter.
    if (g.rodape) g.rodape(*this);
    if (g.colunaContinua > 0) Imp(linha, g.colunaContinua, "CONTINUA...");
    rd.Novapagina();
    linha = g.primeira;
    totais = {};
}

void TCorridaGuia::Imp(int l, int coluna, const std::string& texto, print::TTipoFonte fonte) {
    rd.ImpF(l, coluna, texto, fonte);
}

bool FechaComRodapeMeroka(TF_CertificadoInspecao& w) {
    db::Query& p = *w.Q_Verifica_Imprime_Dados;
    if (!p.Active() || p.IsEmpty()) return false;
    return p.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1 &&
           p.FieldByName("SOMA_FRETE_NOTA")->AsInteger() == 0;
}

void ImprimeGuiaCompacta(TF_CertificadoInspecao& w, const TGuiaCompacta& g) {
    // Runs ahead of `First` and of the first field read, so the hook can still reopen the report.
    if (g.antes) g.antes(w);
    TCorridaGuia c(w, g);
    db::Query& q = *w.Q_Relatorio;
    q.First();
    switch (g.consignatario) {
        case TConsignatarioDocumento::Relatorio: c.doc.consignatario = Campo(w, "CONSIGNATARIO"); break;
        case TConsignatarioDocumento::Digitado:
            c.doc.consignatario = DigitadoOu(w.edit_consignatario, Campo(w, "CONSIGNATARIO"));
            break;
        case TConsignatarioDocumento::DigitadoAparado:
            c.doc.consignatario = DigitadoOu(w.edit_consignatario, Campo(w, "CONSIGNATARIO"));
            // Only a typed name is trimmed; the report's keeps its blanks.
            if (!core::Trim(w.edit_consignatario->Text()).empty())
                c.doc.consignatario = core::Trim(c.doc.consignatario);
            break;
    }
    c.doc.destino = Campo(w, "DESTINO");
    c.doc.remetente = DigitadoOu(w.edit_remetente, Campo(w, "REMETENTE"));
    c.doc.embarcador = DigitadoOu(w.edit_embarcador, Campo(w, "EMBARCADOR"));
    c.doc.data = DataDigitadaOuHoje(w);
    // Comes after the defaults so that the hook can replace them, the date for instance.
    if (g.inicio) g.inicio(c);
    if (g.carimba && !q.IsEmpty()) CarimbaLotes(w, EscopoCertificado::Selecao);
    while (!q.Eof()) {
        // If this hook closes the page, the counter is back on the first line and the check below
        // does not close it again.
        if (g.antesItem) g.antesItem(c);
        if (c.Cheia()) c.FechaPagina();
        const double peso = q.FieldByName("PESO")->AsFloat();
        const double quantidade = q.FieldByName(g.colunaQuantidade)->AsFloat();
        c.Imp(c.linha, g.item.descricao, Campo(w, "DESCRICAO"));
        c.Imp(c.linha, g.item.peso, Peso(peso));
        c.Imp(c.linha, g.item.quantidade, Quantidade(quantidade, ",0.00", g.larguraQuantidade));
        c.Imp(c.linha, g.item.natureza, Campo(w, g.colunaNatureza));
        c.totais.quantidade += quantidade;
        c.totais.peso += peso;
        ++c.itens;
        if (g.aposItem) g.aposItem(c);
        q.Next();
        ++c.linha;
        if (g.aposLinha) g.aposLinha(c);
        w.Consignatario_Documento = c.doc.consignatario;
        w.Destino_Documento = c.doc.destino;
        w.Total_Formulario_Qtde = c.totais.quantidade;
        w.Total_Formulario_Peso = c.totais.peso;
        w.VerificaDiversos();
    }
    // From here on the report is past its end.
    if (g.observacao) g.observacao(c);
    if (g.rodape) g.rodape(c);
    if (g.fim) g.fim(c);
}

void LinhasMemo(TCorridaGuia& c, int colunaAsteriscos, int asteriscos) {
    const core::StringList& memo = c.w.Memo1->Lines();
    // An empty memo on a full band opens no page just for the asterisks.
    if (memo.Count() >= 1 || !c.Cheia()) {
        if (c.Cheia()) c.FechaPagina();
        if (c.linha != c.g.primeira) {
            c.Imp(c.linha, colunaAsteriscos, ReplicaCaractere(U'*', asteriscos), print::normal);
            ++c.linha;
        }
    }
    for (int i = 0; i < memo.Count(); ++i) {
        // The asterisks may have taken the band's last row, so even the first memo line checks for
        // room.
        if (c.Cheia()) c.FechaPagina();
        if (i == 0 || c.linha == c.g.primeira) c.Imp(c.linha, 6, "OBS : ", print::normal);
        c.Imp(c.linha, kColunaMemo, memo[i], print::normal);
        ++c.linha;
    }
}

void LinhasMemoJustificadas(TCorridaGuia& c, const TMemoGuia& m) {
    const std::vector<std::string> memo = LinhasDoMemo(*c.w.Memo1);
    if (!memo.empty() || !c.Cheia()) {
        if (c.Cheia()) c.FechaPagina();
        if (c.linha != c.g.primeira) {
            c.Imp(c.linha, m.colunaAsteriscos, ReplicaCaractere(U'*', m.asteriscos), print::normal);
            ++c.linha;
        }
    }
    // Raised only after the break above, so a page closed before the asterisks still gets the
    // block's usual positions.
    c.naObservacao = true;
    for (std::size_t i = 0; i < memo.size(); ++i) {
        if (c.Cheia()) c.FechaPagina();
        if (i == 0 || c.linha == c.g.primeira) c.Imp(c.linha, m.colunaObs, "OBS:", m.fonte);
        const std::string linha = m.justifica ? JustificaTexto(memo[i], m.largura) : core::Copy(memo[i], 1, m.largura);
        c.Imp(c.linha, m.colunaLinha, " " + linha, m.fonte);
        ++c.linha;
    }
    c.naObservacao = false;
}

// At width 150 a text of 320 characters gives two full rows and one of 20 characters with 130
// asterisks.
void PedacosComAsteriscos(TCorridaGuia& c, std::string texto, int largura, int coluna) {
    while (!texto.empty()) {
        if (c.Cheia()) c.FechaPagina();
        c.Imp(c.linha, coluna, ComAsteriscos(texto, largura));
        texto = core::Copy(texto, largura + 1, core::Length(texto));
        ++c.linha;
    }
    while (c.linha - c.g.primeira < c.g.linhasPagina) {
        c.Imp(c.linha, coluna, ReplicaCaractere(U'*', largura));
        ++c.linha;
    }
}

}  // namespace guias
