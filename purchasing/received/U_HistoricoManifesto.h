#pragma once
// TF_HistoricoManifesto ("Histórico de Manifestação do Destinatário"): the manifestation events
// of one access key. Nothing of the grid is stored; "&Sincronizar" (shown when opened from the
// invoice tab) reads the history again.
#include <string>

#include "purchasing/received/U_HistoricoManifesto.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_HistoricoManifesto : public TF_DetailGrid5, public TF_HistoricoManifesto_Componentes {
    friend struct TF_HistoricoManifesto_Componentes;

public:
    explicit TF_HistoricoManifesto(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_HistoricoManifesto"; }

    std::string chave, sEspecie, empresa;

    // Opens the history of `chave`; `sincroniza` shows "&Sincronizar".
    void Abre(const std::string& chaveAcesso, bool sincroniza);
    void B_GravaClick(ui::Component* Sender);
};

extern TF_HistoricoManifesto* F_HistoricoManifesto;

namespace recebidos {
// The history of a key, shown modally and released afterwards.
void MostraHistoricoManifesto(ui::Component* dono, const std::string& chave, bool daAbaNotas,
                              const std::string& especie = "", const std::string& empresa = "");
}  // namespace recebidos
