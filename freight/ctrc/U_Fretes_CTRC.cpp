/*
 * Lists one company's freight bills for a period and runs the actions on them. FormShow picks
 * company and dates, AbreParametros reads that company's parameters, and FiltrarTipo reopens
 * Q_Fretes, whose current row sets the buttons through Q_FretesAfterScroll. Most actions take the
 * keys from Selecionados, hand them to the frete_ctrc functions one by one and end in FiltrarTipo,
 * so the grid shows what the database now holds. Printing and release share `titulo`: LimpaTitulo
 * resets it, ObtemDadosTitulo fills and checks it, and GeraNotaFrete uses it, so these must run in
 * that order.
 */
#include "freight/ctrc/U_Fretes_CTRC.h"

#include <utility>

#include "freight/ctrc/U_Fretes_CTRC.sql.h"
#include "freight/ctrc/U_Fretes_CTRC_Detalhe.h"
#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"
#include "freight/ctrc/U_ManifestoCarga.h"
#include "freight/ctrc/FreteCtrc.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/EntryPoints.h"
#include "shell/GlobalSessao.h"

TF_Fretes_CTRC* F_Fretes_CTRC = nullptr;

namespace {

namespace sql = U_Fretes_CTRC_sql;

// Frees a window when the scope ends, also on an early return or an exception, so a handler can
// leave at any point without keeping the dialog alive.
struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

const char* const kSelecione = "ATENÇÃO: É necessário selecionar o(s) frete(s) !";

void Linhas(core::StringList& destino, const std::vector<std::string>& texto) {
    destino.Clear();
    for (const std::string& l : texto) destino.Add(l);
}

bool Pergunta(const std::string& texto) {
    return ui::MessageDlg(texto, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

// The server's day without its time. A TDateTime counts days with the hour as the fraction, so
// 45000.75 (18:00) becomes 45000.
core::TDateTime Hoje() { return core::TruncDecimal(DataHoraServidor(), 0); }

}  // namespace

TF_Fretes_CTRC::TF_Fretes_CTRC(ui::Component* AOwner, TContextoFretes contexto)
    : TF_EntryGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    MainTable = Q_Fretes;
    Grid = Grid1;
    // With cached updates a posted row stays in memory until it is applied; the three texts below
    // are the statements for inserting, changing and deleting it.
    Q_Fretes->SetCachedUpdates(true);
    Linhas(Upd_Fretes->InsertSQL(), sql::Upd_Fretes_InsertSQL);
    Linhas(Upd_Fretes->ModifySQL(), sql::Upd_Fretes_ModifySQL);
    Linhas(Upd_Fretes->DeleteSQL(), sql::Upd_Fretes_DeleteSQL);
    // The window keeps two print jobs: RDprint1 for the bills and RDprint for the manifests. Each
    // is set up once here, before a handler can open it.
    PreparaJobFrete();
    frete_ctrc::PreparaJobManifesto(RDprint);
}

void TF_Fretes_CTRC::PreparaJobFrete() { frete_ctrc::PreparaJobFrete(RDprint1); }

TF_Fretes_CTRC* TF_Fretes_CTRC::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Fretes_CTRC>(AOwner, F_Fretes_CTRC, TContextoFretes{});
}

// 0 stands for no company chosen. The lookup may hold its key as a fraction type, so such a value
// is rounded instead of being read as an integer.
std::int64_t TF_Fretes_CTRC::Empresa() const {
    const db::Value& v = DBLookupComboBox1->KeyValue();
    if (v.IsNull()) return 0;
    return v.IsInteger() ? v.Integer() : core::Round(v.Float());
}

// The key under the cursor, which need not be one of the selected rows; 0 when the list is closed
// or empty.
std::int64_t TF_Fretes_CTRC::FreteAtual() const {
    if (!Q_Fretes->Active() || Q_Fretes->IsEmpty()) return 0;
    return Q_Fretes->FieldByName("ID_FRETE_CTRC")->AsInteger();
}

