/*
 * Holds the release data set and applies its rules. The constructor loads the SQL, hooks the data
 * set's events and builds the editor, which then works on this form's MainTable. The company in
 * the box drives the list, the parameters and the company of a new record. An insert gets its
 * defaults in MainTableAfterInsert; a post passes through MainTableBeforePost, which fetches the
 * table price, judges the reduction and either lets the post go on or stops it through Recusa.
 */
#include "orders/liberacao/U_LiberacaoPreco.h"

#include "orders/liberacao/LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPreco.sql.h"
#include "orders/liberacao/U_LiberacaoPrecoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace sql = U_LiberacaoPreco_sql;

namespace {

void Linhas(core::StringList& destino, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) destino.Add(l);
}

// A null field counts as 0, so in the comparisons below an empty price behaves as a price of zero
// and an empty flag as switched off.
double Numero(db::DataSet* d, const char* campo) {
    db::Field* f = d->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsFloat();
}

std::int64_t Chave(db::DataSet* d, const char* campo) {
    db::Field* f = d->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
}

// An entity code of the record (0 or empty: none) whose entity is inactive.
bool EntidadeInativa(db::DataSet* d, const char* campo) {
    const std::int64_t codigo = Chave(d, campo);
    if (codigo == 0) return false;
    Variant id = BuscaValor("korva_ven.entidade", "id_entidade", "codigo_entidade", Variant(codigo));
    return EntidadeAtiva(id.IsNull() ? 0 : id.AsInteger()) == 0;
}

// A key the record changes from what is stored (null and a number differ).
bool Mudou(db::Field* f) {
    const db::Value antigo = f->OldValue(), atual = f->Value();
    if (antigo.IsNull() || atual.IsNull()) return antigo.IsNull() != atual.IsNull();
    // Both sides are compared as floating point, because a key may be held as an integer on one
    // side and a float on the other: 15 and 15.0 count as unchanged.
    auto numero = [](const db::Value& v) { return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float(); };
    if (!antigo.IsNumber() || !atual.IsNumber()) return !(antigo == atual);
    return numero(antigo) != numero(atual);
}

}  // namespace

TF_LiberacaoPreco::TF_LiberacaoPreco(ui::Component* AOwner) : TF_EntryGrid5(AOwner) {
    CriaComponentes(this);
    Grid = DBGrid1;
    Linhas(MainTable->SQL(), sql::MainTable);
    Linhas(UPD_MainTable->InsertSQL(), sql::UPD_MainTable_InsertSQL);
    Linhas(UPD_MainTable->ModifySQL(), sql::UPD_MainTable_ModifySQL);
    Linhas(UPD_MainTable->DeleteSQL(), sql::UPD_MainTable_DeleteSQL);
    MainTable->SetCachedUpdates(true);
    MainTable->AfterInsert = [this](db::DataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](db::DataSet* d) { MainTableBeforePost(d); };
    MainTable->AfterOpen = [this](db::DataSet* d) { MainTableAfterOpenLiberacao(d); };
    for (ui::SpeedButton* b : {B_Novo, B_Altera, B_Exclui})
        b->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
    OnShow = [this](ui::Component* s) { FormShow(s); };
    // The editor's constructor reads MainTable from the list it is given, so it can be built only
    // after CriaComponentes has run. The form passes itself twice, as owner and as list.
    detalhe_ = new TF_LiberacaoPrecoDetalhe(this, this);
    Q_Empresa->Open();
    if (!Q_Empresa->IsEmpty()) {
        Q_Empresa->First();
        // The first company is selected before AbreParametros, which reads the selection. A key
        // that is not a number is read as company 0.
        DBLookupComboBox1->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    }
    AbreParametros();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() = default;

std::int64_t TF_LiberacaoPreco::EmpresaSelecionada() const {
    const db::Value& v = DBLookupComboBox1->KeyValue();
    if (v.IsInteger()) return v.Integer();
    return v.IsFloat() ? static_cast<std::int64_t>(v.Float()) : 0;
}

// Moves the row and the box but reopens neither the parameters nor MainTable itself;
// B_LocalizaClick is the method that reloads both for the company in the box.
void TF_LiberacaoPreco::SelecionaEmpresa(std::int64_t empresa) {
    // The order's company is the one released for, even one the box does not list.
    Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(empresa));
    DBLookupComboBox1->SetKeyValue(db::Value(empresa));
}

