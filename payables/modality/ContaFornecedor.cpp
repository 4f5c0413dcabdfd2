#include "payables/modality/ContaFornecedor.h"

#include "payables/banks/U_Banco.h"
#include "payables/modality/ContaFornecedor.sql.h"
#include "payables/modality/SqlModalidade.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Control.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace modalidade {

namespace {

enum class TSaida {
    Nome,     // the name, or none for an empty code
    Sempre,   // the name, lookup errors ignored
    NaoZero,  // the name only for a code above 0, lookup errors ignored
    Estrita,  // a bank not in the register is refused
};

struct TEditConta {
    const char* edit;
    TSaida saida;
};
constexpr TEditConta kContas[] = {
    {"dbeCodBancoForn", TSaida::Nome},          {"dbeCodBancoFornReal", TSaida::Nome},
    {"dbeCodBancoFornUnb", TSaida::Nome},       {"dbeCodBancoFornCtb", TSaida::Nome},
    {"dbeCodBancoFornItau", TSaida::Nome},      {"dbeCodBancoFornSantander", TSaida::Nome},
    {"dbeCodBancoFornBradesco", TSaida::Nome},  {"DBEdit19", TSaida::Sempre},
    {"DBEdit115", TSaida::Sempre},              {"DBEdit6", TSaida::NaoZero},
    {"DBEdit156", TSaida::Estrita},             {"edtSofisaBancoFornecedor", TSaida::Estrita},
    {"edtBanrisulBancoFornecedor", TSaida::Estrita}, {"edtSafraBancoFornecedor", TSaida::Estrita},
};

struct TEditCobranca {
    const char* edit;
    const char* rotulo;    // the bank's name
    const char* tipo;      // the barcode-type edit
    bool protegido;        // errors of the name lookup ignored
};
constexpr TEditCobranca kCobrancas[] = {
    {"dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB", true},
    {"dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal", true},
    {"dbtCodBancoFornUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb", true},
    {"dbtCodBancoFornCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb", true},
    {"dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau", true},
    {"dbtCodBancoFornSantander", "lblBancoFornSantander", "dbtTipoCodBarSantander", true},
    {"dbtCodBancoFornBradesco", "lblBancoFornBradesco", "dbtTipoCodBarBradesco", true},
    {"edBanco", "lbbanco", "dbtTipoCodBar", true},
    {"DBEdit13", "Label21", "dbtTipoCodBarHSBC", true},
    {"DBEdtCodBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob", false},
    {"edtSofisaBancoFornecedorTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT", false},
    {"edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT", false},
    {"edtSafraBancoFornecedorTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT", false},
};

constexpr TPesquisaBanco kPesquisas[] = {
    {"SpeedButton6", "DBEdit2"},
    {"psqBancoBB1", "dbeCodBancoForn"},          {"psqBancoReal1", "dbeCodBancoFornReal"},
    {"psqBancoUnb1", "dbeCodBancoFornUnb"},      {"psqBancoCtb1", "dbeCodBancoFornCtb"},
    {"psqBancoItau1", "dbeCodBancoFornItau"},    {"psqBancoSantander1", "dbeCodBancoFornSantander"},
    {"psqBancoBradesco", "dbeCodBancoFornBradesco"}, {"SpeedButton2", "DBEdit19"},
    {"SpeedButton3", "DBEdit26"},                {"SpeedButton4", "DBEdit115"},
    {"SpeedButton8", "DBEdit6"},                 {"SpeedButton29", "DBEdit156"},
    {"btnSofisaBancoFornecedor", "edtSofisaBancoFornecedor"},
    {"btnBanrisulBancoFornecedor", "edtBanrisulBancoFornecedor"},
    {"btnSafraBancoFornecedor", "edtSafraBancoFornecedor"},
    {"psqBancoBB", "dbtCodBancoFornBB"},         {"psqBancoReal", "dbtCodBancoFornReal"},
    {"psqBancoUnb", "dbtCodBancoFornUnb"},       {"psqBancoCtb", "dbtCodBancoFornCtb"},
    {"psqBancoItau", "dbtCodBancoFornItau"},     {"psqBancoSantander", "dbtCodBancoFornSantander"},
    {"psqBancoBradesco1", "dbtCodBancoFornBradesco"}, {"B_Banco_Pagfor", "edBanco"},
    {"SpeedButton10", "DBEdit13"},               {"SpBBancoFornSicoob", "DBEdtCodBancoFornSicoob"},
    {"btnSofisaBancoTT", "edtSofisaBancoFornecedorTT"},
    {"btnBanrisulBancoTT", "edtBanrisulBancoFornecedorTT"},
    {"btnSafraBancoTT", "edtSafraBancoFornecedorTT"},
};

const TEditConta* Conta(std::string_view edit) {
    for (const TEditConta& c : kContas)
        if (edit == c.edit) return &c;
    return nullptr;
}
const TEditCobranca* Cobranca(std::string_view edit) {
    for (const TEditCobranca& c : kCobrancas)
        if (edit == c.edit) return &c;
    return nullptr;
}


// A number as the register takes it: digits only, 0 when empty.
std::string Digitos(const std::string& valor, const char* nome) {
    const std::string v = core::Trim(valor);
    if (v.empty()) return "0";
    if (v.find_first_not_of("0123456789") != std::string::npos)
        throw core::Exception(std::string(nome) + " \"" + v + "\" não é um número.");
    return v;
}

}  // namespace

