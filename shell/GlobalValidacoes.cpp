/*
 * Runs the business checks and the purchase-item ICMS calculation, mostly over short-lived queries
 * from NovaQuery that bind their values and read the answer at once. The two message validators
 * clear the caller's string, fill it and return the same text, while other checks return a flag or
 * code, show a box or abort. CalculaICMSItemEntrada first apportions invoice discount and
 * expenses, may have AjustaRateioDescontoDespesa correct the shares, and then derives base and
 * tax. Its reference parameters are both input and output, so their values on entry matter.
 */
#include "shell/GlobalValidacoes.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalDigitos.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.sql.h"
#include "shell/GlobalTexto.h"

namespace {

const std::string kCRLF = "\r\n";

// The second argument of RoundTo is a power of ten: -2 keeps cents, and 0 would keep whole units.
double R2(double v) { return core::RoundTo(v, -2); }

// Two digits of the key compared with a number through the platform's integer
// conversion, so a non-digit fails with its conversion error.
bool Differs(const std::string& chave, int pos, int len, int valor) {
    // The position is 1-based, as in the key's layout. Comparing numbers makes leading zeros
    // irrelevant, so "05" equals 5. The longest part used has nine digits, which still fits a
    // 32-bit integer.
    return core::StrToInt(chave.substr(pos - 1, len)) != valor;
}

}  // namespace

std::string ValidaPesagem(std::string& mensagens, std::int64_t romaneio, std::int64_t pesagem) {
    mensagens.clear();
    auto existe = NovaQuery(GlobalValidacoes_sql::PesagemCadastrada);
    existe->ParamByName("PESAGEM")->SetAsFloat(pesagem);
    existe->Open();
    // An unknown weighing ends the check here, so the next query can give its own reason for
    // finding nothing.
    if (existe->IsEmpty()) return mensagens = "A Pesagem informada não está cadastrada!" + kCRLF;

    auto q = NovaQuery(GlobalValidacoes_sql::Pesagem);
    q->ParamByName("PESAGEM")->SetAsFloat(pesagem);
    q->Open();
    // The weighing is known to exist by now, so an empty result means that this statement's
    // narrower conditions excluded it.
    if (q->IsEmpty())
        return mensagens =
                   "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
                   "pesagem!" +
                   kCRLF;

    // Does not return: a cancelled weighing goes on to the remaining checks, and their messages
    // are appended to this one.
    if (q->FieldByName("CANCELADO")->AsInteger() == 1) mensagens += "Esta Pesagem está cancelada!" + kCRLF;

    // Only a weighing whose flag is 0 is limited to one load list; otherwise the lookup is
    // skipped.
    if (q->FieldByName("PERMITE_PESAGEM_MULT_ROMANEIO")->AsInteger() == 0) {
        // Master and child lists share a weighing: such a grouping is not another use.
        auto outro = NovaQuery(GlobalValidacoes_sql::PesagemEmOutroRomaneio);
        outro->ParamByName("PESAGEM")->SetAsFloat(pesagem);
        outro->ParamByName("ROMANEIO")->SetAsFloat(romaneio);
        outro->Open();
        // Returns at once with what was collected so far, so the tare and category checks below
        // are not reached.
        if (!outro->IsEmpty())
            return mensagens += "A Pesagem informada já está relacionada ao Romaneio: " +
                                outro->FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + ". Verifique!" + kCRLF;
    }
    if (q->FieldByName("TARA")->AsFloat() == 0) mensagens += "Esta Pesagem não possui a tara informada!" + kCRLF;
    // Both flags must be 0 for the message; either one set to another value suppresses it.
    if (q->FieldByName("CONFERE_FATURAMENTO")->AsInteger() == 0 &&
        q->FieldByName("DESABILITAR_PESAGEM_BALANCAO")->AsInteger() == 0)
        mensagens +=
            "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
            "Verifique!";
    return mensagens;
}