// Walks the rows as the grid shows them and reads the key of each selected one. Callers take this
// list before they act, because Locate and FiltrarTipo move or reopen the dataset underneath.
std::vector<std::int64_t> TF_Fretes_CTRC::Selecionados() {
    std::vector<std::int64_t> chaves;
    if (!Q_Fretes->Active()) return chaves;
    for (db::Bookmark b : Grid1->DisplayRows()) {
        if (!Grid1->RowSelected(b)) continue;
        Grid1->ReadRecord(b, [&] { chaves.push_back(Q_Fretes->FieldByName("ID_FRETE_CTRC")->AsInteger()); });
    }
    return chaves;
}

// The parameters belong to the company in the lookup, so this must run again after the company
// changes and before Parametro is asked.
void TF_Fretes_CTRC::AbreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    Q_Parametros->Open();
}

int TF_Fretes_CTRC::Parametro(const char* nome) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    return static_cast<int>(Q_Parametros->FieldByName(nome)->AsInteger());
}

void TF_Fretes_CTRC::FormShow(ui::Component* Sender) {
    // The companies are opened first because the lookup's key is set against them below.
    Q_Empresa->Open();
    if (contexto_.romaneio) {
        // The bills of one load list: the company and start of its first bill, up to today.
        editar_frete = true;
        // Starts from the unchanged text, so showing the window again does not add the condition
        // twice.
        std::vector<std::string> texto = sql::Q_Fretes;
        for (std::size_t i = 0; i < texto.size(); ++i)
            if (texto[i] == ")") {
                // The condition goes right after the first line that is just ")". The query text
                // must keep such a line, or the load list is not filtered.
                texto.insert(texto.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
                break;
            }
        Q_Fretes->SQL().Clear();
        for (const std::string& l : texto) Q_Fretes->SQL().Add(l);
        auto q = NovaQuery(FreteCtrc_sql::Q_FreteCTRC);
        q->ParamByName("sequencial_romaneio")->SetAsInteger(contexto_.romaneio);
        q->Open();
        // Without a bill in the load list the company and start date stay as they were; the end
        // date and the three situations are still set.
        if (!q->IsEmpty()) {
            DBLookupComboBox1->SetKeyValue(db::Value(q->FieldByName("codigo_empresa")->AsInteger()));
            DataInicial->SetDate(q->FieldByName("data_emissao")->AsDateTime());
        }
        DataFinal->SetDate(Hoje());
        cbPendentes->SetChecked(true);
        cbImpressos->SetChecked(true);
        // All three situations are ticked so that no bill of the load list is hidden by its state.
        cbCancelados->SetChecked(true);
    } else if (!editar_frete) {
        // Reached only when no load list was given and `editar_frete` is still false. An opener
        // that set the flag beforehand keeps its own company and dates.
        const Variant atual = EmpresaAtual();
        DBLookupComboBox1->SetKeyValue(db::Value(atual.IsNull() ? std::int64_t{0} : atual.AsInteger()));
        DataInicial->SetDate(Hoje());
        DataFinal->SetDate(Hoje());
    }
    // Needs the company chosen above; the visibility of the CT-e button below depends on what is
    // read here.
    AbreParametros();
    ParametrizaLista();
    TF_EntryGrid2::FormShow(Sender);
    B_LiberaCTe->SetVisible(Parametro("UTILIZA_CTE") == 1);
    FiltrarTipo();
}

void TF_Fretes_CTRC::ParametrizaLista() {
    // An unticked box sends a blank instead of its letter. With pending and printed ticked the
    // query gets "P", "I" and " ".
    Q_Fretes->ParamByName("Pendentes")->SetAsString(cbPendentes->Checked() ? "P" : " ");
    Q_Fretes->ParamByName("Impressos")->SetAsString(cbImpressos->Checked() ? "I" : " ");
    Q_Fretes->ParamByName("Cancelados")->SetAsString(cbCancelados->Checked() ? "C" : " ");
    Q_Fretes->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    Q_Fretes->ParamByName("DATA_INICIAL")->SetAsDateTime(DataInicial->Date());
    Q_Fretes->ParamByName("DATA_FINAL")->SetAsDateTime(DataFinal->Date());
    // This parameter exists only in the text FormShow extended, so it is bound under the same
    // condition. Its type is given before its value.
    if (contexto_.romaneio) {
        db::Param* r = Q_Fretes->ParamByName("SEQUENCIAL_ROMANEIO");
        r->SetDataType(db::FieldType::Integer);
        r->SetAsInteger(contexto_.romaneio);
    }
}

void TF_Fretes_CTRC::FiltrarTipo() {
    // Closed first so that the new parameters take effect on the next open.
    Q_Fretes->Close();
    ParametrizaLista();
    Q_Fretes->Open();
    for (const char* campo : {"VALOR_TOTAL", "PESO_FRETE", "TOTAL_NF_TRANSPORTADA"})
        Q_Fretes->FieldByName(campo)->SetDisplayFormat(",0.00");
    // The editor shows money with two decimals and the goods' weight with three, also in the
    // edit that has the focus (the ICMS worked out on leaving "Alíquota" read "17,1").
    for (const char* campo : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                              "BASE_CALCULO", "VALOR_ICMS", "TOTAL_FATURA", "VALOR_TOTAL"}) {
        Q_Fretes->FieldByName(campo)->SetDisplayFormat(",0.00");
        Q_Fretes->FieldByName(campo)->SetEditFormat("0.00");
    }
    Q_Fretes->FieldByName("PESO_FATURA")->SetDisplayFormat(",0.000");
    Q_Fretes->FieldByName("PESO_FATURA")->SetEditFormat("0.000");
    // Called directly so that the buttons suit the row the fresh list stands on, or the empty
    // list.
    Q_FretesAfterScroll(Q_Fretes);
}

