#pragma once
// TF_Relatorio_Protocolo_Pagamento ("Protocolo de Pagamento"): one block per payable title of
// a purchase invoice, two to an A4 page: the due date, the supplier and its address, the
// title and its bank slip, the invoice, the favoured party's bank account and the signature
// boxes. The invoice form's "Protocolo" shows it in the preview.
#include <cstdint>
#include <memory>

#include "shell/dialogs/U_Relatorio_Default.h"

namespace ui {
class Component;
}

class TF_Relatorio_Protocolo_Pagamento : public TF_Relatorio_Default {
public:
    // `codigoPais` the company's country (5860 numbers the documents by its mask).
    explicit TF_Relatorio_Protocolo_Pagamento(int codigoPais = 1058);
    ~TF_Relatorio_Protocolo_Pagamento() override;

    // The invoice's titles; false when it has none to protocol.
    bool Abre(std::int64_t sequencialNota);

    db::Query* Q_Protocolo;

private:
    std::unique_ptr<db::Query> protocolo_;
    print::report::Shape* ppLine1 = nullptr;
    print::report::Label *lblVendedor = nullptr, *lblBanco = nullptr, *lblAgencia = nullptr, *lblConta = nullptr,
                         *lblDigitoAgencia = nullptr, *lblDigitoConta = nullptr;
    print::report::DBText *txtVendedor = nullptr, *txtBanco = nullptr, *txtAgencia = nullptr, *txtConta = nullptr,
                          *txtDigitoAgencia = nullptr, *txtDigitoConta = nullptr;
    int contagem_ = 0;
    void AntesDoTitulo();
};

// "Protocolo": the warning when the invoice has no title to protocol, else the preview.
void ImprimeProtocoloPagamento(std::int64_t sequencialNota, int codigoPais);

// The refusal of an invoice without titles.
constexpr const char* kSemProtocolo = "Não existe Protocolo a ser impresso!";