bool EditBancoConta(std::string_view edit) { return Conta(edit) != nullptr; }
bool EditBancoCobranca(std::string_view edit) { return Cobranca(edit) != nullptr; }

bool SaidaBancoConta(TAlvoRegras& a, std::string_view edit) {
    const TEditConta* c = Conta(edit);
    if (!c) return true;
    const std::string banco = a.Linha("CODIGO_BANCO_FORNECEDOR");
    switch (c->saida) {
    case TSaida::Nome:
        a.EscreveLinha("BANCO_CREDITO", banco.empty() ? "" : a.NomeBanco(banco).value_or(""));
        break;
    case TSaida::Sempre:
        try {
            a.EscreveLinha("BANCO_CREDITO", a.NomeBanco(banco.empty() ? "0" : banco).value_or(""));
        } catch (const std::exception&) {
        }
        break;
    case TSaida::NaoZero:
        if (Numero(banco) == 0) break;
        try {
            a.EscreveLinha("BANCO_CREDITO", a.NomeBanco(banco).value_or(""));
        } catch (const std::exception&) {
        }
        break;
    case TSaida::Estrita: {
        if (core::Trim(banco).empty()) break;
        const std::optional<std::string> nome = a.NomeBanco(banco);
        if (!nome) {
            a.Aviso(TAviso::Erro, "", "Banco do Fornecedor não Localizado! Por favor, verifique!");
            a.EscreveLinha("BANCO_CREDITO", "");
            return false;
        }
        a.EscreveLinha("BANCO_CREDITO", *nome);
        break;
    }
    }
    if (edit == "dbeCodBancoForn" && Numero(banco) == 1) a.EscreveLinha("CODIGO_COMPENSACAO", "");
    if (edit == "dbeCodBancoFornBradesco" && a.Linha("BANCO_CREDITO").empty()) {
        a.Aviso(TAviso::Erro, "", "Banco não encontrado. Verifique!");
        a.Foco(edit);
    }
    if (edit == "DBEdit115") a.Visivel("Panel14", !banco.empty() && Numero(banco) != 237);
    return true;
}

void SaidaBancoCobranca(TAlvoRegras& a, std::string_view edit, std::int64_t& novoCodBanco) {
    const TEditCobranca* c = Cobranca(edit);
    if (!c) return;
    const std::string banco = a.Linha("CODIGO_BANCO_FORNECEDOR");
    std::string nome;
    if (c->protegido) {
        try {
            nome = a.NomeBanco(banco.empty() ? "0" : banco).value_or("");
        } catch (const std::exception&) {
        }
    } else {
        nome = a.NomeBanco(banco.empty() ? "0" : banco).value_or("");
    }
    a.Legenda(c->rotulo, nome);
    if (edit == "dbtCodBancoFornBradesco" && nome.empty() && !banco.empty()) {
        a.Aviso(TAviso::Erro, "", "Banco não encontrado. Verifique!");
        a.Foco(edit);
    }
    const bool outroBanco = !core::Trim(banco).empty() && Numero(banco) != novoCodBanco;
    if (!outroBanco && !a.Linha("ID_TIPO_CODBAR").empty()) {
        a.Dispara(c->tipo);
        return;
    }
    const long long tipo = a.TipoCodBarPadrao(banco.empty() ? "0" : banco);
    novoCodBanco = Numero(banco);
    if (tipo > 0) a.EscreveLinha("ID_TIPO_CODBAR", std::to_string(tipo));
    a.Dispara(c->tipo);
}

