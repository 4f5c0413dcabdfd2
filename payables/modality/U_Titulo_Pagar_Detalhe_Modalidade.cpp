/*
 * Edits one payment line of a payable title: the paying bank and its layout choose a tab, and the
 * bank's rules then show, enable and fill that tab's controls. Groups of fields live in helper
 * objects that read the window's datasets, bank and layout through lambdas; many handlers here
 * only forward to them, and the helpers and rules act back on the window through the methods at
 * the end. The line's bank and leiaute_pagfor must be current before MostraTabBanco runs. FormShow
 * prepares the line, DBEdit2Exit follows a change of bank, and the save methods run the pending
 * edit's exit before they store.
 */
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "payables/modality/BancosLista.h"
#include "payables/modality/FormasFixas.h"
#include "payables/modality/SqlModalidade.h"
#include "payables/modality/ContaFornecedor.sql.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "payables/TituloPagar.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"

namespace {

// A missing field, a NULL and an empty text all read as "", so callers cannot tell them apart.
// EscreveLinha relies on this to see that clearing a NULL column changes nothing.
std::string Texto(const db::Field* f) { return !f || f->IsNull() ? std::string() : f->AsString(); }

// The show-time page of the two tabs whose list handlers switch their pages themselves
// (Bradesco without CNAB 240, HSBC): form -> page, its caption, the value edit's state and
// the controls it shows, hides, makes editable (white) and locks (read-only, menu colour).
struct TPaginaInicial {
    // Compared as text with MODALIDADE_PAGAMENTO, so the leading zero counts: "1" would not match
    // "01".
    const char* forma;
    const char* pagina;
    const char* legenda;  // nullptr: unchanged
    int valorEditavel;    // 1 editable, 0 read-only, -1 as it was
    // The four lists hold control names separated by commas, read by CadaNome. A row may leave off
    // the trailing ones, and an empty list touches no control.
    const char* mostra = "";
    const char* esconde = "";
    const char* editaveis = "";
    const char* travados = "";
};
// Forms that share a page have to undo each other's changes. On TabSheet_cc, "01" shows Label45
// and rgTipoDocumentoCC and hides Label3 and dbHoraSaldoCC, while "05" does the reverse. A control
// named in one row but left out of its neighbour would keep the state of the form shown before.
const TPaginaInicial kBradesco[] = {
    {"01", "TabSheet_cc", "Crédito em Conta Corrente", 1, "Label45, rgTipoDocumentoCC", "Label3, dbHoraSaldoCC"},
    {"02", "TabSheet_ChequeOp", nullptr, 0},
    {"03", "TabSheet_doc", "DOC - Documento de Ordem de Crédito", 1, "", "Label2, dbHoraSaldoDoc",
     "rgTipoDocTed, rgFinalidadeDoc, rgFinalidadeDocCurta"},
    {"05", "TabSheet_cc", "Crédito em Conta Corrente Real Time", 1, "Label3, dbHoraSaldoCC", "Label45, rgTipoDocumentoCC"},
    {"07", "TabSheet_doc", "TED CIP", 0, "Label2, dbHoraSaldoDoc", "", "rgTipoDocTed, rgFinalidadeDoc, rgFinalidadeDocCurta"},
    {"08", "TabSheet_doc", "TED STR", 1, "Label2, dbHoraSaldoDoc", "", "rgTipoDocTed, rgFinalidadeDoc, rgFinalidadeDocCurta"},
    {"31", "TabSheet_terceiro", nullptr, 0},
    {"30", "TabDDA", "Rastreamento de Titulos (DDA)", -1},
};
// Shown by form "34" and hidden by the other forms of TabSheet1, so a new row for that page needs
// this list on one side or the other.
constexpr const char* kInssHsbc = "Label17, DBEdit11, DBText4, SpeedButton9";
constexpr const char* kAgenciaHsbc = "dbAgFornHSBC, dbDigAgFornHSBC";
constexpr const char* kContaHsbc = "dbCcFornHSBC, dbDigCcFornHSBC";
// "02" opens the branch edits and locks the account, "05" locks the branch and opens the account,
// and "30" and "31" move to TabSheet2 without touching any edit.
const TPaginaInicial kHsbc[] = {
    {"01", "TabSheet1", "Crédito em Conta Corrente", 1, "", kInssHsbc, "dbAgFornHSBC, dbDigAgFornHSBC, dbCcFornHSBC, dbDigCcFornHSBC, rgTipoServicoHSBC"},
    {"02", "TabSheet1", "Crédito Administrativo", 1, "", kInssHsbc, "dbAgFornHSBC, dbDigAgFornHSBC, rgTipoServicoHSBC", kContaHsbc},
    {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", 1, "", kInssHsbc,
     "dbAgFornHSBC, dbDigAgFornHSBC, dbCcFornHSBC, dbDigCcFornHSBC, rgTipoServicoHSBC"},
    {"05", "TabSheet1", "Crédito em Conta Poupança", 1, "", kInssHsbc, "dbCcFornHSBC, dbDigCcFornHSBC, rgTipoServicoHSBC", kAgenciaHsbc},
    {"07", "TabSheet1", "Emissão de Cheque Salário", -1, "", kInssHsbc, "rgTipoServicoHSBC",
     "dbAgFornHSBC, dbDigAgFornHSBC, dbCcFornHSBC, dbDigCcFornHSBC"},
    {"34", "TabSheet1", "Arrecadação de Tributos Federeais", -1, kInssHsbc, "", "",
     "dbAgFornHSBC, dbDigAgFornHSBC, dbCcFornHSBC, dbDigCcFornHSBC, rgTipoServicoHSBC"},
    {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", -1},
    {"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", -1},
};

// Each name of a list written as the tables write theirs ("a, b").
template <typename F>
void CadaNome(std::string_view lista, F&& f) {
    // For "Label3, dbHoraSaldoCC" the comma is at 6: f gets "Label3", seven characters are
    // dropped, the leading space is trimmed and f gets "dbHoraSaldoCC".
    while (!lista.empty()) {
        const size_t fim = lista.find(',');
        // Without a comma, fim is npos and substr takes the rest of the list, which is how the
        // last name is read.
        std::string_view n = lista.substr(0, fim);
        while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
        if (!n.empty()) f(n);
        // Must come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and the
        // loop would not end.
        if (fim == std::string_view::npos) break;
        lista.remove_prefix(fim + 1);
    }
}

}  // namespace

// The helpers are built in the initialiser list, before CriaComponentes creates the controls and
// before MainTable is set. That is why they receive lambdas that read the members at each call; a
// plain copy of a pointer taken here would not follow later changes. NovoCodBanco is handed over
// by address, so bancosFornecedor_ and FormShow share one value.
TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(ui::Component* AOwner,
                                                                       TContextoModalidade contexto)
    : TF_DetailGrid2(AOwner),
      contexto_(std::move(contexto)),
      chavesPix_({[this](std::string_view n) { return Componente(n); },
                  [this](std::string_view e) { return Escolhido(e); },
                  [this](std::string_view c) { return Linha(c); },
                  [this](std::string_view c, const std::string& v) { EscreveLinha(c, v); },
                  [this] { return MainTable && MainTable->Active(); },
                  [this](ui::Component* s) { TipoChaveBanrisulClick(s); }}),
      tiposCodBar_({this, [this] { return MainTable; }, [this](std::string_view n) { return Controle(n); },
                    [](const std::string& sql, int resultado) { return modalidade::AbrePesquisa(sql, resultado, true); }}),
      listasFormas_({this, [this](std::string_view n) { return Componente(n); }, [this] { return MainTable; },
                     [this] { return Q_ModalidadePagFor; }, [this] { return BancoModalidade(); },
                     [this] { return leiaute_pagfor; }, [this]() -> ui::WinControl* { return DBEdit2; },
                     [this] { MostraPaginaPropria(); }, [this] { RegrasModalidadeBanco(); }}),
      leitor_({this, this, [this] { return Q_ParametroPerifericos; }, [this] { return B_Leitor; },
               [this] { return MainTable; }, [this] { return BancoModalidade(); }, [this] { return leiaute_pagfor; },
               [this](std::string_view n) { return Componente(n); }, [this] { nomes_.clear(); }}),
      bancosFornecedor_({this, this, [this] { return MainTable; }, [this](std::string_view n) { return Componente(n); },
                         [this](std::string_view n) { return Controle(n); }, [this] { return DBEdit19; },
                         [this] { return BancoModalidade(); }, [this] { ChecaChavePix(); }, &NovoCodBanco}),
      tributos_({this, [this] { return MainTable; }, [this](std::string_view n) { return Componente(n); },
                 [this] { return lblFilialCitiBank; }}),
      opcoes_({this, [this] { return MainTable; }, [this] { RegrasModalidadeBanco(); }, [this] { return rgTipoDocTed; },
               [this] { return rgFinalidadeDoc; }, [this] { return rgFinalidadeDocCurta; },
               [this] { return rgTipoContaDoc; }, [this] { return rgTipoDocumentoDDA; }}),
      camposBoleto_({this, [this] { return MainTable; }, [this] { return Q_Grid; }, [this] { return UPD_Grid; },
                     [this] { return contexto_.titulo; }, [this](std::string_view n) { return Componente(n); },
                     [this](std::string_view n) { return Controle(n); }, [this] { return BancoModalidade(); },
                     [this] { return leiaute_pagfor; }, [this] { return SQL_Boleto; }}) {
    // Comes first because the lines below use the controls and the data source it creates.
    CriaComponentes(this);
    DS_Modalidade->SetDataSet(contexto_.linhas);
    MainTable = contexto_.linhas;
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    FirstTabField = DBEdit2;
    PreencheListas();
    // camposBoleto_ reads this text through its lambda, so it is loaded before Inicia and before
    // any grid can be built.
    SQL_Boleto = modalidade::TextoSql(U_Titulo_Pagar_Detalhe_Modalidade_sql::SQL_Boleto);
    camposBoleto_.Inicia();
    leitor_.Cria();
    // Porta and Leitor are asked after Cria, and the window keeps what they return under its own
    // names.
    ComPortLeitor = leitor_.Porta();
    ComDataPacketLeitor = leitor_.Leitor();
    B_AtualizaCadForn->OnClick = [this](ui::Component* s) { B_AtualizaCadFornClick(s); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixChange(ui::Component* Sender) { chavesPix_.TipoChange(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(ui::Component* Sender, ui::Char& Key) {
    chavesPix_.KeyPress(Sender, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(ui::Component* Sender) { chavesPix_.Exit(Sender); }
// Runs the exit of the key field as if the user had just left it, so saving and changing the
// supplier's bank apply the same check as typing.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChecaChavePix() { chavesPix_.Exit(DBM_chave_pix); }

void TF_Titulo_Pagar_Detalhe_Modalidade::PreencheListas() { listasFormas_.Preenche(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaPagamentoChange(ui::Component* Sender) {
    listasFormas_.FormaPagamentoChange(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::FormaListaChange(ui::Component* Sender) { listasFormas_.FormaListaChange(Sender); }
ui::WinControl* TF_Titulo_Pagar_Detalhe_Modalidade::DescricaoModalidade() const { return listasFormas_.DescricaoModalidade(); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(ui::Component* Sender) { tiposCodBar_.Exit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    tiposCodBar_.KeyDown(Sender, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBarClick(ui::Component* Sender) { tiposCodBar_.PesquisaClick(Sender); }

// The database-list banks' rules (BancosLista.h) over the window.
void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasBancoLista(int banco) {
    // The order is fixed: the form's fields are shown before AjustaCampos works on them.
    // V_ModalidadePagamento is emptied by MostraTabBanco each time the tab is chosen again.
    modalidade::ExibeFormaLancamento(*this, banco);
    modalidade::AjustaCampos(*this, banco, V_ModalidadePagamento);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::CamaraCompensacaoClick(ui::Component*) {
    // A refused choice answers false, and Abort turns that into an end of the click's event.
    if (!modalidade::CamaraCompensacaoBanrisulClick(*this)) core::Abort();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChaveBanrisulClick(ui::Component*) { modalidade::TipoChavePixBanrisulClick(*this); }

void TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorExit(ui::Component* Sender) { bancosFornecedor_.Exit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoClick(ui::Component* Sender) { bancosFornecedor_.PesquisaClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CadastraBancoClick(ui::Component* Sender) { bancosFornecedor_.CadastraClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    bancosFornecedor_.KeyDown(Sender, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(ui::Component* Sender) {
    bancosFornecedor_.AtualizaFornecedorClick(Sender);
}

std::optional<std::pair<std::string, std::string>> TF_Titulo_Pagar_Detalhe_Modalidade::ParametroInss(
    const std::string& codigo) {
    // The rules ask the window for this lookup, and the window passes it to tributos_. An INSS
    // exit therefore goes from tributos_ to the rule, back to the window and into tributos_ again.
    return tributos_.ParametroInss(codigo);
}
std::optional<std::string> TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBank(const std::string& codigo) {
    return tributos_.FilialCitiBank(codigo);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit() { tributos_.FilialCitiBankExit(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoInssExit(ui::Component* Sender) { tributos_.CodigoInssExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FilialCitiBankExit(ui::Component* Sender) { tributos_.FilialCitiBankExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTributoClick(ui::Component* Sender) { tributos_.PesquisaClick(Sender); }

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(ui::Component* Sender) { opcoes_.TipoLayoutClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FgtsClick(ui::Component* Sender) { opcoes_.FgtsClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoDocTedClick(ui::Component* Sender) { opcoes_.TipoDocTedClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoDocTedExit(ui::Component* Sender) { opcoes_.TipoDocTedExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeDocExit(ui::Component* Sender) { opcoes_.FinalidadeDocExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoContaHSBCExit(ui::Component* Sender) { opcoes_.TipoContaHSBCExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoNomeExit(ui::Component* Sender) { opcoes_.FavorecidoNomeExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CnpjHSBCExit(ui::Component* Sender) { opcoes_.CnpjHSBCExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoExit(ui::Component* Sender) { opcoes_.HoraConsultaSaldoExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoContaDDAExit(ui::Component* Sender) { opcoes_.TipoContaDDAExit(Sender); }

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCampoBoleto() { camposBoleto_.MontaGridCampoBoleto(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todos) { camposBoleto_.SetaValorCampoBoleto(todos); }
void TF_Titulo_Pagar_Detalhe_Modalidade::FechaGridBoleto() { camposBoleto_.FechaGridBoleto(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CampoBoletoExit(ui::Component* Sender) { camposBoleto_.CampoBoletoExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::AlternaModoCodBar(char modo) { camposBoleto_.AlternaModoCodBar(modo); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoExit(ui::Component* Sender) { camposBoleto_.CodBarBoletoExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarBoletoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    camposBoleto_.CodBarBoletoKeyDown(Sender, Key);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::ApagaCodBarClick(ui::Component* Sender) { camposBoleto_.ApagaCodBarClick(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarContasExit(ui::Component* Sender) { camposBoleto_.CodBarContasExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoContasExit(ui::Component* Sender) { camposBoleto_.BlocoContasExit(Sender); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ApagaCodBarContasClick(ui::Component* Sender) {
    camposBoleto_.ApagaCodBarContasClick(Sender);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::ApagaLinhaContasClick(ui::Component* Sender) {
    camposBoleto_.ApagaLinhaContasClick(Sender);
}

TF_Titulo_Pagar_Detalhe_Modalidade* TF_Titulo_Pagar_Detalhe_Modalidade::Exemplo(ui::Component* AOwner) {
    // The empty context gives no dataset, title or closed-note test. MainTable stays null, so
    // FormShow stops at its check for an open line and the line readers answer with empty values.
    return new TF_Titulo_Pagar_Detalhe_Modalidade(AOwner, {});
}

ui::Component* TF_Titulo_Pagar_Detalhe_Modalidade::Componente(std::string_view nome) const {
    // The index is built on the first lookup and keeps plain pointers. After components are
    // created or destroyed it must be cleared, as leitor_ does through its lambda, or new names
    // are not found and old pointers remain. For a repeated name the first component wins.
    if (nomes_.empty())
        for (int i = 0; i < ComponentCount(); ++i) nomes_.emplace(Components(i)->Name(), Components(i));
    auto it = nomes_.find(std::string(nome));
    return it == nomes_.end() ? nullptr : it->second;
}

ui::Control* TF_Titulo_Pagar_Detalhe_Modalidade::Controle(std::string_view nome) const {
    // Null both for an unknown name and for a component that is not a control, so callers test the
    // result once.
    return dynamic_cast<ui::Control*>(Componente(nome));
}

int TF_Titulo_Pagar_Detalhe_Modalidade::BancoModalidade() const {
    // Zero stands for no bank: no dataset, a closed one, or a NULL code.
    if (!MainTable || !MainTable->Active()) return 0;
    const db::Field* f = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE");
    return f->IsNull() ? 0 : int(f->AsInteger());
}

ui::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::AbaAtual() const {
    // Goes by tab visibility and page order, not by the active page; null when every tab is
    // hidden.
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        if (PageControl1->Pages(i)->TabVisible()) return PageControl1->Pages(i);
    return nullptr;
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::ItemHabilitado(const std::string& escolha, int posicao) const {
    auto it = itens_.find({escolha, posicao});
    // An item no rule has mentioned counts as enabled, so rules need to record only the ones they
    // turn off or back on.
    return it == itens_.end() || it->second;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    const bool aberto = MainTable && MainTable->Active();
    // The entry is compared by address below, so AbaDoBanco has to answer a pointer into the same
    // table AbasBancos returns. Null, for a closed line or a bank without a tab, hides every bank
    // tab.
    const modalidade::TAbaBanco* escolhida = aberto ? modalidade::AbaDoBanco(BancoModalidade(), leiaute_pagfor) : nullptr;
    for (const modalidade::TAbaBanco& a : modalidade::AbasBancos()) {
        auto* aba = dynamic_cast<ui::TabSheet*>(Componente(a.aba));
        // Each entry of the table must name a tab sheet of this window, since the result of the
        // cast is used directly.
        aba->SetTabVisible(&a == escolhida);
        if (&a == escolhida) PageControl1->SetActivePage(aba);
    }
    // Emptied before the rules run, so a payment form remembered for the previous bank does not
    // carry over to the new one.
    V_ModalidadePagamento.clear();
    // The lists are opened for the new bank before the rules run, so rules that read them find
    // that bank's rows.
    if (aberto && modalidade::BancoDeLista(BancoModalidade())) AbreListasPagamentoBanco();
    RegrasModalidadeBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::RegrasModalidadeBanco() {
    if (!MainTable || !MainTable->Active()) return;
    modalidade::RegrasModalidadeBanco(*this, BancoModalidade(), leiaute_pagfor);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasPagamentoBanco() {
    for (db::Query* q : {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        // An open query keeps its old rows when a parameter changes, so each one is closed, given
        // the bank and opened again. All four need a CODIGO_BANCO parameter.
        q->Close();
        q->ParamByName("CODIGO_BANCO")->SetAsInteger(BancoModalidade());
        q->Open();
    }
}

// The steps build on each other: the layout chooses the tab, the tab chooses the page, the page
// and the rules set the edits, and the locks for a closed note or a favoured party come afterwards
// so that the rules do not lift them. Moving a lock up would let a later rule undo it.
void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow(ui::Component* Sender) {
    FirstTabField = DBEdit2;
    MainTable = contexto_.linhas;
    B_Novo->SetEnabled(!Devolucao());
    Novo1->SetEnabled(!Devolucao());
    // A stored line brings its own layout. A new line leaves leiaute_pagfor as it is until
    // DBEdit2Exit reads it from the bank register.
    if (MainTable && MainTable->State() == db::DataSetState::Edit)
        leiaute_pagfor = Texto(MainTable->FieldByName("LEIAUTE_PAGFOR"));
    pnlPagadorItau->SetVisible(false);
    MostraTabBanco();
    TF_DetailGrid2::FormShow(Sender);
    // These are plain edits, not bound to the line, so without this they would still show the
    // barcode typed at an earlier showing.
    for (ui::Edit* e : {ed_Codigo_Barra, edtCodBarHSBC, edtCodBarBB, edtCodBarReal, edtCodBarUnb, edtCodBarCtb,
                        edtCodBarItau, edtCodBarSantander, edtCodBarBradesco})
        e->SetText("");
    for (ui::RadioGroup* r : {rg_Linha_Barra, rgTipoLayoutHSBC, rgTipoLayoutBB, rgTipoLayoutReal, rgTipoLayoutUnb,
                              rgTipoLayoutCtb, rgTipoLayoutItau, rgTipoLayoutSantander, rgTipoLayoutBradesco,
                              RdGTipoLayoutSicoob, rgTipoLayoutSantanderCtaTriComCodigoBarra,
                              rgTipoLayoutBradescoCtaTriComCodigoBarra, RdGTipoLayoutTributosBanrisul,
                              RdGTipoLayoutTributosSofisa, RdGTipoLayoutTributosSicoob})
        r->SetItemIndex(0);
    // Everything below reads or writes the line, so without an open one the window shows with its
    // tabs hidden and the reader is not connected.
    if (!MainTable || !MainTable->Active()) return;
    // Taken once, before the rules below run. The later tests on `forma` go by the form the line
    // had at this point, even if a rule rewrites the column.
    const std::string forma = Linha("MODALIDADE_PAGAMENTO");
    MostraPaginaPropria();
    if (TabBradesco->TabVisible()) {
        // These are the three forms that open TabSheet_doc. Nobody clicked the group, so its
        // handler is called by hand to bring the dependent fields in line with the stored choice.
        if (forma == "03" || forma == "07" || forma == "08") TipoDocTedClick(rgTipoDocTed);
        if (forma == "01") {
            Edit1->SetText("");
            // A default for new lines alone; a stored line keeps the document type it was saved
            // with.
            if (LinhaNova()) EscreveLinha("TIPO_DOCUMENTO", "05");
        }
    }
    // Banco do Brasil derives the code again from the caption the line keeps.
    if (const modalidade::TListaFormas* bb = modalidade::ListaDoBanco(1, "");
        bb && BancoModalidade() == 1)
        modalidade::AplicaFormaFixa(*this, *bb, modalidade::PosicaoDaLegenda(*bb, Linha("DESCRICAO_MODALIDADE")));
    // Hidden before the rules run, so that if they show the page it stays shown.
    AbaVisivel("TabPix", false);
    RegrasModalidadeBanco();
    // A new line takes the supplier's registered account where it has none.
    if (LinhaNova() && contexto_.titulo) {
        auto q = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::ContaFornecedor);
        try {
            q->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(contexto_.titulo->FieldByName("CODIGO_FORNECEDOR")->AsInteger());
            q->Open();
            // Each column is judged separately: a line that has a supplier bank but no branch
            // keeps its bank and takes the register's branch.
            if (!q->IsEmpty())
                for (auto [coluna, origem] :
                     {std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO"}, std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE"},
                      std::pair{"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE"},
                      std::pair{"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA"},
                      std::pair{"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA"}})
                    if (Linha(coluna).empty()) EscreveLinha(coluna, Texto(q->FieldByName(origem)));
        } catch (const std::exception&) {
            // The defaults never stop the window from showing.
        }
    }
    // PIX pays a key or a QR code, not an account.
    if (forma == "45" || (forma == "47" && MainTable->State() == db::DataSetState::Edit)) {
        // Comes after the account defaults above, otherwise a new line of form "45" would keep the
        // account just proposed. Form "47" is emptied only on a stored line.
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            EscreveLinha(c, "");
        // Each form drops what belongs to the other: "45" keeps the key and clears PIX_QRCODE,
        // while "47" keeps the QR code and clears TIPO_CHAVE and CHAVE_PIX.
        if (forma == "45") EscreveLinha("PIX_QRCODE", "");
        else for (const char* c : {"TIPO_CHAVE", "CHAVE_PIX"}) EscreveLinha(c, "");
    }
    // Both an empty code and "0" mean that no favoured party is set. Only then may the supplier's
    // record be updated from here; the test further down is the exact opposite.
    const std::string favorecido = Titulo("CODIGO_FAVORECIDO");
    B_AtualizaCadForn->SetEnabled(favorecido.empty() || favorecido == "0");
    leitor_.Conecta();
    // The callback is optional, and calling an empty std::function throws, so its presence is
    // tested first.
    if (contexto_.notaFechada && contexto_.notaFechada()) {
        HabilitaControles(PageControl1, false);
        // PageControl1 takes care of the controls on its pages; these are named one by one in
        // addition, and B_Grava among them keeps the closed note's line from being saved with the
        // button.
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava,
                                                                   B_AtualizaCadForn, B_Leitor})
            c->SetEnabled(false);
    }
    // A title that pays a favoured party keeps that party's account.
    if (!favorecido.empty() && favorecido != "0") {
        // With the edits read-only, the search buttons would still be a way to replace the bank,
        // so they are disabled as well.
        for (const char* b : {"psqBancoBB1", "psqBancoReal1", "psqBancoUnb1", "psqBancoCtb1", "psqBancoItau1",
                              "psqBancoSantander1", "psqBancoBradesco"})
            Habilita(b, false);
        static const char* const travadas[] = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
                                               "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                                               "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                               "CNPJ_CPF_FAVORECIDO"};
        // The whole window is searched by bound column because several bank tabs have their own
        // edit on the same column. It has to run after MostraPaginaPropria, which makes some of
        // these edits writable again.
        for (int i = ComponentCount() - 1; i >= 0; --i) {
            if (auto* e = dynamic_cast<ui::DBEdit*>(Components(i))) {
                for (const char* c : travadas)
                    if (e->DataField() == c) e->SetReadOnly(true);
                // Colours every read-only DBEdit, including those the bank's rules had already
                // locked, so they all look alike.
                if (e->ReadOnly()) e->SetColor(ui::clBtnFace);
            } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(Components(i))) {
                if (r->DataField() == "TIPO_PESSOA_FAVORECIDO") r->SetReadOnly(true);
            }
        }
    }
    // Taken last, after the defaults and the PIX clearing, so it holds the bank the line really
    // shows. NULL becomes 0. bancosFornecedor_ works on this same variable through its address.
    NovoCodBanco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull()
                       ? 0
                       : MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger();
}

// The show-time page of the two tabs whose list handlers switch their pages themselves.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaginaPropria() {
    // Also handed to listasFormas_, so it can run again after the window is shown and must cope
    // with a page left by another form.
    if (!MainTable || !MainTable->Active()) return;
    const std::string forma = Linha("MODALIDADE_PAGAMENTO");
    // A generic lambda, because the two tables are arrays of different lengths. A form without a
    // row makes the page control visible and leaves its pages and edits as they were.
    auto inicial = [this, &forma](const auto& tabela, ui::PageControl* pc, ui::Control* valor) {
        pc->SetVisible(true);
        for (const TPaginaInicial& p : tabela) {
            if (forma != p.forma) continue;
            auto* pagina = dynamic_cast<ui::TabSheet*>(Componente(p.pagina));
            // TabDDA keeps its state while the other pages are switched. For "30" on the first
            // table it is itself the page wanted, which is why the next statement makes the page
            // visible in any case.
            for (int i = 0; i < pc->PageCount(); ++i)
                if (pc->Pages(i)->Name() != "TabDDA") pc->Pages(i)->SetTabVisible(pc->Pages(i) == pagina);
            pagina->SetTabVisible(true);
            pc->SetActivePage(pagina);
            if (p.legenda) pagina->SetCaption(p.legenda);
            if (p.valorEditavel >= 0) valor->SetEnabled(p.valorEditavel == 1);
            CadaNome(p.mostra, [this](std::string_view n) { Visivel(n, true); });
            CadaNome(p.esconde, [this](std::string_view n) { Visivel(n, false); });
            // Works on bound edits and bound radio groups; any other kind of control in the lists
            // is passed over. The colour marks the state on edits, while radio groups change only
            // their read-only flag.
            auto edita = [this](std::string_view n, bool editavel) {
                ui::Control* c = Controle(n);
                if (auto* e = dynamic_cast<ui::DBEdit*>(c)) {
                    e->SetReadOnly(!editavel);
                    e->SetColor(editavel ? ui::clWindow : ui::clMenu);
                } else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) {
                    r->SetReadOnly(!editavel);
                }
            };
            CadaNome(p.editaveis, [&](std::string_view n) { edita(n, true); });
            CadaNome(p.travados, [&](std::string_view n) { edita(n, false); });
            break;
        }
    };
    // The visible bank tab picks the table, so MostraTabBanco must have run before. Both tables
    // use DBEdit1 as the value edit.
    if (TabBradesco->TabVisible()) inicial(kBradesco, PageControl2, DBEdit1);
    else if (TabHSBC->TabVisible()) inicial(kHsbc, PageControl3, DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(ui::Component*) { RegrasModalidadeBanco(); }

// The paying bank typed in the header: the supplier bank the line proposes, the bank's name
// and layout from the register, then its tab. A bank the register does not hold, or holds
// without electronic payment or without a layout, is refused.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // No bank to look up: the tabs are chosen again from the empty code, without a message.
    if (BancoModalidade() <= 0) {
        MostraTabBanco();
        return;
    }
    if (LinhaEditavel()) {
        const std::string banco = BancoFornecedorPadrao();
        if (!banco.empty()) {
            // A new line keeps a bank already typed; a stored one takes its own again.
            if (!LinhaNova() || Linha("CODIGO_BANCO_FORNECEDOR").empty()) EscreveLinha("CODIGO_BANCO_FORNECEDOR", banco);
            // The name is read for the code the line ended up with, which on a new line may be the
            // typed one and not the proposed `banco`. An unknown code empties the name.
            EscreveLinha("BANCO_CREDITO", NomeBanco(Linha("CODIGO_BANCO_FORNECEDOR")).value_or(""));
        }
    }
    // Emptied before the query, so a failure or a refusal cannot leave the previous bank's layout
    // in force.
    leiaute_pagfor.clear();
    auto q = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::BancoModalidade);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(BancoModalidade());
    q->Open();
    // Only a bank that sends its payments electronically, under a named layout, can pay.
    if (q->IsEmpty() || core::Trim(Texto(q->FieldByName("LEIAUTE_PAGFOR"))).empty()) {
        // The bank code stays as typed, for the user to correct, while the name and layout that no
        // longer match it are emptied.
        EscreveLinha("BANCO_MODALIDADE", "");
        EscreveLinha("LEIAUTE_PAGFOR", "");
        ui::MessageDlg("Banco não Localizado! Por favor, verifique!", ui::mtError, {ui::mbOK}, 0);
        for (const modalidade::TAbaBanco& a : modalidade::AbasBancos()) AbaVisivel(a.aba, false);
        // Ends the exit here, with every bank tab hidden and leiaute_pagfor still empty.
        core::Abort();
    }
    // Kept as the register has it; Trim serves only to recognise a layout made of spaces.
    leiaute_pagfor = Texto(q->FieldByName("LEIAUTE_PAGFOR"));
    EscreveLinha("BANCO_MODALIDADE", Texto(q->FieldByName("NOME")));
    EscreveLinha("LEIAUTE_PAGFOR", leiaute_pagfor);
    // Comes last because the tab and the rules read the bank together with the layout just set.
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // Bank 41 has checks of its own that read the controls as well as the line. They run before
    // the pending exit and before anything is stored.
    if (BancoModalidade() == 41) {
        const std::string forma = Linha("MODALIDADE_PAGAMENTO");
        // A form counts as PIX when its code is a part of "45": for the codes in use, "45" itself.
        const bool pix = !forma.empty() && std::string("45").find(forma) != std::string::npos;
        // Abort leaves Grava from inside the lambda, so the first failed check is the only one
        // reported and nothing is stored.
        auto recusa = [](const std::string& texto) {
            ui::MessageDlgCaption(".:: Opção Não Disponível ::.", texto, ui::mtInformation, {ui::mbOK}, ui::mbOK);
            core::Abort();
        };
        // Item 2 is reserved for PIX: with form "01", or with no form at all, it is refused; with
        // "45" it passes.
        if (rgpBanrisulCamaraCompensacao->ItemIndex() == 2 && !pix)
            recusa("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
        if (pix) {
            // An index of -1 means no key type is chosen.
            const int tipo = ckb_Banrisul_tipo_chave_pix->ItemIndex();
            if (tipo < 0)
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo "
                       "PIX\" prenchido! Por favor verifique");
            // Key types 0 to 3 need a key, and one made only of spaces counts as missing. A type
            // from 4 up is saved without one.
            if (tipo <= 3 && core::Trim(edt_Banrisul_chave_pix->Text()).empty())
                recusa("Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE "
                       "PIX\" prenchido! Por favor verifique");
        }
    }
    // The exit of the edit being left runs first: it writes what it holds into the line.
    ExecutaOnExit();
    // Placed after the exit, so it sees the codes the exit has just written, and before the store,
    // so that stopping here keeps them from being saved.
    camposBoleto_.ChecaCodigosDaLinha();
    GravaNaTransacao();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(ui::Component* Sender) {
    // The key is checked before either way of saving begins.
    if (Linha("MODALIDADE_PAGAMENTO") == "45") ChecaChavePix();
    // Outside returns mode the base class does the saving and the rest of this method is skipped.
    if (!Devolucao()) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    // Returns mode: the wizard's transaction holds the line with the title; a refusal or an
    // error leaves both as they were.
    ChecaChavePix();
    // The same order as in Grava: the pending exit, the check of the line's codes, then the store.
    ExecutaOnExit();
    camposBoleto_.ChecaCodigosDaLinha();
    titulos::GravaNaTransacao(*MainTable);
    // Reached only when no step above threw, so after a refusal the window stays open with what
    // was typed.
    Close();
}

// ---- what the layout rules act on

void TF_Titulo_Pagar_Detalhe_Modalidade::Visivel(std::string_view controle, bool v) {
    // A name the window does not have is ignored, here and in the other setters below, so one set
    // of rules can serve pages that lack some of the controls.
    if (ui::Control* c = Controle(controle)) c->SetVisible(v);
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::EstaVisivel(std::string_view controle) const {
    const ui::Control* c = Controle(controle);
    // A missing control counts as hidden.
    return c && c->Visible();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::AbaVisivel(std::string_view pagina, bool v) {
    // Changes the tab's own visibility, not the sheet's Visible, and this is what AbaAtual and
    // MostraPaginaPropria test.
    if (auto* t = dynamic_cast<ui::TabSheet*>(Componente(pagina))) t->SetTabVisible(v);
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::AbaEstaVisivel(std::string_view pagina) const {
    const auto* t = dynamic_cast<const ui::TabSheet*>(Componente(pagina));
    return t && t->TabVisible();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::AtivaPagina(std::string_view pagina) {
    if (auto* t = dynamic_cast<ui::TabSheet*>(Componente(pagina)))
        if (t->GetPageControl()) t->GetPageControl()->SetActivePage(t);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Habilita(std::string_view controle, bool v) {
    if (ui::Control* c = Controle(controle)) c->SetEnabled(v);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaItem(std::string_view escolha, int posicao, bool v) {
    // Only recorded, not applied to the group on screen; ItemHabilitado reads it back. The last
    // call for a position wins.
    itens_[{std::string(escolha), posicao}] = v;
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Legenda(std::string_view controle, const std::string& texto) {
    if (ui::Control* c = Controle(controle)) c->SetCaption(texto);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheItem(std::string_view escolha, int posicao) {
    auto* r = dynamic_cast<ui::DBRadioGroup*>(Componente(escolha));
    // A position outside the group's values is ignored, so -1 leaves the line as it is.
    if (!r || posicao < 0 || posicao >= r->Values().Count()) return;
    // The choice is made by writing the line and not the control: position 1 writes the group's
    // second value into its bound column.
    EscreveLinha(r->DataField(), r->Values()[posicao]);
}
std::string TF_Titulo_Pagar_Detalhe_Modalidade::Linha(std::string_view coluna) const {
    if (!MainTable || !MainTable->Active()) return {};
    // FindField answers null for a column the query does not have, so an unknown name reads as ""
    // here, where FieldByName would raise an error.
    return Texto(MainTable->FindField(std::string(coluna)));
}
void TF_Titulo_Pagar_Detalhe_Modalidade::EscreveLinha(std::string_view coluna, const std::string& valor) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* f = MainTable->FindField(std::string(coluna));
    // An equal value is not written, which spares the line a needless change. The comparison is by
    // text, so "1" over "01" is a change. The dataset must already be in edit or insert, because
    // this method does not switch it.
    if (!f || Texto(f) == valor) return;
    // An empty text is stored as NULL.
    if (valor.empty()) f->Clear();
    else f->SetAsString(valor);
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::LinhaNova() const {
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}
std::string TF_Titulo_Pagar_Detalhe_Modalidade::Titulo(std::string_view coluna) const {
    // The title may be absent from the context; it then reads as empty, just like a missing line.
    if (!contexto_.titulo || !contexto_.titulo->Active()) return {};
    return Texto(contexto_.titulo->FindField(std::string(coluna)));
}
std::optional<modalidade::TEmpresaPagadora> TF_Titulo_Pagar_Detalhe_Modalidade::EmpresaLocal(const std::string& codigo) {
    Q_EmpresaLocal->Close();
    // An empty code is looked up as company 0. Text that is not a number makes std::stoll throw,
    // and the caller receives that.
    Q_EmpresaLocal->ParamByName("CODIGO_EMPRESA")->SetAsInteger(codigo.empty() ? 0 : std::stoll(codigo));
    Q_EmpresaLocal->Open();
    if (Q_EmpresaLocal->IsEmpty()) return std::nullopt;
    return modalidade::TEmpresaPagadora{Texto(Q_EmpresaLocal->FieldByName("RAZAO_SOCIAL")),
                                        Texto(Q_EmpresaLocal->FieldByName("TIPO_PESSOA")),
                                        Texto(Q_EmpresaLocal->FieldByName("CGC"))};
}
std::string TF_Titulo_Pagar_Detalhe_Modalidade::TextoFormaSantander() const {
    return dbFormaLancamentoSantander->Text();
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::LinhaEditavel() const {
    return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}
std::string TF_Titulo_Pagar_Detalhe_Modalidade::Fornecedor(std::string_view coluna) {
    const std::string fornecedor = Titulo("CODIGO_FORNECEDOR");
    if (fornecedor.empty()) return {};
    // The column name goes to the lookup as given, so it must be a real column of the supplier
    // table.
    const Variant v = BuscaValor("KORVA_MAT.Fornecedor", std::string(coluna), "Codigo_Fornecedor", Variant(fornecedor));
    return v.IsNull() ? std::string() : v.AsString();
}
std::string TF_Titulo_Pagar_Detalhe_Modalidade::BancoFornecedorPadrao() {
    const std::string titulo = Linha("SEQUENCIAL_TITULO_PAGAR");
    if (titulo.empty()) return {};
    auto q = NovaQuery(ContaFornecedor_sql::BancoFornecedorPadrao);
    q->ParamByName("TITULO")->SetAsInteger(std::stoll(titulo));
    const std::string linha = Linha("ID_TITULO_PAGAR_MODALIDADE");
    // A line that has no id yet is passed as 0.
    q->ParamByName("TITULO_MODALIDADE")->SetAsInteger(linha.empty() ? 0 : std::stoll(linha));
    q->Open();
    return q->IsEmpty() ? std::string() : Texto(q->FieldByName("CODIGO_BANCO_FORNECEDOR"));
}
std::optional<std::string> TF_Titulo_Pagar_Detalhe_Modalidade::NomeBanco(const std::string& codigo) {
    long long banco = 0;
    try {
        // An empty code becomes bank 0 and is still looked up, while text that is not a number
        // answers nullopt instead of throwing, so an exit that asks for the name is not
        // interrupted.
        banco = codigo.empty() ? 0 : std::stoll(codigo);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto q = NovaQuery(ContaFornecedor_sql::NomeBanco);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(banco);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return Texto(q->FieldByName("NOME"));
}
long long TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(const std::string& banco) {
    auto q = NovaQuery(ContaFornecedor_sql::TipoCodBarPadrao);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(banco.empty() ? 0 : std::stoll(banco));
    q->Open();
    // Zero tells the caller that no row was found for the bank. Unlike NomeBanco, this lookup lets
    // a conversion error through.
    return q->IsEmpty() ? 0 : q->FieldByName("ID_TIPO_CODBAR")->AsInteger();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Aviso(modalidade::TAviso tipo, const std::string& titulo, const std::string& texto) {
    // Any kind other than information or warning is shown as an error.
    const ui::TMsgDlgType t = tipo == modalidade::TAviso::Informacao ? ui::mtInformation
                              : tipo == modalidade::TAviso::Advertencia ? ui::mtWarning
                                                                       : ui::mtError;
    // Without a title the plain box is used, so its caption is left to the library.
    if (titulo.empty()) ui::MessageDlg(texto, t, {ui::mbOK}, 0);
    else ui::MessageDlgCaption(titulo, texto, t, {ui::mbOK}, ui::mbOK);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Dispara(std::string_view controle) {
    ui::Control* c = Controle(controle);
    if (!c) return;
    // One handler runs at most: a control with both has its exit called and its click left out.
    // The control is passed as its own sender, so handlers that go by the sender's name work as in
    // a real event.
    if (c->OnExit) c->OnExit(c);
    else if (c->OnClick) c->OnClick(c);
}
int TF_Titulo_Pagar_Detalhe_Modalidade::Escolhido(std::string_view escolha) const {
    if (const auto* r = dynamic_cast<const ui::RadioGroup*>(Componente(escolha))) return r->ItemIndex();
    // The same -1 a group without a choice gives, so callers cannot tell a missing group from an
    // empty one.
    return -1;
}
bool TF_Titulo_Pagar_Detalhe_Modalidade::EstaHabilitado(std::string_view controle) const {
    const ui::Control* c = Controle(controle);
    return c && c->Enabled();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Editavel(std::string_view controle, bool v) {
    if (ui::Control* c = Controle(controle)) HabilitaEdicao(c, v);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::TextoControle(std::string_view controle, const std::string& texto) {
    if (ui::Control* c = Controle(controle)) c->SetText(texto);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoMaximo(std::string_view controle, int tamanho) {
    // Applies to controls derived from CustomEdit; other kinds are passed over.
    if (auto* e = dynamic_cast<ui::CustomEdit*>(Componente(controle))) e->SetMaxLength(tamanho);
}
void TF_Titulo_Pagar_Detalhe_Modalidade::Foco(std::string_view controle) {
    // A control that cannot take the focus, such as one on a hidden page, is skipped and the focus
    // stays where it was.
    if (auto* c = dynamic_cast<ui::WinControl*>(Componente(controle)); c && c->CanFocus()) c->SetFocus();
}
