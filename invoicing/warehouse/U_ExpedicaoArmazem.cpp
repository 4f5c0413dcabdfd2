/*
 * Cuts a warehouse's fixed-width return file into fields, runs its lines and totals through a
 * database check, and applies the file to the load list when no mandatory inconsistency is found.
 * ImportaArquivoRetorno handles the dialogs and messages, GravaArquivoRetorno owns the
 * transaction, and ProcessaArquivoRetorno writes inside it. The layout decides which fields exist:
 * a field it lacks reaches the database as null, except the quantity, which becomes 1. The checks
 * return nothing to the caller; their outcome is read back with EstadoRetorno, so that call has to
 * come after them.
 */
#include "invoicing/warehouse/U_ExpedicaoArmazem.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>

#include "invoicing/warehouse/U_ExpedicaoArmazem.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace sql = U_ExpedicaoArmazem_sql;

namespace {

// Windows-1252's characters at 0x80..0x9F (0: undefined, read as the Latin-1 control).
constexpr char32_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every byte gives exactly one character, so layout positions still fit after the conversion. Byte
// 0x80 becomes U+20AC, 0x81 has a zero entry and stays U+0081, and 0xE7 is outside the table and
// stays U+00E7.
std::string Cp1252ParaUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0 && kCp1252[c - 0x80]) cp = kCp1252[c - 0x80];
        core::AppendCodePoint(out, cp);
    }
    return out;
}

// Positions and sizes count characters, not bytes, so an accented letter earlier in the line does
// not shift the fields after it. With posicao 3 and tamanho 4, "AB12  X" gives characters 3 to 6,
// "12  ", trimmed to "12". A field running past the end of the line is cut short there.
std::string Corta(std::string_view linha, int posicao, int tamanho) {
    const std::size_t total = core::CodePointCount(linha);
    const std::size_t inicio = posicao > 0 ? std::size_t(posicao - 1) : 0;
    if (inicio >= total || tamanho <= 0) return "";
    const std::size_t de = core::ByteOffsetOf(linha, inicio);
    const std::size_t ate = core::ByteOffsetOf(linha, std::min(total, inicio + std::size_t(tamanho)));
    return core::Trim(std::string(linha.substr(de, ate - de)));
}

// The line's order key or product code as a number; anything else stops the import. A whole
// number is kept whole (a key past 2^53 has no double); one with a decimal point as before.
db::Value Obrigatorio(const std::optional<std::string>& texto, int linha, const char* oque) {
    std::optional<double> n = texto ? NumeroArquivoRetorno(*texto) : std::nullopt;
    if (!n)
        throw core::Exception("Linha " + std::to_string(linha) + " do arquivo: " + oque + " inválido (\"" +
                              texto.value_or("") + "\").");
    std::int64_t inteiro = 0;
    const std::string& t = *texto;
    // from_chars has already accepted the text, so it is not empty and t[0] exists. "+42" is
    // parsed as "42"; a whole number too large for 64 bits falls through to the double below.
    if (t.find('.') == std::string::npos && core::TryStrToInt64(t[0] == '+' ? t.substr(1) : t, inteiro))
        return db::Value(inteiro);
    return db::Value(*n);
}

db::Value Texto(const std::optional<std::string>& t) { return t ? db::Value(*t) : db::Value(); }

// Going through a number drops padding: "000123" becomes 123 and then "123", so the check and the
// work table get the same code however the warehouse pads it.
std::string CodigoNormalizado(const db::Value& codigo) {
    return codigo.IsInteger() ? core::IntToStr(codigo.Integer()) : core::DecimalText(codigo.Float());
}

// Binary mode keeps the line ends untouched, so the stored blob matches the file byte for byte.
std::string LeArquivoBinario(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) throw core::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    return bytes;
}

}  // namespace

// ---- layout and file --------------------------------------------------------------------

