// The closing blocks of a load guide's or certificate's page: totals, transport, seal,
// inspection numbers, observation and the place and date, at fixed rows, every column
// moved by the window's Col. The guides call them at each page break and after the last
// row; the report query stands on the row reached (its last one at the end).
#include <string>

#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace {

// Built anew by each footer around a reference to the window. It reads the calculo_faturamento
// setting once, so all the fields printed through one instance follow the same method. Values come
// from the window's edits, its totals and the current row of Q_Relatorio.
class Rodape {
public:
    explicit Rodape(TF_CertificadoInspecao& w) : w_(w) {
        // A null setting counts as not "METODO_C"; the null test comes first so that AsString runs
        // on a real value.
        const Variant metodo = LeConfiguracao("calculo_faturamento");
        metodoC_ = !metodo.IsNull() && metodo.AsString() == "METODO_C";
    }

    bool MetodoC() const { return metodoC_; }
    // Under "METODO_C" the page's own totals are printed.
    void TotaisDaPagina() {
        // Overwrites the window's Total_Quantidade and Total_Peso, which Peso and Quantidade read,
        // so it has to run before either is printed. Under another method the totals stay as they
        // were.
        if (!metodoC_) return;
        w_.Total_Quantidade = w_.Total_Formulario_Qtde;
        w_.Total_Peso = w_.Total_Formulario_Peso;
    }

    void Imp(int linha, int coluna, const std::string& texto) {
        // Col is read at each call and not kept in the class, which lets ListaSif shift its
        // numbers by changing it.
        w_.RDprint1.ImpF(linha, coluna + w_.Col, texto, print::comp17);
    }
    void Normal(int linha, int coluna, const std::string& texto) {
        w_.RDprint1.ImpF(linha, coluna + w_.Col, texto, print::normal);
    }
    void Expandido(int linha, int coluna, const std::string& texto) {
        w_.RDprint1.ImpF(linha, coluna + w_.Col, texto, print::expandido);
    }

    std::string Campo(const char* nome) const { return w_.Q_Relatorio->FieldByName(nome)->AsString(); }
    std::string Notas() const {
        const std::string typed = w_.edit_notas->Text();
        return !typed.empty() ? typed : Campo("NOTAS");
    }
    std::string Peso() const { return AlinhaDireita(core::FormatFloat(",0.000", w_.Total_Peso), 15); }
    std::string Quantidade(int largura = 9) const {
        return AlinhaDireita(core::FormatFloat(",0.00", w_.Total_Quantidade), largura);
    }
    std::string Graus() const { return w_.edGrau1->Text() + " " + w_.edGrau2->Text(); }
    // A typed consignee counts even when it is only blanks.
    std::string Consignatario() const {
        // Precedence: the typed text, then "DIVERSOS" when VerificaDiversos has set the flag, then
        // Consignatario_Ini, which that method replaces under "METODO_C".
        if (!w_.edit_consignatario->Text().empty()) return w_.edit_consignatario->Text();
        return w_.ImprimeDiversos ? "DIVERSOS" : w_.Consignatario_Ini;
    }
    std::string Destino() const {
        if (!w_.edit_destino->Text().empty()) return w_.edit_destino->Text();
        // Unlike the consignee, the last resort is the DESTINO of the current row, not
        // Destino_Ini.
        return w_.ImprimeDiversos ? "DIVERSOS" : Campo("DESTINO");
    }
    bool Desdobramento() const { return w_.CheckBox2->Checked(); }
    std::string DigitadoOuRelatorio(ui::Edit* edit, const char* coluna) const {
        // With the box checked the typed text is printed even when it is empty; there is no
        // fallback to the report.
        return Desdobramento() ? edit->Text() : Campo(coluna);
    }
    void HoraLacre(int linha, int coluna) {
        const core::TDateTime hora = w_.TervanDateTimeEdit3->Time();
        // A time of 0 counts as not entered, and nothing is printed for it.
        if (hora != 0) Imp(linha, coluna, core::FormatDateTime(core::Settings().LongTimeFormat, hora));
    }
    std::string Vias() const { return core::FormatFloat("00", w_.edVias->Value()); }
    std::string Local(const std::string& cidade) const { return AlinhaDireita(cidade, 24); }

