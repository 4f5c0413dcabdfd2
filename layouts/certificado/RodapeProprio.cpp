// The compact forms with a footer of their own: no header, the frame's band without the
// page sums handed to the window. Nelpora, fendrix and nelpora's guide print their own page
// sums; fendrix and the guide keep the band's last rows for the remarks; nelpora north,
// belmira and halvero print no totals, halvero on a 94-column page of its own.
#include "layouts/certificado/RodapeProprio.h"

#include <cmath>
#include <cstdint>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {
namespace {

// Sender and shipper, from the first item row. A note of "PIRELNA" goes out in the name of
// company 3, shipped by nelpora.
struct TRemetente {
    std::string remetente, embarcador;
};

TRemetente Remetente(TJanela& w) {
    db::Query& q = *w.Q_Relatorio;
    const std::string remetente = q.FieldByName("REMETENTE")->AsString();
    if (remetente != "PIRELNA") return {remetente, q.FieldByName("EMBARCADOR")->AsString()};
    auto e = NovaQuery({"Select Razao_Social", "  from korva_fis.empresa", " where codigo_empresa = 3"});
    e->Open();
    return {e->IsEmpty() ? std::string() : e->FieldByName("Razao_Social")->AsString(), "FRIGORIFICO NELPORA LTDA"};
}

std::string Campo(TJanela& w, const char* nome) { return w.Q_Relatorio->FieldByName(nome)->AsString(); }

std::string HoraLacre(TJanela& w) {
    return core::FormatDateTime(core::Settings().LongTimeFormat, w.edHoraLacre->Time());
}

std::string Vias(TJanela& w) { return core::FormatFloat("00", w.edVias->Value()); }

std::string Temperatura(TJanela& w) { return w.edGrau1->Text() + " " + w.edGrau2->Text(); }

// One run of these forms: the page's row and sums, the fixed texts of the call.
struct TCorrida {
    TJanela& w;
    int r0, n;
    TColunas colunas;
    int linha;
    double peso = 0, quantidade = 0;
    std::string consignatario;
    TRemetente remetente;
    bool marcaNaFontePadrao = false;

