#pragma once
// The DACTE conference report of the document manager and its sibling for manual CT-e: the
// CT-e the server may not render (key list 5), or those of a manual category (key list
// 25, laid out as a paper freight bill), drawn by the window itself from the database,
// one page each with its documents, service components and vehicles.
#include <memory>
#include <string>

#include "platform/db/Query.h"
#include "platform/print/report/Report.h"

namespace edoc::impressao {

class TConferenciaDacte {
public:
    TConferenciaDacte();
    // Reopens the CT-e of key list 5 (`manual` false) or 25 (true); true when any. The
    // layout follows: the DACTE or the paper freight bill.
    bool Abre(bool manual);
    print::report::Report& Relatorio() { return manual_ ? *manualRel_ : *dacte_; }
    db::Query& CTe() { return *ctes_; }
    // The page counter both reports share while the window lives; the preview puts it
    // back to 0 before each run.
    void ZeraPaginas() { paginas_ = 0; }
    int Paginas() const { return paginas_; }

private:
    std::unique_ptr<db::Query> ctes_, documentos_, servicos_, veiculos_;
    std::unique_ptr<print::report::Report> dacte_, manualRel_;
    bool manual_ = false;
    int paginas_ = 0;
    void Monta(print::report::Report& r, bool manual);
};

}  // namespace edoc::impressao
