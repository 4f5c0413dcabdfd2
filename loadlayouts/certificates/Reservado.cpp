/*
 * Prints a whole load certificate in one pass over the report query. The entry function picks the
 * page map, rewinds the query, gathers the values that stay fixed for all pages and hands them to
 * a run object. That object walks the products while tracking the next free row, the unprinted
 * rest of the observation and the page totals, and prints the lower block each time a page ends.
 * Layout hooks can act before the rewind, after the fixed values are gathered, and just before
 * each block prints. Other block texts come from the row the query stands on, so its position
 * matters throughout.
 */
#include "loadlayouts/certificates/Reservado.h"

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace certificados {

// Adding 119 before dividing rounds up: 120 gives 1, 121 gives 2, 960 gives 8, and 961 gives 0.
int LinhasReservadas(int tamanho) {
    if (tamanho <= 0 || tamanho > 8 * kLarguraObservacao) return 0;
    return (tamanho + kLarguraObservacao - 1) / kLarguraObservacao;
}

namespace {

std::string Campo(TF_CertificadoInspecao& w, const char* nome) { return w.Q_Relatorio->FieldByName(nome)->AsString(); }

// The typed text when it is not blank, else the value given.
std::string DigitadoOu(const ui::Edit* edit, std::string valor) {
    // Trimming serves the test only; typed text is returned with its blanks.
    return core::Trim(edit->Text()).empty() ? std::move(valor) : edit->Text();
}

// One run for one certificate. It keeps the layout by reference and m_ points into it, so the
// layout must outlive the run.
class Corrida {
public:
    Corrida(TF_CertificadoInspecao& w, const TCertificadoReservado& c, bool comestivel, TValoresInicio v)
        : w_(w), c_(c), m_(comestivel ? c.comestivel : c.naoComestivel), comestivel_(comestivel), v_(std::move(v)) {}

    void Executa() {
        db::Query& q = *w_.Q_Relatorio;
        o_ = Observacao();
        const int n = m_.n;
        // Fixed from the first row's observation, because the rows have to be kept before the
        // later rows are read.
        const int b = LinhasReservadas(core::Length(o_));
        longa_ = core::Length(o_) > 8 * kLarguraObservacao;
        d_ = m_.r0;
        int e = UltimaLinhaPreenchida(b);
        // Counts products over the whole certificate, not per page, so c == n - b can hold only
        // once, on the first page. If it still holds after the loop, the observation already
        // stands under the last product and is not repeated.
        int c = 0;
        while (!q.Eof()) {
            ++c;
            CarimbaLotes(w_, EscopoCertificado::Pedido, c_.etiqueta, c_.etiquetaUpdate);
            // With n = 18 and b = 2, product 16 is followed by two observation lines that fill the
            // page, and product 17 breaks it. Later pages keep no rows and take all 18 products.
            // At a break the query already stands on the row that opens the next page, and the
            // block reads its fields from there.
            if (c + b > n && d_ - m_.r0 == n) Quebra(TFimPagina::Produtos);
            ImprimeLinhaProduto(w_, w_.RDprint1, d_, {m_.descricao, m_.peso, m_.quantidade, m_.natureza}, 0, totais_);
            q.Next();
            ++d_;
            w_.VerificaDiversos();
            // The first page's observation right under its products, in the rows kept for it.
            if (c == n - b)
                while (!o_.empty() && d_ - m_.r0 < n) LinhaObservacao();
        }
        // Again at the foot of the last page, with the last row's order observation.
        if (c != n - b) o_ = Observacao();
        // A first row without observation kept no rows; the last row's gets its own, or
        // its lines would never find a row below the fill lines.
        if (b == 0 && !o_.empty()) {
            longa_ = core::Length(o_) > 8 * kLarguraObservacao;
            e = UltimaLinhaPreenchida(LinhasReservadas(core::Length(o_)));
        }
        // Closes the last page, and adds pages while observation text is left. With rows 16 to 33,
        // two kept rows and three products, "x" lines fill rows 19 to 31 and the text takes 32 and
        // 33.
        for (;;) {
            while (d_ - m_.r0 < n) {
                if (d_ <= e) {
                    w_.RDprint1.ImpF(d_, m_.descricao, ReplicaCaractere(U'x', kLarguraObservacao), print::comp17);
                    ++d_;
                } else if (!o_.empty()) {
                    LinhaObservacao();
                } else {
                    ++d_;
                }
            }
            if (o_.empty()) break;
            Quebra(TFimPagina::Observacao);
            // When the first row kept nothing, the count follows the text still left. If 300
            // characters start on the last row of a page, 180 remain and the next page keeps two
            // rows, not three.
            e = UltimaLinhaPreenchida(b > 0 ? b : LinhasReservadas(core::Length(o_)));
        }
        Bloco(TFimPagina::Final);
    }

private:
    // A text too long for the kept rows gets no fill line: it follows on from the first
    // free row, page after page.
    int UltimaLinhaPreenchida(int b) const { return longa_ ? m_.r0 - 1 : m_.r0 + m_.n - 1 - b; }

    // Reads the current row, so the result depends on where the query stands. The outer trim makes
    // the two memo rules differ only in blanks between memo and field: "A" with two trailing
    // blanks and "B" give "A B" or "A", three blanks and "B".
    std::string Observacao() {
        const std::string memo = w_.Memo1->Text();
        const std::string base = c_.observacao == TObservacao::MemoAparado ? core::Trim(memo) : memo;
        return core::Trim(base + " " + Campo(w_, "OBSERVACAO_CERTIFICADO"));
    }

    // Cuts every 120 characters without regard to words: 250 characters print as 120, 120 and 10.
    // Dropping the printed piece from o_ is what ends the callers' loops.
    void LinhaObservacao() {
        w_.RDprint1.ImpF(d_, m_.descricao,
                         TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(o_, 1, kLarguraObservacao))),
                         print::comp17);
        o_ = core::Copy(o_, kLarguraObservacao + 1, core::Length(o_));
        ++d_;
    }

    // The block must print before the totals are cleared. A page that then holds only observation
    // lines shows zero totals.
    void Quebra(TFimPagina onde) {
        Bloco(onde);
        w_.RDprint1.Novapagina();
        d_ = m_.r0;
        totais_ = {};
    }

    void Bloco(TFimPagina onde) {
        TBlocoInferior b;
        const bool transferencia = w_.CheckBox2->Checked();
        auto poe = [](TCampoBloco& campo, TPosicao pos, std::string texto) {
            campo.pos = pos;
            campo.texto = std::move(texto);
        };
        poe(b.notas, m_.notas, !w_.edit_notas->Text().empty() ? w_.edit_notas->Text() : Campo(w_, "NOTAS"));
        poe(b.serie, m_.serie, w_.edSerie->Text());
        poe(b.pesoPagina, m_.pesoPagina, AlinhaDireita(core::FormatFloat(",0.000", totais_.peso), 15));
        poe(b.quantidadePagina, m_.quantidadePagina, AlinhaDireita(core::FormatFloat(",0.00", totais_.quantidade), 10));
        poe(b.graus, m_.graus, w_.edGrau1->Text() == "0" ? "" : w_.edGrau1->Text() + " " + w_.edGrau2->Text());
        poe(b.pontoEmbarque, m_.pontoEmbarque,
            transferencia ? w_.edtPontoEmbarque->Text() : Campo(w_, "PONTO_EMBARQUE"));
        poe(b.remetente, m_.remetente, transferencia ? w_.edtRemetente->Text() : v_.remetente);
        poe(b.marca, m_.marca, transferencia ? w_.edtMarca->Text() : Campo(w_, "MARCA"));
        // Typed text wins over "DIVERSOS", which wins over the first row's consignee; the
        // destination follows the same order but takes its last choice from the current row.
        b.consignatarioDigitado = !w_.edit_consignatario->Text().empty();
        poe(b.consignatario, m_.consignatario,
            b.consignatarioDigitado ? w_.edit_consignatario->Text()
            : w_.ImprimeDiversos    ? "DIVERSOS"
                                    : v_.consignatario);
        std::string origem = transferencia ? w_.edtEstabelecimentoOrigem->Text() : Campo(w_, "ESTABELECIMENTO_ORIGEM");
        if (!transferencia && origem.empty()) origem = "SIF - " + DigitadoOu(w_.EdtSIF, Campo(w_, "SIF"));
        poe(b.estabelecimento, m_.estabelecimento, origem);
        poe(b.embarcador, m_.embarcador, transferencia ? w_.edtEmbarcador->Text() : v_.embarcador);
        poe(b.transporte, m_.transporte, "ROD: " + Campo(w_, c_.transporte));
        b.destinoDigitado = !w_.edit_destino->Text().empty();
        poe(b.destino, m_.destino,
            b.destinoDigitado    ? w_.edit_destino->Text()
            : w_.ImprimeDiversos ? "DIVERSOS"
                                 : Campo(w_, "DESTINO"));
        const core::TDateTime hora = core::TimeOf(w_.TervanDateTimeEdit3->Time());
        // A time of exactly midnight is zero and counts as not given.
        poe(b.horaLacre, m_.horaLacre, hora != 0 ? core::FormatDateTime(core::Settings().LongTimeFormat, hora) : "");
        poe(b.numeroLacre, m_.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        const double vias = w_.edVias->Value();
        poe(b.vias, m_.vias, vias > 0 ? core::FormatFloat("00", vias) : "");
        poe(b.local, m_.local, AlinhaDireita(w_.Q_Empresa->FieldByName("CIDADE")->AsString(), 30));
        poe(b.dia, m_.dia, core::FormatDateTime("dd", v_.data));
        poe(b.mes, m_.mes, MesExtenso(DecodificaDataHora(v_.data).Mes));
        poe(b.ano, m_.ano, core::FormatDateTime(c_.formatoAno, v_.data));
        // The hook comes after all slots are filled and before any prints, so it may change, move
        // or blank them.
        if (c_.bloco) c_.bloco(w_, comestivel_, onde, b);
        for (const TCampoBloco* campo :
             {&b.notas, &b.serie, &b.pesoPagina, &b.quantidadePagina, &b.graus, &b.pontoEmbarque, &b.remetente,
              &b.marca, &b.consignatario, &b.estabelecimento, &b.embarcador, &b.transporte, &b.destino, &b.horaLacre,
              &b.numeroLacre, &b.vias, &b.local, &b.dia, &b.mes, &b.ano})
            if (campo->pos.linha > 0 && !campo->texto.empty())
                w_.RDprint1.ImpF(campo->pos.linha, campo->pos.coluna, campo->texto, print::comp17);
    }

    TF_CertificadoInspecao& w_;
    const TCertificadoReservado& c_;
    const TMapaReservado& m_;
    const bool comestivel_;
    const TValoresInicio v_;
    std::string o_;
    bool longa_ = false;
    int d_ = 0;
    TotaisPagina totais_;
};

core::TDateTime DataEmissao(TF_CertificadoInspecao& w, TDataEmissao regra) {
    const core::TDateTime digitada = w.edit_data_emissao->Date();
    const core::TDateTime relatorio = w.Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime();
    switch (regra) {
        case TDataEmissao::Relatorio: return digitada > 0 ? digitada : relatorio;
        case TDataEmissao::Hoje: return digitada > 0 ? digitada : core::Date();
        case TDataEmissao::Parametro: {
            db::Query& p = *w.Q_Verifica_Imprime_Dados;
            // The field is read only once the query is known to be open and to hold a row;
            // otherwise the setting counts as off.
            const bool dados = p.Active() && !p.IsEmpty() && p.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
            return dados ? (digitada > 0 ? digitada : relatorio) : core::Date();
        }
    }
    return digitada;
}

}  // namespace

void ImprimeCertificadoReservado(TF_CertificadoInspecao& Form, const TCertificadoReservado& c) {
    // One kind is chosen for the whole certificate, and any answer other than 1 takes the inedible
    // map.
    const bool comestivel = TipoProdutosCertificado(Form, EscopoCertificado::Pedido) == 1;
    if (c.geometria) c.geometria(Form);
    db::Query& q = *Form.Q_Relatorio;
    q.First();
    TValoresInicio v;
    v.consignatario = DigitadoOu(Form.edit_consignatario, Campo(Form, "CONSIGNATARIO"));
    v.embarcador = DigitadoOu(Form.edit_embarcador, Campo(Form, "EMBARCADOR"));
    v.remetente = DigitadoOu(Form.edit_remetente, Campo(Form, "REMETENTE"));
    v.data = DataEmissao(Form, c.data);
    // Runs after the typed edits are applied, so a hook can override even what the clerk typed.
    if (c.inicio) c.inicio(Form, comestivel, v);
    Corrida(Form, c, comestivel, std::move(v)).Executa();
}

}  // namespace certificados
