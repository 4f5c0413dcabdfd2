// The invoice header's searches (party, company, property, freight towns), the dates a
// linked return bulletin locks, a CT-e's carrier following its party, the rural-property
// panel, and the hand-over of the invoice's divergences to the purchasing console.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/Foco.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/CabecalhoNota.sql.h"
#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/invoice/LinhasSql.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

// F3 clicks the edit's search button when the button may be used.
void F3Clica(ui::Word key, ui::SpeedButton* botao) {
    if (key == ui::VK_F3 && botao && botao->Enabled()) botao->OnClick(botao);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Party and company searches

void TF_Nota_Entrada_Detalhe_Novo::b_fornecedorClick(ui::Component*) {
    if (!DBEdit1->CanFocus()) return;
    compras::Foca(DBEdit1);
    vCGCFornecedorold = "0";
    const bool cliente = ClienteNaParte();
    const Variant v = PesquisaGlobal5().Open(
        compras::TextoSql(cliente ? CabecalhoNota_sql::PesquisaCliente : CabecalhoNota_sql::PesquisaFornecedorNome), 2, 1, 3,
        pgWordSearch);
    if (!v.IsNull() && !v.IsEmpty()) {
        codigo_fornecedor_pesquisa_lupa = v.AsInteger();
        const std::string mostrado = core::Trim(DBEdit1->Text());
        if (!EmEdicao()) MainTable->Edit();
        const char* coluna = cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR";
        const Variant entidade = BuscaValor(cliente ? "korva_ven.cliente" : "korva_mat.fornecedor", "ID_ENTIDADE",
                                            coluna, Variant(codigo_fornecedor_pesquisa_lupa));
        Campo(coluna)->SetAsInteger(codigo_fornecedor_pesquisa_lupa);
        Campo("ID_ENTIDADE")->SetValue(entidade.ToValue());
        // Another party than the one shown: the origin invoice typed was the other's.
        if (!mostrado.empty() && mostrado != std::to_string(codigo_fornecedor_pesquisa_lupa) && dbNFOrigem->Visible()) {
            ui::MessageDlg("A Nota Fiscal de origem informada não pertence a esse fornecedor!", ui::mtWarning,
                           {ui::mbOK});
            DBEdit1Exit(DBEdit1);
            Campo("NOTA_COMPLEMENTO")->Clear();
            Campo("SERIE_COMPLEMENTO")->Clear();
        } else {
            DBEdit1Exit(DBEdit1);
        }
    }
    // The expense contract's group needs the taller header; otherwise the header's own rows.
    Panel1->SetHeight(Contratos->grbContratoDespesas->Visible() ? 320 : 236);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, b_fornecedor);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(ui::Component*) {
    compras::Foca(DBEdit5);
    const Variant v = compras::PesquisaGlobalNota(compras::TextoSql(CabecalhoNota_sql::PesquisaEmpresa), 1, false);
    if (v.IsNull()) return;
    if (!EmEdicao()) MainTable->Edit();
    Campo("CODIGO_EMPRESA")->SetAsInteger(v.AsInteger());
    DBEdit5Exit(DBEdit5);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, b_empresa);
}

// ---------------------------------------------------------------------------------------
// The freight's towns

