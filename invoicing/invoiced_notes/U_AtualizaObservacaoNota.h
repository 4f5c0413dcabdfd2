#pragma once
// TF_AtualizaObservacaoNota ("Atualizar Observação das Notas "): the list creates it per
// click with the selected notes and the current note's body remark; OK writes the memo
// over or after the remarks of the notes still in "G" (notas_faturadas::AtualizaObservacao).
#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/invoiced_notes/U_AtualizaObservacaoNota.form.h"
#include "platform/ui/StdCtrls.h"
#include "shell/forms/C_Filter.h"

struct TContextoObservacaoNota {
    std::vector<std::int64_t> notas;  // the selection, in its order
    std::string observacaoAtual;      // OBSERVACOES_CORPO of the current note
};

class TF_AtualizaObservacaoNota : public TFilter, public TF_AtualizaObservacaoNota_Componentes {
    friend struct TF_AtualizaObservacaoNota_Componentes;

public:
    TF_AtualizaObservacaoNota(ui::Component* AOwner, TContextoObservacaoNota contexto);
    const char* ClassName() const override { return "TF_AtualizaObservacaoNota"; }
    static TF_AtualizaObservacaoNota* Exemplo(ui::Component* AOwner);

    // The memo's lines, each ended by a carriage return and line feed.
    std::string TextoMemo() const;

private:
    TContextoObservacaoNota contexto_;
    void FormShow(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
};

extern TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota;
