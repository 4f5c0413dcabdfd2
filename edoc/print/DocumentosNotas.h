#pragma once
// The papers "Documentos" prints beside invoiced notes: which trade-bill text the layouts
// read, the credit voucher of a returned delivery (`ppVoucher`) and the list of the
// customers' notes whose signed stub is overdue (`ppRelatorio`, "Relação de Canhotos").
#include <cstdint>
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/print/report/Report.h"

namespace edoc::impressao {

// The trade-bill text for a layout, chosen by the first invoice of `Q_Documentos_Financeiros`
// (its MARCHANT, DISTRIBUIR and load list): companies outside the meat and soap branches
// take the titles of trade-bill species; the others one bill per note when a representative
// is the customer itself or the load list is distributed ("C"), else every title of the
// notes, or, when the load list has representatives of commission type 3, bills made from
// the payment condition.
std::string SqlImpressaoDuplicata(db::DataSet& financeiros, const std::string& ramoAtividade);

// The titles of the invoices of key list 9: how many, how many still open.
struct TitulosChave9 {
    int total = 0;
    int abertos = 0;
};
TitulosChave9 TitulosEmAbertoChave9();

// A report with its dataset and the company logo rule: the image is filled the first time
// the report is opened while it shows, never again in its life; a logo that cannot be read
// leaves it empty.
class TRelatorioDocumento {
public:
    virtual ~TRelatorioDocumento() = default;
    // Reopens the dataset; true when it has rows.
    bool Abre();
    print::report::Report& Relatorio() { return *relatorio_; }
    db::Query& Dados() { return *dados_; }
    bool LogoCarregado() const { return logoCarregado_; }

protected:
    TRelatorioDocumento(std::unique_ptr<db::Query> dados, const char* nomeImagem);
    std::unique_ptr<db::Query> dados_;
    std::unique_ptr<print::report::Report> relatorio_;
    print::report::Image* imagem_ = nullptr;
    bool logoCarregado_ = false;
};

// The credit voucher of one note (its order's return bulletins with credit, while the
// return note's voucher is unspent).
class TVoucher : public TRelatorioDocumento {
public:
    TVoucher();
    bool Abre(std::int64_t idNotaFiscal);
};

// "Relação de Canhotos": the overdue stubs of the customers of the load lists of key list 14.
class TRelacaoCanhotos : public TRelatorioDocumento {
public:
    TRelacaoCanhotos();
};

}  // namespace edoc::impressao
