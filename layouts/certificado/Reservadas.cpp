/*
 * Walks a query's items down a fixed band of rows, breaking pages as the band fills, and places
 * the remarks in rows kept free at its foot. One run object carries the current row, the page's
 * sums and the remark text still to print, and each printed remark line is cut off that text.
 * Items must run first, because the row and the remarks they leave decide what the closing loop
 * still has to fill.
 */
#include "layouts/certificado/Reservadas.h"

#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {

std::string ObservacaoReservada(TJanela& w, int largura) {
    return core::Copy(core::Trim(TextoMemo(w)), 1, largura * kLinhasObservacao);
}

// Rounds up: 241 characters at 120 a line give (241 + 119) / 120 = 3 rows, and an empty text gives
// 0.
int LinhasReservadas(const std::string& observacao, int largura) {
    return (core::Length(observacao) + largura - 1) / largura;
}

TCorridaReservada::TCorridaReservada(TJanela& w, const TBandaReservada& banda, TRodapeReservado rodape)
    : b(banda),
      fim(banda.r0 + banda.capacidade),
      linha(banda.r0),
      observacao(ObservacaoReservada(w, banda.largura)),
      reservadas(LinhasReservadas(observacao, banda.largura)),
      inicio(banda.r0 + banda.capacidade - 1 - reservadas),
      itensPrimeiraPagina(banda.capacidade - reservadas),
      w_(w),
      rodape_(std::move(rodape)) {}

void TCorridaReservada::Quebra(TFimPagina onde) {
    // The footer takes the sums before they are cleared below.
    rodape_(peso, quantidade, onde);
    linha = b.r0;
    w_.RDprint1.Novapagina();
    peso = quantidade = 0;
}

void TCorridaReservada::LinhaObservacao() {
    w_.RDprint1.ImpF(linha, b.desvio + 8, TJanela::RemoveChar(core::Trim(core::Copy(observacao, 1, b.largura))),
                     print::comp17);
    observacao = core::Copy(observacao, b.largura + 1, core::Length(observacao));
    ++linha;
}

void TCorridaReservada::Filler(int coluna) {
    w_.RDprint1.ImpF(linha, coluna, ReplicaCaractere(U'x', b.largura), print::comp17);
    ++linha;
}

void TCorridaReservada::Itens(int limite) {
    db::Query& q = *w_.Q_Relatorio;
    q.First();
    while (!q.Eof()) {
        ++itens;
        if (linha >= limite) Quebra(TFimPagina::Itens);
        ImprimeItem(w_, linha, b.desvio, b.colunas);
        quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
        peso += q.FieldByName("PESO")->AsFloat();
        q.Next();
        ++linha;
        w_.VerificaDiversos();
        if (itens == itensPrimeiraPagina)
            while (!observacao.empty() && linha < fim) LinhaObservacao();
    }
    // Printed right under the last item already, or taken again for the last page.
    if (itens != itensPrimeiraPagina) observacao = ObservacaoReservada(w_, b.largura);
}

void ImprimeReservadas(TJanela& w, const TBandaReservada& b, const TRodapeReservado& rodape) {
    TCorridaReservada c(w, b, rodape);
    c.Itens(c.fim);
    // With r0 15, 17 rows and two remark lines, fim is 32 and inicio 29: after three items filler
    // takes rows 18 to 29 and the remarks 30 and 31.
    while (!c.observacao.empty() || c.linha < c.fim) {
        if (c.linha == c.fim) c.Quebra(TFimPagina::Observacao);
        if (c.linha <= c.inicio) c.Filler(b.desvio + 8);
        if (c.linha > c.inicio && c.linha < c.fim) c.LinhaObservacao();
    }
    rodape(c.peso, c.quantidade, TFimPagina::Final);
}

}  // namespace layouts::certificado