TLayoutRetorno TLayoutRetorno::DoRomaneio(std::int64_t romaneio) {
    auto q = NovaQuery(sql::Layout);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    TLayoutRetorno l;
    for (; !q->Eof(); q->Next())
        l.campos.push_back({q->FieldByName("NOME")->AsString(), int(q->FieldByName("POSICAO_INICIAL")->AsInteger()),
                            int(q->FieldByName("TAMANHO")->AsInteger())});
    return l;
}

bool TLayoutRetorno::Tem(const std::string& nome) const {
    for (const TCampoLayout& c : campos)
        if (c.nome == nome) return true;
    return false;
}

// The first entry with the name wins if the layout repeats it. Callers rely on nullopt (no such
// field) being distinct from an empty string (field blank on this line).
std::optional<std::string> TLayoutRetorno::Campo(std::string_view linha, const std::string& nome) const {
    for (const TCampoLayout& c : campos)
        if (c.nome == nome) return Corta(linha, c.posicao, c.tamanho);
    return std::nullopt;
}

std::vector<std::string> LinhasArquivoRetorno(std::string_view bytes) {
    // The choice is made once for the whole file: a single invalid UTF-8 sequence makes all of it
    // read as Windows-1252.
    const std::string texto = core::IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ParaUtf8(bytes);
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // For "A\r\nB\n" the first pass finds LF at 2, drops the CR and stores "A"; the second stores
    // "B" and sets inicio to 5, the size, which ends the loop. A blank line in the middle is kept
    // as an empty string, so line numbers still match the file.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        std::size_t corte = fim;
        if (corte > inicio && texto[corte - 1] == '\r') --corte;
        linhas.push_back(texto.substr(inicio, corte - inicio));
        inicio = fim + 1;
    }
    return linhas;
}

std::optional<double> NumeroArquivoRetorno(const std::string& texto) {
    if (texto.empty()) return std::nullopt;
    const char* b = texto.data();
    const char* e = b + texto.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*b == '+') ++b;
    // Rejects words such as "inf" and "nan", which from_chars would accept. "1.2.3" passes this
    // loop but is refused below, because parsing stops before the end of the text.
    for (const char* p = (*b == '-' ? b + 1 : b); p < e; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) return std::nullopt;
    double v = 0;
    auto [fim, erro] = std::from_chars(b, e, v, std::chars_format::fixed);
    if (erro != std::errc() || fim != e) return std::nullopt;
    return v;
}

// ---- the import -------------------------------------------------------------------------

