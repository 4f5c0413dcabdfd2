/*
 * Splits the text of a lot into single documents and decides for one document whether it is
 * accepted or refused, and with which code, text and detail. A caller first gets the documents
 * with their keys from DocumentosDoLote, then hands each to Verifica, which picks the checks by
 * the document's tipo; an empty optional means accepted. The NF-e path parses the text into maps
 * of fields with LeNFe and tests those maps, while the CT-e and MDF-e paths read a flat map and
 * test little more than the key and the issuer. The first failed check ends the work, so the order
 * of the checks decides the code reported. Nothing is kept between calls but constant tables.
 */
#include "testing/fake_edoc/Verificacao.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

namespace fake_edoc {

namespace {

// The cast matters: toupper is undefined for a negative char, which the bytes of accented UTF-8
// letters can be.
std::string Maiusculo(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Dropping '\r' as well lets texts with CRLF and LF line ends parse alike once they are cut at
// '\n'.
std::string Apara(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

// Empty text counts as not being digits, so callers need no separate test for a missing integer
// part or number. A true result is what makes the later `c - '0'` arithmetic valid.
bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // The `<=` lets the text after the last '\n' become a line even when it is empty: "a\n" gives
    // "a" and "". The loop still ends, because a last line without '\n' sets inicio to size + 1.
    while (inicio <= texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        linhas.push_back(Apara(std::string_view(texto).substr(inicio, fim - inicio)));
        inicio = fim + 1;
    }
    return linhas;
}

// Modulo 11 over the digits from the right with weights 2..`teto`, 0 for a remainder under 2.
int DigitoModulo11(std::string_view digitos, int teto) {
    // Worked example with teto 9: "123" sums 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is 5 and
    // the digit is 6. The input must hold digits only, since each character is turned into a
    // number without a test.
    long soma = 0;
    int peso = 2;
    for (std::size_t i = digitos.size(); i-- > 0;) {
        soma += long(digitos[i] - '0') * peso;
        // After teto the weight starts again at 2, so with teto 9 the ninth digit from the right
        // weighs 2.
        peso = peso == teto ? 2 : peso + 1;
    }
    const int resto = int(soma % 11);
    return resto < 2 ? 0 : 11 - resto;
}

// Repeated digits need a test of their own because they can satisfy the check digits: eleven ones
// sum to 54 and then 65, both leaving remainder 10, which gives the digit 1 twice.
bool TodosIguais(const std::string& s) { return s.find_first_not_of(s[0]) == std::string::npos; }

// A money value as the schema writes it: digits, at most two decimals, never negative; in
// cents. Nothing for any other text.
std::optional<std::int64_t> Centavos(const std::string& s) {
    const auto ponto = s.find('.');
    const std::string inteiro = s.substr(0, ponto);
    const std::string decimais = ponto == std::string::npos ? std::string() : s.substr(ponto + 1);
    // An integer part is required, so ".5" is refused. Thirteen digits at most keep the value in
    // cents far below the limit of a 64-bit integer.
    if (!SoDigitos(inteiro) || inteiro.size() > 13) return std::nullopt;
    if (ponto != std::string::npos && (decimais.empty() || decimais.size() > 2 || !SoDigitos(decimais)))
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : inteiro) v = v * 10 + (c - '0');
    std::int64_t c = 0;
    // Runs twice whatever the number of decimals, filling the absent ones with zero: "12.5" gives
    // 50 cents, so 1250 in all, and "12" gives 1200.
    for (std::size_t i = 0; i < 2; ++i) c = c * 10 + (i < decimais.size() ? decimais[i] - '0' : 0);
    return v * 100 + c;
}

// A quantity or unit value: digits with any number of decimals.
bool Numero(const std::string& s) {
    const auto ponto = s.find('.');
    // With no point, substr takes the whole text. A point must have digits on both sides: "1.5"
    // passes, while "1." and ".5" do not.
    if (!SoDigitos(s.substr(0, ponto))) return false;
    return ponto == std::string::npos || SoDigitos(s.substr(ponto + 1));
}

std::string Reais(std::int64_t centavos) {
    // A single digit of cents gets a leading zero, so 1205 becomes "12.05" and not "12.5".
    std::string c = std::to_string(centavos % 100);
    return std::to_string(centavos / 100) + "." + (c.size() < 2 ? "0" + c : c);
}

// "YYYY-MM-DDThh:mm:ss" and a time zone "-03:00", as the schema's date-time of the NF-e.
bool DataHoraUTC(const std::string& s) {
    if (s.size() != 25) return false;
    // In the mould '9' stands for any digit and '+' for either sign; the other characters must
    // match exactly. The length test before it keeps s[i] in range.
    static constexpr std::string_view kMolde = "9999-99-99T99:99:99+99:99";
    for (std::size_t i = 0; i < kMolde.size(); ++i) {
        const char m = kMolde[i], c = s[i];
        if (m == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : m == '+' ? (c != '+' && c != '-') : c != m)
            return false;
    }
    // stoi cannot fail here, as the mould has already proved these positions to be digits. The day
    // is held to 31 whatever the month, and the offset is checked for its shape only.
    const int mes = std::stoi(s.substr(5, 2)), dia = std::stoi(s.substr(8, 2));
    const int hora = std::stoi(s.substr(11, 2)), minuto = std::stoi(s.substr(14, 2)), segundo = std::stoi(s.substr(17, 2));
    return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31 && hora <= 23 && minuto <= 59 && segundo <= 59;
}

using Campos = std::map<std::string, std::string>;

// One NF-e as the TX2 groups it: the note's own fields, its items (their parts apart) and
// its payment parts.
struct NFeLida {
    Campos nota;
    std::vector<Campos> itens;
    std::vector<Campos> pagamentos;
    std::string falha;  // a text that is no TX2 of one NF-e: what is wrong
};

// Reads line by line as a small state machine: `dentro`, `item`, `partes` and `naCobranca` say
// which group is open and so where a field goes. On a broken structure it returns at once with
// falha set, but the fields read so far stay in the result, and DocumentosDoLote relies on that to
// find the key of a broken note.
NFeLida LeNFe(const std::string& texto) {
    NFeLida n;
    auto falha = [&n](std::string porque) {
        n.falha = std::move(porque);
        return n;
    };
    bool dentro = false, fechada = false, naCobranca = false;
    // Points into n.itens, whose growth could move the elements. It stays valid because a new item
    // is refused while another is open, so nothing is added while the pointer is in use.
    Campos* item = nullptr;
    std::vector<std::string> partes;  // the parts open, innermost last
    Campos parte;
    for (const std::string& linha : Linhas(texto)) {
        if (linha.empty()) continue;
        const std::string U = Maiusculo(linha);
        if (U == "INCLUIR") {
            // This test comes before the one that skips lines after SALVAR, so a second note in
            // the same text is an error and is not silently ignored.
            if (dentro || fechada) return falha("segundo INCLUIR");
            dentro = true;
            continue;
        }
        if (!dentro) continue;  // the lot's own lines
        if (fechada) continue;
        if (U == "SALVAR") {
            if (item || !partes.empty() || naCobranca) return falha("SALVAR com grupo aberto");
            // `dentro` stays true after the close; `fechada` alone makes the remaining lines be
            // skipped.
            fechada = true;
            continue;
        }
        if (U == "INCLUIRITEM") {
            if (item || !partes.empty() || naCobranca) return falha("INCLUIRITEM dentro de outro grupo");
            item = &n.itens.emplace_back();
            continue;
        }
        if (U == "SALVARITEM") {
            if (!item || !partes.empty()) return falha("SALVARITEM sem item aberto");
            item = nullptr;
            continue;
        }
        if (U == "INCLUIRCOBRANCA") {
            if (item || naCobranca || !partes.empty()) return falha("INCLUIRCOBRANCA dentro de outro grupo");
            naCobranca = true;
            continue;
        }
        if (U == "SALVARCOBRANCA") {
            if (!naCobranca) return falha("SALVARCOBRANCA sem cobrança aberta");
            naCobranca = false;
            continue;
        }
        if (U.rfind("INCLUIRPARTE=", 0) == 0) {
            if (naCobranca) return falha("parte dentro da cobrança");
            partes.push_back(U.substr(13));
            // Only an outermost part starts a fresh map. Opening a part inside it must not wipe
            // the fields already read for the outer one.
            if (partes.size() == 1) parte.clear();
            continue;
        }
        if (U.rfind("SALVARPARTE=", 0) == 0) {
            // Parts close in the reverse of their opening order; 12 is the length of
            // "SALVARPARTE=", as 13 above is that of "INCLUIRPARTE=".
            if (partes.empty() || partes.back() != U.substr(12)) return falha("SALVARPARTE sem a parte aberta: " + linha);
            partes.pop_back();
            // A payment is kept only when its YA part was the outermost one and no item was open.
            // Other parts are read and then dropped.
            if (partes.empty() && !item && U.substr(12) == "YA") n.pagamentos.push_back(parte);
            continue;
        }
        const auto igual = linha.find('=');
        // The cut is at the first '=', so a value may itself contain '='. An empty value is still
        // a field, but a line with no name before the '=' makes the whole note invalid.
        if (igual == std::string::npos || igual == 0) return falha("linha que não é campo: " + linha);
        const std::string nome = Maiusculo(Apara(linha.substr(0, igual)));
        const std::string valor = Apara(linha.substr(igual + 1));
        if (!partes.empty()) {
            // Fields of a nested part are dropped, and fields of a part inside an item do not
            // reach the item. When a name repeats within one group the last value wins, unlike in
            // CamposPlanos.
            if (partes.size() == 1) parte[nome] = valor;
        } else if (naCobranca) {
            // The invoice and its instalments are not among the checks.
        } else if (item) {
            (*item)[nome] = valor;
        } else {
            n.nota[nome] = valor;
        }
    }
    // A note that ended early without SALVAR is reported here, even if an item or part was still
    // open.
    if (!dentro) n.falha = "sem INCLUIR";
    else if (!fechada) n.falha = "sem SALVAR";
    return n;
}

// Null tells an absent field from one sent empty, a difference several checks depend on. The
// pointer refers into the map and lives only as long as that entry.
const std::string* Valor(const Campos& c, const std::string& nome) {
    auto it = c.find(nome);
    return it == c.end() ? nullptr : &it->second;
}

bool Preenchido(const Campos& c, const std::string& nome) {
    const std::string* v = Valor(c, nome);
    return v && !v->empty();
}

Recusa Schema(std::string detalhe) { return RecusaDoCodigo("225", std::move(detalhe)); }

// The first field of the list that is missing or empty.
std::optional<Recusa> Obrigatorios(const Campos& c, std::initializer_list<const char*> nomes, const std::string& grupo) {
    // When several fields are missing, the order of the list decides which one the detail names.
    // Once this passes, `at` on the listed names cannot throw, which the later checks count on.
    for (const char* nome : nomes)
        if (!Preenchido(c, nome)) return Schema(grupo + ": falta " + nome);
    return std::nullopt;
}

// The document of a party: a CNPJ or a CPF, each with its own rejection.
std::optional<Recusa> Documento(const Campos& c, const char* cnpj, const char* cpf, const char* cnpjInvalido,
                                const char* cpfInvalido, const std::string& grupo) {
    // The CNPJ field decides as soon as it is present, even when blank; the CPF is looked at only
    // when there is no CNPJ field at all.
    if (const std::string* v = Valor(c, cnpj)) {
        if (!CnpjValido(*v)) return RecusaDoCodigo(cnpjInvalido, std::string(cnpj) + "=" + *v);
        return std::nullopt;
    }
    if (const std::string* v = Valor(c, cpf)) {
        if (!CpfValido(*v)) return RecusaDoCodigo(cpfInvalido, std::string(cpf) + "=" + *v);
        return std::nullopt;
    }
    return Schema(grupo + ": falta " + cnpj + " ou " + cpf);
}

// The 44 digits after the prefix of the document's id ("NFe", "CTe", "MDFe").
std::string ChaveDoId(const std::string& id, const std::string& prefixo) {
    // The length must match exactly: "CTe" asks for 47 characters and "MDFe" for 48. The prefix is
    // compared with its case, and an empty result means there is no usable key.
    if (id.size() != prefixo.size() + 44 || id.compare(0, prefixo.size(), prefixo) != 0) return {};
    std::string chave = id.substr(prefixo.size());
    return SoDigitos(chave) ? chave : std::string();
}

// The key of an NF-e's ID_A03: "NFe" + 44 digits, the prefix in any case ("NFE" of a coupon
// sent as NF-e, "NFCE" of a coupon).
std::string ChaveDaNFe(const std::string& id) {
    // Upper-casing the id lets ChaveDoId compare it with an upper-case prefix. The two prefixes
    // cannot be confused, since "NFCE" does not start with "NFE".
    const std::string U = Maiusculo(id);
    for (const char* prefixo : {"NFE", "NFCE"})
        if (U.rfind(prefixo, 0) == 0) return ChaveDoId(U, prefixo);
    return {};
}

std::optional<Recusa> VerificaChave(const std::string& chave, const std::string* cdv, const std::string& campoId) {
    // A malformed id is a schema failure (225), whereas a well-formed key with a wrong check digit
    // is 253. The separate check-digit field is compared only if it was sent, but sent blank it
    // counts as a mismatch.
    if (chave.empty()) return Schema(campoId + " sem a chave de 44 dígitos");
    if (!ChaveValida(chave)) return RecusaDoCodigo("253", "chave " + chave);
    if (cdv && *cdv != chave.substr(43)) return RecusaDoCodigo("253", "cDV " + *cdv + " e a chave " + chave);
    return std::nullopt;
}

// Fields of one group of the CT-e and MDF-e texts, the first value of each name.
Campos CamposPlanos(const std::string& texto) {
    Campos c;
    for (const std::string& linha : Linhas(texto)) {
        const auto igual = linha.find('=');
        // Lines that are not fields are skipped here, where LeNFe would refuse the whole document.
        if (igual == std::string::npos || igual == 0) continue;
        c.emplace(Maiusculo(Apara(linha.substr(0, igual))), Apara(linha.substr(igual + 1)));
    }
    return c;
}

std::optional<Recusa> VerificaTransporte(const std::string& documento, const std::string& prefixo, const char* cdv,
                                         const char* cnpjEmitente) {
    const Campos c = CamposPlanos(documento);
    const std::string* id = Valor(c, "ID_3");
    if (!id) return Schema("falta ID_3");
    // The key is tested before the issuer, so a document with both wrong is answered with 253 and
    // not 207.
    if (auto r = VerificaChave(ChaveDoId(*id, prefixo), Valor(c, cdv), "ID_3")) return r;
    const std::string* cnpj = Valor(c, cnpjEmitente);
    if (!cnpj) return Schema(std::string("emitente: falta ") + cnpjEmitente);
    if (!CnpjValido(*cnpj)) return RecusaDoCodigo("207", std::string(cnpjEmitente) + "=" + *cnpj);
    return std::nullopt;
}

}  // namespace

std::string TextoDoCodigo(const std::string& cstat, const std::string& chave, const std::string& recibo) {
    static const std::map<std::string, std::string> kTextos = {
        {"204", "Rejeição: Duplicidade de NF-e [nRec:%R]"},
        {"207", "Rejeição: CNPJ do emitente inválido"},
        {"208", "Rejeição: CNPJ do destinatário inválido"},
        {"225", "Rejeição: Falha no Schema XML do lote de NFe"},
        {"237", "Rejeição: CPF do destinatário inválido"},
        {"253", "Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {"301", "Uso Denegado: Irregularidade fiscal do emitente"},
        {"302", "Uso Denegado: Irregularidade fiscal do destinatário"},
        {"407", "Rejeição: CPF do emitente inválido"},
        {"518", "Rejeição: CFOP de entrada para NF-e de saída"},
        {"519", "Rejeição: CFOP de saída para NF-e de entrada"},
        {"539", "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:%C][nRec:%R]"},
        {"564", "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {"610", "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        {"777", "Rejeição: Obrigatória a informação do NCM completo"},
    };
    auto it = kTextos.find(cstat);
    // An unknown code gives an empty text, not an error.
    if (it == kTextos.end()) return {};
    std::string t = it->second;
    // Each placeholder is replaced once, which suffices as no text in the table repeats one; the
    // texts without placeholders pass through unchanged.
    if (auto p = t.find("%C"); p != std::string::npos) t.replace(p, 2, chave);
    if (auto p = t.find("%R"); p != std::string::npos) t.replace(p, 2, recibo);
    return t;
}

Recusa RecusaDoCodigo(const std::string& cstat, std::string detalhe) {
    Recusa r;
    // 301 and 302 are denials of use; any other code, known to the table or not, becomes a
    // rejection.
    r.situacao = cstat == "301" || cstat == "302" ? "DENEGADA" : "REJEITADA";
    r.cstat = cstat;
    r.motivo = TextoDoCodigo(cstat);
    r.detalhe = std::move(detalhe);
    return r;
}

bool CnpjValido(const std::string& cnpj) {
    if (cnpj.size() != 14 || !SoDigitos(cnpj) || TodosIguais(cnpj)) return false;
    // The second check digit is computed over thirteen digits, the first check digit among them.
    return DigitoModulo11(std::string_view(cnpj).substr(0, 12), 9) == cnpj[12] - '0' &&
           DigitoModulo11(std::string_view(cnpj).substr(0, 13), 9) == cnpj[13] - '0';
}

bool CpfValido(const std::string& cpf) {
    if (cpf.size() != 11 || !SoDigitos(cpf) || TodosIguais(cpf)) return false;
    // Weights 2..10 and 2..11 from the right: no wrap within nine and ten digits.
    return DigitoModulo11(std::string_view(cpf).substr(0, 9), 11) == cpf[9] - '0' &&
           DigitoModulo11(std::string_view(cpf).substr(0, 10), 11) == cpf[10] - '0';
}

bool ChaveValida(const std::string& chave) {
    // The order of the tests matters: the length must be known before chave[43] is read, and the
    // digits proved before the sum is taken.
    return chave.size() == 44 && SoDigitos(chave) && DigitoModulo11(std::string_view(chave).substr(0, 43), 9) == chave[43] - '0';
}

std::vector<DocumentoLote> DocumentosDoLote(const std::string& texto, const std::string& tipo) {
    std::vector<DocumentoLote> docs;
    if (tipo == "cte" || tipo == "mdfe") {
        // A CT-e or MDF-e lot names its documents by their "ID_3=CTe<key>" ("MDFe") lines;
        // each runs to the next one. The other keys of the text are the documents they carry.
        const std::string marca = tipo == "cte" ? "ID_3=CTe" : "ID_3=MDFe";
        std::vector<std::size_t> inicios;
        // The marker counts only at the start of a line, so the same text within a value does not
        // begin a new document. Whatever stands before the first marker belongs to no document.
        for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 1))
            if (p == 0 || texto[p - 1] == '\n') inicios.push_back(p);
        for (std::size_t i = 0; i < inicios.size(); ++i) {
            const std::size_t fim = i + 1 < inicios.size() ? inicios[i + 1] : texto.size();
            DocumentoLote d;
            d.tipo = tipo;
            d.texto = texto.substr(inicios[i], fim - inicios[i]);
            // 5 is the length of "ID_3=". If the text has no line end, find_first_of gives npos
            // and the huge count simply takes the rest of the text.
            std::string id = d.texto.substr(5, d.texto.find_first_of("\r\n") - 5);
            d.chave = ChaveDoId(Apara(id), marca.substr(5));
            // An id with extra or non-digit characters still lends its 44 characters after the
            // prefix as a name for the document. VerificaCTe and VerificaMDFe read the id again
            // from the text and refuse it with 225. A shorter id leaves the key empty, yet the
            // document stays in the list.
            if (d.chave.empty() && id.size() >= marca.size() - 5 + 44) d.chave = id.substr(marca.size() - 5, 44);
            docs.push_back(std::move(d));
        }
        return docs;
    }
    if (tipo == "nfe") {
        // One NF-e from each "INCLUIR" to its "SALVAR"; its key is that of its ID_A03.
        std::string atual;
        bool dentro = false;
        auto fecha = [&] {
            DocumentoLote d;
            d.tipo = "nfe";
            d.texto = atual;
            NFeLida n = LeNFe(atual);
            // n.falha is not looked at here: a note with a broken structure is still listed under
            // its key, so that its refusal can be reported later by VerificaNFe.
            if (const std::string* id = Valor(n.nota, "ID_A03")) d.chave = ChaveDaNFe(*id);
            if (d.chave.empty()) {
                // No usable id: the first 44-digit run names it, so its refusal can be consulted.
                for (std::size_t i = 0; i + 44 <= atual.size() && d.chave.empty(); ++i) {
                    std::size_t j = i;
                    while (j < atual.size() && std::isdigit(static_cast<unsigned char>(atual[j]))) ++j;
                    if (j - i == 44) d.chave = atual.substr(i, 44);
                    // Jumping past the run keeps a longer one from being cut: in 45 digits,
                    // starting one place later would otherwise find 44 of them.
                    if (j > i) i = j;
                }
            }
            // A note with no key at all is left out of the list.
            if (!d.chave.empty()) docs.push_back(std::move(d));
            atual.clear();
        };
        for (const std::string& linha : Linhas(texto)) {
            const std::string U = Maiusculo(linha);
            if (U == "INCLUIR") {
                // A new INCLUIR while a note is open ends the earlier one without its SALVAR,
                // which LeNFe then reports, so only that note is refused and the next is read on
                // its own.
                if (dentro) fecha();
                dentro = true;
            }
            // The line is added before the test for SALVAR, because LeNFe needs both the INCLUIR
            // and the SALVAR lines in the text.
            if (dentro) atual += linha + "\n";
            if (U == "SALVAR" && dentro) {
                fecha();
                dentro = false;
            }
        }
        if (dentro) fecha();
        // When not one note could be named, the text falls through to the plain search for
        // 44-digit runs.
        if (!docs.empty()) return docs;
    }
    // Any other text: each 44-digit run is a document the server takes as it is.
    std::size_t i = 0;
    while (i < texto.size()) {
        if (!std::isdigit(static_cast<unsigned char>(texto[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < texto.size() && std::isdigit(static_cast<unsigned char>(texto[j]))) ++j;
        if (j - i == 44) docs.push_back({"", texto.substr(i, 44), {}});
        i = j;
    }
    return docs;
}

// Works in stages: structure, required fields and formats first, then the key, the parties, the
// items' codes and last the totals. The later stages read fields with `at` and dereference
// Centavos without a test, so they must stay behind the checks that prove those values.
std::optional<Recusa> VerificaNFe(const std::string& documento) {
    const NFeLida n = LeNFe(documento);
    if (!n.falha.empty()) return Schema(n.falha);
    const Campos& c = n.nota;
    // ide
    if (auto r = Obrigatorios(c,
                              {"VERSAO_A02", "ID_A03", "CUF_B02", "CNF_B03", "NATOP_B04", "MOD_B06", "SERIE_B07",
                               "NNF_B08", "DHEMI_B09", "TPNF_B11", "IDDEST_B11A", "CMUNFG_B12", "TPIMP_B21",
                               "TPEMIS_B22", "CDV_B23", "TPAMB_B24", "FINNFE_B25", "INDFINAL_B25A", "INDPRES_B25B",
                               "PROCEMI_B26", "VERPROC_B27"},
                              "ide"))
        return r;
    if (!DataHoraUTC(c.at("DHEMI_B09"))) return Schema("ide: DHEMI_B09=" + c.at("DHEMI_B09"));
    // The exit time may be absent, but once the field is there it must be a full date-time; a
    // blank one is refused.
    if (const std::string* saida = Valor(c, "DHSAIENT_B10"); saida && !DataHoraUTC(*saida))
        return Schema("ide: DHSAIENT_B10=" + *saida);
    const std::string& tpNF = c.at("TPNF_B11");
    if (tpNF != "0" && tpNF != "1") return Schema("ide: TPNF_B11=" + tpNF);
    // emit
    if (auto r = Obrigatorios(c,
                              {"XNOME_C03", "XLGR_C06", "NRO_C07", "XBAIRRO_C09", "CMUN_C10", "XMUN_C11", "UF_C12",
                               "IE_C17", "CRT_C21"},
                              "emit"))
        return r;
    // dest, on an NF-e (a consumer's coupon may go without one)
    const bool nfe55 = c.at("MOD_B06") == "55";
    if (nfe55)
        if (auto r = Obrigatorios(c,
                                  {"XNOME_E04", "INDIEDEST_E16A", "XLGR_E06", "NRO_E07", "XBAIRRO_E09", "CMUN_E10",
                                   "XMUN_E11", "UF_E12"},
                                  "dest"))
            return r;
    // total: the base, the tax, the products and the note's value; a total the writer leaves
    // out (a coupon writes no ST, import tax or IPI) is zero, as the server writes it
    if (auto r = Obrigatorios(c, {"VBC_W03", "VICMS_W04", "VPROD_W07", "VNF_W16"}, "total")) return r;
    // transp
    if (auto r = Obrigatorios(c, {"MODFRETE_X02"}, "transp")) return r;
    // det
    if (n.itens.empty()) return Schema("det: nota sem itens");
    for (std::size_t i = 0; i < n.itens.size(); ++i) {
        const Campos& it = n.itens[i];
        // The group is numbered by the item's position in the text, from 1, and not by its
        // NITEM_H02.
        const std::string grupo = "det " + std::to_string(i + 1);
        if (auto r = Obrigatorios(it,
                                  {"NITEM_H02", "CPROD_I02", "XPROD_I04", "NCM_I05", "CFOP_I08", "UCOM_I09",
                                   "QCOM_I10", "VUNCOM_I10A", "VPROD_I11", "UTRIB_I13", "QTRIB_I14", "VUNTRIB_I14A",
                                   "INDTOT_I17B"},
                                  grupo + "/prod"))
            return r;
        // The GTIN goes even when there is none ("SEM GTIN", blank in layout 3).
        for (const char* gtin : {"CEAN_I03", "CEANTRIB_I12"})
            if (!Valor(it, gtin)) return Schema(grupo + "/prod: falta " + gtin);
        for (const char* q : {"QCOM_I10", "VUNCOM_I10A", "QTRIB_I14", "VUNTRIB_I14A"})
            if (!Numero(it.at(q))) return Schema(grupo + "/prod: " + q + "=" + it.at(q));
        // This test is what allows the sum of the items further down to dereference Centavos
        // directly.
        if (!Centavos(it.at("VPROD_I11"))) return Schema(grupo + "/prod: VPROD_I11=" + it.at("VPROD_I11"));
        if (auto r = Obrigatorios(it, {"ORIG_N11", "CST_Q06", "CST_S06"}, grupo + "/imposto")) return r;
        if (!Preenchido(it, "CST_N12") && !Preenchido(it, "CSOSN_N12A"))
            return Schema(grupo + "/imposto: falta CST_N12 ou CSOSN_N12A");
        static const std::set<std::string> kComBase = {"00", "10", "20", "70"};
        // The base, rate and tax are asked only for the four codes in the set; an item with
        // another code, or with CSOSN_N12A alone, passes without them.
        if (const std::string* cst = Valor(it, "CST_N12"); cst && kComBase.count(*cst))
            if (auto r = Obrigatorios(it, {"MODBC_N13", "VBC_N15", "PICMS_N16", "VICMS_N17"},
                                      grupo + "/imposto ICMS" + *cst))
                return r;
    }
    // pag, in layout 4 for every note
    if (c.at("VERSAO_A02").rfind('4', 0) == 0) {
        if (n.pagamentos.empty()) return Schema("pag: nenhuma parte YA");
        for (const Campos& p : n.pagamentos)
            if (auto r = Obrigatorios(p, {"TPAG_YA02", "VPAG_YA03"}, "pag")) return r;
    }
    // the key and the parties
    if (auto r = VerificaChave(ChaveDaNFe(c.at("ID_A03")), Valor(c, "CDV_B23"), "ID_A03")) return r;
    if (auto r = Documento(c, "CNPJ_C02", "CPF_C02A", "207", "407", "emit")) return r;
    // A foreign recipient goes by its own id, a blank CNPJ beside it.
    const bool comDestinatario = Valor(c, "CNPJ_E02") || Valor(c, "CPF_E03");
    // The mere presence of IDESTRANGEIRO_E03A skips the document check. A coupon is checked only
    // if it names a recipient, while a model 55 note with neither field is refused with 225.
    if (!Valor(c, "IDESTRANGEIRO_E03A") && (nfe55 || comDestinatario))
        if (auto r = Documento(c, "CNPJ_E02", "CPF_E03", "208", "237", "dest")) return r;
    // the items' NCM and CFOP
    bool importacao = false;
    for (const Campos& it : n.itens) {
        const std::string& ncm = it.at("NCM_I05");
        if (!(ncm.size() == 8 && SoDigitos(ncm)) && ncm != "00") return RecusaDoCodigo("777", "NCM_I05=" + ncm);
        const std::string& cfop = it.at("CFOP_I08");
        if (cfop.size() != 4 || !SoDigitos(cfop)) return Schema("CFOP_I08=" + cfop);
        // The first digit gives the direction: 1 to 3 inbound, 5 to 7 outbound, anything else a
        // schema failure. So a code 5102 with TPNF_B11=0 gives 519, and 1102 with TPNF_B11=1 gives
        // 518.
        const bool deEntrada = cfop[0] >= '1' && cfop[0] <= '3', deSaida = cfop[0] >= '5' && cfop[0] <= '7';
        if (!deEntrada && !deSaida) return Schema("CFOP_I08=" + cfop);
        if (tpNF == "1" && deEntrada) return RecusaDoCodigo("518", "CFOP_I08=" + cfop);
        if (tpNF == "0" && deSaida) return RecusaDoCodigo("519", "CFOP_I08=" + cfop);
        // One item whose code starts with 3 is enough to exempt the whole note from the check of
        // its final value, though not from the sum of its products.
        importacao = importacao || cfop[0] == '3';
    }
    // the totals
    auto total = [&](const char* nome) -> std::optional<std::int64_t> {
        const std::string* v = Valor(c, nome);
        // Absent or blank means zero, while a malformed amount gives nothing. The two must stay
        // apart, since only the latter is refused; it also means `at` below is called only for a
        // field that exists.
        if (!v || v->empty()) return std::int64_t{0};
        return Centavos(*v);
    };
    static constexpr const char* kTotais[] = {"VPROD_W07", "VDESC_W10", "VICMSDESON_W04A", "VST_W06",   "VFCPST_W06A",
                                              "VFRETE_W08", "VSEG_W09", "VOUTRO_W15",      "VII_W11",   "VIPI_W12",
                                              "VIPIDEVOL_W12A", "VSERV_W18", "VNF_W16"};
    // The formula reads this map with operator[], which yields zero for an unknown name, so a
    // total added to the formula must also be in kTotais or it would silently count as zero.
    std::map<std::string, std::int64_t> t;
    for (const char* nome : kTotais) {
        auto v = total(nome);
        if (!v) return Schema(std::string("total: ") + nome + "=" + c.at(nome));
        t[nome] = *v;
    }
    std::int64_t itens = 0;
    for (const Campos& it : n.itens)
        if (it.at("INDTOT_I17B") == "1") itens += *Centavos(it.at("VPROD_I11"));
    if (itens != t["VPROD_W07"])
        return RecusaDoCodigo("564", "VPROD_W07=" + Reais(t["VPROD_W07"]) + ", soma dos itens " + Reais(itens));
    // vNF = vProd - vDesc - vICMSDeson + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI
    // + vIPIDevol + vServ; a total that kept the relieved ICMS is accepted too, and an
    // import is out of the rule.
    const std::int64_t semDesoneracao = t["VPROD_W07"] - t["VDESC_W10"] + t["VST_W06"] + t["VFCPST_W06A"] +
                                        t["VFRETE_W08"] + t["VSEG_W09"] + t["VOUTRO_W15"] + t["VII_W11"] +
                                        t["VIPI_W12"] + t["VIPIDEVOL_W12A"] + t["VSERV_W18"];
    // With products 100.00, discount 10.00, freight 5.00 and relieved ICMS 8.00, the sums are
    // 95.00 and 87.00. VNF_W16 may be either; 95.01 gives 610, as whole cents are compared without
    // tolerance.
    const std::int64_t composto = semDesoneracao - t["VICMSDESON_W04A"];
    if (!importacao && t["VNF_W16"] != composto && t["VNF_W16"] != semDesoneracao)
        return RecusaDoCodigo("610", "VNF_W16=" + Reais(t["VNF_W16"]) + ", soma que o compõe " + Reais(composto));
    return std::nullopt;
}

std::optional<Recusa> VerificaCTe(const std::string& documento) {
    return VerificaTransporte(documento, "CTe", "CDV_16", "CNPJ_95");
}

std::optional<Recusa> VerificaMDFe(const std::string& documento) {
    return VerificaTransporte(documento, "MDFe", "CDV_12", "CNPJ_26");
}

std::optional<Recusa> Verifica(const DocumentoLote& documento) {
    if (documento.tipo == "nfe") return VerificaNFe(documento.texto);
    if (documento.tipo == "cte") return VerificaCTe(documento.texto);
    if (documento.tipo == "mdfe") return VerificaMDFe(documento.texto);
    // A document of another tipo has no checks and counts as accepted.
    return std::nullopt;
}

Numeracao NumeracaoDe(const DocumentoLote& documento) {
    Numeracao n;
    // The key has priority over the text, and only its length is tested. Fixed positions give the
    // issuer at 6, the model at 20, the series at 22 and the number at 25.
    if (documento.chave.size() == 44) {
        // The key holds them in the same places for every model.
        n.emitente = documento.chave.substr(6, 14);
        n.modelo = documento.chave.substr(20, 2);
        n.serie = documento.chave.substr(22, 3);
        n.numero = documento.chave.substr(25, 9);
    } else if (documento.tipo == "nfe") {
        // Reached when an NF-e has no 44-character key; fields missing from the text leave their
        // part of the result empty.
        const NFeLida lida = LeNFe(documento.texto);
        const Campos& c = lida.nota;
        if (const std::string* v = Valor(c, "CNPJ_C02")) n.emitente = *v;
        if (const std::string* v = Valor(c, "MOD_B06")) n.modelo = *v;
        if (const std::string* v = Valor(c, "SERIE_B07")) n.serie = *v;
        if (const std::string* v = Valor(c, "NNF_B08")) n.numero = *v;
    }
    // The key pads with zeros where the text may not, so both forms are brought to one: series
    // "001" becomes "1" and number "000000123" becomes "123".
    n.serie = SemZerosAEsquerda(n.serie);
    n.numero = SemZerosAEsquerda(n.numero);
    return n;
}

std::optional<CamposNFe> LeCamposNFe(const std::string& documento) {
    NFeLida lida = LeNFe(documento);
    // Only the structure must be sound; required fields are not checked, so a caller cannot assume
    // that a given name is present. The payment parts are not passed on.
    if (!lida.falha.empty()) return std::nullopt;
    return CamposNFe{std::move(lida.nota), std::move(lida.itens)};
}

std::string SemZerosAEsquerda(const std::string& numero) {
    if (!SoDigitos(numero)) return numero;
    const auto p = numero.find_first_not_of('0');
    // A number made of zeros alone keeps one, so "000" gives "0". Text that is empty or not purely
    // digits was already returned unchanged.
    return p == std::string::npos ? "0" : numero.substr(p);
}

}  // namespace fake_edoc
