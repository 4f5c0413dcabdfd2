// The trade-bill layouts. The printer-file members compose the whole dispatch in the list's
// buffer `F` and hand the bytes to the print session, which gives a printer them unchanged
// and whatever shows pages the pages read back; no file, no shell. The titles of what was
// delivered are marked in one transaction afterwards, so a failed delivery marks nothing.
#include "layouts/duplicata/Duplicata.h"

#include <cstdint>
#include <vector>

#include "layouts/duplicata/Duplicata.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/PrintSession.h"
#include "platform/print/Charset.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::duplicata {

namespace sql = Duplicata_sql;

// Pads or cuts the text to exactly n characters: n blanks go on first, then the first n characters
// are kept. "ABC" with n = 5 becomes "ABC" and two blanks, while a text longer than n loses its
// end. Conta relies on that fixed width to place the field that follows.
std::string CompletaEspacosQuintarel(const std::string& texto, int n) {
    std::string s = texto + std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
    return core::Copy(s, 1, n);
}

// The page geometry by which the delivered bytes are read back. The 36 lines must match what Conta
// writes for a bill, or the pages read back drift away from the bills.
print::PrinterFileForm Forma() {
    return {.lines = 36, .columns = 136, .pitch = print::TFonteTamanhoPadrao::S17cpp,
            .lpp = print::TTamanhoQteLPP::Seis, .title = "Duplicata"};
}

// A value without a single digit, the empty one included, comes back as it is. Otherwise "J"
// selects the CNPJ mask and every other person type, an empty one too, the CPF mask.
std::string Documento(const std::string& cgc, const std::string& tipoPessoa) {
    bool digitos = false;
    for (char c : cgc) digitos = digitos || (c >= '0' && c <= '9');
    if (!digitos) return cgc;
    std::string t = cgc;
    return tipoPessoa == "J" ? FormataCNPJ(t) : FormataCPF(t);
}

