// The bank-slip window's laser path: one plain-paper slip per open collection title of the
// chosen invoices, through the boleto component, or through the automation component for an
// account that uses it. Every title gets its nosso número from the database first; the
// titles' printed state is not changed here.
#include <cmath>

#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "receivables/boleto/CedenteBanco.h"
#include "receivables/boleto/InstrucoesBoleto.h"
#include "receivables/boleto/PreencheCobreBemX.h"
#include "shell/GlobalBoleto.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace sql = U_Nota_Faturada_Detalhe_Impressao_sql;

namespace {

// Turns the notes picked in the window into laser slips. B_ImpressaoLaserClick checks the typed
// bank and the selection, stores the selection, opens the title query on it and walks its rows.
// For each row it leaves the bank, correspondent, account and bank number in members of the
// window; Observacao, PreencheBoleto and ImprimeBoletoCobreBemX read them there and not from
// parameters, so they may run only after the click has set them and opened the side queries for
// that row. The slip then goes out through gbBoleto or through a new automation component, and the
// list is reloaded at the end.
db::Field* F(db::DataSet* q, const char* nome) { return q->FieldByName(nome); }
// A null becomes "", so a caller that must tell a null from an empty text asks IsNull itself, as
// PreencheBoleto does for LOCAL_PAGAMENTO and CARTEIRA_IMPRESSAO.
std::string Tx(db::DataSet* q, const char* nome) { return F(q, nome)->IsNull() ? "" : F(q, nome)->AsString(); }
double Nr(db::DataSet* q, const char* nome) { return F(q, nome)->AsFloat(); }
// A key (or a code) of the row, whole.
std::int64_t Chave(db::DataSet* q, const char* nome) { return F(q, nome)->AsInteger(); }
// Rounds to four decimals before the Currency is built, so a daily interest of 0.07505 is handed
// over as 0.0751.
core::Currency Moeda(double v) { return core::Currency(core::RoundDecimal(v, 4)); }

std::string Substitui(std::string texto, const std::string& marca, const std::string& valor) {
    // Each pass searches from the start of the text again, so characters joined by a replacement
    // are searched too; the loop ends when the marker no longer occurs.
    for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca))
        texto.replace(p, marca.size(), valor);
    return texto;
}

// A whole value shows no decimals: 3.0 gives "3".
std::string Numero(double v) { return core::FloatToStr(v); }

// The first value of a title's side query ("" when none).
std::string Valor(const std::vector<std::string>& texto, std::int64_t seq, const char* coluna) {
    // A query of its own keeps the title query's cursor on its row while the value is read. The
    // text must have a "seq" parameter. No row and a null column both give "".
    auto q = NovaQuery(texto);
    q->ParamByName("seq")->SetAsInteger(seq);
    q->Open();
    return q->IsEmpty() || q->FieldByName(coluna)->IsNull() ? "" : q->FieldByName(coluna)->AsString();
}

}  // namespace

namespace {

// The marker replaced by a value read for the title; a failing read leaves the text.
std::string SubstituiLido(std::string texto, const std::string& marca, const std::vector<std::string>& consulta,
                          std::int64_t seq, const char* coluna) {
    try {
        // The marker is looked for first, so a remark without it costs no query. Valor runs before
        // texto is assigned, so when it throws, the text returned still holds the marker.
        if (texto.find(marca) != std::string::npos) texto = Substitui(texto, marca, Valor(consulta, seq, coluna));
    } catch (const std::exception&) {
    }
    return texto;
}

}  // namespace

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroNota(std::string texto, std::int64_t seq) {
    return SubstituiLido(texto, "<numero nota>", sql::NotaDoTitulo, seq, "NOTA_SAIDA");
}
std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiNumeroPedido(std::string texto, std::int64_t seq) {
    return SubstituiLido(texto, "<numero pedido>", sql::PedidoDoTitulo, seq, "NUMERO_PEDIDO");
}
// Both markers come from the same statement, read once for each marker present; a failed read of
// the client does not keep the agent from being tried.
std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiCodigoCliente(std::string texto, std::int64_t seq) {
    texto = SubstituiLido(texto, "<codigo cliente>", sql::ClienteDoTitulo, seq, "CODIGO_CLIENTE");
    return SubstituiLido(texto, "<codigo agente>", sql::ClienteDoTitulo, seq, "CODIGO_REPRESENTANTE");
}
std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorAbatimento(std::string texto, double abatimento) {
    const std::string valor = abatimento > 0 ? " Conceder Abatimento de R$" + core::FormatFloat(",0.00", abatimento) +
                                                   " sobre o Valor do Título"
                                             : "";
    return Substitui(texto, "<valor abatimento>", valor);
}
// Unlike the rebate, a fine of zero is written out, as "0".
std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorMulta(std::string texto, double multa) {
    return Substitui(texto, "<valor_multa>", Numero(multa));
}