const TPesquisaBanco* PesquisaDoBotao(std::string_view botao) {
    for (const TPesquisaBanco& p : kPesquisas)
        if (botao == p.botao) return &p;
    return nullptr;
}
const TPesquisaBanco* PesquisaDoEdit(std::string_view edit) {
    for (const TPesquisaBanco& p : kPesquisas)
        if (edit == p.edit) return &p;
    return nullptr;
}

bool AtualizaChavePix(int banco, const std::string& forma) {
    return (banco == 341 || banco == 237 || banco == 41 || banco == 637) && (forma == "45" || forma == "47");
}

void AtualizaContaFornecedor(std::int64_t fornecedor, const TContaFornecedor& conta) {
    const std::string agencia = Digitos(conta.agencia, "Agência");
    const std::string numero = Digitos(conta.conta, "Conta corrente");
    const std::string banco = core::Trim(conta.banco);
    if (!banco.empty() && banco.find_first_not_of("0123456789") != std::string::npos)
        throw core::Exception("Banco \"" + banco + "\" não é um número.");
    auto q = NovaQuery(ContaFornecedor_sql::AtualizaContaFornecedor);
    db::Transaction t(*q->Database());
    q->ParamByName("FORNECEDOR")->SetAsInteger(fornecedor);
    if (banco.empty()) q->ParamByName("BANCO")->Clear();
    else q->ParamByName("BANCO")->SetAsInteger(std::stoll(banco));
    // The register keeps agency and account as text: leading zeros stay.
    q->ParamByName("AGENCIA")->SetAsString(agencia);
    q->ParamByName("DIGITO_AGENCIA")->SetAsString(conta.digitoAgencia);
    q->ParamByName("CONTA")->SetAsString(numero);
    q->ParamByName("DIGITO_CONTA")->SetAsString(conta.digitoConta);
    q->ExecSQL();
    t.Commit();
}

void AtualizaChavePixFornecedor(std::int64_t fornecedor, const std::string& tipoChave, const std::string& chave) {
    auto q = NovaQuery(ContaFornecedor_sql::AtualizaChavePixFornecedor);
    db::Transaction t(*q->Database());
    q->ParamByName("FORNECEDOR")->SetAsInteger(fornecedor);
    q->ParamByName("TIPO_CHAVE")->SetAsString(tipoChave);
    q->ParamByName("CHAVE_PIX")->SetAsString(chave);
    q->ExecSQL();
    t.Commit();
}

}  // namespace modalidade

// ---- the window's side

void modalidade::TCamposBancoFornecedor::Exit(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    if (!Sender || !MainTable || !MainTable->Active()) return;
    const std::string& nome = Sender->Name();
    if (EditBancoConta(nome)) {
        if (!SaidaBancoConta(*contexto_.janela, nome)) core::Abort();
    } else if (EditBancoCobranca(nome)) {
        SaidaBancoCobranca(*contexto_.janela, nome, *contexto_.novoCodBanco);
    }
}

void modalidade::TCamposBancoFornecedor::PesquisaClick(ui::Component* Sender) {
    db::Query* MainTable = contexto_.linhas();
    const TPesquisaBanco* p = Sender ? PesquisaDoBotao(Sender->Name()) : nullptr;
    if (!p || !MainTable || !MainTable->Active()) return;
    auto* edit = dynamic_cast<ui::WinControl*>(contexto_.componente(p->edit));
    if (edit && edit->CanFocus()) edit->SetFocus();
    const bool pagador = std::string_view(p->edit) == "DBEdit2";
    const Variant v = AbrePesquisa(TextoSql(pagador ? ContaFornecedor_sql::PesquisaBancoPagador
                                                                        : ContaFornecedor_sql::PesquisaBancoFornecedor),
                                               2, true);
    if (v.IsNull() || v.IsEmpty()) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    contexto_.janela->EscreveLinha(pagador ? "CODIGO_BANCO_MODALIDADE" : "CODIGO_BANCO_FORNECEDOR", v.AsString());
    // The DOC page's bank edit has no exit of its own: the credit page's names the bank.
    ui::DBEdit* credito = contexto_.bancoCredito();
    ui::Control* saida = std::string_view(p->edit) == "DBEdit26" ? (credito->Text().empty() ? nullptr : credito)
                                                                  : contexto_.controle(p->edit);
    if (saida && saida->OnExit) saida->OnExit(saida);
}

