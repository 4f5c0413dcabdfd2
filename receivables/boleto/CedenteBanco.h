#pragma once
// The issuer's side of a laser slip as both slip makers fill it: the title's account at the
// bank, the acceptance, what a bank asks of its own (453 its contract, cut from the company's
// collection identification; the correspondent 320 the company's register as the issuer;
// 399 without registration the issuer's address) and the agencies. The builder takes values;
// the readers below take them from the windows' rows. What it does not set stays on the
// component from the slip before.
#include <cstdint>
#include <string>

#include "platform/db/DataSet.h"
#include "receivables/boleto/gbTitulo.h"

namespace boleto {

struct TCedenteBanco {
    std::int64_t banco = 0;      // the title's bank
    std::string correspondente;  // the correspondent bank's code, "" when none
    std::string numeroConta, digitoConta, tipoConta, usoBanco, cip;
    int imprimeDigito = 0;
    bool aceite = false;
    std::string identificacaoEmpresa;            // the company's collection identification (453)
    std::string enderecoCedente, complementoCedente;  // 399 without registration
    // The company's register (320).
    std::string razaoSocial, cgc, endereco, cep, bairro, cidade, uf;
    // The agency of the title's account and of its correspondent account, when found.
    bool agencia = false;
    std::string codigoAgencia, digitoAgencia, codigoAgenciaCorrespondente, digitoAgenciaCorrespondente,
        numeroContaCorrespondente, digitoContaCorrespondente, postoAgencia;
    // The agency's post on the slip: the boletos of the boleto generation
    // (TF_eDocImpressaoBoleto) carry it; the laser slips of the invoiced-note list do not.
    bool comPostoAgencia = false;
};

// Reads the bank's code and the registration from the component: set them first.
void MontaCedenteBanco(TgbTitulo& g, const TCedenteBanco& d);

// The values from the slip windows' rows, by the names both give them: the title's row (its
// account's columns), the company's register (CEDENTE, CGC, ENDERECO, CEP, BAIRRO, CIDADE,
// UF) and the agency's row (an empty one: no agency; POSTO_AGENCIA where the row has it).
void LeContaDoTitulo(TCedenteBanco& d, db::DataSet& titulo);
void LeEmpresa(TCedenteBanco& d, db::DataSet& empresa);
void LeAgencia(TCedenteBanco& d, db::DataSet& agencia);

}  // namespace boleto
