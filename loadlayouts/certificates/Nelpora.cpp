// Nelpora's form: twelve product rows from row 11, a page that goes on closed by its lower
// block and "CONTINUA..." beside its last product, the lower block on rows 24 to 34.
// Nelpora and its northern plant print a line of "*" and up to three memo lines after the
// products; fendrix prints its observation block of "*", "Obs:" and the text padded with
// "X" inside each invoice's rows.
#include "loadlayouts/certificates/Nelpora.h"

#include <functional>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.h"
#include "loadlayouts/certificates/CertificadoNelpora.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace certificados::nelpora {
namespace {

namespace sql = CertificadoNelpora_sql;

// Rows and columns are passed to ImpF as they stand, with no offset added.
struct TCelula {
    int linha = 0, coluna = 0;
};

// The form's places.
struct TMapaNelpora {
    int r0, n;
    ColunasProduto produto;
    TCelula continua;  // the mark's column; its row is the page's last product line's
    TCelula notas, serie, pesoPagina, quantidadePagina, graus;
    TCelula remetente, consignatario, embarcador, origem, transporte, destino;
    TCelula horaLacre, numeroLacre, vias;
    TCelula dia, mes, ano;  // in [normal]
};

// Twelve rows from 11 put products on rows 11 to 22. A full page leaves d at 23, one row above the
// lower block on 24.
constexpr TMapaNelpora kNelpora{
    .r0 = 11, .n = 12,
    .produto = {.descricao = 9, .peso = 76, .quantidade = 97, .natureza = 110},
    .continua = {0, 124},
    .notas = {24, 22}, .serie = {24, 52}, .pesoPagina = {24, 76}, .quantidadePagina = {24, 97}, .graus = {24, 116},
    .remetente = {26, 86}, .consignatario = {27, 86}, .embarcador = {28, 86}, .origem = {28, 36},
    .transporte = {29, 29}, .destino = {29, 86},
    .horaLacre = {30, 30}, .numeroLacre = {30, 86}, .vias = {31, 61},
    .dia = {34, 76}, .mes = {34, 86}, .ano = {34, 126},
};

// Characters in one observation line. The memo chunks, fendrix's "*" row and the "X" padding all
// use it, so the row count in fendrix's form depends on it too.
constexpr int kLarguraObservacao = 126;

// The texts of one lower block; an empty origin is left out (only the standalone
// certificate has one).
struct TBloco {
    // Filled by each certificate just before a block is printed. A text left empty prints nothing,
    // since TForma::Bloco skips it. The page totals are not here but in TForma.
    std::string notas, serie, graus, remetente, consignatario, embarcador, origem, transporte, destino;
    std::string horaLacre, numeroLacre, vias;
    core::TDateTime data = 0;
};

// One page in progress: the next row, the row for the mark and the page's totals. The certificates
// move d and ultima themselves after each product line; Ejeta starts the next page. Cheia must be
// tested before printing a line, because ImpF is called with d whatever its value.
class TForma {
public:
    TForma(print::TRDprint& rd, TMapaNelpora m) : rd(rd), m(m), d(m.r0), ultima(m.r0) {}

    bool Cheia() const { return d - m.r0 == m.n; }