// Issued in its own transaction: a number once given stays on its title (no gap in the
// bank's sequence) even when its slip is not delivered.
std::string TF_Nota_Faturada_Detalhe_Impressao::GeraNossoNumeroTitulo() {
    const std::int64_t seq = Chave(Q_Impressao_Boleto_Laser, "SEQUENCIAL_TITULO_RECEBER");
    TF_eDocImpressaoBoleto::NumeraTitulo(seq);
    // The number is read back from the title's row after NumeraTitulo; a title still without one
    // gives "", which the click handler allows for.
    Variant v = BuscaValor("KORVA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER", Variant(seq));
    return v.IsNull() ? "" : v.AsString();
}

// The remark of the bank (or the correspondent's) and account, markers replaced.
std::string TF_Nota_Faturada_Detalhe_Impressao::Observacao(std::int64_t bancoObservacao) {
    // Closed before the parameters change, so that Open reads the remark for this title. The
    // account comes from sequencial_conta, which the click sets per row.
    Q_Observacao_Banco->Close();
    Q_Observacao_Banco->ParamByName("BANCO")->SetAsInteger(bancoObservacao);
    Q_Observacao_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(sequencial_conta);
    Q_Observacao_Banco->Open();
    // No remark ends here, before a marker query is run.
    if (Q_Observacao_Banco->IsEmpty() || F(Q_Observacao_Banco, "OBSERVACAO_BOLETO")->IsNull()) return "";
    db::DataSet* q = Q_Impressao_Boleto_Laser;
    const std::int64_t seq = F(q, "SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    std::string o = Tx(Q_Observacao_Banco, "OBSERVACAO_BOLETO");
    // Each replacement works on the result of the one before, so a failed lookup leaves its own
    // marker and the later ones are still replaced.
    o = SubstituiNumeroNota(o, seq);
    o = SubstituiNumeroPedido(o, seq);
    o = SubstituiCodigoCliente(o, seq);
    o = SubstituiValorAbatimento(o, Nr(q, "DESCONTO_ABATIMENTO"));
    return SubstituiValorMulta(o, Nr(q, "VALOR_MULTA"));
}

// The title onto the boleto component: what a title sets overwrites, the rest stays from
// the title before.
void TF_Nota_Faturada_Detalhe_Impressao::PreencheBoleto() {
    db::DataSet* q = Q_Impressao_Boleto_Laser;
    boleto::TgbTitulo& g = gbBoleto;
    const std::int64_t banco = Codigo_Banco;
    const std::string correspondente = Banco_Correspondente.IsNull() ? "" : Banco_Correspondente.AsString();
    // The row's payment place wins; without one, bank 341 gets its fixed sentence and the other
    // banks the row's city.
    if (!F(q, "LOCAL_PAGAMENTO")->IsNull())
        g.LocalPagamento = Tx(q, "LOCAL_PAGAMENTO");
    else if (banco == 341)
        g.LocalPagamento = "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ";
    else
        g.LocalPagamento = Tx(q, "CIDADE");
    // A null date is handed over as 0, which also overwrites the date of the title before.
    g.DataVencimento = F(q, "DATA_VENCIMENTO")->IsNull() ? 0 : F(q, "DATA_VENCIMENTO")->AsDateTime();
    g.TipoIdentificadorBoleto = static_cast<int>(Nr(q, "TIPO_IDENTIFICADOR_BOLETO"));
    g.CobrancaRegistrada = static_cast<int>(Nr(q, "COBRANCA_REGISTRADA"));
    // Banks 107 and 741 are printed under code 237; the others keep the code of the row.
    g.Cedente.ContaBancaria.Banco.Codigo = (banco == 107 || banco == 741) ? "237" : Tx(q, "CODIGO_BANCO");
    // The row's issuer name comes first and the company's register is the fallback, so
    // Q_DadosCedente must be open for this row.
    g.Cedente.Nome = Tx(q, "NOME_CEDENTE").empty() ? Tx(Q_DadosCedente, "CEDENTE") : Tx(q, "NOME_CEDENTE");
    if (Nr(q, "IMPRIME_ENDERECO_CEDENTE") == 1) g.Cedente.EnderecoCedente = Tx(q, "ENDERECO_CEDENTE");
    // A code that is not a number stops the click: it is written as a number.
    g.Cedente.CodigoCedente = core::FormatFloat("000000000", core::StrToFloat(Tx(q, "CODIGO_CEDENTE")));
    g.Cedente.DigitoCodigoCedente = Tx(q, "DIGITO_CEDENTE");
    g.Cedente.IdentificacaoEmpresa = Tx(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
    g.Cedente.CodigoConvenio = Tx(q, "CODIGO_EMPRESA_BANCO");
    // The laser slip leaves the agency's post out (comPostoAgencia stays off).
    boleto::TCedenteBanco d;
    // The issuer's bank data is gathered in d from the title, the company and the agency, and only
    // then written to the component in one step.
    d.banco = banco;
    d.correspondente = correspondente;
    boleto::LeContaDoTitulo(d, *q);
    boleto::LeEmpresa(d, *Q_DadosCedente);
    boleto::LeAgencia(d, *Q_AgenciaBoleto);
    boleto::MontaCedenteBanco(g, d);
    // The agency has been used by now; the click opens this query again for the next row's
    // accounts.
    Q_AgenciaBoleto->Close();
    g.DataDocumento = F(q, "DATA_EMISSAO")->IsNull() ? 0 : F(q, "DATA_EMISSAO")->AsDateTime();
    g.NumeroDocumento = Tx(q, "NUMERO_TITULO");
    g.DataProcessamento = core::Now();
    g.NossoNumero = NumeroBoletoTitulo;

    // Whether CARTEIRA_IMPRESSAO is filled goes as a separate argument, because Tx turns a null
    // into "".
    g.Carteira = boleto::CarteiraBoleto(banco, !F(q, "CARTEIRA_IMPRESSAO")->IsNull(), Tx(q, "CARTEIRA_IMPRESSAO"),
                                        Nr(q, "COBRANCA_REGISTRADA") == 1, Nr(q, "TIPO_COBRANCA_CARTEIRA") == 0,
                                        Metodo_Faturamento, Tx(q, "CARTEIRA"));
    g.ValorDocumento = Moeda(Nr(q, "VALOR"));

    // Under these three methods VALOR_DESCONTO goes to the slip as a rebate; under the others the
    // same column is a discount with its limit date.
    if (Metodo_Faturamento == "METODO_C" || Metodo_Faturamento == "METODO_H" || Metodo_Faturamento == "METODO_E") {
        g.ValorAbatimento = Moeda(Nr(q, "VALOR_DESCONTO"));
        // Of the three, only METODO_E also hands over the date.
        if (Metodo_Faturamento == "METODO_E")
            g.DataAbatimento = F(q, "DATA_DESCONTO")->IsNull() ? 0 : F(q, "DATA_DESCONTO")->AsDateTime();
    } else {
        g.DataDesconto = F(q, "DATA_DESCONTO")->IsNull() ? 0 : F(q, "DATA_DESCONTO")->AsDateTime();
        g.ValorDesconto = Moeda(Nr(q, "VALOR_DESCONTO"));
    }
    // Under METODO_C MORA_DIARIA is a percentage of the title: 0.05 on 150.10 is 0.05 / 100 *
    // 150.10 = 0.07505, rounded to 0.0751. Otherwise it is already an amount.
    g.ValorMoraJuros = Calculo_Mora == "METODO_C" ? Moeda(Nr(q, "MORA_DIARIA") / 100 * Nr(q, "VALOR"))
                                                  : Moeda(Nr(q, "MORA_DIARIA"));

    // The printed instructions.
    boleto::TInstrucoesBoleto instrucoes;
    instrucoes.metodo = Metodo_Faturamento;
    instrucoes.banco = banco;
    instrucoes.correspondente = correspondente;
    // Only correspondent 320 has the remark looked up under its own code; otherwise the title's
    // bank is used. The account is sequencial_conta in both cases.
    instrucoes.observacao = Observacao(correspondente == "320" ? std::int64_t{320} : Codigo_Banco);
    instrucoes.especie = core::Trim(Tx(q, "ESPECIE_BOLETO"));
    instrucoes.valor = Nr(q, "VALOR");
    instrucoes.multa = Nr(q, "MULTA");
    // The fine goes a second time as text, where a null stays "" and can be told from a fine of
    // zero.
    instrucoes.multaImpressa = Tx(q, "MULTA");
    instrucoes.empresaLocalUm = Nr(q, "EMPRESA_LOCAL") == 1;
    instrucoes.cgcCedente = Tx(Q_DadosCedente, "CGC");
    instrucoes.clienteRepresentante = Tx(q, "CODIGO_CLIENTE_REPRESENTANTE");
    instrucoes.notaSaida = Numero(Nr(q, "NOTA_SAIDA"));
    boleto::MontaInstrucoesBoleto(g, instrucoes);

    // The payer and the last settings.
    g.Sacado.Nome = Tx(q, "NOME_CLIENTE");
    g.Sacado.NumeroCPFCGC = FormataCGC15(Tx(q, "CNPJ_CLIENTE"));
    // Only "F" makes the payer a natural person; an empty type counts as a legal entity.
    g.Sacado.TipoInscricao =
        Tx(q, "TIPO_INSCRICAO") == "F" ? boleto::TTipoInscricao::tiPessoaFisica : boleto::TTipoInscricao::tiPessoaJuridica;
    g.Sacado.Endereco =
        boleto::EnderecoBoleto(Tx(q, "ENDERECO"), Tx(q, "CEP"), Tx(q, "BAIRRO"), Tx(q, "CIDADE"), Tx(q, "UF"));
    // The zero is written out because gbBoleto keeps its values between titles: without it the
    // rebate of one title would show on the next slip.
    g.DescontoAbatimento = !Q_Parametros->IsEmpty() && Nr(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1
                               ? Moeda(Nr(q, "DESCONTO_ABATIMENTO"))
                               : core::Currency();
    // A title with a correspondent carries the guarantor whatever the flag says.
    if (!Banco_Correspondente.IsNull() || Nr(q, "IMPRIME_SACADOR_AVALISTA") == 1) {
        g.SacadoAvalista.Nome = Tx(q, "SACADOR_AVALISTA");
        g.SacadoAvalista.NumeroCPFCGC = FormataCGC15(Tx(q, "CNPJ"));
    }
    // Opened again for the company of this title; the click opened it for the first row's company.
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Chave(q, "CODIGO_EMPRESA"));
    Q_ParametrosFinanceiro->Open();
    if (!Q_ParametrosFinanceiro->IsEmpty())
        g.ImprimeComprovanteEntrega = Nr(Q_ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") == 1
                                          ? boleto::TSimNao::aSim
                                          : boleto::TSimNao::aNao;
}

void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoCobreBemX() {
    // A new component for each title, so a slip starts without the documents of the one before.
    // The last one stays in the member after the click.
    CobreBemX = std::make_unique<boleto::TCobreBemX>();
    // Within this method the local name hides the window's own contexto member.
    boleto::TContextoCobreBemX contexto{Q_Impressao_Boleto_Laser, Q_ParametrosFinanceiro, Q_Parametros,
                                        Q_AgenciaBoleto, Calculo_Mora, Calculo_Multa, NumeroBoletoTitulo, {}};
    // The remark is passed as a callback that reads the window's members when called. On this path
    // any correspondent's code takes the place of the title's bank.
    contexto.observacao = [this] {
        return std::make_pair(Observacao(Banco_Correspondente.IsNull() ? Codigo_Banco : Banco_Correspondente.AsInteger()), 0);
    };
    // The account is configured first, then the document of the current row is added, then it is
    // printed.
    CaminhoExe = boleto::ConfiguraContaCobreBemX(*CobreBemX, contexto);
    boleto::PreencheDocumentoCobreBemX(*CobreBemX, contexto);
    CobreBemX->ImprimeBoletosSemPreview();
}

void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(ui::Component*) {
    // Bank 0 is refused on this path, since the title query takes exactly one bank. Abort leaves
    // the handler at once, so nothing below it runs.
    if (CurrencyEdit1->AsInteger() == 0) {
        ui::MessageDlg("Não é possível imprimir os boletos para o banco 000!!!", ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    const boletos_nota::TPedidoImpressao p = Pedido();
    const std::vector<std::int64_t> notas = boletos_nota::NotasSelecionadas(p);
    if (notas.empty()) {
        ui::MessageDlgCaption(".:: Advertência ::.", "Selecione alguma Nota para poder imprimir o boleto!!!",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
        core::Abort();
    }
    // The selection must be stored before the query opens: the WHERE clause reads it back, from
    // key list 0 for FRIG and SOAP and from clausula_in otherwise.
    GravaSelecao(notas);
    db::Query* q = Q_Impressao_Boleto_Laser;
    q->Close();
    // The statement is rebuilt from its template on every click, because the WHERE and ORDER BY
    // lines are appended to it; without the clearing a second click would append them twice.
    q->SQL().Clear();
    for (const std::string& l : sql_boleto_laser) q->SQL().Add(l);
    if (FrigSoap())
        q->SQL().Add(" WHERE t.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) ");
    else
        q->SQL().Add(" WHERE t.sequencial_nota_saida in (" + clausula_in + ") ");
    // This order is also the order in which the titles get their bank numbers.
    q->SQL().Add(" ORDER BY t.nota_saida ");
    q->ParamByName("banco")->SetAsInteger(CurrencyEdit1->AsInteger());
    // The base date counts only while its field is enabled and filled; otherwise the parameter is
    // null.
    if (DataBase->Enabled() && !DataBase->IsEmpty())
        q->ParamByName("data_base")->SetAsDateTime(DataBase->Date());
    else
        q->ParamByName("data_base")->Clear();
    q->ParamByName("OPCAO_VALOR")->SetAsInteger(0);
    q->Open();
    q->First();
    if (q->IsEmpty()) {
        ui::MessageDlg("Não há boletos a serem impressos para este banco!", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    if (F(q, "CONTA_CORRENTE_DEFAULT")->IsNull()) {
        ui::MessageDlg("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Chave(q, "CODIGO_EMPRESA"));
    Q_ParametrosFinanceiro->Open();
    // The answer is asked once, for the note of the first row. A no prints nothing, but the list
    // is still reloaded.
    if (BoletosNotaImprimiveis(Chave(q, "SEQUENCIAL_NOTA_SAIDA"))) {
        for (q->First(); !q->Eof(); q->Next()) {
            Codigo_Banco = F(q, "CODIGO_BANCO")->AsInteger();
            // A null Variant means the title has no correspondent; the code below and both print
            // paths test it with IsNull.
            Banco_Correspondente = F(q, "BANCO_CORRESPONDENTE")->IsNull() ? Variant::Null() : Variant(F(q, "BANCO_CORRESPONDENTE")->AsInteger());
            // These queries depend on the row's accounts and companies, so they are closed and
            // opened again for each title, before anything reads them.
            Q_AgenciaBoleto->Close();
            Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(Chave(q, "SEQ_CONTA_CORRENTE_DEFAULT"));
            Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE")->SetAsInteger(Chave(q, "SEQ_CONTA_CORRESPONDENTE"));
            Q_AgenciaBoleto->Open();
            Q_Parametros->Close();
            Q_Parametros->ParamByName("codigo_empresa")->SetAsInteger(Chave(q, "CODIGO_EMPRESA"));
            Q_Parametros->Open();
            Q_DadosCedente->Close();
            Q_DadosCedente->ParamByName("EMPRESA")->SetAsInteger(Chave(q, "EMPRESA_LOCAL"));
            Q_DadosCedente->Open();
            // Issued before the path is chosen, so both kinds of slip find the number in the
            // member.
            NumeroBoletoTitulo = GeraNossoNumeroTitulo();
            // The correspondent's bank and account take precedence over the title's own.
            // sequencial_conta also chooses the remark, so it must be set before either path
            // prints.
            if (!Banco_Correspondente.IsNull()) {
                banco_NN = Banco_Correspondente.AsInteger();
                sequencial_conta = Chave(q, "SEQ_CONTA_CORRESPONDENTE");
            } else {
                banco_NN = Codigo_Banco;
                sequencial_conta = Chave(q, "SEQ_CONTA_CORRENTE_DEFAULT");
            }
            TF_Faturamento::AcabouFaixaNN(Variant(banco_NN), Variant(sequencial_conta));
            if (Nr(q, "UTILIZA_COBREBEMX") == 1) {
                // For bank 104 the automation path drops the first character of the number:
                // "14000" becomes "4000". The check for an empty text keeps erase off a number
                // that is not there.
                if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty()) NumeroBoletoTitulo.erase(0, 1);
                ImprimeBoletoCobreBemX();
                continue;
            }
            PreencheBoleto();
            // Printed before the loop moves on, since the next title overwrites the same
            // component.
            gbBoleto.Imprimir();
        }
    }
    RecarregaLista();
}
