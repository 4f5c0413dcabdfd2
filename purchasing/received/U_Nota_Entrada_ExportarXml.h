#pragma once
// TF_Nota_Entrada_ExportarXml ("Exportar XML"): the stored supplier XML of the ticked purchase
// invoices written into <base>/<CNPJ>/<yyyy-mm>/NF<key>.xml; files already there are kept.
#include <cstdint>
#include <string>
#include <vector>

#include "purchasing/received/ExportaXml.h"
#include "purchasing/received/U_Nota_Entrada_ExportarXml.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5, public TF_Nota_Entrada_ExportarXml_Componentes {
    friend struct TF_Nota_Entrada_ExportarXml_Componentes;

public:
    explicit TF_Nota_Entrada_ExportarXml(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Nota_Entrada_ExportarXml"; }

    // The list window's company: the one a date change lists again.
    std::int64_t empresaLista = 0;

    void AtualizaDados();
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    void DataAlterada(ui::Component* Sender);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    int QuantidadeNotasSelecionadas();

    const std::vector<recebidos::NotaExportavel>& Notas() const { return notas_; }

private:
    void CarregaNotas();
    void MostraNotas();
    void LeMarcas();
    std::int64_t EmpresaEscolhida() const;

    struct Empresa {
        std::int64_t codigo;
        std::string caminhoBase, cgc;
    };
    std::vector<Empresa> empresas_;
    std::vector<recebidos::NotaExportavel> notas_;
};

extern TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml;

namespace recebidos {
// "Exportar XML em pasta local": the dialog for the list window's company, today's period.
void MostraExportacaoXml(ui::Component* dono, std::int64_t empresa, core::TDateTime hoje);
}  // namespace recebidos