    // The order's observation on two rows of 82 characters; what follows is not printed.
    void Observacao(int linha1, int linha2, int coluna) {
        // Of 200 characters, 1 to 82 go on the first row and 83 to 164 on the second. The cut is
        // made before trimming, so leading blanks use up part of the 82.
        const std::string obs = Campo("OBSERVACAO_CERTIFICADO");
        if (core::Trim(obs).empty()) return;
        Imp(linha1, coluna, TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(obs, 1, 82))));
        const std::string resto = core::Copy(obs, 83, core::Length(obs));
        if (!core::Trim(resto).empty())
            Imp(linha2, coluna, TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(resto, 1, 82))));
    }

    // The plants' inspection numbers, 5 columns apart; Col is as it was afterwards.
    void ListaSif(int linha, int coluna, const std::string& prefixo) {
        db::Query& q = *w_.Q_SIF;
        // Close and Open run the query again, so each footer lists the numbers afresh.
        q.Close();
        q.Open();
        if (q.IsEmpty()) return;
        // Imp adds Col to the column, so moving Col spreads the numbers: from column 52 with Col 0
        // they land on 52, 57, 62. Were it not put back, the fields printed next would shift as
        // well.
        const int col = w_.Col;
        q.First();
        while (!q.Eof()) {
            Imp(linha, coluna, prefixo + q.FieldByName("SIF")->AsString());
            w_.Col += 5;
            q.Next();
        }
        w_.Col = col;
    }

private:
    TF_CertificadoInspecao& w_;
    bool metodoC_ = false;
};

// Where the zentara and meroka guide footers put each field: the same fields, other places.
struct MapaGuia {
    // Names ending in L are rows and those ending in Col are columns; serie is a column on row 23.
    // The maps are filled by position, so adding or moving a field here means changing each
    // initialiser.
    int serie, embarqueL, marcaL, origemL, sifLabelCol, sifCol, transporteL, lacreL, horaL, viasL, viasCol, obsL,
        localL, localCol, diaL, diaCol, mesCol, anoL, anoCol;
};

// Prints the footer shared by both guides: places they have in common are literals, the others
// come from the map. The map must match the method that Rodape reads here, since the method also
// decides which fields are printed.
void TotaisGuia(TF_CertificadoInspecao& w, const MapaGuia& m) {
    Rodape r(w);
    r.TotaisDaPagina();
    // Taken once, so that day, month and year belong together even if midnight passes during
    // printing.
    const core::TDateTime hoje = core::Date();
    r.Imp(23, 25, r.Notas());
    r.Imp(23, m.serie, w.edSerie->Text());
    r.Imp(23, 71, r.Peso());
    r.Imp(23, 92, r.Quantidade());
    r.Imp(23, 107, r.Graus());
    r.Imp(m.embarqueL, 31, r.DigitadoOuRelatorio(w.edtPontoEmbarque, "PONTO_EMBARQUE"));
    r.Imp(m.embarqueL, 95, r.DigitadoOuRelatorio(w.edtRemetente, "REMETENTE"));
    r.Imp(m.marcaL, 28, r.DigitadoOuRelatorio(w.edtMarca, "MARCA"));
    r.Imp(m.marcaL, 98, r.Consignatario());
    // The origin has three cases: the typed text when the box is checked; under "METODO_C" the
    // report's origin or, if empty, brand and number, as in "ABC - S.I.F 12"; otherwise no origin
    // text, just the label and the list below.
    if (r.Desdobramento()) {
        r.Imp(m.origemL, 39, w.edtEstabelecimentoOrigem->Text());
    } else if (r.MetodoC()) {
        const std::string origem = r.Campo("ESTABELECIMENTO_ORIGEM");
        r.Imp(m.origemL, 39, !origem.empty() ? origem : r.Campo("MARCA") + " - S.I.F " + r.Campo("SIF"));
    }
    if (!r.MetodoC()) r.Imp(m.origemL, m.sifLabelCol, "S.I.F.");
    // Under "METODO_C" the list carries on from the origin text on the same row, so each number
    // starts with a comma instead of a blank.
    r.ListaSif(m.origemL, m.sifCol, r.MetodoC() ? "," : " ");
    r.Imp(m.origemL, 97, r.DigitadoOuRelatorio(w.edtEmbarcador, "EMBARCADOR"));
    r.Imp(m.transporteL, 30, r.Campo("MEIO_TRANSPORTE"));
    r.Imp(m.transporteL, 92, r.Destino());
    r.Imp(m.lacreL, 96, r.Campo("NUMERO_LACRE"));
    r.HoraLacre(m.horaL, 40);
    r.Imp(m.viasL, m.viasCol, r.Vias());
    // The observation takes two rows, obsL and the one after it; under another method obsL goes
    // unused.
    if (r.MetodoC()) r.Observacao(m.obsL, m.obsL + 1, 15);
    r.Normal(m.localL, m.localCol, r.Local(r.Campo("CIDADE")));
    r.Normal(m.diaL, m.diaCol, core::FormatDateTime("dd", hoje));
    r.Normal(m.diaL, m.mesCol, MesExtenso(DecodificaDataHora(hoje).Mes));
    r.Normal(m.anoL, m.anoCol, core::FormatDateTime("yyyy", hoje));
}

}  // namespace

void TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoZentara() {
    // A temporary Rodape reads the method just to choose the map; TotaisGuia builds its own and
    // reads the setting again.
    const bool c = Rodape(*this).MetodoC();
    // serie, boarding, brand, origin rows; SIF label and list; transport, seal, seal time, copies,
    // observation; place, day/month, year.
    const MapaGuia mc{55, 24, 25, 26, 45, 52, 27, 28, 28, 29, 80, 30, 32, 25, 32, 77, 95, 32, 126};
    // The year stands on row 34 here, one below the day and month on row 33, while the map above
    // keeps all three on row 32.
    const MapaGuia outro{55, 24, 25, 26, 45, 50, 27, 28, 28, 29, 75, 30, 33, 45, 33, 86, 96, 34, 125};
    TotaisGuia(*this, c ? mc : outro);
}

void TF_CertificadoInspecao::ImprimeTotaisGuiaTransitoMeroka() {
    const bool c = Rodape(*this).MetodoC();
    // Label and list share column 52 without meeting, because TotaisGuia leaves out the label
    // under "METODO_C". The other map does print it at 52, so its list starts at 58.
    const MapaGuia mc{49, 26, 27, 28, 52, 52, 29, 30, 31, 31, 80, 32, 34, 45, 34, 90, 100, 34, 130};
    const MapaGuia outro{49, 26, 27, 28, 52, 58, 29, 30, 31, 32, 75, 32, 33, 45, 33, 86, 96, 34, 125};
    TotaisGuia(*this, c ? mc : outro);
}

