#pragma once
// TgbTitulo: the boleto component of the laser slips. The caller fills the properties of one
// title (issuer and its account, payer, guarantor, dates, amounts, portfolio, nosso número,
// printed instructions) and asks for the slip; the component works out the nosso número's
// check digit, the 44-digit barcode and the typed line from the bank's published layout, and
// draws the slip (receipt and compensation form with the interleaved 2 of 5 bars) as a PDF.
//
// The banks are a table (Regras()): 001 (Banco do Brasil, 7- and 6-digit agreements, no
// digit), 033 (Santander), 104 (Caixa, SIGCB), 237 (Bradesco: base-7 digit, "P" for 10), 341
// (Itaú), 399 (HSBC without registration) and 756 (Sicoob), each checked against slips
// worked out by hand from the bank's layout. A bank without a rule is refused with "Não há
// regra de código de barras para o banco N.".
//
// Properties keep their values from one title to the next: a caller that reuses the component
// overwrites what it sets and keeps the rest (as the bank-slip window does).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace boleto {

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum class TAceite { adNao, adSim };
enum class TSimNao { aNao, aSim };
enum class TEspecieDocumento { edRecibo, edDuplicataMercantil, edDuplicataMercantialIndicacao, edFatura };
enum class TTipoOcorrencia { toRemessaRegistrar };
enum class TEmissaoBoleto { ebClienteEmite, ebBancoEmite };

struct TEndereco {
    std::string Rua, Numero, Complemento, Bairro, Cidade, Estado, CEP;
};
// An address as the slip windows hand it over: the postal code's first 8 characters, the
// state's first 2.
TEndereco EnderecoBoleto(const std::string& rua, const std::string& cep, const std::string& bairro,
                         const std::string& cidade, const std::string& uf);
// The portfolio a slip prints: the portfolio's print text (banks 741 and 399 have their own),
// else 453 "CS-46", 422 "02" under METODO_H, 399 "CSB" or "CNR", 741 "19", else the species'.
std::string CarteiraBoleto(int banco, bool temImpressao, const std::string& impressao, bool registrada,
                           bool tipoCobrancaZero, const std::string& metodoFaturamento, const std::string& carteira);

struct TBanco {
    std::string Codigo;  // "001", "237"
};

struct TContaBancaria {
    TBanco Banco;
    std::string CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, TipoConta;
    std::string BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente, DigitoContaCorrespondente;
    std::string UsoBanco, CIP;
    std::string TipoContrato, NumeroContrato, DigitoContrato;
    std::string PostoAgencia, BoletoResponsabilidade = "B";
    int ImprimirDigitoBoleto = 1;
    int NossoNumeroRegraPadrao = 0;
};

struct TPessoa {
    std::string Nome, NumeroCPFCGC;
    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    TEndereco Endereco;
};

struct TCedente : TPessoa {
    std::string RazaoSocial, EnderecoCedente;
    std::string CodigoCedente, DigitoCodigoCedente, IdentificacaoEmpresa, CodigoConvenio, CodigoEmpresaBanco;
    std::string LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    TContaBancaria ContaBancaria;
};

class TgbTitulo {
public:
    TgbTitulo();

    // Design values of the window's component.
    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    TAceite AceiteDocumento = TAceite::adNao;
    TSimNao ImprimeComprovanteEntrega = TSimNao::aNao;
    TSimNao ImprimeFichaRegistro = TSimNao::aNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;

    TCedente Cedente;
    TPessoa Sacado, SacadoAvalista;

    core::TDateTime DataVencimento = 0;  // 0: "contra apresentação" (factor 0000)
    core::TDateTime DataDocumento = 0, DataProcessamento = 0, DataDesconto = 0, DataAbatimento = 0;
    std::string DataJuliana, Parcela, NumeroDocumento, NossoNumero, Carteira;
    core::Currency ValorDocumento, ValorDesconto, ValorAbatimento, ValorMoraJuros, DescontoAbatimento;
    std::vector<std::string> Instrucoes;
    // 1: the observation line came from a text whose variables expand to whole sentences.
    int GeraObsevacaoPadraoVariaveis = 0;
    // The layout a caller asked for, printed on the receipt's head when given (the
    // automation component's stand-in names its own).
    std::string Layout;

    // The nosso número as the slip prints it (agreement and number, with its digit), the
    // digit alone, the 25-digit free field, the 44-digit barcode and the typed line
    // ("00190.00009 01234.567004 ..."), its 47 digits without the punctuation. Each raises
    // core::Exception for a bank without a rule or a number that does not fit its field.
    std::string NossoNumeroImpresso() const;
    std::string DigitoNossoNumero() const;
    std::string CampoLivre() const;
    std::string CodigoBarras() const;
    std::string LinhaDigitavel() const;
    std::string LinhaDigitavelNumeros() const;

    // The slip as a one-page PDF; Imprimir() hands it to the module's print destination (a
    // failed delivery raises what the destination said).
    std::string Pdf() const;
    void Imprimir();
    // Writes the slip to the process's private folder as "Tit" + nosso número + document +
    // the date and time digits + ".pdf" (another name when that one is taken) and returns
    // its path; `mensagem` gets the slip's instruction lines. Nothing is printed.
    std::string GerarPDF(const std::string& operacao, const std::string& origem, std::vector<std::string>& mensagem);
    // The same, the PDF's bytes handed back too (a caller that stores them reads no file).
    std::string GerarPDF(const std::string& operacao, const std::string& origem, std::vector<std::string>& mensagem,
                         std::string& pdf);
    int Impressos() const { return impressos_; }

private:
    int impressos_ = 0;
};

// The due-date factor of the barcode: days since 07/10/1997, restarting at 1000 after 9999
// (21/02/2025 is 9999, 22/02/2025 is 1000); "0000" without a due date.
std::string FatorVencimento(core::TDateTime vencimento);

struct TRegraBanco {
    const char* codigo;
    const char* digitoBanco;  // printed beside the code ("237-2")
    std::string (*nossoNumero)(const TgbTitulo&);
    std::string (*digito)(const TgbTitulo&);
    std::string (*campoLivre)(const TgbTitulo&);
};
const std::vector<TRegraBanco>& Regras();
const TRegraBanco& Regra(const std::string& codigoBanco);

}  // namespace boleto
