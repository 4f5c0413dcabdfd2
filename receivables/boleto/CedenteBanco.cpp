// The issuer's side of a laser slip, per bank.
#include "receivables/boleto/CedenteBanco.h"

#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace boleto {

namespace {

// Carries the issuer's account data to a slip in two stages: the three readers turn dataset rows
// into the plain values of a TCedenteBanco, and MontaCedenteBanco writes those values onto the
// TgbTitulo. Each reader fills its own fields, so their order among themselves is free, but they
// must run before the builder. The bank, the correspondent's code and comPostoAgencia are set by
// none of them and are left to the caller. Null text columns arrive as empty strings through Tx.
std::string Tx(db::DataSet& q, const char* nome) {
    db::Field* f = q.FieldByName(nome);
    return f->IsNull() ? "" : f->AsString();
}

}  // namespace

void LeContaDoTitulo(TCedenteBanco& d, db::DataSet& q) {
    d.numeroConta = Tx(q, "CONTA_CORRENTE_DEFAULT");
    d.digitoConta = Tx(q, "DIGITO_CONTA_CORRENTE_DEFAULT");
    d.tipoConta = Tx(q, "TIPO_CONTA");
    d.usoBanco = Tx(q, "USO_BANCO_COBRANCA");
    d.cip = Tx(q, "CIP");
    d.imprimeDigito = static_cast<int>(q.FieldByName("IMPRIME_DIGITO_VERIFICADOR")->AsFloat());
    // Just the exact text "S" means accepted; null, "s" or "N" give false, which the builder
    // writes as adNao.
    d.aceite = Tx(q, "ACEITE_COBRANCA") == "S";
    d.identificacaoEmpresa = Tx(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
    d.enderecoCedente = Tx(q, "ENDERECO_CEDENTE");
    d.complementoCedente = Tx(q, "COMPLEMENTO_CEDENTE");
}

void LeEmpresa(TCedenteBanco& d, db::DataSet& q) {
    d.razaoSocial = Tx(q, "CEDENTE");
    d.cgc = Tx(q, "CGC");
    d.endereco = Tx(q, "ENDERECO");
    d.cep = Tx(q, "CEP");
    d.bairro = Tx(q, "BAIRRO");
    d.cidade = Tx(q, "CIDADE");
    d.uf = Tx(q, "UF");
}

void LeAgencia(TCedenteBanco& d, db::DataSet& q) {
    // An empty row set is a normal answer: the agency fields keep what the struct held, and the
    // flag makes the builder skip them.
    d.agencia = !q.IsEmpty();
    if (!d.agencia) return;
    d.codigoAgencia = Tx(q, "CODIGO_AGENCIA_DEFAULT");
    d.digitoAgencia = Tx(q, "DIGITO_AGENCIA_DEFAULT");
    d.codigoAgenciaCorrespondente = Tx(q, "CODIGO_AGENCIA_CORRESPONDENTE");
    d.digitoAgenciaCorrespondente = Tx(q, "DIGITO_AGENCIA_CORRESPONDENTE");
    d.numeroContaCorrespondente = Tx(q, "NUMERO_CONTA_CORRESPONDENTE");
    d.digitoContaCorrespondente = Tx(q, "DIGITO_CONTA_CORRESPONDENTE");
    // The column is optional, so its presence is tested before Tx asks for it by name.
    if (q.FindField("POSTO_AGENCIA")) d.postoAgencia = Tx(q, "POSTO_AGENCIA");
}

void MontaCedenteBanco(TgbTitulo& g, const TCedenteBanco& d) {
    TContaBancaria& c = g.Cedente.ContaBancaria;
    c.NumeroConta = d.numeroConta;
    c.DigitoConta = d.digitoConta;
    c.TipoConta = d.tipoConta;
    c.BancoCorrespondente = d.correspondente;
    c.UsoBanco = d.usoBanco;
    c.ImprimirDigitoBoleto = d.imprimeDigito;
    c.CIP = d.cip;
    g.AceiteDocumento = d.aceite ? TAceite::adSim : TAceite::adNao;
    // The three cuts are adjacent: counting from 1, as Delphi's Copy does, "00001234567890" gives
    // contract type "12", number "3456789" and digit "0".
    if (d.banco == 453) {
        c.TipoContrato = core::Copy(d.identificacaoEmpresa, 5, 2);
        c.NumeroContrato = core::Copy(d.identificacaoEmpresa, 7, 7);
        c.DigitoContrato = core::Copy(d.identificacaoEmpresa, 14, 1);
    }
    if (d.correspondente == "320") {
        g.Cedente.RazaoSocial = d.razaoSocial;
        g.Cedente.NumeroCPFCGC = FormataCGC15(d.cgc);
        g.Cedente.Endereco = EnderecoBoleto(d.endereco, d.cep, d.bairro, d.cidade, d.uf);
    }
    // Runs after the 320 block on purpose of order: when both apply, street and complement come
    // from here and the rest of the address from the company's register.
    if (c.Banco.Codigo == "399" && g.CobrancaRegistrada == 0) {
        g.Cedente.Endereco.Rua = d.enderecoCedente;
        g.Cedente.Endereco.Complemento = d.complementoCedente;
    }
    if (d.agencia) {
        c.CodigoAgencia = d.codigoAgencia;
        c.DigitoAgencia = d.digitoAgencia;
        c.CodigoAgenciaCorrespondente = d.codigoAgenciaCorrespondente;
        c.DigitoAgenciaCorrespondente = d.digitoAgenciaCorrespondente;
        c.NumeroContaCorrespondente = d.numeroContaCorrespondente;
        c.DigitoContaCorrespondente = d.digitoContaCorrespondente;
        if (d.comPostoAgencia) c.PostoAgencia = d.postoAgencia;
    }
}

}  // namespace boleto