namespace {

// The meroka and parvela footers: the same fields from the report, at other places; the
// meroka one names its brand and prints the departure and seal times on two rows.
struct MapaRodape {
    // Filled by position: thirty numbers in this order, then the brand. Each line groups the
    // fields of one block, its row before its columns.
    int totaisL, notasCol, serieCol, pesoCol, quantidadeCol, grausCol;
    int embarqueL, embarqueCol, remetenteCol;
    int marcaL, marcaCol, consignatarioCol;
    int origemL, origemCol, embarcadorCol;
    int transporteL, transporteCol, destinoCol;
    int horaL, horaCol, horaLacreL, lacreL, lacreCol;
    int viasL, viasCol;
    int localL, localCol, diaCol, mesCol, anoCol;
    const char* marca;  // printed as the brand, and before the SIF of the origin; null: typed or MARCA
};

// Differs from TotaisGuia in more than places: it never calls TotaisDaPagina, so it prints the
// totals as the window holds them, it prints no SIF list or observation, and the checked box
// affects the brand alone.
void RodapeGuia(TF_CertificadoInspecao& w, const MapaRodape& m) {
    Rodape r(w);
    const core::TDateTime hoje = core::Date();
    r.Imp(m.totaisL, m.notasCol, r.Notas());
    r.Imp(m.totaisL, m.serieCol, w.edSerie->Text());
    r.Imp(m.totaisL, m.pesoCol, r.Peso());
    r.Imp(m.totaisL, m.quantidadeCol, r.Quantidade());
    r.Imp(m.totaisL, m.grausCol, r.Graus());
    r.Imp(m.embarqueL, m.embarqueCol, r.Campo("PONTO_EMBARQUE"));
    r.Imp(m.embarqueL, m.remetenteCol, r.Campo("REMETENTE"));
    r.Imp(m.marcaL, m.marcaCol, m.marca ? m.marca : r.DigitadoOuRelatorio(w.edtMarca, "MARCA"));
    r.Imp(m.marcaL, m.consignatarioCol, r.Consignatario());
    const std::string origem = r.Campo("ESTABELECIMENTO_ORIGEM");
    r.Imp(m.origemL, m.origemCol,
          !origem.empty() ? origem : std::string(m.marca ? m.marca : "") + " - S.I.F " + r.Campo("SIF"));
    r.Imp(m.origemL, m.embarcadorCol, r.Campo("EMBARCADOR"));
    r.Imp(m.transporteL, m.transporteCol, r.Campo("MEIO_TRANSPORTE"));
    r.Imp(m.transporteL, m.destinoCol, r.Destino());
    r.Imp(m.horaL, m.horaCol, r.Campo("HORA_LACRE"));
    r.HoraLacre(m.horaLacreL, m.horaCol);
    r.Imp(m.lacreL, m.lacreCol, r.Campo("NUMERO_LACRE") + " / S.I.F " + r.Campo("SIF"));
    r.Imp(m.viasL, m.viasCol, r.Vias());
    r.Normal(m.localL, m.localCol, r.Local(r.Campo("CIDADE")));
    r.Normal(m.localL, m.diaCol, core::FormatDateTime("dd", hoje));
    r.Normal(m.localL, m.mesCol, MesExtenso(DecodificaDataHora(hoje).Mes));
    // The year has two digits here, so 2031 prints as "31"; TotaisGuia prints all four.
    r.Normal(m.localL, m.anoCol, core::FormatDateTime("yy", hoje));
}

}  // namespace

void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoMeroka() {
    // HORA_LACRE goes on row 30 and the typed seal time on row 31, both at column 40; the place
    // and the whole date share row 36.
    RodapeGuia(*this, {22, 25, 49, 71, 92, 107, 25, 31, 95, 26, 31, 95, 28, 31, 95, 29, 30, 95,
                       30, 40, 31, 31, 96, 33, 71, 36, 48, 92, 104, 134, "MEROKA"});
}

void TF_CertificadoInspecao::ImprimeRodapeGuiaTransitoParvela() {
    // The null brand makes RodapeGuia take the typed brand or the report's MARCA.
    RodapeGuia(*this, {27, 26, 53, 80, 101, 116, 29, 40, 104, 30, 40, 104, 31, 40, 104, 32, 39, 104,
                       33, 49, 33, 33, 105, 34, 89, 40, 49, 99, 113, 143, nullptr});
}

