#include "invoicing/run/U_Faturamento_Consulta_Pedidos.h"

#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos = nullptr;

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Faturamento_Consulta_Pedidos");
    SetCaption("Pedidos");
    SetBounds(0, 0, 900, 460);
    SetPosition(ui::TPosition::poScreenCenter);
    B_Sair->SetHint("Sair");

    Q_Pedidos = NovaQuery(
        this, "Q_Pedidos",
        {"SELECT /*PRG# 4405*/ 1 sel, p.sequencial_pedido, p.sequencial_categoria_pedido, p.data_emissao,",
         "       p.codigo_cliente, c.razao_social,",
         "       decode(p.situacao,'P','Pendente','A','Aprovado','F','Faturado','C','Cancelado','R','Reprovado') "
         "situacao,",
         "       rp.nome agente",
         "  FROM korva_ven.pedido p, korva_ven.romaneio r, korva_ven.cliente c, korva_fin.representante rp",
         " WHERE r.sequencial_romaneio = p.sequencial_romaneio",
         "   AND nvl(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :sequencial_romaneio",
         "   AND c.codigo_cliente(+) = p.codigo_cliente", "   AND rp.codigo_representante(+) = p.codigo_representante",
         " ORDER BY p.sequencial_pedido"});
    DS_Pedidos = NovaFonte(this, "DS_Pedidos", Q_Pedidos);

    b_faturar =
        forms::ToolBarButton(this, "b_faturar", ToolBar1, "&Faturar", "Faturar Romaneio e gerar as Notas Fiscais", 80);

    DBTVRomaneio = Make<ui::GridTableView>(this, "DBTVRomaneio", this);
    cxGrid2 = DBTVRomaneio;
    DBTVRomaneio->SetAlign(ui::TAlign::alClient);
    DBTVRomaneio->SetDataSource(DS_Pedidos);
    DBTVRomaneio->SetAllowInserting(false);
    DBTVRomaneio->SetAllowDeleting(false);
    DBTVRomaneio->SetShowGroupByBox(false);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedidos", 70}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 70},
                   {"CODIGO_CLIENTE", "Cliente", 60},    {"RAZAO_SOCIAL", "Razão Social", 240},
                   {"DATA_EMISSAO", "Emissão", 130},     {"AGENTE", "Agente", 200},
                   {"SITUACAO", "Situação", 90}};
    for (const Coluna& c : colunas) {
        ui::GridColumn* coluna = DBTVRomaneio->AddColumn(c.campo, c.titulo);
        coluna->SetWidth(c.largura);
        coluna->SetReadOnly(std::string(c.campo) == "SEQUENCIAL_CATEGORIA_PEDIDO");
    }

    b_faturar->OnClick = [this](ui::Component* s) { b_faturarClick(s); };
}

// An error or abort inside the run leaves the window open.
void TF_Faturamento_Consulta_Pedidos::b_faturarClick(ui::Component*) {
    if (!faturar) throw core::Exception("A janela de pedidos foi aberta sem o faturamento do romaneio.");
    faturar();
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    B_Sair->Click();
}
