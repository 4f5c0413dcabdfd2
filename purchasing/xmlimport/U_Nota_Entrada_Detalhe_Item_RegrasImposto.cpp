#include "purchasing/xmlimport/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/db/Field.h"

TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto = nullptr;

namespace {

using LinhaRegra = std::pair<const char*, const char*>;  // caption, column

const std::vector<LinhaRegra> kLinhasICMS = {
    {"Código Regra", "ID_PARAMETRO_IMP_ENT_ICMS"}, {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
    {"Categoria", "CATEGORIA"}, {"UF Origem", "UF_ORIGEM"}, {"UF Destino", "UF_DESTINO"}, {"Natureza", "NATUREZA"},
    {"Enquadramento", "ENQUADRAMENTO"}, {"NCM", "CODIGO_NCM"}, {"Data Inicial", "DATA_INICIAL"},
    {"Data Final", "DATA_FINAL"}, {"CFOP", "CODIGO_NATUREZA_OPERACAO"}, {"CST", "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Alíquota", "ALIQUOTA"}, {"Redução", "ALIQUOTA_REDUCAO"}, {"ST Interna", "PERC_ST_INTERNO"},
    {"ST MVA", "PERC_ST_MVA"}, {"ST Redução", "PERC_ST_REDUCAO"}, {"Alíquota Diferimento", "ALIQUOTA_DIFERIMENTO"},
    {"Usuário Criação", "USUARIO_CRIACAO"}, {"Data Criação", "DATA_CRIACAO"},
    {"Usuário Alteração", "USUARIO_ALTERACAO"}, {"Data Alteração", "DATA_ALTERACAO"},
    {"Alíquota Origem", "ALIQUOTA_ORIGEM"}, {"Alíq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO"},
    {"Alíquota Diferencial", "ALIQUOTA_DIFERENCIAL"}, {"Forma Cálculo", "FORMA_CALCULO"}};
const std::vector<LinhaRegra> kLinhasIPI = {
    {"Código Regra", "ID_PARAMETRO_IMP_ENT_IPI"}, {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
    {"Categoria", "CATEGORIA"}, {"Fornecedor", "ID_ENTIDADE"}, {"CNPJ", "CGC"}, {"Razão Social", "RAZAO_SOCIAL"},
    {"NCM", "CODIGO_NCM"}, {"Data Inicial", "DATA_INICIAL"}, {"Data Final", "DATA_FINAL"},
    {"CST", "CODIGO_SITUACAO_TRIBUTARIA"}, {"Alíquota", "ALIQUOTA"}, {"Usuário Criação", "USUARIO_CRIACAO"},
    {"Data Criação", "DATA_CRIACAO"}, {"Usuário Alteração", "USUARIO_ALTERACAO"}, {"Data Alteração", "DATA_ALTERACAO"}};
const std::vector<LinhaRegra> kLinhasPISCOFINS = {
    {"Código Regra", "ID_PARAMETRO_IMP_ENT_PISCOFINS"}, {"Código Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA"},
    {"Categoria", "CATEGORIA"}, {"Fornecedor", "ID_ENTIDADE"}, {"CNPJ", "CGC"}, {"Razão Social", "RAZAO_SOCIAL"},
    {"Enquadramento", "ENQUADRAMENTO"}, {"NCM", "CODIGO_NCM"}, {"Data Inicial", "DATA_INICIAL"},
    {"Data Final", "DATA_FINAL"}, {"Base de Crédito", "CODIGO_BASE_CREDITO"}, {"Tipo de Crédito", "CODIGO_TIPO_CREDITO"},
    {"CST", "CODIGO_SITUACAO_TRIBUTARIA"}, {"Alíquota PIS", "ALIQUOTA_PIS"}, {"Alíquota COFINS", "ALIQUOTA_COFINS"},
    {"Crédito Presumido", "CREDITO_PRESUMIDO"}, {"Usuário Criação", "USUARIO_CRIACAO"},
    {"Data Criação", "DATA_CRIACAO"}, {"Usuário Alteração", "USUARIO_ALTERACAO"}, {"Data Alteração", "DATA_ALTERACAO"}};

// Rates show as "#,0.00".
bool EhTaxaRegra(const std::string& coluna) {
    return coluna.rfind("ALIQUOTA", 0) == 0 || coluna.rfind("PERC_ST", 0) == 0 || coluna == "CREDITO_PRESUMIDO";
}

void MostraRegra(db::Query* q, std::int64_t id, ui::ListBox* lista, const std::vector<LinhaRegra>& linhas) {
    q->Close();
    q->ParamByName("ID")->SetAsInteger(id);
    q->Open();
    lista->Items().Clear();
    if (q->IsEmpty()) return;
    for (const LinhaRegra& l : linhas) {
        db::Field* f = q->FieldByName(l.second);
        std::string valor = f->IsNull()       ? ""
                            : EhTaxaRegra(l.second) ? core::FormatFloat("#,0.00", f->AsFloat())
                                             : f->AsString();
        lista->Items().Add(std::string(l.first) + ": " + valor);
    }
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* AOwner)
    : ui::Form(AOwner) {
    CriaComponentes(this);
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(std::int64_t ID_ParametroICMS,
                                                           std::int64_t ID_ParametroIPI,
                                                           std::int64_t ID_ParametroPISCOFINS) {
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
    Close();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(ui::Component*) {
    MostraRegra(Q_ICMS, vID_ParametroICMS, lbICMS, kLinhasICMS);
    MostraRegra(Q_IPI, vID_ParametroIPI, lbIPI, kLinhasIPI);
    MostraRegra(Q_PISCOFINS, vID_ParametroPISCOFINS, lbPISCOFINS, kLinhasPISCOFINS);
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize(ui::Component*) {
    const int largura = static_cast<int>(std::lround((Width() - 100) / 3.0));
    int esquerda = 8;
    for (ui::GroupBox* g : {GroupBox3, GroupBox2, GroupBox1}) {
        g->SetWidth(largura);
        g->SetLeft(esquerda);
        esquerda += largura + 16;
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::B_SairClick(ui::Component*) {
    SetModalResult(ui::mrCancel);
    Close();
}
