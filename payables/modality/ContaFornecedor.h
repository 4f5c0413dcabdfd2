#pragma once
// The supplier's bank on the modality window: the account pages' bank edits, which put the
// bank's name into BANCO_CREDITO (four ways, per edit), the collection pages' bank edits,
// which show the name and choose the bank's default barcode type, and the write of the
// line's account or PIX key back into the supplier register ("&Atualizar Fornecedor").
//
// TCamposBancoFornecedor is the window's side: the bank edits' exits, the bank searches and
// the bank register, F3 on the window's searches and the supplier update, over what the window
// hands it in TContextoCamposBancoFornecedor.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "payables/modality/RegrasModalidade.h"
#include "platform/ui/Types.h"

namespace db {
class Query;
}  // namespace db
namespace ui {
class Component;
class Control;
class DBEdit;
}  // namespace ui

namespace modalidade {

// Whether `edit` is an account page's or a collection page's supplier-bank edit.
bool EditBancoConta(std::string_view edit);
bool EditBancoCobranca(std::string_view edit);

// Leaving an account page's bank edit: false when the bank is refused (its message shown).
bool SaidaBancoConta(TAlvoRegras& a, std::string_view edit);

// Leaving a collection page's bank edit; `novoCodBanco` is the bank the barcode type was
// last chosen for.
void SaidaBancoCobranca(TAlvoRegras& a, std::string_view edit, std::int64_t& novoCodBanco);

// The edit a bank search button writes into and its column; nullptr when it is none.
struct TPesquisaBanco {
    const char* botao;
    const char* edit;
};
const TPesquisaBanco* PesquisaDoBotao(std::string_view botao);
const TPesquisaBanco* PesquisaDoEdit(std::string_view edit);

// The account and the PIX key a line hands the supplier register.
struct TContaFornecedor {
    std::string banco, agencia, digitoAgencia, conta, digitoConta;
};
// Written in one statement of one transaction (joining the caller's): all of it or, on a
// refusal or an error, nothing. An empty agency or account writes 0; one that is not a
// number is refused.
void AtualizaContaFornecedor(std::int64_t fornecedor, const TContaFornecedor& conta);
void AtualizaChavePixFornecedor(std::int64_t fornecedor, const std::string& tipoChave, const std::string& chave);

// Whether the supplier update writes the PIX key (Itaú, Bradesco, Banrisul, Sofisa paying
// by PIX) instead of the account.
bool AtualizaChavePix(int banco, const std::string& forma);

// What the modality window hands its supplier-bank fields.
struct TContextoCamposBancoFornecedor {
    TAlvoRegras* janela = nullptr;  // the line, the title and the edits as the rules see them
    ui::Component* dono = nullptr;  // the bank register's owner
    std::function<db::Query*()> linhas;                       // the window's MainTable, on the line
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<ui::Control*(std::string_view)> controle;      // the window's control by name
    std::function<ui::DBEdit*()> bancoCredito;  // the credit page's bank edit, which names the DOC page's bank
    std::function<int()> banco;                 // the line's paying bank
    std::function<void()> checaChavePix;        // the PIX page's key check, which aborts on a refusal
    std::int64_t* novoCodBanco = nullptr;       // the window's NovoCodBanco
};

class TCamposBancoFornecedor {
public:
    explicit TCamposBancoFornecedor(TContextoCamposBancoFornecedor contexto) : contexto_(std::move(contexto)) {}

    // A supplier-bank edit left: an account page's refusal aborts; a collection page's names
    // the bank and may choose its barcode type.
    void Exit(ui::Component* Sender);
    // A bank search button: the paying bank's or the supplier's banks, the one chosen written
    // into the line and its edit's exit run.
    void PesquisaClick(ui::Component* Sender);
    // "Cadastrar Bancos": the bank register, opened and freed when it closes.
    void CadastraClick(ui::Component* Sender);
    // F3 on a bank or tribute edit: its search button, where the page lets it.
    void KeyDown(ui::Component* Sender, ui::Word& Key);
    // "&Atualizar Fornecedor": the line's account, or its PIX key, into the supplier register.
    void AtualizaFornecedorClick(ui::Component* Sender);

private:
    TContextoCamposBancoFornecedor contexto_;
};

}  // namespace modalidade
