/*
 * Handles the barcode-type field that the bank tabs of the modality window share: leaving the
 * edit, pressing a key in it and clicking its search button. The handlers first turn the sender's
 * name into a row of one constant table, which names the sibling controls and says where the tabs
 * differ. They then work on the current line through its supplier bank and ID_TIPO_CODBAR columns.
 * A search ends by running the exit handling, so a picked type and a typed one refresh the label
 * and the boleto grid by the same path.
 */
#include "payables/modality/TipoCodBar.h"

#include <string>
#include <string_view>
#include <vector>

#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/SqlModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Control.h"
#include "shell/GlobalSessao.h"

namespace {

// The condition under which the key handler starts the search; the two button tests read different
// flags, enabled or visible.
enum class TF3 { EditHabilitado, BotaoHabilitado, BotaoVisivel, Nunca };

struct TCampoTipo {
    const char* edit;
    const char* rotulo;
    const char* botao;
    const char* bancoFornecedor;  // focused when the line has no supplier bank
    TF3 f3;
    bool falhaIgnorada;  // a failed description lookup keeps the label as it was
};
// Each row must spell the window's component names exactly, since they serve both to recognise the
// sender and to reach the other controls.
constexpr TCampoTipo kTipos[] = {
    {"dbtTipoCodBarBB", "lblTipoCodBarBB", "psqTipoCodBarBB", "dbtCodBancoFornBB", TF3::EditHabilitado, true},
    {"dbtTipoCodBar", "lblTipoCodBar", "psqTipoCodBar", "edBanco", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarHSBC", "lblTipoCodBarHSBC", "psqTipoCodBarHSBC", "DBEdit13", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarReal", "lblTipoCodBarReal", "psqTipoCodBarReal", "dbtCodBancoFornReal", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarUnb", "lblTipoCodBarUnb", "psqTipoCodBarUnb", "dbtCodBancoFornUnb", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarCtb", "lblTipoCodBarCtb", "psqTipoCodBarCtb", "dbtCodBancoFornCtb", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarItau", "lblTipoCodBarItau", "psqTipoCodBarItau", "dbtCodBancoFornItau", TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarSantander", "lblTipoCodBarSantander", "psqTipoCodBarSantander", "dbtCodBancoFornSantander",
     TF3::BotaoHabilitado, true},
    {"dbtTipoCodBarBradesco", "lblTipoCodBarBradesco", "psqTipoCodBarbradesco", "dbtCodBancoFornBradesco",
     TF3::BotaoHabilitado, true},
    {"edtBanrisulTipoCodBarraTT", "LblTipoCodigoBarraBanrisul", "btnBanrisulTipoCodigoBarra", "edtBanrisulBancoFornecedorTT",
     TF3::BotaoVisivel, false},
    {"edtSafraTipoCodBarraTT", "LblTipoCodigoBarraSafra", "btnSafraTipoCodigoBarra", "edtSafraBancoFornecedorTT",
     TF3::BotaoVisivel, false},
    {"edtSofisaTipoCodBarraTT", "LblTipoCodigoBarraSofisa", "btnSofisaTipoCodigoBarra", "edtSofisaBancoFornecedorTT",
     TF3::BotaoVisivel, false},
    {"DBEdTipoCodBarSicoob", "LblTipoCodigoBarraSicoob", "SpBTipoCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", TF3::Nunca,
     false},
};

// Edit and button lead to the same row, so a handler may be given either. The pointer is into the
// constant table and stays valid.
const TCampoTipo* CampoTipo(std::string_view nome) {
    for (const TCampoTipo& c : kTipos)
        if (nome == c.edit || nome == c.botao) return &c;
    return nullptr;
}

}  // namespace