    // Prints the texts given and adds the totals gathered since the last Ejeta, so it must run
    // before Ejeta clears them.
    void Bloco(const TBloco& b) {
        auto imp = [&](TCelula c, const std::string& texto, print::TTipoFonte fonte = print::comp17) {
            if (!texto.empty()) rd.ImpF(c.linha, c.coluna, texto, fonte);
        };
        imp(m.notas, b.notas);
        imp(m.serie, b.serie);
        imp(m.pesoPagina, AlinhaDireita(core::FormatFloat(",0.000", totais.peso), 15));
        imp(m.quantidadePagina, AlinhaDireita(core::FormatFloat(",0.00", totais.quantidade), 10));
        imp(m.graus, b.graus);
        imp(m.remetente, b.remetente);
        imp(m.consignatario, b.consignatario);
        imp(m.embarcador, b.embarcador);
        imp(m.origem, b.origem);
        imp(m.transporte, b.transporte);
        imp(m.destino, b.destino);
        imp(m.horaLacre, b.horaLacre);
        imp(m.numeroLacre, b.numeroLacre);
        imp(m.vias, b.vias);
        imp(m.dia, core::FormatDateTime("dd", b.data), print::normal);
        imp(m.mes, MesExtenso(DecodificaDataHora(b.data).Mes), print::normal);
        imp(m.ano, core::FormatDateTime("yy", b.data), print::normal);
    }
    // The page goes on: its block, the mark, a new page with no totals.
    void Continua(const TBloco& b) {
        Bloco(b);
        rd.ImpF(ultima, m.continua.coluna, "CONTINUA...", print::comp17);
        Ejeta();
    }
    // Leaves ultima as it was; a caller that wants the mark on another row sets it before
    // Continua.
    void Ejeta() {
        rd.Novapagina();
        d = m.r0;
        totais = {};
    }
    // The text's first chunk at row d, padded with "X" to the chunk's width.
    void LinhaPreenchida(std::string& texto) {
        // Only the last chunk is ever short enough to be padded: 300 characters print as 126, 126
        // and 48 plus 78 "X". An empty text prints a whole row of "X", which is how callers fill
        // the rest of a page. The printed part is removed from texto, so a loop over it comes to
        // an end.
        if (core::Length(texto) < kLarguraObservacao)
            texto += ReplicaCaractere(U'X', kLarguraObservacao - core::Length(texto));
        rd.ImpF(d, m.produto.descricao,
                TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(texto, 1, kLarguraObservacao))), print::comp17);
        texto = core::Copy(texto, kLarguraObservacao + 1, core::Length(texto));
        ++d;
    }

    print::TRDprint& rd;
    // A copy, so a certificate can pass a map it has changed locally.
    const TMapaNelpora m;
    int d;
    int ultima;  // where "CONTINUA..." goes
    TotaisPagina totais;
};

std::string Campo(db::Query& q, const char* nome) { return q.FieldByName(nome)->AsString(); }
// A report without rows (no order selected) still prints its lower block.
std::string CampoOuVazio(db::Query& q, const char* nome) { return q.IsEmpty() ? std::string() : Campo(q, nome); }

// Spaces alone count as not typed, but a typed text is returned as it is, with its outer spaces.
std::string DigitadoOu(const ui::Edit* edit, std::string valor) {
    return core::Trim(edit->Text()).empty() ? std::move(valor) : edit->Text();
}

// Without a matching row the name is empty, and the block then prints no sender.
std::string RazaoSocialPirelna() {
    auto q = NovaQuery(sql::RazaoSocialPirelna);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("RAZAO_SOCIAL")->AsString();
}

std::string Hora(const ui::DateEdit* edit) {
    return core::FormatDateTime(core::Settings().LongTimeFormat, core::TimeOf(edit->Time()));
}

// The row's own slots of a lower block.
struct TLinhaBloco {
    // Held by value so that an invoice's block can still be printed after the cursor has gone on
    // to the next invoice.
    std::string notas, remetente, transporte, destino, numeroLacre;
};
TLinhaBloco LinhaBloco(db::Query& q) {
    return {Campo(q, "NOTAS"), Campo(q, "REMETENTE"), Campo(q, "MEIO_TRANSPORTE"), Campo(q, "DESTINO"),
            Campo(q, "NUMERO_LACRE")};
}

