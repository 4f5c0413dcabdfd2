#pragma once
// The invoices a freight invoice carries (KORVA_MAT.FRETE_NOTA_ENTRADA), on the invoice form's
// "Rateio de Frete" page: each link names one purchase invoice whose freight this one bills.
// Links are added through TF_Nota_Entrada_Frete_Novo and deleted, never changed; a link to an
// invoice entered on another day than the freight invoice asks before it is stored.
#include <cstdint>
#include <functional>

#include "purchasing/invoice/FretesNota.form.h"

class TF_Nota_Entrada_Frete_Novo;

struct TContextoFretesNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    // Saves the header (the form's Grava).
    std::function<void()> gravaCabecalho;
};

class TFretesNota : public TFretesNota_Componentes {
    friend struct TFretesNota_Componentes;

public:
    TFretesNota(ui::Component* dono, ui::WinControl* pagina, TContextoFretesNota contexto);
    ~TFretesNota();

    // The link editor, made once with the page and reused.
    TF_Nota_Entrada_Frete_Novo* Editor = nullptr;

    // The links read again for the header's invoice.
    void Abre();

    void B_Adiciona_NotaClick(ui::Component* Sender);
    void B_Exclui_NotaClick(ui::Component* Sender);
    void Q_Frete_NotaAfterInsert(db::DataSet* DataSet);
    void Q_Frete_NotaAfterOpen(db::DataSet* DataSet);
    void Q_Frete_NotaBeforePost(db::DataSet* DataSet);

private:
    TContextoFretesNota contexto_;
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    std::int64_t Chave() const;
};
