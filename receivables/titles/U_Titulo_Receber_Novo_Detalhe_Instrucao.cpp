/*
 * Edits one instruction row through the page's data source, with the state of MainTable deciding
 * what is open: an insert can be typed, an existing row is mostly shown. FormShow sets the
 * controls, and leaving the code edit checks the code and fills the fields that depend on it. The
 * search button ends in that same handler, so a picked code and a typed one pass the same checks.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/titles/AbasTitulo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

namespace {

// `fechado` is the colour of a closed edit; DBEdit1Exit passes another one for a complement that
// does not apply.
void Escreve(ui::CustomEdit* e, bool escreve, ui::TColor fechado = ui::clBtnFace) {
    e->SetEnabled(escreve);
    e->SetColor(escreve ? ui::clWindow : fechado);
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(ui::Component* AOwner,
                                                                                 db::DataSource* instrucoes,
                                                                                 std::function<bool()> tituloNovo)
    : TF_DetailGrid2(AOwner), tituloNovo_(std::move(tituloNovo)) {
    CriaComponentes(this);
    for (ui::DBEdit* e : {E_Data, DBEdit1, DBEdit2}) e->SetDataSource(instrucoes);
    M_Observacao->SetDataSource(instrucoes);
    T_Descricao->SetDataSource(instrucoes);
    FirstTabField = E_Data;
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao* TF_Titulo_Receber_Novo_Detalhe_Instrucao::Exemplo(ui::Component* AOwner) {
    return new TF_Titulo_Receber_Novo_Detalhe_Instrucao(AOwner, nullptr, {});
}

// The code edit takes the focus when the editor shows again (its show handler).
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() {
    TF_DetailGrid2::Novo();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // Also proves that MainTable is not null, which b_instrucaoClick relies on: its button is
    // enabled only when this is true.
    const bool nova = MainTable && MainTable->State() == db::DataSetState::Insert;
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Data, DBEdit1, DBEdit2}) Escreve(e, nova);
    b_instrucao->SetEnabled(nova);
    if (tituloNovo_ && tituloNovo_()) {
        // The server's date without its time, written into the row itself so that the bound edit
        // shows it.
        if (nova) MainTable->FieldByName("DATA")->SetAsDateTime(core::DateOf(DataHoraServidor()));
        Escreve(E_Data, false);
    } else if (!nova || MainTable) {
        Escreve(E_Data, false);
    }
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Does nothing unless a row is being inserted. A blank code clears the complement and skips the
// lookup; a refused one stops before the description and type are written.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(ui::Component*) {
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA");
    const std::string texto = core::Trim(DBEdit1->Text());
    if (texto.empty()) {
        MainTable->FieldByName("COMPLEMENTO")->Clear();
        return;
    }
    codigo->SetAsString(texto);
    titulos::TipoInstrucaoTitulo tipo;
    // A result means refusal. An error returns the focus to the code edit; any other kind informs
    // and aborts.
    if (auto r = titulos::LeInstrucaoVisivel(codigo->AsInteger(), UsuarioAtual(), tipo)) {
        if (r->tipo == titulos::RecusaTitulo::Tipo::Erro) {
            ui::MessageDlg(r->mensagem, ui::mtError, {ui::mbOK});
            DBEdit1->SetFocus();
            return;
        }
        ui::MessageDlg(r->mensagem, ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    if (tipo.temComplemento) {
        Escreve(DBEdit2, true);
        // Undoes the read-only state left by an earlier "V" code, or a code typed after it could
        // not take a complement.
        DBEdit2->SetReadOnly(false);
        if (tipo.tipoComplemento == "V") {
            // A "V" complement is not typed: the row gets "." and the edit stays enabled but read
            // only.
            MainTable->FieldByName("COMPLEMENTO")->SetAsString(".");
            DBEdit2->SetReadOnly(true);
        }
    } else {
        MainTable->FieldByName("COMPLEMENTO")->SetAsString(".");
        Escreve(DBEdit2, false, ui::clMenu);
    }
    MainTable->FieldByName("DESCRICAO")->SetAsString(tipo.descricao);
    MainTable->FieldByName("TIPO_COMPLEMENTO")->SetAsString(tipo.tipoComplemento);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(ui::Component*) {
    if (!b_instrucao->Enabled()) return;
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    forms::PesquisaPedido p;
    p.SQL = U_Titulo_Receber_Novo_Detalhe_Instrucao_sql::PesquisaInstrucao.front();
    p.ResultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    // The search may return the code as text, integer or float; a float loses its fraction, so 7.0
    // becomes "7".
    const std::string codigo = v.IsText() ? v.Text() : std::to_string(v.IsInteger() ? v.Integer() : std::int64_t(v.Float()));
    MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsString(codigo);
    // Must precede the handler, which reads the code from the edit's text.
    DBEdit1->SetText(codigo);
    DBEdit1Exit(DBEdit1);
}

