#pragma once
// The stored supplier XML of purchase invoices written into the company's tree under the base
// path of its fiscal parameters: <base>/<CNPJ>/<yyyy-mm>/NF<key>.xml. A file already there is
// never overwritten; the CNPJ and the key must be digits, so no part of the path can leave the
// base path.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace recebidos {

struct NotaExportavel {
    int check = 0;
    std::int64_t sequencial = 0, empresa = 0, numero = 0;
    std::string chave, situacao;
    core::TDateTime dataEntrada = 0;
    std::string xml;
};

struct EmpresaExportacao {
    std::int64_t codigo = 0;
    std::string caminhoBase, cgc;
};

EmpresaExportacao LeEmpresaExportacao(std::int64_t empresa);
std::vector<NotaExportavel> ListaNotasExportaveis(std::int64_t empresa, core::TDateTime inicial,
                                                  core::TDateTime final);

// The file of one invoice; raises core::Exception for a CNPJ or key that is not digits.
std::string CaminhoExportacao(const std::string& base, const std::string& cgc, core::TDateTime dataEntrada,
                              const std::string& chave);

// Writes the ticked rows' files in order and unticks every row it passes; a failure raises at
// that row, leaving the rows after it ticked. Returns how many files were written.
int ExportaNotas(std::vector<NotaExportavel>& notas, const EmpresaExportacao& empresa);

}  // namespace recebidos
