/*
 * Prints a full-page guide by walking the report once and then filling the last page to its foot.
 * ImprimeGuiaReservada picks one of the guide's two maps by product type and hands it to a
 * Corrida, which owns the current row, the observation text still to print and the page's totals.
 * Executa drives it: items advance the row, a full area goes through Quebra, and Rodape closes
 * each page. A guide alters this flow through its settings and hooks, not through code here.
 */
#include "loadlayouts/guias/Reservada.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {

// Rounds up by integer division. With lines of 120, 250 characters give (250 + 119) / 120 = 3 rows
// and 960 give 8, while 961 give 0.
int LinhasReservadasGuia(int tamanho, int largura) {
    if (tamanho <= 0 || largura <= 0 || tamanho > 8 * largura) return 0;
    return (tamanho + largura - 1) / largura;
}

namespace {

// Holds the guide and its map by reference, so both must outlive it. A new object for each guide
// is what starts totais_ afresh.
class Corrida {
public:
    Corrida(TF_CertificadoInspecao& w, const TGuiaReservada& g, bool comestivel)
        : w_(w), g_(g), m_(comestivel ? g.comestivel : g.naoComestivel), comestivel_(comestivel) {}

    void Executa() {
        db::Query& q = *w_.Q_Relatorio;
        q.First();
        // These names and the date are taken while the cursor is on the first row, so they stay
        // the same on every page.
        consignatario_ = DigitadoOu(w_.edit_consignatario, Campo(w_, "CONSIGNATARIO"));
        remetente_ = DigitadoOu(w_.edit_remetente, Campo(w_, "REMETENTE"));
        embarcador_ = DigitadoOu(w_.edit_embarcador, Campo(w_, "EMBARCADOR"));
        const core::TDateTime digitada = w_.edit_data_emissao->Date();
        data_ = digitada > 0         ? digitada
                : g_.dataDoRelatorio ? q.FieldByName("DATA_EMISSAO")->AsDateTime()
                                     : core::Date();
        o_ = Observacao();
        const int F = m_.primeira, A = m_.linhas;
        int b = Reservadas(o_);
        // With F = 17, A = 18 and b = 2, e is 17 + 18 - 1 - 2 = 32, which leaves rows 33 and 34
        // for the observation.
        int e = UltimaCruzada(o_, b);
        r_ = F;
        int c = 0;
        while (!q.Eof()) {
            ++c;
            // Every item row's lots, order and product, carry the guide.
            CarimbaLotes(w_, EscopoCertificado::Pedido, g_.etiqueta, g_.etiqueta);
            // The break comes before the row is printed, so the footer and the reset of the totals
            // leave this row to the new page.
            if (r_ == F + A) Quebra(TFimGuia::Itens);
            ImprimeLinhaProduto(w_, w_.RDprint1, r_, m_.item, 0, totais_);
            q.Next();
            ++r_;
            w_.VerificaDiversos();
            // True once at most, on the first page. With A = 18 and b = 2, the 16th item leaves r_
            // at 33, the text fills rows 33 and 34, and a 17th item then breaks the page.
            if (c == A - b)
                while (!o_.empty() && r_ < F + A) LinhaObservacao();
        }
        // When c equals A - b the items and the observation have just filled the only page, and
        // printing the text again would add a page. Otherwise it is reloaded, since the first page
        // may have used it up.
        if (c != A - b) {
            o_ = Observacao();
            // A first row without observation kept no rows: the last row's takes its own,
            // or its lines would never find a row below the "x" lines, page after page.
            if (b == 0 && !o_.empty()) {
                b = Reservadas(o_);
                e = UltimaCruzada(o_, b);
            }
        }
        // Ends only with the text used up and the page full. Five items from row 17 leave r_ at
        // 22, so with e = 32 the "x" lines take rows 22 to 32 and the text the rows after them.
        while (!(o_.empty() && r_ == F + A)) {
            if (r_ == F + A) {
                Quebra(TFimGuia::Observacao);
                if (b > 0) e = F + A - 1 - b;
            }
            if (r_ <= e) {
                w_.RDprint1.ImpF(r_, m_.colunaObservacao, ReplicaCaractere(U'x', g_.largura), print::comp17);
                ++r_;
            } else {
                LinhaObservacao();
            }
        }
        Rodape(TFimGuia::Final);
    }

private:
    int Reservadas(const std::string& o) const { return LinhasReservadasGuia(core::Length(o), g_.largura); }
    // The last row the "x" lines cross out before the kept rows; a text too long to keep
    // rows for follows from the area's second row.
    int UltimaCruzada(const std::string& o, int b) const {
        if (core::Length(o) > 8 * g_.largura) return m_.primeira;
        return m_.primeira + m_.linhas - 1 - b;
    }

    std::string Observacao() const {
        return core::Trim(core::Trim(w_.Memo1->Text()) + " " + Campo(w_, "OBSERVACAO_CERTIFICADO"));
    }