void TF_Fretes_CTRC::FiltroClick(ui::Component*) {
    // Before the first open a filter change does nothing here; FormShow sets boxes and dates first
    // and opens the list itself.
    if (!Q_Fretes->Active()) return;
    // The company may be what changed, so its parameters are read again before the buttons are
    // worked out from them.
    AbreParametros();
    FiltrarTipo();
}

// Sets the buttons from the current row and the company's CT-e parameters. Without CT-e, a "P" row
// can be deleted and printed but not cancelled; an "I" row can be cancelled, sent back to pending
// and given manifests, but not deleted or printed.
void TF_Fretes_CTRC::Q_FretesAfterScroll(db::DataSet*) {
    if (!Q_Fretes->Active()) return;
    const bool vazio = Q_Fretes->IsEmpty();
    // An empty list gives an empty situation, which is neither pending nor printed, so the buttons
    // tied to those states go off without reading a field.
    const std::string situacao = vazio ? "" : Q_Fretes->FieldByName("SITUACAO")->AsString();
    const bool pendente = situacao == "P", impresso = situacao == "I";
    B_Exclui->SetEnabled(pendente);
    if (!vazio && Q_Fretes->FieldByName("LIBERADO")->AsInteger() == 1) {
        B_LiberaCTe->SetCaption("Libera&r p/ Alteração");
        B_LiberaCTe->SetEnabled(Q_Fretes->FieldByName("SITUACAO_CTE")->AsString() == "D");
    } else {
        B_LiberaCTe->SetCaption("Libera&r p/ Emissão");
        B_LiberaCTe->SetEnabled(true);
    }
    const bool cte = Parametro("UTILIZA_CTE") == 1;
    const bool producao = Parametro("IDENTIFICACAO_AMBIENTE_CTE") == 1;
    if (cte) B_LiberaCTe->SetEnabled(true);
    if (!cte || !producao) {
        B_Imprime->SetEnabled(pendente);
        B_Liberar->SetEnabled(!vazio && !pendente);
        if (!cte) B_Visualiza->SetEnabled(true);
        B_Cancelar->SetEnabled(impresso);
        B_Manifesto->SetEnabled(impresso);
        B_ImprimeManifesto->SetEnabled(impresso);
    } else {
        // With CT-e in the production environment, cancelling, going back to pending, previewing
        // and the manifests are closed for the row whatever its situation.
        B_Visualiza->SetEnabled(false);
        B_Cancelar->SetEnabled(false);
        B_Liberar->SetEnabled(false);
        B_Manifesto->SetEnabled(false);
        B_ImprimeManifesto->SetEnabled(false);
    }
}

