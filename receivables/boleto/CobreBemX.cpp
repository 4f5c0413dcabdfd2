// The automation component's stand-in: each document becomes a TgbTitulo slip.
#include "receivables/boleto/CobreBemX.h"

#include "platform/core/Format.h"
#include "receivables/boleto/gbTitulo.h"

namespace boleto {

// Prints the documents held by a TCobreBemX, one TgbTitulo slip each, in the order they were
// added. The account properties are shared by the whole batch, while payer, dates, amounts and
// instructions come from the single document, so both must be set before printing.
// AjustesCobreBemX returns one settings object shared by the whole process; printing does not read
// it, since its values are copied onto the component beforehand.
TAjustesCobreBemX& AjustesCobreBemX() {
    static TAjustesCobreBemX ajustes;
    return ajustes;
}

namespace {

// Empty text gives date 0, and a failed parse is not reported to the caller.
core::TDateTime Data(const std::string& texto) {
    core::TDateTime d = 0;
    if (!texto.empty()) core::TryStrToDate(texto, d);
    return d;
}

// "1234-5" as the account's number and digit.
void Separa(const std::string& texto, std::string& numero, std::string& digito) {
    // Cuts at the first hyphen: "12-34-5" gives "12" and "34-5", and text without a hyphen leaves
    // the digit empty.
    const std::size_t traco = texto.find('-');
    numero = traco == std::string::npos ? texto : texto.substr(0, traco);
    digito = traco == std::string::npos ? "" : texto.substr(traco + 1);
}

}  // namespace

void TCobreBemX::ImprimeBoletosSemPreview() {
    for (const TDocumentoCobranca& d : DocumentosCobranca) {
        // A new slip per document, so no value carries over from the one before.
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.Codigo = CodigoBanco;
        Separa(CodigoAgencia, t.Cedente.ContaBancaria.CodigoAgencia, t.Cedente.ContaBancaria.DigitoAgencia);
        Separa(NumeroContaCorrente, t.Cedente.ContaBancaria.NumeroConta, t.Cedente.ContaBancaria.DigitoConta);
        t.Cedente.CodigoCedente = CodigoCedente;
        t.Cedente.CodigoConvenio = CodigoCedente;
        t.Cedente.Nome = PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome;
        t.Carteira = Carteira;
        t.NumeroDocumento = d.NumeroDocumento;
        t.Sacado.Nome = d.NomeSacado;
        // The CPF wins when both numbers are filled, and the next line makes the same test so that
        // number and person type agree.
        t.Sacado.NumeroCPFCGC = d.CPFSacado.empty() ? d.CNPJSacado : d.CPFSacado;
        t.Sacado.TipoInscricao = d.CPFSacado.empty() ? TTipoInscricao::tiPessoaJuridica : TTipoInscricao::tiPessoaFisica;
        t.Sacado.Endereco = {d.EnderecoSacado, "", "", d.BairroSacado, d.CidadeSacado, d.EstadoSacado, d.CepSacado};
        t.DataDocumento = Data(d.DataDocumento);
        t.DataVencimento = Data(d.DataVencimento);
        t.DataProcessamento = Data(d.DataProcessamento);
        t.ValorDocumento = d.ValorDocumento;
        t.ValorDesconto = d.ValorDesconto;
        t.ValorMoraJuros = d.ValorJurosDiaAtraso;
        t.NossoNumero = d.NossoNumero;
        t.Layout = PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto;
        std::string linha;
        // Accepts LF and CRLF and keeps blank lines: "A\r\n\r\nB" gives "A", "" and "B".
        for (char c : d.PadroesBoleto.InstrucoesCaixa) {
            if (c == '\r') continue;
            if (c == '\n') {
                t.Instrucoes.push_back(linha);
                linha.clear();
            } else {
                linha += c;
            }
        }
        if (!linha.empty()) t.Instrucoes.push_back(linha);
        t.Imprimir();
        // Counted after Imprimir returns: if it throws, the count holds the slips already printed.
        // It is not reset between calls.
        impressos_++;
    }
}

}  // namespace boleto