std::string ValidaChaveAcesso(const std::string& chave, int estado, const std::string& documentoEmitente,
                              std::string& mensagens, const std::string& documentoEmitente2, int numero, int serie,
                              int modelo, core::TDateTime dataEmissao) {
    mensagens.clear();
    // Must come first, because the fixed substr offsets below rely on the length. Length and check
    // digit each end the check alone, while the later differences are gathered into one message.
    if (core::Length(chave) != 44) return mensagens = "Chave de Acesso deve possuir 44 dígitos" + kCRLF;
    // The digit is computed over the first 43 characters and compared as text with the 44th.
    if (DigitoModulo11(chave.substr(0, 43), 9, false) != chave.substr(43, 1))
        return mensagens = "Chave de Acesso Inválida!" + kCRLF;
    // Without an issuer document only the length and check digit are verified, and the other
    // arguments are ignored.
    if (documentoEmitente.empty()) return mensagens;

    int ano, mes, dia;
    core::DecodeDate(dataEmissao, ano, mes, dia);
    std::string linhas;
    if (Differs(chave, 1, 2, estado)) linhas += "   Estado inválido" + kCRLF;
    if (Differs(chave, 5, 2, mes)) linhas += "   Mês Inválido" + kCRLF;
    // The key holds two digits of the year, so 2031 is compared as 31.
    if (Differs(chave, 3, 2, ano % 100)) linhas += "   Ano Inválido" + kCRLF;
    int serieChave;
    // Series 890 to 899 waive the issuer comparison. The Try form keeps a non-digit from raising
    // here, though the series comparison below still would.
    bool serieEspecial = core::TryStrToInt(chave.substr(22, 3), serieChave) && serieChave >= 890 && serieChave <= 899;
    // Positions 7 to 20 hold the issuer in 14 places. ZerosEsquerda pads an 11-digit CPF with
    // three zeros but removes no punctuation, so the documents must arrive as bare digits to
    // match.
    std::string emitente = chave.substr(6, 14);
    if (emitente != ZerosEsquerda(documentoEmitente, 14) && !documentoEmitente2.empty() &&
        emitente != ZerosEsquerda(documentoEmitente2, 14) && !serieEspecial)
        linhas += "   CNPJ/CPF inválido" + kCRLF;
    if (Differs(chave, 21, 2, modelo)) linhas += "   Modelo inválido" + kCRLF;
    if (Differs(chave, 23, 3, serie)) linhas += "   Série inválida" + kCRLF;
    if (Differs(chave, 26, 9, numero)) linhas += "   Número inválido" + kCRLF;
    // Heading and closing request are added only when at least one difference was found; otherwise
    // the message stays empty.
    if (!linhas.empty())
        mensagens = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: " + kCRLF + linhas +
                    "Por Favor Corrija a Informação e Tente Novamente!";
    return mensagens;
}

bool CategoriaPedidoAtiva(std::int64_t categoria) {
    // Code 0 stands for no category and is accepted without a query.
    if (categoria == 0) return true;
    auto q = NovaQuery(GlobalValidacoes_sql::CategoriaPedidoAtiva);
    q->ParamByName("CATEGORIA")->SetAsInteger(categoria);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlgCaption("Atenção", "Categoria não cadastrada!", ui::mtWarning, {ui::mbOK}, ui::mbOK);
        return false;
    }
    if (q->FieldByName("Ativa")->AsInteger() == 0) {
        ui::MessageDlgCaption("Atenção", "Atenção! Esta categoria está desativada!", ui::mtError, {ui::mbOK}, ui::mbOK);
        return false;
    }
    return true;
}

// An unknown entity gives 0, the same as a stored 0, so callers cannot tell the two apart. Other
// values are returned as stored.
int EntidadeAtiva(std::int64_t entidade) {
    auto q = NovaQuery(GlobalValidacoes_sql::EntidadeAtiva);
    q->ParamByName("ENTIDADE")->SetAsInteger(entidade);
    q->Open();
    return q->IsEmpty() ? 0 : static_cast<int>(q->FieldByName("ativa")->AsInteger());
}

bool CNPJValido(const std::string& cnpj) {
    auto q = NovaQuery(GlobalValidacoes_sql::CNPJValido);
    q->ParamByName("cnpj")->SetAsString(cnpj);
    q->Open();
    // Any answer other than exactly "N" counts as valid. The number made of nines is refused
    // whatever the query says, but only when written with this punctuation.
    return q->FieldByName("VALIDO")->AsString() != "N" && cnpj != "99.999.999/9999-99";
}

