#pragma once
// The payment history of a payable title printed ("Histórico Pagamento", RB_Relatorio): A4
// upright, margins of 6.35 mm; the title's company, supplier, due date, number and value in
// the header, one line per row of the history, and the original, updated, settled and open
// amounts at the end. The editor's "Im&prime" previews it.
#include <string>

#include "platform/print/report/Report.h"

namespace db {
class DataSet;
}

namespace historico_pagamento {

constexpr const char* kSemDados = "Não há Dados para Imprimir! ";
constexpr const char* kFormatoValor = "#,0.00;-#,0.00";

class TRelatorioHistorico {
public:
    // `titulo` the title's row, `baixa` its payment history, `resumo` the amounts settled per
    // currency; read when the report prints.
    TRelatorioHistorico(db::DataSet* titulo, db::DataSet* baixa, db::DataSet* resumo);

    print::report::Report& Relatorio() { return relatorio_; }

    // A title without a first foreign currency: its "Liquidado" row is dropped, "Em Aberto"
    // takes its place and the national row is captioned as the tab shows it.
    void SemMoedaEstrangeira(const std::string& legendaNacional);

    // The company's logo, read each time the report prints (none when it cannot be read).
    void CarregaLogotipo();

    print::report::Image* Logotipo() const { return logo_; }
    int TagLogotipo() const { return tagLogo_; }

private:
    print::report::Report relatorio_;
    print::report::Image* logo_ = nullptr;
    print::report::Label* lbNacional_ = nullptr;
    print::report::Label* lbEstrangeira_ = nullptr;
    print::report::DBText* vlEstrangeira_ = nullptr;
    print::report::Label* lbAberto_ = nullptr;
    print::report::DBText* vlAberto_ = nullptr;
    int tagLogo_ = 0;
};

}  // namespace historico_pagamento
