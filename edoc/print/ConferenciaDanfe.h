#pragma once
// The DANFE conference report of the document manager: the notes of key list 5 (those
// that the server may not print) laid out close to the DANFE, with a banner that marks
// them as for checking or as cancelled.
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/print/report/Report.h"

namespace edoc::impressao {

class TConferenciaDanfe {
public:
    // `nfse`: the service notes' conference (its own title; the window sets no banner on it).
    explicit TConferenciaDanfe(bool nfse = false);
    // Reopens the notes of key list 5; true when there is any.
    bool Abre();
    // The three banner labels ("Documento", "para", "Conferência" / "Documento", " ",
    // "Cancelado").
    void Faixa(const std::string& a, const std::string& b, const std::string& c);
    void MarcaConferencia() { Faixa("Documento", "para", "Conferência"); }
    void MarcaCancelado() { Faixa("Documento", " ", "Cancelado"); }
    print::report::Report& Relatorio() { return *relatorio_; }
    db::Query& Notas() { return *notas_; }

private:
    std::unique_ptr<db::Query> notas_, itens_, fatura_;
    std::unique_ptr<print::report::Report> relatorio_;
    print::report::Label* faixa_[3] = {nullptr, nullptr, nullptr};
    bool logoCarregado_ = false;
};

}  // namespace edoc::impressao
