/*
 * Decides between the edible and inedible pages of a note and prints the compact forms' band row
 * by row. Itens goes first: it walks Q_Relatorio, hands the page's running sums to the window and
 * leaves linha_ on the next free row, from which an observation method carries on. Both
 * observation methods end by printing the last footer, so a layout calls one of them, once. Quebra
 * is their shared way to a new page.
 */
#include "layouts/certificado/Moldura.h"

#include "layouts/certificado/Certificado.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {

namespace sql = Certificado_sql;

int Comestivel(TJanela& w, std::string_view etiqueta) {
    std::vector<std::string> linhas(sql::Comestivel.begin(), sql::Comestivel.end());
    if (!etiqueta.empty() && !linhas.empty() && linhas[0].rfind("SELECT ", 0) == 0)
        linhas[0] = "SELECT " + std::string(etiqueta) + linhas[0].substr(7);
    auto q = NovaQuery(linhas);
    q->ParamByName("NOTA_SAIDA")->SetAsInteger(w.Contexto().numeroNota);
    q->Open();
    if (q->IsEmpty()) core::ShowAndAbort("Não há produtos para imprimir!", core::MsgKind::Error);
    return ComestivelDaNota(*q);
}

int ComestivelDaNota(db::Query& q) {
    // A note of edible and inedible products prints on the edible pages: the query has no
    // order, so its first row would choose by the engine.
    const int primeiro = static_cast<int>(q.FieldByName("COMESTIVEL")->AsInteger());
    // This moves the caller's cursor: it ends on the first edible row, or past the last row when
    // there is none.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("COMESTIVEL")->AsInteger() == 1) return 1;
    return primeiro;
}

std::string Peso(double valor) { return AlinhaDireita(core::FormatFloat(",0.000", valor), 15); }
std::string Quantidade(double valor) { return AlinhaDireita(core::FormatFloat(",0.00", valor), 10); }

void ImprimeItem(TJanela& w, int linha, int desvio, const TColunas& c) {
    db::Query& q = *w.Q_Relatorio;
    if (c.codigo > 0)
        w.RDprint1.ImpF(linha, desvio + c.codigo, q.FieldByName("CODIGO_PRODUTO_SIF")->AsString(), print::comp17);
    w.RDprint1.ImpF(linha, desvio + c.descricao, q.FieldByName("DESCRICAO")->AsString(), print::comp17);
    w.RDprint1.ImpF(linha, desvio + c.peso, Peso(q.FieldByName("PESO")->AsFloat()), print::comp17);
    w.RDprint1.ImpF(linha, desvio + c.quantidade, Quantidade(q.FieldByName("QUANTIDADE")->AsFloat()), print::comp17);
    w.RDprint1.ImpF(linha, desvio + c.natureza, q.FieldByName("NATUREZA_VOLUME")->AsString(), print::comp17);
}

std::string TextoMemo(TJanela& w) { return w.Memo1->Lines().Text(); }

TMoldura::TMoldura(TJanela& w, TFaixaCompacta p, std::function<void()> rodape)
    : w_(w), p_(p), rodape_(std::move(rodape)), linha_(p.r0), ultimaLinha_(p.r0) {}

void TMoldura::Imprime(int coluna, const std::string& texto) {
    w_.RDprint1.ImpF(linha_, p_.s + coluna, texto, print::comp17);
}

void TMoldura::Quebra(int continua) {
    // The footer runs before Novapagina so that it lands on the page being closed. Zeroing the
    // sums afterwards makes the next page total its own items.
    rodape_();
    linha_ = p_.r0;
    // Itens alone sets ultimaLinha_, so a break among the remarks still puts its mark on the last
    // item's row.
    if (continua >= 0) w_.RDprint1.ImpF(ultimaLinha_, p_.s + continua, "CONTINUA...", print::comp17);
    w_.RDprint1.Novapagina();
    somaQuantidade_ = 0;
    somaPeso_ = 0;
}

void TMoldura::Itens() {
    db::Query& q = *w_.Q_Relatorio;
    somaQuantidade_ = somaPeso_ = 0;
    linha_ = p_.r0;
    q.First();
    const std::string consignatario = q.FieldByName("CONSIGNATARIO")->AsString();
    const std::string destino = q.FieldByName("DESTINO")->AsString();
    while (!q.Eof()) {
        // Tested before an item, not after: with n = 12 the twelfth item fills the band, but the
        // page turns only if a thirteenth exists.
        if (Cheia()) Quebra(p_.continua);
        ImprimeItem(w_, linha_, p_.s, p_.colunas);
        somaQuantidade_ += q.FieldByName("QUANTIDADE")->AsFloat();
        somaPeso_ += q.FieldByName("PESO")->AsFloat();
        q.Next();
        ultimaLinha_ = linha_;
        ++linha_;
        w_.Consignatario_Ini = consignatario;
        w_.Destino_Ini = destino;
        w_.Total_Quantidade = somaQuantidade_;
        w_.Total_Peso = somaPeso_;
        w_.VerificaDiversos();
    }
}

void TMoldura::ObservacaoSeparador(const TSeparador& s) {
    const std::string texto = TextoMemo(w_);
    if (w_.Memo1->Lines().Count() > 0 || !Cheia()) {
        if (Cheia()) Quebra(s.continuaSeparador);
        // Straight after a break the band is empty, and the remarks start at its top without a
        // separator.
        if (linha_ != p_.r0) {
            w_.RDprint1.ImpF(linha_, p_.s + s.coluna, ReplicaCaractere(U'*', s.largura), print::normal);
            ++linha_;
        }
    }
    const int tamanho = core::Length(core::Trim(texto));
    for (int i = 0; i < 3; ++i) {
        // With pieces of 100, a text of 200 characters gives two chunks and one of 201 gives
        // three.
        if (tamanho <= i * s.peca) break;
        if (Cheia()) Quebra(s.continuaPecas[static_cast<std::size_t>(i)]);
        Imprime(s.colunaPeca, TJanela::RemoveChar(core::Trim(core::Copy(texto, i * s.peca + 1, s.peca))));
        ++linha_;
    }
    rodape_();
}

void TMoldura::ObservacaoJunta(int peca, int colunaPeca, bool guia) {
    if (guia && w_.Memo1->Lines().Count() > 0 && Cheia()) Quebra(p_.continua);
    std::string resto = JuntaLinhas(core::Trim(TextoMemo(w_)));
    if (!core::Trim(resto).empty()) resto = "OBS: " + resto;
    while (!resto.empty()) {
        if (Cheia()) Quebra(-1);
        std::string linha = core::Copy(resto, 1, peca);
        // With peca at 100, a text of 130 characters gives one full line and one of 30 characters
        // and 70 asterisks.
        linha += ReplicaCaractere(U'*', peca - core::Length(linha));
        resto = core::Copy(resto, peca + 1, core::Length(resto));
        Imprime(colunaPeca, linha);
        ++linha_;
    }
    while (linha_ - p_.r0 < p_.n) {
        Imprime(colunaPeca, ReplicaCaractere(U'*', peca));
        ++linha_;
    }
    rodape_();
}

}  // namespace layouts::certificado