void ProcessaArquivoRetorno(std::int64_t romaneio, const std::string& bytes, const TLayoutRetorno& layout) {
    auto guarda = NovaQuery(sql::GuardaArquivo);
    guarda->ParamByName("arquivo")->SetAsBlob(bytes);
    guarda->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    guarda->ExecSQL();
    NovaQuery(sql::LimpaTemporaria)->ExecSQL();

    auto valida = NovaQuery(sql::ValidaArquivo);
    auto insere = NovaQuery(sql::InsereTemporaria);
    auto p = [&](const char* nome) { return valida->ParamByName(nome); };
    // Unlike Obrigatorio, this does not stop the import: a blank or unreadable value counts as 0,
    // and null is kept for a field the layout lacks.
    auto numero = [&](std::string_view linha, const char* campo) {
        std::optional<std::string> t = layout.Campo(linha, campo);
        return t ? db::Value(NumeroArquivoRetorno(*t).value_or(0)) : db::Value();
    };
    const bool temQuantidade = layout.Tem("QUANTIDADE");
    int n = 0;
    for (const std::string& linha : LinhasArquivoRetorno(bytes)) {
        // Counted from 1 before anything can raise, so the error message and p_linha name the same
        // line.
        ++n;
        std::optional<std::string> pedidoTexto = layout.Campo(linha, "SEQUENCIAL_PEDIDO");
        std::optional<std::string> produtoTexto = layout.Campo(linha, "CODIGO_PRODUTO");
        // Only a field the layout defines is mandatory. A blank line therefore raises when the
        // layout has an order or product field, since its empty text is not a number.
        const db::Value pedido = pedidoTexto ? Obrigatorio(pedidoTexto, n, "número do pedido") : db::Value();
        const db::Value produto = produtoTexto
                                      ? db::Value(CodigoNormalizado(Obrigatorio(produtoTexto, n, "código do produto")))
                                      : db::Value();
        // Without a quantity field each line stands for one unit, so five lines of a product count
        // as 5.
        const db::Value quantidade = temQuantidade ? numero(linha, "QUANTIDADE") : db::Value(1.0);
        const db::Value peso = numero(linha, "PESO");
        const db::Value barras = Texto(layout.Campo(linha, "CODIGO_BARRA"));
        p("p_sequencial_romaneio")->SetAsInteger(romaneio);
        p("p_sequencial_pedido")->SetValue(pedido);
        p("p_quantidade_caracteres")->SetAsFloat(double(core::CodePointCount(linha)));
        p("p_codigo_produto")->SetValue(produto);
        p("p_quantidade")->SetValue(quantidade);
        p("p_peso")->SetValue(peso);
        p("p_codigo_barras")->SetValue(barras);
        p("p_linha")->SetAsFloat(n);
        // The same statement serves the line checks and the total checks below. Both flags are 0
        // here, and each pass sets every parameter again because the query object is reused.
        for (const char* zero : {"p_quantidade_expedido", "p_quantidade_peso", "p_quantidade_nota", "p_peso_nota",
                                 "p_valida_totais", "p_valida_total_geral"})
            p(zero)->SetAsFloat(0);
        valida->ExecSQL();

        insere->ParamByName("codigo_produto")->SetValue(produto);
        insere->ParamByName("quantidade")->SetValue(quantidade);
        insere->ParamByName("unidade")->SetValue(Texto(layout.Campo(linha, "UNIDADE")));
        insere->ParamByName("peso")->SetValue(peso);
        insere->ParamByName("codigo_barras")->SetValue(barras);
        insere->ParamByName("carga")->SetValue(Texto(layout.Campo(linha, "CARGA")));
        // The work table receives the order key as the trimmed text of the file, while the check
        // above received it as a number.
        insere->ParamByName("sequencial_pedido")->SetValue(Texto(pedidoTexto));
        insere->ParamByName("linha_entrega")->SetValue(Texto(layout.Campo(linha, "LINHA_ENTREGA")));
        insere->ExecSQL();
    }

    // One check per product and order, the last one also checking the whole file.
    auto grupos = NovaQuery(sql::Grupos);
    grupos->Open();
    // Taken before the loop to recognise the last group: with three groups p_valida_total_geral
    // goes 0, 0, 1. If the query returns no rows, neither kind of total check runs.
    const int total = grupos->RecordCount();
    int i = 0;
    for (; !grupos->Eof(); grupos->Next()) {
        ++i;
        auto g = [&](const char* c) { return grupos->FieldByName(c)->Value(); };
        const db::Value pedidoGrupo = g("SEQUENCIAL_PEDIDO");
        const db::Value produtoGrupo = g("CODIGO_PRODUTO");
        p("p_sequencial_romaneio")->SetAsInteger(romaneio);
        p("p_sequencial_pedido")->SetValue(pedidoGrupo);
        p("p_quantidade_caracteres")->SetAsFloat(0);
        p("p_codigo_produto")->SetValue(produtoGrupo);
        p("p_quantidade")->SetAsFloat(0);
        p("p_peso")->SetAsFloat(0);
        // A group has no line of its own, so the line parameters get neutral values: a one-space
        // bar code and zeros for line, length, quantity and weight.
        p("p_codigo_barras")->SetValue(db::Value(std::string(" ")));
        p("p_linha")->SetAsFloat(0);
        p("p_quantidade_expedido")->SetValue(g("QUANTIDADE"));
        p("p_quantidade_peso")->SetValue(g("PESO"));
        p("p_quantidade_nota")->SetValue(g("QUANTIDADE_TOTAL"));
        p("p_peso_nota")->SetValue(g("PESO_TOTAL"));
        p("p_valida_totais")->SetAsFloat(1);
        p("p_valida_total_geral")->SetAsFloat(i == total ? 1 : 0);
        valida->ExecSQL();
    }
}

