#pragma once
// The supplier's bank on the modality window: the account pages' bank edits, which put the
// bank's name into BANCO_CREDITO (four ways, per edit), the collection pages' bank edits,
// which show the name and choose the bank's default barcode type, and the write of the
// line's account or PIX key back into the supplier register ("&Atualizar Fornecedor").
#include <cstdint>
#include <string>
#include <string_view>

#include "payables/modality/RegrasModalidade.h"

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

}  // namespace modalidade