void VerificaPermissaoCTe() {
    auto q = NovaQuery(GlobalValidacoes_sql::VerificaPermissaoCTe);
    q->ParamByName("usuario")->SetAsString(core::Trim(UsuarioAtual()));
    q->Open();
    // A user without a row is treated like one without the permission. Abort leaves by exception,
    // so code after the call runs only for a permitted user.
    if (q->IsEmpty() || q->FieldByName("cte_permitir_faturar")->AsInteger() == 0) {
        ui::MessageDlg(
            "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" "
            "sub-aba \"CTe\". Por Favor Verifique!",
            ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
}

int VerificaLiberacaoVencimento(const std::string& numeroTitulo, const std::string& usuarioLiberado, std::int64_t empresa,
                                std::int64_t fornecedor, core::TDateTime dataVencimento) {
    auto q =
        NovaQuery(GlobalValidacoes_sql::VerificaLiberacaoVencimento);
    q->ParamByName("codigo_empresa")->SetAsInteger(empresa);
    q->ParamByName("codigo_fornecedor")->SetAsInteger(fornecedor);
    q->ParamByName("numero_titulo")->SetAsString(numeroTitulo);
    q->ParamByName("usuario_liberado")->SetAsString(usuarioLiberado);
    q->ParamByName("data_vencimento")->SetAsDate(dataVencimento);
    q->Open();
    // The decision is the statement's own; its number is handed back unchanged for the caller to
    // interpret.
    return static_cast<int>(q->FieldByName("liberacao")->AsInteger());
}

std::string FormataNumeroTituloReceber(const std::string& numeroTitulo, const std::string& separador,
                                       const std::string& formato, std::int64_t empresa, int parcela) {
    auto q = NovaQuery(GlobalValidacoes_sql::FormataNumeroTituloReceber);
    q->ParamByName("p_codigo_empresa")->SetAsInteger(empresa);
    q->ParamByName("p_numero_titulo")->SetAsString(numeroTitulo);
    q->ParamByName("p_parcela")->SetAsInteger(parcela);
    q->ParamByName("p_separador")->SetAsString(separador);
    q->ParamByName("p_formato")->SetAsString(formato);
    q->Open();
    // The number is composed by the database from the bound separator and format; no row gives an
    // empty text.
    return q->IsEmpty() ? "" : q->FieldByName("retorno")->AsString();
}

Variant OperacaoSTDief(const std::string& tiposNatureza, double naturezaOperacao, double valorImposto) {
    auto q =
        NovaQuery({GlobalValidacoes_sql::OperacaoSTDief[0] + tiposNatureza + GlobalValidacoes_sql::OperacaoSTDiefNatureza[0]});
    q->ParamByName("p_valorImposto")->SetAsFloat(valorImposto);
    q->ParamByName("p_codigo_natureza")->SetAsFloat(naturezaOperacao);
    q->Open();
    // Null means no matching row; otherwise the value keeps the data type of its field.
    if (q->IsEmpty()) return Variant::Null();
    db::Field* f = q->FieldByName("operacao_st_dief");
    return Variant::FromValue(f->Value(), f->DataType());
}

void HabilitaCampoDiferimento(const std::string& situacaoTributaria, ui::DBEdit* campo, int diferimento) {
    // With -1 and an empty tax situation no lookup is made; the flag stays -1 and ends in the
    // disabling branch.
    if (diferimento == -1 && !situacaoTributaria.empty())
        diferimento = static_cast<int>(
            BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "diferimento", "codigo_situacao_tributaria", situacaoTributaria)
                .AsInteger());
    if (diferimento == 1) {
        campo->SetEnabled(true);
        campo->SetColor(ui::clWhite);
    } else {
        campo->SetEnabled(false);
        // The edit may have no field attached, in which case only its look changes.
        if (db::Field* f = campo->Field()) f->SetAsFloat(0);
        campo->SetColor(ui::clMenu);
    }
}

// With a discount of 10.00 over three equal items, each share is 3.33. The other two add up to
// 6.66, the difference is 0.01, and the largest item ends with 3.34.
void AjustaRateioDescontoDespesa(double& rateioDesconto, double& rateioDespesa, double valorItem, double descontoNota,
                                 double despesasNota, std::int64_t item, std::int64_t nota) {
    (void)valorItem;
    if (!(descontoNota > 0 || despesasNota > 0)) return;
    auto outros = NovaQuery(GlobalValidacoes_sql::OutrosItensEntrada);
    outros->ParamByName("nota")->SetAsFloat(nota);
    outros->ParamByName("item")->SetAsFloat(item);
    outros->Open();
    if (outros->FieldByName("ITENS")->AsInteger() == 0) return;
    // Rounding the difference clears binary residue, so the comparison with zero below is
    // dependable. The other items' shares come from the database, whereas this item's come from
    // the arguments.
    double difDesconto = R2(descontoNota - (outros->FieldByName("DESCONTO")->AsFloat() + rateioDesconto));
    double difDespesa = R2(despesasNota - (outros->FieldByName("DESPESAS")->AsFloat() + rateioDespesa));
    if (difDesconto == 0 && difDespesa == 0) return;
    auto maior =
        NovaQuery(GlobalValidacoes_sql::MaiorItemEntrada);
    maior->ParamByName("nota")->SetAsInteger(nota);
    maior->Open();
    // Only the item the query names as largest takes the difference; for any other item the shares
    // stay as they came, which keeps the rest from being added twice.
    if (!maior->IsEmpty() && maior->FieldByName("sequencial_item_entrada")->AsInteger() == item) {
        rateioDesconto = R2(rateioDesconto + difDesconto);
        rateioDespesa = R2(rateioDespesa + difDespesa);
    }
}

void CalculaICMSItemEntrada(double& aliquota, double& reducaoBase, double& baseCalculo, double descontoNota,
                            double valorItem, double totalProdutosNota, double despesasNota, double adicional1,
                            double adicional2, int caminhoGeral, int ajustaRateio, double& rateioDesconto,
                            double& rateioDespesa, double& valorICMS, int recalculaBase, int calculaValor, std::int64_t nota,
                            std::int64_t item, int descontoNaoReduzBase, int tipoCalculo, double deducaoValor) {
    // 1. The item's shares; an invoice without a products total has nothing to share.
    rateioDesconto = 0;
    rateioDespesa = 0;
    if (totalProdutosNota != 0) {
        // An item of 200 in a products total of 1000 is 20 percent, so a discount of 50 gives it
        // 10.00 and expenses of 30 give it 6.00.
        if (descontoNota > 0) rateioDesconto = R2(valorItem * 100 / totalProdutosNota * descontoNota / 100);
        if (despesasNota > 0) rateioDespesa = R2(valorItem * 100 / totalProdutosNota * despesasNota / 100);
    }
    if (ajustaRateio == 1)
        AjustaRateioDescontoDespesa(rateioDesconto, rateioDespesa, valorItem, descontoNota, despesasNota, item, nota);

    auto recalcula = [&] {
        // A nonzero base from the caller is kept unless recalculaBase is 1, and an item without a
        // positive value never changes it.
        if (!((baseCalculo == 0 || recalculaBase == 1) && valorItem > 0)) return;
        double total = valorItem + adicional1 + rateioDespesa + adicional2;
        // With item 200, expenses 6 and discount 10 the amount is 196; a reduction of 10 percent
        // takes 19.60 and leaves 176.40. If the discount does not reduce the base, 206 less 20.60
        // leaves 185.40.
        double b = descontoNaoReduzBase == 0 ? total - rateioDesconto : total;
        baseCalculo = R2(b - R2(b * reducaoBase / 100));
    };

    if (caminhoGeral != 1 && tipoCalculo == 0) {  // exempt
        // Rate and reduction are cleared before recalcula, which reads them by reference, so an
        // exempt item gets an unreduced base.
        aliquota = 0;
        reducaoBase = 0;
        recalcula();
        if (calculaValor == 1) valorICMS = 0;
        return;
    }
    // Works on the base as received, without recalcula and regardless of calculaValor; the shares
    // computed above are still returned.
    if (caminhoGeral != 1 && tipoCalculo == 1) {  // value only
        valorICMS = R2(baseCalculo * aliquota / 100) * (1 - deducaoValor / 100);
        return;
    }
    recalcula();
    // Shares and base are already updated here, so a caller can ask for them and leave valorICMS
    // untouched.
    if (calculaValor != 1) return;
    // An installation that never set its country is a domestic one, not an error at the clerk's.
    const Variant pais = LeConfiguracao("codigo_pais_empresa");
    if (pais.IsNull() || pais.AsFloat() != 5860) {
        // The deduction applies after rounding: 176.40 at 18 percent gives 31.75, and a deduction
        // of 10 percent leaves 28.575, which is not rounded again.
        valorICMS = R2(baseCalculo * aliquota / 100) * (1 - deducaoValor / 100);
        return;
    }
    // The tax contained in the amount: units in the national currency, cents otherwise.
    Variant indice = BuscaValor("korva_mat.nota_entrada", "codigo_indice", "sequencial_nota_entrada", nota);
    Variant moeda = LeConfiguracao("moeda_nacional");
    // Whole units apply only when both codes are present and equal; if either is Null, cents are
    // used.
    int casas = (!indice.IsNull() && !moeda.IsNull() && indice == moeda) ? 0 : -2;
    baseCalculo = core::RoundTo(baseCalculo, casas);
    // The amount includes the tax, so 110000 at 10 percent is divided by 11, giving a tax of
    // 10000. A zero rate is handled apart because it would divide by zero.
    valorICMS = aliquota == 0 ? 0 : core::RoundTo(baseCalculo / ((100 + aliquota) / aliquota), casas);
    // The full tax leaves the base, here 100000, before the deduction is applied. Swapping these
    // two steps would leave part of the tax in the base.
    baseCalculo = baseCalculo - valorICMS;
    valorICMS = valorICMS * (1 - deducaoValor / 100);
}