TEstadoRetorno EstadoRetorno(std::int64_t romaneio) {
    auto q = NovaQuery(sql::Estado);
    q->ParamByName("sequencial_romaneio")->SetAsInteger(romaneio);
    q->Open();
    TEstadoRetorno e;
    // No row means nothing is imported, and the defaults (false, 0, 0) are returned.
    if (q->Eof()) return e;
    e.importado = q->FieldByName("IMPORTADO")->AsInteger() == 1;
    e.inconsistencias = int(q->FieldByName("INCONSISTENCIAS")->AsInteger());
    e.obrigatorias = int(q->FieldByName("OBRIGATORIAS")->AsInteger());
    return e;
}

// The file is stored and checked, and applied when no mandatory inconsistency came out,
// in one transaction: any failure leaves the load list as it was.
TResultadoRetorno GravaArquivoRetorno(std::int64_t romaneio, const std::string& bytes, const TLayoutRetorno& layout) {
    // This query only serves to reach the database. The writes below create their own queries
    // through NovaQuery and belong to the transaction only as long as those use the same database
    // connection.
    auto sessao = NovaQuery();
    db::Transaction transacao(*sessao->Database());
    {
        // Partner files write decimals with a point, whatever the user's settings.
        core::ScopedFormatSettings ponto('.', ',');
        ProcessaArquivoRetorno(romaneio, bytes, layout);
    }
    TResultadoRetorno resultado = TResultadoRetorno::Importado;
    // An empty file stores nothing (a zero-length value is null): there is nothing to apply.
    const TEstadoRetorno estado = EstadoRetorno(romaneio);
    if (!estado.importado) {
    } else if (estado.obrigatorias > 0) {
        resultado = TResultadoRetorno::Inconsistente;
    } else {
        auto importa = NovaQuery(sql::Importa);
        importa->ParamByName("p_sequencial_romaneio")->SetAsInteger(romaneio);
        importa->ExecSQL();
    }
    // Reached for an inconsistent file too: the file and its check results are kept so that
    // EstadoRetorno can report them, and only the Importa step is skipped. An exception above
    // leaves before this line, so nothing is committed.
    transacao.Commit();
    return resultado;
}

TResultadoRetorno ImportaArquivoRetorno(std::int64_t romaneio) {
    const TLayoutRetorno layout = TLayoutRetorno::DoRomaneio(romaneio);
    if (layout.Vazio()) {
        ui::MessageDlg("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! ",
                       ui::mtError, {ui::mbOK});
        // Leaves by exception, so Cancelado is returned only when the user closes the file dialog.
        core::Abort();
    }
    ui::OpenDialog dialogo(nullptr);
    if (!dialogo.Execute()) return TResultadoRetorno::Cancelado;
    // Read before the transaction opens, so an unreadable file raises without touching the
    // database.
    const std::string bytes = LeArquivoBinario(dialogo.FileName());

    // The messages come after this call returns, so the transaction is not held open while a
    // dialog waits for the user.
    const TResultadoRetorno resultado = GravaArquivoRetorno(romaneio, bytes, layout);
    if (resultado == TResultadoRetorno::Inconsistente)
        ui::MessageDlg("O Arquivo possui inconsistências. Por favor, verifique! ", ui::mtInformation, {ui::mbOK});
    if (resultado == TResultadoRetorno::Importado)
        ui::MessageDlg("Arquivo Importado com Sucesso! ", ui::mtInformation, {ui::mbOK});
    return resultado;
}

// No transaction is opened here because the block commits by itself. Calling it with other work
// pending on the same session would commit that work as well.
void DesfazImportacaoRetorno(std::int64_t romaneio) {
    auto q = NovaQuery(sql::Desfaz);
    q->ParamByName("p_sequencial_romaneio")->SetAsInteger(romaneio);
    q->ExecSQL();
}