// The bank register, opened from the window and freed when it closes; a bank registered
// there is then typed or searched as any other.
void modalidade::TCamposBancoFornecedor::CadastraClick(ui::Component*) {
    TF_Banco* f = ui::CreateForm<TF_Banco>(contexto_.dono);
    try {
        f->ShowModal();
    } catch (...) {
        ui::Free(f);
        throw;
    }
    ui::Free(f);
}

void modalidade::TCamposBancoFornecedor::KeyDown(ui::Component* Sender, ui::Word& Key) {
    if (Key != ui::VK_F3 || !Sender) return;
    const std::string& nome = Sender->Name();
    ui::Control* botao = nullptr;
    if (const TPesquisaBanco* p = PesquisaDoEdit(nome)) {
        botao = contexto_.controle(p->botao);
        const auto* edit = dynamic_cast<const ui::Control*>(Sender);
        // The collection pages search only from an enabled edit; Banco Real's account page
        // only through an enabled button.
        if (nome.rfind("dbtCodBancoForn", 0) == 0 && edit && !edit->Enabled()) return;
        if (nome == "dbeCodBancoFornReal" && botao && !botao->Enabled()) return;
    } else {
        static const std::pair<const char*, const char*> tributos[] = {
            {"dbtCodigoPagamentoItau", "psqCodigoPagamentoItau"},
            {"dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco"},
            {"edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"},
            {"edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento"},
            {"Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob"},
            {"DBEdit11", "SpeedButton9"},
            {"dbeCodReceitaUnb", "psqCodPagGPSUnb"},
            {"dbeTipoDocUnb", "psqTipoDocUnb"},
            {"dbeFilialCitiBank", "psqFilialCitiBank"},
        };
        for (const auto& [e, b] : tributos)
            if (nome == e) botao = contexto_.controle(b);
        if (!botao) return;
        const bool sempre = nome == "DBEdit11" || nome == "dbeFilialCitiBank";
        const bool unibanco = nome == "dbeCodReceitaUnb" || nome == "dbeTipoDocUnb";
        if (!sempre && !botao->Visible()) return;
        if (!sempre && !unibanco && !botao->Enabled()) return;
    }
    if (botao && botao->OnClick) botao->OnClick(botao);
}

void modalidade::TCamposBancoFornecedor::AtualizaFornecedorClick(ui::Component*) {
    db::Query* MainTable = contexto_.linhas();
    if (!MainTable || !MainTable->Active()) return;
    TAlvoRegras& janela = *contexto_.janela;
    if (ui::MessageDlgCaption(".:: Confirmação ::.",
                              "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no "
                              "cadastro do fornecedor?",
                              ui::mtInformation, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    try {
        const std::string fornecedor = janela.Titulo("CODIGO_FORNECEDOR");
        if (fornecedor.empty()) throw core::Exception("Título sem fornecedor.");
        if (AtualizaChavePix(contexto_.banco(), janela.Linha("MODALIDADE_PAGAMENTO"))) {
            contexto_.checaChavePix();
            AtualizaChavePixFornecedor(std::stoll(fornecedor), janela.Linha("TIPO_CHAVE"), janela.Linha("CHAVE_PIX"));
        } else {
            AtualizaContaFornecedor(std::stoll(fornecedor),
                                    {janela.Linha("CODIGO_BANCO_FORNECEDOR"), janela.Linha("CODIGO_AGENCIA_FORNECEDOR"),
                                     janela.Linha("DIGITO_AGENCIA_FORNECEDOR"), janela.Linha("CONTA_CORRENTE_FORNECEDOR"),
                                     janela.Linha("DIGITO_CONTA_FORNECEDOR")});
            ui::MessageDlg("Dados atualizados!", ui::mtWarning, {ui::mbOK}, 0);
        }
    } catch (const std::exception&) {
        // The message is the system's, as its users know it.
        ui::MessageDlg("Não foi possível atualizar os dados no cad. do forncedor!", ui::mtWarning, {ui::mbOK}, 0);
        core::Abort();
    }
}
