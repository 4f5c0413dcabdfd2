/*
 * Builds a note's expedition file from a column layout kept in the database and queues it by
 * e-mail for customers whose preferences ask for it. GerarArquivoExpedicao reads the layout,
 * selects its columns from the data view and writes every row by the rules of the layout's
 * one-letter kind, as fixed width, separated text, CSV or JSON. EnviarArquivosExpedicao drives one
 * Envio over the notes: Nota checks preferences and layout, Gerar builds the file and Notificar
 * queues it for each address. Envio's flags outlive a note, so Fim has to come after the last one.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/InteractivePolicy.h"
#include "edoc/integrations/ArquivoExpedicao.sql.h"
#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/Integracoes.h"

namespace edoc::integracoes {

namespace {

constexpr int kProcessoArquivoExpedicao = 7;

std::string Troca(std::string_view texto, std::string_view de, std::string_view para) {
    return core::StringReplace(texto, de, para, core::rfReplaceAll);
}

// Case counts. A text shorter than `inicio` simply does not match, as substr stops at its end.
bool ComecaCom(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// One column of a layout as the rules see it.
struct Coluna {
    // `nome` is both the heading and what selects the rule, through the tests below. `fmt` is the
    // mask, but for a fixed text it is the text itself.
    std::string campo, nome, fmt;
    // Known only once the data query is open; until then every column counts as text. Integer
    // fields stay false and go through the text rules.
    bool numerica = false;
    bool textoFixo() const { return ComecaCom(nome, "Texto Fixo"); }
    bool data() const { return ComecaCom(nome, "Data"); }
    // Found anywhere in the name and in any case, unlike the other tests. A name such as "Data e
    // Hora" therefore passes data() too, and the order of the tests decides: RegraA takes it as a
    // date, RegraB as a time.
    bool hora() const { return core::UpperCase(nome).find("HORA") != std::string::npos; }
    bool zeros() const { return ComecaCom(nome, "Zeros"); }
};

// Leaves the formatting to the database, at the cost of one query per value. It keeps a reference,
// so the connection must outlive it.
class Formatador {
public:
    explicit Formatador(db::Database& banco) : banco_(banco) {}

    // The number in Oracle's fill mode with the mask, cut to the mask's length; a mask
    // written with a decimal comma gets its comma back.
    std::string Numero(const std::string& fmt, double valor) {
        // "FM0,00" becomes "0.00". In an Oracle mask the comma groups thousands, so the decimal
        // one must be a dot, and FM would switch off the padding that fixed-width columns count
        // on.
        const std::string mascara = Troca(Troca(fmt, ",", "."), "FM", "");
        db::Query q(&banco_);
        Texto(q, ArquivoExpedicao_sql::Numero);
        q.ParamByName("VALOR")->SetAsFloat(valor);
        q.ParamByName("MASCARA")->SetAsString(mascara);
        q.Open();
        std::string texto = q.FieldByName("RESULTADO")->AsString();
        // Tests the mask as it was given, because `mascara` no longer holds a comma.
        if (fmt.find(',') != std::string::npos) texto = Troca(texto, ".", ",");
        return texto;
    }

    std::string Hora(const std::string& valor, const std::string& fmt) {
        db::Query q(&banco_);
        Texto(q, ArquivoExpedicao_sql::Hora);
        // Bound as text in the form TextoDoValor writes; a null arrives as an empty string, which
        // Oracle takes as null.
        q.ParamByName("VALOR")->SetAsString(valor);
        q.ParamByName("MASCARA")->SetAsString(Troca(fmt, ",", "."));
        q.Open();
        return q.FieldByName("RESULTADO")->AsString();
    }

    std::string Brancos(const std::string& fmt, const std::string& valor) {
        db::Query q(&banco_);
        Texto(q, ArquivoExpedicao_sql::Brancos);
        // Oracle treats an empty string as null, and a null cannot be padded, so one blank goes in
        // its place.
        q.ParamByName("VALOR")->SetAsString(valor.empty() ? " " : valor);
        // The mask's length is the column's width, whatever its characters. Counting code points
        // keeps an accented letter, two bytes in UTF-8, from counting twice.
        q.ParamByName("TAMANHO")->SetAsInteger(static_cast<std::int64_t>(core::CodePointCount(fmt)));
        q.Open();
        return q.FieldByName("RESULTADO")->AsString();
    }

private:
    db::Database& banco_;
};

// A value as the files read it: dates and moments in the short form, numbers plainly.
std::string TextoDoValor(const db::Field& f) {
    if (f.IsNull()) return {};
    // The time is written even for a pure date. The space before it keeps PassoData from taking
    // the value for a short date, so there only the mask step can still change it.
    if (f.DataType() == db::FieldType::Date || f.DataType() == db::FieldType::DateTime)
        return core::FormatDateTime("dd/mm/yyyy hh:nn:ss", f.AsDateTime());
    return f.AsString();
}

double NumeroDoValor(const db::Field& f) {
    if (f.IsNull()) return 0;
    // Text fields may hold their decimals with a dot: "12.5" becomes "12,5", which the Brazilian
    // settings can read. A null has already counted as zero.
    if (f.DataType() == db::FieldType::String || f.DataType() == db::FieldType::Memo)
        return core::StrToFloat(Troca(core::Trim(f.AsString()), ".", ","), core::BrazilianSettings());
    return f.AsFloat();
}

// The text laid into an edit mask: its mask characters take the text's characters in
// order, the others stand as they are, positions left over stay blank.
std::string AplicaMascara(const std::string& mascara, const std::string& texto) {
    // Only the part before the first ";" is the pattern; without one, the whole mask is.
    const std::string m = mascara.substr(0, mascara.find(';'));
    static const std::string especiais = "09#LlAaCc";
    std::string saida;
    std::size_t i = 0;
    for (char c : m) {
        if (especiais.find(c) != std::string::npos)
            saida += i < texto.size() ? texto[i++] : ' ';
        else
            saida += c;
    }
    return saida;
}

// A text that reads as a date (dd/mm/yyyy, or day and month of this year) is written in
// the column's date pattern; otherwise, with the mask step, a mask holding a "9" takes it.
std::string PassoData(const std::string& texto, const Coluna& c, bool comMascara) {
    // no
    core::TDateTime data{};
    const std::string t = core::Trim(texto);
    // Text with a space inside is not tried as a date, which leaves values carrying a time alone.
    if (!t.empty() && t.find(' ') == std::string::npos && core::TryStrToDate(t, data))
        return core::FormatDateTime(c.fmt, data);
    // A fixed text is excluded because its fmt is the very text being written, and a "9" in it is
    // no mask.
    if (comMascara && c.fmt.find('9') != std::string::npos && !c.textoFixo()) return AplicaMascara(c.fmt, texto);
    return texto;
}

std::string RegraA(Formatador& f, const Coluna& c, const db::Field& v) {
    if (c.numerica) {
        // With a mask such as "990" a null gives one blank; with "000" it goes on as zero. Both
        // leave here without the date and mask step.
        if (v.IsNull() && ComecaCom(c.fmt, "9")) return " ";
        return f.Numero(c.fmt, NumeroDoValor(v));
    }
    // The first match wins. The mask's leading digit is tried only after the named kinds, and
    // catches integer and text fields that hold numbers; what is left is filled with blanks to the
    // mask's length.
    std::string texto;
    if (c.textoFixo())
        texto = c.fmt;
    else if (c.data())
        texto = TextoDoValor(v);
    else if (c.hora())
        texto = f.Hora(TextoDoValor(v), c.fmt);
    else if (ComecaCom(c.fmt, "0") || ComecaCom(c.fmt, "9"))
        texto = f.Numero(c.fmt, NumeroDoValor(v));
    else
        texto = f.Brancos(c.fmt, TextoDoValor(v));
    return PassoData(texto, c, true);
}

// The rule for separated files: text is not padded here, since the separator marks where a column
// ends. Numeric columns still follow RegraA.
std::string RegraB(Formatador& f, const Coluna& c, const db::Field& v, char tipo) {
    if (c.numerica) return RegraA(f, c, v);
    std::string texto;
    if (c.textoFixo()) {
        // The file's own separator inside a fixed text would split the column, so it turns into a
        // blank: "A;B" becomes "A B" for 'P' and stays whole for 'I'.
        texto = tipo == 'P' ? Troca(c.fmt, ";", " ") : tipo == 'I' ? Troca(c.fmt, "|", " ") : c.fmt;
    } else if (tipo == 'T' && c.zeros()) {
        // Tried before the time only for 'T'. A name that begins with "Zeros" and also holds
        // "hora" gives the literal mask there, but a time in the other kinds.
        texto = c.fmt;
    } else if (c.hora()) {
        texto = f.Hora(TextoDoValor(v), c.fmt);
    } else if (c.zeros()) {
        texto = c.fmt;
    } else {
        // Decimal commas become dots, and so does any other comma in the text.
        texto = Troca(TextoDoValor(v), ",", ".");
    }
    return PassoData(texto, c, tipo != 'T');
}

std::string JsonTexto(const std::string& s) {
    std::string o = "\"";
    // Unsigned, so that the bytes of a UTF-8 letter count as 0x80 and above and are copied; as
    // negative values they would pass for control characters.
    for (unsigned char ch : s) {
        switch (ch) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (ch < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    o += "\\u00";
                    o += hex[ch >> 4];
                    o += hex[ch & 15];
                } else {
                    o += static_cast<char>(ch);
                }
        }
    }
    return o + "\"";
}

std::string JsonNumero(double v) {
    core::FormatSettings fs = core::BrazilianSettings();
    // JSON accepts only the dot as decimal separator; the change stays in this local copy.
    fs.DecimalSeparator = '.';
    return core::FloatToStr(v, fs);
}

// An alias in double quotation marks: a quotation mark inside is doubled.
std::string Identificador(const std::string& nome) { return "\"" + Troca(nome, "\"", "\"\"") + "\""; }

std::set<std::string> ColunasDosDados(db::Database& banco) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::ColunasDosDados);
    q.Open();
    std::set<std::string> nomes;
    // The names come from the query's field list, so no row is needed. They are kept in upper
    // case, as the lookup in GerarArquivoExpedicao expects.
    for (int i = 0; i < q.FieldCount(); ++i) nomes.insert(core::UpperCase(q.Fields(i)->FieldName()));
    return nomes;
}

std::string FormatoLayoutArquivo(db::Database& banco, std::int64_t idLayout) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::FormatoLayout);
    q.ParamByName("PARAMETRO")->SetAsInteger(idLayout);
    q.Open();
    // Without a row the empty string means "no kind", and no file is made.
    return q.Eof() ? std::string() : q.FieldByName("FORMATO")->AsString();
}

std::vector<Coluna> ColunasDoLayout(db::Database& banco, std::int64_t idLayout) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::ColunasDoLayout);
    q.ParamByName("ID_LAYOUT")->SetAsInteger(idLayout);
    q.Open();
    std::vector<Coluna> colunas;
    // The order of the rows is the order of the columns in the file, and position k here is later
    // field k of the data query.
    for (; !q.Eof(); q.Next())
        colunas.push_back({q.FieldByName("CAMPO")->AsString(), q.FieldByName("DESCRICAO")->AsString(),
                           q.FieldByName("FORMATO")->AsString()});
    return colunas;
}

}  // namespace

// The result tells three outcomes apart: without columns it is empty and colunaAtual stays
// untouched; without a data row temDados is false; with an unknown kind temDados is true but the
// extension is empty. On an exception colunaAtual names the column being worked on, such as "3 -
// Peso".
ArquivoGerado GerarArquivoExpedicao(db::Database& banco, std::int64_t idLayout, std::int64_t idNotaFiscal,
                                    std::string* colunaAtual) {
    std::vector<Coluna> colunas = ColunasDoLayout(banco, idLayout);
    ArquivoGerado arquivo;
    if (colunas.empty()) return arquivo;

    // A layout names a column of the data view and nothing else: its text goes into SQL.
    const std::set<std::string> existentes = ColunasDosDados(banco);
    db::Query dados(&banco);
    Texto(dados, ArquivoExpedicao_sql::Dados_Selecao);
    for (std::size_t k = 0; k < colunas.size(); ++k) {
        const Coluna& c = colunas[k];
        // Set before the check, so that the error below can be tied to this column.
        if (colunaAtual) *colunaAtual = std::to_string(k + 1) + " - " + c.nome;
        const std::string campo = core::UpperCase(core::Trim(c.campo));
        // The note's key is what the query filters by, and it is refused as a column even though
        // the name exists.
        if (!existentes.count(campo) || campo == "ID_NOTA_FISCAL")
            throw core::Exception("O campo " + c.campo + " não existe nos dados da expedição.");
        // Only the checked name goes in bare; the heading goes in as a quoted alias. The first
        // column has no comma, the later ones bring theirs along.
        dados.SQL().Add((k == 0 ? "  TMP." : " ,TMP.") + campo + " " + Identificador(c.nome));
    }
    Acrescenta(dados, ArquivoExpedicao_sql::Dados_De);
    dados.ParamByName("ID_NOTA_FISCAL")->SetAsInteger(idNotaFiscal);
    dados.Open();
    if (dados.Eof()) return arquivo;
    arquivo.temDados = true;

    for (std::size_t k = 0; k < colunas.size(); ++k) {
        // Field k belongs to column k because the select list was built in the same order, and the
        // types can be read only after Open.
        const db::FieldType tipo = dados.Fields(static_cast<int>(k))->DataType();
        colunas[k].numerica = tipo == db::FieldType::Float || tipo == db::FieldType::Currency;
    }

    const std::string formato = FormatoLayoutArquivo(banco, idLayout);
    const char tipo = formato.size() == 1 ? formato[0] : '\0';
    // Must be exactly one of the six letters. Returning here leaves the extension empty, which the
    // caller takes as nothing to queue.
    if (formato.size() != 1 || std::string("TPFJEI").find(tipo) == std::string::npos) return arquivo;

    Formatador f(banco);
    // Called before each value is formatted, so a failing mask is reported with its own column.
    auto marca = [&](std::size_t k) {
        if (colunaAtual) *colunaAtual = std::to_string(k + 1) + " - " + colunas[k].nome;
    };
    auto campo = [&](std::size_t k) -> const db::Field& { return *dados.Fields(static_cast<int>(k)); };

    std::string texto;
    if (tipo == 'J') {
        arquivo.extensao = ".json";
        texto = "[";
        // One object per row inside a single array; from the second row on, the comma goes in
        // front.
        for (bool primeira = true; !dados.Eof(); dados.Next(), primeira = false) {
            texto += primeira ? "{" : ",{";
            for (std::size_t k = 0; k < colunas.size(); ++k) {
                marca(k);
                const Coluna& c = colunas[k];
                texto += (k ? "," : "") + JsonTexto(c.nome) + ":";
                // A null number is written as 0. Integer fields are not marked numeric, so they
                // come out in quotation marks.
                if (c.numerica)
                    texto += JsonNumero(campo(k).IsNull() ? 0.0 : campo(k).AsFloat());
                else
                    texto += JsonTexto(PassoData(c.textoFixo() ? c.fmt : TextoDoValor(campo(k)), c, false));
            }
            texto += "}";
        }
        texto += "]";
        // Leaves before the code page conversion further down, so JSON stays in UTF-8.
        arquivo.bytes = texto;
        return arquivo;
    }

    if (tipo == 'E') {
        arquivo.extensao = ".csv";
        // Only this kind has a heading line.
        for (std::size_t k = 0; k < colunas.size(); ++k) texto += (k ? ";" : "") + colunas[k].nome;
        texto += "\r\n";
    } else {
        arquivo.extensao = ".txt";
    }
    for (; !dados.Eof(); dados.Next()) {
        std::string linha;
        for (std::size_t k = 0; k < colunas.size(); ++k) {
            marca(k);
            const Coluna& c = colunas[k];
            switch (tipo) {
                case 'F':
                    // Nothing separates the columns: their place comes from the padding, so the
                    // value must not be trimmed.
                    linha += RegraA(f, c, campo(k));
                    break;
                case 'E': {
                    // RegraA pads text for fixed width, which is trimmed away here; a number keeps
                    // the blanks its mask gave it.
                    const std::string v = RegraA(f, c, campo(k));
                    linha += (k ? ";" : "") + (c.numerica ? v : core::Trim(v));
                    break;
                }
                case 'P':
                case 'I': {
                    // The first column follows RegraA, so a fixed text there keeps its separators:
                    // "A;B" stays whole as column one of 'P' but becomes "A B" from the second on.
                    const std::string v = k == 0 ? RegraA(f, c, campo(k)) : RegraB(f, c, campo(k), tipo);
                    linha += (k ? std::string(1, tipo == 'P' ? ';' : '|') : std::string()) + core::Trim(v);
                    break;
                }
                case 'T': {
                    const std::string v = core::Trim(RegraB(f, c, campo(k), tipo));
                    // The comma separates columns here, so a number "12,50" becomes "12.50". The
                    // first column is written without this exchange.
                    linha += k ? "," + Troca(v, ",", ".") : v;
                    break;
                }
                default:
                    break;
            }
        }
        texto += linha + "\r\n";
    }
    // The customers' systems read the files in the Windows code page.
    arquivo.bytes = core::Utf8ToLatin1(texto);
    return arquivo;
}

namespace {

struct Preferencias {
    bool existe = false;
    int enviar = 0;
    std::int64_t layout = 0;
    // Says whether a layout was set at all, so that nobody has to judge it by the number in
    // `layout`.
    bool temLayout = false;
};

Preferencias PreferenciasDoCliente(db::Database& banco, std::int64_t idEntidade) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::PreferenciasDoCliente);
    q.ParamByName("ID_ENTIDADE")->SetAsInteger(idEntidade);
    q.Open();
    Preferencias p;
    // The defaults say "does not exist, do not send", which ends the note in Nota.
    if (q.Eof()) return p;
    p.existe = true;
    p.enviar = static_cast<int>(q.FieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")->AsInteger());
    p.temLayout = !q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull();
    p.layout = q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")->AsInteger();
    return p;
}

// 'A' an inactive layout, 'B' one that is not of the expedition, nothing when usable.
std::string VerificaLayout(db::Database& banco, std::int64_t idLayout) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::VerificaLayout);
    q.ParamByName("ID_LAYOUT_PARAMETO")->SetAsInteger(idLayout);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("SITUACAO")->AsString();
}

std::vector<std::string> EmailsDeFaturamento(db::Database& banco, std::int64_t idEntidade) {
    db::Query q(&banco);
    Texto(q, ArquivoExpedicao_sql::EmailsDeFaturamento);
    q.ParamByName("ID_ENTIDADE")->SetAsInteger(idEntidade);
    q.Open();
    std::vector<std::string> emails;
    for (; !q.Eof(); q.Next()) emails.push_back(q.FieldByName("EMAIL")->AsString());
    return emails;
}

std::string SemPasta(const std::string& caminho) { return std::filesystem::path(caminho).filename().string(); }

// One run over the selected notes. It keeps references to the connection and the log, so both must
// outlive it.
class Envio {
public:
    Envio(db::Database& banco, std::string numeroPedido, const Log& log)
        : banco_(banco), numeroPedido_(std::move(numeroPedido)), log_(log) {}

    void Nota(const NotaSelecionada& nota) {
        // Starts over for each note, so Fim sees the outcome of the last one only.
        controle_ = 0;
        const Preferencias p = PreferenciasDoCliente(banco_, nota.idEntidadeDest);
        const std::string layoutTexto = core::FloatToStr(p.layout);
        const std::string entidadeTexto = core::FloatToStr(nota.idEntidadeDest);
        // Checked ahead of the send flag: an unusable layout is reported even for a customer who
        // does not ask for the e-mail.
        if (p.existe && p.temLayout) {
            const std::string situacao = VerificaLayout(banco_, p.layout);
            const std::string inicio = "Arquivo Expedição não enviado porque o Layout " + layoutTexto +
                                       " parametrizado nas Preferências do Cliente " + entidadeTexto;
            if (situacao == "A") return log_(inicio + " não está Ativo.", ui::clRed);
            if (situacao == "B") return log_(inicio + " não é do tipo Expedição.", ui::clRed);
        }
        if (!p.existe || p.enviar != 1) return;
        // The two opening messages appear once per run, at the first note that really sends.
        if (!configurando_) {
            configurando_ = true;
            log_("Configurando Layout Da Expedição para envio de email...", ui::clBlack);
            log_("Carregando parâmetros...", ui::clBlack);
        }
        Gerar(nota, p.layout);
    }

    void Fim() {
        // Stays silent when the last note failed, had no data or no address, or when the last
        // look-up found no e-mail text.
        if (controle_ == 1 && existeAutoTexto_) log_("Envio de email com o Layout da Expedição finalizado.", ui::clBlack);
    }

private:
    void Gerar(const NotaSelecionada& nota, std::int64_t idLayout) {
        std::string coluna;
        const std::vector<std::string> emails = EmailsDeFaturamento(banco_, nota.idEntidadeDest);
        ArquivoGerado arquivo;
        try {
            arquivo = GerarArquivoExpedicao(banco_, idLayout, nota.idNotaFiscal, &coluna);
        } catch (const core::EAbort&) {
            // An abort leaves the whole run, while other exceptions cost only this note.
            throw;
        } catch (const std::exception& e) {
            FalhaDeFormato(coluna, e.what());
            return;
        }
        if (coluna.empty()) return;  // a layout without columns
        if (!arquivo.temDados) {
            // no
            log_("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para "
                 "envio do Arquivo por E-mail!",
                 ui::clRed);
            controle_ = 0;
            return;
        }
        controle_ = 1;
        // A kind no file is made of queues nothing.
        if (!arquivo.extensao.empty()) {
            // The file lives in this process's private folder only while it is queued.
            std::string caminho;
            try {
                caminho =
                    print::WritePrivateFile("EXPEDICAO_NF" + nota.numeroDocumento, arquivo.extensao, arquivo.bytes);
            } catch (const std::exception& e) {
                FalhaDeFormato(coluna, e.what());
                return;
            }
            // The notification carries the bytes themselves; the file on disk lends only its name.
            for (const std::string& email : emails) Notificar(caminho, arquivo.bytes, email, nota);
            std::error_code ec;
            // With an error code instead of an exception, a file that cannot be removed does not
            // spoil a note already queued.
            std::filesystem::remove(caminho, ec);
        }
        // Reported only after the file was built, so a format problem is told first.
        if (emails.empty()) {
            log_("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                 "documento " +
                     nota.numeroDocumento + "!",
                 ui::clRed);
            controle_ = 0;
        }
    }

    void FalhaDeFormato(const std::string& coluna, const std::string& mensagem) {
        log_("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
             "possui o campo " +
                 coluna + " com problema de formato." +
                 " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " + mensagem,
             ui::clRed);
        controle_ = 0;
    }

    void Notificar(const std::string& caminho, const std::string& bytes, const std::string& email,
                   const NotaSelecionada& nota) {
        db::Query q(&banco_);
        Texto(q, ArquivoExpedicao_sql::AutoTextoExpedicao);
        q.ParamByName("EMPRESA")->SetAsInteger(nota.codigoEmpresa);
        q.Open();
        // Looked up again for every address; the value left for Fim is that of the last look-up.
        existeAutoTexto_ = !q.Eof();
        if (!existeAutoTexto_) {
            log_("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                 "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
                 ui::clRed);
            return;
        }
        // Replaces the placeholder in any case and at every place. The order number is the same
        // for all notes of the run.
        auto pedido = [&](const std::string& s) {
            return core::StringReplace(s, "<NUMERO_PEDIDO>", numeroPedido_,
                                       core::ReplaceFlags::ReplaceAll | core::ReplaceFlags::IgnoreCase);
        };
        Notificacao n;
        n.processo = kProcessoArquivoExpedicao;
        n.remetente = q.FieldByName("REMETENTE_DEFAULT")->AsString();
        n.destinatario = email;
        n.assunto = pedido(q.FieldByName("ASSUNTO")->AsString());
        n.mensagem = pedido(q.FieldByName("MENSAGEM")->AsString());
        n.chave = core::FloatToStr(nota.idNotaFiscal);
        n.codigoEmpresa = nota.codigoEmpresa;
        n.nomeArquivo = SemPasta(caminho);
        n.anexo = bytes;
        // A failed insertion is logged and the next address still gets its turn; controle_ stays
        // 1.
        try {
            InserirNotificacao(banco_, n);
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            log_(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                             "Verifique: ") +
                     e.what(),
                 ui::clRed);
        }
    }

    db::Database& banco_;
    std::string numeroPedido_;
    const Log& log_;
    // 1 once the current note's data was found and its kind handled; the failure paths set it back
    // to 0.
    int controle_ = 0;
    bool existeAutoTexto_ = false;
    bool configurando_ = false;
};

}  // namespace

void EnviarArquivosExpedicao(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                             const std::string& numeroPedido, const Log& log) {
    Envio envio(banco, numeroPedido, log);
    // An abort inside Nota skips Fim, so no closing message is written.
    for (const NotaSelecionada& nota : notas) envio.Nota(nota);
    envio.Fim();
}

}  // namespace edoc::integracoes