// What every block of the load window's certificates takes from the window.
TBloco BlocoDaJanela(TF_CertificadoInspecao& w, const TLinhaBloco& linha) {
    // Sender, consignee, shipper and origin stay empty for the caller to fill in, since their
    // rules differ by certificate. The date is today's unless the caller replaces it. Copies are
    // printed with two digits, so 3 gives "03".
    TBloco b;
    b.notas = linha.notas;
    b.serie = w.edSerie->Text();
    b.graus = w.edGrau1->Text() + " " + w.edGrau2->Text();
    b.transporte = linha.transporte;
    // Read when the block is built, so a page closed earlier may carry a name and a later one
    // "DIVERSOS".
    b.destino = w.ImprimeDiversos ? "DIVERSOS" : linha.destino;
    b.horaLacre = Hora(w.TervanDateTimeEdit3);
    b.numeroLacre = linha.numeroLacre;
    b.vias = core::FormatFloat("00", w.edVias->Value());
    b.data = core::Date();
    return b;
}

// Prints on row f.d and hands over the page totals; the callers move f.d on afterwards.
void ProdutoNaForma(TF_CertificadoInspecao& w, TForma& f) {
    ImprimeLinhaProduto(w, f.rd, f.d, f.m.produto, 0, f.totais);
}

// After the products: a line of "*" unless the page just began, then the memo in three
// chunks of 126 when its trimmed length reaches each; a full page goes on first.
void MemoNelpora(TF_CertificadoInspecao& w, TForma& f, const std::function<void()>& continua) {
    // A full page with an empty memo has nothing more to print and skips this step. With memo
    // lines it goes on first, and the new page then gets no "*" line because d is back at r0.
    if (w.Memo1->Lines().Count() > 0 || !f.Cheia()) {
        if (f.Cheia()) continua();
        if (f.d != f.m.r0) {
            f.rd.ImpF(f.d, f.m.produto.descricao, ReplicaCaractere(U'*', 73), print::normal);
            ++f.d;
        }
    }
    const std::string memo = w.Memo1->Text();
    const int tamanho = core::Length(core::Trim(memo));
    // Chunks start at 1, 127 and 253. A trimmed length of 200 prints two, as 253 is past it; text
    // beyond character 378 is not printed.
    for (int inicio = 1; inicio <= 253; inicio += kLarguraObservacao) {
        if (tamanho < inicio) break;
        // The "*" line can itself fill the page: eleven products end on row 21, the "*" goes on
        // 22, and the first memo line needs a new page.
        if (f.Cheia()) continua();
        f.rd.ImpF(f.d, f.m.produto.descricao,
                  TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(memo, inicio, kLarguraObservacao))),
                  print::comp17);
        ++f.d;
    }
}

// Replaces the window's report query with the one by invoice and leaves it on its first row. The
// SQL has to be complete, with the FENDRIX block switched on where wanted, before Open runs it.
void AbreRelatorioPorNota(TF_CertificadoInspecao& w, bool fendrix) {
    db::Query& q = *w.Q_Relatorio;
    q.Close();
    q.SQL().Clear();
    for (const std::string& linha : sql::RelatorioPorNota) q.SQL().Add(linha);
    if (fendrix) AtivaBlocosSQL(&q, {"FENDRIX"}, true);
    q.Open();
    q.First();
}

// The observation of fendrix's block: the memo and the row's order observation.
std::string TextoFendrix(TF_CertificadoInspecao& w) {
    return core::Trim(w.Memo1->Text() + " " + Campo(*w.Q_Relatorio, "OBSERVACAO_CERTIFICADO"));
}
// The 126 "*" fill the first line exactly, so "Obs:" starts the second one and leaves 122
// characters of text there.
std::string BlocoObservacaoFendrix(const std::string& texto) {
    return ReplicaTexto("*", kLarguraObservacao) + "Obs:" + texto;
}

}  // namespace
}  // namespace certificados::nelpora

using namespace certificados::nelpora;

