#pragma once
// TF_GeradorRelatorios ("Gerador de Relatórios"): edits a report template in the text
// format of print::report (docs/templates.md) over the pipelines its opener offers.
// "Verificar" reads and binds it, "Visualizar" previews it, "Inserir Campo" writes a
// field element for the chosen pipeline field at the cursor, "Salvar em Arquivo" writes
// the text to a file. Closing with changes asks "Deseja salvar as alterações?": Yes saves
// through the opener (a text that cannot be read is shown and the designer stays open),
// No closes, Cancel stays.
#include <functional>
#include <string>

#include "edoc/reports/U_GeradorRelatorios.form.h"
#include "platform/print/report/Template.h"
#include "platform/ui/Form.h"

struct TContextoGerador {
    std::string nome;   // the layout's or model's name; a template without one takes it
    std::string texto;  // the stored template; empty for a new one
    const print::report::Pipelines* pipelines = nullptr;
    // Writes the template where it is kept; a failure raises and keeps the designer open.
    std::function<void(const std::string& texto)> salvar;
};

class TF_GeradorRelatorios : public ui::Form, public TF_GeradorRelatorios_Componentes {
    friend struct TF_GeradorRelatorios_Componentes;

public:
    TF_GeradorRelatorios(ui::Component* AOwner, TContextoGerador contexto);
    const char* ClassName() const override { return "TF_GeradorRelatorios"; }
    static TF_GeradorRelatorios* Exemplo(ui::Component* AOwner) { return new TF_GeradorRelatorios(AOwner, {}); }

    bool Modificado() const;
    std::string Texto() const;
    // The template as it would be saved: read, named, written in the format.
    std::string TextoNormalizado() const;
    int Salvamentos() const { return salvamentos_; }

    void DesignerClose(ui::Component* Sender, bool& CanClose);

private:
    TContextoGerador contexto_;
    int salvamentos_ = 0;
    void MostraPipelines();
    void btnVerificarClick(ui::Component* Sender);
    void btnVisualizarClick(ui::Component* Sender);
    void btnInserirCampoClick(ui::Component* Sender);
    void btnSalvarArquivoClick(ui::Component* Sender);
    void btnFecharClick(ui::Component* Sender);
    void lstPipelinesClick(ui::Component* Sender);
};

extern TF_GeradorRelatorios* F_GeradorRelatorios;
