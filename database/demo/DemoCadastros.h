#pragma once
// The parties as real data has them: every town of the demo with its IBGE code and the
// postal codes that lead there, and the pass that gives every entity its document, state
// registration and full address, and every product its taxes.
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Engine.h"

namespace demo {

struct Municipio {
    const char* nome;
    const char* uf;
    int ibge;         // 7 digits, the first two the state's code
    const char* cep;  // the first five digits of the town's postal codes
};

// The towns the demo's parties live in, in the order of their KORVA_FIN.CIDADE codes.
const std::vector<Municipio>& Municipios();

// SQL: the five-digit postal-code prefix of the town named by `cidade` (an expression),
// Campo Grande's for a town the demo does not know.
std::string PrefixoCep(const std::string& cidade);

// SQL: a nine-digit MS state registration ("28", six digits from `numero`, its check
// digit: modulo 11 over weights 9 to 2).
std::string InscricaoMs(const std::string& numero);

// The towns with their IBGE codes (KORVA_FIN.CIDADE).
void CadastraMunicipios(db::Engine& engine);
// The postal code of every party whose town the demo knows leads to that town
// (KORVA_FIN.CEP); one row a code, from the first party that has it.
void CadastraCeps(db::Engine& engine);

// The states' regions, the products' ICMS groups and a group row for every category
// that has none yet, by region (KORVA_VEN.ITEM_GRUPO_ICMS).
void GruposIcms(db::Engine& engine);

// The products' taxes: ICMS groups (GruposIcms), each product's NCM, its PIS and COFINS
// situation, the IPI of its NCM, the company that pays IPI; only what is missing, so it
// runs again for what later parts add.
void TributosProdutos(db::Engine& engine);

// After every other part: each entity gets its party's document, registration and
// address (a person without one a CPF, a supplier a CNPJ), every carrier an entity, and
// each postal code a party uses its town (KORVA_FIN.CEP).
void CadastrosFiscais(db::Engine& engine);

}  // namespace demo