// Works on the report the window already has open. Sender, shipper and consignee are fixed from
// the first row; the rest of the block is read when a page closes.
void ImprimeCertificadoSanitarioNelpora(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    db::Query& q = *w.Q_Relatorio;
    TForma f(w.RDprint2, kNelpora);
    q.First();
    const std::string consignatario = Campo(q, "CONSIGNATARIO");
    std::string remetente = Campo(q, "REMETENTE"), embarcador = Campo(q, "EMBARCADOR");
    if (remetente == "PIRELNA") {
        remetente = RazaoSocialPirelna();
        embarcador = "FRIGORIFICO NELPORA LTDA";
    }
    // Built anew for each page, because the row, ImprimeDiversos and the totals can change between
    // two blocks.
    auto bloco = [&] {
        TBloco b = BlocoDaJanela(w, LinhaBloco(q));
        const bool transferencia = w.CheckBox2->Checked();
        b.remetente = transferencia ? w.edtRemetente->Text() : remetente;
        b.consignatario = w.ImprimeDiversos ? "DIVERSOS" : consignatario;
        b.embarcador = transferencia ? w.edtEmbarcador->Text() : embarcador;
        return b;
    };
    auto continua = [&] { f.Continua(bloco()); };
    while (!q.Eof()) {
        if (f.Cheia()) continua();
        ProdutoNaForma(w, f);
        q.Next();
        // The mark's row is the product just printed, and d moves to the next free row.
        f.ultima = f.d++;
        w.VerificaDiversos();
    }
    MemoNelpora(w, f, continua);
    f.Bloco(bloco());
}

void ImprimeCertificadoSanitarioNelporaNorte(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    db::Query& q = *w.Q_Relatorio;
    // The list is emptied first so that orders from an earlier print do not stay in it, and filled
    // before the report is opened.
    LimpaClausulaIn(0);
    for (std::int64_t pedido : w.PedidosSelecionados()) InsereClausulaIn(0, Variant(pedido));
    AbreRelatorioPorNota(w, false);
    TMapaNelpora norte = kNelpora;
    // The northern plant's form differs only here: the quantity total starts at column 96 instead
    // of 97.
    norte.quantidadePagina.coluna = 96;
    TForma f(w.RDprint2, norte);
    const std::string consignatario = CampoOuVazio(q, "CONSIGNATARIO");
    std::string nota = CampoOuVazio(q, "NOTAS");
    const std::string empresa = w.Q_Empresa->FieldByName("NOME_EMPRESA")->AsString();
    auto bloco = [&](const TLinhaBloco& linha) {
        TBloco b = BlocoDaJanela(w, linha);
        b.remetente = linha.remetente;
        b.consignatario = w.ImprimeDiversos ? "DIVERSOS" : consignatario;
        b.embarcador = empresa;
        return b;
    };
    // An invoice's block is its own last row's, not the next invoice's first.
    TLinhaBloco ultimaDaNota = q.IsEmpty() ? TLinhaBloco{} : LinhaBloco(q);
    while (!q.Eof()) {
        // Each change of invoice closes the page and starts another, so the rows must come grouped
        // by invoice. This test stands before the one for a full page: an invoice of exactly
        // twelve rows is closed plainly, while in the other order it would get "CONTINUA..."
        // although nothing of it follows.
        if (Campo(q, "NOTAS") != nota) {
            TLinhaBloco fechada = ultimaDaNota;
            fechada.notas = nota;
            f.Bloco(bloco(fechada));
            f.Ejeta();
            nota = Campo(q, "NOTAS");
        }
        // The row on the cursor belongs to the invoice being printed, as a change was handled
        // above, so its texts suit this block.
        if (f.Cheia()) f.Continua(bloco(LinhaBloco(q)));
        ProdutoNaForma(w, f);
        // Taken before Next, while the cursor is still on the row just printed.
        ultimaDaNota = LinhaBloco(q);
        q.Next();
        f.ultima = f.d++;
        w.VerificaDiversos();
    }
    // Does the work of TForma::Continua with one line more: the company's name on row 28, where
    // the block's origin slot stays empty on this certificate.
    MemoNelpora(w, f, [&] {
        f.Bloco(bloco(LinhaBloco(q)));
        f.rd.ImpF(28, 30, empresa, print::comp17);
        f.rd.ImpF(f.ultima, f.m.continua.coluna, "CONTINUA...", print::comp17);
        f.Ejeta();
    });
    f.Bloco(bloco(q.IsEmpty() ? TLinhaBloco{} : LinhaBloco(q)));
}

