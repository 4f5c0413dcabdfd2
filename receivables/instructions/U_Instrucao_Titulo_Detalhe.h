#pragma once
// TF_Instrucao_Titulo_Detalhe ("Detalhes Instrução"): the date (today, fixed), complement
// and remark of the instruction window's current pending row. OK checks the complement by
// the type's kind (an amount not below 0, a date) and stays open on a bad one; it tells
// its answer only through the modal result.
#include <cstdint>
#include <functional>

#include "receivables/instructions/U_Instrucao_Titulo_Detalhe.form.h"
#include "shell/forms/C_Filter.h"

namespace db {
class DataSource;
}

// What the instruction window hands its dialog: the pending list's source and the code
// typed in the window.
struct TContextoInstrucaoDetalhe {
    db::DataSource* pendentes = nullptr;
    std::function<std::int64_t()> codigoInstrucao;
};

class TF_Instrucao_Titulo_Detalhe : public TFilter, public TF_Instrucao_Titulo_Detalhe_Componentes {
    friend struct TF_Instrucao_Titulo_Detalhe_Componentes;

public:
    TF_Instrucao_Titulo_Detalhe(ui::Component* AOwner, TContextoInstrucaoDetalhe contexto);
    static TF_Instrucao_Titulo_Detalhe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Instrucao_Titulo_Detalhe"; }

    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);

private:
    TContextoInstrucaoDetalhe contexto_;
};