    TCorrida(TJanela& janela, int primeira, int capacidade, TColunas c)
        : w(janela), r0(primeira), n(capacidade), colunas(c), linha(primeira) {
        w.Q_Relatorio->First();
        consignatario = Campo(w, "CONSIGNATARIO");
        remetente = Remetente(w);
    }
    bool Cheia() const { return linha - r0 == n; }
    void Imp(int l, int coluna, const std::string& texto, print::TTipoFonte f = print::comp17) {
        w.RDprint1.ImpF(l, coluna, texto, f);
    }
    void Item(int quantidadeLargura = 10) {
        db::Query& q = *w.Q_Relatorio;
        Imp(linha, colunas.descricao, q.FieldByName("DESCRICAO")->AsString());
        Imp(linha, colunas.peso, Peso(q.FieldByName("PESO")->AsFloat()));
        Imp(linha, colunas.quantidade,
            AlinhaDireita(core::FormatFloat(",0.00", q.FieldByName("QUANTIDADE")->AsFloat()), quantidadeLargura));
        Imp(linha, colunas.natureza, q.FieldByName("NATUREZA_VOLUME")->AsString());
        quantidade += q.FieldByName("QUANTIDADE")->AsFloat();
        peso += q.FieldByName("PESO")->AsFloat();
        ++linha;
    }
    // Footer, the band's first row, the mark (where the form has one), a new page, sums 0.
    void Quebra(const std::function<void()>& rodape, int linhaMarca, int colunaMarca) {
        rodape();
        linha = r0;
        if (linhaMarca > 0 && marcaNaFontePadrao)
            w.RDprint1.Imp(linhaMarca, colunaMarca, "CONTINUA...");
        else if (linhaMarca > 0)
            Imp(linhaMarca, colunaMarca, "CONTINUA...");
        w.RDprint1.Novapagina();
        peso = quantidade = 0;
    }
};

// The certificates' footer, rows 24 to 34. `notas` is what row 24 shows as the note.
void RodapeCertificado(TCorrida& c, const std::string& notas) {
    TJanela& w = c.w;
    c.Imp(24, 22, notas);
    c.Imp(24, 52, w.edSerie->Text());
    c.Imp(24, 76, Peso(c.peso));
    c.Imp(24, 97, Quantidade(c.quantidade));
    c.Imp(24, 116, Temperatura(w));
    c.Imp(26, 86, c.remetente.remetente);
    c.Imp(27, 86, c.consignatario);
    c.Imp(28, 86, c.remetente.embarcador);
    c.Imp(29, 29, w.edMeioTransporte->Text() + " - " + w.edPlaca->Text());
    c.Imp(29, 86, Campo(w, "DESTINO"));
    c.Imp(30, 30, HoraLacre(w));
    c.Imp(30, 86, w.edNumeroLacre->Text());
    c.Imp(31, 61, Vias(w));
    const core::TDateTime hoje = core::Date();
    c.Imp(34, 76, core::FormatDateTime("dd", hoje), print::normal);
    c.Imp(34, 86, MesExtenso(DecodificaDataHora(hoje).Mes), print::normal);
    c.Imp(34, 126, core::FormatDateTime("yy", hoje), print::normal);
}

// The guide's footer, rows 27 to 39.
void RodapeGuia(TCorrida& c) {
    TJanela& w = c.w;
    const std::string sif = Campo(w, "SIF");
    const std::string origem = Campo(w, "ESTABELECIMENTO_ORIGEM");
    c.Imp(27, 18, Campo(w, "NOTAS"));
    c.Imp(27, 58, w.edSerie->Text());
    c.Imp(27, 76, Peso(c.peso));
    c.Imp(27, 96, AlinhaDireita(core::FormatFloat(",0.00", c.quantidade), 9));
    c.Imp(27, 122, Temperatura(w));
    c.Imp(29, 28, Campo(w, "PONTO_EMBARQUE"));
    c.Imp(29, 84, c.remetente.remetente);
    c.Imp(31, 28, "CARIMBO OFICIAL");
    c.Imp(31, 84, c.consignatario);
    c.Imp(32, 35, !origem.empty() ? origem : "S.I.F " + sif);
    c.Imp(32, 86, c.remetente.embarcador);
    c.Imp(34, 33, w.edMeioTransporte->Text());
    c.Imp(34, 84, Campo(w, "DESTINO"));
    c.Imp(35, 35, HoraLacre(w));
    c.Imp(35, 84, w.edNumeroLacre->Text() + " / S.I.F " + sif);
    c.Imp(37, 74, Vias(w));
    const core::TDateTime hoje = core::Date();
    c.Imp(39, 72, Campo(w, "CIDADE"));
    c.Imp(39, 98, core::FormatDateTime("dd", hoje), print::normal);
    c.Imp(39, 110, MesExtenso(DecodificaDataHora(hoje).Mes), print::normal);
    c.Imp(39, 128, core::FormatDateTime("yyyy", hoje), print::normal);
}

// The remarks in the last K rows of a band: a line of asterisks, "Obs:" and the memo, cut
// in lines of 126 filled with "X". They go under the item that leaves K rows free, on every
// page that gets there, and fill the last page's band after its items.
constexpr int kLargura = 126;

class TObservacaoSobItens {
public:
    TObservacaoSobItens(TCorrida& c, int coluna) : c_(c), coluna_(coluna) {
        memo_ = core::Trim(TextoMemo(c.w));
        Refaz();
        const int tamanho = core::Length(texto_);
        reservadas_ = memo_.empty() ? 0 : tamanho / kLargura + (tamanho % kLargura != 0 ? 1 : 0);
    }
    bool Vazia() const { return memo_.empty(); }

