/*
 * Shows the manifestation events of one access key in a modal grid window.
 * MostraHistoricoManifesto creates the window, publishes it in the global pointer while it lives,
 * and has Abre run the query before showing it. The button runs Abre again with the same key.
 */
#include "purchasing/received/U_HistoricoManifesto.h"

#include <memory>


TF_HistoricoManifesto* F_HistoricoManifesto = nullptr;

TF_HistoricoManifesto::TF_HistoricoManifesto(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    TF_HistoricoManifesto_Componentes::CriaComponentes(this);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Sincronizar");
    B_Grava->SetHint("Envia Ciencia da Operação para verificar situação da nota");
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
}

void TF_HistoricoManifesto::Abre(const std::string& chaveAcesso, bool sincroniza) {
    chave = chaveAcesso;
    B_Grava->SetVisible(sincroniza);
    // The query is closed first so that reopening it runs with the new key and fetches fresh rows.
    Q_Historico->Close();
    Q_Historico->ParamByName("CHAVE")->SetAsString(chave);
    Q_Historico->Open();
}

// Passing the button's current visibility back keeps it as the opener chose.
void TF_HistoricoManifesto::B_GravaClick(ui::Component*) { Abre(chave, B_Grava->Visible()); }

namespace recebidos {

void MostraHistoricoManifesto(ui::Component* dono, const std::string& chave, bool daAbaNotas,
                              const std::string& especie, const std::string& empresa) {
    std::unique_ptr<TF_HistoricoManifesto> f(new TF_HistoricoManifesto(dono));
    F_HistoricoManifesto = f.get();
    struct Solta {
        ~Solta() { F_HistoricoManifesto = nullptr; }
    } solta;
    f->sEspecie = especie;
    f->empresa = empresa;
    f->Abre(chave, daAbaNotas);
    f->ShowModal();
}

}  // namespace recebidos