// The start values of a new bill.
void TF_Fretes_CTRC::Q_FretesAfterInsert(db::DataSet*) {
    // Only fixed defaults are set here. Key, number, series and issue date follow in the editor's
    // FormShow, which needs the company's parameters for them.
    auto poe = [&](const char* campo, const db::Value& v) { Q_Fretes->FieldByName(campo)->SetValue(v); };
    poe("NOTA_PROPRIA", db::Value(1.0));
    poe("PROPRIEDADE_RURAL_REMETENTE", db::Value(0.0));
    poe("PROPRIEDADE_RURAL_DESTINATARIO", db::Value(0.0));
    poe("TIPO_VIAGEM", db::Value(std::string("I")));
    poe("TIPO_CONHECIMENTO", db::Value(std::string("N")));
    poe("SITUACAO_CTE", db::Value(std::string("D")));
    poe("TIPO_SERVICO", db::Value(0.0));
    poe("TIPO_FRETE", db::Value(std::string("P")));
    for (const char* campo : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS",
                              "VALOR_TOTAL", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS"})
        poe(campo, db::Value(0.0));
    poe("CODIGO_FRETE", db::Value(0.0));
    // 0 means not yet released; the editor locks its pages when this is 1.
    poe("LIBERADO", db::Value(0.0));
}

void TF_Fretes_CTRC::Grid1DrawColumnCell(ui::Component*, ui::GridColumn*, ui::CellStyle& Style) {
    // A selected row gets white text and leaves at once, so the colour of its situation does not
    // replace it.
    if (Grid1->RowDrawnSelected(Q_Fretes->GetBookmark())) {
        Style.fontColor = ui::clWhite;
        return;
    }
    const std::string s = Q_Fretes->FieldByName("SITUACAO")->AsString();
    if (s == "P") Style.fontColor = ui::clBlue;
    else if (s == "I") Style.fontColor = ui::clBlack;
    else Style.fontColor = ui::clRed;
}

void TF_Fretes_CTRC::Grid1DblClick(ui::Component* Sender) {
    // The double click obeys the button, so a state that disables changing also closes this way
    // in.
    if (B_Altera->Enabled()) B_AlteraClick(Sender);
}

// ---- new, change, delete ----

void TF_Fretes_CTRC::B_NovoClick(ui::Component*) {
    auto* e = ui::CreateForm<TF_Fretes_CTRC_Detalhe>(this, F_Fretes_CTRC_Detalhe, this);
    Liberta l{e};
    e->NovoRegistro(Q_Fretes);
    // The list is read again once the editor returns, saved or not. The editor may also renumber a
    // bill by a direct update while committing, and the open row does not show that.
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_AlteraClick(ui::Component*) {
    if (Q_Fretes->IsEmpty()) return;
    auto* e = ui::CreateForm<TF_Fretes_CTRC_Detalhe>(this, F_Fretes_CTRC_Detalhe, this);
    Liberta l{e};
    e->AlteraRegistro(Q_Fretes);
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_ExcluiClick(ui::Component*) { ExcluirFretes(); }

void TF_Fretes_CTRC::ExcluirFretes() {
    const std::vector<std::int64_t> chaves = Selecionados();
    if (chaves.empty()) {
        ui::MessageDlg(kSelecione, ui::mtInformation, {ui::mbOK});
        return;
    }
    if (!Pergunta("Deseja excluir registro?")) return;
    ExcluiPendentes(chaves);
}

// Only pending freights go, each in its own transaction; the list is read again either way.
void TF_Fretes_CTRC::ExcluiPendentes(const std::vector<std::int64_t>& chaves) {
    // The open list is checked for every key before the first deletion. A key that is not found or
    // no longer "P" is dropped without a message.
    std::vector<std::int64_t> pendentes;
    for (std::int64_t chave : chaves)
        if (Q_Fretes->Locate("ID_FRETE_CTRC", db::Value(chave)) && Q_Fretes->FieldByName("SITUACAO")->AsString() == "P")
            pendentes.push_back(chave);
    try {
        for (std::int64_t chave : pendentes) frete_ctrc::ExcluiFrete(chave);
    } catch (...) {
        // A failure ends the loop, but the bills deleted before it stay deleted. The list is
        // therefore read again before the error goes on to the caller.
        FiltrarTipo();
        throw;
    }
    FiltrarTipo();
}

// ---- cancel, back to pending, releases ----

void TF_Fretes_CTRC::B_CancelarClick(ui::Component*) {
    if (!Pergunta("Deseja Realmente Cancelar o CTRC ???")) return;
    const std::vector<std::int64_t> chaves = Selecionados();
    if (chaves.empty()) {
        ui::MessageDlg(kSelecione, ui::mtInformation, {ui::mbOK});
        return;
    }
    for (std::int64_t chave : chaves) frete_ctrc::CancelaFrete(chave);
    FiltrarTipo();
}

void TF_Fretes_CTRC::B_LiberarClick(ui::Component*) {
    const std::vector<std::int64_t> chaves = Selecionados();
    if (chaves.empty()) {
        ui::MessageDlg(kSelecione, ui::mtInformation, {ui::mbOK});
        return;
    }
    if (!Pergunta("Deseja Voltar o Frete para a Situação Pendente ???")) return;
    for (std::int64_t chave : chaves) frete_ctrc::VoltaPendente(chave);
    FiltrarTipo();
}

// Works in two directions, chosen by the current row. A released bill is opened for change again,
// for the whole selection; an unreleased one gets its title data and note and is then marked
// released.
void TF_Fretes_CTRC::B_LiberaCTeClick(ui::Component*) {
    if (Q_Fretes->IsEmpty()) return;
    if (Q_Fretes->FieldByName("LIBERADO")->AsInteger() == 1) {
        const std::vector<std::int64_t> chaves = Selecionados();
        if (chaves.empty()) {
            ui::MessageDlg(kSelecione, ui::mtInformation, {ui::mbOK});
            return;
        }
        if (!Pergunta("Deseja Liberar o Frete para alteração ???")) return;
        // Stops at the first refusal. With A, B and C chosen and B already authorised, A is
        // released, the message appears and C is not tried.
        for (std::int64_t chave : chaves)
            if (!frete_ctrc::LiberaAlteracao(chave)) {
                ui::MessageDlg("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!", ui::mtError,
                               {ui::mbOK});
                break;
            }
        FiltrarTipo();
        return;
    }
    const std::int64_t atual = FreteAtual();
    if (!frete_ctrc::TemNotasTransportadas(atual)) {
        ui::MessageDlg("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!",
                       ui::mtError, {ui::mbOK});
        return;
    }
    const frete_ctrc::TCondicoesFrete c = frete_ctrc::Condicoes(atual);
    if (c.Alguma()) {
        LimpaTitulo();
        if (!ObtemDadosTitulo(c, "O frete não será liberado.")) return;
        // The mark comes last, so an error or an abort while the note is generated leaves the bill
        // unreleased.
        GeraNotaFrete(true);
        frete_ctrc::MarcaLiberado(atual);
    }
    FiltrarTipo();
}

// ---- title data ----

void TF_Fretes_CTRC::LimpaTitulo() {
    // Held aside because the assignment of an empty structure would wipe it with the rest.
    const std::string empenho = titulo.empenhoPagar;
    titulo = {};
    titulo.empenhoPagar = empenho;
    titulo.vencimentoPagar = Hoje();
    titulo.vencimentoReceber = Hoje();
}

// Shows the title dialog on each call, so callers test `c.Alguma()` first. `fim` is the last line
// of every refusal and tells the clerk which action did not happen.
bool TF_Fretes_CTRC::ObtemDadosTitulo(const frete_ctrc::TCondicoesFrete& c, const char* fim) {
    const std::int64_t frete = FreteAtual();
    {
        auto* d = ui::CreateForm<TF_Fretes_CTRC_Titulo>(
            this, F_Fretes_CTRC_Titulo,
            TContextoTitulo{Empresa(), frete, c, titulo.vencimentoPagar, titulo.vencimentoReceber});
        Liberta l{d};
        if (d->ShowModal() != ui::mrOk) {
            ui::MessageDlg(std::string("Processo Cancelado!\n") + fim, ui::mtInformation, {ui::mbOK});
            return false;
        }
        // The data are taken inside the block, while the dialog still exists; the later checks
        // then run with it already freed.
        titulo = d->Dados();
    }
    // The cost object is required only for an affiliated party whose nature of operation creates a
    // payable title; the query settles the second half.
    if (c.coligada && core::Trim(titulo.objetoCusto).empty()) {
        auto n = NovaQuery(sql::NaturezaDoFrete);
        n->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
        n->Open();
        if (!n->IsEmpty() && n->FieldByName("INCLUI_TITULO_PAGAR")->AsInteger() == 1) {
            ui::MessageDlg(std::string("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!\n") + fim,
                           ui::mtError, {ui::mbOK});
            return false;
        }
    }
    if (c.LadoReceber() && core::Trim(titulo.especieCobrancaReceber).empty()) {
        ui::MessageDlg(std::string("Dados para o Titulo a Receber não informados!\n") + fim, ui::mtError,
                       {ui::mbOK});
        return false;
    }
    return true;
}

bool TF_Fretes_CTRC::FornecedorConfigurado() {
    auto f = NovaQuery(sql::FornecedorTitulo);
    f->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Empresa());
    f->Open();
    // A row with a null supplier counts as not configured, just like a missing row.
    if (!f->IsEmpty() && !f->FieldByName("FORNECEDOR_TITULO_FRETE")->IsNull()) return true;
    ui::MessageDlgCaption("Atenção",
                          "Fornecedor Nota/Título não Configurado!\nConfigure em Parâmetros Venda -> Aba Frete -> "
                          "Entrada - CTRC",
                          ui::mtWarning, {ui::mbOK}, ui::mbOK);
    return false;
}

// `SoGerar` is true from the release and false after a print that reached the printer. `titulo`
// must already hold the data of this action.
void TF_Fretes_CTRC::GeraNotaFrete(bool SoGerar) {
    const frete_ctrc::TCondicoesFrete c = frete_ctrc::Condicoes(FreteAtual());
    for (std::int64_t chave : Selecionados()) {
        AbreParametros();
        // Abort ends the whole action and not just this loop, so steps the caller still had to do,
        // such as MarcaLiberado, do not run.
        if (!FornecedorConfigurado()) core::Abort();
        frete_ctrc::GeraNotaFrete(chave, titulo, c, SoGerar, Hoje());
    }
}

// ---- printing ----

void TF_Fretes_CTRC::B_ImprimeClick(ui::Component* Sender) { B_PrintClick(Sender, true); }
void TF_Fretes_CTRC::B_VisualizaClick(ui::Component* Sender) { B_PrintClick(Sender, false); }

// Print and preview share this path. A preview skips the title data and the supplier check and
// generates no notes afterwards.
void TF_Fretes_CTRC::B_PrintClick(ui::Component*, bool imprimir) {
    LimpaTitulo();
    Imprimir = imprimir;
    const std::vector<std::int64_t> chaves = Selecionados();
    if (chaves.empty()) {
        ui::MessageDlg(kSelecione, ui::mtInformation, {ui::mbOK});
        return;
    }
    frete_ctrc::TCondicoesFrete c;
    if (Imprimir) {
        c = frete_ctrc::Condicoes(FreteAtual());
        if (c.Alguma() && !ObtemDadosTitulo(c, "O frete não será impresso.")) return;
        // The supplier is checked before anything prints: the notes follow the print.
        if (!FornecedorConfigurado()) return;
    }
    // The preview's own print button is inactive when only viewing, so a bill cannot be printed
    // from there without the checks above.
    RDprint1.OpcoesPreview().SetPreview(!Imprimir);
    RDprint1.OpcoesPreview().SetBotaoImprimir(Imprimir ? print::TBotaoImprimir::Ativo : print::TBotaoImprimir::Inativo);

    const Variant configurado = LeConfiguracao("imprime_ctrc");
    const std::string nome = configurado.IsNull() ? "" : core::Trim(configurado.AsString());
    if (!nome.empty()) {
        // A configured name must resolve to a layout. If it does not, printing stops with a
        // message and does not fall back to the built-in form.
        auto* layout = entrypoints::DaConfiguracaoOuNulo<entrypoints::Familia::ctrc>("imprime_ctrc");
        if (!layout) {
            ui::MessageDlg("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de "
                           "Cargas!",
                           ui::mtError, {ui::mbOK});
            return;
        }
        TF_Fretes_CTRC* eu = this;
        layout(eu);
        // The layout receives this window and works on its RDprint1, so the outcome is read from
        // the job itself.
        if (Imprimir && RDprint1.Resultado().Impresso()) GeraNotaFrete(false);
        FiltrarTipo();
        return;
    }

    // The built-in form: one page per bill; what the package writes follows a job that
    // reached the printer.
    std::string cidade;
    if (Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(Empresa())))
        cidade = Q_Empresa->FieldByName("CIDADE")->AsString();
    print::TResultadoImpressao resultado;
    try {
        RDprint1.Abrir();
        bool primeira = true;
        for (std::int64_t chave : chaves) {
            // A key no longer in the list is skipped before the page break, so it leaves no blank
            // page. Three bills found make two breaks.
            if (!Q_Fretes->Locate("ID_FRETE_CTRC", db::Value(chave))) continue;
            if (!primeira) RDprint1.Novapagina();
            primeira = false;
            frete_ctrc::ImprimeFrete(RDprint1, *Q_Fretes, cidade);
        }
        resultado = RDprint1.Fechar();
    } catch (...) {
        // A job left open by the error is thrown away, so that the next Abrir starts from a closed
        // one.
        if (RDprint1.Aberto()) RDprint1.Descarta();
        FiltrarTipo();
        throw;
    }
    if (Imprimir && resultado.Impresso()) GeraNotaFrete(false);
    FiltrarTipo();
}

// ---- cargo manifests ----

void TF_Fretes_CTRC::B_ManifestoClick(ui::Component*) {
    if (Selecionados().empty()) {
        ui::MessageDlg("É necessário selecionar o(s) fretes !", ui::mtInformation, {ui::mbOK});
        if (Grid1->CanFocus()) Grid1->SetFocus();
        return;
    }
    auto* m = ui::CreateForm<TF_ManifestoCarga>(this, F_ManifestoCarga,
                                                TContextoManifesto{Empresa(), FreteAtual(),
                                                                   Q_Fretes->FieldByName("NUMERO_CTRC")->AsInteger()});
    Liberta l{m};
    // The manifest window is refreshed and marked as opened from a freight before its "new"
    // handler is run as if clicked.
    m->Atualizar();
    m->frete = 1;
    m->B_NovoClick(m->B_Novo);
}

void TF_Fretes_CTRC::B_ImprimeManifestoClick(ui::Component*) {
    if (Selecionados().empty()) {
        ui::MessageDlg("É necessário selecionar o frete !", ui::mtInformation, {ui::mbOK});
        if (Grid1->CanFocus()) Grid1->SetFocus();
        return;
    }
    // Taken once, so the manifests printed and those marked afterwards belong to the same bill.
    const std::int64_t frete = FreteAtual();
    std::string cidade;
    if (Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(Empresa())))
        cidade = Q_Empresa->FieldByName("CIDADE")->AsString();
    auto q = NovaQuery(FreteCtrc_sql::Q_Relatorio);
    q->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    print::TResultadoImpressao resultado;
    try {
        // Opened before the query, inside the try, so a failing query also discards the job.
        RDprint.Abrir();
        q->Open();
        frete_ctrc::ImprimeManifesto(RDprint, *q, cidade, core::Date());
        resultado = RDprint.Fechar();
    } catch (...) {
        if (RDprint.Aberto()) RDprint.Descarta();
        throw;
    }
    // Only a manifest that reached the printer counts as printed.
    if (resultado.Impresso()) frete_ctrc::MarcaManifestosImpressos(frete);
}
