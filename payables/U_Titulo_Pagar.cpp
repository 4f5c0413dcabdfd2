/*
 * Holds the payable-title query, the rules its events apply and the editor bound to it. The
 * constructor builds the queries, ties the title query's events to methods here, copies the
 * opener's context into fields and then creates the editor with the query and a set of callbacks.
 * AbreTitulos sets the parameters and opens; the before-open event rebuilds the statement from the
 * kept text for the user's rights. The post and edit events pass the record to the rules in
 * `titulos` and call the editor, so it must exist before a title is edited or posted.
 */
#include "payables/U_Titulo_Pagar.h"

#include "payables/U_Titulo_Pagar.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

namespace {

// Ends each line with a line feed, the last one too: {"a", "b"} gives "a\nb\n" and an empty list
// gives empty text.
std::string Junta(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas) s += l + "\n";
    return s;
}

}  // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(ui::Component* AOwner, titulos::TContextoTituloPagar contexto)
    : ui::Component(AOwner), contexto_(std::move(contexto)) {
    SetName("F_Titulo_Pagar");
    Q_TituloPagar = NovaQuery(this, "Q_TituloPagar", U_Titulo_Pagar_sql::Q_TituloPagar);
    // Kept before the first open, because the before-open event switches blocks in the query's own
    // text; each open must start again from this copy.
    sqlTitulos_ = Q_TituloPagar->SQL().Text();
    UpdateSQL1 = NovaAtualizacao(this, "UpdateSQL1", Q_TituloPagar);
    UpdateSQL1->InsertSQL().SetText(Junta(U_Titulo_Pagar_sql::UpdateSQL1_InsertSQL));
    UpdateSQL1->ModifySQL().SetText(Junta(U_Titulo_Pagar_sql::UpdateSQL1_ModifySQL));
    DS_TituloPagar = NovaFonte(this, "DS_TituloPagar", Q_TituloPagar);
    Q_Empresa = NovaQuery(this, "Q_Empresa", U_Titulo_Pagar_sql::Q_Empresa);
    Q_BloqueiaAlteracaoTitulo = NovaQuery(this, "Q_BloqueiaAlteracaoTitulo", U_Titulo_Pagar_sql::Q_BloqueiaAlteracaoTitulo);
    MainTable = Q_TituloPagar;

    Q_TituloPagar->BeforeOpen = [this](db::DataSet* d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](db::DataSet* d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar->AfterInsert = [this](db::DataSet* d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->BeforePost = [this](db::DataSet* d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](db::DataSet* d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->AfterEdit = [this](db::DataSet* d) { Q_TituloPagarAfterEdit(d); };

    // An invoice in the context sets `titulo`, a return sets mode 1 and its three values. They are
    // filled before the editor is created, as its `origem` callback reads them.
    if (contexto_.nota) titulo = true;
    if (contexto_.devolucao) {
        utiliza_devolucao = 1;
        v_EmpresaDevolucao = contexto_.devolucao->empresa;
        v_ClienteDevolucao = contexto_.devolucao->cliente;
        v_ValorDevolucao = contexto_.devolucao->valor;
    }
    SQL_INICIAL_Filtro = sqlTitulos_;
    // Made whole as every form is, so that its creation (the origin items) runs.
    TContextoEditorTitulo editor;
    editor.titulos = Q_TituloPagar;
    editor.fonte = DS_TituloPagar;
    // Evaluated at each call, so the editor sees the fields as they are then. `nota` points into
    // contexto_ and is valid only while this object lives; null means no invoice.
    editor.origem = [this] {
        TOrigemEditorTitulo o;
        o.nota = contexto_.nota ? &*contexto_.nota : nullptr;
        o.daNotaEntrada = titulo;
        o.devolucao = utiliza_devolucao == 1;
        o.empresaDevolucao = v_EmpresaDevolucao;
        o.clienteDevolucao = v_ClienteDevolucao;
        o.valorDevolucao = v_ValorDevolucao;
        return o;
    };
    editor.alteraTituloPagar = [this](std::int64_t empresa) { return AlteraTituloPagar(empresa); };
    editor.abreTitulos = [this](std::int64_t chave, std::int64_t empresa, const std::string& aberto,
                                const std::string& liquidado, const std::string& vencido) {
        AbreTitulos(chave, empresa, aberto, liquidado, vencido);
    };
    // `editor` is moved from here and must not be used afterwards. This object is the owner passed
    // to the editor.
    F_Titulo_Pagar_Detalhe = ui::detail::FinishCreate(new TF_Titulo_Pagar_Detalhe(this, std::move(editor)));
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
}

// Builds the holder with an empty context and opens it with key -1: being other than 0, it turns
// on the key block. The caller gets the editor, while the holder is left to AOwner.
TF_Titulo_Pagar_Detalhe* EditorTituloDeExemplo(ui::Component* AOwner) {
    auto* lista = new TF_Titulo_Pagar(AOwner, {});
    lista->AbreTitulos(-1, 0);
    return lista->F_Titulo_Pagar_Detalhe;
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // Closes while the fields the event handlers use still exist; members are destroyed after this
    // body.
    if (Q_TituloPagar) Q_TituloPagar->Close();
}

void TF_Titulo_Pagar::AbreTitulos(std::int64_t chave, std::int64_t empresa, const std::string& aberto,
                                  const std::string& liquidado, const std::string& vencido) {
    // AfterInsert takes a new title's company from this list, so it is opened before the titles
    // can be.
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    Q_TituloPagar->Close();
    // The text goes in before the parameters are looked up by name. The before-open event carries
    // these values over when it sets the text again: AbreTitulos(0, 3) ends with the company block
    // on and the key block off.
    Q_TituloPagar->SQL().SetText(sqlTitulos_);
    Q_TituloPagar->ParamByName("CHAVE")->SetAsInteger(chave);
    Q_TituloPagar->ParamByName("EMPRESA")->SetAsInteger(empresa);
    Q_TituloPagar->ParamByName("ABERTO")->SetAsString(aberto);
    Q_TituloPagar->ParamByName("LIQUIDADO")->SetAsString(liquidado);
    Q_TituloPagar->ParamByName("VENCIDO")->SetAsString(vencido);
    Q_TituloPagar->Open();
}

std::int64_t TF_Titulo_Pagar::EmpresaDaLista() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return 0;
    return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
}

// Closed and opened again at each call, since the company may differ. A missing row and a null
// value both count as 0, no right to change.
int TF_Titulo_Pagar::AlteraTituloPagar(std::int64_t empresa) {
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    Q_BloqueiaAlteracaoTitulo->Open();
    if (Q_BloqueiaAlteracaoTitulo->IsEmpty() || Q_BloqueiaAlteracaoTitulo->Fields(0)->IsNull()) return 0;
    return static_cast<int>(Q_BloqueiaAlteracaoTitulo->Fields(0)->AsInteger());
}

// The blocks go off, then on by the user's rights and the caller's key and company: what
// the user may not see is not in the dataset.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::DataSet*) {
    // The five values are read out first because setting the text renews the statement they belong
    // to; they are written back once the blocks are chosen.
    const std::int64_t chave = Q_TituloPagar->ParamByName("CHAVE")->AsInteger();
    const std::int64_t empresa = Q_TituloPagar->ParamByName("EMPRESA")->AsInteger();
    const std::string aberto = Q_TituloPagar->ParamByName("ABERTO")->AsString();
    const std::string liquidado = Q_TituloPagar->ParamByName("LIQUIDADO")->AsString();
    const std::string vencido = Q_TituloPagar->ParamByName("VENCIDO")->AsString();
    Q_TituloPagar->SQL().SetText(sqlTitulos_);
    AtivaBlocosSQL(Q_TituloPagar, {"CRITERIO-U", "CRITERIO-U2", "CRITERIO-E", "CRITERIO-01"}, false);
    auto visualiza = NovaQuery(U_Titulo_Pagar_sql::Q_VisualizaTitulos);
    visualiza->Open();
    // Seeing other users' titles is a right the employee row grants; without the row (or
    // with it empty) the user has no such right and sees only the titles they created.
    const bool veTodos = !visualiza->IsEmpty() && !visualiza->Fields(0)->IsNull() && visualiza->Fields(0)->AsInteger() != 0;
    // For a user without the right who opens company 3 with key 0, CRITERIO-U, U2 and E are on and
    // 01 stays off.
    if (!veTodos) AtivaBlocosSQL(Q_TituloPagar, {"CRITERIO-U"}, true);
    AtivaBlocosSQL(Q_TituloPagar, {"CRITERIO-U2"}, true);
    if (empresa != 0) AtivaBlocosSQL(Q_TituloPagar, {"CRITERIO-E"}, true);
    if (chave != 0) AtivaBlocosSQL(Q_TituloPagar, {"CRITERIO-01"}, true);
    Q_TituloPagar->ParamByName("CHAVE")->SetAsInteger(chave);
    Q_TituloPagar->ParamByName("EMPRESA")->SetAsInteger(empresa);
    Q_TituloPagar->ParamByName("ABERTO")->SetAsString(aberto);
    Q_TituloPagar->ParamByName("LIQUIDADO")->SetAsString(liquidado);
    Q_TituloPagar->ParamByName("VENCIDO")->SetAsString(vencido);
    Q_TituloPagar->ParamByName("HOJE")->SetAsDate(core::DateOf(DataHoraServidor()));
    Q_TituloPagar->ParamByName("USUARIO")->SetAsString(titulos::UsuarioTitulos());
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::DataSet*) {
    for (const char* c : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        Q_TituloPagar->FieldByName(c)->SetDisplayFormat(",0.00");
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        Q_TituloPagar->FieldByName(c)->SetDisplayFormat(",0.0000");
}

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::DataSet* DataSet) {
    // The company is 0 when the list is closed or empty.
    titulos::NovoTitulo(*DataSet, EmpresaDaLista(), contexto_, core::Date());
}

// Runs the title's rules before the record is written. No refusal lets the post go on; a refusal
// is shown by its kind, the field at fault gets the focus, and the abort stops the post.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::DataSet* DataSet) {
    titulos::TChecagemTitulo checagem;
    checagem.hoje = core::Date();
    db::Query* linhas = F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar;
    checagem.temLinhasCusto = linhas->Active() && !linhas->IsEmpty();
    const std::optional<titulos::TRecusa> recusa = titulos::ChecaTitulo(*DataSet, checagem);
    if (!recusa) {
        // Told before the post, while the dataset is still in insert state, because
        // DataEmissaoAceita tests for that state.
        F_Titulo_Pagar_Detalhe->DataEmissaoAceita();
        return;
    }
    switch (recusa->tipo) {
        case titulos::TTipoAviso::Erro: ui::MessageDlg(recusa->mensagem, ui::mtError, {ui::mbOK}); break;
        case titulos::TTipoAviso::Advertencia: ui::MessageDlg(recusa->mensagem, ui::mtWarning, {ui::mbOK}); break;
        case titulos::TTipoAviso::Informacao: ui::MessageDlg(recusa->mensagem, ui::mtInformation, {ui::mbOK}); break;
        case titulos::TTipoAviso::Atencao:
            ui::Application->MessageBox(recusa->mensagem, "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
            break;
    }
    F_Titulo_Pagar_Detalhe->FocaCampo(recusa->foco);
    core::Abort();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::DataSet*) { F_Titulo_Pagar_Detalhe->AposGravarTitulo(); }

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::DataSet* DataSet) {
    // The rules touch the record first; the editor then sets its origin choices from the ORIGEM
    // value they leave.
    titulos::AoEditarTitulo(*DataSet);
    F_Titulo_Pagar_Detalhe->EscolhasDeOrigem();
}

void TF_Titulo_Pagar::B_AlteraClick(ui::Component*) {
    TF_Titulo_Pagar_Detalhe* d = F_Titulo_Pagar_Detalhe;
    db::Query* t = Q_TituloPagar;
    const std::int64_t empresa = t->FieldByName("CODIGO_EMPRESA")->AsInteger();
    // With neither approval nor visa, PodeAlterar receives 0 and the company's setting is not
    // queried; either one above 0 makes the setting count.
    const bool semAprovacao = t->FieldByName("EXISTE_APROVACAO")->AsFloat() <= 0 &&
                              t->FieldByName("EXISTE_VISTO")->AsFloat() <= 0;
    if (titulos::PodeAlterar(*t, semAprovacao ? 0 : AlteraTituloPagar(empresa))) {
        // Set before the window opens, since its FormShow reads the flag to choose between change
        // and viewing. Both branches set it, as the same editor is shown again and again.
        d->AtivaOuDesativa = true;
        d->b_parcela->SetEnabled(false);
        d->AlteraRegistro(MainTable);
    } else {
        d->AtivaOuDesativa = false;
        d->ShowModal();
    }
}