void ImprimeCertificadoSanitarioFendrix(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    db::Query& q = *w.Q_Relatorio;
    AbreRelatorioPorNota(w, true);
    TForma f(w.RDprint2, kNelpora);
    // An empty report has no order observation to read, so the memo alone is used.
    std::string texto = q.IsEmpty() ? core::Trim(w.Memo1->Text()) : TextoFendrix(w);
    std::string o = BlocoObservacaoFendrix(texto);
    // Rows the observation needs, rounded up; 0 turns the block off. A text of 200 characters
    // makes 126 + 4 + 200 = 330, and (330 + 125) / 126 gives 3: the "*" row, a full row and one of
    // 78 characters padded with "X".
    const int k = texto.empty() ? 0 : (core::Length(o) + kLarguraObservacao - 1) / kLarguraObservacao;
    // Products printed for the current invoice. It goes on counting over a continued page and
    // returns to zero only when the invoice changes.
    int linhasNota = 0;
    const std::string consignatario = DigitadoOu(w.edit_consignatario, CampoOuVazio(q, "CONSIGNATARIO"));
    std::string remetente, embarcador;
    if (CampoOuVazio(q, "REMETENTE") == "PIRELNA") {
        remetente = RazaoSocialPirelna();
        embarcador = "FRIGORIFICO NELPORA LTDA";
    } else {
        remetente = DigitadoOu(w.edit_remetente, CampoOuVazio(q, "REMETENTE"));
        embarcador = DigitadoOu(w.edit_embarcador, CampoOuVazio(q, "EMBARCADOR"));
    }
    const core::TDateTime digitada = w.edit_data_emissao->Date();
    // An empty date edit, 0 or less, falls back to the server's clock, not to this machine's.
    const core::TDateTime data = digitada > 0 ? digitada : DataHoraServidor();
    std::string nota = CampoOuVazio(q, "NOTAS");
    auto bloco = [&](const TLinhaBloco& linha) {
        TBloco b = BlocoDaJanela(w, linha);
        b.remetente = remetente;
        b.consignatario = w.ImprimeDiversos ? "DIVERSOS" : consignatario;
        b.embarcador = embarcador;
        b.data = data;
        return b;
    };
    TLinhaBloco ultimaDaNota = q.IsEmpty() ? TLinhaBloco{} : LinhaBloco(q);
    while (!q.Eof()) {
        if (Campo(q, "NOTAS") != nota) {
            TLinhaBloco fechada = ultimaDaNota;
            fechada.notas = nota;
            f.Bloco(bloco(fechada));
            linhasNota = 0;
            f.Ejeta();
            nota = Campo(q, "NOTAS");
        }
        if (f.Cheia()) f.Continua(bloco(LinhaBloco(q)));
        ProdutoNaForma(w, f);
        ++linhasNota;
        ++f.d;
        // The block is due when only its k rows are left on the page or when the invoice's last
        // product is out. With k = 3 it starts after nine products, on rows 20 to 22; an invoice
        // of four starts it on row 15, and the "X" rows fill down to 22.
        if (k > 0 && (f.d - f.m.r0 == f.m.n - k || q.FieldByName("QTDE_ITEM_NOTA")->AsInteger() == linhasNota)) {
            // Goes on until the text is used up and the page is full, so the next product finds no
            // room and starts a new page.
            while (!o.empty() || !f.Cheia()) {
                // A block that runs into the lower block's rows goes on on a new page.
                if (f.Cheia()) {
                    f.ultima = f.d;
                    f.Continua(bloco(LinhaBloco(q)));
                }
                f.LinhaPreenchida(o);
            }
            // LinhaPreenchida has used o up, so it is built again for the next time the block is
            // due, which can be on the same invoice's next page.
            texto = TextoFendrix(w);
            o = BlocoObservacaoFendrix(texto);
        }
        ultimaDaNota = LinhaBloco(q);
        q.Next();
        // d has already moved on, so here the mark goes on the row below the last one printed, 23
        // on a full page, and not beside the last product.
        f.ultima = f.d;
        w.VerificaDiversos();
    }
    // One "*" line closes the products when there is no observation. The order of the tests
    // matters: an empty report still has d at r0, so TextoFendrix is not reached without a row to
    // read.
    if (!f.Cheia() && f.d != f.m.r0 && TextoFendrix(w).empty())
        f.rd.ImpF(f.d, f.m.produto.descricao, ReplicaCaractere(U'*', kLarguraObservacao), print::comp17);
    f.Bloco(bloco(q.IsEmpty() ? TLinhaBloco{} : LinhaBloco(q)));
}

