#include "layouts/certificado/Reservadas.h"

#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {

std::string ObservacaoReservada(TJanela& w, int largura) {
    return core::Copy(core::Trim(TextoMemo(w)), 1, largura * kLinhasObservacao);
}

int LinhasReservadas(const std::string& observacao, int largura) {
    return (core::Length(observacao) + largura - 1) / largura;
}

void ImprimeReservadas(TJanela& w, const TBandaReservada& b, const TRodapeReservado& rodape) {
    const int W = b.largura;
    db::Query& q = *w.Q_Relatorio;
    const int fim = b.r0 + b.capacidade;  // the first row below the band
    const int coluna = b.desvio + 8;
    int linha = b.r0;
    int itens = 0;
    double peso = 0, quantidade = 0;
    std::string observacao = ObservacaoReservada(w, W);
    const int tamanho = core::Length(observacao);
    const int reservadas = LinhasReservadas(observacao, W);
    const int inicio = b.r0 + b.capacidade - 1 - reservadas;
    const int itensPrimeiraPagina = b.capacidade - reservadas;

    auto quebra = [&](TFimPagina onde) {
        rodape(peso, quantidade, onde);
        linha = b.r0;
        w.RDprint1.Novapagina();
        peso = quantidade = 0;
    };
    auto linhaObservacao = [&] {
        w.RDprint1.ImpF(linha, coluna, TJanela::RemoveChar(core::Trim(core::Copy(observacao, 1, W))), print::comp17);
        observacao = core::Copy(observacao, W + 1, tamanho);
        ++linha;
    };

    q.First();
    while (!q.Eof()) {
        ++itens;
        if (linha == fim) quebra(TFimPagina::Itens);
        ImprimeItem(w, linha, b.desvio, b.colunas);
        quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
        peso += q.FieldByName("PESO")->AsFloat();
        q.Next();
        ++linha;
        w.VerificaDiversos();
        if (itens == itensPrimeiraPagina)
            while (!observacao.empty() && linha < fim) linhaObservacao();
    }
    if (itens != itensPrimeiraPagina) observacao = ObservacaoReservada(w, W);
    while (!observacao.empty() || linha < fim) {
        if (linha == fim) quebra(TFimPagina::Observacao);
        if (linha <= inicio) {
            w.RDprint1.ImpF(linha, coluna, ReplicaCaractere(U'x', W), print::comp17);
            ++linha;
        }
        if (linha > inicio && linha < fim) linhaObservacao();
    }
    rodape(peso, quantidade, TFimPagina::Final);
}

}  // namespace layouts::certificado
