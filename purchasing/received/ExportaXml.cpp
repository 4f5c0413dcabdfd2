/*
 * Reads a company's invoices for a period together with their stored XML, and writes the ticked
 * ones to disk, one file each. LeEmpresaExportacao and ListaNotasExportaveis fill plain structures
 * from the database; ExportaNotas then walks the rows, asks CaminhoExportacao for each ticked
 * row's file and creates its folder on demand. The ticks live in the caller's vector and are the
 * record of what is still to be done. Refused paths and folder failures leave as exceptions.
 */
#include "purchasing/received/ExportaXml.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/received/DocumentosRecebidos.h"
#include "purchasing/received/ExportaXml.sql.h"
#include "shell/GlobalSessao.h"

namespace recebidos {

namespace {

// A CNPJ stored with its punctuation names the folder by its digits.
std::string CnpjPasta(const std::string& cgc) {
    // Dots, slashes and hyphens are dropped: "12.345.678/0001-90" becomes "12345678000190". Other
    // characters stay in the result, so the digit check in CaminhoExportacao still sees them and
    // refuses.
    std::string r;
    for (char c : cgc) {
        if (c == '.' || c == '/' || c == '-') continue;
        r += c;
    }
    return r;
}

}  // namespace

EmpresaExportacao LeEmpresaExportacao(std::int64_t empresa) {
    auto q = NovaQuery(ExportaXml_sql::Q_EmpresaExportacao);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    EmpresaExportacao e;
    e.codigo = empresa;
    // An unknown company comes back with its code but an empty base path, which the caller has to
    // test before exporting.
    if (q->IsEmpty()) return e;
    e.cgc = q->FieldByName("CGC")->AsString();
    e.caminhoBase = q->FieldByName("CAMINHO_BASE")->AsString();
    return e;
}

std::vector<NotaExportavel> ListaNotasExportaveis(std::int64_t empresa, core::TDateTime inicial,
                                                  core::TDateTime final) {
    auto q = NovaQuery(ExportaXml_sql::Q_Nota_Entrada);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("DATA_INICIAL")->SetAsDate(inicial);
    q->ParamByName("DATA_FINAL")->SetAsDate(final);
    q->Open();
    std::vector<NotaExportavel> r;
    for (; !q->Eof(); q->Next()) {
        NotaExportavel n;
        n.sequencial = q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
        n.empresa = q->FieldByName("CODIGO_EMPRESA")->AsInteger();
        n.numero = q->FieldByName("NOTA_ENTRADA")->AsInteger();
        n.situacao = q->FieldByName("SITUACAO")->AsString();
        n.chave = q->FieldByName("CHAVE")->AsString();
        n.dataEntrada = q->FieldByName("DATA_ENTRADA")->AsDateTime();
        n.xml = q->FieldByName("DOWNLOAD")->AsString();
        r.push_back(std::move(n));
    }
    return r;
}

std::string CaminhoExportacao(const std::string& base, const std::string& cgc, core::TDateTime dataEntrada,
                              const std::string& chave) {
    const std::string cnpj = CnpjPasta(cgc);
    if (!SoDigitos(cnpj))
        throw core::Exception("O CNPJ da empresa (" + cgc + ") não é válido para compor o caminho de exportação.");
    if (chave.size() != 44 || !SoDigitos(chave))
        throw core::Exception("A Chave de Acesso \"" + chave + "\" não tem 44 dígitos; o XML não foi exportado.");
    // The month folder follows the entry date: an invoice entered on 5 March 2024 goes under
    // "2024-03".
    const std::filesystem::path pasta =
        std::filesystem::path(base) / cnpj / core::FormatDateTime("yyyy-mm", dataEntrada);
    return (pasta / ("NF" + chave + ".xml")).string();
}

int ExportaNotas(std::vector<NotaExportavel>& notas, const EmpresaExportacao& empresa) {
    int gravados = 0;
    for (NotaExportavel& n : notas) {
        if (n.check == 1) {
            const std::string arquivo = CaminhoExportacao(empresa.caminhoBase, empresa.cgc, n.dataEntrada, n.chave);
            const std::filesystem::path pasta = std::filesystem::path(arquivo).parent_path();
            std::error_code erro;
            std::filesystem::create_directories(pasta, erro);
            // This overload reports through `erro` instead of throwing, and a folder that already
            // exists is not an error.
            if (erro) throw core::EFileWriteError(pasta.string(), erro.value());
            if (!std::filesystem::exists(arquivo)) {
                core::WriteWholeFile(arquivo, n.xml);
                ++gravados;
            }
        }
        // Reached only once the row is dealt with, so a raise leaves the failing row ticked as
        // well. A row whose file already existed is unticked too, but not counted.
        n.check = 0;
    }
    return gravados;
}

}  // namespace recebidos
