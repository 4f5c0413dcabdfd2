#pragma once
// TCobreBemX: the stand-in of the boleto automation component ("CobreBemX.ContaCorrente").
// The bank-slip window sets its account, one document per title and asks it to print
// without preview, property by property as it would the outside component; the stand-in
// keeps every property it is given and prints each document through TgbTitulo, on the
// module's print destination. A custom receipt (HTMLReciboPersonalizado) is kept, not
// rendered: the slip prints in the standard layout. It sends no e-mail and writes no
// remittance whatever its documents ask.
//
// The e-mail server, its user and password and the vendor's addresses are settings of the
// installation (AjustesCobreBemX()): the window copies them onto the object; nothing logs
// or shows them.
#include <string>
#include <vector>

#include "platform/core/Currency.h"

namespace boleto {

struct TAjustesCobreBemX {
    std::string servidor = "localhost";
    int porta = 25;
    std::string usuario, senha;
    std::string urlImagensCodigoBarras, urlLogotipo;
};
TAjustesCobreBemX& AjustesCobreBemX();

struct TDocumentoCobranca {
    std::string NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado;
    std::string EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    std::string DataDocumento, DataVencimento, DataProcessamento;  // "dd/mm/yyyy"
    core::Currency ValorDocumento, ValorJurosDiaAtraso, valorMultaAtraso, ValorDesconto, ValorOutrosAcrescimos;
    double PercentualJurosDiaAtraso = 0, PercentualMultaAtraso = 0;
    bool temValorJuros = false, temPercentualJuros = false, temValorMulta = false, temPercentualMulta = false;
    struct {
        std::string Demonstrativo, InstrucoesCaixa;
    } PadroesBoleto;
    struct TEmail {
        std::string Nome, Endereco;
    };
    std::vector<TEmail> EnderecosEmailSacado;
    struct {
        bool Imprime = false, EnviaEmail = false, GravaRemessa = false;
    } ControleProcessamentoDocumento;
    std::string NossoNumero;
    bool CalculaDacNossoNumero = false;
};

class TCobreBemX {
public:
    // The account.
    std::string CodigoBanco;  // the stand-in's licence: the bank whose rule numbers the slips
    std::string CodigoAgencia, NumeroContaCorrente, CodigoCedente;
    std::string InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
    std::string MascaraNossoNumero = "99999999999";
    std::string Carteira;
    struct {
        struct {
            struct {
                std::string Servidor, Usuario, Senha;
                int Porta = 25;
            } SMTP;
            std::string URLImagensCodigoBarras, URLLogotipo;
            struct {
                std::string Assunto;
                struct {
                    std::string Endereco, Nome;
                } EmailFrom;
                int FormaEnvio = 0;
            } PadroesEmail;
        } PadroesBoletoEmail;
        struct {
            std::string CaminhoImagensCodigoBarras, ArquivoLogotipo, LayoutBoleto, HTMLReciboPersonalizado;
            int MargemSuperior = 0;
        } PadroesBoletoImpresso;
    } PadroesBoleto;

    std::vector<TDocumentoCobranca> DocumentosCobranca;
    TDocumentoCobranca& AdicionaDocumento() { return DocumentosCobranca.emplace_back(); }

    // Prints every document as a slip; raises what TgbTitulo refuses (a bank without a rule).
    void ImprimeBoletosSemPreview();
    int Impressos() const { return impressos_; }

private:
    int impressos_ = 0;
};

}  // namespace boleto
