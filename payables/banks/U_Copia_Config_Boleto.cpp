/*
 * The dialog asks for a destination bank and copies one barcode type to it. The opener sets the
 * source bank and type before showing it, and only the type is used in the copy. NomeBanco serves
 * both the label beside the typed code and the final check on OK, after which CopiaTipoCodBar does
 * the writing in its own transaction.
 */
#include "payables/banks/U_Copia_Config_Boleto.h"

#include <string>
#include <vector>

#include "payables/banks/RegrasBanco.h"
#include "payables/banks/U_Copia_Config_Boleto.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

void banco::CopiaTipoCodBar(std::int64_t tipo, std::int64_t bancoDestino) {
    auto copia = NovaQuery(U_Copia_Config_Boleto_sql::CopiaTipo);
    // The transaction is opened on the connection of the query that runs the copy. An error in
    // ExecSQL leaves before Commit.
    db::Transaction t(*copia->Database());
    copia->ParamByName("ID_TIPO_CODBAR")->SetAsInteger(tipo);
    copia->ParamByName("CODIGO_BANCO")->SetAsInteger(bancoDestino);
    copia->ExecSQL();
    t.Commit();
}

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(ui::Component* AOwner) : TFilter(AOwner) { CriaComponentes(this); }

std::optional<std::string> TF_Copia_Config_Boleto::NomeBanco(const std::string& texto) const {
    std::int64_t codigo = 0;
    // Surrounding spaces are accepted, so " 55 " is looked up as 55, while text that is not a
    // number counts as no bank.
    if (!core::TryStrToInt64(core::Trim(texto), codigo)) return std::nullopt;
    auto q = NovaQuery(U_Copia_Config_Boleto_sql::NomeBanco);
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    // A registered bank without a name gives an empty string, not nullopt, so OK still accepts it.
    return q->FieldByName("NOME")->IsNull() ? std::string() : q->FieldByName("NOME")->AsString();
}

void TF_Copia_Config_Boleto::edtBancoDestinoExit(ui::Component*) {
    const std::string texto = core::Trim(edtBancoDestino->Text());
    // Empty or "0" means no bank chosen yet, and the label is cleared without a query.
    if (texto.empty() || texto == "0") {
        lblNomeDestino->SetCaption("");
        return;
    }
    lblNomeDestino->SetCaption(NomeBanco(texto).value_or(""));
}

void TF_Copia_Config_Boleto::edtBancoDestinoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == 114) btnPesquisaBancoClick(btnPesquisaBanco);
}

void TF_Copia_Config_Boleto::edtBancoDestinoKeyPress(ui::Component*, ui::Char& Key) {
    if ((Key < '0' || Key > '9') && Key != 8) Key = 0;
}

void TF_Copia_Config_Boleto::btnPesquisaBancoClick(ui::Component*) {
    const Variant v = banco::Pesquisa(banco::Sql(U_Copia_Config_Boleto_sql::PesquisaBanco), 2, true);
    if (v.IsNull() || v.IsEmpty()) return;
    edtBancoDestino->SetText(v.AsString());
    // Called directly so that the name label follows the picked code.
    edtBancoDestinoExit(edtBancoDestino);
}

void TF_Copia_Config_Boleto::B_OKClick(ui::Component* Sender) {
    TFilter::B_OKClick(Sender);
    const std::string texto = edtBancoDestino->Text();
    // Checked again here because leaving the field only updates the label and refuses nothing.
    const auto nome = NomeBanco(texto);
    if (!nome) {
        ui::MessageDlgCaption(".:: Advertência ::.",
                              "Banco Destino informado (" + texto + ") não encontrado !\rInforme um Banco válido!",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return;
    }
    try {
        // The conversion repeats one that NomeBanco has already made on the same trimmed text.
        banco::CopiaTipoCodBar(idTipoCodBarOrigem, core::StrToInt64(core::Trim(texto)));
    } catch (const std::exception& e) {
        // The error ends here as a warning, so the form that opened the dialog goes on to reread
        // its list.
        ui::MessageDlgCaption(".:: Advertência ::.", std::string("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.what(),
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
    }
}