    // After an item: the remarks when the page has just K rows left.
    void DepoisDoItem() {
        if (reservadas_ > 0 && c_.linha - c_.r0 == c_.n - reservadas_) {
            while (!texto_.empty()) Linha();
            Refaz();
        }
    }
    // After the last item, on a page with room: a filler line without remarks, else the
    // remarks from their start and lines of "X" to the band's end.
    void Final() {
        if (c_.Cheia() || c_.linha == c_.r0) return;
        if (memo_.empty()) {
            c_.Imp(c_.linha, coluna_, ReplicaCaractere(U'*', kLargura));
            ++c_.linha;
            return;
        }
        while (!c_.Cheia()) Linha();
    }

private:
    void Refaz() { texto_ = ReplicaTexto("*", kLargura) + "Obs:" + memo_; }
    void Linha() {
        std::string linha = texto_;
        if (core::Length(linha) < kLargura) linha += ReplicaTexto("X", kLargura - core::Length(linha));
        c_.Imp(c_.linha, coluna_, TJanela::RemoveChar(core::Trim(core::Copy(linha, 1, kLargura))));
        texto_ = core::Copy(texto_, kLargura + 1, core::Length(texto_));
        ++c_.linha;
    }

    TCorrida& c_;
    int coluna_;
    std::string memo_, texto_;
    int reservadas_ = 0;
};

// The separator scheme of the forms with their own footer: the frame's band without the
// page sums, the breaks marked at `colunaMarca` on the last item's row (or the row below
// it), then a separator line and up to three pieces of the remarks.
struct TSeparadorProprio {
    int colunaMarca;
    int marcaAbaixo = 0;
    int larguraSeparador, colunaSeparador;
    int peca, colunaPeca;
};

using TImpressao = std::function<void(int linha, int coluna, const std::string& texto)>;

void SeparadorProprio(TCorrida& c, const TSeparadorProprio& o, const std::function<void()>& rodape,
                      const std::function<void()>& item, const TImpressao& separador, const TImpressao& peca,
                      const std::function<void()>& entrega = {}) {
    TJanela& w = c.w;
    db::Query& q = *w.Q_Relatorio;
    int ultima = c.linha;
    const auto quebra = [&] { c.Quebra(rodape, ultima + o.marcaAbaixo, o.colunaMarca); };
    while (!q.Eof()) {
        if (c.Cheia()) quebra();
        item();
        q.Next();
        ultima = c.linha - 1;
        if (entrega) entrega();
        w.VerificaDiversos();
    }
    const std::string texto = TextoMemo(w);
    if (w.Memo1->Lines().Count() > 0 || !c.Cheia()) {
        if (c.Cheia()) quebra();
        if (c.linha != c.r0) {
            separador(c.linha, o.colunaSeparador, ReplicaCaractere(U'*', o.larguraSeparador));
            ++c.linha;
        }
    }
    const int tamanho = core::Length(core::Trim(texto));
    for (int i = 0; i < 3 && tamanho > i * o.peca; ++i) {
        if (c.Cheia()) quebra();
        peca(c.linha, o.colunaPeca, TJanela::RemoveChar(core::Trim(core::Copy(texto, i * o.peca + 1, o.peca))));
        ++c.linha;
    }
    rodape();
}

TImpressao Fonte(TCorrida& c, print::TTipoFonte f) {
    return [&c, f](int l, int coluna, const std::string& texto) { c.Imp(l, coluna, texto, f); };
}

// Nelpora's, nelpora north's and belmira's pieces and separator: 73 asterisks, pieces of 126.
void SeparadorCompacto(TCorrida& c, int coluna, const std::function<void()>& rodape) {
    SeparadorProprio(
        c, {.colunaMarca = 124, .larguraSeparador = 73, .colunaSeparador = coluna, .peca = 126, .colunaPeca = coluna},
        rodape, [&c] { c.Item(); }, Fonte(c, print::normal), Fonte(c, print::comp17));
}

void DataRodape(TCorrida& c, int linha, int dia, int mes, int ano, const char* formatoAno) {
    const core::TDateTime hoje = core::Date();
    c.Imp(linha, dia, core::FormatDateTime("dd", hoje), print::normal);
    c.Imp(linha, mes, MesExtenso(DecodificaDataHora(hoje).Mes), print::normal);
    c.Imp(linha, ano, core::FormatDateTime(formatoAno, hoje), print::normal);
}

void RodapeNelporaNorte(TCorrida& c) {
    TJanela& w = c.w;
    c.Imp(24, 22, Campo(w, "NOTAS"));
    c.Imp(24, 52, w.edSerie->Text());
    c.Imp(24, 116, Temperatura(w));
    c.Imp(26, 86, "QUINTAREL DISTRIBUIDORA LTDA");
    c.Imp(27, 86, c.consignatario);
    c.Imp(28, 86, Campo(w, "EMBARCADOR"));
    c.Imp(29, 29, w.edMeioTransporte->Text() + " - " + w.edPlaca->Text());
    c.Imp(29, 86, Campo(w, "DESTINO"));
    c.Imp(30, 30, HoraLacre(w));
    c.Imp(30, 86, w.edNumeroLacre->Text());
    c.Imp(31, 61, Vias(w));
    DataRodape(c, 34, 76, 86, 126, "yy");
}

void RodapeBelmira(TCorrida& c) {
    TJanela& w = c.w;
    c.Imp(24, 22, Campo(w, "NOTAS"));
    c.Imp(24, 52, w.edSerie->Text());
    c.Imp(24, 110, "Temp.: " + Temperatura(w));
    c.Imp(26, 90, Campo(w, "REMETENTE"));
    c.Imp(27, 35, Campo(w, "MARCA"));
    c.Imp(27, 90, c.consignatario);
    c.Imp(28, 90, Campo(w, "EMBARCADOR"));
    c.Imp(29, 50, w.edPlaca->Text());
    c.Imp(29, 90, Campo(w, "DESTINO"));
    c.Imp(30, 35, HoraLacre(w));
    c.Imp(30, 90, w.edNumeroLacre->Text());
    c.Imp(34, 55, Campo(w, "CIDADE") + ",", print::normal);
    DataRodape(c, 34, 88, 102, 129, "yy");
}

// Halvero prints in the job's default font, which it sets to 10 cpi; only the description
// and the place of shipment are condensed.
void RodapeHalvero(TCorrida& c) {
    TJanela& w = c.w;
    print::TRDprint& rd = w.RDprint1;
    const auto diversos = [&w](const char* campo) { return w.ImprimeDiversos ? std::string("DIVERSOS") : Campo(w, campo); };
    rd.Imp(24, 12, Campo(w, "NOTAS"));
    rd.Imp(24, 45, w.edSerie->Text());
    rd.Imp(24, 75, Temperatura(w));
    rd.Imp(26, 18, Campo(w, "REMETENTE"));
    rd.Imp(26, 56, diversos("CONSIGNATARIO"));
    rd.Imp(27, 17, "HALVERO - SIF " + Campo(w, "SIF"));
    rd.Imp(28, 23, "HALVERO");
    rd.Imp(28, 56, Campo(w, "REMETENTE"));
    rd.Imp(29, 18, w.edPlaca->Text());
    rd.Imp(29, 53, diversos("DESTINO"));
    if (w.edHoraLacre->Time() != 0) rd.Imp(30, 24, HoraLacre(w));
    rd.Imp(31, 13, w.edNumeroLacre->Text());
    rd.Imp(32, 55, w.edVias->Text());
    rd.ImpF(34, 47, core::Copy(Campo(w, "PONTO_EMBARQUE"), 1, 21), print::comp17);
    const core::TDateTime hoje = core::Date();
    rd.Imp(34, 66, core::FormatDateTime("dd", hoje));
    rd.Imp(34, 71, MesExtenso(DecodificaDataHora(hoje).Mes));
    rd.Imp(34, 89, core::FormatDateTime("yy", hoje));
}

void ItemHalvero(TCorrida& c) {
    db::Query& q = *c.w.Q_Relatorio;
    print::TRDprint& rd = c.w.RDprint1;
    rd.ImpF(c.linha, 4, core::Copy(q.FieldByName("DESCRICAO")->AsString(), 1, 50), print::comp17);
    rd.Imp(c.linha, 55, AlinhaDireita(core::FormatFloat(",0.000", q.FieldByName("PESO")->AsFloat()), 10));
    rd.Imp(c.linha, 66, AlinhaDireita(core::FormatFloat(",0.00", q.FieldByName("QUANTIDADE")->AsFloat()), 7));
    rd.Imp(c.linha, 78, q.FieldByName("NATUREZA_VOLUME")->AsString());
    ++c.linha;
}

}  // namespace