void modalidade::TCamposTipoCodBar::Exit(ui::Component* Sender) {
    modalidade::TAlvoRegras& janela = *contexto_.janela;
    db::Query* MainTable = contexto_.linhas();
    const TCampoTipo* c = Sender ? CampoTipo(Sender->Name()) : nullptr;
    if (!c || !MainTable || !MainTable->Active()) return;
    const std::string banco = janela.Linha("CODIGO_BANCO_FORNECEDOR");
    // Without a supplier bank there is nothing to look the type up against, so label and grid stay
    // as they were.
    if (banco.empty()) {
        janela.Aviso(modalidade::TAviso::Advertencia, ".:: Advertência ::.", "Informe o banco do fornecedor/pagamento para continuar!");
        janela.Foco(c->bancoFornecedor);
        return;
    }
    // A type of another bank is not refused: it shows no description and its layouts apply.
    const auto descricao = [&] {
        auto q = NovaQuery(U_Titulo_Pagar_Detalhe_Modalidade_sql::DescricaoTipoCodBar);
        const db::Field* tipo = MainTable->FieldByName("ID_TIPO_CODBAR");
        // A line with no type searches for type 0; when no row comes back the text is empty and
        // the label is cleared.
        q->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(tipo->IsNull() ? 0 : tipo->AsInteger());
        q->ParamByName("CODIGO_BANCO")->SetAsInteger(MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger());
        q->Open();
        return q->IsEmpty() || q->Fields(0)->IsNull() ? std::string() : q->Fields(0)->AsString();
    };
    // The description is fetched before the label is touched, so a swallowed failure leaves the
    // old text and the grid is still rebuilt. On the rows with false, the exception leaves this
    // method before the grid call.
    if (c->falhaIgnorada) {
        try {
            janela.Legenda(c->rotulo, descricao());
        } catch (const std::exception&) {
        }
    } else {
        janela.Legenda(c->rotulo, descricao());
    }
    janela.MontaGridCampoBoleto();
}

void modalidade::TCamposTipoCodBar::KeyDown(ui::Component* Sender, ui::Word& Key) {
    const modalidade::TAlvoRegras& janela = *contexto_.janela;
    const TCampoTipo* c = Sender ? CampoTipo(Sender->Name()) : nullptr;
    // Key 114 is F3; other keys pass through untouched.
    if (!c || Key != 114) return;
    bool pode = false;
    switch (c->f3) {
        case TF3::EditHabilitado: pode = janela.EstaHabilitado(c->edit); break;
        case TF3::BotaoHabilitado: pode = janela.EstaHabilitado(c->botao); break;
        case TF3::BotaoVisivel: pode = janela.EstaVisivel(c->botao); break;
        case TF3::Nunca: break;
    }
    if (pode) contexto_.janela->Dispara(c->botao);
}

void modalidade::TCamposTipoCodBar::PesquisaClick(ui::Component* Sender) {
    modalidade::TAlvoRegras& janela = *contexto_.janela;
    db::Query* MainTable = contexto_.linhas();
    const TCampoTipo* c = Sender ? CampoTipo(Sender->Name()) : nullptr;
    if (!c || !MainTable || !MainTable->Active()) return;
    janela.Foco(c->edit);
    const db::Field* banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR");
    // Only the dbtTipoCodBarBB row stops here on a null bank. Another tab searches with bank 0,
    // and if a type is picked the exit handling then warns and moves the focus to the bank field.
    if (std::string_view(c->edit) == "dbtTipoCodBarBB" && banco->IsNull()) {
        janela.Foco("dbtCodBancoFornBB");
        return;
    }
    // The bank is a whole number read from the line: it goes into the statement as digits.
    std::string sql = TextoSql(U_Titulo_Pagar_Detalhe_Modalidade_sql::PesquisaTipoCodBar);
    const std::string marca = ":CODIGO_BANCO";
    sql.replace(sql.find(marca), marca.size(), std::to_string(banco->IsNull() ? 0 : banco->AsInteger()));
    const Variant v = contexto_.pesquisa(sql, 2);
    // A cancelled search leaves before Edit, so the line is neither changed nor put in edit state.
    if (v.IsNull() || v.IsEmpty()) return;
    // A line already being inserted or edited keeps its state; only a browsed one has to be opened
    // before the column is written.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    janela.EscreveLinha("ID_TIPO_CODBAR", v.AsString());
    // Passes the edit as sender even when the button was clicked; both names find the same row.
    Exit(contexto_.controle(c->edit));
}
