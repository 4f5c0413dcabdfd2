/*
 * Stores the files attached to payable titles and opens them, or those of purchase invoices, on
 * the desktop. Names pass through NomeSimples both when saved and when read back, so the extension
 * check and the file written on opening work on the reduced name. Saving writes the row first and
 * the bytes second, inside one transaction. The two opening functions differ only in their query
 * and key, and share AbreLido, which returns a message instead of opening when the type is on the
 * executable list.
 */
#include "payables/Anexos.h"

#include <algorithm>
#include <cctype>

#include "payables/Anexos.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/print/InteractivePolicy.h"
#include "shell/GlobalArquivos.h"
#include "shell/GlobalSessao.h"

namespace anexos {

namespace {

// What the desktop starts instead of showing: programs, scripts, installers and links.
constexpr const char* kExecutaveis[] = {"exe", "com", "bat", "cmd", "scr", "pif", "msi", "msp", "cpl", "dll", "vbs",
                                        "vbe", "js", "jse", "wsf", "wsh", "hta", "ps1", "psm1", "reg", "lnk", "jar",
                                        "sh", "bash", "csh", "ksh", "zsh", "run", "bin", "appimage", "desktop", "py",
                                        "pl", "rb", "so", "deb", "rpm", "apk", "app", "command", "out", "elf"};

// The text after the last dot, in lower case: "Foto.PDF" gives "pdf". A name without a dot, or
// whose only dot comes first, has no extension.
std::string Extensao(const std::string& nome) {
    const size_t ponto = nome.rfind('.');
    if (ponto == std::string::npos || ponto == 0) return "";
    std::string e = nome.substr(ponto + 1);
    // tolower is undefined for negative values, so each character goes in as unsigned char;
    // accented letters would otherwise be negative where char is signed.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

}  // namespace

std::string NomeSimples(const std::string& nome) {
    const size_t barra = nome.find_last_of("/\\");
    std::string simples;
    for (char c : barra == std::string::npos ? nome : nome.substr(barra + 1)) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Only ASCII control characters are dropped. Bytes from 0x80 up stay, which keeps accented
        // names whole.
        if (u < 0x20 || u == 0x7F) continue;
        simples += c;
    }
    simples = core::Trim(simples);
    // A name made only of dots, such as "..", would mean a folder, so it is replaced like an empty
    // one. This runs after the trim, so " .. " is caught too.
    if (simples.empty() || simples.find_first_not_of('.') == std::string::npos) return "anexo";
    return simples;
}

bool TipoExecutavel(const std::string& nome) {
    const std::string e = Extensao(NomeSimples(nome));
    return std::find(std::begin(kExecutaveis), std::end(kExecutaveis), e) != std::end(kExecutaveis);
}

std::optional<titulos::TRecusa> ChecaAnexo(const TAnexo& a) {
    if (core::Trim(a.nomeArquivo).empty())
        return titulos::TRecusa{"OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.",
                                titulos::TTipoAviso::Erro, ""};
    if (core::Trim(a.descricao).empty())
        return titulos::TRecusa{
            "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.",
            titulos::TTipoAviso::Erro, ""};
    return std::nullopt;
}

std::int64_t GravaAnexo(TAnexo a) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    // Key 0 marks a new attachment. Its key is drawn before the insert because the statement for
    // the bytes and the return value need it as well.
    const bool novo = a.id == 0;
    if (novo) a.id = static_cast<std::int64_t>(ProximaSequencia("KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    auto linha = NovaQuery(novo ? Anexos_sql::InsereAnexo : Anexos_sql::ModificaAnexo);
    linha->ParamByName("ID_TITULO_PAGAR_ANEXOS")->SetAsInteger(a.id);
    linha->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(a.titulo);
    linha->ParamByName("DESCRICAO")->SetAsString(a.descricao);
    linha->ParamByName("NOME_ARQUIVO")->SetAsString(NomeSimples(a.nomeArquivo));
    linha->ExecSQL();
    // No value leaves the stored bytes alone, as when only the description changes. A file that
    // was chosen but is empty still has a value and replaces them.
    if (a.arquivo) {
        auto bytes = NovaQuery(Anexos_sql::GravaArquivo);
        bytes->ParamByName("ARQUIVO")->SetAsBlob(*a.arquivo);
        bytes->ParamByName("ID_TITULO_PAGAR_ANEXOS")->SetAsInteger(a.id);
        bytes->ExecSQL();
    }
    t.Commit();
    return a.id;
}

void ExcluiAnexo(std::int64_t id) {
    auto conexao = NovaQuery();
    db::Transaction t(*conexao->Database());
    auto q = NovaQuery(Anexos_sql::ExcluiAnexo);
    q->ParamByName("ID_TITULO_PAGAR_ANEXOS")->SetAsInteger(id);
    q->ExecSQL();
    t.Commit();
}

namespace {

// Writes the file the query read (NOME_ARQUIVO, ARQUIVO) and hands it to the desktop.
std::optional<std::string> AbreLido(db::Query& q) {
    // A missing row returns nothing, just as a successful opening does, so the caller cannot tell
    // them apart.
    if (q.IsEmpty()) return std::nullopt;
    const std::string nome = NomeSimples(q.FieldByName("NOME_ARQUIVO")->AsString());
    if (TipoExecutavel(nome))
        return "O arquivo \"" + nome + "\" é um programa e não será aberto. Salve-o e verifique-o antes de usar.";
    // A row without stored bytes opens as an empty file.
    const db::Blob bytes = q.FieldByName("ARQUIVO")->IsNull() ? db::Blob{} : q.FieldByName("ARQUIVO")->AsBytes();
    const std::string e = Extensao(nome);
    // Takes off the extension and its dot: "nota.pdf" has 8 characters, less 3 and 1 leaves
    // "nota". The extension is put back in lower case, so "Foto.PDF" is written as "Foto.pdf".
    const std::string radical = e.empty() ? nome : nome.substr(0, nome.size() - e.size() - 1);
    // A file of the same name already there is never written through: the new one takes "-2"...
    const std::string caminho =
        print::WritePrivateFile(radical, e.empty() ? "" : "." + e, std::string(bytes.begin(), bytes.end()));
    AbreArquivo(caminho);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AbreAnexo(std::int64_t id) {
    auto q = NovaQuery(Anexos_sql::LeArquivo);
    q->ParamByName("ID_TITULO_PAGAR_ANEXOS")->SetAsInteger(id);
    q->Open();
    return AbreLido(*q);
}

std::optional<std::string> AbreAnexoNota(std::int64_t id) {
    auto q = NovaQuery(Anexos_sql::LeArquivoNota);
    q->ParamByName("ID_NOTA_ENTRADA_ANEXOS")->SetAsInteger(id);
    q->Open();
    return AbreLido(*q);
}

}  // namespace anexos