void OrdenaRelatorioPorProduto(db::Query& q) {
    q.Close();
    const std::string texto = q.SQL().Text();
    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM ( ");
    q.SQL().Add(texto);
    q.SQL().Add(" ) ORDER BY PRODUTO");
    q.Open();
}

}  // namespace layouts::certificado

namespace cert = layouts::certificado;

void ImprimeCertificadoAvulsoNelpora(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::TCorrida c(*F_Certificado, 11, 12, {.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110});
    cert::SeparadorCompacto(c, 9, [&c] { cert::RodapeCertificado(c, cert::Campo(c.w, "NOTAS")); });
}

void ImprimeCertificadoAvulsoNelporaNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::TCorrida c(*F_Certificado, 11, 12, {.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110});
    cert::SeparadorCompacto(c, 9, [&c] { cert::RodapeNelporaNorte(c); });
}

void ImprimeCertificadoAvulsoBelmira(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    cert::TCorrida c(*F_Certificado, 14, 10, {.descricao = 6, .peso = 70, .quantidade = 83, .natureza = 102});
    cert::SeparadorCompacto(c, 6, [&c] { cert::RodapeBelmira(c); });
}

void ImprimeCertificadoAvulsoHalvero(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = *F_Certificado;
    // Its own page on the job the window opened: the job takes it from the current page.
    w.RDprint1.SetTamanhoQteLinhas(44);
    w.RDprint1.SetTamanhoQteColunas(94);
    w.RDprint1.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S10cpp);
    cert::TCorrida c(w, 12, 10, {});
    c.marcaNaFontePadrao = true;
    const std::string consignatario = c.consignatario;
    const std::string destino = cert::Campo(w, "DESTINO");
    const auto padrao = [&w](int l, int coluna, const std::string& texto) { w.RDprint1.Imp(l, coluna, texto); };
    cert::SeparadorProprio(
        c,
        {.colunaMarca = 4, .marcaAbaixo = 1, .larguraSeparador = 90, .colunaSeparador = 3, .peca = 86, .colunaPeca = 4},
        [&c] { cert::RodapeHalvero(c); }, [&c] { cert::ItemHalvero(c); }, padrao, padrao,
        [&w, &consignatario, &destino] {
            w.Consignatario_Ini = consignatario;
            w.Destino_Ini = destino;
        });
}