bool TF_LiberacaoPreco::TabelaDescentralizada() const {
    // Parameters that are closed or have no row mean that tables are not kept per company.
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Q_Parametros->FieldByName("tabela_preco_descentralizada")->AsFloat() == 1;
}

void TF_LiberacaoPreco::AbreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    Q_Parametros->Open();
}

void TF_LiberacaoPreco::B_LocalizaClick(ui::Component* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->Prepare();
    MainTable->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    MainTable->Open();
    AbreParametros();
}

// One handler serves the three buttons and the grid and tells them apart by Sender. Change and
// delete need a current row, so a closed or empty table makes them do nothing.
void TF_LiberacaoPreco::B_NovoClick(ui::Component* Sender) {
    if (Sender == B_Novo) detalhe_->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1) {
        if (MainTable->Active() && !MainTable->IsEmpty()) detalhe_->AlteraRegistro(MainTable);
    } else if (Sender == B_Exclui && B_Exclui->Enabled()) {
        if (MainTable->Active() && !MainTable->IsEmpty()) detalhe_->ExcluiRegistro(MainTable, true);
    }
}

void TF_LiberacaoPreco::FormShow(ui::Component* Sender) {
    MainTable->Close();
    MainTable->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    TF_EntryGrid5::FormShow(Sender);
}

void TF_LiberacaoPreco::DBGrid1DblClick(ui::Component* Sender) { B_NovoClick(Sender); }

void TF_LiberacaoPreco::MainTableAfterOpenLiberacao(db::DataSet* DataSet) {
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        DataSet->FieldByName(campo)->SetDisplayFormat("##,###,##0.0000");
    DataSet->FieldByName("COMISSAO")->SetDisplayFormat("##,###,##0.00");
    MainTableAfterOpen(DataSet);
}