namespace {

// The database must already be registered under this name, since the pointer is dereferenced at
// once.
db::Database& Banco() { return *db::Database::Find("Data_Base"); }

std::string Texto(db::Query& q, const char* campo) { return q.FieldByName(campo)->AsString(); }

// A null date prints as nothing instead of as the date that stands for zero. The format is the
// session's short one, so the width of the result follows the settings.
std::string Data(db::Query& q, const char* campo) {
    db::Field* f = q.FieldByName(campo);
    if (f->IsNull()) return "";
    return core::FormatDateTime(core::Settings().ShortDateFormat, f->AsDateTime());
}

// Upper case in the letters a to z only: accented letters keep their case.
std::string MaiusculasAz(std::string s) {
    // Works byte by byte on the function's own copy. The bytes of a multi-byte UTF-8 letter all
    // lie outside a to z, so no accented letter can be damaged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// n must not be negative: the cast would turn it into an enormous length. The callers here pass
// literals.
std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// ---------------------------------------------------------------- the printer files

struct TLinhasArquivo {
    std::vector<std::string> linhas;
    void Linha(int n, std::string texto) {
        if (static_cast<int>(linhas.size()) < n) linhas.resize(static_cast<std::size_t>(n));
        linhas[static_cast<std::size_t>(n - 1)] = std::move(texto);
    }
};

// The amount in words of the bill in three pieces of 90.
void Extenso(TF_Nota_Faturada& w, double valor) {
    // The component spells out the value it was last given, so the value is set before the text is
    // read. The pieces start at 1, 91 and 181; words beyond character 270 are not printed. They
    // stay in the window's texto1 to texto3, where the caller picks them up.
    w.Extenso1.SetValue(valor);
    w.extenso = w.Extenso1.Text();
    w.texto1 = MaiusculasAz(core::Copy(w.extenso, 1, 90));
    w.texto2 = MaiusculasAz(core::Copy(w.extenso, 91, 90));
    w.texto3 = MaiusculasAz(core::Copy(w.extenso, 181, 90));
}

// Selects the line table in Conta and, in Arquivo, the statement that is opened and whether titles
// are marked.
enum class TMembro { Fendrix, Meroka, Quintarel };

// One bill of 36 lines, the member's table.
void Conta(TF_Nota_Faturada& w, db::Query& q, TMembro m) {
    // Must run for each row before the table is filled, because the tables take the words from the
    // window's texto fields.
    Extenso(w, q.FieldByName("valor")->AsFloat());
    const std::string emissao = Data(q, "data_emissao"), vencimento = Data(q, "data_vencimento");
    // Six digits with leading zeros, so 1234 prints as 001234 and the amount after it keeps its
    // column.
    const std::string nota = core::FormatFloat("000000", static_cast<double>(q.FieldByName("nota_saida")->AsInteger()));
    const std::string valor = core::FormatFloat("###,###,##0.00", q.FieldByName("valor")->AsFloat());
    const std::string titulo = Texto(q, "numero_titulo"), razao = Texto(q, "razao_social");
    const std::string endereco = Texto(q, "endereco"), cidade = Texto(q, "descricao"), uf = Texto(q, "uf");
    const std::string cep = Texto(q, "cep"), cgc = Texto(q, "cgc"), ie = Texto(q, "inscricao_estadual");
    TLinhasArquivo a;
    a.Linha(1, "\x1b\x0f");
    switch (m) {
        case TMembro::Fendrix:
            a.Linha(6, Brancos(90) + emissao);
            // Positions on this row are relative: the blanks count from the end of the value
            // before. The note fills columns 39 to 44 and the amount starts at 62; an amount of 8
            // characters puts the title number at 87, and one of 9 characters at 88.
            a.Linha(10, Brancos(38) + nota + Brancos(17) + valor + Brancos(17) + titulo + Brancos(9) + vencimento);
            a.Linha(17, Brancos(47) + razao);
            a.Linha(18, Brancos(47) + endereco);
            a.Linha(19, Brancos(47) + core::Trim(cidade) + Brancos(54) + uf);
            a.Linha(20, Brancos(47) + cidade + " - " + uf + Brancos(43) + cep);
            // The city is trimmed because the blanks after it are counted from its last character;
            // trailing blanks from the database would push the state further right.
            a.Linha(21, Brancos(47) + endereco);
            a.Linha(22, Brancos(47) + cgc + Brancos(43) + ie);
            a.Linha(25, Brancos(47) + w.texto1);
            a.Linha(26, Brancos(47) + w.texto2);
            a.Linha(27, Brancos(47) + w.texto3);
            break;
        case TMembro::Meroka:
            a.Linha(8, Brancos(90) + emissao);
            a.Linha(11, Brancos(38) + nota + Brancos(17) + valor + Brancos(17) + titulo + Brancos(9) + vencimento);
            a.Linha(16, Brancos(47) + razao);
            a.Linha(17, Brancos(47) + endereco);
            a.Linha(18, Brancos(47) + core::Trim(cidade) + Brancos(11) + uf + Brancos(8) + cep);
            a.Linha(19, Brancos(47) + cidade + " - " + uf);
            a.Linha(20, Brancos(47) + cgc + Brancos(43) + ie);
            a.Linha(22, Brancos(47) + w.texto1);
            a.Linha(23, Brancos(47) + w.texto2);
            a.Linha(24, Brancos(47) + w.texto3);
            break;
        case TMembro::Quintarel:
            a.Linha(7, Brancos(98) + emissao);
            a.Linha(11, Brancos(35) + nota + Brancos(17) + valor + Brancos(17) + titulo + Brancos(13) + vencimento);
            a.Linha(16, Brancos(39) + razao);
            // The fixed width of 66 keeps the district in place for any address: 39 + 66 + 10
            // blanks and text put it at column 116, with 21 columns left of the form's 136.
            a.Linha(17, Brancos(39) + CompletaEspacosQuintarel(core::Trim(endereco), 66) + Brancos(10) + Texto(q, "BAIRRO"));
            // Same scheme: 39 + 62 + 3 puts the state at column 105, and a two-letter state puts
            // the postal code at 115.
            a.Linha(18, Brancos(39) + CompletaEspacosQuintarel(core::Trim(cidade), 62) + Brancos(3) + uf + Brancos(8) + cep);
            a.Linha(19, Brancos(39) + cidade + " - " + uf);
            a.Linha(20, Brancos(39) + cgc + Brancos(44) + ie);
            a.Linha(22, Brancos(39) + w.texto1);
            a.Linha(23, Brancos(39) + w.texto2);
            a.Linha(24, Brancos(39) + w.texto3);
            break;
    }
    a.Linha(36, "");
    // Appends to what earlier bills left in the buffer; Arquivo empties it once, before the first
    // bill.
    for (const std::string& l : a.linhas) w.F += l + "\r\n";
}

// The list's bill statement over the notes of key 0, in note order.
void AbreContas(TF_Nota_Faturada& w) {
    // The statement is put together afresh from the window's base text plus the selection, so a
    // second call does not add the selection twice.
    db::Query& q = *w.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(w.sql_impressao_duplicata);
    for (const std::string& l : sql::SelecaoChave0) q.SQL().Add(l);
    q.Open();
}

// A load list of marchant orders without titles bills its notes by their payment condition.
void AbreContasOuSemTitulo(TF_Nota_Faturada& w) {
    // The fallback is tried only when the normal statement finds no row. It then needs a count
    // above zero for the load list of the note on which Q_Nota_Fiscal stands; otherwise the query
    // stays open and empty.
    AbreContas(w);
    if (!w.Q_Impressao_Duplicata->IsEmpty()) return;
    db::Query& m = *w.Q_VerificaMarchant;
    m.Close();
    m.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(w.Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    m.Open();
    if (m.FieldByName("QUANTIDADE")->AsInteger() > 0) {
        // AbreContas takes its base text from this field, so the swap has to come before the
        // second call.
        w.sql_impressao_duplicata = w.Q_DuplicataSemTitulo->SQL().Text();
        AbreContas(w);
    }
}

// Opens the member's statement, composes one bill per row while collecting title numbers, converts
// and delivers the whole, and marks the titles last. With no rows the file still goes out, holding
// just the closing sequence.
void Arquivo(TF_Nota_Faturada& w, TMembro m) {
    // The buffer belongs to the window and outlives the call; bills of an earlier dispatch would
    // otherwise be sent again.
    w.F.clear();
    if (m == TMembro::Quintarel) {
        db::Query& q = *w.Q_Impressao_Duplicata;
        q.Close();
        q.SQL().Clear();
        for (const std::string& l : sql::Quintarel) q.SQL().Add(l);
        q.Open();
    } else {
        AbreContasOuSemTitulo(w);
    }
    db::Query& q = *w.Q_Impressao_Duplicata;
    std::vector<std::int64_t> titulos;
    // Quintarel's bills are never marked as printed: its list of titles stays empty and the
    // function returns right after delivery.
    const bool marca = m != TMembro::Quintarel;
    for (q.First(); !q.Eof(); q.Next()) {
        Conta(w, q, m);
        // The rows of the notes without titles carry no title to mark.
        if (marca && q.FindField("sequencial_titulo_receber") && !q.FieldByName("sequencial_titulo_receber")->IsNull()) {
            const std::int64_t t = q.FieldByName("sequencial_titulo_receber")->AsInteger();
            // A title number of zero or less is not a title to mark, even when the column is
            // filled.
            if (t > 0) titulos.push_back(t);
        }
    }
    w.F += "\x1b\x12\r\n";
    // The text is composed in UTF-8, where an accented letter takes several bytes. Code page 1252
    // has one byte per character, so the letters take one column each on paper.
    const std::string bytes = print::ToCp1252(print::DecodeUtf8(w.F));
    // A destination that refuses the file raises here: nothing is marked.
    print::Session().Sink()->DeliverPrinterFile(bytes, print::ReadPrinterFile(bytes, Forma()), {});
    if (titulos.empty()) return;
    // Opened only when there is something to mark. An update that raises leaves the loop before
    // Commit.
    db::Transaction t(Banco());
    for (std::int64_t titulo : titulos) {
        auto u = NovaQuery(sql::MarcaImpressa);
        u->ParamByName("p_sequencial_titulo_receber")->SetAsInteger(titulo);
        u->ExecSQL();
    }
    t.Commit();
}

// ---------------------------------------------------------------- the bill job

// The amount in words filled with asterisks, in three pieces of 43 for the form.
void ExtensoAsteriscos(TF_Nota_Faturada& w, double valor) {
    // The space and 135 asterisks outnumber the 129 characters printed, so even a short amount
    // fills the three pieces. Words of 50 characters give 43 on the first line, then 7, a blank
    // and 35 asterisks, then 43 asterisks. Words beyond character 129 are cut.
    w.Extenso1.SetValue(valor);
    w.extenso = core::Trim(w.Extenso1.Text() + " " + ReplicaCaractere(U'*', 135));
    // Accents go first because MaiusculasAz raises only a to z: "ç" becomes "c" and then "C". In
    // the other order it would stay lower case.
    const auto peca = [&](int inicio) { return MaiusculasAz(RemoveAcentos(core::Copy(w.extenso, inicio, 43))); };
    w.texto1 = peca(1);
    w.texto2 = peca(44);
    w.texto3 = peca(87);
}

std::string LinhaEmissao(core::TDateTime d) {
    return core::FormatDateTime("dd", d) + " DE " + MaiusculasAz(MesExtenso(DecodificaDataHora(d).Mes)) + " DE " +
           core::FormatDateTime("yyyy", d);
}

// A bill due on its issue date is payable on presentation and shows that text in place of the
// date. The two values are compared whole, so a differing time of day counts as a different date.
// A null due date gives an empty text.
std::string Vencimento(db::Query& q) {
    db::Field* emissao = q.FieldByName("data_emissao");
    db::Field* vencimento = q.FieldByName("data_vencimento");
    if (!emissao->IsNull() && !vencimento->IsNull() && emissao->AsDateTime() == vencimento->AsDateTime())
        return "C/Apresen.";
    return Data(q, "data_vencimento");
}

// Right-aligned so that the cents of all amounts end in one column: 1234.5 takes 8 characters and
// gets 2 blanks in front at the default width.
std::string Dinheiro(double v, int largura = 10) { return AlinhaDireita(core::FormatFloat(",0.00", v), largura); }

// Lotavia's conditions, asked once per dispatch; the answer is the sentence's argument,
// never its format.
void CondicoesEspeciais(TF_Nota_Faturada& w) {
    // The flag lives on the window, so the question is skipped for as long as it stays set there.
    if (w.VerificouCondEspeciais) return;
    const std::string resposta = ui::InputBox("Condições Especiais", "", "5,00%");
    // Trimming serves the test alone; the answer goes into the sentence as typed. A blank answer
    // leaves the sentence empty.
    if (core::Trim(resposta).empty())
        w.CondEspeciais.clear();
    else
        w.CondEspeciais = "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
    // Set after a blank answer too, so declining the sentence is not asked about again.
    w.VerificouCondEspeciais = true;
}

// No dispatcher fills key 2 with titles: the open titles of the notes of key 1 stand in.
void TitulosChave2() {
    // Titles already present under key 2 are left alone, so a repeated call does not insert them
    // twice.
    auto n = NovaQuery(sql::TitulosNaChave2);
    n->Open();
    if (n->FieldByName("QUANTIDADE")->AsInteger() > 0) return;
    auto t = NovaQuery(sql::TitulosDasNotas);
    for (t->Open(); !t->Eof(); t->Next()) InsereClausulaIn(2, Variant(t->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger()));
}

// Each title is a print job of its own, with its own set-up question and its own marking. A
// failure at a later bill therefore leaves the earlier ones printed and marked, unlike the
// all-or-nothing delivery of Arquivo.
void ImprimeLotavia(TF_Nota_Faturada& w) {
    CondicoesEspeciais(w);
    // Has to come before the statement below is opened, as titles inserted afterwards would not be
    // in its result.
    TitulosChave2();
    db::Query& q = *w.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().Clear();
    for (const std::string& l : sql::Lotavia) q.SQL().Add(l);
    q.Open();
    // Only the text is set here; the query needs a title number and is opened once per bill
    // further down.
    db::Query& obs = *w.Q_Titulo_Observacao;
    obs.Close();
    obs.SQL().Clear();
    for (const std::string& l : sql::TituloObservacao) obs.SQL().Add(l);
    auto produtor = NovaQuery(sql::Produtor);
    print::TRDprint& rd = w.RDPrintDup;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::int64_t titulo = q.FieldByName("sequencial_titulo_receber")->AsInteger();
        rd.Abrir();
        std::string acordo;
        {
            auto a = NovaQuery(sql::AcordoComercial);
            a->ParamByName("sequencial_titulo_receber")->SetAsInteger(titulo);
            a->Open();
            // Printed only next to a rebate: a bill without one does not show the agreement.
            if (!a->IsEmpty()) acordo = "REF. ACORDO COMERCIAL";
        }
        produtor->Close();
        produtor->ParamByName("p_sequencial_titulo_receber")->SetAsInteger(titulo);
        produtor->Open();
        // The fallback works column by column. A producer row with an address but no postal code
        // prints the producer's address with the customer's own postal code.
        const auto doProdutor = [&](const char* coluna, const std::string& proprio) {
            if (produtor->IsEmpty()) return proprio;
            const std::string v = produtor->FieldByName(coluna)->AsString();
            return v.empty() ? proprio : v;
        };
        const core::TDateTime emissao = q.FieldByName("Data_Emissao")->AsDateTime();
        rd.Imp(7, 56, LinhaEmissao(emissao));
        rd.Imp(9, 7, MaiusculasAz(MesExtenso(DecodificaDataHora(emissao).Mes)));
        rd.Imp(9, 22, core::FormatDateTime("yyyy", emissao));
        rd.ImpF(11, 29, Texto(q, "numero_titulo"), print::comp17);
        rd.Imp(11, 38, "R$");
        rd.Imp(11, 41, Dinheiro(q.FieldByName("valor")->AsFloat()));
        rd.ImpF(11, 53, Texto(q, "numero_titulo"), print::comp17);
        rd.ImpF(11, 62, Vencimento(q), print::comp12);
        const double abatimento = q.FieldByName("abatimento")->AsFloat();
        // The rebate wins: when a bill has both, the discount and its date are not printed.
        if (abatimento > 0) {
            rd.ImpF(13, 36, "R$ " + Texto(q, "abatimento") + " " + acordo, print::comp17);
        } else if (q.FieldByName("desconto")->AsFloat() > 0) {
            rd.Imp(13, 38, Texto(q, "desconto"));
            rd.Imp(13, 60, Texto(q, "data_desconto"));
        }
        rd.ImpF(14, 38, w.CondEspeciais, print::comp17);
        rd.Imp(14, 40 + core::Length(w.CondEspeciais), " ");
        rd.Imp(15, 39, Texto(q, "razao_social"));
        rd.Imp(16, 39, doProdutor("ENDERECO", Texto(q, "ENDERECO")));
        rd.Imp(17, 39, doProdutor("CIDADE", Texto(q, "descricao")));
        rd.ImpF(17, 66, doProdutor("CEP", Texto(q, "cep")), print::comp17);
        rd.ImpF(17, 77, doProdutor("UF", Texto(q, "uf")) + " ", print::comp17);
        const std::string praca = Texto(q, "praca_pagamento");
        rd.ImpF(18, 39, core::Copy(praca, 1, 70), print::comp17);
        rd.Imp(18, 39 + core::Length(praca), "");
        rd.ImpF(19, 39, core::Copy(Texto(q, "bairro_cobranca"), 1, 50), print::comp17);
        rd.ImpF(20, 39, Documento(Texto(q, "CGC"), Texto(q, "Tipo_Pessoa")), print::comp17);
        rd.ImpF(20, 66, doProdutor("INSCRICAO_PRODUTOR", Texto(q, "inscricao_estadual")), print::comp17);
        // Fills texto1 to texto3 for the next three lines and has to run for each bill, or the
        // words of the previous one would be printed.
        ExtensoAsteriscos(w, q.FieldByName("valor")->AsFloat());
        rd.Imp(22, 38, w.texto1);
        rd.Imp(23, 38, w.texto2);
        rd.Imp(24, 38, w.texto3);
        if (!core::Trim(Texto(q, "nota_dia_saida")).empty()) rd.Imp(31, 29, Texto(q, "nota_dia_saida"));
        rd.Imp(32, 29, Texto(q, "descricao_especie_cobranca"));
        rd.Imp(33, 29, core::Copy("REPRESENTANTE.: " + Texto(q, "representante"), 1, 52));
        obs.Close();
        obs.ParamByName("sequencial_titulo_receber")->SetAsInteger(titulo);
        obs.Open();
        // The remarks run down the left margin from row 13, one row per record. The last column,
        // 17 plus a width of 10, ends at 26, left of the bill's own fields, which start at column
        // 29 or later in these rows.
        int linha = 13;
        for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
            rd.Imp(linha, 2, obs.FieldByName("Observacao1")->AsString());
            rd.Imp(linha, 5, obs.FieldByName("observacao2")->AsString());
            rd.Imp(linha, 13, obs.FieldByName("observacao3")->AsString());
            rd.Imp(linha, 17, AlinhaDireita(core::FormatFloat("0.00", obs.FieldByName("observacao4")->AsFloat()), 10));
        }
        // The bill is already composed when the set-up is asked for. On a refusal the job is
        // closed, the title stays unmarked and the loop goes on with the next bill.
        if (!rd.Setup()) {
            rd.Fechar();
            continue;
        }
        // Marked once the bill printed, not when the set-up was confirmed.
        if (rd.Fechar().Impresso()) {
            // One transaction per bill, so its mark is kept whatever happens to the bills that
            // follow.
            db::Transaction t(Banco());
            auto u = NovaQuery(sql::MarcaImpressa);
            u->ParamByName("p_sequencial_titulo_receber")->SetAsInteger(titulo);
            u->ExecSQL();
            t.Commit();
        }
    }
}

void ImprimeVastrel(TF_Nota_Faturada& w) {
    db::Query& q = *w.Q_Impressao_Duplicata_Vastrel;
    q.Close();
    q.Open();
    // Tells the loop that the rows come from the statement without titles, so it does not look up
    // an index by a title number they lack.
    bool semTitulo = false;
    if (q.IsEmpty()) {
        db::Query& m = *w.Q_VerificaMarchant;
        m.Close();
        m.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(w.Q_Nota_Fiscal->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
        m.Open();
        if (m.FieldByName("QUANTIDADE")->AsInteger() > 0) {
            q.Close();
            const std::string texto = w.Q_DuplicataSemTitulo->SQL().Text();
            q.SQL().Clear();
            q.SQL().Add(texto);
            for (const std::string& l : sql::SelecaoChave0) q.SQL().Add(l);
            q.Open();
            semTitulo = true;
        }
    }
    // The rows without titles lack the title's columns: they print empty.
    const auto campo = [&](const char* nome) {
        // FindField yields null for a missing column, which FieldByName is not asked to cope with
        // here; the same loop can thus print both kinds of rows.
        db::Field* f = q.FindField(nome);
        return f ? f->AsString() : std::string();
    };
    // A missing column and a null value both count as 0, so the arithmetic and the formatting
    // below need no further test.
    const auto numero = [&](const char* nome) {
        db::Field* f = q.FindField(nome);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    print::TRDprint& rd = w.RDPrintDup;
    for (q.First(); !q.Eof(); q.Next()) {
        // Factor for the bill's amount: 200.00 with an index of 0.5 prints 100.00, in figures and
        // in words. It stays 0, and the amount with it, for rows without titles and when no index
        // is found or it is null.
        double indice = 0;
        if (!semTitulo) {
            auto i = NovaQuery(sql::IndiceVastrel);
            i->ParamByName("p_sequencial_titulo_receber")->SetAsInteger(q.FieldByName("sequencial_titulo_receber")->AsInteger());
            i->Open();
            if (!i->IsEmpty() && !i->FieldByName("valor_indice")->IsNull()) indice = i->FieldByName("valor_indice")->AsFloat();
        }
        rd.Abrir();
        // Here the set-up comes before anything is composed, so a refusal throws the empty job
        // away and moves on to the next bill.
        if (!rd.Setup()) {
            rd.Descarta();
            continue;
        }
        const core::TDateTime emissao = q.FieldByName("Data_Emissao")->AsDateTime();
        const double valor = numero("valor_duplicata") * indice;
        rd.Imp(7, 39, LinhaEmissao(emissao));
        rd.Imp(12, 3, "R$");
        // Ten characters from column 5 end at 14, just clear of the note number at 16; the amount
        // at 30 ends at 39 in the same way, before the title number at 41.
        rd.Imp(12, 5, Dinheiro(numero("valor_nota_saida")));
        rd.Imp(12, 16, campo("nota_saida"));
        rd.Imp(12, 28, "R$");
        rd.Imp(12, 30, Dinheiro(valor));
        rd.Imp(12, 41, campo("numero_titulo"));
        rd.ImpF(12, 53, Vencimento(q), print::comp12);
        rd.Imp(14, 28, campo("desconto"));
        rd.ImpF(14, 43, "_", print::comp12);
        const std::string desconto = campo("data_desconto");
        if (!desconto.empty())
            rd.Imp(14, 50, desconto);
        else
            rd.ImpF(14, 50, "_", print::comp12);
        rd.Imp(18, 27, campo("razao_social"));
        rd.Imp(19, 27, campo("endereco_cobranca"));
        rd.Imp(20, 27, campo("praca_pagamento"));
        rd.ImpF(20, 63, campo("UF_Cobranca") + " ", print::comp17);
        rd.Imp(21, 27, campo("praca_pagamento"));
        rd.ImpF(21, 63, campo("CEP_Cobranca"), print::comp17);
        rd.ImpF(22, 27, Documento(campo("CGC"), campo("Tipo_Pessoa")), print::comp17);
        rd.ImpF(22, 59, campo("inscricao_estadual"), print::comp17);
        // Uses the amount after the index, so that the words agree with the figures on row 12.
        ExtensoAsteriscos(w, valor);
        rd.Imp(24, 28, w.texto1);
        rd.Imp(25, 28, w.texto2);
        rd.Imp(26, 28, w.texto3);
        // Width 5 instead of the default 10: the daily charge ends at column 31.
        rd.Imp(30, 27, Dinheiro(numero("mora_diaria"), 5));
        rd.Imp(32, 23, core::FormatDateTime("dd", emissao));
        rd.Imp(32, 29, core::FormatDateTime("mm", emissao));
        rd.Imp(32, 35, core::FormatDateTime("yyyy", emissao));
        // The outcome of the job is not used: this layout marks no title as printed.
        rd.Fechar();
    }
}

}  // namespace
}  // namespace layouts::duplicata

namespace duplicatas = ::layouts::duplicata;

// The entry points dereference the window at once, so it must exist. They leave the caller's
// pointer as it was.
void ImprimeDuplicataFendrix(TF_Nota_Faturada*& F_Nota_Faturada) { duplicatas::Arquivo(*F_Nota_Faturada, duplicatas::TMembro::Fendrix); }
void ImprimeDuplicataQuintarel(TF_Nota_Faturada*& F_Nota_Faturada) {
    duplicatas::Arquivo(*F_Nota_Faturada, duplicatas::TMembro::Quintarel);
}
void ImprimeDuplicataMeroka(TF_Nota_Faturada*& F_Nota_Faturada) { duplicatas::Arquivo(*F_Nota_Faturada, duplicatas::TMembro::Meroka); }
void ImprimeDuplicataLotavia(TF_Nota_Faturada*& F_Nota_Faturada) { duplicatas::ImprimeLotavia(*F_Nota_Faturada); }
void ImprimeDuplicataVastrel(TF_Nota_Faturada*& F_Nota_Faturada) { duplicatas::ImprimeVastrel(*F_Nota_Faturada); }
