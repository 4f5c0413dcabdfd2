#pragma once
// TF_Notas_Destinadas_Mde ("Manifestação do Destinatário"): the event sent for the keys ticked
// on the supplier-document tab. An NF-e batch offers the four NF-e events; a CT-e batch only
// "Desacordo", fixed.
#include <cstdint>
#include <string>
#include <vector>

#include "purchasing/received/DocumentosRecebidos.h"
#include "purchasing/received/U_Notas_Destinadas_Mde.form.h"
#include "shell/forms/C_Filter5.h"

class TF_Notas_Destinadas_Mde : public TFilter5, public TF_Notas_Destinadas_Mde_Componentes {
    friend struct TF_Notas_Destinadas_Mde_Componentes;

public:
    explicit TF_Notas_Destinadas_Mde(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Notas_Destinadas_Mde"; }

    // The keys, one a line, and the events the batch's kind allows.
    void Prepara(const std::vector<std::string>& chaves, const std::string& especie, const std::string& fuso);
    // The event chosen, as an item of recebidos::EventosManifesto.
    int EventoEscolhido() const;

private:
    std::vector<int> eventos_;
};

extern TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde;

namespace recebidos {
// "Manifestação" of the tab: the ticked keys into the dialog, sent on "Envia".
void ManifestaDocumentos(ui::Component* dono, std::int64_t empresa, const std::vector<DocumentoRecebido>& docs,
                         LogRecebidos& log);
}  // namespace recebidos