void TF_LiberacaoPreco::MainTableAfterInsert(db::DataSet* d) {
    d->FieldByName("ID_LIBERACAO_PRECO")->SetAsInteger(ProximaSequencia("KORVA_VEN.SQ_LIBERACAO_PRECO"));
    d->FieldByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    // The starting date is the server's, without the time of day, so it does not depend on the
    // workstation's clock.
    d->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(core::DateOf(DataHoraServidor()));
    for (const char* campo : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        d->FieldByName(campo)->SetAsFloat(0);
    d->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    const Variant calculo = LeConfiguracao("calculo_faturamento");
    // With another setting, or none, the new record keeps just the defaults above. With this one
    // it also repeats the representative, customer, table and condition of the row found for the
    // company; product and prices stay for the user to fill in.
    if (calculo.IsNull() || calculo.AsString() != "METODO_C") return;
    auto ultima = NovaQuery(sql::Q_UltimaLiberacao);
    ultima->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaSelecionada());
    ultima->Open();
    if (ultima->IsEmpty()) return;
    for (const char* campo : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
                              "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_ENTIDADE_REPRESENTANTE", "REPRESENTANTE",
                              "CODIGO_ENTIDADE_CLIENTE", "CLIENTE", "NUMERO_TABELA", "TABELA_PRECO",
                              "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
        d->FieldByName(campo)->SetValue(ultima->FieldByName(campo)->Value());
}

// Does not return: core::Abort unwinds out of the BeforePost handler and the post with it. The
// checks below rely on this and have no else branch after a refusal.
void TF_LiberacaoPreco::Recusa(const std::string& mensagem, bool erro, ui::WinControl* foco) {
    ui::MessageDlg(mensagem, erro ? ui::mtError : ui::mtWarning, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

void TF_LiberacaoPreco::MainTableBeforePost(db::DataSet* d) {
    if (EntidadeInativa(d, "CODIGO_ENTIDADE_CLIENTE"))
        Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
    if (EntidadeInativa(d, "CODIGO_ENTIDADE_REPRESENTANTE"))
        Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
    if (d->FieldByName("SEQUENCIAL_PRODUTO")->IsNull())
        Recusa("Não foi informado o produto. Por favor, verifique!", true, detalhe_->DBEdit2);
    if (d->FieldByName("PRECO_LIBERADO")->IsNull())
        Recusa("Não foi informado o Preço Liberado. Por favor, verifique!", true, detalhe_->DBEdit4);
    // The mark is reset at each save, so a value left from an earlier save or copied from an order
    // does not survive; it is set again below if this reduction needs the out-of-band right.
    d->FieldByName("LIBERADO_PRECO_FORA_ALCADA")->SetAsFloat(0);

    // The table by its number, of the release's company when tables are kept per company.
    auto tabela = NovaQuery(sql::Q_TabelaPorNumero);
    tabela->ParamByName("NUMERO_TABELA")->SetAsInteger(Chave(d, "NUMERO_TABELA"));
    tabela->ParamByName("DESCENTRALIZADA")->SetAsFloat(TabelaDescentralizada() ? 1 : 0);
    tabela->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Chave(d, "CODIGO_EMPRESA"));
    tabela->Open();
    if (tabela->IsEmpty()) Recusa("Tabela de Preço não existente ou não permitida para a empresa selecionada! ", true);

    // The table's price comes first, so the reduction is judged against the price of the
    // release's own table and product, whatever the editor showed.
    const bool inserindo = d->State() == db::DataSetState::Insert;
    db::Field* produto = d->FieldByName("SEQUENCIAL_PRODUTO");
    db::Field* seqTabela = d->FieldByName("SEQUENCIAL_TABELA_PRECO");
    // An edited release with the same product and table keeps its PRECO_ANTERIOR, so a later
    // change of the table's price does not move the base it is judged by.
    if (inserindo || Mudou(produto) || Mudou(seqTabela)) {
        const bool variacao = Numero(d, "VARIACAO_UNIDADE_VENDIDA") == 1;
        // The quantity counts only where the record says the price varies with it; otherwise 0 is
        // sent. If no price is found, the record's own values stay.
        if (auto preco = liberacao::BuscaPrecoTabela(Chave(d, "SEQUENCIAL_TABELA_PRECO"), produto->AsInteger(),
                                                     Chave(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                     variacao ? Numero(d, "PESO_MINIMO_LIBERACAO") : 0)) {
            d->FieldByName("PRECO_ANTERIOR")->SetAsFloat(preco->preco);
            d->FieldByName("PRECO_CUSTO_ANTERIOR")->SetAsFloat(preco->custo);
        }
    }

    const double anterior = Numero(d, "PRECO_ANTERIOR"), liberado = Numero(d, "PRECO_LIBERADO");
    // An equal or higher price skips the bands. From 20.00 to 19.00 is measured as 5 percent or as
    // 1.00 in money, depending on the band.
    if (anterior > liberado) {
        const auto faixas = liberacao::FaixasDoUsuario();
        const auto avaliacao = liberacao::AvaliaFaixas(faixas, anterior, liberado, liberacao::PermiteForaFaixa());
        if (!avaliacao.permitida) Recusa(avaliacao.mensagem, false);
        d->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
        if (avaliacao.foraAlcada) d->FieldByName("LIBERADO_PRECO_FORA_ALCADA")->SetAsFloat(1);
    }

    // A table found by TabelaUN has its condition emptied, not checked. For the others customer,
    // table and condition must be found together, a missing one being looked up as 0.
    if (liberacao::TabelaUN(Chave(d, "SEQUENCIAL_TABELA_PRECO"))) {
        d->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Clear();
    } else if (!liberacao::CondicaoValida(Chave(d, "CODIGO_CLIENTE"), Chave(d, "SEQUENCIAL_TABELA_PRECO"),
                                          Chave(d, "SEQUENCIAL_CONDICAO_PAGAMENTO"))) {
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", false);
    }
    // Written as "not greater than zero" so that null, read as 0, and negative quantities are
    // refused alike.
    if (Numero(d, "VARIACAO_UNIDADE_VENDIDA") == 1 && !(Numero(d, "PESO_MINIMO_LIBERACAO") > 0))
        Recusa("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.", true);
}