namespace {

// A town chosen into the column, then the edit's exit names it.
bool EscolheCidade(db::Field* coluna) {
    const Variant v = PesquisaGlobal5().Open(compras::TextoSql(CabecalhoNota_sql::PesquisaCidade), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return false;
    coluna->SetAsInteger(v.AsInteger());
    return true;
}

// The town's name, null when there is no such town (the code typed stays).
db::Value NomeCidade(db::Field* codigo) {
    if (codigo->IsNull()) return db::Value();
    auto q = NovaQuery(CabecalhoNota_sql::Q_Cidade);
    q->ParamByName("CODIGO_CIDADE")->SetAsInteger(codigo->AsInteger());
    q->Open();
    return q->IsEmpty() ? db::Value() : q->FieldByName("NOME")->Value();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(ui::Component*) {
    compras::Foca(DBEdit19);
    if (!EmEdicao()) MainTable->Edit();
    if (EscolheCidade(Campo("ORIGEM_FRETE"))) DBEdit19Exit(DBEdit19);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(ui::Component*) {
    compras::Foca(DBEdit22);
    if (!EmEdicao()) MainTable->Edit();
    if (EscolheCidade(Campo("DESTINO_FRETE"))) DBEdit22Exit(DBEdit22);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit19KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, btnCidadeOrigem);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    F3Clica(Key, btnCidadeDestino);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit19Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    Campo("CID_ORIG_DESC")->SetValue(NomeCidade(Campo("ORIGEM_FRETE")));
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit22Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    Campo("CID_DEST_DESC")->SetValue(NomeCidade(Campo("DESTINO_FRETE")));
}

// ---------------------------------------------------------------------------------------
// Dates locked by a return bulletin

namespace {

// A category asking for bulletins: the date stays as the bulletin gave it while one is linked
// to an invoice of the company's own issue.
void TravaDataPorBoletim(TF_Nota_Entrada_Detalhe_Novo& f, ui::CustomEdit* edit, const char* nome) {
    if (f.FsolicitarBoletimOcorrencia != 1) return;
    const bool trava =
        f.Boletins->Q_BO->Active() && !f.Boletins->Q_BO->IsEmpty() && f.MainTable->FieldByName("IMPRIME_NOTA")->AsInteger() == 1;
    if (trava)
        ui::MessageDlg(std::string("Não é possível alterar a \"") + nome +
                           "\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada ",
                       ui::mtWarning, {ui::mbOK});
    edit->SetReadOnly(trava);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(ui::Component*) {
    TravaDataPorBoletim(*this, DBDateEdit1, "Data de Entrada");
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(ui::Component*) {
    TravaDataPorBoletim(*this, dbDataEmissao, "Data de Emissão");
}

// ---------------------------------------------------------------------------------------
// A CT-e's carrier

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTransportadoraCTe() {
    if (!MainTable->Active()) return;
    if (core::Trim(Campo("CODIGO_MODELO_DOCUMENTO")->AsString()) != "57" || !tbsTransporte->TabVisible()) return;
    if (Campo("CODIGO_FORNECEDOR")->AsInteger() == v_codigo_fornecedor_old &&
        Campo("CODIGO_CLIENTE")->AsInteger() == v_codigo_cliente_old)
        return;
    const std::int64_t codigo = core::Trim(Campo("CODIGO_CLIENTE")->AsString()).empty()
                                    ? Campo("CODIGO_FORNECEDOR")->AsInteger()
                                    : Campo("CODIGO_CLIENTE")->AsInteger();
    db::Field* transportadora = Campo("SEQUENCIAL_TRANSPORTADORA");
    if (codigo <= 0) {
        if (EmInsercao() && !transportadora->IsNull()) {
            transportadora->Clear();
            Campo("RAZAO_SOCIAL")->Clear();
        }
        return;
    }
    auto q = NovaQuery(CabecalhoNota_sql::Q_TransportadoraEntidade);
    q->ParamByName("CODIGO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) {
        transportadora->Clear();
        DBEdit13Exit(DBEdit13);
        return;
    }
    const std::int64_t achada = q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger();
    if (transportadora->IsNull() || transportadora->AsInteger() != achada) {
        if (EmInsercao() || transportadora->IsNull() ||
            ui::MessageDlg("Deseja alterar a Transportadora da aba de Transporte ?", ui::mtConfirmation,
                           {ui::mbYes, ui::mbNo}) == ui::mrYes)
            transportadora->SetAsInteger(achada);
    }
    DBEdit13Exit(DBEdit13);
}

// ---------------------------------------------------------------------------------------
// The party's placeholders

void TF_Nota_Entrada_Detalhe_Novo::AtualizaCamposTransparentes() {
    const bool vazios = MainTable->Active() && Campo(DBEdit1->DataField().c_str())->AsString().empty() &&
                        Campo(DBEdtCNPJPessoa->DataField().c_str())->AsString().empty() && !DBEdit1->Focused() &&
                        !DBEdtCNPJPessoa->Focused();
    edtCodTransparente->SetVisible(vazios);
    edtCNPJTransparente->SetVisible(vazios);
    ConfiguraCampoPessoa();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit1Enter(ui::Component*) {
    if (MainTable->Active()) vCGCFornecedorold = Campo("CODIGO_FORNECEDOR")->AsString();
    AtualizaCamposTransparentes();
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteEnter(ui::Component*) {
    edtCodTransparente->SetVisible(false);
    compras::Foca(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Novo::edtCNPJTransparenteEnter(ui::Component*) {
    edtCNPJTransparente->SetVisible(false);
    compras::Foca(DBEdtCNPJPessoa);
}

void TF_Nota_Entrada_Detalhe_Novo::edtCodTransparenteExit(ui::Component*) { AtualizaCamposTransparentes(); }

// ---------------------------------------------------------------------------------------
// Rural property

void TF_Nota_Entrada_Detalhe_Novo::HabilitaPropriedadeRural(bool Value) {
    if (!Value && MainTable->Active() && EmEdicao() && !Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        Campo("ID_PROPRIEDADE_RURAL")->Clear();
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
    }
    panel_propriedade->SetVisible(Value);
    DBEdit32->SetEnabled(Value);
    DBEdit32->SetReadOnly(!Value);
    b_propriedade->SetEnabled(Value);
}

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraCampoPessoa() {
    if (!MainTable->Active()) return;
    if (core::UpperCase(DBEdit1->DataField()) != "CODIGO_FORNECEDOR") VerificaPropriedadeCliente();
    else VerificaPropriedadeFornecedor();
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeFornecedor() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PaisEntidade);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    HabilitaPropriedadeRural(!q->IsEmpty() && !q->FieldByName("PROPRIEDADE_RURAL")->IsNull());
}

void TF_Nota_Entrada_Detalhe_Novo::VerificaPropriedadeCliente() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeCliente);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(Campo("CODIGO_CLIENTE")->AsInteger());
    q->Open();
    HabilitaPropriedadeRural(!q->IsEmpty());
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaPaisEntidadeFornecedor() {
    auto q = NovaQuery(CabecalhoNota_sql::Q_PaisEntidade);
    q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(Campo("CODIGO_FORNECEDOR")->AsInteger());
    q->Open();
    HabilitaPropriedadeRural(!q->IsEmpty() && !q->FieldByName("PROPRIEDADE_RURAL")->IsNull());
    if (q->IsEmpty()) return;
    // A Brazilian supplier's vehicle goes by the Mercosul plate.
    Campo("PLACA_VEICULO")->SetEditMask(q->FieldByName("CODIGO_PAIS")->AsInteger() == 55 ? "LLL 0A00" : "");
    // A foreign supplier's invoice number is typed as it stands; the others in the company's mask.
    std::string mascara;
    if (q->FieldByName("TIPO_ENTIDADE")->AsString() != "E") {
        auto p = NovaQuery(CabecalhoNota_sql::Q_MascaraNumero);
        p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Campo("CODIGO_EMPRESA")->AsInteger());
        p->Open();
        if (!p->IsEmpty()) mascara = p->FieldByName("MASCARA_NUMERO_DOCUMENTO")->AsString();
    }
    Campo("NOTA_ENTRADA")->SetDisplayFormat(mascara);
    Campo("NOTA_ENTRADA")->SetEditMask(mascara);
}

void TF_Nota_Entrada_Detalhe_Novo::AplicaUfPropriedade() {
    if (Campo("ID_PROPRIEDADE_RURAL")->IsNull()) return;
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeRural);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Campo("ID_PROPRIEDADE_RURAL")->AsInteger());
    q->Open();
    if (!q->IsEmpty()) Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("UF")->Value());
}

void TF_Nota_Entrada_Detalhe_Novo::b_propriedadeClick(ui::Component*) {
    compras::Foca(DBEdit32);
    const Variant entidade = ClienteNaParte()
                                 ? BuscaValor("korva_ven.cliente", "ID_ENTIDADE", "CODIGO_CLIENTE",
                                              Variant(Campo("CODIGO_CLIENTE")->AsInteger()))
                                 : BuscaValor("korva_mat.fornecedor", "ID_ENTIDADE", "CODIGO_FORNECEDOR",
                                              Variant(Campo("CODIGO_FORNECEDOR")->AsInteger()));
    const Variant v =
        PesquisaComCodigos(compras::TextoSql(CabecalhoNota_sql::PesquisaPropriedade),
                           {{"ID_ENTIDADE", entidade.IsNull() ? Variant(std::int64_t{0}) : entidade}}, 1, 4, 1);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!EmEdicao()) MainTable->Edit();
    Campo("ID_PROPRIEDADE_RURAL")->SetAsInteger(v.AsInteger());
    DBEdit32Exit(DBEdit32);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit32Exit(ui::Component*) {
    if (!MainTable->Active() || !EmEdicao()) return;
    if (Campo("ID_PROPRIEDADE_RURAL")->IsNull()) {
        Campo("DESC_PROPRIEDADE_RURAL")->Clear();
        return;
    }
    auto q = NovaQuery(CabecalhoNota_sql::Q_PropriedadeRural);
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Campo("ID_PROPRIEDADE_RURAL")->AsInteger());
    q->Open();
    if (q->IsEmpty()) return;
    Campo("UF_CLIENTE_FORNECEDOR")->SetValue(q->FieldByName("UF")->Value());
    Campo("DESC_PROPRIEDADE_RURAL")->SetValue(q->FieldByName("DESCRICAO")->Value());
}

// ---------------------------------------------------------------------------------------
// Handing the divergences over for analysis

void TF_Nota_Entrada_Detalhe_Novo::RecarregaNota() {
    MainTable->DisableControls();
    struct Religa {
        db::DataSet* d;
        ~Religa() { d->EnableControls(); }
    } religa{MainTable};
    const std::int64_t chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // Opened by "&Altera", the header is in edit again afterwards: the save after taking the
    // hand-over back writes the invoice as it is now.
    const bool editava = MainTable->State() == db::DataSetState::Edit;
    MainTable->Close();
    MainTable->Open();
    if (MainTable->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)) && editava) MainTable->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::b_EnviarAnaliseClick(ui::Component*) {
    const std::int64_t chave = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    const bool envia = b_EnviarAnalise->Caption() == "Enviar para Análise";
    if (envia) {
        if (ui::MessageDlg("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
    } else {
        if (ui::MessageDlg("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
        auto q = NovaQuery(CabecalhoNota_sql::Q_DivergenciaResolvida);
        q->ParamByName("SequencialNotaEntrada")->SetAsInteger(chave);
        q->Open();
        if (!q->IsEmpty()) {
            ui::MessageDlg("É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de "
                           "Desfazer o Envio!",
                           ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    auto u = NovaQuery(envia ? CabecalhoNota_sql::EnviaAnalise : CabecalhoNota_sql::DesfazEnvioAnalise);
    u->ParamByName("id_nota_entrada")->SetAsInteger(chave);
    u->ExecSQL();
    b_EnviarAnalise->SetCaption(envia ? "Desfazer Envio" : "Enviar para Análise");
    RecarregaNota();
    HabilitaTela(!envia);
    ativaDesativaTela(!envia);
    b_conferir_nota->SetCaption("&Fechar Nota");
    FecharNota1->SetCaption("Fechar Nota");
}