// Takes its lower block from the standalone window's edits and only the products from the query,
// so its block does not depend on the cursor.
void ImprimeCertificadoSanitarioAvulsoFendrix(TF_CertificadoInspecaoAvulsa*& Form) {
    TF_CertificadoInspecaoAvulsa& w = *Form;
    db::Query& q = *w.Q_Certificado_Avulsa;
    TForma f(w.RDprint1, kNelpora);
    std::string o = core::Trim(w.Memo1->Text());
    auto bloco = [&] {
        TBloco b;
        b.notas = w.Edit8->Text();
        b.serie = w.Edit9->Text();
        b.graus = w.Edit10->Text() + " " + w.Edit11->Text();
        b.remetente = w.Edit13->Text();
        b.consignatario = w.Edit2->Text();
        b.embarcador = w.Edit15->Text();
        b.origem = w.Edit14->Text();
        b.transporte = w.Edit3->Text();
        b.destino = w.Edit4->Text();
        b.horaLacre = w.Edit5->Text();
        // Edit14 is used twice, as the origin and after the slash in the seal number; the slash
        // prints even when both edits are empty.
        b.numeroLacre = w.Edit6->Text() + " / " + w.Edit14->Text();
        b.vias = w.Edit7->Text();
        b.data = core::Date();
        return b;
    };
    auto continua = [&] { f.Continua(bloco()); };
    q.First();
    while (!q.Eof()) {
        if (f.Cheia()) continua();
        const double peso = q.FieldByName("PESO")->AsFloat(), volume = q.FieldByName("VOLUME")->AsFloat();
        // These columns repeat the ones in kNelpora.produto, while the observation below uses the
        // map's; a change to one must be made in the other.
        f.rd.ImpF(f.d, 9, q.FieldByName("DESCRICAO")->AsString(), print::comp17);
        f.rd.ImpF(f.d, 76, AlinhaDireita(core::FormatFloat(",0.000", peso), 15), print::comp17);
        f.rd.ImpF(f.d, 97, AlinhaDireita(core::FormatFloat(",0.00", volume), 10), print::comp17);
        f.rd.ImpF(f.d, 110, q.FieldByName("NATUREZA")->AsString(), print::comp17);
        // The totals are added up here because this loop does not go through ProdutoNaForma.
        f.totais.peso += peso;
        f.totais.quantidade += volume;
        q.Next();
        f.ultima = f.d++;
    }
    // As in MemoNelpora, a full page goes on only if the memo has lines, and a page just begun
    // gets no "*" line.
    if (w.Memo1->Lines().Count() > 0 || !f.Cheia()) {
        if (f.Cheia()) continua();
        if (f.d != f.m.r0) {
            f.rd.ImpF(f.d, 9, ReplicaCaractere(U'*', 73), print::normal);
            ++f.d;
        }
    }
    if (!f.Cheia()) {
        // An empty memo still passes through here and fills the free rows with "X". A long one
        // goes on over as many pages as it needs, and the last is filled to row 22.
        while (!o.empty() || !f.Cheia()) {
            if (f.Cheia()) continua();
            f.LinhaPreenchida(o);
        }
    }
    f.Bloco(bloco());
}
