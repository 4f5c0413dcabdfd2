// The automation component filled from a boleto run's title row.
#include "receivables/boleto/PreencheCobreBemX.h"

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "receivables/boleto/PreencheCobreBemX.sql.h"
#include "shell/GlobalSessao.h"

namespace boleto {
namespace {

// Fills a TCobreBemX from a title row in two steps: ConfiguraContaCobreBemX sets the account,
// e-mail and print settings, and PreencheDocumentoCobreBemX replaces the document list with one
// document for that title. The datasets come in through TContextoCobreBemX and are read where they
// stand, except the agency query, which is reopened here for the title's accounts. A missing image
// path or an unusable nosso-número shows a message and leaves through core::Abort, so printing
// must come after both calls have returned. The small readers turn null into empty text or 0, and
// Moeda rounds to four decimals before building a Currency.
db::Field* F(db::DataSet* q, const char* nome) { return q->FieldByName(nome); }
std::string Tx(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? "" : F(q, nome)->AsString(); }
double Nr(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? 0 : F(q, nome)->AsFloat(); }
core::Currency Moeda(double v) { return core::Currency(core::RoundDecimal(v, 4)); }

}  // namespace

// A bank without a row and a row with a null column both give "", which PreencheDocumentoCobreBemX
// takes as having no custom receipt.
std::string HTMLBoletoCobreBemX(std::int64_t codigoBanco) {
    auto q = NovaQuery(PreencheCobreBemX_sql::HTML_BOLETO_COBREBEMX);
    q->ParamByName("BANCO")->SetAsInteger(codigoBanco);
    q->Open();
    return q->IsEmpty() ? "" : Tx(q.get(), "HTML_BOLETO_COBREBEMX");
}

// Returns the full path of the logo file, the same text stored in ArquivoLogotipo. The image path
// is checked before the component is touched, so an abort here leaves it as it was.
std::string ConfiguraContaCobreBemX(TCobreBemX& o, const TContextoCobreBemX& c) {
    db::DataSet* q = c.titulo;
    db::DataSet* Q_ParametrosFinanceiro = c.parametrosFinanceiro;
    db::Query* Q_AgenciaBoleto = c.agencia;
    if (Q_ParametrosFinanceiro->IsEmpty() || F(Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX")->IsNull()) {
        ui::MessageDlg("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    std::string CaminhoExe = Tx(Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX");
    // Adds the separator where it is missing: "C:\img" and "C:\img\" both end as "C:\img\". Empty
    // text stays empty instead of turning into the root folder.
    if (!CaminhoExe.empty() && CaminhoExe.back() != '\\') CaminhoExe += "\\";
    // Closed first so that Open runs again with this title's accounts instead of keeping the rows
    // of the title before.
    Q_AgenciaBoleto->Close();
    Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(F(q, "SEQ_CONTA_CORRENTE_DEFAULT")->AsInteger());
    Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE")->SetAsInteger(F(q, "SEQ_CONTA_CORRESPONDENTE")->AsInteger());
    Q_AgenciaBoleto->Open();
    o.CodigoBanco = Tx(q, "CODIGO_BANCO");
    // The portfolio meant for printing takes precedence; null or empty falls back to CARTEIRA.
    o.Carteira = Tx(q, "CARTEIRA_IMPRESSAO").empty() ? Tx(q, "CARTEIRA") : Tx(q, "CARTEIRA_IMPRESSAO");
    o.CodigoAgencia = Tx(Q_AgenciaBoleto, "CODIGO_AGENCIA_DEFAULT");
    // A blank digit adds no hyphen, so agency "1234" stays "1234". Trim serves the test alone; the
    // digit is appended as read.
    if (!core::Trim(Tx(Q_AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT")).empty())
        o.CodigoAgencia += "-" + Tx(Q_AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT");
    // The hyphen is added even without a digit: "567-" is split by Separa into "567" and an empty
    // digit.
    o.NumeroContaCorrente = Tx(q, "CONTA_CORRENTE_DEFAULT") + "-" + Tx(q, "DIGITO_CONTA_CORRENTE_DEFAULT");
    o.CodigoCedente = core::Trim(Tx(q, "CODIGO_CEDENTE_FORMATADO"));
    // Fixed values that do not number the slip: ImprimeBoletosSemPreview takes the number from the
    // document's own NossoNumero.
    o.InicioNossoNumero = "1";
    o.FimNossoNumero = "4";
    o.ProximoNossoNumero = "2";
    const TAjustesCobreBemX& a = AjustesCobreBemX();
    auto& email = o.PadroesBoleto.PadroesBoletoEmail;
    email.SMTP.Servidor = a.servidor;
    email.SMTP.Porta = a.porta;
    email.SMTP.Usuario = a.usuario;
    email.SMTP.Senha = a.senha;
    email.URLImagensCodigoBarras = a.urlImagensCodigoBarras;
    email.URLLogotipo = a.urlLogotipo;
    email.PadroesEmail.Assunto = "Boleto de Cobrança";
    email.PadroesEmail.EmailFrom.Endereco = Tx(q, "EMAIL_FINANCEIRO");
    email.PadroesEmail.EmailFrom.Nome = Tx(q, "NOME_EMPRESA");
    email.PadroesEmail.FormaEnvio = 0;
    auto& impresso = o.PadroesBoleto.PadroesBoletoImpresso;
    // The folder must be stored before the next line appends the file name, because the same
    // variable then becomes the logo's path and the return value.
    impresso.CaminhoImagensCodigoBarras = CaminhoExe;
    CaminhoExe += "BannerCBX.gif";
    impresso.ArquivoLogotipo = CaminhoExe;
    impresso.MargemSuperior = 3;
    return CaminhoExe;
}

// Clears the list first, so the component holds one document per call and the slip has to be
// printed before the next title is filled in. The account settings other than the receipt layout
// are left alone.
void PreencheDocumentoCobreBemX(TCobreBemX& o, const TContextoCobreBemX& c) {
    db::DataSet* q = c.titulo;
    db::DataSet* Q_Parametros = c.parametros;
    o.DocumentosCobranca.clear();
    const std::string html = HTMLBoletoCobreBemX(F(q, "CODIGO_BANCO")->AsInteger());
    auto& impresso = o.PadroesBoleto.PadroesBoletoImpresso;
    if (!html.empty()) {
        impresso.LayoutBoleto = "PadraoReciboPersonalizado";
        impresso.HTMLReciboPersonalizado = html;
    } else {
        impresso.LayoutBoleto = "CarnetReciboTopo";
    }
    TDocumentoCobranca& d = o.AdicionaDocumento();
    // Read once, so the document and processing dates agree even if midnight passes during the
    // call.
    const std::string hoje = core::FormatDateTime("dd/mm/yyyy", core::Now());
    d.NumeroDocumento = Tx(q, "NUMERO_DOCUMENTO");
    d.NomeSacado = Tx(q, "NOME_CLIENTE");
    (Tx(q, "TIPO_INSCRICAO") == "F" ? d.CPFSacado : d.CNPJSacado) = Tx(q, "CNPJ_CLIENTE");
    d.EnderecoSacado = Tx(q, "ENDERECO");
    d.BairroSacado = Tx(q, "BAIRRO");
    d.CidadeSacado = Tx(q, "CIDADE");
    d.EstadoSacado = Tx(q, "UF");
    d.CepSacado = Tx(q, "CEP");
    d.DataDocumento = hoje;
    // A null due date leaves the text empty, which Data turns into date 0 when the slip is
    // printed.
    if (!F(q, "DATA_VENCIMENTO")->IsNull())
        d.DataVencimento = core::FormatDateTime("dd/mm/yyyy", F(q, "DATA_VENCIMENTO")->AsDateTime());
    d.DataProcessamento = hoje;
    d.ValorDocumento = Moeda(Nr(q, "VALOR"));
    // MORA_DIARIA is one column with two meanings: a percentage under METODO_C, otherwise an
    // amount. The flag records which field was filled, so a 0 that was set can be told from a
    // field left at its default.
    if (c.calculoMora == "METODO_C") {
        d.PercentualJurosDiaAtraso = Nr(q, "MORA_DIARIA");
        d.temPercentualJuros = true;
    } else {
        d.ValorJurosDiaAtraso = Moeda(Nr(q, "MORA_DIARIA"));
        d.temValorJuros = true;
    }
    // The fine follows the same pattern but has its own method setting, so a percentage fine can
    // go with mora given as an amount.
    if (c.calculoMulta == "METODO_A") {
        d.PercentualMultaAtraso = Nr(q, "MULTA");
        d.temPercentualMulta = true;
    } else {
        d.valorMultaAtraso = Moeda(Nr(q, "MULTA"));
        d.temValorMulta = true;
    }
    d.ValorOutrosAcrescimos = core::Currency();
    d.PadroesBoleto.Demonstrativo = "";
    // A remark that speaks of the abatement keeps it off the document's discount.
    const auto [observacao, falaDoAbatimento] = c.observacao ? c.observacao() : std::make_pair(std::string(), 0);
    d.PadroesBoleto.InstrucoesCaixa = observacao;
    // The discount needs three things together: a parameters row, its option equal to 1, and a
    // remark that did not mention the abatement. If one fails, the discount is an empty Currency.
    // The remark must therefore be obtained before this step.
    d.ValorDesconto = !Q_Parametros->IsEmpty() && Nr(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1 &&
                              falaDoAbatimento == 0
                          ? Moeda(Nr(q, "DESCONTO_ABATIMENTO"))
                          : core::Currency();
    // The payer is listed by name with an empty address.
    d.EnderecosEmailSacado.push_back({d.NomeSacado, ""});
    d.NossoNumero = c.nossoNumero;
    double mascara = 0;
    core::TryStrToFloat(o.MascaraNossoNumero, mascara);
    if (!d.NossoNumero.empty() && core::Length(d.NossoNumero) < mascara + 1) d.CalculaDacNossoNumero = true;
    double nn = 0;
    // Rejects empty text and numbers equal to zero, such as "000"; text that does not parse as a
    // number passes. The check comes last, so after an abort the component still holds the filled
    // document and must not be printed.
    if (d.NossoNumero.empty() || (core::TryStrToFloat(d.NossoNumero, nn) && nn == 0)) {
        ui::MessageDlg("Nosso Número em branco ou Inválido (" + d.NossoNumero + ")", ui::mtError, {ui::mbOK});
        core::Abort();
    }
}


}  // namespace boleto