    // The next line of the observation; once it is all printed, the row stays empty.
    void LinhaObservacao() {
        // Cuts at a fixed width, not at words. Trimming touches only what is printed, while o_
        // advances by the full width, so the rows used match those Reservadas counted: 250
        // characters go as 120, 120 and 10.
        const std::string linha = TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(o_, 1, g_.largura)));
        if (!linha.empty()) w_.RDprint1.ImpF(r_, m_.colunaObservacao, linha, print::comp17);
        o_ = core::Copy(o_, g_.largura + 1, core::Length(o_));
        ++r_;
    }

    // The footer must print before the new page and before the totals are cleared. On a break
    // among the items the cursor is already on the next page's first row, so report fields read by
    // the footer come from that row.
    void Quebra(TFimGuia fim) {
        Rodape(fim);
        w_.RDprint1.Novapagina();
        r_ = m_.primeira;
        totais_ = {};
    }

    void Rodape(TFimGuia fim) {
        // A copy, so that what the hook moves lasts for this footer only.
        TLugaresRodape l = m_;
        if (g_.lugares) g_.lugares(w_, comestivel_, fim, l);
        auto imp = [this](TPosicao p, const std::string& texto) {
            // A place left at row 0 in the map switches its field off.
            if (p.linha > 0 && !texto.empty()) w_.RDprint1.ImpF(p.linha, p.coluna, texto, print::comp17);
        };
        const bool transferencia = w_.CheckBox2->Checked();
        imp(l.notas, Notas(w_));
        imp(l.serie, w_.edSerie->Text());
        imp(l.peso, Peso(totais_.peso));
        imp(l.quantidade, Quantidade(totais_.quantidade, ",0.00", 10));
        if (w_.edGrau1->Text() != "0") imp(l.graus, w_.edGrau1->Text() + " " + w_.edGrau2->Text());
        imp(l.pontoEmbarque, DigitadoOuRelatorio(w_, w_.edtPontoEmbarque, "PONTO_EMBARQUE"));
        imp(l.remetente, transferencia ? w_.edtRemetente->Text() : remetente_);
        imp(l.marca, DigitadoOuRelatorio(w_, w_.edtMarca, "MARCA"));
        imp(l.consignatario, Consignatario(w_, consignatario_));
        // In a transfer the typed origin stands alone, even when empty; the "SIF - " text replaces
        // only an empty origin from the report.
        std::string origem = transferencia ? w_.edtEstabelecimentoOrigem->Text() : Campo(w_, "ESTABELECIMENTO_ORIGEM");
        if (!transferencia && origem.empty()) origem = "SIF - " + DigitadoOu(w_.EdtSIF, Campo(w_, "SIF"));
        imp(l.estabelecimento, origem);
        imp(l.embarcador, transferencia ? w_.edtEmbarcador->Text() : embarcador_);
        imp(l.placas, "ROD: " + Campo(w_, g_.placas));
        imp(l.destino, Destino(w_));
        imp(l.horaLacre, HoraLacre(w_));
        imp(l.numeroLacre, Campo(w_, "NUMERO_LACRE"));
        imp(l.vias, Vias(w_, true));
        imp(l.local, AlinhaDireita(w_.Q_Empresa->FieldByName("CIDADE")->AsString(), 30));
        imp(l.dia, core::FormatDateTime("dd", data_));
        imp(l.mes, MesExtenso(DecodificaDataHora(data_).Mes));
        imp(l.ano, core::FormatDateTime("yyyy", data_));
    }

    TF_CertificadoInspecao& w_;
    const TGuiaReservada& g_;
    const TMapaGuiaReservada& m_;
    const bool comestivel_;
    std::string consignatario_, remetente_, embarcador_;
    core::TDateTime data_ = 0;
    std::string o_;
    int r_ = 0;
    TotaisPagina totais_;
};

}  // namespace

void ImprimeGuiaReservada(TF_CertificadoInspecao& w, const TGuiaReservada& g) {
    if (g.geometria) g.geometria(w);
    // Any type other than 1 takes the inedible map.
    const bool comestivel = TipoProdutosCertificado(w, EscopoCertificado::Pedido) == 1;
    Corrida(w, g, comestivel).Executa();
}

void AnoComDados(TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
    db::Query& p = *w.Q_Verifica_Imprime_Dados;
    // The order of the tests matters: the field is read only from an open query that has a row.
    const bool dados = p.Active() && !p.IsEmpty() && p.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
    if (comestivel && fim == TFimGuia::Final && dados) l.ano.coluna = 148;
}

// A plant that sets its own lugares replaces this hook and must call AnoComDados itself to keep
// the rule.
TGuiaReservada GuiaQuarvio(const TMapaGuiaReservada& comestivel, const TMapaGuiaReservada& naoComestivel) {
    TGuiaReservada g;
    g.comestivel = comestivel;
    g.naoComestivel = naoComestivel;
    g.lugares = AnoComDados;
    return g;
}

}  // namespace guias
