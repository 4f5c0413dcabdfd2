/*
 * Asks for the manifestation event to send for the ticked documents and passes the answer on for
 * sending. ManifestaDocumentos checks the selection and the manager's parameters, collects the
 * keys, lets Prepara fill the dialog, and sends only when it closes with OK. The dialog itself
 * sends nothing.
 */
#include "purchasing/received/U_Notas_Destinadas_Mde.h"

#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"

TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde = nullptr;

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(ui::Component* AOwner) : TFilter5(AOwner) {
    CriaComponentes(this);
    SpeedButton2->SetCaption("Envia");
    cxDataEvento->SetDate(core::Now());
}

void TF_Notas_Destinadas_Mde::Prepara(const std::vector<std::string>& chaves, const std::string& especie,
                                      const std::string& fuso) {
    Memo1->Lines().Clear();
    for (const std::string& c : chaves) Memo1->Lines().Add(c);
    edFuso->SetText(fuso);
    // Keeps the event numbers in combo order, so that EventoEscolhido can turn a combo position
    // back into an index of EventosManifesto.
    eventos_ = recebidos::EventosOferecidos(especie);
    ComboBox1->Items().Clear();
    for (int i : eventos_) ComboBox1->Items().Add(recebidos::EventosManifesto()[i].texto);
    ComboBox1->SetItemIndex(0);
    // A CT-e's only event is the disagreement.
    ComboBox1->SetEnabled(especie != "CTE");
}

int TF_Notas_Destinadas_Mde::EventoEscolhido() const {
    const int i = ComboBox1->ItemIndex();
    // Gives -1 when the combo has no valid selection.
    return i >= 0 && i < static_cast<int>(eventos_.size()) ? eventos_[i] : -1;
}

namespace recebidos {

void ManifestaDocumentos(ui::Component* dono, std::int64_t empresa, const std::vector<DocumentoRecebido>& docs,
                         LogRecebidos& log) {
    if (docs.empty()) return;
    if (QuantidadeDocumentosSelecionados(docs) == 0) {
        log.Registra("Nenhuma nota foi selecionada para Manifestar!", Cor::Vermelho);
        return;
    }
    const ParametrosGerenciador p = ConectaGerenciador(empresa, log);
    std::unique_ptr<TF_Notas_Destinadas_Mde> f(new TF_Notas_Destinadas_Mde(dono));
    F_Notas_Destinadas_Mde = f.get();
    struct Solta {
        ~Solta() { F_Notas_Destinadas_Mde = nullptr; }
    } solta;
    // Cleared before the keys are collected, so that a refusal logged by ChavesParaManifestar
    // stays visible after the return below.
    log.Limpa();
    const std::vector<std::string> chaves = ChavesParaManifestar(docs, log);
    if (chaves.empty()) return;
    // The batch's kind is the last ticked row's.
    std::string especie;
    // Later ticked rows overwrite earlier ones, and this one kind decides both the events offered
    // and how the whole batch is sent.
    for (const DocumentoRecebido& d : docs)
        if (d.check == 1) especie = d.especie;
    f->Prepara(chaves, especie, p.uf);
    if (f->ShowModal() != ui::mrOk) return;
    EnviaManifestacao(empresa, chaves, especie, f->EventoEscolhido(), f->Memo2->Text(), log);
}

}  // namespace recebidos