void ImprimeCertificadoAvulsoFendrix(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = *F_Certificado;
    w.RDprint1.OpcoesPreview().SetPreview(true);
    cert::TCorrida c(w, 11, 12, {.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110});
    cert::TObservacaoSobItens obs(c, 9);
    db::Query& q = *w.Q_Relatorio;
    // The note's number as a whole number: the window's text of one note never holds " a ".
    const auto numero = [&q] { return static_cast<std::int64_t>(std::llround(q.FieldByName("NOTAS")->AsFloat())); };
    const auto rodape = [&c] { cert::RodapeCertificado(c, cert::Campo(c.w, "NOTAS")); };
    std::int64_t nota = numero();
    int continua = c.linha;
    while (!q.Eof()) {
        // Each note starts a page of its own, without a mark; its footer names the note
        // that ended.
        if (numero() != nota) {
            cert::RodapeCertificado(c, std::to_string(nota));
            c.linha = c.r0;
            w.RDprint1.Novapagina();
            c.peso = c.quantidade = 0;
            nota = numero();
        }
        if (c.Cheia()) c.Quebra(rodape, continua, 124);
        c.Item();
        obs.DepoisDoItem();
        q.Next();
        continua = c.linha;
        w.VerificaDiversos();
    }
    obs.Final();
    rodape();
}

void ImprimeGuiaTransitoAvulsoNelpora(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = *F_Certificado;
    cert::OrdenaRelatorioPorProduto(*w.Q_Relatorio);
    cert::TCorrida c(w, 12, 15, {.descricao = 5, .peso = 76, .quantidade = 96, .natureza = 115});
    cert::TObservacaoSobItens obs(c, 5);
    const auto rodape = [&c] { cert::RodapeGuia(c); };
    db::Query& q = *w.Q_Relatorio;
    while (!q.Eof()) {
        if (c.Cheia()) c.Quebra(rodape, 0, 0);
        c.Item(9);
        obs.DepoisDoItem();
        q.Next();
        w.VerificaDiversos();
    }
    obs.Final();
    rodape();
}
