// The outgoing-note editor: its components in U_Faturamento_Nota_Saida.form, its
// statements in U_Faturamento_Nota_Saida.sql, its totals in TotaisNota.cpp.
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.h"

#include <utility>

#include "invoicing/outgoing_note/TotaisNota.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

namespace sql = U_Faturamento_Nota_Saida_sql;

namespace {

std::string Texto(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}
std::int64_t Inteiro(db::DataSet* d, const char* campo) {
    db::Field* f = d ? d->FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
std::string Dinheiro(core::Currency v) { return core::FormatFloat(",0.00", v.ToDouble()); }

}  // namespace

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(ui::Component* AOwner, TContextoNotaSaida contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    for (ui::DBEdit* e : {edNumero, edEspecie, edSerie, edEmissao, edSaida, edPedido, edCliente, edCategoria,
                          edSeloNumero, edSeloDigito, edSeloSerie, edEspecieVolumes, edQuantidadeVolumes, edMarca,
                          edPesoLiquido, edPesoBruto, edTransportadora, edFrete, edAliquotaFrete})
        e->SetDataSource(contexto_.nota);
    for (ui::DBText* t : {txtCliente, txtCategoria, txtTotalProdutosItens, txtTransportadora})
        t->SetDataSource(contexto_.nota);
    for (ui::DBMemo* m : {mmObservacaoCorpo, mmObservacoes}) m->SetDataSource(contexto_.nota);
    rgTipoFrete->SetDataSource(contexto_.nota);
    FirstTabField = edNumero;
    alturaCabecalho_ = pnlCabecalho->Height();
}

TF_Faturamento_Nota_Saida* TF_Faturamento_Nota_Saida::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Faturamento_Nota_Saida>(AOwner, F_Faturamento_Nota_Saida, TContextoNotaSaida{});
}

db::DataSet* TF_Faturamento_Nota_Saida::Nota() const { return contexto_.nota ? contexto_.nota->DataSet() : nullptr; }
std::int64_t TF_Faturamento_Nota_Saida::Chave() const { return Inteiro(Nota(), "SEQUENCIAL_NOTA_SAIDA"); }

bool TF_Faturamento_Nota_Saida::FrigSoap() const {
    const std::int64_t empresa = Inteiro(Nota(), "CODIGO_EMPRESA");
    if (!empresa) return false;
    const std::string ramo = core::UpperCase(RamoAtividadeEmpresa(empresa));
    return ramo == "FRIG" || ramo == "SOAP";
}

std::string TF_Faturamento_Nota_Saida::Calculo() const {
    const Variant v = LeConfiguracao("calculo_faturamento");
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}

void TF_Faturamento_Nota_Saida::Abre(db::Query* q, const std::vector<std::string>& texto) {
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : texto) q->SQL().Add(l);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(Chave());
    q->Open();
}

void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {
    for (ui::Control* c : {static_cast<ui::Control*>(edFrete), static_cast<ui::Control*>(edAliquotaFrete),
                           static_cast<ui::Control*>(edNumero), static_cast<ui::Control*>(edEmissao),
                           static_cast<ui::Control*>(edSaida), static_cast<ui::Control*>(edPedido),
                           static_cast<ui::Control*>(edCliente), static_cast<ui::Control*>(edCategoria),
                           static_cast<ui::Control*>(grdDescontos)})
        c->SetEnabled(false);
}

