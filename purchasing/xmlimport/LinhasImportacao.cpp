/*
 * Builds the import grid's rows from a supplier's NF-e or CT-e and holds the rules those rows are
 * checked against. BuscaDeParaCategoria sets up a Preenchimento for one entry category, which
 * appends a row per item or service component, finds its material, and then takes the tax codes
 * either from the entry-tax rules or from what the category has learned. Order matters within a
 * row: quantity, unit and net value go in before the material, and the material before the rules,
 * which need its fiscal classification. Refusals during the fill are raised as
 * EDocumentoFornecedor, while the Valida functions return a message, empty when the value passes.
 * The functions outside the unnamed namespaces also work on a single row, without a whole fill.
 */
#include "purchasing/xmlimport/LinhasImportacao.h"

#include <algorithm>
#include <exception>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "purchasing/ConsultaVinculada.h"
#include "purchasing/xmlimport/LinhasImportacao.sql.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/GlobalSessao.h"

namespace xmlimport {

namespace {

using core::Currency;

// Goes through the number's decimal text rather than its binary value, so the amount is the one a
// reader would see. NULL becomes zero, so a caller that must tell the two apart has to test the
// field first, as AplicaSituacaoPisCofins does.
Currency MoedaDoCampo(const db::Field* f) {
    if (f->IsNull()) return {};
    Currency c;
    Currency::TryParse(core::DecimalText(f->AsFloat()), '.', c);
    return c;
}

Currency MoedaRegra(const Variant& v) {
    if (v.IsNull()) return {};
    Currency c;
    Currency::TryParse(core::DecimalText(v.AsFloat()), '.', c);
    return c;
}

std::string TextoRegra(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Writes the XML's value when the element was there.
void SePresente(Currency& campo, const Decimal& d) {
    // An absent element leaves whatever an earlier step put in the field, while a zero that is
    // present does overwrite it. The order of these calls against the rule and default steps
    // therefore decides which value stays.
    if (!d.Vazio()) campo = d.Moeda();
}

// Opens the query itself and reads the first column of its first row, so callers bind the
// parameters and must pass a query that selects a count.
std::int64_t Contagem(db::Query* q) {
    q->Open();
    return q->Fields(0)->AsInteger();
}

// The IPI situation as a DE key: without points, three characters with leading zeros.
std::string IpiComoChave(std::string s) {
    // "5.3" becomes "53" and then "053"; an empty situation becomes "000" and is looked up under
    // that key. Texts of three or more characters lose only their points.
    std::erase(s, '.');
    return s.size() >= 3 ? s : std::string(3 - s.size(), '0') + s;
}

// What the fill needs of the entry category. The defaults stand when the category is not found: no
// return, no interstate permission and no description.
struct CategoriaLinhas {
    std::string descricao;
    bool devolucao = false;
    bool permiteInterestadual = false;
    int calculaQtd = 0;
};

CategoriaLinhas LeCategoriaLinhas(std::int64_t categoria) {
    auto q = NovaQuery(LinhasImportacao_sql::Q_CategoriaEntrada);
    q->ParamByName("CATEGORIA")->SetAsInteger(categoria);
    q->Open();
    CategoriaLinhas c;
    if (q->IsEmpty()) return c;
    c.descricao = q->FieldByName("DESCRICAO")->AsString();
    c.devolucao = q->FieldByName("DEVOLUCAO")->AsInteger() == 1;
    c.permiteInterestadual = q->FieldByName("PERMITIR_TRANSP_INTERESTADUAL")->AsInteger() == 1;
    c.calculaQtd = static_cast<int>(q->FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger());
    return c;
}

// The whole fill shares one set of queries, opened again per row.
class Preenchimento {
public:
    // Reads the category once for the whole fill. The grid, the document and the context are kept
    // by reference, so all three must outlive this object.
    Preenchimento(GradeImportacao& g, const DocumentoFornecedor& d, const ContextoLinhas& c)
        : grade_(g), doc_(d), ctx_(c), categoria_(LeCategoriaLinhas(c.categoria)),
          excecao_(ExcecaoInterestadual(c.categoria, categoria_.permiteInterestadual, c.ufDestinatario)) {}

    void NFe();
    void CTe();

private:
    std::string Um(const std::vector<std::string>& consulta, std::initializer_list<std::pair<const char*, std::string>> textos,
                   std::initializer_list<std::pair<const char*, std::int64_t>> numeros, const char* coluna);
    void EscreveCfop(LinhaImportacao& l, const std::string& v);
    void EscreveIcms(LinhaImportacao& l, const std::string& v);
    void EscreveIpi(LinhaImportacao& l, const std::string& v);
    void EscreveCofins(LinhaImportacao& l, const std::string& v);
    void Regras(LinhaImportacao& l);
    std::vector<std::string> Linhas(const LinhaImportacao& l) const;

    GradeImportacao& grade_;
    const DocumentoFornecedor& doc_;
    const ContextoLinhas& ctx_;
    // Must stay declared before excecao_: members are initialised in declaration order, and the
    // exception is worked out from this category's permission.
    CategoriaLinhas categoria_;
    bool excecao_;
};

// One-value lookup for the learned codes: binds the text and the integer parameters by name and
// gives the column of the first row as text.
std::string Preenchimento::Um(const std::vector<std::string>& consulta, std::initializer_list<std::pair<const char*, std::string>> textos,
                              std::initializer_list<std::pair<const char*, std::int64_t>> numeros,
                              const char* coluna) {
    auto q = NovaQuery(consulta);
    for (const auto& [n, v] : textos) q->ParamByName(n)->SetAsString(v);
    for (const auto& [n, v] : numeros) q->ParamByName(n)->SetAsInteger(v);
    q->Open();
    // The || binds tighter than the ?:, so a result without rows and a NULL column both give "".
    // Callers read that as "nothing learned" and cannot tell the two cases apart.
    return q->IsEmpty() || q->FieldByName(coluna)->IsNull() ? std::string() : q->FieldByName(coluna)->AsString();
}

// Puts the code in the row before checking it, so a refused code is still there when the exception
// leaves. An empty code is accepted as it is. Two checks follow: the first digit against the
// operation, then the existence of the nature in the register under the same restriction.
void Preenchimento::EscreveCfop(LinhaImportacao& l, const std::string& v) {
    l.cfopPara = v;
    if (v.empty()) return;
    // The older window takes the supplier's CFOP rule for a CT-e too, without exceptions.
    const bool anterior = ctx_.geracaoAnterior;
    const std::string erro = anterior ? ValidaCfopParaAnterior(l)
                                      : ValidaCfopPara(doc_.especie, l, ctx_.emitente.uf, ctx_.ufDestinatario, excecao_);
    if (!erro.empty()) throw EDocumentoFornecedor(erro);
    // A CT-e in the current window gets digit 0 here because its nature is restricted by kind, not
    // by digit. For the rest the supplier's CFOP decides: "6102" gives 2.
    const int digito = doc_.especie == Especie::NFe || anterior
                           ? DigitoCfopPermitido(Especie::NFe, l.cfopDe, ctx_.emitente.uf, ctx_.ufDestinatario, excecao_)
                           : 0;
    std::string tipo = "-";
    // The kind restricts the search only when no digit does. A CT-e from SP to RJ without an
    // exception gives digit 0 and "FE"; within one state it gives "DE". An NF-e with "5102" gives
    // digit 1 and keeps "-". The exception lifts the kind in the current window, not in the older
    // one.
    if (digito == 0 && (!excecao_ || anterior)) tipo = ctx_.emitente.uf == ctx_.ufDestinatario ? "DE" : "FE";
    auto q = NovaQuery(LinhasImportacao_sql::Q_NaturezaPermitida);
    q->ParamByName("CFOP")->SetAsInteger(NumeroInteiro(v));
    q->ParamByName("DIGITO")->SetAsInteger(digito);
    q->ParamByName("TIPO_NATUREZA")->SetAsString(tipo);
    if (Contagem(q.get()) == 0) throw EDocumentoFornecedor("CFOP Inválido, ou não cadastrado!");
}

// Raises on a situation that is not registered. In a CT-e row it may also clear the rate, so a
// rate meant to be subject to that rule has to be written before this call.
void Preenchimento::EscreveIcms(LinhaImportacao& l, const std::string& v) {
    l.icmsPara = v;
    if (v.empty()) return;
    auto q = NovaQuery(LinhasImportacao_sql::Q_SituacaoIcms);
    q->ParamByName("SITUACAO")->SetAsString(v);
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("ICMS inválido.");
    // A CT-e row keeps its rate only under a taxed situation.
    if (doc_.especie == Especie::CTe && q->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsString() != "1")
        l.aliquotaIcms = Currency();
}

// Follows the ICMS pattern: an empty code blanks the field and leaves the rate alone, an unknown
// one raises, and an untaxed one clears a CT-e row's rate.
void Preenchimento::EscreveIpi(LinhaImportacao& l, const std::string& v) {
    l.ipiPara = v;
    if (v.empty()) return;
    auto q = NovaQuery(LinhasImportacao_sql::Q_SituacaoIpi);
    q->ParamByName("SITUACAO")->SetAsString(v);
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("IPI inválido.");
    if (doc_.especie == Especie::CTe && q->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsString() != "1")
        l.aliquotaIPI = Currency();
}

// An empty code blanks the field and leaves the PIS and COFINS rates, bases and amounts as they
// are.
void Preenchimento::EscreveCofins(LinhaImportacao& l, const std::string& v) {
    l.cofinsPara = v;
    if (v.empty()) return;
    AplicaSituacaoPisCofins(l);
}

}  // namespace

// One situation serves both taxes. It reads the code from the row, so cofinsPara must be set
// first, and an unknown code raises before any rate is touched. Rates and missing bases are
// written here; the tax amounts are not.
void AplicaSituacaoPisCofins(LinhaImportacao& l) {
    auto q = NovaQuery(LinhasImportacao_sql::Q_SituacaoPisCofins);
    q->ParamByName("SITUACAO")->SetAsInteger(NumeroInteiro(l.cofinsPara));
    q->Open();
    if (q->IsEmpty()) throw EDocumentoFornecedor("PIS/Cofins inválido.");
    // The situation's rate: non-cumulative, else cumulative, else 0 unless it is taxed.
    const bool tributado = q->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsString() == "1";
    // An empty optional means "keep the row's rate", which happens for a taxed situation with no
    // rate of its own, so that the document's rate survives. With NULL in the first column and
    // 0.65 in the second the result is 0.65; with both NULL and an untaxed situation it is zero.
    auto taxa = [&](const char* naoCumulativo, const char* cumulativo) -> std::optional<Currency> {
        if (!q->FieldByName(naoCumulativo)->IsNull()) return MoedaDoCampo(q->FieldByName(naoCumulativo));
        if (!q->FieldByName(cumulativo)->IsNull()) return MoedaDoCampo(q->FieldByName(cumulativo));
        if (!tributado) return Currency();
        return std::nullopt;
    };
    if (const auto p = taxa("ALIQ_PIS_NAO_CUMULATIVO", "ALIQ_PIS_CUMULATIVO")) {
        l.aliquotaPis = *p;
        // A base is supplied only where the row has none and the rate is above zero: net value
        // 90.00, base 0 and rate 1.65 give a base of 90.00. The net value must already be in the
        // row by then.
        if (l.baseCalculoPIS == Currency() && *p > Currency()) l.baseCalculoPIS = l.produtoValorLiquido;
    }
    if (const auto c = taxa("ALIQ_COFINS_NAO_CUMULATIVO", "ALIQ_COFINS_CUMULATIVO")) {
        l.aliquotaCofins = *c;
        if (l.baseCalculoCofins == Currency() && *c > Currency()) l.baseCalculoCofins = l.produtoValorLiquido;
    }
}

namespace {

// The material and category lines that the three "rule not found" messages share.
std::vector<std::string> Preenchimento::Linhas(const LinhaImportacao& l) const {
    return {" Produto: " + l.produtoPara + " - " + l.descricaoProdutoPara,
            " Categoria: " + std::to_string(ctx_.categoria) + " - " + categoria_.descricao};
}

std::string Junta(const std::vector<std::string>& linhas) {
    std::string r;
    for (const std::string& l : linhas) r += (r.empty() ? "" : "\r") + l;
    return r;
}

// Looks up ICMS, IPI and PIS/COFINS rules one after the other and writes their codes and rates
// straight into the row, without the checks of the Escreve methods. The row must already have its
// fiscal classification, which all three searches use. Bases and tax amounts are left to the
// caller.
void Preenchimento::Regras(LinhaImportacao& l) {
    const EmitenteImportacao& e = ctx_.emitente;
    // A return category deals with the other party as a customer, so that party's customer
    // classification is used in place of the supplier one.
    const int enquadramento = categoria_.devolucao ? e.enquadramentoCliente : e.enquadramentoFornecedor;
    const std::string data = core::FormatDateTime("dd/mm/yyyy", ctx_.dataEntrada);
    // Wraps one tax's lookup. In the current window the first failure is raised again with the
    // tax's name and ends the fill. In the older one the failure is told and the next tax is still
    // tried, so a row may carry rule values for one tax and earlier values for another.
    auto bloco = [this](const char* imposto, auto corpo) {
        try {
            corpo();
        } catch (const std::exception& x) {
            const std::string erro = std::string("Ocorreu um erro ao buscar as Regras de Impostos de ") + imposto + ": \r";
            if (!ctx_.geracaoAnterior) throw EDocumentoFornecedor(erro + x.what());
            // The older window shows the reason, then the block's silent stop, and goes on.
            if (ctx_.avisa) {
                ctx_.avisa(x.what());
                ctx_.avisa(erro + "Operation aborted");
            }
            // Raised even when there is no callback to show the messages, so the caller can still
            // tell that a block failed.
            grade_.fechar = true;
        }
    };
    bloco("ICMS", [&] {
        const TRetornaRegra r = RetornaRegraICMS(ctx_.categoria, e.uf, ctx_.ufEmpresa, e.natureza, enquadramento,
                                                 l.idClassificacaoFiscal, ctx_.dataEntrada);
        // The check comes before the first assignment: when no rule is found, the row's ICMS
        // fields stay as they were.
        if (!RegraEncontrada(r)) {
            std::vector<std::string> m = {"Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: "};
            for (const std::string& x : Linhas(l)) m.push_back(x);
            m.push_back(" UF Origem: " + e.uf);
            m.push_back(" UF Destino: " + ctx_.ufEmpresa);
            m.push_back(" Natureza: " + std::to_string(e.natureza));
            m.push_back(" Enquadramento: " + EnquadramentoDescricao(enquadramento));
            m.push_back(" Data Entrada: " + data);
            throw EDocumentoFornecedor(Junta(m));
        }
        // The positions belong to the result of RetornaRegraICMS and differ from those of the
        // other two searches, so a change of that result's layout has to be followed here.
        l.idParametroICMS = r[0].AsInteger();
        l.cfopPara = TextoRegra(r[8]);
        l.icmsPara = TextoRegra(r[9]);
        l.aliquotaIcms = MoedaRegra(r[10]);
        // In the older window a CT-e row keeps the reduction it had; in the other cases the rule's
        // value replaces it, with zero for NULL.
        if (!ctx_.geracaoAnterior || doc_.especie == Especie::NFe) l.reducaoIcms = MoedaRegra(r[11]);
        l.formatoIcmsStRetido.reset();
        // The size is tested first because a shorter result has no position 25. Without that
        // position, with NULL in it, or in the older window, the row ends up with no format
        // because of the reset just before.
        if (r.size() > 25 && !r[25].IsNull() && !ctx_.geracaoAnterior)
            l.formatoIcmsStRetido = static_cast<int>(r[25].AsFloat());
    });
    bloco("IPI", [&] {
        const TRetornaRegra r = RetornaRegraIPI(ctx_.categoria, l.idClassificacaoFiscal, e.idEntidade, ctx_.dataEntrada);
        if (!RegraEncontrada(r)) {
            std::vector<std::string> m = {"Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: "};
            for (const std::string& x : Linhas(l)) m.push_back(x);
            m.push_back(" Fornecedor: " + std::to_string(e.idEntidade) + " - " + e.nome);
            m.push_back(" Data Entrada: " + data);
            m.push_back("Classificação Fiscal: " + std::to_string(l.idClassificacaoFiscal));
            throw EDocumentoFornecedor(Junta(m));
        }
        l.idParametroIPI = r[0].AsInteger();
        l.ipiPara = TextoRegra(r[5]);
        l.aliquotaIPI = MoedaRegra(r[6]);
    });
    bloco("PISCOFINS", [&] {
        const TRetornaRegra r = RetornaRegraPisCofins(ctx_.categoria, l.idClassificacaoFiscal, enquadramento,
                                                      e.idEntidade, ctx_.dataEntrada);
        if (!RegraEncontrada(r)) {
            std::vector<std::string> m = {
                "Não foi encontrado uma Regra de impostos de PISCOFINS para entrada desse produto: "};
            for (const std::string& x : Linhas(l)) m.push_back(x);
            m.push_back(" UF Origem: " + e.uf);
            m.push_back(" UF Destino: " + ctx_.ufEmpresa);
            m.push_back(" Natureza: " + std::to_string(e.natureza));
            m.push_back(" Enquadramento: " + EnquadramentoDescricao(enquadramento));
            throw EDocumentoFornecedor(Junta(m));
        }
        l.idParametroPISCOFINS = r[0].AsInteger();
        l.cofinsPara = TextoRegra(r[8]);
        l.aliquotaPis = MoedaRegra(r[9]);
        l.aliquotaCofins = MoedaRegra(r[10]);
    });
    grade_.mostraRegras = true;
}

// Each item goes through the same steps: values, material, learned codes, then either the rules or
// the learned codes with the XML's tax amounts. The row is appended before it is filled, so an
// exception leaves the earlier rows and the partly filled one in the grid.
void Preenchimento::NFe() {
    grade_.calculaQtd = categoria_.calculaQtd;
    for (const Item& it : doc_.itens) {
        grade_.linhas.emplace_back();
        // Taken anew for each item, since appending a row may move the earlier ones and leave an
        // old reference dangling.
        LinhaImportacao& l = grade_.linhas.back();
        l.produtoDe = it.codigo;
        l.produtoDescricao = core::LeftStr(it.descricao, 40);  // characters: an accent is never split
        l.idItem = it.numero;
        l.produtoQtde = it.quantidade.Moeda();
        l.unidadeMedida = it.unidade;
        l.produtoUnitario = it.unitario.Moeda();
        l.produtoValor = it.valor.Moeda();
        SePresente(l.valorFrete, it.frete);
        SePresente(l.descontoItem, it.desconto);
        SePresente(l.despesasAcessorias, it.outras);
        // Net value is the item's value less discount plus other expenses, with freight left out:
        // 100.00 with 10.00 off and 5.00 of expenses gives 95.00. It is settled early because the
        // PIS and COFINS steps use it as a base.
        l.produtoValorLiquido = l.produtoValor;
        if (l.descontoItem > Currency()) l.produtoValorLiquido -= l.descontoItem;
        if (l.despesasAcessorias > Currency()) l.produtoValorLiquido += l.despesasAcessorias;
        l.cfopDe = it.cfop;

        // The supplier's product code means something only together with the issuer's CNPJ, so
        // both are the key. When nothing is found the row stays without material and the fill goes
        // on.
        auto mf = NovaQuery(LinhasImportacao_sql::Q_MaterialFornecedor);
        mf->ParamByName("CNPJ")->SetAsString(ctx_.cnpjEmitente);
        mf->ParamByName("CODIGO_PRODUTO")->SetAsString(it.codigo);
        mf->Open();
        const bool achou = !mf->IsEmpty();
        std::int64_t fornecedorMaterial = 0;
        if (achou) {
            l.idClassificacaoFiscal = mf->FieldByName("ID_CLASSIFICACAO_FISCAL")->AsInteger();
            fornecedorMaterial = mf->FieldByName("CODIGO_FORNECEDOR")->AsInteger();
            l.produtoPara = mf->FieldByName("CODIGO_MATERIAL")->AsString();
            // Needs the quantity and the XML's unit already in the row, as it works out the
            // converted quantity from them. A material that is not available raises here and ends
            // the fill.
            AplicaMaterial(l, ctx_.empresa, ctx_.ordensCompra);
        }
        const std::string natPara =
            Um(LinhasImportacao_sql::Q_NatOperacao, {},
               {{"CFOP", NumeroInteiro(it.cfop)}, {"CATEGORIA", ctx_.categoria}}, "CODIGO_NATUREZA_OPERACAO_PARA");

        l.icmsDe = it.icms.situacao;
        const std::string stPara = Um(LinhasImportacao_sql::Q_STIcmsPara, {{"CODIGO_ST_DE", it.icms.situacao}},
                                      {{"CATEGORIA", ctx_.categoria}}, "CODIGO_ST_PARA");
        l.ipiDe = it.ipi.situacao;
        const std::string ipiPara =
            Um(LinhasImportacao_sql::Q_IPIPara, {{"CODIGO_SITUACAO_IPI_DE", IpiComoChave(it.ipi.situacao)}},
               {{"CATEGORIA", ctx_.categoria}}, "CODIGO_SITUACAO_IPI_PARA");
        l.cofinsDe = it.pis.situacao;  // the PIS situation stands for both

        // Under the rules the older window takes none of the XML's tax rates, bases or amounts;
        // the current one, just after, still takes the retained ST from the XML.
        if (ctx_.automatico && ctx_.geracaoAnterior) {
            Regras(l);
            continue;
        }
        if (ctx_.automatico) {
            Regras(l);
            SePresente(l.aliquotaIcmsStRetido, it.icms.aliquotaSt);
            SePresente(l.baseCalculoIcmsStRetido, it.icms.baseSt);
            SePresente(l.aliquotaRedIcmsStRetido, it.icms.reducaoSt);
            SePresente(l.valorIcmsStRetido, it.icms.valorSt);
            continue;
        }
        EscreveCfop(l, natPara);
        EscreveIcms(l, stPara);
        std::string ipi = ipiPara;
        // With no IPI in the XML, the situation recorded for the same material, nature and
        // supplier replaces the learned one, even when it is blank. When that query finds nothing,
        // the learned code stays.
        if (it.ipi.situacao.empty() && achou && !ctx_.geracaoAnterior) {
            auto u = NovaQuery(LinhasImportacao_sql::Q_UltimoLancamento);
            u->ParamByName("CODIGO_MATERIAL")->SetAsInteger(NumeroInteiro(l.produtoPara));
            u->ParamByName("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(NumeroInteiro(natPara));
            u->ParamByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedorMaterial);
            u->Open();
            if (!u->IsEmpty()) ipi = u->FieldByName("SITUACAO_TRIBUTARIA_IPI")->AsString();
        }
        EscreveIpi(l, ipi);

        // The XML's figures go in first so that the category's default rates and the situation's
        // own rates, further down, can replace them.
        SePresente(l.aliquotaCofins, it.cofins.aliquota);
        SePresente(l.baseCalculoCofins, it.cofins.base);
        SePresente(l.valorCofins, it.cofins.valor);
        SePresente(l.aliquotaPis, it.pis.aliquota);
        SePresente(l.baseCalculoPIS, it.pis.base);
        SePresente(l.valorPIS, it.pis.valor);
        auto pc = NovaQuery(LinhasImportacao_sql::Q_PISCofinsPara);
        pc->ParamByName("CODIGO_ST_DE")->SetAsString(it.cofins.situacao);
        pc->ParamByName("CODIGO_EMPRESA")->SetAsInteger(ctx_.empresa);
        pc->ParamByName("CATEGORIA")->SetAsInteger(ctx_.categoria);
        pc->Open();
        // Without a mapping for the situation the PARA code is blanked, and the XML's rates and
        // amounts remain.
        if (pc->IsEmpty()) {
            EscreveCofins(l, "");
        } else if (ctx_.geracaoAnterior) {
            EscreveCofins(l, pc->FieldByName("CODIGO_ST_PIS_COFINS_PARA")->AsString());
        } else {
            // A default above zero replaces the XML's rate and the amount is worked out again:
            // base 200.00 at 1.65 gives 3.30. A zero or NULL default changes nothing. A single row
            // with a default opens the rate columns for the whole grid, as nothing here lowers the
            // flag again.
            if (const Currency p = MoedaDoCampo(pc->FieldByName("ALIQ_PIS_DEFAULT")); p > Currency()) {
                l.aliquotaPis = p;
                if (l.baseCalculoPIS == Currency()) l.baseCalculoPIS = l.produtoValorLiquido;
                l.valorPIS = PercentualCentavos(l.baseCalculoPIS, p, true);
                grade_.permiteAlterarAliqPISCOFINS = true;
            }
            if (const Currency c = MoedaDoCampo(pc->FieldByName("ALIQ_COFINS_DEFAULT")); c > Currency()) {
                l.aliquotaCofins = c;
                if (l.baseCalculoCofins == Currency()) l.baseCalculoCofins = l.produtoValorLiquido;
                l.valorCofins = PercentualCentavos(l.baseCalculoCofins, c, true);
                grade_.permiteAlterarAliqPISCOFINS = true;
            }
            // Comes after the defaults because a rate carried by the situation takes precedence,
            // while a taxed situation without one leaves the default in place.
            EscreveCofins(l, pc->FieldByName("CODIGO_ST_PIS_COFINS_PARA")->AsString());
        }

        // These stay in the row under an untaxed PARA code too: the clearing in EscreveIcms and
        // EscreveIpi applies to CT-e rows.
        SePresente(l.aliquotaIcms, it.icms.aliquota);
        SePresente(l.aliquotaIcmsST, it.icms.aliquotaSt);
        SePresente(l.aliquotaIPI, it.ipi.aliquota);
        SePresente(l.baseCalculoIcms, it.icms.base);
        SePresente(l.baseCalculoIcmsST, it.icms.baseSt);
        SePresente(l.baseCalculoIPI, it.ipi.base);
        SePresente(l.valorIcms, it.icms.valor);
        SePresente(l.valorIcmsST, it.icms.valorSt);
        if (ctx_.geracaoAnterior) {
            // In the older window the XML's reduction is taken only when the context asks for it;
            // otherwise the row keeps its own.
            if (ctx_.reducaoIcmsDoXml) SePresente(l.reducaoIcms, it.icms.reducao);
            if (!it.ipi.valor.Vazio()) l.valorIPI = it.ipi.valor.Moeda();
            grade_.mostraRegras = false;
            continue;
        }
        SePresente(l.reducaoIcms, it.icms.reducao);
        SePresente(l.valorIcmsStRetido, it.icms.valorSt);
        SePresente(l.aliquotaIcmsStRetido, it.icms.aliquotaSt);
        SePresente(l.aliquotaRedIcmsStRetido, it.icms.reducaoSt);
        SePresente(l.baseCalculoIcmsStRetido, it.icms.baseSt);
        const std::string& st = it.icms.valorSt.Texto();
        if (!st.empty() && st != "0") l.formatoIcmsStRetido = 1;
        else l.formatoIcmsStRetido.reset();
        if (!it.ipi.valor.Vazio()) {
            l.valorIPI = it.ipi.valor.Moeda();
            // Has to come after the PIS and COFINS steps, which may have copied the net value into
            // the bases: any earlier and the IPI would enter the PIS base twice. With net value
            // and both bases at 95.00 and an IPI of 5.00, net value and PIS base become 100.00 and
            // the COFINS base stays 95.00.
            l.produtoValorLiquido += l.valorIPI;
            // Only the PIS base takes the IPI; the COFINS base keeps its value.
            if (l.baseCalculoPIS != Currency()) l.baseCalculoPIS += l.valorIPI;
        }
        grade_.mostraRegras = false;
    }
}

// Component i's share of a value of the whole service, in proportion to its value, to the
// cent; the last component takes what the others left.
Currency ParteDoComponente(Currency valor, const std::vector<Componente>& componentes, std::size_t i) {
    // With three components of 30.00 and a value of 100.00 the shares are 33.33, 33.33 and 33.34.
    Currency soma;
    for (const Componente& c : componentes) soma += c.valor.Moeda();
    // Also guards the division: when the components add up to zero there is no proportion to
    // follow, so the last one takes the whole value and the others zero.
    if (componentes.size() < 2 || soma == Currency()) return i + 1 == componentes.size() ? valor : Currency();
    if (i + 1 < componentes.size()) return (valor * componentes[i].valor.Moeda() / soma).RoundToCentsHalfUp();
    // Repeats the rounding used for the other components exactly; any difference between the two
    // formulas would stop the shares from adding up to the value.
    Currency outras;
    for (std::size_t k = 0; k + 1 < componentes.size(); ++k)
        outras += (valor * componentes[k].valor.Moeda() / soma).RoundToCentsHalfUp();
    return valor - outras;
}

// A component with an import parameter takes its material, codes and rates from it; one without
// goes by the category's learned codes or the rules, and ends with no unit, freight, discount or
// expenses.
void Preenchimento::CTe() {
    // A copy, because a document without components gets a single "FRETE" component worth the
    // whole service, and the document itself is not to change.
    std::vector<Componente> componentes = doc_.componentes;
    if (componentes.empty()) componentes.push_back({"FRETE", doc_.valorPrestacao});
    // Set after its use within a row, so it affects the later rows only. The first component
    // without a parameter is looked up with an empty situation, that is "000"; once it has been
    // filled from the learned codes, the next such component shows and looks up "053".
    std::string cstIpi;  // what the previous component settled
    const Icms& icms = doc_.icmsCte;
    for (std::size_t i = 0; i < componentes.size(); ++i) {
        grade_.linhas.emplace_back();
        LinhaImportacao& l = grade_.linhas.back();
        l.idItem = static_cast<std::int64_t>(i);
        l.produtoDescricao = core::LeftStr(componentes[i].nome, 40);
        l.produtoUnitario = l.produtoValor = l.produtoValorLiquido = componentes[i].valor.Moeda();
        l.produtoQtde = Currency(1);

        // Import parameters are found by the category and the component's full name, not by the 40
        // characters shown in the row.
        auto p = NovaQuery(LinhasImportacao_sql::Q_BuscaParametroImport);
        p->ParamByName("P_SEQUENCIAL_CATEGORIA")->SetAsInteger(ctx_.categoria);
        p->ParamByName("P_MATERIAL")->SetAsString(componentes[i].nome);
        p->Open();
        l.cfopDe = doc_.cfop;
        const std::string natPara =
            Um(LinhasImportacao_sql::Q_NatOperacao, {},
               {{"CFOP", NumeroInteiro(doc_.cfop)}, {"CATEGORIA", ctx_.categoria}}, "CODIGO_NATUREZA_OPERACAO_PARA");
        l.icmsDe = icms.situacao;
        const std::string stPara = Um(LinhasImportacao_sql::Q_STIcmsPara, {{"CODIGO_ST_DE", icms.situacao}},
                                      {{"CATEGORIA", ctx_.categoria}}, "CODIGO_ST_PARA");
        if (!p->IsEmpty()) {
            l.idClassificacaoFiscal = p->FieldByName("ID_CLASSIFICACAO_FISCAL")->AsInteger();
            l.unidadeMedida = p->FieldByName("UNIDADE_MEDIDA")->AsString();
            l.produtoPara = p->FieldByName("CODIGO_MATERIAL")->AsString();
            AplicaMaterial(l, ctx_.empresa, ctx_.ordensCompra);
            // Written after AplicaMaterial, which puts the material's registered name in this
            // field; the parameter's description is the one to show.
            l.descricaoProdutoPara = p->FieldByName("MATERIAL_DESCRICAO_DE")->AsString();
            // The older window writes the parameter's codes and rates first: a rule block that
            // fails then leaves them in the row.
            if (ctx_.geracaoAnterior) {
                EscreveIcms(l, p->FieldByName("CST_ICMS")->AsString());
                EscreveIpi(l, p->FieldByName("CST_IPI")->AsString());
                EscreveCofins(l, p->FieldByName("CST_PIS_COFINS")->AsString());
                l.aliquotaIPI = MoedaDoCampo(p->FieldByName("ALIQUOTA_IPI"));
                l.aliquotaPis = MoedaDoCampo(p->FieldByName("ALIQUOTA_PIS"));
                l.aliquotaCofins = MoedaDoCampo(p->FieldByName("ALIQUOTA_COFINS"));
                l.aliquotaIcms = MoedaDoCampo(p->FieldByName("ALIQUOTA_ICMS"));
            }
            if (ctx_.automatico) {
                Regras(l);
                continue;
            }
            // Rates come before situations on purpose. EscreveIcms and EscreveIpi clear the rate
            // of an untaxed situation, and the PIS/COFINS situation puts its own rates over these;
            // in the reverse order the parameter's rates would undo that.
            l.aliquotaIPI = MoedaDoCampo(p->FieldByName("ALIQUOTA_IPI"));
            l.aliquotaPis = MoedaDoCampo(p->FieldByName("ALIQUOTA_PIS"));
            l.aliquotaCofins = MoedaDoCampo(p->FieldByName("ALIQUOTA_COFINS"));
            l.aliquotaIcms = MoedaDoCampo(p->FieldByName("ALIQUOTA_ICMS"));
            EscreveIcms(l, p->FieldByName("CST_ICMS")->AsString());
            EscreveIpi(l, p->FieldByName("CST_IPI")->AsString());
            EscreveCofins(l, p->FieldByName("CST_PIS_COFINS")->AsString());
            EscreveCfop(l, natPara);
            // A learned ICMS code replaces the parameter's. The test matters because EscreveIcms
            // with an empty text would blank the code just written.
            if (!stPara.empty()) EscreveIcms(l, stPara);
            grade_.mostraRegras = false;
            continue;
        }
        l.ipiDe = cstIpi;
        const std::string ipiPara =
            Um(LinhasImportacao_sql::Q_IPIPara, {{"CODIGO_SITUACAO_IPI_DE", IpiComoChave(cstIpi)}},
               {{"CATEGORIA", ctx_.categoria}}, "CODIGO_SITUACAO_IPI_PARA");
        if (ctx_.automatico) {
            Regras(l);
            // The rules' PIS and COFINS codes and rates stay in the row; only the bases and
            // amounts are zeroed.
            l.baseCalculoCofins = l.valorCofins = l.baseCalculoPIS = l.valorPIS = Currency();
        } else {
            EscreveCfop(l, natPara);
            EscreveIcms(l, stPara);
            cstIpi = "053";
            if (!ipiPara.empty()) EscreveIpi(l, ipiPara);
            // Without an import parameter there is no source for PIS and COFINS on this path, so
            // codes, rates, bases and amounts are all cleared.
            l.aliquotaCofins = l.aliquotaPis = Currency();
            l.baseCalculoPIS = l.baseCalculoCofins = l.valorPIS = l.valorCofins = Currency();
            l.cofinsDe.clear();
            l.cofinsPara.clear();
            SePresente(l.aliquotaIcms, icms.aliquota);
            SePresente(l.aliquotaIcmsST, icms.aliquotaSt);
            SePresente(l.baseCalculoIcms, icms.base);
            SePresente(l.baseCalculoIcmsST, icms.baseSt);
            // The document's ICMS is the whole service's: each component row takes its share
            // (the last what the others left), so the rows of one item add up to it once.
            if (!icms.valor.Vazio()) l.valorIcms = ParteDoComponente(icms.valor.Moeda(), componentes, i);
            if (!icms.valorSt.Vazio()) l.valorIcmsST = ParteDoComponente(icms.valorSt.Moeda(), componentes, i);
            l.aliquotaIPI = l.baseCalculoIPI = l.valorIPI = Currency();
            grade_.mostraRegras = false;
        }
        l.valorFrete = l.descontoItem = l.despesasAcessorias = Currency();
        l.unidadeMedida.clear();
    }
}

// Changes the letters a to z only, so the bytes of accented characters pass through untouched.
std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

// Zero stands for "not a number": "00123" gives 123, while "", "12a", "-5" and " 7" give 0. The
// limit of 15 characters keeps std::stoll within range, so this does not throw.
std::int64_t NumeroInteiro(const std::string& t) {
    if (t.empty() || t.size() > 15) return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    return std::stoll(t);
}

// Spaces around either part are allowed: " 2023 / 45 " gives 2023 and 45. A line without a slash,
// with an empty part, or with a second slash as in "2023/45/1" gives nothing. The ten-digit limit
// keeps the conversion within range.
std::optional<std::pair<std::int64_t, std::int64_t>> ReferenciaOrdemCompra(const std::string& linha) {
    const std::string t = core::Trim(linha);
    const std::size_t barra = t.find('/');
    if (barra == std::string::npos) return std::nullopt;
    auto numero = [](const std::string& s) -> std::optional<std::int64_t> {
        const std::string n = core::Trim(s);
        if (n.empty() || n.size() > 10 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoll(n);
    };
    const auto ano = numero(t.substr(0, barra)), ordem = numero(t.substr(barra + 1));
    if (!ano || !ordem) return std::nullopt;
    return std::pair(*ano, *ordem);
}

// The first order that the query finds decides for the whole list, and the later ones are not
// looked at. Lines that name no order are skipped, and a NULL mark or no order found counts as not
// direct.
bool OrdemCompraDireta(const std::vector<std::string>& ordens) {
    for (const std::string& l : ordens) {
        const auto ref = ReferenciaOrdemCompra(l);
        if (!ref) continue;
        auto q = compras::vinculos::Abre(LinhasImportacao_sql::Q_OrdemDireta,
                      {{"ANO_ORDEM_COMPRA", compras::vinculos::Chave(ref->first)},
                                        {"NUMERO_ORDEM_COMPRA", compras::vinculos::Chave(ref->second)}});
        if (!q->IsEmpty()) return !q->FieldByName("DIRETA")->IsNull() && q->FieldByName("DIRETA")->AsInteger() == 1;
    }
    return false;
}

// Without a category nothing is read or written. Rows are appended to what the grid already holds,
// so a caller that wants a fresh load must empty it first.
void BuscaDeParaCategoria(GradeImportacao& grade, const DocumentoFornecedor& d, const ContextoLinhas& c) {
    if (c.categoria <= 0) return;
    Preenchimento p(grade, d, c);
    if (d.especie == Especie::NFe)
        p.NFe();
    else
        p.CTe();
}

namespace {

// What the linked orders say of the material's direct application and warehouse; none when
// no order buys it.
std::optional<std::pair<int, std::int64_t>> AplicacaoDasOrdens(std::int64_t material, std::int64_t empresa,
                                                               const std::vector<std::string>& ordens,
                                                               int aplicacaoMaterial, std::int64_t almoxarifadoMaterial) {
    // Settled once for the whole list, so every order is read with the same query even when the
    // list mixes the two kinds.
    const bool direta = OrdemCompraDireta(ordens);
    for (const std::string& linha : ordens) {
        const auto ref = ReferenciaOrdemCompra(linha);
        if (!ref) continue;
        auto q = NovaQuery(direta ? LinhasImportacao_sql::Q_AplicacaoOrdemDireta
                                  : LinhasImportacao_sql::Q_AplicacaoOrdemSolicitacao);
        q->ParamByName("ANO_ORDEM_COMPRA")->SetAsInteger(ref->first);
        q->ParamByName("NUMERO_ORDEM_COMPRA")->SetAsInteger(ref->second);
        q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(material);
        if (direta) q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        q->Open();
        // An order that does not hold the material passes the question to the next line; the first
        // one that holds it gives the answer.
        if (q->IsEmpty()) continue;
        if (direta) {
            const std::string tipo = core::Trim(q->FieldByName("TIPO_APLICACAO")->AsString());
            // In a direct order "A" means direct application and "E" does not; for another type
            // the material's own setting holds. The warehouse is the material's in each case.
            return std::pair{tipo == "A" ? 1 : tipo == "E" ? 0 : aplicacaoMaterial, almoxarifadoMaterial};
        }
        // An item bought without a request, or from one of no kind, keeps the material's rule.
        const db::Field* tipo = q->FieldByName("TIPO");
        // Request type 2 means direct application and the other types mean stock. A NULL type
        // keeps the material's setting, just as a NULL warehouse keeps its warehouse.
        const int aplicacao = tipo->IsNull() ? aplicacaoMaterial : tipo->AsInteger() == 2 ? 1 : 0;
        const db::Field* almox = q->FieldByName("CODIGO_ALMOXARIFADO");
        return std::pair{aplicacao, almox->IsNull() ? almoxarifadoMaterial : almox->AsInteger()};
    }
    return std::nullopt;
}

}  // namespace

// Completes a row from its material code: name, fiscal classification, units, conversion factor,
// direct application and warehouse. The row's quantity and unit must be there already. A row
// without a code is left alone.
void AplicaMaterial(LinhaImportacao& l, std::int64_t empresa, const std::vector<std::string>& ordens) {
    if (l.produtoPara.empty()) return;
    auto q = NovaQuery(LinhasImportacao_sql::Q_Material);
    q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(NumeroInteiro(l.produtoPara));
    q->ParamByName("UNIDADE_MEDIDA_XML")->SetAsString(Maiusculas(l.unidadeMedida));
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    if (q->IsEmpty()) {
        // Code and name are cleared before raising, so that a caller who catches the refusal and
        // goes on has a row without material rather than one with a refused code.
        l.produtoPara.clear();
        l.descricaoProdutoPara.clear();
        throw EDocumentoFornecedor("Material não existe ou está bloqueado!");
    }
    l.descricaoProdutoPara = core::LeftStr(q->FieldByName("NOME")->AsString(), 60);
    // The item is written with its NCM whether the material was learned or typed.
    l.idClassificacaoFiscal = q->FieldByName("ID_CLASSIFICACAO_FISCAL")->IsNull()
                                  ? 0
                                  : q->FieldByName("ID_CLASSIFICACAO_FISCAL")->AsInteger();
    l.unidadeEstoque = q->FieldByName("UNIDADE_MEDIDA_PRINCIPAL")->AsString();
    l.unidadeMaterial = q->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString();
    // A first factor, from the material's own unit. It remains when the call at the end of this
    // function finds no conversion for the unit in the row.
    if (!l.unidadeMaterial.empty()) AtualizaFatorConversao(l, l.unidadeMaterial);
    // The material's warehouse when it is the company's, else the company's lowest one that
    // keeps the material, else the material's own.
    l.aplicacaoDireta = static_cast<int>(q->FieldByName("APLICACAO_DIRETA")->AsInteger());
    const std::int64_t proprio = q->FieldByName("CODIGO_ALMOXARIFADO")->AsInteger();
    if (q->FieldByName("ALMOXARIFADO_DA_EMPRESA")->AsInteger() > 0 || q->FieldByName("ALMOXARIFADO_COM_ESTOQUE")->IsNull())
        l.codigoAlmoxarifado = proprio;
    else
        l.codigoAlmoxarifado = q->FieldByName("ALMOXARIFADO_COM_ESTOQUE")->AsInteger();
    // Comes after the material's own settings because the orders' answer replaces both of them;
    // when no order holds the material, they stand.
    if (!ordens.empty())
        if (const auto o =
                AplicacaoDasOrdens(NumeroInteiro(l.produtoPara), empresa, ordens, l.aplicacaoDireta, proprio)) {
            l.aplicacaoDireta = o->first;
            l.codigoAlmoxarifado = o->second;
        }
    // The row's unit has the last word: if it has a conversion, its factor and quantity replace
    // those from the material's unit.
    AtualizaFatorConversao(l, l.unidadeMedida);
}

// With no factor, the row's factor is cleared and its quantities stay as they are.
void AplicaFator(LinhaImportacao& l, std::optional<double> fator) {
    l.fatorConversao = fator;
    if (!fator) return;
    const double qtde = l.produtoQtde.ToDouble();
    l.quantidadeCompra = qtde;
    core::detail::DecimalRec r = core::DecimalDigitsOf(qtde * *fator);
    // Rounds the decimal digits to three places, ties going to the even digit: quantity 0.5 with
    // factor 0.125 gives 0.0625, kept as 0.062.
    core::detail::RoundToDecimals(r, 3, core::detail::RoundMode::HalfEven);
    l.quantidadeConvertida = core::detail::ToDouble(r);
}

// When the unit has no conversion or its factor is NULL, the row keeps its previous factor and
// quantities. AplicaMaterial relies on this when it calls twice.
void AtualizaFatorConversao(LinhaImportacao& l, const std::string& unidade) {
    if (l.produtoPara.empty()) return;
    auto q = NovaQuery(LinhasImportacao_sql::Q_FatorConversao);
    q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(NumeroInteiro(l.produtoPara));
    q->ParamByName("UNIDADE")->SetAsString(Maiusculas(unidade));
    q->Open();
    if (!q->IsEmpty() && !q->Fields(0)->IsNull()) AplicaFator(l, q->Fields(0)->AsFloat());
}

// The first digit an entry CFOP must have, with 0 for no restriction. For an NF-e the supplier's
// CFOP alone decides: 5 gives 1, 6 gives 2, 7 gives 3, and the states and the exception are not
// read. For a CT-e the states decide: SP to RJ gives 2, an issuer in "EX" gives 3, and the same
// state gives 1 unless the exception lifts it.
int DigitoCfopPermitido(Especie especie, const std::string& cfopDe, const std::string& ufEmitente,
                        const std::string& ufDestinatario, bool excecaoInterestadual) {
    if (especie == Especie::NFe) {
        const char c = cfopDe.empty() ? '\0' : cfopDe[0];
        return c == '5' ? 1 : c == '6' ? 2 : c == '7' ? 3 : 0;
    }
    if (ufEmitente != ufDestinatario) return ufEmitente == "EX" ? 3 : 2;
    return excecaoInterestadual ? 0 : 1;
}

// Needs both the category's permission and a record for the state; without the permission the
// query is not even opened.
bool ExcecaoInterestadual(std::int64_t categoria, bool permiteInterestadual, const std::string& uf) {
    if (!permiteInterestadual) return false;
    auto q = NovaQuery(LinhasImportacao_sql::Q_ExcecaoUfCfop);
    q->ParamByName("UF")->SetAsString(uf);
    q->ParamByName("CATEGORIA")->SetAsInteger(categoria);
    return Contagem(q.get()) > 0;
}

namespace {
std::string CfopForaDoGrupo(const std::string& cfop, int exigido) {
    // Indexed by the required digit, 1 to 3. The empty first entry keeps the positions aligned,
    // and the callers return before reaching it when the digit is 0.
    static const char* const onde[] = {"", "Dentro do Estado", "Fora do Estado", "em Exportação"};
    return "O CFOP informado " + cfop +
           " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização " +
           onde[exigido] + "! Por favor, verifique!";
}
}  // namespace

// A supplier's "6102" requires digit 2, so "1102" is refused and "2102" passes. A CT-e is judged
// by its states, 1 within one state and 2 otherwise, and by nothing when the exception holds. An
// empty code passes, as there is nothing to check yet.
std::string ValidaCfopPara(Especie especie, const LinhaImportacao& l, const std::string& ufEmitente,
                           const std::string& ufDestinatario, bool excecaoInterestadual) {
    if (l.cfopPara.empty()) return {};
    int exigido = 0;
    if (especie == Especie::NFe)
        exigido = DigitoCfopPermitido(especie, l.cfopDe, ufEmitente, ufDestinatario, excecaoInterestadual);
    else if (!excecaoInterestadual)
        exigido = ufEmitente == ufDestinatario ? 1 : 2;
    if (exigido == 0 || l.cfopPara[0] == char('0' + exigido)) return {};
    return " - " + CfopForaDoGrupo(l.cfopPara, exigido);
}

std::string ValidaCfopParaAnterior(const LinhaImportacao& l) {
    // Both codes as numbers written back: leading zeros fall away.
    auto numero = [](const std::string& t) {
        const std::string d = core::Trim(t);
        std::size_t i = 0;
        while (i + 1 < d.size() && d[i] == '0') ++i;
        // The loop stops before the last character, so "0005102" becomes "5102" while "0" stays
        // "0" and does not turn into an empty code, which would pass unchecked.
        return d.substr(i);
    };
    const std::string de = numero(l.cfopDe), para = numero(l.cfopPara);
    if (para.empty()) return {};
    // The states can be left empty because the NF-e rule reads only the supplier's CFOP, whatever
    // kind of document the row came from.
    const int exigido = DigitoCfopPermitido(Especie::NFe, de, {}, {}, false);
    if (exigido == 0 || para[0] == char('0' + exigido)) return {};
    return CfopForaDoGrupo(para, exigido);
}

// A zero reduction passes with any situation. Otherwise the code must be exactly "020" or "070",
// and a missing code gets a message of its own.
std::string ValidaReducaoIcms(const LinhaImportacao& l) {
    if (l.reducaoIcms == Currency()) return {};
    if (l.icmsPara == "020" || l.icmsPara == "070") return {};
    if (l.icmsPara.empty()) return "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!";
    return "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";
}

// Asks whether this material converts from the unit, so a registered unit is still refused when
// the material has no conversion for it.
std::string ValidaUnidadeMaterial(const LinhaImportacao& l, const std::string& unidade) {
    auto q = NovaQuery(LinhasImportacao_sql::Q_ConversaoMaterial);
    q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(NumeroInteiro(l.produtoPara));
    q->ParamByName("UNIDADE")->SetAsString(unidade);
    return Contagem(q.get()) > 0 ? std::string() : "Unidade de Medida não cadastrada para este material!";
}

// Checks the unit against the general register, whatever the material. It is raised to capitals
// first, so "cx" is searched as "CX".
std::string ValidaUnidadeMedida(const std::string& unidade) {
    auto q = NovaQuery(LinhasImportacao_sql::Q_UnidadeMedida);
    q->ParamByName("UNIDADE")->SetAsString(Maiusculas(unidade));
    return Contagem(q.get()) > 0 ? std::string() : "Unidade de Medida informada não existe! Por Favor verifique!";
}

// Tells whether some linked order holds the material and would therefore settle its application
// and warehouse. The two zeros are fallback values that do not matter here, since only the
// presence of an answer is tested.
bool OrdensDecidemMaterial(std::int64_t material, std::int64_t empresa, const std::vector<std::string>& ordens) {
    return !ordens.empty() && AplicacaoDasOrdens(material, empresa, ordens, 0, 0).has_value();
}

}  // namespace xmlimport
