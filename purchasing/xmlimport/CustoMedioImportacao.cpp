/*
 * Turns header and item rows into plain structs, costs the item's material in each invoice of a
 * complement chain, and writes the resulting unit cost back. `AtualizaDadosCustoMedioUnitario`
 * drives it: for each item `ValorUnitario` walks the chain forward to its end and then back,
 * calling `CustoItemNota` once per invoice that holds the material. The item struct is the shared
 * state: the DIFAL, unit cost and depreciation base are left in it for the final update. Money is
 * multiplied in 128-bit integers on the raw Currency value, so rounding happens only where a
 * helper names it.
 */
#include "purchasing/xmlimport/CustoMedioImportacao.h"

#include <set>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.sql.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "purchasing/xmlimport/CustoMedioImportacao.sql.h"
#include "shell/GlobalSessao.h"

namespace cadeia = U_Nota_Entrada_Detalhe_Item_Novo_sql;

namespace xmlimport {

namespace {

using core::Currency;
using I128 = __int128;

// n / d to a whole number, halves away from zero.
I128 DivideArredondado(I128 n, I128 d) {
    // The divisor is made positive first, so the remainder test needs only the size of r and the
    // sign of n alone decides the direction. For -5 / 2, q is -2 and r is -1; 2 · 1 >= 2 moves q
    // to -3.
    if (d < 0) n = -n, d = -d;
    I128 q = n / d;
    const I128 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
    return q;
}

// Currency counts in ten-thousandths, so one cent is 100 raw units: 1234 cents become raw 123400,
// which is 12.34.
Currency DeCentavos(I128 centavos) { return Currency::FromRaw(static_cast<std::int64_t>(centavos * 100)); }

// Formatted "0.00" and read back: halves away from zero.
Currency F2(Currency x) { return x.RoundToCentsHalfUp(); }

// F2(a · b / divisor), with no rounding on the way.
Currency F2Produto(Currency a, Currency b, std::int64_t divisor) {
    // The raw product carries a scale of 10^8; dividing by 10^6 leaves cents. 200.00 · 12.5 / 100
    // is 2000000 · 125000 / 10^8 = 2500 cents, or 25.00.
    return DeCentavos(DivideArredondado(static_cast<I128>(a.Raw()) * b.Raw(), static_cast<I128>(1000000) * divisor));
}

// A column the row lacks reads like a null one, as zero, so rows from different queries can fill
// the same struct. The integer and text readers below follow the same rule.
Currency MoedaDaLinha(const db::DataSet& l, const char* campo) {
    const db::Field* f = l.FindField(campo);
    return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}
std::int64_t InteiroDaLinha(const db::DataSet& l, const char* campo) {
    const db::Field* f = l.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}
std::string TextoDaLinha(const db::DataSet& l, const char* campo) {
    const db::Field* f = l.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : core::Trim(f->AsString());
}
bool Marcado(const db::DataSet& l, const char* campo) { return InteiroDaLinha(l, campo) == 1; }

// One invoice of the chain and the counterpart its links are followed under.
struct Elo {
    std::int64_t sequencial = 0, empresa = 0, cliFor = 0, devolucao = 0;
};

// The next invoice along `statement` (complement or origin); none at the chain's end.
template <class Sql>
std::optional<Elo> Segue(const Sql& statement, const Elo& de) {
    // The link is looked up with the invoice's own company, counterpart and `devolucao`, and the
    // result carries the values of the row found, so the next step searches under those. Only the
    // first row is taken.
    auto q = NovaQuery(statement);
    q->ParamByName("sequencial_nota_entrada")->SetAsInteger(de.sequencial);
    q->ParamByName("empresa")->SetAsInteger(de.empresa);
    q->ParamByName("devolucao")->SetAsInteger(de.devolucao);
    q->ParamByName("cli_for")->SetAsInteger(de.cliFor);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return Elo{InteiroDaLinha(*q, "SEQUENCIAL_NOTA_ENTRADA"), InteiroDaLinha(*q, "CODIGO_EMPRESA"),
               InteiroDaLinha(*q, "COD_CLI_FOR"), InteiroDaLinha(*q, "DEVOLUCAO")};
}

std::int64_t DevolucaoDaCategoria(std::int64_t categoria) {
    auto q = NovaQuery(cadeia::Q_Devolucao);
    q->ParamByName("sequencial_categoria_entrada")->SetAsInteger(categoria);
    q->Open();
    return q->IsEmpty() ? 0 : InteiroDaLinha(*q, "DEVOLUCAO");
}

// Works on the item in place: the stored base goes in as an input and is then replaced by the
// result, so a second call on the same struct would start from the first one's base.
void CalculaDiferencialAliquota(ItemCusto& item, const NotaCusto& nota) {
    item.formaDifal = BuscaFormaCalculoDifal(
        item.situacaoIcms, nota.ufCliFor, nota.ufEmpresa, nota.fornecedor,
        static_cast<double>(item.material), static_cast<double>(nota.categoria),
        static_cast<double>(nota.naturezaEstabelecimento), static_cast<double>(nota.enquadramento),
        static_cast<double>(item.classificacaoFiscal), static_cast<double>(item.cfop), nota.dataEntrada);
    // Without a positive merchandise value the row keeps the DIFAL amounts it was read with; only
    // the calculation form has been renewed.
    if (item.mercadoria <= Currency()) return;
    double valor = 0, base = 0;
    CalculaBaseValorDifal(item.formaDifal, valor, base, item.baseIcms.ToDouble(), item.diferencial.ToDouble(),
                          item.aliquotaOrigem.ToDouble(), item.aliquotaInterna.ToDouble(), 0, item.baseDifal.ToDouble());
    item.valorDifal = F2(Currency(valor));
    item.baseDifal = F2(Currency(base));
}

void BaseDepreciacaoBem(const NotaCusto& nota, ItemCusto& item, Currency anterior) {
    if (!nota.controlePatrimonial) return;
    // A base already set and not zero is kept while the unit cost has not moved. Otherwise it is
    // recomputed: a unit cost of 1200.00 with a CIAP base of 150.00 gives 1050.00.
    if (item.baseDepreciacao && *item.baseDepreciacao != Currency() && anterior == item.valorUnitario) return;
    item.baseDepreciacao = item.valorUnitario - item.baseCiap;
}

}  // namespace

NotaCusto NotaCustoDaLinha(const db::DataSet& l) {
    NotaCusto n;
    n.sequencial = InteiroDaLinha(l, "SEQUENCIAL_NOTA_ENTRADA");
    n.empresa = InteiroDaLinha(l, "CODIGO_EMPRESA");
    n.categoria = InteiroDaLinha(l, "SEQUENCIAL_CATEGORIA_ENTRADA");
    n.cliente = InteiroDaLinha(l, "CODIGO_CLIENTE");
    n.fornecedor = InteiroDaLinha(l, "CODIGO_FORNECEDOR");
    n.totalProdutos = MoedaDaLinha(l, "TOTAL_PRODUTOS");
    n.descontos = MoedaDaLinha(l, "DESCONTOS");
    n.despesas = MoedaDaLinha(l, "DESPESAS_ACESSORIAS");
    n.frete = MoedaDaLinha(l, "FRETE");
    n.naturezaEstabelecimento = InteiroDaLinha(l, "NATUREZA_ESTABELECIMENTO");
    n.enquadramento = InteiroDaLinha(l, "ENQUADRAMENTO");
    // A null date leaves `dataEntrada` at 0, and that value is what the DIFAL rules then receive.
    if (const db::Field* f = l.FindField("DATA_ENTRADA"); f && !f->IsNull()) n.dataEntrada = f->AsDateTime();
    n.ufEmpresa = TextoDaLinha(l, "UF_EMPRESA");
    n.ufCliFor = TextoDaLinha(l, "UF_CLIENTE_FORNECEDOR");
    n.controlePatrimonial = Marcado(l, "CONTROLE_PATRIMONIAL");
    return n;
}

ItemCusto ItemCustoDaLinha(const db::DataSet& l) {
    ItemCusto i;
    i.sequencialItem = InteiroDaLinha(l, "SEQUENCIAL_ITEM_ENTRADA");
    i.material = InteiroDaLinha(l, "CODIGO_MATERIAL");
    i.classificacaoFiscal = InteiroDaLinha(l, "ID_CLASSIFICACAO_FISCAL");
    i.cfop = InteiroDaLinha(l, "CODIGO_NATUREZA_OPERACAO");
    i.situacaoIcms = TextoDaLinha(l, "CODIGO_SITUACAO_TRIBUTARIA");
    i.quantidade = MoedaDaLinha(l, "QUANTIDADE_UND");
    i.mercadoria = MoedaDaLinha(l, "VALOR_MERCADORIA");
    i.descontoItem = MoedaDaLinha(l, "VALOR_DESCONTO_ITEM");
    i.frete = MoedaDaLinha(l, "VALOR_FRETE");
    i.valorIpi = MoedaDaLinha(l, "VALOR_IPI");
    i.valorIpiNfe = MoedaDaLinha(l, "VALOR_IPI_NFE");
    i.ipi = MoedaDaLinha(l, "IPI");
    i.reducaoIcms = MoedaDaLinha(l, "REDUCAO_ICMS");
    i.icms = MoedaDaLinha(l, "ICMS");
    i.pis = MoedaDaLinha(l, "VALOR_PIS_NFE");
    i.cofins = MoedaDaLinha(l, "VALOR_COFINS_NFE");
    i.st = MoedaDaLinha(l, "VALOR_ICMS_ST");
    i.stRetido = MoedaDaLinha(l, "VALOR_ICMS_ST_RETIDO");
    i.creditaIpi = Marcado(l, "CREDITA_IPI");
    i.creditaIcms = Marcado(l, "CREDITA_ICMS");
    i.creditaPis = Marcado(l, "CREDITA_PIS");
    i.creditaCofins = Marcado(l, "CREDITA_COFINS");
    i.creditaSt = Marcado(l, "CREDITA_ICMS_ST");
    i.totalProdutosNota = MoedaDaLinha(l, "TOTAL_PRODUTOS_NOTA");
    i.descontosNota = MoedaDaLinha(l, "DESCONTOS_NOTA");
    i.despesasNota = MoedaDaLinha(l, "DESPESAS_ACESSORIAS_NOTA");
    i.freteNota = MoedaDaLinha(l, "FRETE_NOTA");
    i.baseIcms = MoedaDaLinha(l, "BASE_CALCULO_ICMS");
    i.diferencial = MoedaDaLinha(l, "DIFERENCIAL_ALIQUOTA");
    i.aliquotaOrigem = MoedaDaLinha(l, "ALIQUOTA_ESTADO_ORIGEM");
    i.aliquotaInterna = MoedaDaLinha(l, "ALIQUOTA_ICMS_INTERNO");
    i.baseDifal = MoedaDaLinha(l, "BASE_DIFERENCIAL_ALIQUOTA");
    i.valorDifal = MoedaDaLinha(l, "VALOR_DIFERENCIAL_ALIQUOTA");
    i.valorUnitario = MoedaDaLinha(l, "VALOR_UNITARIO");
    i.baseCiap = MoedaDaLinha(l, "VALOR_BASE_CIAP_BEM");
    // Null stays distinct from zero here, so that an unset base can be written back as null.
    if (const db::Field* f = l.FindField("VALOR_BASE_DEPRECIACAO_BEM"); f && !f->IsNull())
        i.baseDepreciacao = f->AsCurrency();
    return i;
}

// Gives a percentage cut, not rounded, to two decimals. For a = 1 and b = 3, n is 10^8 and d is
// 30000: the whole part is 33, the fraction truncates to 33, and the result is 33.33; a = 2 gives
// 66.66. `b` must not be zero, which the caller tests.
Currency ArredondaCentesimos(Currency a, Currency b) {
    // y = x · 100 = a · 10000 / b; the whole part of x counts in hundredths, the fraction is
    // truncated after the 0.0001 the routine adds.
    const I128 n = static_cast<I128>(a.Raw()) * 10000, d = b.Raw();
    const I128 inteiro = n / (d * 100);  // int(x), toward zero
    // trunc(y − 100·int(x) + 0.0001) = trunc((10000·(n − 100·int(x)·d) + d) / (10000·d))
    I128 num = 10000 * (n - 100 * inteiro * d) + d, den = 10000 * d;
    if (den < 0) num = -num, den = -den;
    const I128 fracao = num / den;
    return DeCentavos(inteiro * 100 + fracao);
}

Currency CustoItemNota(ItemCusto& item, const NotaCusto& nota) {
    // The item's percentage of the invoice's products, used to share out the header's discount and
    // expenses. An item of 100.00 in a total of 300.00 has 33.33, so a discount of 30.00 gives it
    // 9.999, rounded to 10.00. With a total of zero the item gets no share.
    const Currency parte =
        item.totalProdutosNota == Currency() ? Currency() : ArredondaCentesimos(item.mercadoria + item.descontoItem, item.totalProdutosNota);
    // The item's own discount is added back because the discount leaves the cost through the
    // shared `desconto`; starting from the net value would deduct it twice.
    const Currency bruto = F2(item.mercadoria + item.descontoItem);
    const Currency desconto = F2Produto(item.descontosNota, parte, 100);
    const Currency despesas = F2Produto(item.despesasNota, parte, 100);
    const Currency frete = F2(item.frete);
    const Currency ipi = item.creditaIpi ? F2Produto(item.ipi, item.mercadoria, 100) : Currency();
    Currency icms;
    if (item.creditaIcms) {
        // The discount comes off before the reduction: a net 100.00 reduced by 40 gives a base of
        // 60.00, and a rate of 18 credits 10.80.
        const Currency liquido = bruto - desconto;
        const Currency base = F2Produto(liquido, Currency(100) - F2(item.reducaoIcms), 100);
        // A base reduced to nothing takes the rate on the unreduced net value.
        icms = F2Produto(F2(item.icms), base != Currency() ? base : liquido, 100);
    }
    const Currency pis = item.creditaPis ? F2(item.pis) : Currency();
    const Currency cofins = item.creditaCofins ? F2(item.cofins) : Currency();
    Currency st, stRetido;
    if (item.creditaSt) {
        st = F2(item.st);
        // The retained ST counts only when the row has no ST of its own, so at most one of the two
        // enters the cost.
        if (item.stRetido > Currency() && item.st == Currency()) stRetido = F2(item.stRetido);
    }
    // Must run before `valorDifal` is read, since it replaces the value the row was loaded with.
    CalculaDiferencialAliquota(item, nota);
    const Currency difal = F2(item.valorDifal);
    // A credited IPI kept out of the item's value (the oldest window writes it so) was still
    // paid: the supplier's IPI counts, or the cost would lose a credit it never took in.
    const Currency pago = item.valorIpi == Currency() && item.creditaIpi ? item.valorIpiNfe : item.valorIpi;
    // Credited taxes come off and the rest stays in. Goods of 100.00 with 5.00 of IPI not credited
    // and 18.00 of ICMS credited, nothing else present, cost 87.00.
    return F2(bruto + F2(pago) - ipi - icms - pis - cofins - desconto + despesas + frete + st + stRetido + difal);
}

void ValorUnitario(const NotaCusto& nota, ItemCusto& item) {
    // 1. The item's own invoice and the counterpart its links are followed under.
    Elo atual{nota.sequencial, nota.empresa, 0, nota.sequencial == 0 ? 0 : DevolucaoDaCategoria(nota.categoria)};
    // Set after the initialiser because it depends on `devolucao`: a nonzero one follows the links
    // under the client, zero under the supplier.
    atual.cliFor = atual.devolucao != 0 ? nota.cliente : nota.fornecedor;
    // 2. Forward to the chain's last invoice; one met before ends the walk (a cycle).
    Elo elo = atual;
    std::set<std::int64_t> vistas{elo.sequencial};
    while (auto seguinte = Segue(cadeia::Q_NF_Complementar, elo)) {
        // `elo` is left on the last invoice not seen before, and the walk back starts there.
        if (!vistas.insert(seguinte->sequencial).second) break;
        elo = *seguinte;
    }
    // 3. Back to the first, adding each invoice's cost of the material.
    Currency total, quantidade;
    // A set apart from `vistas`: the walk back passes the same invoices again, and sharing the set
    // would stop it at once.
    std::set<std::int64_t> somadas;
    while (somadas.insert(elo.sequencial).second) {
        if (elo.sequencial != nota.sequencial) {
            auto q = NovaQuery(CustoMedioImportacao_sql::Q_NF_Item);
            q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(elo.sequencial);
            q->ParamByName("CODIGO_MATERIAL")->SetAsInteger(item.material);
            q->Open();
            if (!q->IsEmpty()) {
                ItemCusto outro = ItemCustoDaLinha(*q);
                total = F2(total + CustoItemNota(outro, nota));
                // Overwritten, not summed, so the quantity left at the end belongs to the earliest
                // invoice holding the material. If the first invoice has 10 units costing 100.00
                // and its complement adds 20.00, the result is 120.00 / 10 = 12.00.
                quantidade = outro.quantidade;
            }
        } else {
            // For the item's own invoice the shares use the header passed in, replacing the totals
            // that came with the row.
            item.totalProdutosNota = nota.totalProdutos;
            item.descontosNota = nota.descontos;
            item.despesasNota = nota.despesas;
            item.freteNota = nota.frete;
            total = F2(total + CustoItemNota(item, nota));
            quantidade = item.quantidade;
        }
        auto origem = Segue(cadeia::Q_NF_Origem, elo);
        if (!origem) break;
        elo = *origem;
    }
    // 4-5. Over the first invoice's quantity, not rounded.
    if (quantidade == Currency()) quantidade = Currency(1);
    // Taken before the overwrite, as the depreciation base depends on whether the cost changed.
    const Currency anterior = item.valorUnitario;
    item.valorUnitario = total / quantidade;
    if (item.valorUnitario > Currency()) BaseDepreciacaoBem(nota, item, anterior);
}

int AtualizaDadosCustoMedioUnitario(std::int64_t sequencialNota) {
    auto n = NovaQuery(CustoMedioImportacao_sql::Q_NotaCusto);
    n->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNota);
    n->Open();
    if (n->IsEmpty()) return 0;
    const NotaCusto nota = NotaCustoDaLinha(*n);
    auto itens = NovaQuery(CustoMedioImportacao_sql::Q_NF_Item);
    itens->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNota);
    // Material 0 asks for all the items of the invoice, where the chain walk asks for one
    // material.
    itens->ParamByName("CODIGO_MATERIAL")->SetAsInteger(0);
    itens->Open();
    db::Database* banco = itens->Database();
    // The transaction below needs a real database object, so a query without one raises before
    // anything is written.
    if (banco == nullptr) throw core::Exception("Database not assigned: " + itens->DatabaseName());
    db::Transaction transacao(*banco);
    int atualizados = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        ItemCusto item = ItemCustoDaLinha(*itens);
        ValorUnitario(nota, item);
        auto u = NovaQuery(CustoMedioImportacao_sql::Q_AtualizaCustoItem);
        u->ParamByName("VALOR_UNITARIO")->SetAsCurrency(item.valorUnitario);
        u->ParamByName("VALOR_DIFERENCIAL_ALIQUOTA")->SetAsCurrency(item.valorDifal);
        u->ParamByName("BASE_DIFERENCIAL_ALIQUOTA")->SetAsCurrency(item.baseDifal);
        u->ParamByName("FORMA_CALCULO_DIFAL")->SetAsString(item.formaDifal);
        // The parameter is set on both branches: an item with no base writes null, not zero.
        if (item.baseDepreciacao)
            u->ParamByName("VALOR_BASE_DEPRECIACAO_BEM")->SetAsCurrency(*item.baseDepreciacao);
        else
            u->ParamByName("VALOR_BASE_DEPRECIACAO_BEM")->Clear();
        u->ParamByName("SEQUENCIAL_ITEM_ENTRADA")->SetAsInteger(item.sequencialItem);
        u->ExecSQL();
        ++atualizados;
    }
    // Reached only after every item has been updated; an exception in the loop leaves without
    // committing.
    transacao.Commit();
    return atualizados;
}

}  // namespace xmlimport