void TF_Faturamento_Nota_Saida::FormShow(ui::Component* Sender) {
    DesabilitaAlteracoes();
    TF_DetailGrid2::FormShow(Sender);
    {
        const Variant p = LeConfiguracao("plano_contas_unificado");
        double n = 0;
        plano_contas_unificado = p.IsNull() || p.IsEmpty() ? 0 : core::TryStrToFloat(p.AsString(), n) ? int(n) : 0;
    }
    const bool frigSoap = FrigSoap();
    Abre(Q_Item_Saida, frigSoap ? sql::Q_Item_Saida_MetodoC : sql::Q_Item_Saida);
    for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "QUANTIDADE"})
        if (db::Field* f = Q_Item_Saida->FindField(c)) f->SetDisplayFormat(",0.000");
    if (db::Field* f = Q_Item_Saida->FindField("VALOR_TOTAL")) f->SetDisplayFormat(",0.00");
    if (db::Field* f = Q_Item_Saida->FindField("DESCONTO")) f->SetDisplayFormat("0.00");
    Abre(Q_Tributacao_Saida, sql::Q_Tributacao_Saida);
    LeDescontos();
    Abre(Q_Titulos, sql::Q_Titulos);
    edEspecie->SetEnabled(!frigSoap);
    edSerie->SetEnabled(!frigSoap);
    const std::int64_t condicao = Inteiro(Nota(), "SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (!condicao) {
        Edit3->SetText("0");
    } else {
        const Variant codigo = BuscaValor("KORVA_VEN.Condicao_pagamento", "Codigo_Condicao_Pagamento",
                                          "Sequencial_Condicao_Pagamento", Variant(condicao));
        Edit3->SetText(codigo.IsNull() || codigo.IsEmpty() ? "0" : codigo.AsString());
    }
    numero_pedido = Texto(Nota(), "NUMERO_PEDIDO");
    PageControl1->SetActivePage(tsItens);
    if (contexto_.marchant && contexto_.marchant()) {
        if (!contexto_.lotesDistribuidos || contexto_.lotesDistribuidos() <= 0) HabilitaControles(this, true);
        else B_Sair->SetEnabled(true);
    }
    // A company without fiscal seals: the seal row is left out of the header.
    const Variant selo = BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA",
                                    Variant(Inteiro(Nota(), "CODIGO_EMPRESA")));
    const bool usaSelo = !selo.IsNull() && !selo.IsEmpty() && selo.AsString() == "1";
    for (ui::Control* c : {static_cast<ui::Control*>(edSeloNumero), static_cast<ui::Control*>(edSeloDigito),
                           static_cast<ui::Control*>(edSeloSerie), static_cast<ui::Control*>(lblSeloFiscal),
                           static_cast<ui::Control*>(lblSeloSerie)})
        c->SetVisible(usaSelo);
    pnlCabecalho->SetHeight(usaSelo ? alturaCabecalho_ : alturaCabecalho_ - 22);
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::LeDescontos() {
    Abre(Q_Desconto_Nota, sql::Q_Desconto_Nota);
    for (const char* c : {"VALOR"})
        if (db::Field* f = Q_Desconto_Nota->FindField(c)) f->SetDisplayFormat(",0.00");
}

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    db::DataSet* nota = Nota();
    if (!nota || !nota->Active() || !Chave()) return;
    const notas_saida::TTotaisNota t = notas_saida::TotaisNota(Chave(), FrigSoap(), Calculo());
    double quantidade = 0;
    for (Q_Item_Saida->First(); !Q_Item_Saida->Eof(); Q_Item_Saida->Next())
        quantidade += Q_Item_Saida->FieldByName("QUANTIDADE")->AsFloat();
    LeDescontos();
    lblTotalProdutos->SetCaption(Dinheiro(t.produtos));
    lblTotalDescontos->SetCaption(Dinheiro(t.descontos));
    lblTotalNota->SetCaption(Dinheiro(t.total));
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("VALOR_TOTAL")->SetAsCurrency(t.total);
    nota->FieldByName("TOTAL_PRODUTOS")->SetAsCurrency(t.produtos);
    nota->FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(quantidade);
}

void TF_Faturamento_Nota_Saida::PageControl1Change(ui::Component*) { LeDescontos(); }

void TF_Faturamento_Nota_Saida::edTransportadoraExit(ui::Component*) {
    db::DataSet* nota = Nota();
    if (!nota || !nota->Active()) return;
    const Variant nome = BuscaValor("KORVA_VEN.Transportadora", "Razao_Social", "Sequencial_Transportadora",
                                    Variant(Inteiro(nota, "SEQUENCIAL_TRANSPORTADORA")));
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->SetAsString(nome.IsNull() ? std::string() : nome.AsString());
}

// The note is saved first (its taxes are computed from what is stored) and stays in editing.
void TF_Faturamento_Nota_Saida::SalvaEContinua() {
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Edit || nota->State() == db::DataSetState::Insert) {
        Grava();
        nota->Edit();
    }
}

void TF_Faturamento_Nota_Saida::b_gerarClick(ui::Component*) {
    if (grdTributacao->CanFocus()) grdTributacao->SetFocus();
    SalvaEContinua();
    auto q = NovaQuery(sql::GeraTributacao);
    q->ParamByName("sequencial_nota_saida")->SetAsInteger(Chave());
    q->ExecSQL();
    Abre(Q_Tributacao_Saida, sql::Q_Tributacao_Saida);
    auto n = NovaQuery(sql::NaturezaNota);
    n->ParamByName("sequencial_nota_saida")->SetAsInteger(Chave());
    n->Open();
    db::DataSet* nota = Nota();
    if (nota->State() == db::DataSetState::Browse) nota->Edit();
    nota->FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString(n->FieldByName("CODIGO")->AsString());
    nota->FieldByName("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(n->FieldByName("DESCRICAO")->AsString());
}

void TF_Faturamento_Nota_Saida::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (contexto_.fechou) contexto_.fechou(Inteiro(Nota(), "SEQUENCIAL_ROMANEIO"));
}