// One routine for two page layouts, chosen by c in nearly every coordinate; a change to one side
// of a conditional leaves the other layout alone. The second switch, dados, adds the company's
// data and moves or drops other fields. Q_Empresa and Q_Verifica_Imprime_Dados must be open by
// now, as they are read without being opened here.
void TF_CertificadoInspecao::ImprimeTotaisCertificadoSanitarioMeroka() {
    Rodape r(*this);
    r.TotaisDaPagina();
    const bool c = r.MetodoC();
    // No row means no company data; the test for emptiness keeps the field from being read then.
    const bool dados = !Q_Verifica_Imprime_Dados->IsEmpty() &&
                       Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
    const core::TDateTime emissao = edit_data_emissao->Date();
    // The typed issue date wins and 0 means none typed, so the report's DATA_EMISSAO is used. The
    // guides print today's date instead.
    const core::TDateTime data = emissao > 0 ? emissao : Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime();
    const std::string cidade = Q_Empresa->FieldByName("CIDADE")->AsString();
    const std::string nomeEmpresa = Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
    if (c) r.Imp(22, 80, "Totais");
    r.Imp(c ? 22 : 23, c ? 88 : 77, r.Peso());
    r.Imp(c ? 22 : 23, c ? 107 : 97, r.Quantidade(c ? 12 : 10));
    r.Imp(23, c ? 25 : 30, r.Notas());
    r.Imp(23, c ? 75 : 60, edSerie->Text());
    r.Imp(23, c ? 129 : 113, r.Graus());
    r.Expandido(c ? 24 : 25, c ? 5 : 15, edObsGeral->Text());
    if (c) {
        r.Imp(25, 28, r.DigitadoOuRelatorio(edtPontoEmbarque, "PONTO_EMBARQUE"));
        // Two different edits take part: edtRemetente replaces everything when the box is checked,
        // even if empty; otherwise edit_remetente counts, with the report's REMETENTE behind it.
        std::string remetente = edit_remetente->Text();
        if (r.Desdobramento()) remetente = edtRemetente->Text();
        else if (remetente.empty()) remetente = r.Campo("REMETENTE");
        r.Imp(25, 92, remetente);
    }
    if (dados) {
        r.Imp(26, 37, cidade);
        if (!c) r.Imp(26, 103, nomeEmpresa);
    }
    r.Imp(c ? 26 : 27, c ? 27 : 33, r.Desdobramento() ? edtMarca->Text() : c ? "MEROKA" : r.Campo("MARCA"));
    r.Imp(c ? 26 : 27, c ? 96 : 103, r.Consignatario());
    if (c) {
        r.Imp(27, 36, r.DigitadoOuRelatorio(edtEstabelecimentoOrigem, "ESTABELECIMENTO_ORIGEM"));
        r.Imp(27, 93, r.DigitadoOuRelatorio(edtEmbarcador, "EMBARCADOR"));
    }
    if (dados) {
        r.Imp(28, 47, "S.I.F. " + r.Campo("SIF"));
        if (!c) r.Imp(28, 103, nomeEmpresa);
    }
    if (c) r.Imp(27, 52, "S.I.F.");
    // Under "METODO_C" the list starts at 58 to leave room for the label at 52.
    r.ListaSif(c ? 27 : 28, c ? 58 : 52, " ");
    const std::string transporte = r.Campo("MEIO_TRANSPORTE");
    if (c) r.Imp(28, 27, transporte);
    else if (dados) r.Imp(29, 39, "Rodoviário - " + transporte);
    else r.Imp(29, 35, transporte);
    r.Imp(c ? 28 : 29, c ? 88 : 96, r.Destino());
    if (c) r.Observacao(29, 30, 74);
    r.HoraLacre(c ? 29 : 30, c ? 39 : 47);
    r.Imp(30, c ? 20 : 100, r.Campo("NUMERO_LACRE"));
    // Zero copies leave the row blank here, whereas the guides would print "00".
    if (edVias->Value() > 0) r.Imp(31, c ? 93 : 87, r.Vias());
    // With dados set the city already stands on row 26, so it is left out beside the date.
    if (!dados) r.Normal(c ? 33 : 34, c ? 71 : 55, cidade);
    // Under "METODO_C" without dados, the city fills 24 columns from 71 on row 33. The date joins
    // it there, 25 columns further right: the day moves from 84 to 109, the month from 96 to 121,
    // the year from 125 to 150.
    const int linhaData = c && !dados ? 33 : 34;
    r.Normal(linhaData, c ? (dados ? 84 : 109) : 94, core::FormatDateTime("dd", data));
    r.Normal(linhaData, c ? (dados ? 96 : 121) : 106, MesExtenso(DecodificaDataHora(data).Mes));
    r.Normal(linhaData, c ? (dados ? 125 : 150) : 135, core::FormatDateTime("yyyy", data));
}
