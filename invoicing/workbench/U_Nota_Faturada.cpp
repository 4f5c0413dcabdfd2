#include "invoicing/workbench/U_Nota_Faturada.h"

#include <memory>

#include "platform/core/Format.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* AOwner, RomaneioAtual romaneioAtual)
    : TF_Single_Form(AOwner), romaneioAtual_(std::move(romaneioAtual)) {
    SetName("F_Nota_Faturada");
    SetCaption("Notas Faturadas");
    SetBounds(0, 0, 820, 420);
    SetPosition(ui::TPosition::poScreenCenter);

    // Cancelled and returned notes are not the load list's invoices.
    Q_Nota = NovaQuery(
        this, "Q_Nota",
        {"SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.ESPECIE, N.SERIE, N.DATA_EMISSAO,",
         "       N.CODIGO_CLIENTE, C.RAZAO_SOCIAL, N.PESO_LIQUIDO, N.PESO_BRUTO, N.VALOR_TOTAL",
         "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.CLIENTE C", " WHERE C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
         "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND NVL(N.SITUACAO,'G') NOT IN ('C','R')",
         " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA"});
    Q_Totais = NovaQuery(
        this, "Q_Totais",
        {"SELECT COUNT(*) QUANTIDADE, NVL(SUM(N.VALOR_TOTAL),0) VALOR_TOTAL", "  FROM KORVA_MAT.NOTA_SAIDA N",
         " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND NVL(N.SITUACAO,'G') NOT IN ('C','R')"});
    DS_Nota = NovaFonte(this, "DS_Nota", Q_Nota);

    DBGrid1 = Make<ui::DBGrid>(this, "DBGrid1", this);
    DBGrid1->SetBounds(8, 50, 800, 300);
    DBGrid1->SetDataSource(DS_Nota);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {
        {"NOTA_SAIDA", "Nota", 80},           {"ESPECIE", "Espécie", 60},         {"SERIE", "Série", 50},
        {"DATA_EMISSAO", "Emissão", 130},     {"CODIGO_CLIENTE", "Cliente", 60},  {"RAZAO_SOCIAL", "Razão Social", 220},
        {"PESO_LIQUIDO", "Peso Líquido", 90}, {"VALOR_TOTAL", "Valor Total", 100}};
    for (const Coluna& c : colunas) DBGrid1->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);
    lblQuantidade = Make<ui::Label>(this, "lblQuantidade", this, "Quantidade de Notas: 0", {8, 360, 260, 17});
    lblValorTotal = Make<ui::Label>(this, "lblValorTotal", this, "Valor Total: 0,00", {300, 360, 260, 17});

    Q_Nota->AfterOpen = [this](db::DataSet*) {
        for (const char* c : {"PESO_LIQUIDO", "PESO_BRUTO", "VALOR_TOTAL"})
            Q_Nota->FieldByName(c)->SetDisplayFormat(",0.00");
    };
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_Nota_Faturada::FormShow(ui::Component*) {
    std::optional<std::int64_t> romaneio;
    if (romaneioAtual_) romaneio = romaneioAtual_();
    SetCaption("Notas Faturadas  -  Romaneio: " + (romaneio ? std::to_string(*romaneio) : std::string()));
    for (db::Query* q : {Q_Nota, Q_Totais}) {
        q->Close();
        if (romaneio) q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(*romaneio);
        else q->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(db::Value());
        q->Open();
    }
    lblQuantidade->SetCaption("Quantidade de Notas: " + Q_Totais->FieldByName("QUANTIDADE")->AsString());
    lblValorTotal->SetCaption("Valor Total: " +
                              core::FormatFloat(",0.00", Q_Totais->FieldByName("VALOR_TOTAL")->AsFloat()));
}
